// The potion button on the real "GamePlay" scene: a tap drinks one potion and locks the button for 15 s of
// game time, with the countdown text and the cover shrinking from full to empty.
#include "support/PlayDriverFixture.h"

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using play_testing::PlayDriverFixture;
using G = GameManager;

// Plays the potion button of the play scene through a small stage that sets the potion count, then
// looks up the hero and the button. The tests tap through Tap, move game time on with StepSeconds,
// and compare the driver's countdown, its text and the cover with the seconds left. The potion
// count is the global totalHP, so the effect of a tap is read there as well as from the driver.
struct PotionStage {
    explicit PotionStage(int potions) : stage([potions] { G::totalHP = potions; }) {
        hero = stage.hero().GetComponent<PlayerController>();
        button = engine::GameObject::Find("BtnHealth")->GetComponent<engine::Button>();
    }
    UIGamePlayController& d() const { return stage.driver(); }
    // A hurt hero taps the button; true when a potion was drunk.
    bool Tap() {
        // HealthMaxPlayer is the life the hero has now and currentHealth the full amount. Halving
        // from the full amount keeps repeated taps from shrinking it further.
        hero->HealthMaxPlayer = hero->currentHealth / 2.f;
        const int before = G::totalHP;
        button->Click();
        return G::totalHP == before - 1 && hero->HealthMaxPlayer == hero->currentHealth;
    }
    bool TextShown() const { return d().txtTimeClipHealth->gameObject()->activeSelf(); }
    std::string Text() const { return d().txtTimeClipHealth->text(); }
    float Cover() const { return d()._healthClip->clipRect().y; }

    PlayDriverFixture stage;
    PlayerController* hero = nullptr;
    engine::Button* button = nullptr;
};

TEST(HudPotion, ATapDrinksOnePotionAndLocksTheButtonForFifteenSeconds) {
    PotionStage s(3);
    EXPECT_FALSE(s.TextShown());
    EXPECT_FLOAT_EQ(s.Cover(), -1.f) << "a ready button has no cover";
    ASSERT_TRUE(s.Tap());
    EXPECT_FALSE(s.d().canBuffHealth);
    EXPECT_TRUE(s.TextShown());
    EXPECT_EQ(s.Text(), "15");
    EXPECT_FLOAT_EQ(s.Cover(), 0.f);

    struct Moment {
        float at;
        int left;
    };
    float now = 0.f;
    // The number shown is the time left rounded up: 14.5 s gives 15, 7.5 s gives 8 and 0.5 s gives
    // 1. Half seconds keep the samples away from the moments where it changes.
    for (const Moment m : {Moment{0.5f, 15}, Moment{7.5f, 8}, Moment{14.5f, 1}}) {
        SCOPED_TRACE(m.at);
        s.stage.StepSeconds(m.at - now);
        now = m.at;
        ASSERT_FALSE(s.d().checkLose);
        EXPECT_EQ(s.d().HealthClip(), m.left);
        EXPECT_EQ(s.Text(), std::to_string(m.left));
        // The cover runs from 0 (full) to -1 (none), so 8 s left gives 8 / 15 - 1, about -0.467.
        EXPECT_NEAR(s.Cover(), static_cast<float>(m.left) / 15.f - 1.f, 1e-6f);
        EXPECT_FALSE(s.Tap()) << "still cooling down";
        EXPECT_EQ(G::totalHP, 2);
    }

    s.stage.StepSeconds(15.f - now);
    EXPECT_TRUE(s.d().canBuffHealth) << "ready at exactly 15 s";
    EXPECT_EQ(s.d().HealthClip(), 0);
    EXPECT_FLOAT_EQ(s.Cover(), -1.f);
    EXPECT_FALSE(s.TextShown());
    EXPECT_TRUE(s.Tap()) << "the button works again the moment the countdown reaches 0";
    EXPECT_EQ(G::totalHP, 1);
    EXPECT_EQ(s.Text(), "15");
}

TEST(HudPotion, NothingHappensWithoutAPotionOrForADeadHero) {
    struct Case {
        const char* name;
        int potions;
        bool dead;
    };
    // The count must come back exactly as it was, so -2 stays -2 and is not raised to 0.
    for (const Case c : {Case{"no potion", 0, false}, Case{"a damaged count", -2, false}, Case{"dead", 2, true}}) {
        SCOPED_TRACE(c.name);
        PotionStage s(c.potions);
        s.hero->isDeath = c.dead;
        EXPECT_FALSE(s.Tap());
        EXPECT_EQ(G::totalHP, c.potions);
        EXPECT_TRUE(s.d().canBuffHealth) << "no cooldown starts";
        EXPECT_FALSE(s.TextShown());
        EXPECT_FLOAT_EQ(s.Cover(), -1.f);
    }
}

TEST(HudPotion, ThePausedGameHoldsTheCooldown) {
    PotionStage s(2);
    ASSERT_TRUE(s.Tap());
    s.stage.StepSeconds(5.f);
    engine::Time::timeScale = 0.f;
    s.stage.StepSeconds(30.f);
    // 5 of the 15 s were used before the stop, and the 30 s stepped at time scale 0 take nothing
    // off.
    EXPECT_EQ(s.d().HealthClip(), 10);
    EXPECT_FALSE(s.d().canBuffHealth);
    engine::Time::timeScale = 1.f;
    s.stage.StepSeconds(10.f);
    EXPECT_TRUE(s.d().canBuffHealth);
}

} // namespace
