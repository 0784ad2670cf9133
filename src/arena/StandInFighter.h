#pragma once
// The arena's "Arena/Player" until the arena fighter proper takes its place: it stands where it is put and walks
// with the joystick, tells every copy its name, side and country, follows its owner's position through the
// stream, shows emotes, and keeps the box contents it is handed. It has no attacks.
#include "arena/ArenaFighter.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace engine {
class Sprite;
}
class FlagController;

class StandInFighter : public ArenaFighter {
  public:
    static constexpr const char* kTemplate = "Arena/Player";
    static constexpr const char* kEmotes = "Emotes";
    static constexpr int kEmoteCount = 16;
    static constexpr float kEmoteSeconds = 3.f;
    static constexpr float kWalkSpeed = 4.f;
    // The last box content taken (type, index), -1 before any.
    int fixedType = -1, fixedIndex = -1;
    std::string _country = "us";
    engine::WeakRef<FlagController> _flag;
    engine::WeakRef<engine::Sprite> emote;
    // The emote shown last (0 before any).
    int shownEmo = 0;

    void Awake() override;
    void Update() override;
    void SetTeam(int fighterTeam) override;
    void FixWeapon(int type, int index) override;
    void ShowEmo(int id) override;
    void OnMoveJoy(engine::Vector2 dir) override;
    void OnStopPlayer() override;
    void ChangeWeapon(int type, int index) override;
    // The country receiver of every copy: the flag, then the code.
    void SetCountry(const std::string& country);

  private:
    float walk_ = 0.f;
};
