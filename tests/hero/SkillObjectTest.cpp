// What the skills place in the world on the real play scene: where, how many, how far apart and how hard they hit,
// for both facings; the shield wall, the scythe's zones and what they do to enemies and their shots.
#include "combat/BulletController.h"
#include "content/templates/ProjectileTemplates.h"
#include "content/templates/SkillTemplates.h"
#include "hero/CompleteAnim.h"
#include "hero/ShieldSkillController.h"
#include "hero/Skill2Scythe.h"
#include "hero/Skill3Xoay.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Sprite.h"
#include "support/SkillFixture.h"
#include "support/TargetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hero_testing {
namespace {

// Presses the hero's skill buttons on a simulated play scene and checks what then exists in the
// world. Most tests build a SkillFixture for one weapon, read the hero's damage as D, press a
// button and step frames; PressAndWatch turns what appears into Placed records, while recording
// targets keep the hits they take. Expected damage is a multiple of D, so it follows the weapon's
// level. The order matters throughout: facing and targets are set before the press, and nothing
// shows up until the stage is stepped.
constexpr int kSpin = 4, kCloud = 5, kSwordAndShield = 6, kScythe = 8, kMace = 11;

// A snapshot from the frame in which the object was first seen. The plain values stay usable after
// the object is gone; only object can turn empty, so test it before following it.
struct Placed {
    std::string name;
    float ahead; // from the hero, along its facing
    float up;
    float scaleX;
    int type; // the projectile's code, or the effect's kind
    int damage;
    bool isSkill; // projectiles only
    engine::WeakRef<engine::GameObject> object;
};

// Presses skill button SKILL facing RIGHT and notes every projectile and effect as it first appears, until the
// skill ends.
std::vector<Placed> PressAndWatch(SkillFixture& stage, int skill, bool right, int frames = 90) {
    stage.hero().isright = right;
    std::vector<engine::WeakRef<engine::GameObject>> seen;
    std::vector<Placed> placed;
    stage.Press(skill);
    // Runs a fixed number of frames and does not look at the skill's state, so a caller that needs
    // the objects still alive afterwards has to pass a smaller count.
    for (int frame = 0; frame < frames; ++frame) {
        stage.Step();
        // Read again after each step, so an offset is measured from where the hero stands when the
        // object appears, not from where it stood at the press.
        const engine::Vector3 hero = stage.hero().transform()->position();
        for (const auto& go : engine::World::Current().objects()) {
            if (!go->alive()) continue;
            const auto* shot = go->GetComponent<BulletController>();
            const auto* effect = go->GetComponent<CompleteAnim>();
            if (!shot && !effect) continue;
            // Compares identity, not name, because a row is made of several objects with the same
            // name and each must be noted once.
            if (std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.get() == go.get(); })) continue;
            seen.emplace_back(go.get());
            const engine::Vector3 at = go->transform().position();
            // The facing flips the sign: with the hero at 4 facing left, an object at 2.5 gives 4
            // - 2.5 = 1.5 ahead. An object with both components is recorded as a projectile, and a
            // plain effect has isSkill false.
            placed.push_back({go->name(), right ? at.x - hero.x : hero.x - at.x, at.y - hero.y,
                              go->transform().localScale().x, shot ? shot->type : effect->type,
                              shot ? shot->damageBullet : effect->damage, shot && shot->isSkill, go.get()});
        }
    }
    return placed;
}

TEST(SkillObjects, RowsOfSkillObjectsLineUpAheadOfTheHero) {
    struct Case {
        int weapon, skill, count;
        float first, gap;
        bool mirrored;
        int type, halves; // damage in D/2
        bool isSkill;
    };
    // The first row expects objects at 1.5, 2.2, 2.9 and 3.6 ahead. The last row consists of
    // effects, not projectiles, hence isSkill false; its 4 halves make 2 x D.
    const Case cases[] = {
        {kSwordAndShield, 0, 4, 1.5f, 0.7f, false, 7, 3, true},
        {3, 1, 7, 0.5f, 0.7f, true, 7, 3, true},
        {kCloud, 2, 4, 0.8f, 1.f, true, CompleteAnim::kBothSides, 4, false},
    };
    for (const Case& c : cases) {
        for (const bool right : {true, false}) {
            SkillFixture stage(c.weapon);
            const int d = stage.hero().damagePlayerWp;
            const auto placed = PressAndWatch(stage, c.skill, right);
            // Has to be an ASSERT: the loop below indexes placed up to count and would run past
            // the end if fewer had appeared. Objects must also appear nearest first, as index i
            // fixes the expected distance.
            ASSERT_EQ(static_cast<int>(placed.size()), c.count) << c.weapon << (right ? " right" : " left");
            for (int i = 0; i < c.count; ++i) {
                const Placed& p = placed[static_cast<std::size_t>(i)];
                // The hero stands still during the skill, so the offsets hold to a step's drift.
                EXPECT_NEAR(p.ahead, c.first + c.gap * static_cast<float>(i), 0.15f) << c.weapon << " #" << i;
                EXPECT_EQ(p.type, c.type);
                EXPECT_EQ(p.isSkill, c.isSkill);
                // Multiplies before the integer division, so an odd D loses its half only at the
                // end: 3 halves of 101 give 303 / 2 = 151.
                EXPECT_EQ(p.damage, c.halves * d / 2);
                // Together the two bounds check only the sign of the scale. A mirrored object
                // facing left must lie between -1e9 and 0, any other between 0 and 1e9.
                EXPECT_LT(p.scaleX, c.mirrored && !right ? 0.f : 1e9f);
                EXPECT_GT(p.scaleX, c.mirrored && !right ? -1e9f : 0.f);
            }
        }
    }
}

TEST(SkillObjects, TheSpinsDiscFliesAheadInItsTiersLook) {
    for (const int level : {1, 25}) {
        for (const bool right : {true, false}) {
            SkillFixture stage(kSpin, [level] { GameManager::levelWeapon[kSpin] = level; });
            const int d = stage.hero().damagePlayerWp;
            const float heroX = stage.hero().transform()->position().x;
            // Only 40 frames, because the disc itself is examined afterwards and must still be
            // flying.
            const auto placed = PressAndWatch(stage, 2, right, 40);
            ASSERT_EQ(placed.size(), 1u) << level;
            const Placed& disc = placed[0];
            EXPECT_EQ(disc.name, "Skill3Xoay");
            EXPECT_NEAR(disc.ahead, 0.4f, 0.05f);
            EXPECT_NEAR(disc.up, 1.f, 0.05f);
            EXPECT_EQ(disc.type, 7);
            EXPECT_TRUE(disc.isSkill);
            EXPECT_EQ(disc.damage, 3 * d);
            ASSERT_TRUE(disc.object);
            // Pushed along the facing: it is well ahead of its start by now.
            const float flown = disc.object->transform().position().x - heroX;
            // Flying left gives a negative distance, so it is negated. The disc starts 0.4 ahead,
            // so passing 2 shows that it really moved.
            EXPECT_GT(right ? flown : -flown, 2.f) << (right ? "right" : "left");
            const auto* spin = disc.object->GetComponent<Skill3Xoay>();
            const std::string tier = level == 25 ? "6" : "1";
            // Integer division picks the look: level 1 gives index 0 and the Xoay1 sprites, level
            // 25 gives index 5 and the Xoay6 sprites. The number in the sprite name is the index
            // plus one.
            EXPECT_EQ(spin->indexXoay, level / 5);
            EXPECT_EQ(spin->Up1->GetComponent<engine::Sprite>()->spriteName(), "Xoay" + tier + "-2");
            EXPECT_EQ(spin->Up2->GetComponent<engine::Sprite>()->spriteName(), "Xoay" + tier + "-2");
            EXPECT_EQ(spin->Under->GetComponent<engine::Sprite>()->spriteName(), "Xoay" + tier + "-1");
            EXPECT_NE(spin->Up1->transform().localRotation(), 0.f) << "its blades turn";
        }
    }
}

TEST(SkillObjects, TheMacesBlowAndTheCloudsBurstsHitBothSidesAsSkills) {
    struct Case {
        int weapon, skill;
        const char* path;
        int times, factor; // hits on a target within reach of every effect, each of factor x D
    };
    // The cloud's four bursts stand 0.8 to 3.8 ahead, so the target 1 behind the hero is up to 4.8
    // from a burst and must still be hit by all four. The one 9 behind must be out of reach of
    // each.
    for (const Case c : {Case{kMace, 1, "Skill2Chuy", 1, 4}, Case{kCloud, 2, "Skill3Cloud", 4, 2}}) {
        SkillFixture stage(c.weapon);
        const int d = stage.hero().damagePlayerWp;
        const float x = stage.hero().transform()->position().x;
        engine::GameObject* behind = PlaceTarget("Enemy", x - 1.f);
        engine::GameObject* far = PlaceTarget("Enemy", x - 9.f);
        const auto placed = PressAndWatch(stage, c.skill, true);
        ASSERT_FALSE(placed.empty());
        if (c.weapon == kMace) {
            ASSERT_EQ(placed.size(), 1u);
            EXPECT_NEAR(placed[0].ahead, 0.f, 0.05f);
            EXPECT_NEAR(placed[0].up, 0.f, 0.05f);
            EXPECT_EQ(placed[0].damage, 4 * d);
        }
        const std::vector<TargetHit> each(static_cast<std::size_t>(c.times), TargetHit{c.factor * d, 0, false, true});
        std::vector<TargetHit> fromEffects;
        // Keeps only hits with the effect's damage and a wayMove of 0, so that other blows landing
        // on the same target during the skill do not spoil the count. The far target is checked
        // without this filter: it must have no hits of any kind.
        for (const TargetHit& h : HitsOf(behind))
            if (h.damage == c.factor * d && h.wayMove == 0) fromEffects.push_back(h);
        EXPECT_EQ(fromEffects, each) << c.path << ": behind the hero, never a gun hit";
        EXPECT_TRUE(HitsOf(far).empty());
        EXPECT_EQ(CountObjects(c.path), 0) << "each goes when its animation ends";
    }
}

TEST(SkillObjects, AOneSidedSkillEffectIsRefused) {
    SkillFixture stage(kCloud);
    // A refusal must leave nothing behind: the call returns false and no resource can be found
    // under the path.
    EXPECT_FALSE(content::RegisterSkillEffect("EffectGP/OneSided", 0, "skill_cloud", {1.f, 1.f}));
    EXPECT_FALSE(engine::Resources::Exists("EffectGP/OneSided"));
}

// An enemy shot flying at the hero from AHEAD units in front.
BulletController* ShotAtTheHero(SkillFixture& stage, float ahead) {
    PlayerController& hero = stage.hero();
    const engine::Vector3 at = hero.transform()->position() + engine::Vector3{hero.isright ? ahead : -ahead, 0.7f, 0.f};
    engine::GameObject* go = engine::Instantiate(content::EnemyShotTemplate(10), at);
    auto* shot = go->GetComponent<BulletController>();
    shot->damageBullet = 50;
    // Flies against the hero's facing at 8 a second, so from 3 units away it needs under 0.4 s and
    // a wait of 1 s is ample.
    go->GetComponent<engine::Rigidbody2D>()->SetVelocity({hero.isright ? -8.f : 8.f, 0.f});
    return shot;
}

TEST(SkillObjects, TheShieldWallStopsEnemyShotsForFifteenSeconds) {
    for (const int level : {1, 25}) {
        for (const bool right : {true, false}) {
            SkillFixture stage(kSwordAndShield, [level] { GameManager::levelWeapon[kSwordAndShield] = level; });
            PlayerController& hero = stage.hero();
            hero.isright = right;
            const float x = hero.transform()->position().x;
            stage.Press(2);
            ASSERT_TRUE(stage.StepUntil([] { return CountObjects("ShieldSpecial") == 1; }, 60));
            engine::GameObject* wall = engine::GameObject::Find("ShieldSpecial");
            EXPECT_NEAR(wall->transform().position().x - x, right ? 0.5f : -0.5f, 0.05f);
            // The wall's scale has the opposite sign to the facing: negative when the hero looks
            // right, positive when it looks left.
            EXPECT_LT(wall->transform().localScale().x * (right ? 1.f : -1.f), 0.f) << "its face turned to the front";
            auto* sk = wall->GetComponent<ShieldSkillController>()->skeletonShield.get();
            stage.Step();
            EXPECT_EQ(sk->skeleton.skinName(), level == 25 ? "k6" : "k1");

            // Despite its name this value drops when the hero is hit, so it serves here as the
            // current health.
            const float health = hero.HealthMaxPlayer;
            const engine::WeakRef<BulletController> shot = ShotAtTheHero(stage, 3.f);
            stage.StepSeconds(1.f);
            EXPECT_FALSE(shot) << "stopped at the wall";
            EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, health);
            EXPECT_EQ(sk->AnimationName(), "idle");

            // 1 + 13.5 s puts this check at about 14.5 s, with the wall still up; the next 0.6 s
            // passes 15 s and it must be gone.
            stage.StepSeconds(13.5f);
            EXPECT_EQ(CountObjects("ShieldSpecial"), 1);
            stage.StepSeconds(0.6f);
            EXPECT_EQ(CountObjects("ShieldSpecial"), 0);
            // The counterpart to the first shot. Both shots vanish within the second, so only the
            // loss of health tells a hit on the hero from a stop at the wall.
            const engine::WeakRef<BulletController> late = ShotAtTheHero(stage, 3.f);
            stage.StepSeconds(1.f);
            EXPECT_FALSE(late);
            EXPECT_LT(hero.HealthMaxPlayer, health) << "no wall, the shot reaches the hero";
        }
    }
}

// A recorded enemy on a body of its own, as the real ones have: zones notice it coming in.
engine::GameObject* PlaceMovingTarget(float x) {
    engine::GameObject* go = PlaceTarget("Enemy", x);
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    // Without gravity the target stays at the height where it was placed, and as a trigger it
    // neither blocks the hero nor is pushed aside.
    body->SetGravityScale(0.f);
    go->GetComponent<engine::Collider2D>()->SetIsTrigger(true);
    return go;
}

TEST(SkillObjects, TheScythesZonesHitEachEnemyComingInOnceForTenSeconds) {
    SkillFixture stage(kScythe);
    PlayerController& hero = stage.hero();
    const int d = hero.damagePlayerWp;
    const float x = hero.transform()->position().x;
    engine::GameObject* inside = PlaceMovingTarget(x + 1.5f);
    engine::GameObject* behind = PlaceMovingTarget(x - 1.5f);
    engine::GameObject* outside = PlaceMovingTarget(x + 7.f);
    stage.StepSeconds(1.f); // long enough for the targets to fall asleep
    stage.Press(1);
    ASSERT_TRUE(stage.StepUntil([] { return CountObjects("Skill2Scythe") == 1; }, 60));
    engine::GameObject* zones = engine::GameObject::Find("Skill2Scythe");
    EXPECT_EQ(zones->transform().parent(), hero.transform());
    stage.StepSeconds(2.f);
    const std::vector<TargetHit> once{{d / 2, 0, false, true}};
    // Picks out the zones' hits by their damage of D/2 and wayMove 0, leaving aside whatever else
    // the skill lands on the target.
    const auto zoneHits = [&](engine::GameObject* go) {
        std::vector<TargetHit> out;
        for (const TargetHit& h : HitsOf(go))
            if (h.damage == d / 2 && h.wayMove == 0) out.push_back(h);
        return out;
    };
    EXPECT_EQ(zoneHits(inside), once) << "staying inside does nothing more";
    EXPECT_EQ(zoneHits(behind), once);
    EXPECT_TRUE(zoneHits(outside).empty());
    // The zones go with the hero: walking up to the far one brings it in.
    hero.transform()->SetPosition({x + 5.5f, hero.transform()->position().y, 0.f});
    // The hero now stands at x + 5.5, so the target at x + 7 is 1.5 ahead, the same distance at
    // which the first one was hit.
    stage.StepSeconds(0.5f);
    EXPECT_EQ(zoneHits(outside), once);
    stage.StepSeconds(7.f);
    EXPECT_EQ(CountObjects("Skill2Scythe"), 1) << "9.5 s after it came";
    // The waits add up to 2 + 0.5 + 7 = 9.5 s before this one and 10.1 s after it, which brackets
    // the ten seconds.
    stage.StepSeconds(0.6f);
    EXPECT_EQ(CountObjects("Skill2Scythe"), 0);
}

TEST(SkillObjects, TheBladeStepsThreeAheadAndStopsAtTheEdge) {
    constexpr int kBlade = 9;
    for (const bool right : {true, false}) {
        SkillFixture stage(kBlade);
        PlayerController& hero = stage.hero();
        // Each start is only 2 from its edge, so a full step of three would end at 19 or -13. The
        // expected 18 and -12 show the step being cut short.
        const float from = right ? 16.f : -10.f;
        hero.transform()->SetPosition({from, hero.transform()->position().y, 0.f});
        hero.isright = right;
        stage.Press(0);
        ASSERT_TRUE(stage.StepUntil([&] { return !hero.isSkill1; }, 120));
        EXPECT_NEAR(hero.transform()->position().x, right ? 18.f : -12.f, 0.05f);
    }
}

} // namespace
} // namespace hero_testing
