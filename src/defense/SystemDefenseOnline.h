#pragma once
// The co-op lobby panel: connects with the co-op game version, lists the open rooms of the default
// lobby, creates rooms for two, joins and leaves them, keeps each player's slot and ready flag in
// player properties, and lets the master client start the match once both players are ready.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"
#include "platform/net/RoomCallbacks.h"

#include <map>
#include <string>

namespace engine {
class GameObject;
class Sprite;
class TextMesh;
class Transform;
} // namespace engine

class RoomItem;

class SystemDefenseOnline : public engine::Behaviour, public engine::net::RoomCallbacks {
  public:
    enum class ButtonType { Create = 0, Ready = 1, UnReady = 2 };

    static constexpr const char* kGameVersion = "defense_1.0";
    static constexpr int MAX_PLAYERS = 2;
    static constexpr const char* ROOM_NUMBER_PROPERTY = "RoomNumber";
    static constexpr const char* ROOM_OWNER_PROPERTY = "RoomOwner";
    static constexpr const char* PLAYER_INDEX_PROPERTY = "Index";
    static constexpr const char* PLAYER_READY_PROPERTY = "Ready";
    static constexpr const char* PLAYER_ACTIVE_PROPERTY = "Active";
    // The panel's network view: the same id on every client (a scene view, controlled by the master).
    static constexpr int kViewId = 1;
    static constexpr const char* kRoomItemTemplate = "RoomItem";

    engine::TextMesh* txtConnection = nullptr;   // template
    engine::GameObject* btnCreateRoom = nullptr; // template, with a Sprite
    engine::Transform* roomParent = nullptr;     // template
    engine::Transform* container = nullptr;      // template

    std::map<int, engine::net::RoomInfo> rooms;
    std::map<int, engine::WeakRef<RoomItem>> items;
    bool isJoinning = false;
    std::string joinningRoomName;
    int joinningRoomID = 0;
    bool isLobbyJoined = false;
    ButtonType btnType = ButtonType::Create;
    engine::WeakRef<RoomItem> roomItem;
    bool isOnce = false;
    static thread_local bool isFlagDisconnect;

    std::string PlayerName() const;
    bool HasAllPlayerReady() const;
    bool HasAllPlayer() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Bound by the panel's template.
    void OnClickCreateRoom();
    void LeftRoom();
    void OnRowTapped(RoomItem& row);

    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnRoomListUpdate(const std::vector<engine::net::RoomInfo>& list) override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const engine::net::Player& player) override;
    void OnPlayerLeftRoom(const engine::net::Player& player) override;
    void OnPlayerPropertiesUpdate(const engine::net::Player& target, const engine::net::Properties& changed,
                                  int setter) override;
    void OnDisconnected(engine::net::DisconnectCause cause) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;

  private:
    void Connect();
    // A room of a number drawn from the system's random source; a name another game took first is
    // refused by the server and drawn again, a few times (attempt counts them).
    void CreateRoom(int attempt = 0);
    int createAttempt_ = 0;
    void JoinRoom(const std::string& name);
    void ShowMainButton(ButtonType type);
    void SetReady(bool ready);
    void UpdateRoomView();
    RoomItem* NewRow(engine::Transform* parent, const std::string& owner, float x, float y);
    void ApplySlotRule(const engine::net::Player* player, RoomItem& row, int count);
    void DestroyRows(engine::Transform* parent);
    int FreeIndex() const;
    int LocalSlot() const;
    // The lobby starts from scratch: no rows, no button, only the connection label.
    void ShowStart();

    // The main button's face: its sprite and the caption that names its role.
    void ShowButtonFace(ButtonType type);
    // The own room's row names the players in it, creator first.
    void ShowRoomPlayers();

    engine::Sprite* buttonSprite_ = nullptr;
    engine::TextMesh* buttonCaption_ = nullptr;
    bool starting_ = false; // the match start has been sent: once per room
};
