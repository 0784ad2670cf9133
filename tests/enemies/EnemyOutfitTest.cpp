// Outfits and skin colours: the roll by planet, what an outfit puts on and takes off, the replacement enemy
// that keeps what it was given, and the kinds that wear nothing.
#include "support/EnemyFixture.h"

#include "enemies/EnemyEquipmentClothes.h"
#include "platform/anim/Slot.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using enemy_testing::EnemyFixture;
using G = GameManager;

// The order matches the columns of the outfit table, because one index walks both. There must be a
// name here for each of the kSlots columns.
const char* kWear[] = {"wear_head", "wear_neck", "wear_hand", "wear_hand2", "wear_trim", "wear_leg", "wear_leg2"};

// A missing slot and an empty one both give "Null", the word the outfit table holds for a piece
// that an outfit lacks, so the two can be compared directly.
std::string Shown(const EnemyController& e, const char* slot) {
    const engine::Slot* s = e.skeletonAnimationHead->skeleton.FindSlot(slot);
    return s && s->attachment() ? s->attachment()->name : "Null";
}

TEST(EnemyOutfit, ThePlanetDecidesTheOutfitsAndAboutThreeInAHundredWearTheRareOne) {
    struct Case {
        int stage, first, last;
    };
    // The planet is the stage divided by 10. The first outfit follows it up to planet 3 and then
    // jumps to 5 and 7: stage 45 is planet 4 and takes outfits 5 to 7. The rows from stage 60 on
    // allow 0 to 9.
    for (const Case c : {Case{0, 0, 2}, Case{15, 1, 3}, Case{29, 2, 4}, Case{30, 3, 5}, Case{45, 5, 7}, Case{59, 7, 9},
                         Case{60, 0, 9}, Case{155, 0, 9}, Case{176, 0, 9}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        EnemyFixture stage(static_cast<uint32_t>(c.stage) + 11u);
        G::stage = c.stage;
        std::map<int, int> worn;
        std::map<int, int> colours;
        // At three in a hundred, 400 enemies give about 12 rare outfits, and the limits of 3 and
        // 30 leave wide room around that. The number also makes it very unlikely that one of the
        // common outfits, ten at most, fails to come.
        constexpr int kEnemies = 400;
        for (int i = 0; i < kEnemies; ++i) {
            EnemyController& e = stage.Started(0, 3.f);
            ++worn[e.idWear];
            ++colours[e.idColor];
            const auto& outfit = EnemyEquipmentClothes::namesprite[static_cast<std::size_t>(e.idWear)];
            for (int slot = 0; slot < EnemyEquipmentClothes::kSlots; ++slot)
                EXPECT_EQ(Shown(e, kWear[slot]), outfit[static_cast<std::size_t>(slot)]) << kWear[slot];
            engine::Destroy(e.gameObject());
        }
        for (const auto& [id, n] : worn)
            EXPECT_TRUE(id == 10 || (id >= c.first && id <= c.last)) << "outfit " << id;
        // Reading the map with an id that was not worn adds it with a count of 0, so an absent
        // outfit fails here.
        for (int id = c.first; id <= c.last; ++id)
            EXPECT_GT(worn[id], 0) << "outfit " << id << " never came";
        EXPECT_GE(worn[10], 3);
        EXPECT_LE(worn[10], 30);
        // A map is sorted by key, so four entries with 0 first and 3 last can only be the colours
        // 0, 1, 2 and 3.
        EXPECT_EQ(colours.size(), 4u);
        EXPECT_TRUE(colours.begin()->first == 0 && colours.rbegin()->first == 3);
    }
}

TEST(EnemyOutfit, AnOutfitEmptiesTheSlotsItHasNothingFor) {
    EnemyFixture stage;
    EnemyController& e = stage.Started(0, 3.f);
    auto* clothes = e.GetComponent<EnemyEquipmentClothes>();
    // Outfit 9 goes on first to fill the neck. Outfit 0 has just a head and a trim, so if its
    // empty pieces were skipped, the bunny's neck would stay on.
    clothes->Equipment(9);
    EXPECT_EQ(Shown(e, "wear_neck"), "ClothesEnemy/10Bunny/Bunny_neck");
    clothes->Equipment(0);
    EXPECT_EQ(Shown(e, "wear_head"), "ClothesEnemy/1Oldman/oldman_head");
    EXPECT_EQ(Shown(e, "wear_trim"), "ClothesEnemy/1Oldman/oldman_trim");
    for (const char* slot : {"wear_neck", "wear_hand", "wear_hand2", "wear_leg", "wear_leg2"})
        EXPECT_EQ(Shown(e, slot), "Null") << slot;
}

TEST(EnemyOutfit, OnlyTheFirstSevenSlotPairsAreDressedAndABadOutfitChangesNothing) {
    EnemyFixture stage;
    EnemyController& e = stage.Started(0, 3.f);
    auto* clothes = e.GetComponent<EnemyEquipmentClothes>();
    clothes->Equipment(4);
    // An eighth pair naming the head slot again would put the trim's picture there.
    clothes->attachments.push_back({"wear_head"});
    clothes->Equipment(8);
    EXPECT_EQ(Shown(e, "wear_head"), "ClothesEnemy/9Yak/Yak_head");
    EXPECT_EQ(Shown(e, "wear_leg2"), "ClothesEnemy/9Yak/Yak_leg");

    // The valid ids are 0 to 10, so these two lie just outside at either end.
    for (const int bad : {-1, 11}) {
        engine::Log::StartCapture();
        clothes->Equipment(bad);
        engine::Log::StopCapture();
        EXPECT_TRUE(engine::Log::CapturedContains("does not exist")) << bad;
        EXPECT_EQ(Shown(e, "wear_head"), "ClothesEnemy/9Yak/Yak_head") << bad;
    }
}

TEST(EnemyOutfit, AReplacementEnemyKeepsItsOutfitAndColourAndComesWithoutTheSpawnEffect) {
    EnemyFixture stage;
    G::stage = 0; // planet 0 would roll outfits 0 to 2
    EnemyController& e = stage.Spawn(0, 3.f);
    e.isInstance = true;
    e.isFall = true;
    // Outfit 6 cannot come from this stage's roll, so finding it after the start-up proves that
    // the given one was kept. The fields are set before EnsureStarted because the outfit is chosen
    // there.
    e.idWear = 6;
    e.idColor = 2;
    e.EnsureStarted();
    EXPECT_EQ(e.idWear, 6);
    EXPECT_EQ(e.idColor, 2);
    EXPECT_EQ(Shown(e, "wear_head"), "ClothesEnemy/7CKs/CKs_head");
    EXPECT_EQ(e.skeletonAnimationHead->skeleton.FindSlot("than")->color, EnemyController::colorE[2]);
    EXPECT_FALSE(e.isShield);
    EXPECT_EQ(e.transform()->Find("Show"), nullptr);
}

TEST(EnemyOutfit, BareKindsWearNothingAndKeepTheirColours) {
    for (const int kind : {15, 16, 17, 31, 40, 46}) {
        SCOPED_TRACE(kind);
        EnemyFixture stage;
        EnemyController& e = stage.Started(kind, 3.f);
        EXPECT_EQ(e.GetComponent<EnemyEquipmentClothes>(), nullptr);
        // White leaves a picture's own colours unchanged, so here it stands for a body that got no
        // skin colour.
        EXPECT_EQ(e.skeletonAnimationHead->skeleton.FindSlot("than")->color, engine::Color::white());
    }
}

TEST(EnemyOutfit, TheSkinColourReachesTheSlotsOfTheKind) {
    struct Case {
        int kind;
        bool dau3, chan2, chan;
    };
    // Kind 12 keeps its helmet and legs; the witch keeps her hat and one leg.
    for (const Case c : {Case{0, true, true, true}, Case{12, false, false, false}, Case{18, false, false, true}}) {
        SCOPED_TRACE(c.kind);
        EnemyFixture stage;
        EnemyController& e = stage.Started(c.kind, 3.f);
        const engine::Skeleton& sk = e.skeletonAnimationHead->skeleton;
        const engine::Color colour = EnemyController::colorE[static_cast<std::size_t>(e.idColor)];
        for (const char* slot : {"than", "dau", "dau2", "dau4", "tay", "tay2", "tay3", "tay4"})
            EXPECT_EQ(sk.FindSlot(slot)->color, colour) << slot;
        // A false in the table requires the slot to differ from the skin colour; it does not skip
        // the check. For kind 12 these three slots must have been left alone.
        EXPECT_EQ(sk.FindSlot("dau3")->color == colour, c.dau3);
        EXPECT_EQ(sk.FindSlot("chan2")->color == colour, c.chan2);
        EXPECT_EQ(sk.FindSlot("chan")->color == colour, c.chan);
    }
}

} // namespace
