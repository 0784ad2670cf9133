#pragma once
// Two real games in the co-op match over the in-memory hub, each with its real co-op fighter and the stand-in
// enemies; the loadout each player takes in, this world's two fighter copies, and scripted enemies that record
// what reaches them.
#include "support/CoopFixture.h"

#include "combat/MeleeTarget.h"
#include "defense/PlayerPUN.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "state/GameManager.h"

#include <atomic>
#include <string>
#include <vector>

namespace testing_support {

using engine::net::MemoryHub;
using engine::net::NetArgs;

struct Loadout {
    int weapon = 0, weaponLevel = 1, gun = 0, gunLevel = 1, skin = -1, skinLevel = 0, pet = -1;
};

inline void Equip(const Loadout& l) {
    GameManager::idWp = l.weapon;
    GameManager::idGun = l.gun;
    GameManager::idSkin = l.skin;
    GameManager::idPet = l.pet;
    GameManager::levelWeapon.assign(12, 1);
    GameManager::levelGun.assign(11, 1);
    GameManager::levelSkin.assign(15, 0);
    GameManager::levelWeapon[static_cast<std::size_t>(l.weapon)] = l.weaponLevel;
    GameManager::levelGun[static_cast<std::size_t>(l.gun)] = l.gunLevel;
    if (l.skin >= 0) GameManager::levelSkin[static_cast<std::size_t>(l.skin)] = l.skinLevel;
}

// This world's copies: its own fighter and the other player's.
inline PlayerPUN* Own() {
    for (PlayerPUN* f : engine::FindObjectsOfType<PlayerPUN>())
        if (f->IsMine()) return f;
    return nullptr;
}
inline PlayerPUN* Other() {
    for (PlayerPUN* f : engine::FindObjectsOfType<PlayerPUN>())
        if (!f->IsMine()) return f;
    return nullptr;
}

inline std::string Current(PlayerPUN& f) {
    engine::SkeletonAnimation* sk = f.skeletonAnimationHead.get();
    const engine::TrackEntry* e = sk ? sk->state.GetCurrent(0) : nullptr;
    return e ? e->animationName() : "";
}

struct FighterMatch {
    static constexpr Loadout kHost{3, 4, 5, 2}, kGuest{9, 2, 2, 3, 14, 3};
    std::shared_ptr<MemoryHub> hub;
    CoopFixture p;

    // Over the hub, on a frame clock.
    explicit FighterMatch(Loadout host = kHost, Loadout guest = kGuest, int lateFrames = 0)
        : hub(MemoryHub::Create()), p([h = hub] { return h->NewClient(); }, false, false) {
        p.peers.UseFrameClock(*hub);
        Begin(host, guest, lateFrames);
    }
    // Over another transport (the room server), in real time.
    FighterMatch(LobbyFixture::MakeTransport make, Loadout host = kHost, Loadout guest = kGuest)
        : p(std::move(make), true, false) {
        Begin(host, guest, 0);
    }
    void Begin(Loadout host, Loadout guest, int lateFrames) {
        p.Run(0, [host] { Equip(host); });
        p.Run(1, [guest] { Equip(guest); });
        ok = p.Start(lateFrames) && p.StepUntil([&] { return Ready(0) && Ready(1); }, 600);
        // Past the dress-up, a second after the spawn.
        p.Step(70);
    }
    bool Ready(int i) {
        return p.Get(i, [] { return Own() && Other() && Own()->MeleeSkeleton() && Other()->MeleeSkeleton(); });
    }
    // The owner's view of its fighter's 35 values and the other client's copy of them.
    std::pair<NetArgs, NetArgs> Values(int owner) {
        NetArgs own = p.Get(owner, [] { return Own()->StreamValues(); });
        NetArgs copy = p.Get(1 - owner, [] { return Other()->StreamValues(); });
        return {own, copy};
    }
    bool ok = false;
};

// A scripted enemy in GameManager::AllEnemy that records what reaches it.
struct ScriptedEnemy : engine::Behaviour, MeleeTarget {
    std::vector<int> hits;
    int slows = 0, fires = 0, ices = 0, socks = 0;
    bool Dead() const override { return false; }
    void Hit_Player(const Hit& hit) override { hits.push_back(hit.damage); }
    void Slow() override { ++slows; }
    void Fire(int) override { ++fires; }
    void Ice() override { ++ices; }
    void Sock() override { ++socks; }
    int statuses() const { return slows + fires + ices + socks; }
};

inline ScriptedEnemy* AddEnemyAt(float x) {
    engine::GameObject* go = engine::GameObject::Create("Scripted");
    go->transform().SetPosition({x, -2.f, 0.f});
    auto* e = go->AddComponent<ScriptedEnemy>();
    GameManager::AllEnemy.push_back(go);
    return e;
}

inline void RemoveScripted() {
    std::erase_if(GameManager::AllEnemy, [](const auto& e) {
        if (!e || !e->template GetComponent<ScriptedEnemy>()) return false;
        engine::Destroy(e.get());
        return true;
    });
}

// Counts the calls of METHOD that reach this copy (the rule stays as the fighter has it).
inline void CountCalls(PlayerPUN& f, const std::string& method, engine::net::CallSender sender, std::atomic<int>& n) {
    f.GetComponent<engine::net::NetworkView>()->RegisterCall(
        method, {sender, {}}, [&n](const NetArgs&, const engine::net::CallInfo&) { ++n; });
}

} // namespace testing_support
