// The posed heroes and the pet page on the real menu: the attack of a figure each time it shows, its demo shots
// by code, the idle of code 21; the pet's pacing; buying and equipping pets; potions and their price.
#include "support/ShopFixture.h"

#include "menus/PetShopController.h"
#include "menus/PlayerShopController.h"
#include "menus/ShopPetAndHpController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiHitBox.h"
#include "state/Data.h"

#include <gtest/gtest.h>

namespace {

using menus_test::ShopFixture;
using G = GameManager;
using engine::GameObject;

// Attack animations the figure plays to their end over SECONDS.
int Attacks(ShopFixture& shop, engine::SkeletonAnimation& skeleton, float seconds) {
    // Completions of other animations, such as the idle that follows, are left out of the count.
    int attacks = 0;
    const int id = skeleton.state.OnComplete([&attacks](engine::TrackEntry& entry) {
        if (entry.animationName() == "attack1") ++attacks;
    });
    shop.menu.world.StepSeconds(seconds);
    // The handler holds a reference to the local counter, so it has to be removed before this
    // function returns.
    skeleton.state.RemoveHandler(id);
    return attacks;
}

// Counts all the rigid bodies in the world, not just the shots of one figure, so callers must
// compare the number before and after.
int Shots() { return static_cast<int>(engine::FindObjectsOfType<engine::Rigidbody2D>().size()); }

TEST(ShopPreviews, ACode13FigureAttacksFourTimesEachTimeItShowsThenIdles) {
    ShopFixture shop;
    ASSERT_TRUE(shop.Open());
    ASSERT_TRUE(shop.Tab(1));
    GameObject* figure = &ShopFixture::Shop()->PlayerGunAndWp[1]->transform().GetChild(1)->gameObject();
    auto* pose = figure->GetComponent<PlayerShopController>();
    ASSERT_EQ(pose->type, 13);
    auto* skeleton = figure->GetComponent<engine::SkeletonAnimation>();
    // The second round proves that the counter starts again: if count stayed at its old value
    // after the figure was hidden, the attacks would not come to four again.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        ASSERT_TRUE(shop.menu.Press("Item1"));
        EXPECT_EQ(pose->count, 0);
        EXPECT_EQ(Attacks(shop, *skeleton, 3.f), 4);
        EXPECT_EQ(skeleton->AnimationName(), "idle");
        // Viewing item 0 takes the figure of item 1 off show, so that the next tap on Item1 is a
        // new showing.
        ASSERT_TRUE(shop.menu.Press("Item0"));
    }
}

TEST(ShopPreviews, DemoShotsByCodeAndOnlyAtTheAttackEvent) {
    struct Case {
        int type, shots;
    };
    // Code 14 fires a spread of five, the other shooting codes one shot, and codes 0 and 21 none
    // even though a shot is set.
    const Case cases[] = {{12, 1}, {13, 1}, {14, 5}, {15, 1}, {16, 1}, {17, 1}, {0, 0}, {21, 0}};
    ShopFixture shop;
    ASSERT_TRUE(shop.Open());
    auto* figure = &ShopFixture::Shop()->PlayerGunAndWp[0]->transform().GetChild(0)->gameObject();
    auto* pose = figure->GetComponent<PlayerShopController>();
    pose->bullet1 = "Shop/Shot";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // One figure plays all the codes by having its type overwritten; the shot set above stays
        // the same, so the code alone decides the number.
        pose->type = c.type;
        const int before = Shots();
        engine::TrackEntry* entry = figure->GetComponent<engine::SkeletonAnimation>()->state.GetCurrent(0);
        ASSERT_TRUE(entry);
        // The events are built by hand and passed straight to ActiveSkill, so the test need not
        // wait for the animation to reach them.
        engine::AnimationEvent other, attack;
        other.name = "chuyen";
        attack.name = "attack";
        pose->ActiveSkill(*entry, other);
        EXPECT_EQ(Shots(), before) << "only the attack event shoots";
        pose->ActiveSkill(*entry, attack);
        // Shots of earlier cases may still be in the world, which is why the difference is
        // checked. No step runs between the two counts, so none can vanish in between.
        EXPECT_EQ(Shots() - before, c.shots);
    }
}

TEST(ShopPreviews, ACode21FigureIdlesOnIdle2AndOthersOnIdle) {
    ShopFixture shop;
    ASSERT_TRUE(shop.Open());
    auto* figure = &ShopFixture::Shop()->PlayerGunAndWp[0]->transform().GetChild(0)->gameObject();
    auto* pose = figure->GetComponent<PlayerShopController>();
    auto* skeleton = figure->GetComponent<engine::SkeletonAnimation>();
    for (const int type : {0, 21}) {
        pose->type = type;
        // Starting from attack1 makes sure that an idle seen afterwards was set by
        // AnimationComplete and was not already playing.
        engine::TrackEntry* entry = skeleton->state.SetAnimation(0, "attack1", false);
        ASSERT_TRUE(entry);
        engine::Log::StartCapture();
        pose->AnimationComplete(*entry);
        // For code 21 the request is looked for in the captured log, not in the name of the
        // current animation.
        if (type == 21)
            EXPECT_TRUE(engine::Log::CapturedContains("idle2")) << "the skeleton is asked for idle2";
        else
            EXPECT_EQ(skeleton->AnimationName(), "idle");
    }
}

TEST(ShopPets, APetAtTheAnchorsXPacesToItsLeftAndHoversAboveIt) {
    ShopFixture shop;
    ASSERT_TRUE(shop.Open());
    GameObject* pet = ShopFixture::Shop()->Pets[2].get();
    ASSERT_TRUE(pet && pet->activeSelf()) << "the equipped pet shows";
    for (std::size_t i : {0u, 1u, 3u})
        EXPECT_FALSE(ShopFixture::Shop()->Pets[i]->activeSelf());
    auto* mover = pet->GetComponent<PetShopController>();
    // Tweens already running would move the pet off the spot set below, so they are ended first.
    // FlipMove and UpDown then start from a known position at a known time.
    engine::Tween::KillTweensOf(&pet->transform());
    const engine::Vector3 anchor = mover->point->transform().localPosition();
    pet->transform().SetLocalPosition({anchor.x, anchor.y, 0.f});
    mover->FlipMove();
    mover->UpDown();
    shop.menu.world.StepSeconds(1.05f);
    // Height is taken relative to the anchor: the hover must lie between 1.1 and 1.8 above it,
    // with 0.001 to spare for rounding.
    const float y = pet->transform().localPosition().y - anchor.y;
    EXPECT_GE(y, 1.1f - 1e-3f);
    EXPECT_LE(y, 1.8f + 1e-3f);
    // Just before the 3 s leg ends.
    shop.menu.world.StepSeconds(1.9f);
    // 1.05 s and 1.9 s make 2.95 s, so the pet has nearly reached the far end, one unit left of
    // the anchor. The tolerance of 0.05 covers the rest of the way.
    EXPECT_NEAR(pet->transform().localPosition().x, anchor.x - 1.f, 0.05f);
}

TEST(ShopPets, ABoughtPetWaitsForASecondTapToBeEquipped) {
    // Exactly the price of pet 3, so the purchase leaves 0 gems and the second tap, which equips,
    // cannot cost anything.
    ShopFixture shop([] { G::totalGem = 1200; });
    ASSERT_TRUE(shop.Open());
    ASSERT_TRUE(shop.Tab(3));
    auto* page = ShopFixture::ListOf<ShopPetAndHpController>(3);
    ASSERT_TRUE(page);
    EXPECT_EQ(ShopFixture::Text(page->textMeshBuyEquip[2]), "EQUIPED");
    EXPECT_FALSE(page->btnBuyEquip[2]->GetComponent<engine::UiHitBox>()->enabled())
        << "the equipped pet's button is off";
    EXPECT_FALSE(shop.menu.Tappable("Pet2"));
    // Read while pet 2 is still equipped, to show later that the summary follows the change of
    // pet.
    const std::string damageBefore = ShopFixture::Text(ShopFixture::Shop()->textMeshInfo[0]);
    ASSERT_TRUE(shop.menu.Press("Pet3"));
    EXPECT_EQ(G::totalGem, 0);
    EXPECT_EQ(G::levelPet[3], 1);
    EXPECT_EQ(G::idPet, 2) << "a bought pet is not equipped";
    EXPECT_EQ(ShopFixture::Text(page->textMeshBuyEquip[3]), "EQUIP");
    EXPECT_FALSE(page->textMeshPrice[3]->activeSelf());
    ASSERT_TRUE(shop.menu.Press("Pet3"));
    EXPECT_EQ(G::idPet, 3);
    EXPECT_EQ(page->Equiped->transform().parent(), &page->btnPet[3]->transform());
    EXPECT_TRUE(ShopFixture::Shop()->Pets[3]->activeSelf());
    EXPECT_FALSE(ShopFixture::Shop()->Pets[2]->activeSelf());
    EXPECT_NE(ShopFixture::Text(ShopFixture::Shop()->textMeshInfo[0]), damageBefore) << "pet 3's bonus counts";
    // Weapon 0's critical chance at level 1 plus the 10 points of pet 3.
    EXPECT_EQ(ShopFixture::Text(ShopFixture::Shop()->textMeshInfo[1]),
              std::to_string(Data::critchanceWp[0][0] + 10) + "%");
}

TEST(ShopPets, PetsAndPotionsOneGemShortAreRefused) {
    struct Case {
        const char* button;
        int gems;
    };
    // Each amount is one below the price: 499 for 500, 799 for 800, 1199 for 1200 and 14 for 15.
    // Pet 2 is left out because the new game already has it equipped.
    for (const Case& c : {Case{"Pet0", 499}, Case{"Pet1", 799}, Case{"Pet3", 1199}, Case{"btnBuyHp", 14}}) {
        SCOPED_TRACE(c.button);
        ShopFixture shop([&c] { G::totalGem = c.gems; });
        ASSERT_TRUE(shop.Open());
        ASSERT_TRUE(shop.Tab(3));
        // Sounds from opening the shop and changing tabs are dropped, so the one Error counted
        // belongs to the refused tap.
        ShopFixture::ClearSounds();
        const std::vector<int> pets = G::levelPet;
        const int potions = G::totalHP;
        ASSERT_TRUE(shop.menu.Press(c.button));
        EXPECT_EQ(ShopFixture::Played("Error"), 1);
        EXPECT_EQ(shop.menu.Root()->textmeshGem->color(), engine::Color::red());
        EXPECT_EQ(G::totalGem, c.gems);
        EXPECT_EQ(G::levelPet, pets);
        EXPECT_EQ(G::totalHP, potions);
        // One gem more meets the price exactly and the same button now pays down to 0, which pins
        // the limit from both sides.
        G::totalGem = c.gems + 1;
        ASSERT_TRUE(shop.menu.Press(c.button));
        EXPECT_EQ(G::totalGem, 0);
    }
}

TEST(ShopPets, ThePotionCostsFifteenGemsLessTheAffinityTalent) {
    for (int talent = 0; talent <= 5; ++talent) {
        SCOPED_TRACE(talent);
        ShopFixture shop([talent] {
            G::levelTalentDef[10] = talent;
            G::totalGem = 100;
            G::totalHP = 2;
        });
        ASSERT_TRUE(shop.Open());
        ASSERT_TRUE(shop.Tab(3));
        auto* page = ShopFixture::ListOf<ShopPetAndHpController>(3);
        // Each talent level takes one gem off: 15 at level 0, 10 at level 5. The tap must charge
        // the price shown, so 100 gems become 90 at level 5.
        EXPECT_EQ(ShopFixture::Text(page->TextMeshPriceHp), std::to_string(15 - talent));
        ASSERT_TRUE(shop.menu.Press("btnBuyHp"));
        EXPECT_EQ(G::totalGem, 100 - (15 - talent));
        EXPECT_EQ(G::totalHP, 3);
        EXPECT_EQ(ShopFixture::Text(page->textMeshHP), "3");
    }
}

TEST(ShopPets, NoPetShowsNoFigure) {
    // -1 stands for no pet and must not be used as an index into Pets; all the figures stay
    // hidden.
    ShopFixture shop([] { G::idPet = -1; });
    ASSERT_TRUE(shop.Open());
    for (const auto& pet : ShopFixture::Shop()->Pets)
        EXPECT_FALSE(pet->activeSelf());
}

} // namespace
