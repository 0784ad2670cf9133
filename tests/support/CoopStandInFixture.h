#pragma once
// Stand-ins for the co-op enemy and fighter behind the interfaces the match uses, registered as the match's
// templates "DefenseMultiplayer/0" … "9" and "DefenseMultiplayer/PlayerPUN". The enemy stands where it is made,
// on the enemies' layer, and records what the match and the towers do to it; any client ends it on every
// client with its call "StandInDeath".
#include "combat/HeroTarget.h"
#include "combat/HitSource.h"
#include "defense/CoopEnemy.h"
#include "defense/CoopFighter.h"
#include "platform/core/Behaviour.h"

#include <string>
#include <vector>

namespace testing_support {

struct StandInEnemy : engine::Behaviour, CoopEnemy {
    int kind = 0;
    float hpMultiplier = 0.f, damageMultiplier = 0.f;
    int wave = 0, setups = 0, slows = 0, killedEvents = 0;
    bool dead = false, underStatus = false;
    std::vector<int> hits, lightnings;
    std::vector<Killed> killed;

    void Awake() override;
    void SetDataDefense(float hp, float damage, int w) override;
    void SubscribeKilled(Killed handler) override { killed.push_back(std::move(handler)); }
    bool IsDead() const override { return dead; }
    void Hit_Player(int damage, int, bool, bool) override { hits.push_back(damage); }
    bool UnderStatus() const override { return underStatus; }
    // A slow holds the enemy: the frost tower names it no more until it wears off (never, here).
    void Slow() override {
        ++slows;
        underStatus = true;
    }
    void LightingHit(int damage) override { lightnings.push_back(damage); }
    void Die();
};

struct StandInFighter : engine::Behaviour, CoopFighter {
    std::vector<std::string> presses;
    void OnclickAttack() override { presses.push_back("attack"); }
    void OnclickGun() override { presses.push_back("gun"); }
    void Gun6() override { presses.push_back("gun6"); }
    void OnclickJump() override { presses.push_back("jump"); }
    void OnclickSkill1() override { presses.push_back("skill1"); }
    void OnclickSkill2() override { presses.push_back("skill2"); }
    void OnclickSkill3() override { presses.push_back("skill3"); }
    void OnMoveJoy(engine::Vector2) override { presses.push_back("move"); }
    void OnStopPlayer() override { presses.push_back("stop"); }
    void OnclickBuffHealth() override { presses.push_back("potion"); }
    void SetEquipment(int) override { presses.push_back("equipment"); }
};

// A scripted fighter for matches with the real co-op enemies: it walks to the nearest live enemy, takes no damage,
// and every quarter second deals kDamage to each live enemy within kReach on this client, as each client replays
// every fighter copy's blows. It counts the blows it took.
struct FightingStandIn : StandInFighter, HeroTarget, HitSource {
    static constexpr int kDamage = 30000;
    static constexpr float kSpeed = 6.f, kReach = 2.f;
    int taken = 0;
    float sinceBlow = 0.f;
    void Update() override;
    void getHit_Enemy(int, engine::GameObject*) override { ++taken; }
    void Slow() override {}
    void Fire() override {}
    void Sock() override {}
    void InstanceShieldBlockPlayer() override {}
    void FireBurn() override {}
    void AfterEnemyDie() override {}
    void ReturnDamage(int) override {}
    void OpenCritWindow() override {}
    void CountCombo() override {}
    float SourceX() const override;
};

// On this world's thread. Without FIGHTER the game's own fighter plays. With REALENEMIES the match's own enemies
// stay, and the fighter (if any) is a FightingStandIn.
void RegisterCoopStandIns(bool fighter = true, bool realEnemies = false);
// The live stand-in enemies of this world, by view id.
std::vector<StandInEnemy*> StandInEnemies();
int ViewIdOf(const engine::Component& c);

} // namespace testing_support
