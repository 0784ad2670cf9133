// How the real play stage looks to a player mid-fight: the normal view draws no sprite id or animation name
// (the debug view brings them back), no control covers the middle third of the screen, where the camera
// keeps the hero and the fight, the skill buttons of every weapon show an icon, and the shots left of every gun
// stay clear of the gun's icon and the magazine's pips.
#include "support/PlayDriverFixture.h"

#include "content/templates/EnemyTemplates.h"
#include "hero/IconSkillController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/ScreenSpace.h"
#include "platform/render/NullCanvas.h"
#include "platform/render/RenderService.h"
#include "platform/ui/GlyphTable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using play_testing::PlayDriverFixture;
using G = GameManager;

// A stage with several kinds of enemy closing in on the hero, drawn into a canvas.
class PlayScreenLook : public ::testing::Test {
  protected:
    // The canvas is set before the first step so that the frames have something to draw into. Four
    // enemies of different kinds are then lined up 2, 3.5, 5 and 6.5 units to the right of the
    // hero, each at the height its kind spawns at.
    void SetUp() override {
        engine::RenderService::Current().SetCanvas(&canvas);
        const float heroX = stage.hero().transform().position().x;
        const auto kinds = content::EnemyKinds();
        // Guards the indexing of the first four kinds in the loop below.
        ASSERT_GE(kinds.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            ASSERT_NE(stage.driver().PrepareEnemy(engine::Instantiate(
                          "Enemy/" + std::to_string(kinds[i]), {heroX + 2.f + 1.5f * static_cast<float>(i),
                                                                UIGamePlayController::SpawnHeight(kinds[i]), 0.f})),
                      nullptr);
        // Gives the enemies time to start moving and animating, so the tests look at a fight and
        // not at a first frame.
        stage.StepSeconds(2.f);
    }

    // Sprite ids and animation names of what draws now.
    static std::set<std::string> DebugNames() {
        std::set<std::string> names;
        // Inactive components draw nothing, so their names are left out. Those in use change as
        // animations switch, which is why DebugTextsOver gathers this set anew each frame.
        for (engine::Sprite* s : engine::FindObjectsOfType<engine::Sprite>())
            if (s->isActiveAndEnabled()) names.insert(s->spriteName());
        for (engine::SkeletonAnimation* a : engine::FindObjectsOfType<engine::SkeletonAnimation>())
            if (a->isActiveAndEnabled() && !a->AnimationName().empty()) names.insert(a->AnimationName());
        return names;
    }

    // The texts of FRAMES frames that name a sprite or an animation.
    std::vector<std::string> DebugTextsOver(int frames) {
        std::vector<std::string> found;
        for (int f = 0; f < frames; ++f) {
            stage.Step();
            const std::set<std::string> names = DebugNames();
            // A text counts when the whole of it equals a name; a label that merely contains one,
            // such as a word within a sentence, is not reported.
            for (const std::string& text : engine::RenderService::Current().TextsDrawn())
                if (names.count(text)) found.push_back(text);
        }
        return found;
    }

    // The stage is built before SetUp runs, with its number set first because the driver reads it
    // at its start.
    PlayDriverFixture stage{[] { G::stage = 12; }};
    engine::NullCanvas canvas;
};

TEST_F(PlayScreenLook, TheNormalViewNamesNoSpriteOrAnimationAndTheDebugViewDoes) {
    // Without enemies on screen the empty result below would prove little.
    ASSERT_GE(G::AllEnemy.size(), 4u);
    EXPECT_EQ(DebugTextsOver(60), std::vector<std::string>{});
    engine::RenderService::Current().SetDebugView(true);
    // Two frames are enough here, since the names looked for are drawn all the time in the debug
    // view. This half also proves the search itself works: if it could find nothing, the first
    // expectation would pass for no reason.
    const std::vector<std::string> debug = DebugTextsOver(2);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "btn_attack"), debug.end());
    EXPECT_NE(std::find(debug.begin(), debug.end(), "idle"), debug.end()) << "the hero's idle, at least";
}

TEST_F(PlayScreenLook, NoControlCoversTheMiddleThirdOfTheScreen) {
    const engine::ScreenSpace ui = engine::ScreenSpace::Of(engine::DrawSpace::Ui);
    const float left = engine::Screen::width / 3.f;
    const float right = 2.f * engine::Screen::width / 3.f;
    int controls = 0;
    for (engine::UiHitBox* box : engine::FindObjectsOfType<engine::UiHitBox>()) {
        // Hidden controls and hit boxes that live in the world, not in the interface, are outside
        // this rule.
        if (!box->gameObject()->activeInHierarchy() || box->space() != engine::DrawSpace::Ui) continue;
        const engine::Transform& t = *box->transform();
        const engine::Vector3 scale = t.lossyScale();
        // The scale can be negative on a mirrored object, so its absolute value keeps the half
        // size positive. The offset is added to the centre as it is, without scaling.
        const engine::Vector2 half{box->size().x * std::abs(scale.x) / 2.f, box->size().y * std::abs(scale.y) / 2.f};
        const engine::Vector2 centre = engine::Vector2(t.position()) + box->offset();
        const float x0 = ui.ToScreen(centre - half).x;
        const float x1 = ui.ToScreen(centre + half).x;
        // A box must lie wholly in the left or the right third. On a screen 1200 wide the limits
        // are 400 and 800: a box from 820 to 950 passes, one from 390 to 420 fails. Taking max and
        // min makes the test independent of which corner comes out further left.
        EXPECT_TRUE(std::max(x0, x1) <= left || std::min(x0, x1) >= right)
            << box->gameObject()->name() << " spans x " << x0 << " to " << x1;
        ++controls;
    }
    // A lower bound keeps the test from passing on a scene where the loop found no controls.
    EXPECT_GE(controls, 8) << "joystick, attack, gun, jump, three skills, potion, pause at least";
}

TEST_F(PlayScreenLook, EveryControlShowsAnIconNotAName) {
    int controls = 0;
    for (engine::UiHitBox* box : engine::FindObjectsOfType<engine::UiHitBox>()) {
        if (!box->gameObject()->activeInHierarchy() || box->space() != engine::DrawSpace::Ui) continue;
        const engine::Sprite* face = box->GetComponent<engine::Sprite>();
        // Some hit boxes may have no sprite on their own object. They have no face to check and
        // are not counted, so the bound below is lower than in the test before.
        if (!face) continue;
        // A sprite without an entry in the glyph table is drawn as a plain box, so finding the
        // entry is what proves an icon is shown.
        EXPECT_NE(engine::GlyphTable::Current().Find(face->spriteName()), nullptr)
            << box->gameObject()->name() << " shows " << face->spriteName() << " as a plain box";
        ++controls;
    }
    EXPECT_GE(controls, 7) << "joystick, attack, gun, jump, three skills, potion, pause";
}

TEST(PlayScreenWeapons, TheSkillButtonsOfEveryWeaponShowAnIconNotAName) {
    // The table of skill sprites has one row a weapon, so a weapon added there is tested without a
    // change here. Each gets a fresh stage, because the weapon must be chosen before the scene
    // starts.
    for (int weapon = 0; weapon < static_cast<int>(IconSkillController::nameSpriteSkillHero.size()); ++weapon) {
        SCOPED_TRACE("weapon " + std::to_string(weapon));
        PlayDriverFixture stage{[weapon] {
            G::idWp = weapon;
            G::levelWeapon[weapon] = 1;
        }};
        stage.Step();
        int buttons = 0;
        for (IconSkillController* icon : engine::FindObjectsOfType<IconSkillController>()) {
            const engine::Sprite* face = icon->GetComponent<engine::Sprite>();
            if (!face || !icon->gameObject()->activeInHierarchy()) continue;
            EXPECT_NE(engine::GlyphTable::Current().Find(face->spriteName()), nullptr)
                << icon->gameObject()->name() << " shows " << face->spriteName() << " as a plain box";
            ++buttons;
        }
        // Weapon 0 has two skill buttons, the others three; the exact count also catches a button
        // that failed to appear.
        EXPECT_EQ(buttons, weapon == 0 ? 2 : 3);
    }
}

// Where a picture of the interface is drawn, in its draw space.
engine::TextMesh::Rect PictureRect(const engine::GameObject& go) {
    // The object must carry a Sprite, as the pointer is used unchecked. A picture of size 2 by 1
    // at scale -0.5, centred on (3, 1), has half sizes 0.5 and 0.25 and so spans (2.5, 0.75) to
    // (3.5, 1.25).
    const engine::Sprite* picture = go.GetComponent<engine::Sprite>();
    const engine::Vector3 scale = go.transform().lossyScale();
    const engine::Vector2 half{picture->size().x * std::abs(scale.x) / 2.f,
                               picture->size().y * std::abs(scale.y) / 2.f};
    const engine::Vector2 at = go.transform().position();
    return {at - half, at + half};
}

TEST(PlayScreenWeapons, TheShotsLeftOfEveryGunStayClearOfItsIconAndPips) {
    // The two levels give different magazines, and with them shot counts of different width.
    for (const int level : {1, 20})
        for (int gun = 0; gun < static_cast<int>(GameManager::levelGun.size()); ++gun) {
            SCOPED_TRACE("gun " + std::to_string(gun) + " at level " + std::to_string(level));
            PlayDriverFixture stage{[gun, level] {
                G::idGun = gun;
                G::levelGun[gun] = level;
            }};
            PlayerController& hero = *stage.hero().GetComponent<PlayerController>();
            // The flag goes first so that ChangeSDA() already finds the hero holding the gun; the
            // two frames after it let the interface catch up before it is measured.
            hero.isGun = true;
            hero.ChangeSDA();
            stage.Step(2);
            ASSERT_NE(hero.textMeshBullet, nullptr);
            // The expected text is built from the hero's own counters, so no magazine size is
            // written down here.
            EXPECT_EQ(hero.textMeshBullet->text(), fmt::format("{} / {}", hero.countBullet, hero.maxBulletGun));
            const engine::GameObject* icon = engine::GameObject::Find("BulletIcon");
            const engine::GameObject* pip = engine::GameObject::Find("Pip0");
            ASSERT_TRUE(icon && pip);
            for (const engine::GameObject* picture : {icon, pip}) {
                const engine::TextMesh::Rect p = PictureRect(*picture);
                // Two rectangles are apart when they are separate on at least one axis, and
                // touching edges count as apart: a line from 0 to 2 beside an icon from 2 to 3
                // passes. The text is taken line by line, so the space beside a shorter line is
                // not counted as covered.
                for (const engine::TextMesh::Rect& line : hero.textMeshBullet->LineRects())
                    EXPECT_TRUE(line.max.x <= p.min.x || line.min.x >= p.max.x || line.max.y <= p.min.y ||
                                line.min.y >= p.max.y)
                        << hero.textMeshBullet->text() << " runs from " << line.min.x << " to " << line.max.x
                        << " into " << picture->name() << " from " << p.min.x << " to " << p.max.x;
            }
        }
}

} // namespace
