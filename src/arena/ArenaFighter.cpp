/*
 * Keeps a per-thread registry of started fighters and a ledger that lets a reported kill be
 * counted once. Start enters a fighter in the list, Local searches it for the one whose view
 * belongs to this client, and ForgetDestroyed drops dead references. OweKill records a death;
 * ClaimKill later matches a sender's report against that record, so a report that comes before its
 * record is refused.
 */
#include "arena/ArenaFighter.h"

#include "platform/core/GameObject.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"

#include <algorithm>

std::vector<engine::WeakRef<ArenaFighter>>& ArenaFighter::listPlayerArena() {
    static thread_local std::vector<engine::WeakRef<ArenaFighter>> list;
    return list;
}

void ArenaFighter::ForgetDestroyed() {
    auto& list = listPlayerArena();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& f) { return !f; }), list.end());
}

std::vector<ArenaFighter::OwedKill>& ArenaFighter::owedKills() {
    static thread_local std::vector<OwedKill> owed;
    return owed;
}

std::array<int, 2>& ArenaFighter::sideKills() {
    static thread_local std::array<int, 2> kills{};
    return kills;
}

std::array<int, 2>& ArenaFighter::sideDeaths() {
    static thread_local std::array<int, 2> deaths{};
    return deaths;
}

void ArenaFighter::OweKill(int killerView, const std::string& victim, int victimTeam) {
    owedKills().push_back({killerView, victim, victimTeam});
}

bool ArenaFighter::ClaimKill(int senderActor, const std::string& nameKiller, int teamKiller, const std::string& victim,
                             int victimTeam) {
    auto& owed = owedKills();
    for (auto it = owed.begin(); it != owed.end(); ++it) {
        // Name and side must both match, so two victims sharing a name on opposite sides stay
        // apart.
        if (it->victim != victim || it->victimTeam != victimTeam) continue;
        const engine::net::NetworkView* view = engine::net::RoomService::Get().FindView(it->killerView);
        const ArenaFighter* killer = view ? view->gameObject()->GetComponent<ArenaFighter>() : nullptr;
        // A mismatch moves on to the next entry instead of failing, since the same victim may also
        // be owed to another killer.
        if (!killer || view->ownerActor() != senderActor || killer->_namePlayer != nameKiller ||
            killer->team != teamKiller)
            continue;
        // Erasing invalidates the iterator, so the function returns without another loop step.
        // Repeating the same report then needs a second owed entry.
        owed.erase(it);
        // Slot 0 counts side 0 and slot 1 takes every nonzero code.
        ++sideKills()[teamKiller != 0 ? 1 : 0];
        return true;
    }
    return false;
}

void ArenaFighter::Start() { listPlayerArena().emplace_back(this); }

bool ArenaFighter::IsMine() const {
    const auto* view = gameObject()->GetComponent<engine::net::NetworkView>();
    return view && view->IsMine();
}

ArenaFighter* ArenaFighter::Local() {
    for (const auto& f : listPlayerArena())
        if (f && f->IsMine()) return f.get();
    return nullptr;
}
