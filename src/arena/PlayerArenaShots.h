#pragma once
// The arena fighter's shots and skill objects. Every copy of the fighter runs each operation and plays its
// sounds; the owner's copy alone makes the network objects under "Arena/BulletPlayer/" (one per shot, seen on
// every client), fills in their damage and owner, and spends the bullets. The laser's look and the shield wall
// are each client's own local objects.
#include "arena/ArenaShots.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"

#include <string>

class PlayerArena;

class PlayerArenaShots : public engine::Behaviour, public ArenaShots {
  public:
    static constexpr const char* kPrefix = "Arena/BulletPlayer/";
    static constexpr const char* kHammerShell = "Arena/HammerShell";
    static constexpr float kShotForce = 550.f, kNoteForce = 250.f, kSpinForce = 800.f;
    static constexpr float kRowGap = 0.05f;
    static constexpr float kNoteVisualTime = 0.6f;
    static constexpr float kLazeLookTime = 0.3f;

    const engine::Prefab* laze = nullptr; // template: the laser's local look
    // The gun-6 beam now shown and its view id (0: none).
    engine::WeakRef<engine::GameObject> music;
    int localMusicID = 0;
    // Made by this copy's owner: network shots, and skill rounds (a weapon skill that makes objects).
    int shots = 0, skillRounds = 0;

    void Awake() override;

    void CallBulletPistol(engine::Vector2 pos, bool silent) override;
    void ShowBulletShotGun() override;
    void LoadBullet(engine::Vector2 pos, engine::Vector2 dir, float force);
    void ShowbulletLaze(engine::Vector2 pos) override;
    void ShowBulletRM(int type, int hs) override;
    void ShowBulletMusic() override;
    void ShowBulletMusic2() override;
    // The held beam ends: its visual goes on every client (only the one this fighter made).
    void EndMusic();
    void WeaponSkill(WeaponSkillKind kind, int damage) override;

    void ShowSkill3Xoay();
    engine::Routine ShowSkill1SwordAndShield();
    engine::Routine ShowSkill2Double();
    engine::Routine ShowSkill3Cloud();
    void ShowShieldWall();
    void ShowBulletHammer() override;
    // Every client: the hammer's shell under the id its owner named, once; it flies like a shot.
    void MakeHammerShell(int viewID);
    void ShowSkill2Chuy();

  private:
    bool Local() const;
    bool HasBullet();
    void SpendBullet();
    // The offset for a fighter facing right, with x turned when it faces left.
    engine::Vector3 Mirrored(engine::Vector2 offset) const;
    // A network object of the owner's copy; null on another copy or when the service makes none.
    engine::GameObject* Make(const std::string& name, engine::Vector3 at, float rotation, engine::Vector2 force,
                             bool mirrored);
    void Arm(engine::GameObject* go, int damage, int type, bool keepType);
    engine::Routine SkillRow(const char* name, int count, float first, float gap, bool mirrorLeft, int damage);

    PlayerArena* fighter_ = nullptr;
};
