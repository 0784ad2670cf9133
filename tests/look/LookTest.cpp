// What a player sees of a run at its start and end: the defense field with its castle and slots on screen, the co-op
// match's castle as the picture of its level, the outfits enemies wear drawn where their skeletons say, an arena
// fighter's flag, and the result ribbon that plays its entry, then idles.
#include "arena/ArenaController.h"
#include "arena/ArenaFighter.h"
#include "arena/FlagController.h"
#include "arena/PlayerArena.h"
#include "content/scenes/DefenseScene.h"
#include "content/scenes/GamePlayScene.h"
#include "content/templates/WeaponColour.h"
#include "defense/CastlePUN.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySkeletonRules.h"
#include "hero/IconSkillController.h"
#include "hero/PlayerController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/Camera.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/render/RenderService.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "play/CompleteWinLose.h"
#include "play/SystemWinController.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"
#include "support/CoopFixture.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using G = GameManager;

// Keeps the filled boxes a frame draws.
class BoxRecorder : public engine::Canvas {
  public:
    // One shape as it was passed to the canvas, in the units of its SPACE. A polygon's size stays
    // zero, so polygons can be matched by place and colour but not by width.
    struct Box {
        engine::DrawSpace space;
        engine::Vector2 center, size;
        engine::Color color;
    };
    std::vector<Box> boxes;
    std::vector<Box> discs;  // filled circles, SIZE their diameter
    std::vector<Box> shapes; // polygons at their corners' mean

    // The unnamed float is dropped: a box is told by its centre, size and colour alone.
    void FillRect(engine::DrawSpace space, engine::Vector2 center, engine::Vector2 size, float,
                  engine::Color color) override {
        boxes.push_back({space, center, size, color});
    }
    // Outlines, lines and texts leave no record, so a check on the recorder says nothing about
    // them.
    void StrokeRect(engine::DrawSpace, engine::Vector2, engine::Vector2, float, engine::Color) override {}
    void Line(engine::DrawSpace, engine::Vector2, engine::Vector2, float, engine::Color) override {}
    void Circle(engine::DrawSpace space, engine::Vector2 center, float radius, engine::Color color,
                bool filled) override {
        // The radius is doubled so that a disc compares with a box by width: a radius of 40 is
        // kept as 80 by 80.
        if (filled) discs.push_back({space, center, {2.f * radius, 2.f * radius}, color});
    }
    void Polygon(engine::DrawSpace space, std::span<const engine::Vector2> corners, engine::Color color) override {
        // With no corners the mean below would divide by zero.
        if (corners.empty()) return;
        engine::Vector2 sum{};
        for (const engine::Vector2& c : corners)
            sum = sum + c;
        // The mean of the corners, not the middle of their bounds: (0,0), (2,0) and (1,3) give
        // (1,1).
        shapes.push_back({space, sum * (1.f / static_cast<float>(corners.size())), {}, color});
    }
    void Text(engine::DrawSpace, engine::Vector2, const std::string&, float, engine::Color,
              engine::TextAlign) override {}
    // Clips are not applied, so a shape is kept at the full size it was passed with.
    void PushClip(engine::DrawSpace, engine::Vector2, engine::Vector2) override {}
    void PopClip() override {}
};

bool InScene(const char* name) { return engine::SceneManager::ActiveSceneName() == name; }

// The game booted with the tutorial done, then a run of STAGE loaded.
void StartRun(testing_support::Scenario& world, int stage) {
    // The ASSERT macros return from the function they stand in and need it to be void, so the run
    // is reached through WORLD and not through a result.
    ASSERT_TRUE(world.Boot(content::kStageLoading));
    G::Tutorial = 5;
    ASSERT_TRUE(content::StartStage(stage));
    ASSERT_TRUE(world.StepUntil([] { return InScene("GamePlay"); }, 1200));
    world.Step(2);
}

// Whether the sprite's whole rectangle lies inside what the main camera shows.
bool OnScreen(const engine::Sprite& sprite) {
    // Without a main camera nothing counts as on screen. The size is taken without the transform's
    // scale, so this holds for sprites at scale 1; BoxOf below takes the scale in. Edges may
    // touch: with the camera at 0 and a half width of 10, a sprite 2 wide at x 9 reaches 10 and
    // passes, and at 9.5 it fails.
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector2 at = sprite.transform()->position();
    const engine::Vector2 half{sprite.size().x / 2.f, sprite.size().y / 2.f};
    const engine::Vector2 c = camera->center();
    return at.x - half.x >= c.x - camera->halfWidth() && at.x + half.x <= c.x + camera->halfWidth() &&
           at.y - half.y >= c.y - camera->halfHeight() && at.y + half.y <= c.y + camera->halfHeight();
}

TEST(Look, TheDefenseRunsFirstFrameShowsTheCastleItsSlotsAndBothSpawnEdges) {
    testing_support::Scenario world;
    ASSERT_TRUE(world.Boot(content::kDefenseLoading));
    ASSERT_TRUE(content::StartDefense(0));
    ASSERT_TRUE(world.StepUntil([] { return InScene("GameDefense"); }, 1200));
    world.Step();
    int castles = 0, slots = 0, gates = 0;
    for (engine::Drawable* d : engine::RenderService::Current().DrawOrder()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(d);
        if (!sprite || sprite->drawSpace() != engine::DrawSpace::World) continue;
        const std::string& name = sprite->spriteName();
        // rfind from position 0 matches a prefix: "castle_lv1" is a castle, while a name with
        // "castle_" further in is not. The gate has to match whole.
        const bool castle = name.rfind("castle_", 0) == 0, slot = name.rfind("slot_", 0) == 0, gate = name == "gate";
        if (!castle && !slot && !gate) continue;
        EXPECT_TRUE(OnScreen(*sprite)) << name << " at " << sprite->transform()->position().x;
        // A bool adds 0 or 1, so each sprite raises just the count of its own kind.
        castles += castle;
        slots += slot;
        gates += gate;
    }
    // Exact counts catch both a piece that is missing and one drawn twice; they also keep the loop
    // from passing with nothing looked at.
    EXPECT_EQ(castles, 1);
    EXPECT_EQ(slots, 6);
    EXPECT_EQ(gates, 2);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // A spawn edge is seen when it lies nearer to the camera's centre than half the view's width;
    // one right on the border fails.
    for (const float edge : {UIGamePlayController::kDefenseLeftX, UIGamePlayController::kDefenseRightX})
        EXPECT_LT(std::fabs(edge - camera->center().x), camera->halfWidth()) << edge;
}

// The castle's pictures drawn in the world, by name.
std::vector<std::string> DrawnCastles() {
    // The names come in draw order and repeats are kept, so comparing with a list of one name also
    // proves that a single castle is drawn.
    std::vector<std::string> names;
    for (engine::Drawable* d : engine::RenderService::Current().DrawOrder())
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(d);
            sprite && sprite->drawSpace() == engine::DrawSpace::World && sprite->spriteName().rfind("castle_", 0) == 0)
            names.push_back(sprite->spriteName());
    return names;
}

// Both players see the co-op castle as the single-player field shows its castle, the picture of its level's look,
// not as a figure of its skeleton standing behind the fighter; a new level changes the picture on both screens.
TEST(Look, TheCoopCastleShowsThePictureOfItsLevelOnBothScreens) {
    // Declared before the fixture, whose client factory holds it by reference: locals end in
    // reverse order, so the hub outlives the fixture.
    const std::shared_ptr<engine::net::MemoryHub> hub = engine::net::MemoryHub::Create();
    testing_support::CoopFixture p{[&hub] { return hub->NewClient(); }, false, false, true};
    p.peers.UseFrameClock(*hub);
    ASSERT_TRUE(p.Start());
    p.Step(2);
    struct Case {
        int level;
        const char* picture;
    };
    // The cases share one match and the loop below can only raise the level, so they must stand in
    // rising order.
    for (const Case c : {Case{1, "castle_lv1"}, Case{10, "castle_lv2"}, Case{30, "castle_lv4"}}) {
        SCOPED_TRACE(c.picture);
        // Raised a level at a time, as paid upgrades raise it.
        p.Run(0, [&c] {
            // Starts one above the present level, so a level already reached is not sent again:
            // going from 10 to 30 sends 11 to 30, twenty calls.
            for (int level = testing_support::CoopFixture::Castle().level + 1; level <= c.level; ++level)
                engine::net::RoomService::Get()
                    .FindView(CastlePUN::kViewId)
                    ->RPC("UpgradeCastleSuccessful", engine::net::RpcTarget::All, {level});
        });
        // Frames for the calls to reach both players before either screen is checked.
        p.Step(10);
        // Castle() and DrawnCastles() take no player and answer for the current world, so each
        // player's check has to run inside Run.
        for (int w = 0; w < 2; ++w)
            p.Run(w, [&c] {
                CastlePUN& castle = testing_support::CoopFixture::Castle();
                // Checked first, so that a call that never arrived shows up as a wrong level and
                // not as a wrong picture.
                ASSERT_EQ(castle.level, c.level);
                EXPECT_FALSE(castle.skeletonTower->visible) << "the castle drew as a figure";
                EXPECT_EQ(DrawnCastles(), std::vector<std::string>{c.picture});
            });
    }
}

// The hero's ground shadow, as drawn.
const engine::Sprite* DrawnShadow() {
    // Returns the first world sprite named "shadow" in draw order, or null when there is none. The
    // test below relies on that one being the hero's and would fail on x if it belonged to a
    // figure standing elsewhere.
    for (engine::Drawable* d : engine::RenderService::Current().DrawOrder()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(d);
        if (sprite && sprite->drawSpace() == engine::DrawSpace::World && sprite->spriteName() == "shadow")
            return sprite;
    }
    return nullptr;
}

TEST(Look, TheHerosShadowLiesUnderHisFeetOnTheStageAndOnTheDefenseField) {
    // The scenario lives inside the loop, so the stage's world is gone before the defense field is
    // booted.
    for (const bool defense : {false, true}) {
        SCOPED_TRACE(defense ? "defense" : "stage");
        testing_support::Scenario world;
        if (defense) {
            ASSERT_TRUE(world.Boot(content::kDefenseLoading));
            ASSERT_TRUE(content::StartDefense(0));
            ASSERT_TRUE(world.StepUntil([] { return InScene("GameDefense"); }, 1200));
        } else {
            StartRun(world, 5);
        }
        world.Step(30);
        engine::GameObject* hero = world.WithTag("Player");
        ASSERT_NE(hero, nullptr);
        const engine::Sprite* shadow = DrawnShadow();
        ASSERT_NE(shadow, nullptr);
        const engine::Vector3 feet = hero->transform().position();
        const engine::Vector3 oval = shadow->transform()->position();
        EXPECT_NEAR(oval.x, feet.x, 0.01f);
        // The oval's middle on the line the feet stand on, not a hand's breadth under it.
        EXPECT_NEAR(oval.y, feet.y, shadow->size().y / 2.f) << "feet at " << feet.y;
    }
}

TEST(Look, EveryOutfitWearingKindSaysWhereEachOutfitSlotSits) {
    testing_support::Scenario world;
    ASSERT_TRUE(world.Boot());
    // Check returns a list of faults, so an empty list is a pass, and a failure prints what is
    // wrong with that kind.
    for (int kind = 0; kind <= 24; ++kind) {
        const auto data = engine::SkeletonDataRegistry::Current().Find(EnemySkeletonRules::SkeletonName(kind));
        ASSERT_TRUE(data) << kind;
        EXPECT_EQ(EnemySkeletonRules::Check(*data, kind), std::vector<std::string>{}) << kind;
    }
    // A skeleton that lost an anchor is caught.
    auto broken = *engine::SkeletonDataRegistry::Current().Find(EnemySkeletonRules::SkeletonName(0));
    // The data was copied by value, so taking the anchor away here leaves the registry's skeleton
    // as it was.
    for (auto& slot : broken.slots)
        if (slot.name == "wear_hand") slot.at.reset();
    // Exactly one fault is expected, and the size is asserted before the first element is read.
    // The fault has to name the slot, or it wouldn't tell which anchor is gone.
    ASSERT_EQ(EnemySkeletonRules::Check(broken, 0).size(), 1u);
    EXPECT_NE(EnemySkeletonRules::Check(broken, 0)[0].find("wear_hand"), std::string::npos);
}

TEST(Look, AStageFiveEnemyDrawsItsOutfitOnItsSlots) {
    testing_support::Scenario world;
    StartRun(world, 5);
    auto* driver = engine::FindObjectOfType<UIGamePlayController>();
    engine::GameObject* hero = world.WithTag("Player");
    ASSERT_TRUE(driver && hero);
    // The enemy is put in by hand, three units to the hero's right, so the test doesn't wait for
    // the stage to send one.
    EnemyController* enemy = driver->PrepareEnemy(engine::Instantiate(
        "Enemy/0", {hero->transform().position().x + 3.f, UIGamePlayController::SpawnHeight(0), 0.f}));
    ASSERT_NE(enemy, nullptr);
    world.Step(3);
    BoxRecorder canvas;
    engine::RenderService::Current().SetCanvas(&canvas);
    world.Step();
    // The service was given a pointer to a local, so it is taken back before the canvas ends. No
    // step follows, so the slots read below are still as they were in the recorded frame.
    engine::RenderService::Current().SetCanvas(nullptr);

    const engine::SkeletonAnimation& sk = *enemy->skeletonAnimationHead;
    const engine::Transform& t = *sk.transform();
    int worn = 0;
    for (const char* name : EnemySkeletonRules::WearSlots()) {
        const engine::Slot* slot = sk.skeleton.FindSlot(name);
        ASSERT_NE(slot, nullptr) << name;
        // An empty slot means this outfit has nothing there. It is passed over, and the count of
        // worn pieces makes up for it at the end.
        if (!slot->attachment()) continue;
        ++worn;
        // A flipped skeleton mirrors its slots before the object's transform is applied: a slot at
        // (0.3, 1) is looked for at (-0.3, 1) of the object.
        const float side = sk.skeleton.flipX ? -1.f : 1.f;
        const engine::Vector2 at = t.TransformPoint({slot->data().at->x * side, slot->data().at->y, 0.f});
        const engine::Color colour = *slot->attachment()->color;
        bool drawn = false;
        // A box matches when its centre is within 0.001 of the slot and its red is the piece's red
        // times the skeleton's tint: 0.8 under a tint of 0.5 is looked for as 0.4, give or take
        // 0.02. Green and blue are not compared.
        for (const BoxRecorder::Box& b : canvas.boxes)
            drawn = drawn || (b.space == engine::DrawSpace::World && std::fabs(b.center.x - at.x) < 1e-3f &&
                              std::fabs(b.center.y - at.y) < 1e-3f &&
                              std::fabs(b.color.r - colour.r * sk.skeleton.color.r) < 0.02f);
        EXPECT_TRUE(drawn) << name << " of outfit " << enemy->idWear;
    }
    // Keeps the test from passing when the slots are all empty and nothing was compared.
    EXPECT_GE(worn, 2) << "outfit " << enemy->idWear;
}

// One frame of play drawn through a recorder.
BoxRecorder RecordFrame(testing_support::Scenario& world) {
    // Steps the world once with the recorder as canvas and returns the shapes by value. The canvas
    // is unset before the return, since the service would otherwise keep a pointer to a local that
    // is gone. Time moves on by that step, so positions read before the call are one step older
    // than the shapes.
    BoxRecorder canvas;
    engine::RenderService::Current().SetCanvas(&canvas);
    world.Step();
    engine::RenderService::Current().SetCanvas(nullptr);
    return canvas;
}

// Compares each axis by itself, so the reach is a square around B and not a circle: with BY at
// 100, a point 90 off on both axes still counts as near.
bool Near(engine::Vector2 a, engine::Vector2 b, float by) {
    return std::fabs(a.x - b.x) < by && std::fabs(a.y - b.y) < by;
}

TEST(Look, TheSkillCooldownCoversItsRoundButtonWithADisc) {
    testing_support::Scenario world;
    StartRun(world, 5);
    IconSkillController* icon = nullptr;
    // The icons are told apart by idSkill, as the order in which they are found says nothing about
    // the skill.
    for (IconSkillController* i : engine::FindObjectsOfType<IconSkillController>())
        if (i->idSkill == 0) icon = i;
    ASSERT_NE(icon, nullptr);
    icon->UseSkill();
    world.Step(30);
    // The cover must still be up after the thirty steps, or the frame recorded below would have no
    // disc to find.
    ASSERT_TRUE(icon->clipSkill->gameObject()->activeInHierarchy());
    const engine::Vector2 at = icon->transform()->position();
    // The cover's width, which the disc's diameter has to match within a pixel.
    const float side = icon->clipSkill->size().x;
    const BoxRecorder canvas = RecordFrame(world);
    bool disc = false;
    // The alpha limit keeps a solid round button face of the same size from being taken for the
    // see-through cover.
    for (const BoxRecorder::Box& d : canvas.discs)
        disc = disc || (d.space == engine::DrawSpace::Ui && Near(d.center, at, 1.f) &&
                        std::fabs(d.size.x - side) < 1.f && d.color.a < 0.9f);
    EXPECT_TRUE(disc) << "a see-through disc as wide as the button";
    // Smaller boxes at the same place are allowed, such as a picture on the button; one as wide as
    // the cover would show as a square.
    for (const BoxRecorder::Box& b : canvas.boxes)
        EXPECT_FALSE(b.space == engine::DrawSpace::Ui && Near(b.center, at, 1.f) && b.size.x >= side - 1.f)
            << "a square over the round button";
}

TEST(Look, AtTheFieldsLeftEndTheHeroShowsThroughTheJoystick) {
    testing_support::Scenario world;
    StartRun(world, 5);
    engine::GameObject* hero = world.WithTag("Player");
    engine::GameObject* stick = engine::GameObject::Find("Joystick");
    ASSERT_TRUE(hero && stick);
    // Puts the hero near the field's left end at his own height; the steps after it let the camera
    // follow.
    hero->transform().SetPosition({-11.f, hero->transform().position().y, 0.f});
    world.Step(10);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Where the hero stands on the interface's plane (pixels from the middle of a 1280-wide screen).
    const float heroX = (hero->transform().position().x - camera->center().x) / camera->halfWidth() * 640.f;
    const engine::Vector2 stickAt = stick->transform().position();
    // The test's own premise: unless the hero really stands behind the stick, its see-through
    // pieces would prove nothing. As a worked case, a hero 4 units left of the camera's centre
    // with a half width of 8 is at -4 / 8 * 640 = -320 pixels.
    ASSERT_LT(std::fabs(heroX - stickAt.x), 100.f) << "the hero stands under the stick";
    const BoxRecorder canvas = RecordFrame(world);
    int pieces = 0;
    // The stick may be drawn from boxes, discs and polygons alike, so the three lists are searched
    // for pieces whose centre lies within 100 pixels on both axes.
    for (const auto* list : {&canvas.boxes, &canvas.discs, &canvas.shapes})
        for (const BoxRecorder::Box& b : *list) {
            if (b.space != engine::DrawSpace::Ui || !Near(b.center, stickAt, 100.f)) continue;
            ++pieces;
            EXPECT_LE(b.color.a, 0.5f) << "a piece of the stick at " << b.center.x << ", " << b.center.y;
        }
    // Without a piece found, the alpha check above would never have run.
    EXPECT_GT(pieces, 0);
}

TEST(Look, SkillEffectsTakeTheColourOfTheBladeThatMadeThem) {
    std::vector<engine::Color> seen;
    for (const int weapon : {2, 9}) {
        SCOPED_TRACE(weapon);
        testing_support::Scenario world;
        ASSERT_TRUE(world.Boot(content::kStageLoading));
        G::Tutorial = 5;
        // The weapon is owned and chosen before the stage starts, so the hero comes in already
        // holding it.
        G::levelWeapon[static_cast<std::size_t>(weapon)] = 1;
        G::idWp = weapon;
        ASSERT_TRUE(content::StartStage(5));
        ASSERT_TRUE(world.StepUntil([] { return InScene("GamePlay"); }, 1200));
        world.Step(2);
        auto* hero = world.WithTag("Player")->GetComponent<PlayerController>();
        ASSERT_NE(hero->MeleeSkeleton(), nullptr);
        const engine::Slot* blade = hero->MeleeSkeleton()->skeleton.FindSlot("weapon");
        // Slot, attachment and colour are asserted in this order because each is read through the
        // one before it.
        ASSERT_TRUE(blade && blade->attachment() && blade->attachment()->color);
        const engine::Color colour = *blade->attachment()->color;
        for (const char* effect : {"EffectGP/SkillSwordAndShield", "EffectGP/Skill2Double", "EffectGP/Skill3Cloud"}) {
            SCOPED_TRACE(effect);
            engine::GameObject* go = engine::Instantiate(effect, hero->transform()->position());
            ASSERT_NE(go, nullptr);
            // Every sprite of the effect is compared, children included, so one part left in
            // another colour fails the test. Alpha is left out of the comparison.
            for (const engine::Sprite* sprite : go->GetComponentsInChildren<engine::Sprite>()) {
                ASSERT_TRUE(sprite->baseColor());
                EXPECT_FLOAT_EQ(sprite->baseColor()->r, colour.r);
                EXPECT_FLOAT_EQ(sprite->baseColor()->g, colour.g);
                EXPECT_FLOAT_EQ(sprite->baseColor()->b, colour.b);
            }
            engine::Destroy(go);
        }
        seen.push_back(colour);
    }
    ASSERT_EQ(seen.size(), 2u);
    // If both blades had one colour, effects of a fixed colour would pass the loop too. Blue alone
    // is compared, so the two weapons picked above must differ in it.
    EXPECT_NE(seen[0].b, seen[1].b) << "two blades, two colours";
}

// Where a world sprite is drawn: its centre and half its size, scaled as its objects are.
struct WorldBox {
    engine::Vector2 at, half;
};
// The scale's sign is dropped, since a mirrored object has a negative one and half a size must not
// be: 0.24 wide at a scale of -1 still gives a half of 0.12.
WorldBox BoxOf(const engine::Sprite& sprite) {
    const engine::Vector3 scale = sprite.transform()->lossyScale();
    return {sprite.transform()->position(),
            {sprite.size().x * std::fabs(scale.x) / 2.f, sprite.size().y * std::fabs(scale.y) / 2.f}};
}
// Boxes overlap when their centres are nearer than the sum of their halves on both axes. Touching
// edges don't count: halves of 0.12 and 0.3 are clear of each other from 0.42 on.
bool Overlap(const WorldBox& a, const WorldBox& b) {
    return std::fabs(a.at.x - b.at.x) < a.half.x + b.half.x && std::fabs(a.at.y - b.at.y) < a.half.y + b.half.y;
}

// The arena fighter's country flag is seen: as big as its picture, over the head beside the health bar, not a few
// pixels at the neck behind the head.
TEST(Look, AnArenaFightersFlagStandsOverItsHeadBesideItsHealthBar) {
    testing_support::Scenario world;
    ASSERT_TRUE(world.Boot("Shop"));
    const std::shared_ptr<engine::net::MemoryHub> hub = engine::net::MemoryHub::Create();
    // The in-memory transport goes in before the arena scene is loaded, so the match runs over it
    // from the start.
    engine::net::RoomService::Get().UseTransport(hub->NewClient());
    G::userName = "Alice";
    G::totalCoin = 25000;
    ArenaController::modePlay = 0;
    engine::SceneManager::LoadScene("GamePlayArena");
    // Gives null until the fighter, its flag and the flag's sprite are all there, so it serves
    // both as the condition to wait for and as the way to fetch the sprite afterwards.
    const auto flag = [] {
        const auto* fighter = dynamic_cast<const PlayerArena*>(ArenaFighter::Local());
        const engine::GameObject* shown = fighter && fighter->_flag ? fighter->_flag->_sprite.get() : nullptr;
        return shown ? shown->GetComponent<engine::Sprite>() : nullptr;
    };
    ASSERT_TRUE(world.StepUntil([&] { return flag() != nullptr; }, 600));
    world.Step(2);
    const engine::Transform& fighter = *ArenaFighter::Local()->transform();
    const engine::GameObject* bar = engine::GameObject::Find("BarHP");
    // The bar is found by name alone, so its parent is checked to be sure it belongs to this
    // fighter.
    ASSERT_TRUE(bar && bar->transform().parent() == &fighter);
    const WorldBox f = BoxOf(*flag()), hp = BoxOf(*bar->GetComponent<engine::Sprite>());
    // The stand-in's picture is 24 by 16 pixels, at 100 pixels a unit.
    EXPECT_NEAR(f.half.x * 2.f, 0.24f, 0.01f);
    EXPECT_NEAR(f.half.y * 2.f, 0.16f, 0.01f);
    // The flag's lower edge is measured, not its middle, from 1.5 units above the fighter's
    // position.
    EXPECT_GE(f.at.y - f.half.y, fighter.position().y + 1.5f) << "under the top of the head";
    EXPECT_FALSE(Overlap(f, hp)) << "on the health bar";
    EXPECT_LT(std::fabs(f.at.y - hp.at.y), 0.2f) << "beside the health bar";
}

TEST(Look, TheCampaignWinDialogPlaysItsRibbonThenIdles) {
    testing_support::Scenario world;
    StartRun(world, 5);
    // The win is called for directly, so the stage needn't be fought to its end.
    engine::FindObjectOfType<UIGamePlayController>()->Win();
    ASSERT_TRUE(world.StepUntil(
        [] {
            const auto* win = engine::FindObjectOfType<SystemWinController>();
            return win && win->isActiveAndEnabled();
        },
        600));
    const CompleteWinLose* ribbon = engine::FindObjectOfType<CompleteWinLose>();
    ASSERT_NE(ribbon, nullptr);
    const engine::SkeletonAnimation* sk = ribbon->skeleton.get();
    ASSERT_NE(sk, nullptr);
    // Read as soon as the dialog is up, while the entry should still be playing.
    EXPECT_EQ(sk->AnimationName(), "start");
    ASSERT_TRUE(world.StepUntil([sk] { return sk->AnimationName() == "idle"; }, 240));
    // Three more seconds show that the idle stays and neither ends nor gives way to the entry
    // again; the loop flag below confirms that it repeats.
    world.StepSeconds(3.f);
    EXPECT_EQ(sk->AnimationName(), "idle");
    EXPECT_TRUE(sk->state.GetCurrent(0)->loop());
}

} // namespace
