#pragma once
// One row of the co-op lobby: a listed room (or the room the player is in) with its name, its
// owner and the two player slots.
#include "platform/core/Behaviour.h"
#include "platform/net/RoomTypes.h"

namespace engine {
class Sprite;
class TextMesh;
class UiHitBox;
} // namespace engine

class SystemDefenseOnline;

class RoomItem : public engine::Behaviour {
  public:
    // Row states: the background's sprite.
    enum State { Open = 0, Inside = 1, Full = 2 };

    engine::TextMesh* txtRoomName = nullptr;   // template
    engine::TextMesh* txtPlayerName = nullptr; // template
    engine::Sprite* sprPlayerIcon1 = nullptr;  // template: the creator's slot ("Index" 0)
    engine::Sprite* sprPlayerIcon2 = nullptr;  // template: the joiner's slot ("Index" 1)
    engine::Sprite* sprBackground = nullptr;   // template
    engine::UiHitBox* boxCollider = nullptr;   // template

    SystemDefenseOnline* systemDO = nullptr;
    engine::net::RoomInfo roomInfo;
    int roomID = 0;

    void Awake() override;
    void SetRoomName(const std::string& name);
    void SetPlayerName(const std::string& name);
    void SetState(State state);
    void SetTappable(bool on);
    // slot 1 or 2; sprite "P_man", "P_non" or "P_ready".
    void SetSlot(int slot, const char* sprite);
    void OnClickJoin();
};
