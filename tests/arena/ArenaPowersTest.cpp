// The arena fighter's zodiac powers at sign level 1, the special button's gauge, the pickup timers and the
// statuses, on four games in one room: each power runs on its owner's copy and ends on time.
#include "arena/ArenaSpecialButton.h"
#include "arena/PlayerArena.h"
#include "hero/IconSkillController.h"
#include "hero/PetAttackController.h"
#include "hero/ShieldController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "state/GameManager.h"
#include "support/ArenaWorldsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Four games advance together through Step, and each lambda given to peers_->Run or peers_->Get
// executes inside one of them, so Copy, Own and the GameManager flags are read there. Player 0 is
// the one that releases powers, picks things up and burns; the other games act as opponents or
// check what reached them. SetUp has to finish first, because the tests use Own() and Copy()
// without a null check. Time is counted in frames, 60 to the second, and a deadline is bracketed
// by reading a few frames before it and again a couple of frames after it.
const std::vector<std::string> kNames{"Anna", "Bert", "Cira", "Dena"};

// Searches the fighter list of whichever game is running, so it belongs inside a peers_ lambda.
// Empty entries are skipped, and the result is null both for an absent name and for a fighter that
// is not a PlayerArena.
PlayerArena* Copy(const std::string& name) {
    for (const auto& f : ArenaFighter::listPlayerArena())
        if (f && f->_namePlayer == name) return dynamic_cast<PlayerArena*>(f.get());
    return nullptr;
}
PlayerArena* Own() { return dynamic_cast<PlayerArena*>(ArenaFighter::Local()); }

// Keeps the per-test setup: four fighters present in all games, spread out along x, with their
// teams recorded by player index.
class ArenaPowerWorlds : public testing_support::ArenaWorldsFixture {
  protected:
    void SetUp() override {
        Enter();
        // Joining takes some frames to show everywhere, so up to 120 are allowed for each game to
        // hold a copy of all four names. ASSERT stops SetUp here if that fails, before anything
        // dereferences a missing fighter.
        ASSERT_TRUE(StepUntil(
            [&] {
                return All([] {
                    for (const std::string& n : kNames)
                        if (!Copy(n)) return false;
                    return true;
                });
            },
            120));
        const std::vector<float> xs{0.f, 6.f, 9.f, -6.f};
        // Each owner moves its own fighter, and the 12 frames that follow give the new places time
        // to reach the other games' copies.
        for (int i = 0; i < kPlayers; ++i)
            peers_->Run(i, [x = xs[static_cast<size_t>(i)]] { Own()->transform()->SetPosition({x, 0.2f, 0.f}); });
        Step(12);
        for (int i = 0; i < kPlayers; ++i)
            teams_.push_back(peers_->Get(i, [] { return Own()->team; }));
    }
    // Player 0 holds SIGN at level 1 with a full gauge and an aura to show, and presses the special.
    void Release(int sign) {
        peers_->Run(0, [&] {
            GameManager::idZodiac = sign;
            // One level for each of the signs 0 to 3, so any sign used in these tests has an
            // entry.
            GameManager::levelZodiac.assign(4, 1);
            GameManager::ExpSpecial = 50;
            // Cleared so that a second Release in the same test starts from the same state as the
            // first.
            GameManager::isZodiac = false;
            PlayerArena* f = Own();
            // The aura starts hidden, so AuraShown turning true is the work of the release. It is
            // made once and reused by later releases in the test.
            if (!f->zodiaceff) {
                engine::GameObject* aura = engine::GameObject::Create("Aura", f->transform());
                aura->SetActive(false);
                f->zodiaceff = aura;
            }
            f->SetZodiacTime();
            engine::World::Current().FindObjectOfType<ArenaSpecialButton>()->OnclickSpecial();
        });
    }
    template <class F> auto On0(F&& f) { return peers_->Get(0, std::forward<F>(f)); }
    // Usable after Release, which is what guarantees that zodiaceff is set.
    bool AuraShown() {
        return On0([] { return Own()->zodiaceff->activeSelf(); });
    }
    // First player on the other team, or -1 when there is none. With teams {0, 1, 1, 0},
    // Opponent(0) is 1 and Opponent(1) is 0. Callers use the result directly as a game index.
    int Opponent(int i) const {
        for (int j = 0; j < kPlayers; ++j)
            if (teams_[static_cast<size_t>(j)] != teams_[static_cast<size_t>(i)]) return j;
        return -1;
    }
    std::vector<int> teams_;
};

TEST_F(ArenaPowerWorlds, LionSpeedsBothFormsUpForFiveSecondsAndAPickupResetsTheSpeeds) {
    peers_->Run(0, [] {
        // The base speeds are fixed before the release so the boosted value is known: 1.2 and a
        // tenth more is 1.32.
        Own()->crrAtkSpeedWp = 1.2f;
        Own()->crrAtkSpeedGun = 1.2f;
    });
    Release(0);
    EXPECT_TRUE(On0([] { return GameManager::isLion && GameManager::isZodiac && GameManager::ExpSpecial == 0; }));
    EXPECT_TRUE(AuraShown());
    EXPECT_FLOAT_EQ(On0([] { return Own()->atkSpeedWp; }), 1.32f);
    EXPECT_FLOAT_EQ(On0([] { return Own()->atkSpeedGun; }), 1.32f);
    // 294 frames are 4.9 s, still boosted; the next 8 bring it to 302, just past 5 s.
    Step(5 * 60 - 6);
    EXPECT_FLOAT_EQ(On0([] { return Own()->atkSpeedWp; }), 1.32f) << "still within 5 s";
    Step(8);
    EXPECT_FLOAT_EQ(On0([] { return Own()->atkSpeedWp; }), 1.2f);
    EXPECT_FLOAT_EQ(On0([] { return Own()->atkSpeedGun; }), 1.2f);
    EXPECT_FALSE(On0([] { return GameManager::isLion || GameManager::isZodiac; }));
    EXPECT_FALSE(AuraShown());

    // A weapon pickup mid-Lion rebuilds the speeds without ending the power.
    Release(0);
    Step(60);
    peers_->Run(0, [] { Own()->FixWeapon(0, 2); });
    Step(2);
    EXPECT_TRUE(On0([] { return GameManager::isLion; }));
    // Compared with the current base speed and not with 1.2, since the pickup may bring a base of
    // its own. Equality shows that the Lion's extra tenth is gone while isLion is still set.
    EXPECT_EQ(On0([] { return Own()->atkSpeedWp; }), On0([] { return Own()->crrAtkSpeedWp; }));
}

// A stunned skeleton stands still and a slowed one runs at half: Lion released meanwhile raises the speeds, and
// the status's end is what puts them on.
TEST_F(ArenaPowerWorlds, LionReleasedUnderAStatusLeavesTheSkeletonToTheStatusEnd) {
    for (const bool stun : {true, false}) {
        SCOPED_TRACE(stun ? "stunned" : "slowed");
        peers_->Run(0, [stun] {
            // Both the base and the working speeds are put back to 1.2, so the second round does
            // not depend on what the first one left.
            Own()->crrAtkSpeedWp = Own()->atkSpeedWp = 1.2f;
            Own()->crrAtkSpeedGun = Own()->atkSpeedGun = 1.2f;
            Own()->SetCrrAttackSpeedafterEff();
            stun ? Own()->Sock() : Own()->Slow();
        });
        // The skeleton's scale under the status: 0 when stunned, 0.6 when slowed, half of 1.2. The
        // release must leave exactly this value in place.
        const float held = On0([] { return Own()->skeletonAnimationHead->timeScale; });
        EXPECT_FLOAT_EQ(held, stun ? 0.f : 0.6f);
        Release(0);
        EXPECT_FLOAT_EQ(On0([] { return Own()->atkSpeedWp; }), 1.32f);
        EXPECT_FLOAT_EQ(On0([] { return Own()->skeletonAnimationHead->timeScale; }), held);
        // 126 frames for the 2 s stun or 186 for the 3 s slow. Both end inside the Lion's 5 s, so
        // the skeleton picks up 1.32 and not 1.2.
        Step((stun ? 2 : 3) * 60 + 6);
        EXPECT_FLOAT_EQ(On0([] { return Own()->skeletonAnimationHead->timeScale; }), 1.32f);
        // Runs past the Lion's own end as well, so that the next round begins without it.
        Step(5 * 60);
        EXPECT_FALSE(On0([] { return GameManager::isLion; }));
    }
}

TEST_F(ArenaPowerWorlds, TheShieldTakesAHitOf700AndBurstsWithTheHealthKept) {
    Release(1);
    EXPECT_TRUE(On0([] { return Own()->isShield && Own()->healthShield == 250.f; }));
    ASSERT_TRUE(On0([] { return Own()->_shield && Own()->_shield->GetComponent<ShieldController>(); }));
    const int foe = Opponent(0);
    // The hit is called on the opponent's copy of player 0, and the checks then read the owner's
    // fighter, so the 6 frames cover the way between the two games. 700 is far above the shield's
    // 250, so an overflow that leaked through would show in the 2500 health.
    peers_->Run(foe, [] { Copy(kNames[0])->get_HitPlayerPVP(700, Own()->gameObject()); });
    Step(6);
    EXPECT_FALSE(On0([] { return Own()->isShield; }));
    EXPECT_EQ(On0([] { return Own()->HealthMaxPlayer; }), 2500.f) << "the overflow stays out of the health";
    EXPECT_FALSE(On0([] { return GameManager::isZodiac; }));
    // The shield flag drops at the hit, but the bubble object lives on for its burst, hence a wait
    // of up to 180 frames.
    ASSERT_TRUE(StepUntil([&] { return On0([] { return !Own()->_shield; }); }, 180)) << "the bubble bursts and goes";
    EXPECT_FALSE(AuraShown());
    Step(30);
    EXPECT_TRUE(All([] { return Copy(kNames[0])->HealthMaxPlayer == 2500.f; })) << "the owner's health reaches all";
}

TEST_F(ArenaPowerWorlds, PowerCutsTheCooldownsForFourSeconds) {
    peers_->Run(0, [] {
        engine::GameObject* go = engine::GameObject::Create("BtnSkill1");
        go->AddComponent<IconSkillController>();
        Own()->allSkill.emplace_back(go);
    });
    Step(2);
    // A skill with 10 s of cooldown.
    peers_->Run(0, [] {
        auto* icon = Own()->allSkill[0]->GetComponent<IconSkillController>();
        // Both cooldown fields start at 10, so the cut to 8, a fifth less, and the return to 10
        // can be read from timeCD alone.
        icon->crrtimeCD = icon->timeCD = 10.f;
    });
    Release(3);
    auto cooldown = [&] { return On0([] { return Own()->allSkill[0]->GetComponent<IconSkillController>()->timeCD; }); };
    EXPECT_TRUE(On0([] { return Own()->isPower; }));
    EXPECT_EQ(cooldown(), 8.f);
    Step(4 * 60 + 2);
    EXPECT_EQ(cooldown(), 10.f);
    EXPECT_FALSE(On0([] { return Own()->isPower || GameManager::isZodiac; }));
    EXPECT_FALSE(AuraShown());
}

TEST_F(ArenaPowerWorlds, TheAssassinStrikesFor87AndItsEndEndsThePower) {
    Release(2);
    const int damage = On0([] {
        const auto pets = engine::World::Current().FindObjectsOfType<PetAttackController>();
        // Gives -1 unless exactly one pet exists, so a missing or doubled assassin fails the
        // damage check too.
        return pets.size() == 1 ? pets[0]->damage : -1;
    });
    EXPECT_EQ(damage, 87);
    Step(10 * 60 - 6);
    EXPECT_TRUE(On0([] { return GameManager::isZodiac; }));
    Step(8);
    EXPECT_TRUE(On0([] { return engine::World::Current().FindObjectsOfType<PetAttackController>().empty(); }));
    EXPECT_FALSE(On0([] { return GameManager::isZodiac; }));
    EXPECT_FALSE(AuraShown());
}

TEST_F(ArenaPowerWorlds, NoSignEmptiesTheGaugeAndAGaugeOf49LeavesTheButtonOff) {
    // Sign -1 matches none of the four powers, yet the press still empties the gauge and sets
    // isZodiac.
    Release(-1);
    EXPECT_TRUE(On0([] {
        return GameManager::ExpSpecial == 0 && GameManager::isZodiac && !GameManager::isLion && !Own()->isPower &&
               !Own()->isShield && engine::World::Current().FindObjectsOfType<PetAttackController>().empty();
    }));
    peers_->Run(0, [] {
        GameManager::isZodiac = false;
        // A valid sign is chosen so that the gauge of 49 is what holds the button back.
        GameManager::idZodiac = 0;
        GameManager::ExpSpecial = 49;
        auto* button = engine::World::Current().FindObjectOfType<ArenaSpecialButton>();
        button->SetClipSpecial();
        EXPECT_FALSE(button->Lit());
        button->OnclickSpecial();
        EXPECT_EQ(GameManager::ExpSpecial, 49) << "the key does nothing while the button is off";
        EXPECT_FALSE(GameManager::isZodiac);
        GameManager::ExpSpecial = 50;
        // Lit follows the gauge directly: no second SetClipSpecial is needed after it reaches 50.
        EXPECT_TRUE(button->Lit());
    });
}

TEST_F(ArenaPowerWorlds, ThePickupsLastTenAndEightSecondsFromTheLastPickup) {
    auto flags = [&] { return On0([] { return std::pair{Own()->isDef, GameManager::isDmg}; }); };
    peers_->Run(0, [] {
        Own()->PickDef();
        Own()->PickDmg();
    });
    Step(5 * 60);
    peers_->Run(0, [] {
        Own()->PickDef();
        Own()->PickDmg();
    });
    // The second pickup comes at 5 s. Had the first timers kept running, damage would have ended 3
    // s after it and defence 5 s after it, so both flags still standing at 7.9 s prove the
    // restart.
    Step(8 * 60 - 6);
    EXPECT_EQ(flags(), (std::pair{true, true})) << "re-armed by the second pickup";
    Step(8);
    EXPECT_EQ(flags(), (std::pair{true, false})) << "damage 8 s after the second";
    Step(2 * 60);
    EXPECT_EQ(flags(), (std::pair{false, false})) << "defence 10 s after the second";
}

TEST_F(ArenaPowerWorlds, ABurnDealsSixTicksInTwoAndAHalfSeconds) {
    std::vector<std::pair<int, float>> ticks; // frame, damage
    float last = On0([] { return Own()->HealthMaxPlayer; });
    peers_->Run(0, [] { Own()->Fire(); });
    // Health is read before stepping, so a tick dealt inside Fire() itself is recorded as frame 0.
    // Watching for 4 s leaves room for an unwanted seventh tick to appear.
    for (int frame = 0; frame <= 4 * 60; ++frame) {
        const float now = On0([] { return Own()->HealthMaxPlayer; });
        if (now != last) ticks.emplace_back(frame, last - now);
        last = now;
        Step();
    }
    ASSERT_EQ(ticks.size(), 6u);
    EXPECT_EQ(ticks.front().first, 0) << "the first at once";
    // Six ticks have five gaps of half a second, which puts the last at 2.5 s, near frame 150,
    // give or take a frame and a half.
    EXPECT_NEAR(ticks.back().first / 60.f, 2.5f, 1.5f / 60.f);
    for (const auto& [frame, d] : ticks) {
        EXPECT_GE(d, 22.f) << frame;
        EXPECT_LE(d, 27.f) << frame;
    }
    EXPECT_FALSE(On0([] { return Own()->isFire; }));
}

TEST_F(ArenaPowerWorlds, ABurnDeathIsOneDeathEverywhereWithNoCredit) {
    peers_->Run(0, [] {
        // 20 is below the smallest tick of 22, so the first tick kills.
        Own()->HealthMaxPlayer = 20.f;
        Own()->Fire();
    });
    ASSERT_TRUE(StepUntil([&] { return All([] { return Copy(kNames[0])->isDeath; }); }, 60));
    // The extra half second gives a repeated death or a late kill credit time to arrive before the
    // counts are read.
    Step(30);
    for (int w = 0; w < kPlayers; ++w) {
        EXPECT_EQ(peers_->Get(w, [] { return Copy(kNames[0])->countDeath; }), 1) << w;
        EXPECT_EQ(peers_->Get(w, [] { return Own()->countKillArena; }), 0) << w;
    }
}

TEST_F(ArenaPowerWorlds, StatusesHoldTheirTimes) {
    const float run = On0([] { return Own()->currentSpeed; });
    peers_->Run(0, [] { Own()->Slow(); });
    EXPECT_EQ(On0([] { return Own()->speed; }), run * 0.5f);
    // A stun on a slowed fighter ends the slow first.
    peers_->Run(0, [] { Own()->Sock(); });
    EXPECT_TRUE(On0([] { return Own()->isSock && !Own()->isSlow && Own()->speed == 0.f; }));
    Step(2 * 60 - 6);
    EXPECT_TRUE(On0([] { return Own()->isSock; }));
    Step(8);
    EXPECT_TRUE(On0([] { return !Own()->isSock && Own()->speed == Own()->currentSpeed; }));
    // Together with the 122 frames before, this passes the 3 s at which the cancelled slow would
    // have ended, so a timer left running would have had its chance to change the speed.
    Step(2 * 60);
    EXPECT_EQ(On0([] { return Own()->speed; }), run) << "the ended slow never comes back";

    peers_->Run(0, [] { Own()->Slow(); });
    Step(3 * 60 - 6);
    EXPECT_EQ(On0([] { return Own()->speed; }), run * 0.5f);
    Step(8);
    EXPECT_EQ(On0([] { return Own()->speed; }), run);

    peers_->Run(0, [] {
        GameManager::isCrazy = true;
        Own()->LevelUp();
    });
    EXPECT_TRUE(On0([] {
        return Own()->HealthMaxPlayer == 500.f && Own()->currentHealth == 500.f && !GameManager::isCrazy &&
               Own()->clipHealthX == 0.f;
    }));
}

} // namespace
