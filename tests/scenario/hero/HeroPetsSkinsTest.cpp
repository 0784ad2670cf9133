// Pets and skins on the real hero: the pets' bonuses, the follower's walk and bob, the stats of every skin, the
// skin's pictures on both hero skeletons and on the fighters told their skin, the weapon's look by tier, and the
// beam pet.
#include "hero/EquipmentClothes.h"
#include "hero/EquipmentWeapon.h"
#include "hero/PetAttackController.h"
#include "hero/PetBuffController.h"
#include "platform/anim/Atlas.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/ui/LineRenderer.h"
#include "play/UIGamePlayController.h"
#include "state/Data.h"
#include "support/HeroFixture.h"
#include "support/StandingEnemiesFixture.h"
#include "support/TargetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using G = GameManager;
using hero_testing::HeroFixture;
using hero_testing::HitsOf;
using hero_testing::PlaceTarget;
using hero_testing::TargetHit;

// Ordered by slot position: the index here is also the second index of
// EquipmentClothes::namesprite, so reordering one without the other would compare the wrong slots.
constexpr const char* kSlots[] = {"wear_head",  "wear_neck", "wear_neck2", "wear_hand",
                                  "wear_hand2", "wear_trim", "wear_leg",   "wear_leg2"};

// Meant for the fixture's setup callback, as the hero takes its pet bonuses when the scene starts.
// A pet of -1 is none.
void Pet(int pet) {
    hero_testing::Gear(2, 0);
    G::idPet = pet;
}

// What slot position POS of skeleton SK shows; empty when nothing.
std::string Shows(const engine::SkeletonAnimation& sk, int pos) {
    const engine::Slot* slot = sk.skeleton.FindSlot(kSlots[pos]);
    EXPECT_NE(slot, nullptr) << kSlots[pos];
    // A missing slot has already failed the test above; returning an empty name lets the remaining
    // positions still be reported.
    return slot && slot->attachment() ? slot->attachment()->name : std::string();
}

// The name the table expects at a position, with its "Null" entries turned into the empty string
// so that it compares directly with Shows. The skin must be 0 or more: -1 would become a huge
// index, so callers handle the bare hero themselves.
std::string Worn(int skin, int pos) {
    const std::string& name =
        EquipmentClothes::namesprite[static_cast<std::size_t>(skin)][static_cast<std::size_t>(pos)];
    return name == "Null" ? std::string() : name;
}

// Dereferences the component unchecked, so the object must carry a skeleton.
engine::SkeletonAnimation& SkeletonOf(engine::GameObject* go) { return *go->GetComponent<engine::SkeletonAnimation>(); }

// The bonuses land in different places: health and damage percentages on the hero, experience on
// the driver, critical chance and coins on each enemy as it is prepared. The enemy is therefore
// placed after the scene has started with the pet.
TEST(HeroPets, EachPetGivesItsBonus) {
    struct Case {
        int pet;
        float percentHp;
        int percentDmg;
        float extraCrit; // on the enemies' roll
        int exp;         // per kill on the first stage
        int coins;       // an enemy of the first stage drops
    };
    for (const Case c : {Case{-1, 0.f, 0, 0.f, 10, 4}, Case{0, 0.f, 0, 0.f, 12, 6}, Case{1, 30.f, 0, 0.f, 10, 4},
                         Case{2, 0.f, 20, 0.f, 10, 4}, Case{3, 0.f, 30, 10.f, 10, 4}}) {
        SCOPED_TRACE("pet " + std::to_string(c.pet));
        HeroFixture stage([&] { Pet(c.pet); });
        const PlayerController& hero = stage.hero();
        EXPECT_FLOAT_EQ(hero.percentHp, c.percentHp);
        EXPECT_EQ(hero.percentDmg, c.percentDmg);
        // A level-1 hero without a skin has 2500 health, so pet 1 with its 30 percent gives 3250.
        EXPECT_FLOAT_EQ(hero.currentHealth, std::floor(2500.f * (1.f + c.percentHp / 100.f)));
        EXPECT_EQ(engine::FindObjectOfType<UIGamePlayController>()->ExpS, c.exp);
        hero_testing::EmptyTheStage();
        EnemyController* enemy = hero_testing::PlaceStandingEnemy({10.f, -2.15f, 0.f}, 100.f);
        ASSERT_NE(enemy, nullptr);
        EXPECT_FLOAT_EQ(enemy->percentCrit, c.extraCrit);
        EXPECT_EQ(enemy->coinDrop, c.coins);
        EXPECT_EQ(engine::FindObjectOfType<PetBuffController>() != nullptr, c.pet >= 0);
    }
}

TEST(HeroPets, NoFollowerComesToTheSinglePlayerDefense) {
    HeroFixture stage([] {
        Pet(1);
        G::isDefense = true;
    });
    EXPECT_EQ(engine::FindObjectOfType<PetBuffController>(), nullptr);
    // The flag is static and outlives this fixture, so it is cleared for the tests that follow.
    G::isDefense = false;
}

// The follower has two states, told apart by isMove: false while it walks straight back to a hero
// that is far away, true while it strolls around one that is near. The hero is moved off to force
// the first, then left standing for the second.
TEST(HeroPets, TheFollowerWalksBackToTheHeroThenStrollsAndBobsAboveIt) {
    HeroFixture stage([] { Pet(1); });
    PlayerController& hero = stage.hero();
    PetBuffController* pet = engine::FindObjectOfType<PetBuffController>();
    ASSERT_NE(pet, nullptr);
    EXPECT_NEAR(pet->transform()->position().x, hero.transform()->position().x, 0.05f) << "it starts by the hero";
    hero_testing::EmptyTheStage();

    const engine::Vector3 p = hero.transform()->position();
    hero.transform()->SetPosition({p.x + 8.f, p.y, p.z});
    // The pet sees the hero's new place in this frame; the distance is measured from here, so that
    // exactly one second of walking is counted.
    stage.Step();
    const float from = pet->transform()->position().x;
    stage.StepSeconds(1.f);
    EXPECT_NEAR(pet->transform()->position().x - from, 2.f, 0.05f) << "2 units a second straight to the hero";
    EXPECT_FALSE(pet->isMove);
    EXPECT_GT(pet->transform()->localScale().x, 0.f) << "facing right, as its picture does";

    // Of the 8 units, 2 are covered by now; the other 6 would take 3 seconds, or 180 frames, so
    // 400 leaves ample room.
    ASSERT_TRUE(stage.StepUntil([&] { return pet->isMove; }, 400));
    // The extremes start beyond any real value, so the first frame replaces them. They are
    // gathered over 600 frames, ten seconds of strolling, after the first 1.1 s is skipped.
    float lowest = 1e9f, highest = -1e9f, nearest = 1e9f, farthest = 0.f;
    stage.StepSeconds(1.1f);
    for (int i = 0; i < 600; ++i) {
        stage.Step();
        const engine::Vector3 at = pet->transform()->position();
        const engine::Vector3 h = hero.transform()->position();
        farthest = std::max(farthest, std::fabs(at.x - h.x));
        nearest = std::min(nearest, std::fabs(at.x - h.x));
        lowest = std::min(lowest, at.y - h.y);
        highest = std::max(highest, at.y - h.y);
    }
    // The stroll stays within about 2 units on either side of the hero, and the bob between the
    // hero's own height and 1.2 above it.
    EXPECT_LE(farthest, 2.05f);
    EXPECT_LT(nearest, 0.5f) << "it strolls past the hero";
    EXPECT_GE(lowest, -0.01f);
    EXPECT_LE(highest, 1.21f);
}

// Maximum health, base damage and the skin's special on a level-1 hero without talents or pet.
struct SkinRow {
    // A skin of -1 is none, and its level is then not used.
    int skin, level;
    float health;
    int damage, dodge;
    // The percentages the skin adds: attack speed, health and, below, damage. At most one of the
    // three is set in a row.
    float atkSpeed, hp;
    int dmg;
};

// The hand-made rows guard the formula used for the others. For skin 2 at level 1 the base health
// is 11300, and its 2 percent adds 226, which gives the 11526 listed.
TEST(HeroSkins, EverySkinAtLevelsOneAndTenGivesItsStats) {
    // Rows worked out by hand; the others follow the tables the same way.
    const SkinRow known[] = {
        {-1, 1, 2500.f, 100, 0, 0.f, 0.f, 0},         {0, 1, 5100.f, 150, 0, 1.f, 0.f, 0},
        {1, 10, 17500.f, 1100, 8, 0.f, 0.f, 0},       {2, 1, 11526.f, 280, 0, 0.f, 2.f, 0},
        {5, 10, 122500.f, 8100, 16, 0.f, 0.f, 20},    {13, 10, 5124000.f, 200100, 35, 0.f, 60.f, 0},
        {14, 10, 4702500.f, 325100, 35, 0.f, 0.f, 0},
    };
    std::vector<SkinRow> rows(std::begin(known), std::end(known));
    for (int s = 0; s < EquipmentClothes::kSkins; ++s)
        for (const int level : {1, 10}) {
            // Levels count from 1 and the tables from 0, so level 10 reads entry 9.
            const auto i = static_cast<std::size_t>(level - 1);
            const int v = Data::specialSkin[static_cast<std::size_t>(s)][i];
            // The special is one number per skin and level whose meaning depends on the skin: a
            // health percentage here, a damage percentage in the next list, attack speed for skin
            // 0. Skins 1, 4 and 14 get none of these three.
            const bool hpSkin = s == 2 || s == 3 || s == 7 || s == 9 || s == 11 || s == 13;
            const bool dmgSkin = s == 5 || s == 6 || s == 8 || s == 10 || s == 12;
            const float base = Data::hpSkin[static_cast<std::size_t>(s)][i] + 2500.f;
            const float hp = hpSkin ? static_cast<float>(v) : 0.f;
            // The health bonus is taken from the skin's health and the hero's 2500 together, and
            // is cut to a whole number before it is added.
            rows.push_back({s, level, base + static_cast<float>(static_cast<int>(hp * base / 100.f)),
                            Data::damageSkin[static_cast<std::size_t>(s)][i] + 100,
                            Data::dodgeSkin[static_cast<std::size_t>(s)][i], s == 0 ? static_cast<float>(v) : 0.f, hp,
                            dmgSkin ? v : 0});
        }
    for (const SkinRow& r : rows) {
        SCOPED_TRACE("skin " + std::to_string(r.skin) + " level " + std::to_string(r.level));
        HeroFixture stage([&] {
            hero_testing::Gear(2, 0);
            G::idSkin = r.skin;
            // A skin of -1 has no level entry; cast to an index it would fall outside the array.
            if (r.skin >= 0) G::levelSkin[static_cast<std::size_t>(r.skin)] = r.level;
        });
        const PlayerController& hero = stage.hero();
        EXPECT_FLOAT_EQ(hero.currentHealth, r.health);
        EXPECT_EQ(hero.damagePlayer, r.damage);
        EXPECT_EQ(hero.dodge, r.dodge);
        EXPECT_FLOAT_EQ(hero.percentatkSpeed, r.atkSpeed);
        EXPECT_FLOAT_EQ(hero.percentHp, r.hp);
        EXPECT_EQ(hero.percentDmg, r.dmg);
    }
}

TEST(HeroSkins, BothHeroSkeletonsWearTheSkinTheRunStartedWith) {
    HeroFixture stage([] {
        hero_testing::Gear(2, 0);
        G::idSkin = 4;
        G::levelSkin[4] = 1;
    });
    PlayerController& hero = stage.hero();
    // Changed after the scene has started, so any skeleton that read the global again would show
    // skin 1 instead of 4.
    G::idSkin = 1;
    for (engine::SkeletonAnimation* sk : {hero.MeleeSkeleton(), hero.GunSkeleton()}) {
        ASSERT_NE(sk, nullptr);
        for (int pos = 0; pos < EquipmentClothes::kPositions; ++pos)
            EXPECT_EQ(Shows(*sk, pos), Worn(4, pos)) << sk->dataName() << " position " << pos;
    }
    // The gun skeleton is also checked once it is the one in use, since drawing it must not dress
    // it anew. Position 2 is telling, as skin 4 is the only one to fill it.
    stage.Tap("BtnGun");
    stage.StepSeconds(1.f);
    EXPECT_EQ(Shows(*hero.GunSkeleton(), 2), "Clothes/5Santa/Santa_Neck2") << "a later change does not reach it";
}

TEST(HeroSkins, EachSkinFillsAndEmptiesItsSlotPositions) {
    HeroFixture stage([] { hero_testing::Gear(2, 0); });
    for (int s = -1; s < EquipmentClothes::kSkins; ++s) {
        SCOPED_TRACE("skin " + std::to_string(s));
        // Set before the objects are made: they dress while being instantiated, and the slots are
        // read without a frame in between.
        G::idSkin = s;
        for (const char* path : {"Wp/4", "Gun/0"}) {
            engine::GameObject* go = engine::Instantiate(path);
            ASSERT_NE(go, nullptr);
            for (int pos = 0; pos < EquipmentClothes::kPositions; ++pos)
                EXPECT_EQ(Shows(SkeletonOf(go), pos), s < 0 ? std::string() : Worn(s, pos)) << path << " " << pos;
            engine::Destroy(go);
        }
    }
    // As the table has it: which positions a skin leaves bare.
    const auto bare = [](int skin, std::initializer_list<int> positions) {
        for (const int pos : positions)
            EXPECT_EQ(Worn(skin, pos), "") << skin << " " << pos;
    };
    bare(1, {2, 5, 6, 7});
    bare(5, {2, 3, 4});
    for (int s = 0; s < EquipmentClothes::kSkins; ++s)
        EXPECT_EQ(Worn(s, 2).empty(), s != 4) << "only skin 4 fills position 2";
}

TEST(HeroSkins, AListedSlotPastTheEighthIsLeftAsItIs) {
    HeroFixture stage([] { hero_testing::Gear(2, 0); });
    // The object starts undressed, so what shows at position 0 later can only come from
    // EquipmentSet.
    G::idSkin = -1;
    engine::GameObject* go = engine::Instantiate("Wp/4");
    stage.Step();
    auto* clothes = go->GetComponent<EquipmentClothes>();
    // A ninth entry, at index 8, that names a real slot with a picture in it. Dressing it would
    // change or empty the weapon, which the comparison by name would reveal.
    clothes->attachments.push_back({"weapon"});
    const engine::Slot* weapon = SkeletonOf(go).skeleton.FindSlot("weapon");
    ASSERT_NE(weapon->attachment(), nullptr);
    const std::string before = weapon->attachment()->name;
    clothes->EquipmentSet(1);
    ASSERT_NE(weapon->attachment(), nullptr);
    EXPECT_EQ(weapon->attachment()->name, before);
    EXPECT_EQ(clothes->id, 8) << "positions past the eighth are never dressed";
    EXPECT_EQ(Shows(SkeletonOf(go), 0), Worn(1, 0));
}

// These fighters may belong to other players, so the local skin must not be put on them. The
// global skin is a valid one here, which makes the empty slots proof that it was ignored.
TEST(HeroSkins, FightersOfTheArenaAndTheCoopDefenseWaitToBeToldTheirSkin) {
    HeroFixture stage([] {
        hero_testing::Gear(2, 0);
        G::idSkin = 0;
        G::levelSkin[0] = 1;
    });
    // Each flag is up only while the object is made. That moment decides whether it dresses
    // itself; the later calls work with the flag down again.
    for (bool* flag : {&G::isArena, &G::isDefenseMultiplayer}) {
        *flag = true;
        engine::GameObject* go = engine::Instantiate("Gun/0");
        *flag = false;
        auto* clothes = go->GetComponent<EquipmentClothes>();
        for (int pos = 0; pos < EquipmentClothes::kPositions; ++pos)
            EXPECT_EQ(Shows(SkeletonOf(go), pos), "");
        clothes->EquipmentSet(3);
        EXPECT_EQ(clothes->idSkinSlot, 3);
        for (int pos = 0; pos < EquipmentClothes::kPositions; ++pos)
            EXPECT_EQ(Shows(SkeletonOf(go), pos), Worn(3, pos));

        // A peer's skin past the table, and a shop's try of none, change nothing.
        clothes->EquipmentSet(15);
        clothes->TryEquipment(-1);
        EXPECT_EQ(clothes->idSkinSlot, 3);
        for (int pos = 0; pos < EquipmentClothes::kPositions; ++pos)
            EXPECT_EQ(Shows(SkeletonOf(go), pos), Worn(3, pos));

        clothes->TryEquipment(7);
        EXPECT_EQ(clothes->idSkinSlot, 3) << "a try keeps the told skin";
        EXPECT_EQ(Shows(SkeletonOf(go), 0), Worn(7, 0));
        // Here -1 does count: as a told skin it strips every position, while as a try above it was
        // ignored.
        clothes->EquipmentSet(-1);
        EXPECT_EQ(clothes->idSkinSlot, -1);
        for (int pos = 0; pos < EquipmentClothes::kPositions; ++pos)
            EXPECT_EQ(Shows(SkeletonOf(go), pos), "");
    }
}

// Skin 0 goes on first, so a slot that keeps its picture can be told from one that was emptied.
TEST(HeroSkins, ARegionMissingFromItsAtlasLeavesThatSlotAsItIs) {
    HeroFixture stage([] { hero_testing::Gear(2, 0); });
    G::idSkin = 0;
    engine::GameObject* go = engine::Instantiate("Wp/4");
    // Registered before the skin is put on, with the head as its only region, so that every other
    // picture of skin 6 is missing when it is looked up.
    engine::Atlas::Register("AtlasClothes/6", {{"Clothes/7Tavorin/Tavorin_Head", 0.3f, 0.3f}});
    go->GetComponent<EquipmentClothes>()->EquipmentSet(6);
    EXPECT_EQ(Shows(SkeletonOf(go), 0), Worn(6, 0));
    EXPECT_EQ(Shows(SkeletonOf(go), 3), Worn(0, 3)) << "no hand picture in that atlas: the old one stays";
    EXPECT_EQ(Shows(SkeletonOf(go), 6), Worn(0, 6));
}

// The stream carries a single number, idSkinSlot. Reading stores it without touching the pictures,
// so the slots go on showing skin 2 while the number says 9.
TEST(HeroSkins, TheStateStreamCarriesTheToldSkinAndReadingDressesNothing) {
    HeroFixture stage([] { hero_testing::Gear(2, 0); });
    // Made as an arena fighter, the object wears nothing until EquipmentSet, so the number written
    // is the told skin and not the global one.
    G::isArena = true;
    engine::GameObject* go = engine::Instantiate("Wp/4");
    G::isArena = false;
    auto* clothes = go->GetComponent<EquipmentClothes>();
    clothes->EquipmentSet(2);
    engine::net::NetArgs out;
    clothes->WriteStream(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].AsInt(), 2);
    EXPECT_TRUE(engine::net::CheckArgs(EquipmentClothes::StreamSchema(), out).empty());

    clothes->ReadStream({engine::net::NetValue(9)});
    EXPECT_EQ(clothes->idSkinSlot, 9);
    EXPECT_EQ(Shows(SkeletonOf(go), 0), Worn(2, 0)) << "reading does not dress";
    // No value, a skin one past the last, and text in place of a number: each is dropped whole,
    // and the 9 read before stays.
    for (const engine::net::NetArgs& bad : {engine::net::NetArgs{}, engine::net::NetArgs{engine::net::NetValue(15)},
                                            engine::net::NetArgs{engine::net::NetValue("x")}}) {
        clothes->ReadStream(bad);
        EXPECT_EQ(clothes->idSkinSlot, 9);
    }
    EXPECT_FALSE(engine::net::CheckArgs(EquipmentClothes::StreamSchema(), {engine::net::NetValue(15)}).empty());
}

TEST(HeroSkins, AWeaponShowsItsTierAndFollowsItsLevel) {
    // A tier is five levels, rounded down: 24 / 5 gives 4, and 25 gives 5.
    for (const auto& [level, tier] : {std::pair{4, 0}, {5, 1}, {24, 4}, {25, 5}})
        EXPECT_EQ(EquipmentWeapon::Tier(level), tier) << level;
    HeroFixture stage([] { hero_testing::Gear(4, 0, 24); });
    const engine::Slot* weapon = stage.hero().MeleeSkeleton()->skeleton.FindSlot("weapon");
    ASSERT_NE(weapon->attachment(), nullptr);
    EXPECT_EQ(weapon->attachment()->name, "spin/tier4");
    // Copied as a number before the level changes, since the slot may hold another attachment
    // afterwards.
    const float width = weapon->attachment()->width;
    // Raised in the middle of the run with no call to the weapon, so the next frame has to notice
    // the new level by itself.
    G::levelWeapon[4] = 25;
    stage.Step();
    EXPECT_EQ(weapon->attachment()->name, "spin/tier5");
    EXPECT_GT(weapon->attachment()->width, width) << "a higher tier shows a bigger weapon";
}

// The pet is put together by hand, with every field it uses set before the first step. It takes
// its damage from the gun, skin and base values of the hero's loadout, fires at the target, draws
// the beam for a moment and stays on the stage.
TEST(HeroPets, ABeamPetShootsItsTargetWithTheLoadoutsDamageAndStays) {
    HeroFixture stage([] {
        hero_testing::Gear(2, 1);
        G::idSkin = 5;
        G::levelSkin[5] = 1;
    });
    hero_testing::EmptyTheStage();
    G::isStop = false;
    const float x = stage.hero().transform()->position().x;
    engine::GameObject* go = engine::GameObject::Create("BeamPet");
    go->transform().SetPosition({x, -2.15f, 0.f});
    auto* sk = go->AddComponent<engine::SkeletonAnimation>("Pet/4");
    auto* pet = go->AddComponent<PetAttackController>();
    pet->type = 0;
    pet->skeletonAnimationHead = sk;
    pet->bullet = engine::Resources::Load("PetBeam");
    engine::GameObject* point = engine::GameObject::Create("PointAttack", &go->transform());
    point->transform().SetLocalPosition({0.3f, 0.4f, 0.f});
    pet->pointAttack = point;
    engine::GameObject* target = PlaceTarget("Enemy", x + 2.5f);
    stage.Step();

    const int special = Data::specialSkin[5][0];
    const int gunDamage = Data::damageGun[1][0] + Data::damageSkin[5][0] + 100;
    // The skin's percentage applies to the whole sum of gun, skin and base damage, in whole
    // numbers: a sum of 1010 with 15 percent would give 1010 + 151 = 1161.
    const int damage = gunDamage + gunDamage * special / 100;
    EXPECT_EQ(pet->damage, damage);
    ASSERT_TRUE(stage.StepUntil([&] { return !HitsOf(target).empty(); }, 600));
    EXPECT_EQ(HitsOf(target).front(), (TargetHit{damage, 20, false, false}));
    // The beam is looked at in the very frame of the first hit, because it is gone a tenth of a
    // second later.
    ASSERT_TRUE(pet->laze);
    const auto* line = pet->laze->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    const engine::Vector3 from = point->transform().position();
    const engine::Vector3 to = target->transform().position();
    EXPECT_FLOAT_EQ(line->GetPosition(0).x, from.x);
    EXPECT_FLOAT_EQ(line->GetPosition(0).y, from.y);
    // The start follows the pet's attack point in x and y, but its depth is fixed at -1 whatever
    // the point's own z.
    EXPECT_FLOAT_EQ(line->GetPosition(0).z, -1.f);
    EXPECT_FLOAT_EQ(line->GetPosition(1).x, to.x);
    // The beam ends 0.3 above the target's position, not at the position itself.
    EXPECT_FLOAT_EQ(line->GetPosition(1).y, to.y + 0.3f);
    stage.StepSeconds(0.15f);
    EXPECT_FALSE(pet->laze) << "the beam shows for a tenth of a second";
    // Long enough to outlast a pet that removes itself after a set time.
    stage.StepSeconds(25.f);
    EXPECT_NE(engine::FindObjectOfType<PetAttackController>(), nullptr) << "a beam pet has no lifetime";
}

} // namespace
