#pragma once
// Two game worlds in one room over the in-memory hub, stepped in lock-step, with the real co-op enemies and
// scripted fighters and castle: peer 0 is the master client. A scripted fighter ("Test/CoopFighter", made by its
// owner with a view, so each world holds both copies) stands where it is put and records what enemies do to it;
// the scripted castle (tag "MyTower", scene view 12 on both) records its hits. Also one-world helpers for cases
// that need no room.
#include "support/NetFixture.h"

#include "combat/CastleTarget.h"
#include "combat/HeroTarget.h"
#include "combat/HitSource.h"
#include "defense/EnemyPUN.h"
#include "platform/core/Behaviour.h"

#include <string>
#include <vector>

namespace testing_support {

inline constexpr const char* kCoopTestFighter = "Test/CoopFighter";
inline constexpr int kCoopTestCastleView = 12;

struct ScriptedFighter : engine::Behaviour, HeroTarget, HitSource {
    std::vector<int> hits, returned;
    int socks = 0, pins = 0, burns = 0, slows = 0, fires = 0, kills = 0, combos = 0, critWindows = 0;
    void getHit_Enemy(int damage, engine::GameObject*) override { hits.push_back(damage); }
    void Slow() override { ++slows; }
    void Fire() override { ++fires; }
    void Sock() override { ++socks; }
    void InstanceShieldBlockPlayer() override { ++pins; }
    void FireBurn() override { ++burns; }
    void AfterEnemyDie() override { ++kills; }
    void ReturnDamage(int damage) override { returned.push_back(damage); }
    void OpenCritWindow() override { ++critWindows; }
    void CountCombo() override { ++combos; }
    float SourceX() const override { return transform()->position().x; }
};

struct ScriptedCastle : engine::Behaviour, CastleTarget {
    std::vector<int> hits;
    void GetHit(int damage) override { hits.push_back(damage); }
};

// On this world's thread: the play and co-op enemy templates, a ground, the co-op flags, the scripted fighter's
// template and a scripted castle at CASTLEX (none when CASTLEX is NaN).
void SetUpCoopEnemyWorld(float castleX);
// A co-op enemy of KIND (any kind of the single-player table) built as the co-op templates build theirs.
inline constexpr const char* kCoopTestEnemy = "Test/CoopEnemy/";
// The co-op enemy of view VIEWID here, or null.
EnemyPUN* CoopEnemyOfView(int viewId);
ScriptedFighter* FighterOfView(int viewId);
ScriptedCastle* TestCastle();

class CoopEnemyPeers {
  public:
    explicit CoopEnemyPeers(float castleX);
    NetFixture net{2};
    void Step(int frames = 1) { net.Step(frames); }
    template <class Pred> bool StepUntil(Pred pred, int maxFrames = 600) { return net.StepUntil(pred, maxFrames); }
    template <class F> auto Get(int i, F&& fn) { return net.Get(i, std::forward<F>(fn)); }
    void Run(int i, std::function<void()> fn) { net.Run(i, std::move(fn)); }
    // Peer I's fighter at x; its view id.
    int Fighter(int i, float x);
    // The master's room object of KIND at x, set up on both with wave W as the match does; its view id.
    int Enemy(int kind, float x, int w = 1, bool setUp = true);
    // Where the enemy of VIEWID is targeting on peer I: "castle", "fighter <view>", or "none".
    std::string Target(int i, int viewId);
};

} // namespace testing_support
