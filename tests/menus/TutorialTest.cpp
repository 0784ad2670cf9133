// The tutorial hand from a first start: each tap moves the state one row and presses its button, taps while the
// hand is closed are ignored, pairs outside the table change nothing, and an interrupted stage resumes at its
// first step.
#include "support/MenuFixture.h"

#include "hero/PlayerController.h"
#include "menus/StageController.h"
#include "menus/TutorialController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Button.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

namespace {

using menus_test::In;
using menus_test::MenuFixture;
using G = GameManager;

struct Step {
    int fromT, fromN, toT, toN;
    const char* pressed;
};

void ExpectTaps(const std::vector<Step>& expected) {
    const auto& taps = TutorialTaps();
    ASSERT_EQ(taps.size(), expected.size());
    for (size_t i = 0; i < taps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(taps[i].fromT, expected[i].fromT);
        EXPECT_EQ(taps[i].fromN, expected[i].fromN);
        EXPECT_EQ(taps[i].toT, expected[i].toT);
        EXPECT_EQ(taps[i].toN, expected[i].toN);
        EXPECT_EQ(taps[i].pressed, expected[i].pressed);
    }
}

// The hand's parent: what it points at.
std::string HandParent() {
    auto* hand = engine::FindObjectOfType<TutorialController>();
    if (!hand || !hand->transform()->parent()) return "";
    return hand->transform()->parent()->gameObject().name();
}

TEST(Tutorial, TheTimelineFromAFirstStartThroughTheFirstStageAndBackToTheMap) {
    MenuFixture menu;
    ASSERT_TRUE(menu.booted);
    menu.world.Step();
    // The menu: planet 1, then its first stage.
    ASSERT_TRUE(menu.Press("Tutorial"));
    EXPECT_EQ(G::TutorialNoSave, 1);
    menu.world.Step(40);
    EXPECT_EQ(HandParent(), "Stage0");
    ASSERT_TRUE(menu.Press("Tutorial"));
    ASSERT_TRUE(menu.world.StepUntil([] { return In("GamePlay"); }, 600));
    EXPECT_EQ(G::stage, 0);
    EXPECT_EQ(G::idWp, 2) << "the first stage is played with the lent weapon";
    menu.world.Step(5);

    // Play: the hero's hand on the attack button.
    EXPECT_EQ(HandParent(), "BtnAttack");
    ASSERT_TRUE(menu.Press("Tutorial"));
    EXPECT_EQ(G::TutorialNoSave, 3);
    EXPECT_EQ(HandParent(), "BtnGun") << "the attack press moved the hand to the gun";
    // Closed for 1.1 s: a tap now shows the ring and changes nothing.
    ASSERT_TRUE(menu.Press("Ring area"));
    EXPECT_EQ(G::TutorialNoSave, 3);
    EXPECT_TRUE(engine::GameObject::Find("TutorialZoom")) << "the ring shows where to tap";
    menu.world.StepSeconds(1.2f);
    ASSERT_TRUE(menu.Press("Tutorial"));
    EXPECT_EQ(G::TutorialNoSave, 4);
    // The first press only takes the gun out; step 4 presses it again, and that shot of gun 0 sets step 5.
    menu.world.StepSeconds(1.2f);
    EXPECT_EQ(G::TutorialNoSave, 4);
    ASSERT_TRUE(menu.Press("Tutorial"));
    EXPECT_EQ(G::Tutorial, 0);
    EXPECT_TRUE(menu.world.StepUntil([] { return G::TutorialNoSave == 5; }, 180));
    // A pair outside the table changes nothing and presses nothing.
    G::TutorialNoSave = 6;
    ASSERT_TRUE(menu.Press("Tutorial"));
    EXPECT_EQ(G::TutorialNoSave, 6);
    G::TutorialNoSave = 5;
    // Skill 1 is pressed through its button, and the stage's waves begin.
    ASSERT_TRUE(menu.Press("Tutorial"));
    EXPECT_EQ(G::Tutorial, 1);
    EXPECT_EQ(G::TutorialNoSave, 5);
    EXPECT_TRUE(menu.world.StepUntil([] { return !G::AllEnemy.empty(); }, 600)) << "the first wave comes";

    // Back in the menu at stage 1: the loan ends and the hand points at the shop.
    engine::SceneManager::LoadScene("LoadingShop");
    ASSERT_TRUE(menu.world.StepUntil([] { return In("Shop"); }, 600));
    menu.world.Step(2);
    EXPECT_EQ(G::levelWeapon[2], 0);
    EXPECT_EQ(G::idWp, 0);
    EXPECT_EQ(G::TutorialNoSave, 0);
    ASSERT_TRUE(menu.Press("Tutorial"));
    EXPECT_EQ(G::TutorialNoSave, 1);
    menu.world.StepSeconds(0.6f);
    EXPECT_NEAR(engine::GameObject::Find("Shop")->transform().localPosition().y, 0.2f, 1e-4f) << "the shop opened";

    // The shop's own hands lead through stages 1 to 3 (the shop's tests follow them); here the state jumps past
    // them, and a stray pair there changes nothing.
    for (TutorialController* hand : engine::FindObjectsOfType<TutorialController>())
        engine::Destroy(hand->gameObject());
    menu.world.Step();
    G::Tutorial = 3;
    G::TutorialNoSave = 2;
    MenuFixture::Root()->tutorialBack();
    menu.world.Step();
    ASSERT_TRUE(menu.Press("Tutorial"));
    EXPECT_EQ(G::Tutorial, 3);
    EXPECT_EQ(G::TutorialNoSave, 2);
    engine::Destroy(MenuFixture::Root()->tu.get());
    // The skin tab leaves stage 4 at step 10 with the hand on the back button.
    G::Tutorial = 4;
    G::TutorialNoSave = 10;
    MenuFixture::Root()->tutorialBack();
    menu.world.Step();
    ASSERT_TRUE(menu.Press("Tutorial"));
    EXPECT_EQ(G::TutorialNoSave, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial", -1), 4) << "back saves at once";
    menu.world.StepSeconds(0.8f);
    ASSERT_TRUE(menu.Press("Tutorial"));
    menu.world.Step(40);
    EXPECT_EQ(HandParent(), "Stage0") << "the first stage not yet cleared";
    ASSERT_TRUE(menu.Press("Tutorial"));
    EXPECT_EQ(G::Tutorial, 5);
    ASSERT_TRUE(menu.world.StepUntil([] { return In("GamePlay"); }, 600));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial", -1), 5);
    menu.world.Step(5);
    EXPECT_FALSE(engine::FindObjectOfType<TutorialController>()) << "a finished tutorial places no hand";

    ExpectTaps({
        {0, 0, 0, 1, "OnclickMap1"},
        {0, 1, 0, 2, "OnclickMyself"},
        {0, 2, 0, 3, "OnclickAttack"},
        {0, 3, 0, 4, "OnclickGun"},
        {0, 4, 0, 4, "OnclickGun"},
        {0, 5, 1, 5, "OnclickSkill1"},
        {1, 0, 1, 1, "OnclickShop"},
        {4, 10, 4, 0, "OnclickBack"},
        {4, 0, 4, 1, "OnclickMap1"},
        {4, 1, 5, 1, "OnclickMyself"},
    });
}

TEST(Tutorial, AtStageFourThePlanetWindowFindsTheHandAStageEvenAfterPlanetOneIsCleared) {
    const std::pair<int, const char*> cases[] = {{0, "Stage0"}, {3, "Stage3"}, {9, "Stage9"}, {15, "Stage9"}};
    for (const auto& [keyStage, stage] : cases) {
        SCOPED_TRACE(keyStage);
        MenuFixture menu([&] {
            G::Tutorial = 4;
            G::key_stage = keyStage;
        });
        ASSERT_TRUE(menu.Press("Tutorial"));
        menu.world.Step(40);
        EXPECT_EQ(engine::FindObjectsOfType<TutorialController>().size(), 1u);
        EXPECT_EQ(HandParent(), stage);
        ASSERT_TRUE(menu.Press("Tutorial"));
        EXPECT_EQ(G::Tutorial, 5);
        EXPECT_EQ(G::stage, keyStage < 10 ? keyStage : 9);
    }
}

TEST(Tutorial, AResumedStageStartsAtItsFirstStepAndAHandWithoutItsButtonPressesNothing) {
    // Stage 2 resumes with no hand; the shop places one with itself as target, so the first tap only moves on.
    MenuFixture menu([] {
        G::Tutorial = 2;
        G::TutorialNoSave = 3;
    });
    EXPECT_EQ(G::TutorialNoSave, 0);
    EXPECT_FALSE(engine::FindObjectOfType<TutorialController>());
    engine::GameObject* hand = engine::Instantiate("Tutorial");
    MenuFixture::Root()->checkLocal(*hand);
    hand->GetComponent<TutorialController>()->_target = engine::GameObject::Find("Shop");
    menu.world.Step();
    ASSERT_TRUE(menu.Press("Tutorial"));
    EXPECT_EQ(G::Tutorial, 2);
    EXPECT_EQ(G::TutorialNoSave, 1);
    ASSERT_EQ(TutorialTaps().size(), 1u);
    EXPECT_EQ(TutorialTaps().back().pressed, "");
}

} // namespace
