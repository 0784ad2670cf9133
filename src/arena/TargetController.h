#pragma once
// The capture point. The client that controls its view (the master) scans the live fighters within 2 of it,
// fills, drains and flips it, hands out a reward box at each capture and sends the end call once the holder has
// held it for 90 s, or when the match clock runs out. Every client draws it from the streamed values and takes
// the end call, which ends its match (only the point's controller may send it).
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

namespace engine {
class GameObject;
class Sprite;
class TextMesh;
} // namespace engine
class ArenaController;

class TargetController : public engine::Behaviour {
  public:
    static constexpr const char* kTag = "ArenaTarget";
    static constexpr const char* kBoxTemplate = "Arena/BoxWeapon";
    static constexpr float kReach = 2.f;
    static constexpr float kFull = 5.f;
    static constexpr float kHold = 90.f;

    int isTeam = 0; // 0 neutral, 1 red, 2 blue
    float progressTarget = 0.f;
    float time = 0.f;
    bool isEndTeam = false;
    // The times the point changed hands, by side: counted by the point's controller at its flips and streamed,
    // so every client holds the controller's counts.
    int captures = 0, capturesRed = 0, capturesBlue = 0;
    // A flip takes 5 s of draining: a 600 s match has fewer than 130.
    static constexpr int kMaxCaptures = 1000;
    engine::WeakRef<engine::Sprite> lightArena, progressBar;
    engine::WeakRef<engine::TextMesh> txtTime;
    engine::WeakRef<engine::GameObject> boxWeaponIns;
    engine::WeakRef<ArenaController> _arenaController;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void CheckEndGame(int _isTeam);
    void CheckEndGameTime();
    void ChangeFlag(float _time, int _team);
    void SetTeamTarget(int _team, float _time);

  private:
    bool IsOwner() const;
    void OwnerLogic();
    void CountCapture(int team);
    void Display();
};
