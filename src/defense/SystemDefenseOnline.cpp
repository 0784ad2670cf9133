/*
 * Drives the co-op lobby as a chain of server callbacks: OnEnable connects, the master server
 * leads to the lobby, the room list builds the rows, and a room once entered leads to slots, ready
 * flags and the match start. Slot and ready state live in the room service's player properties,
 * and UpdateRoomView redraws the own row from them. Rows are held by weak references and rebuilt
 * when a new list arrives. Moving from one room to another goes through the lobby, with the
 * target's name kept until OnJoinedLobby uses it.
 */
#include "defense/SystemDefenseOnline.h"

#include "defense/LoadDefenseMultiplayer.h"
#include "defense/LobbyNames.h"
#include "defense/RoomItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/services/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "shell/LanguageController.h"
#include "state/GameManager.h"

#include <random>

using engine::net::NetValue;
using engine::net::Player;
using engine::net::Properties;
using engine::net::RoomInfo;
using engine::net::RoomService;

// While true, OnDisable leaves the rows, the player properties and the connection as they are.
// OnEnable clears it again.
thread_local bool SystemDefenseOnline::isFlagDisconnect = false;

namespace {

RoomService& Service() { return RoomService::Get(); }

// The pointer leads into the map itself, so it holds only as long as that entry does.
const NetValue* Find(const Properties& p, const char* key) {
    auto it = p.find(key);
    return it == p.end() ? nullptr : &it->second;
}

bool IsTrue(const Properties& p, const char* key) {
    // A missing key counts as false: a player who has not published "Ready" is not ready.
    const NetValue* v = Find(p, key);
    return v && v->AsBool();
}

// A player's slot index, or -1 when it has none (yet).
int IndexOf(const Player& p) {
    const NetValue* v = Find(p.properties, SystemDefenseOnline::PLAYER_INDEX_PROPERTY);
    // The type is tested before AsInt, because the value comes from player properties and may be
    // of another kind.
    return v && v->type() == engine::net::NetType::Int ? v->AsInt() : -1;
}

// The owner name a peer listed, when it follows the name rule; otherwise nothing is shown.
std::string CheckedOwner(const Properties& p) {
    const NetValue* v = Find(p, SystemDefenseOnline::ROOM_OWNER_PROPERTY);
    if (!v || v->type() != engine::net::NetType::String) return {};
    return lobby_names::IsPlayerName(v->AsString()) ? v->AsString() : std::string{};
}

} // namespace

std::string SystemDefenseOnline::PlayerName() const { return Service().NickName(); }

bool SystemDefenseOnline::HasAllPlayerReady() const {
    const engine::net::Room* room = Service().CurrentRoom();
    if (!room) return false;
    // Counts ready flags, not players: one ready player alone gives 1, which is not MAX_PLAYERS,
    // so the match waits for the second.
    int ready = 0;
    for (const Player& p : room->players)
        ready += IsTrue(p.properties, PLAYER_READY_PROPERTY) ? 1 : 0;
    return ready == MAX_PLAYERS;
}

bool SystemDefenseOnline::HasAllPlayer() const {
    const engine::net::Room* room = Service().CurrentRoom();
    return Service().IsConnected() && room && room->PlayerCount() == MAX_PLAYERS;
}

void SystemDefenseOnline::Awake() {
    if (btnCreateRoom) {
        buttonSprite_ = btnCreateRoom->GetComponent<engine::Sprite>();
        buttonCaption_ = btnCreateRoom->GetComponentInChildren<engine::TextMesh>(true);
    }
    // "LeaveRoom" only from the master; "OnLoadGame" is not accepted at all (nothing sends it).
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RegisterCall("LeaveRoom", {engine::net::CallSender::Master, {}}, [](const auto&, const auto&) {
            // LeftRoom sends this call to all, so the master's own departure runs through here
            // too. The test covers a client that has already left.
            if (Service().InRoom()) Service().LeaveRoom();
        });
}

void SystemDefenseOnline::OnEnable() {
    // Everything is reset because the panel can be enabled again after an earlier session. The
    // button stays hidden until a lobby or room is joined.
    isFlagDisconnect = false;
    isLobbyJoined = false;
    starting_ = false;
    btnType = ButtonType::Create;
    if (btnCreateRoom) btnCreateRoom->SetActive(false);
    if (txtConnection) {
        txtConnection->SetText("");
        txtConnection->gameObject()->SetActive(true);
    }
    ShowButtonFace(ButtonType::Create);
    // Registered before connecting, so no answer to Connect is missed. OnDisable takes the
    // registration back.
    Service().AddCallbackTarget(this);
    Connect();
}

// Picks up from whatever state the service is in: unconnected, it starts a connection; in the
// lobby, it runs the lobby handler directly; in a room, it leaves first; otherwise only joining
// the lobby remains.
void SystemDefenseOnline::Connect() {
    RoomService& s = Service();
    if (!s.IsConnected()) {
        // PlayerName reads this nickname back later, as the owner of a created room.
        s.SetNickName(GameManager::userName);
        s.ConnectUsingSettings(kGameVersion);
        return;
    }
    if (s.InLobby())
        OnJoinedLobby();
    else if (s.InRoom())
        s.LeaveRoom(); // back to the master server, then to the lobby
    else
        OnConnectedToMaster();
}

void SystemDefenseOnline::OnConnectedToMaster() { Service().JoinLobby(); }

void SystemDefenseOnline::OnJoinedLobby() {
    isLobbyJoined = true;
    // Lets the next ApplySlotRule draw both slots afresh.
    isOnce = false;
    ShowMainButton(ButtonType::Create);
    if (txtConnection) txtConnection->gameObject()->SetActive(false);
    // With the reference dropped, UpdateRoomView builds a new own row for the next room.
    roomItem = {};
    DestroyRows(roomParent);
    if (isJoinning) {
        // The name is copied and the pending fields cleared before the join, so a later return to
        // the lobby does not repeat it. joinningRoomID stays set, because OnJoinedRoom still needs
        // it.
        const std::string name = joinningRoomName;
        isJoinning = false;
        joinningRoomName.clear();
        JoinRoom(name);
    }
}

void SystemDefenseOnline::Update() {
    // Rewritten on each update, so a text set elsewhere, such as the empty one in OnEnable, lasts
    // only until the next one.
    if (txtConnection) txtConnection->SetText(Service().ConnectionStateDetailed());
}

void SystemDefenseOnline::OnRoomListUpdate(const std::vector<RoomInfo>& list) {
    DestroyRows(container);
    rooms.clear();
    items.clear();
    for (const RoomInfo& info : list) {
        const NetValue* number = Find(info.properties, ROOM_NUMBER_PROPERTY);
        // A room whose match has begun drops out here, since UpdateRoomView closes it at the
        // start.
        if (!info.open) continue;
        // The number must be an Int because it becomes the map key, and the name must follow the
        // room name rule before it is shown.
        if (!number || number->type() != engine::net::NetType::Int || !lobby_names::IsRoomName(info.name)) {
            engine::Log::Debug("co-op lobby: listed room \"{}\" is not one of ours, not shown",
                               info.name.substr(0, 40));
            continue;
        }
        // Keyed by number, so of two rooms with the same number the later one stays. The map also
        // puts the rows below in ascending order.
        rooms[number->AsInt()] = info;
    }
    int k = 0;
    for (const auto& [number, info] : rooms) {
        // Rows go down in steps of 0.8: the first sits at -0.5, the second at -1.3, the third at
        // -2.1.
        RoomItem* row = NewRow(container, CheckedOwner(info.properties), 2.48f, -0.8f * static_cast<float>(k) - 0.5f);
        // Counted before the null test, so a row that could not be made leaves a gap and the
        // others keep their places.
        ++k;
        if (!row) continue;
        row->roomInfo = info;
        row->roomID = number;
        row->SetRoomName(info.name);
        if (info.playerCount < MAX_PLAYERS) {
            row->SetState(RoomItem::Open);
            row->SetTappable(true);
            row->SetSlot(1, "P_man");
        } else {
            row->SetState(RoomItem::Full);
            row->SetTappable(false);
            row->SetSlot(2, "P_man");
        }
        items[number] = row;
    }
}

// Returns null when the template gives no RoomItem, so callers must test the result.
RoomItem* SystemDefenseOnline::NewRow(engine::Transform* parent, const std::string& owner, float x, float y) {
    engine::GameObject* go = engine::Instantiate(kRoomItemTemplate, {}, 0.f, parent);
    RoomItem* row = go ? go->GetComponent<RoomItem>() : nullptr;
    if (!row) return nullptr;
    go->transform().SetLocalPosition({x, y, 0.f});
    row->systemDO = this;
    if (!owner.empty()) row->SetPlayerName(owner);
    // With no current room this is passed over, and the row keeps the template's icons until the
    // caller sets them.
    if (const engine::net::Room* room = Service().CurrentRoom(); room && !room->players.empty()) {
        const int count = room->PlayerCount();
        ApplySlotRule(&room->players[0], *row, count);
        if (count >= 2) ApplySlotRule(&room->players[1], *row, count);
    }
    return row;
}

// Slots follow the players' "Index" (0: slot 1, 1: slot 2): a slot nobody holds shows "P_non".
void SystemDefenseOnline::ApplySlotRule(const Player* player, RoomItem& row, int count) {
    if (!player) return;
    // The full redraw of both slots runs once per change, and the calls after it only add
    // "P_ready". If it ran for each player, the second player's call would wipe the ready icon the
    // first had just been given.
    if (!isOnce) {
        isOnce = true;
        if (count == 1 || count == 2) {
            bool held[2] = {false, false};
            if (const engine::net::Room* room = Service().CurrentRoom())
                for (const Player& p : room->players)
                    if (const int i = IndexOf(p); i == 0 || i == 1) held[i] = true;
            row.SetSlot(1, held[0] ? "P_man" : "P_non");
            row.SetSlot(2, held[1] ? "P_man" : "P_non");
        }
    }
    const int index = IndexOf(*player);
    // Index 0 marks slot 1 and index 1 marks slot 2. A player without an index (-1) marks nothing.
    if ((index == 0 || index == 1) && IsTrue(player->properties, PLAYER_READY_PROPERTY))
        row.SetSlot(index + 1, "P_ready");
}

int SystemDefenseOnline::FreeIndex() const {
    const engine::net::Room* room = Service().CurrentRoom();
    // The local player is left out, since its index from an earlier room may still be set. If the
    // other player holds 0 the result is 1; if the other holds 1, or nobody else is there, it is
    // 0.
    bool held[2] = {false, false};
    if (room)
        for (const Player& p : room->players)
            if (const int i = IndexOf(p); !p.isLocal && (i == 0 || i == 1)) held[i] = true;
    return held[0] ? 1 : 0;
}

int SystemDefenseOnline::LocalSlot() const {
    const Player* local = Service().LocalPlayer();
    // A local player without an index is taken to be in slot 1.
    return local && IndexOf(*local) == 1 ? 2 : 1;
}

void SystemDefenseOnline::OnJoinedRoom() {
    starting_ = false;
    // The index is published together with a cleared ready flag, so a flag left from an earlier
    // room cannot count towards this one's start.
    Service().SetPlayerProperties(Service().LocalActor(),
                                  {{PLAYER_INDEX_PROPERTY, FreeIndex()}, {PLAYER_READY_PROPERTY, false}});
    ShowMainButton(ButtonType::Ready);
    // Must come before the row calls below, because it creates roomItem when there is none.
    UpdateRoomView();
    if (roomItem) roomItem->SetTappable(false);
    if (txtConnection) txtConnection->gameObject()->SetActive(false);
    ShowRoomPlayers();
    // Set when the player came from another room: OnRowTapped left the tapped row in the list, and
    // it goes now. The reference may already be dead if the list was rebuilt in between.
    if (joinningRoomID != 0) {
        if (auto it = items.find(joinningRoomID); it != items.end()) {
            if (it->second) engine::Destroy(it->second->gameObject());
            items.erase(it);
        }
        joinningRoomID = 0;
    }
}

// Joins, arrivals, departures and property changes all end here, so it must bear repeating: the
// first call builds the own row, later ones refresh it.
void SystemDefenseOnline::UpdateRoomView() {
    const engine::net::Room* room = Service().CurrentRoom();
    if (!room) return; // left already: nothing to show or to start
    if (!roomItem) {
        // NewRow already fills the slots from the current room. The owner is left empty because
        // OnJoinedRoom writes the names afterwards.
        roomItem = NewRow(roomParent, "", 0.f, 0.f);
        if (!roomItem) return;
        roomItem->SetRoomName(lobby_names::IsRoomName(room->name) ? room->name : std::string{});
        roomItem->SetTappable(false);
        roomItem->SetState(RoomItem::Inside);
    } else {
        for (const Player& p : room->players)
            ApplySlotRule(&p, *roomItem, room->PlayerCount());
        ShowRoomPlayers();
    }
    // One start per room: later updates while both are ready change nothing.
    if (Service().IsMasterClient() && HasAllPlayerReady() && !starting_) {
        // Set before Instantiate, so an update that arrives during that call cannot start a second
        // match. Only the master gets here, so two ready clients do not both create the loader.
        starting_ = true;
        Service().Instantiate(LoadDefenseMultiplayer::kTemplate, {}, 0.f);
        Service().SetRoomOpen(false);
    }
}

void SystemDefenseOnline::OnClickCreateRoom() {
    // One button serves three roles. ShowMainButton changes btnType and the button's face
    // together, so the tap does what the face shows.
    switch (btnType) {
    case ButtonType::Create:
        CreateRoom();
        break;
    case ButtonType::Ready:
        SetReady(true);
        break;
    case ButtonType::UnReady:
        SetReady(false);
        break;
    }
}

void SystemDefenseOnline::SetReady(bool ready) {
    if (!Service().InRoom()) return;
    Service().SetPlayerProperties(Service().LocalActor(), {{PLAYER_READY_PROPERTY, ready}});
    // The button offers the way back: once ready is set it shows UnReady.
    ShowMainButton(ready ? ButtonType::UnReady : ButtonType::Ready);
    // The own icon changes at once, without waiting for a property update.
    if (roomItem) roomItem->SetSlot(LocalSlot(), ready ? "P_ready" : "P_man");
}

void SystemDefenseOnline::ShowMainButton(ButtonType type) {
    btnType = type;
    ShowButtonFace(type);
    if (btnCreateRoom) btnCreateRoom->SetActive(true);
}

void SystemDefenseOnline::ShowButtonFace(ButtonType type) {
    static constexpr const char* kSprites[] = {"create", "ready", "unready"};
    static constexpr const char* kCaptions[] = {"coop_create", "coop_ready", "coop_unready"};
    // The enum value indexes both tables, so a new ButtonType needs an entry at the same place in
    // each.
    const auto role = static_cast<size_t>(type);
    if (buttonSprite_) buttonSprite_->SetSprite(kSprites[role]);
    if (!buttonCaption_) return;
    // The caption's own term too, or a language refresh writes the old role back.
    if (auto* term = buttonCaption_->gameObject()->GetComponent<LanguageController>()) term->term = kCaptions[role];
    buttonCaption_->SetText(engine::Localization::Term(kCaptions[role]));
}

void SystemDefenseOnline::ShowRoomPlayers() {
    const engine::net::Room* room = Service().CurrentRoom();
    if (!roomItem || !room) return;
    std::string names;
    // Indexes run outside and players inside, so the names follow the slots whatever the order of
    // the player list: A with index 1 and B with index 0 give "B & A". Names that break the rule
    // are left out.
    for (const int index : {0, 1})
        for (const Player& p : room->players)
            if (IndexOf(p) == index && lobby_names::IsPlayerName(p.name))
                names += (names.empty() ? "" : " & ") + p.name;
    // Until an index is published no player may match, and the room's listed owner is shown
    // instead.
    roomItem->SetPlayerName(names.empty() ? CheckedOwner(room->properties) : names);
}

void SystemDefenseOnline::CreateRoom(int attempt) {
    if (txtConnection) txtConnection->gameObject()->SetActive(true);
    // Kept for OnCreateRoomFailed, which is not told how many tries there have been.
    createAttempt_ = attempt;
    // Not the game's seeded random: windows started together would all draw the same number.
    std::random_device system;
    // With 12 rooms listed, the number lies between 12 and 1011.
    const int n = std::uniform_int_distribution<int>(0, 999)(system) + static_cast<int>(Service().RoomList().size());
    engine::net::RoomOptions options;
    options.maxPlayers = MAX_PLAYERS;
    options.customProperties = {{ROOM_NUMBER_PROPERTY, n}, {ROOM_OWNER_PROPERTY, PlayerName()}};
    // Both must be listed as well as set: OnRoomListUpdate drops a room without a number and takes
    // the owner's name from the same properties.
    options.listedProperties = {ROOM_NUMBER_PROPERTY, ROOM_OWNER_PROPERTY};
    // The server also refuses "LeaveRoom" from anyone but the master.
    options.ownedCalls = {"LeaveRoom"};
    Service().CreateRoom(lobby_names::RoomName(n), options);
}

void SystemDefenseOnline::OnCreateRoomFailed(int code, const std::string&) {
    constexpr int kAttempts = 8;
    // Attempts count from 0, so failures at 0 to 6 draw a new number and one at 7 ends the tries.
    // Other codes are not retried.
    if (code == engine::net::kMatchNameTaken && createAttempt_ + 1 < kAttempts) CreateRoom(createAttempt_ + 1);
}

void SystemDefenseOnline::JoinRoom(const std::string& name) {
    if (txtConnection) txtConnection->gameObject()->SetActive(true);
    Service().JoinRoom(name);
}

void SystemDefenseOnline::OnRowTapped(RoomItem& row) {
    const engine::net::Room* room = Service().CurrentRoom();
    // Outside a room the tapped one can be joined directly. The master, or a player in a full
    // room, has to leave first.
    if (!Service().IsMasterClient() && (!room || room->PlayerCount() < 2)) {
        // Id and name are read before the row is destroyed, and the row is not touched after that.
        const int id = row.roomID;
        JoinRoom(row.roomInfo.name);
        items.erase(id);
        engine::Destroy(row.gameObject());
        return;
    }
    LeftRoom();
    // Leaving leads back to the lobby, where OnJoinedLobby finds these fields and joins the chosen
    // room.
    isJoinning = true;
    joinningRoomName = row.roomInfo.name;
    joinningRoomID = row.roomID;
}

void SystemDefenseOnline::LeftRoom() {
    if (!Service().InRoom()) return;
    // The master takes the other player along by telling all to leave, while a joiner leaves
    // alone.
    if (Service().IsMasterClient()) {
        if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
            view->RPC("LeaveRoom", engine::net::RpcTarget::All);
    } else {
        Service().LeaveRoom();
    }
}

void SystemDefenseOnline::OnLeftRoom() {
    // The room is gone: its "Ready" cannot be set nor its players read; the own row stays until the
    // lobby is joined again.
    starting_ = false;
}

// isOnce is left alone: the newcomer may have no "Index" yet, and the property update that brings
// it redraws both slots.
void SystemDefenseOnline::OnPlayerEnteredRoom(const Player&) { UpdateRoomView(); }

void SystemDefenseOnline::OnPlayerLeftRoom(const Player&) {
    // Forces a full redraw, so the slot of the player who left goes back to "P_non".
    isOnce = false;
    UpdateRoomView();
}

void SystemDefenseOnline::OnPlayerPropertiesUpdate(const Player&, const Properties&, int) {
    // A withdrawn "Ready" shows only through a full redraw, because the calls after it add
    // "P_ready" but do not remove it.
    isOnce = false;
    UpdateRoomView();
}

void SystemDefenseOnline::OnDisconnected(engine::net::DisconnectCause) { ShowStart(); }

void SystemDefenseOnline::ShowStart() {
    DestroyRows(roomParent);
    DestroyRows(container);
    rooms.clear();
    items.clear();
    roomItem = {};
    // The pending room is forgotten too; otherwise the next lobby would join a room chosen before
    // the connection was lost.
    isJoinning = false;
    joinningRoomName.clear();
    joinningRoomID = 0;
    isLobbyJoined = false;
    starting_ = false;
    btnType = ButtonType::Create;
    ShowButtonFace(ButtonType::Create);
    if (btnCreateRoom) btnCreateRoom->SetActive(false);
    if (txtConnection) txtConnection->gameObject()->SetActive(true);
}

void SystemDefenseOnline::OnDisable() {
    // Comes first, so the Disconnect below does not call back into a panel that is being switched
    // off.
    Service().RemoveCallbackTarget(this);
    if (isFlagDisconnect) return;
    DestroyRows(roomParent);
    DestroyRows(container);
    // Empty values replace the player's slot and flags while the room is still there to receive
    // them, so this must come before Disconnect.
    if (Service().InRoom())
        Service().SetPlayerProperties(Service().LocalActor(), {{PLAYER_INDEX_PROPERTY, NetValue()},
                                                               {PLAYER_ACTIVE_PROPERTY, NetValue()},
                                                               {PLAYER_READY_PROPERTY, NetValue()}});
    Service().Disconnect();
}

void SystemDefenseOnline::DestroyRows(engine::Transform* parent) {
    if (!parent) return;
    // Works on a copy, because destroying a child may change the parent's own list during the
    // loop.
    const std::vector<engine::Transform*> children = parent->children();
    for (engine::Transform* child : children)
        engine::Destroy(&child->gameObject());
}
