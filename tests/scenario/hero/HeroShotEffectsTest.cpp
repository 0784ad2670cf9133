// The shots' effects and small display parts on the real play scene's templates: the hammer blast's flash that
// goes at its clip's end, numbers on their sorting layer, the guitar hold's own hum that stays silent with sound
// off, and the whip skill's blade.
#include "combat/BulletController.h"
#include "content/templates/CombatFeedbackTemplates.h"
#include "content/templates/GunTemplates.h"
#include "hero/SetLayerTextMesh.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "support/HeroFixture.h"
#include "support/TargetFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using hero_testing::CountObjects;
using hero_testing::Gear;
using hero_testing::HeroFixture;
using hero_testing::HitsOf;
using hero_testing::PlaceTarget;
using hero_testing::TargetHit;

TEST(HeroShotEffects, TheHammerBlastsFlashGoesAtTheEndOfItsClipAndTheBlastAtTheEndOfItsAnimation) {
    // One object is sampled at three moments chosen to fall between the two endings. The flash's
    // clip lasts 0.3 s and the blast's animation 0.4 s, so the looks at 0.2, 0.35 and 0.45 s see
    // both, the blast alone, then neither.
    HeroFixture stage([] { Gear(7, 0); });
    engine::Instantiate(content::kExplodeHammer, {20.f, 0.f, 0.f});
    stage.StepSeconds(0.2f);
    EXPECT_EQ(CountObjects("Flash"), 1);
    stage.StepSeconds(0.15f); // the clip: three frames at 10 a second
    EXPECT_EQ(CountObjects("Flash"), 0);
    EXPECT_EQ(CountObjects(content::kExplodeHammer), 1);
    stage.StepSeconds(0.1f); // the blast's animation: 0.4 s
    EXPECT_EQ(CountObjects(content::kExplodeHammer), 0);
}

TEST(HeroShotEffects, ATextPutOnALayerDrawsThereAtItsOrder) {
    HeroFixture stage([] { Gear(0, 0); });
    engine::GameObject* go = engine::GameObject::Create("Label");
    auto* text = go->AddComponent<engine::TextMesh>("label");
    auto* layer = go->AddComponent<SetLayerTextMesh>();
    // The fields are filled only after AddComponent has returned, so the component can't read them
    // while it is being attached. The text takes them over during the Step below, which is why
    // nothing is checked before it.
    layer->layer = "Number";
    layer->order = 5;
    engine::GameObject* number = engine::Instantiate(content::kTextmeshBlood, {0.f, 0.f, 0.f});
    stage.Step();
    EXPECT_EQ(text->sortingLayerName(), "Number");
    EXPECT_EQ(text->sortingOrder(), 5);
    const auto* hit = number->GetComponent<engine::TextMesh>();
    EXPECT_EQ(hit->sortingLayerName(), "Number") << "hit numbers draw over every effect";
    // The name alone doesn't show where the layer ranks. A number above 0 shows that it resolved
    // to a layer over the one at index 0.
    EXPECT_GT(hit->sortingLayer(), 0);
}

TEST(HeroShotEffects, AGuitarHoldMadeWithSoundOffStaysSilentWhenSoundComesOn) {
    for (const int sound : {0, 1}) {
        SCOPED_TRACE(sound);
        HeroFixture stage([] { Gear(0, 6); });
        // Sound is set before the hold is made, because the test is about the setting the hold
        // finds at its start. The pass with 1 is the control: the same steps with sound on
        // throughout must give an audible hum, so silence in the first pass comes from the setting
        // alone.
        GameManager::key_sound = sound;
        engine::GameObject* hold = engine::Instantiate(content::kBulletMusic2, {0.f, 0.f, 0.f});
        stage.Step();
        GameManager::key_sound = 1;
        stage.Step();
        const auto* hum = hold->GetComponent<engine::AudioSource>();
        ASSERT_NE(hum, nullptr);
        EXPECT_EQ(hum->mute, sound == 0);
        EXPECT_EQ(hum->heardVolume() > 0.f, sound == 1);
    }
}

TEST(HeroShotEffects, TheWhipBladeCutsEveryEnemyItPassesLiesOnTheGroundAndStays) {
    struct Case {
        int whipLevel;
        const char* sprite;
    };
    for (const Case c : {Case{1, "B3"}, Case{12, "B3_3"}, Case{25, "B3_6"}}) {
        SCOPED_TRACE(c.sprite);
        HeroFixture stage([&] {
            Gear(10, 0);
            GameManager::levelWeapon[10] = c.whipLevel;
        });
        const float x = stage.hero().transform()->position().x + 2.f;
        // Both targets stand in the blade's path, 1 and 2 units ahead of it. At 6 units a second
        // it reaches them after about 0.17 and 0.33 s, so the second hit proves that the first did
        // not use the blade up.
        engine::GameObject* enemy = PlaceTarget("Enemy", x + 1.f);
        engine::GameObject* bearer = PlaceTarget("EnemyShield", x + 2.f);
        engine::GameObject* blade = engine::GameObject::Create("Blade");
        blade->transform().SetPosition({x, -1.f, 0.f});
        auto* body = blade->AddComponent<engine::Rigidbody2D>();
        // With gravity off, the blade sinks only by the velocity given below.
        body->SetGravityScale(0.f);
        auto* trigger = blade->AddComponent<engine::CircleCollider2D>();
        trigger->SetRadius(0.15f);
        trigger->SetIsTrigger(true);
        auto* sprite = blade->AddComponent<engine::Sprite>(content::kShotSprites, "bullet");
        auto* shot = blade->AddComponent<BulletController>();
        shot->type = BulletController::kWhipBlade;
        shot->damageBullet = 300;
        body->SetVelocity({6.f, -1.2f});
        // Far longer than the flight past both targets needs. A blade that never stopped would be
        // 18 units away by now and still moving.
        stage.StepSeconds(3.f);
        ASSERT_TRUE(blade->alive()) << "no timeout";
        EXPECT_EQ(sprite->spriteName(), c.sprite);
        // ElementsAre wants exactly one hit, so a blade that overlaps a target for several steps
        // may hurt it only once. The 300 is the damageBullet set above.
        EXPECT_THAT(HitsOf(enemy), testing::ElementsAre(TargetHit{300, 20, false, true}));
        EXPECT_THAT(HitsOf(bearer), testing::ElementsAre(TargetHit{300, 20, false, true}));
        // The height must equal the ground line itself, not the point below it that the last step
        // of the fall happened to reach.
        EXPECT_FLOAT_EQ(blade->transform().position().y, BulletController::kGroundY);
        EXPECT_EQ(body->velocity().x, 0.f) << "it lies still";
    }
}

} // namespace
