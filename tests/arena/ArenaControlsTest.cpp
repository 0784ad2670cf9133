// The arena's joystick, jump and skill buttons under a player's finger, on four games in one room: the joystick
// runs the player's own fighter (and the camera follows it), the jump lifts it, a skill button starts the skill on
// every copy and cools down on its own screen only, and the buttons show the skills of the melee weapon the
// fighter holds. The closed emote panel lies under its button and takes no taps of its own; each fighter's bar shows
// its health, kills close together each keep their line of the feed, the roster at the top marks each side's
// players in the side's colour, and every kill streak's notice shows a picture.
#include "arena/LayerKill.h"
#include "arena/PlayerArena.h"
#include "hero/ComboNoti.h"
#include "hero/IconSkillController.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/GlyphTable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "platform/ui/UiPicker.h"
#include "play/UIGamePlayController.h"
#include "support/ArenaFighterWorlds.h"
#include "support/RecordingCanvasFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::ArenaFighterWorlds;
using testing_support::Copy;
using testing_support::kNames;
using testing_support::Own;

// FingerUp finds the touch that FingerDown began by this id, so both must use the same one. A test
// holds at most one finger per game.
constexpr int64_t kFinger = 3;

// The offset is added in the UI camera's world units before the projection, so it isn't in pixels.
// A missing object fails the test through EXPECT, since ASSERT can't be used in a function that
// returns a value; the early return then avoids a null dereference.
engine::Vector2 ScreenOf(const std::string& name, engine::Vector2 offset = {}) {
    engine::GameObject* go = engine::GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    if (!go) return {};
    const engine::Vector3 at = go->transform().position();
    return engine::Camera::ui()->WorldToScreenPoint(engine::Vector2{at.x, at.y} + offset);
}
// The touch stays down until FingerUp, so the frames stepped in between are the length of the
// press. It acts on the game current at the call, hence its use inside peers_->Run.
void FingerDown(const std::string& name, engine::Vector2 offset = {}) {
    engine::Input::Touch(kFinger, ScreenOf(name, offset), engine::TouchPhase::Began);
}
// The finger lifts where it last was, without looking up the button again, so this works even if
// the button has been hidden since. With no such touch it does nothing.
void FingerUp() {
    for (const engine::TouchPoint& t : engine::Input::touches())
        if (t.fingerId == kFinger) engine::Input::Touch(kFinger, t.position, engine::TouchPhase::Ended);
}
// Whether the named object is out (a hidden one is not found).
bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
// The index counts from 0 and the object names from 1: Skill(2) looks for BtnSkill3. A hidden
// button gives null.
IconSkillController* Skill(int i) {
    engine::GameObject* go = engine::GameObject::Find("BtnSkill" + std::to_string(i + 1));
    return go ? go->GetComponent<IconSkillController>() : nullptr;
}
// Every sign must agree: the icon isn't ready, its clip overlay is out and its hit box is off. A
// hidden button counts as not cooling, so a false result alone doesn't prove that the button is
// there.
bool Cooling(int i) {
    IconSkillController* icon = Skill(i);
    return icon && !icon->ready() && icon->clipSkill && icon->clipSkill->gameObject()->activeInHierarchy() &&
           !icon->GetComponent<engine::UiHitBox>()->enabled();
}

class ArenaControls : public ArenaFighterWorlds {};

// The finger is held through 30 frames and then lifted; positions read before, during and after
// show that the run starts, stops at once and moves no other player's own fighter.
TEST_F(ArenaControls, TheJoystickRunsTheOwnFighterAndLetsGoWhenTheFingerLifts) {
    EnterAndMeet();
    const int player = 1;
    const float from = peers_->Get(player, [] { return Own()->transform()->position().x; });
    // 120 units left of the stick's centre, with no vertical part, asks for a plain run to the
    // left.
    peers_->Run(player, [] { FingerDown("Joystick", {-120.f, 0.f}); });
    Step(30);
    peers_->Run(player, [] {
        // Run is 0 while the fighter runs left and -1 once it stands, so 0 does not mean standing
        // still here.
        EXPECT_EQ(Own()->Run, 0);
        EXPECT_FALSE(Own()->isright);
        EXPECT_TRUE(Shown("LightThumb"));
        EXPECT_TRUE(Shown("LightLeft"));
        EXPECT_FALSE(Shown("LightRight"));
    });
    const float left = peers_->Get(player, [] { return Own()->transform()->position().x; });
    // 30 frames are 0.5 s, so about 2 units are covered; the limit of 1.5 leaves room for the
    // frames before the run starts.
    EXPECT_LT(left, from - 1.5f) << "about 4 units a second for half a second";
    peers_->Run(player, [] { FingerUp(); });
    Step(2);
    peers_->Run(player, [] {
        EXPECT_EQ(Own()->Run, -1);
        EXPECT_FALSE(Shown("LightThumb"));
        EXPECT_FALSE(Shown("LightLeft"));
    });
    // Read after the lift has been handled: 20 more frames must leave exactly this value, so the
    // fighter may not slide on.
    const float stopped = peers_->Get(player, [] { return Own()->transform()->position().x; });
    Step(20);
    EXPECT_FLOAT_EQ(peers_->Get(player, [] { return Own()->transform()->position().x; }), stopped);
    // The other players' fighters stood where they were.
    for (int w = 0; w < kPlayers; ++w)
        if (w != player) {
            // 6 is the x at which these fighters stand after EnterAndMeet; a change to that start
            // position must be made here too.
            EXPECT_FLOAT_EQ(peers_->Get(w, [] { return Own()->transform()->position().x; }), 6.f) << w;
        }
    // The player's camera keeps its own fighter in view; each of the others' stays on theirs.
    for (int w = 0; w < kPlayers; ++w)
        peers_->Run(w, [] {
            // The camera stays 2 units left of the game's own fighter: for one standing at x = 6
            // it is at 4.
            EXPECT_FLOAT_EQ(engine::GameObject::Find("Main Camera")->transform().position().x,
                            Own()->transform()->position().x - 2.f);
        });
    // Every copy follows the runner.
    EXPECT_NEAR(peers_->Get(0, [] { return Copy(kNames[1])->transform()->position().x; }), stopped, 0.1f);
}

TEST_F(ArenaControls, TheClosedEmotePanelTakesNoTapsButOnItsButton) {
    EnterAndMeet();
    peers_->Run(0, [] {
        // A default Vector2 is the origin of the UI camera's world. A closed panel that still took
        // taps would be picked here instead of nothing.
        EXPECT_EQ(engine::UiPicker::Pick(engine::Camera::ui()->WorldToScreenPoint(engine::Vector2{})), nullptr)
            << "the middle of the field";
        // The pick must return the button's own hit box, not that of the panel lying under it.
        const engine::UiHitBox* onButton = engine::UiPicker::Pick(ScreenOf("BtnEmo"));
        ASSERT_NE(onButton, nullptr);
        EXPECT_EQ(onButton->gameObject()->name(), "BtnEmo");
    });
}

TEST_F(ArenaControls, TheJumpButtonLiftsTheFighterUntilItLands) {
    EnterAndMeet();
    const int player = 2;
    // The finger is down for a single frame, so the jump has to start from the tap and carry on
    // without a hold.
    peers_->Run(player, [] { FingerDown("BtnJump"); });
    Step(1);
    peers_->Run(player, [] { FingerUp(); });
    EXPECT_TRUE(peers_->Get(player, [] { return Own()->isJump; }));
    Step(10);
    EXPECT_GT(peers_->Get(player, [] { return Own()->transform()->position().y; }), 0.5f);
    // Landing needs both signs, the flag cleared and the height back at 0.2 or below, within 180
    // frames (3 s).
    ASSERT_TRUE(StepUntil(
        [&] { return peers_->Get(player, [] { return !Own()->isJump && Own()->transform()->position().y <= 0.2f; }); },
        180));
}

TEST_F(ArenaControls, ASkillButtonStartsTheSkillOnEveryCopyAndCoolsDownOnItsOwnScreen) {
    EnterAndMeet();
    const int player = 3;
    // The fists have two skills; the third button shows with a weapon that has one.
    for (int w = 0; w < kPlayers; ++w)
        peers_->Run(w, [] {
            ASSERT_EQ(Own()->idWp, 0);
            EXPECT_FALSE(Shown("BtnSkill3"));
            // The list keeps three entries even while the third button is hidden, so an index into
            // it doesn't depend on the weapon held.
            ASSERT_EQ(Own()->allSkill.size(), 3u);
            EXPECT_EQ(Own()->allSkill[0].get(), Skill(0)->gameObject());
        });
    // Melee weapon 3 has a third skill. The same 3 picks the row of the sprite and cooldown tables
    // used below, so they must change together.
    peers_->Run(player, [] { Own()->FixWeapon(0, 3); });
    Step(5);
    peers_->Run(player, [] {
        // A failed ASSERT leaves only this lambda, not the test. Here it keeps the loop below from
        // using a null button.
        ASSERT_NE(Skill(2), nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Skill(i)->GetComponent<engine::Sprite>()->spriteName(),
                      IconSkillController::nameSpriteSkillHero[3][static_cast<std::size_t>(i)]);
        FingerDown("BtnSkill2");
    });
    Step(1);
    peers_->Run(player, [] { FingerUp(); });
    Step(2);
    peers_->Run(player, [] {
        EXPECT_TRUE(Own()->isSkill2);
        EXPECT_TRUE(Cooling(1));
        // Each button has its own cooldown: starting the second skill must leave the first and the
        // third ready.
        EXPECT_FALSE(Cooling(0));
        EXPECT_FALSE(Cooling(2));
    });
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        // The lambda captures nothing, so the 3 is written out; it has to match the player chosen
        // at the top of the test.
        EXPECT_TRUE(peers_->Get(w, [] { return Copy(kNames[3])->isSkill2; }));
        if (w != player) {
            // The skill is seen in every game, but the cooldown belongs to the presser's screen
            // alone.
            EXPECT_FALSE(peers_->Get(w, [] { return Cooling(1); }));
        }
    }
    // A tap while it cools down reaches nobody; once the skill has ended it is still refused.
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(player, [] { return !Own()->isSkill2; }); }, 600));
    // The skill has ended by now, so isSkill2 could only turn true again through this second tap.
    peers_->Run(player, [] { FingerDown("BtnSkill2"); });
    Step(1);
    peers_->Run(player, [] { FingerUp(); });
    Step(2);
    EXPECT_FALSE(peers_->Get(player, [] { return Own()->isSkill2; }));
    // The cooldown runs out: the button takes taps again.
    const float seconds = IconSkillController::timeCoolDown[3][1];
    // The cooldown in frames plus one second to spare: 8 s, for example, would make 480 + 60 = 540
    // frames. The part already elapsed isn't subtracted.
    Step(static_cast<int>(seconds * 60.f) + 60);
    EXPECT_FALSE(peers_->Get(player, [] { return Cooling(1); }));
}

// The bar over a fighter's head, as a copy shows it.
engine::ClippedSprite* BarOf(PlayerArena* fighter) {
    // A fighter may carry several clipped sprites, so the bar is told apart by its object's name.
    for (engine::ClippedSprite* fill : fighter->gameObject()->GetComponentsInChildren<engine::ClippedSprite>())
        if (fill->gameObject()->name() == "Fill") return fill;
    // Null means the fighter has no such bar; callers check before using it.
    return nullptr;
}

// One fighter is hit and another left alone, then every game is asked about every copy, so both a
// shortened and a full bar are checked on each screen.
TEST_F(ArenaControls, EachFightersBarShowsItsHealthInItsSidesColourOnEveryCopy) {
    EnterAndMeet();
    const int a = 0, v = Opponent(0);
    SendHit(a, v, a, {1000, 1.f, 0});
    Step(3);
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        peers_->Run(w, [&] {
            for (const std::string& name : kNames) {
                PlayerArena* f = Copy(name);
                engine::ClippedSprite* bar = BarOf(f);
                ASSERT_NE(bar, nullptr) << name;
                // The clip's x is 0 for a full bar and goes negative as health falls, so the bar
                // must match the copy's own clipHealthX.
                EXPECT_FLOAT_EQ(bar->clipRect().x, f->clipHealthX) << name;
                ASSERT_TRUE(bar->baseColor().has_value());
                // Two booleans are compared, so it holds both ways: team 0 must have more blue
                // than red, and the other team must not.
                EXPECT_EQ(bar->baseColor()->b > bar->baseColor()->r, f->team == 0) << name << ": blue for blue";
            }
            EXPECT_LT(BarOf(Copy(kNames[v]))->clipRect().x, -0.1f) << "the hit shows";
            EXPECT_FLOAT_EQ(BarOf(Copy(kNames[a]))->clipRect().x, 0.f) << "untouched: full";
            // The player's own bar at the top of the screen.
            const auto* own = engine::GameObject::Find("HealthBar")->GetComponent<engine::ClippedSprite>();
            // Own() differs from game to game, so this checks the screen bar against that game's
            // fighter and not the victim's.
            EXPECT_FLOAT_EQ(own->clipRect().x, Own()->clipHealthX);
        });
    }
}

TEST_F(ArenaControls, TheAmmunitionGaugeShowsInTheGunFormOnTheOwnScreen) {
    EnterAndMeet();
    const int player = 1;
    EXPECT_FALSE(peers_->Get(player, [] { return Shown("SystemBullet"); })) << "the fists";
    peers_->Run(player, [] { Own()->FixWeapon(1, 4); });
    Step(3);
    // The change to the gun form takes some frames, so the test waits for isGun before it looks at
    // the gauge.
    peers_->Run(player, [] { Own()->OnclickGun(); });
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(player, [] { return Own()->isGun; }); }, 60));
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(player, [] { return Shown("Pip15"); }); }, 120))
        << "a full magazine lights every icon";
    EXPECT_TRUE(peers_->Get(player, [] { return Shown("SystemBullet"); }));
    peers_->Run(player, [] {
        const int size = static_cast<int>(Own()->maxBulletGun);
        ASSERT_GT(size, 0);
        // The cast drops any fraction: 15.5 would become 15 and fail here, before the text is
        // compared with a rounded size.
        EXPECT_EQ(static_cast<float>(size), Own()->maxBulletGun) << "a whole magazine";
        EXPECT_EQ(engine::GameObject::Find("BulletText")->GetComponent<engine::TextMesh>()->text(),
                  std::to_string(Own()->countBullet) + " / " + std::to_string(size));
    });
    EXPECT_FALSE(peers_->Get(0, [] { return Shown("SystemBullet"); })) << "another player's screen";
}

// The hold is set directly on the fighter's fields instead of by a finger, so the charge time
// starts from a known 0.
TEST_F(ArenaControls, TheChargeGunsBarFillsInTwoSecondsOfHoldAndEmptiesAfterTheRelease) {
    EnterAndMeet();
    const int player = 2;
    peers_->Run(player, [] { Own()->FixWeapon(1, 5); });
    Step(3);
    peers_->Run(player, [] { Own()->OnclickGun(); });
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(player, [] { return Own()->isGun; }); }, 60));
    const auto bar = [&] {
        return peers_->Get(player, [] {
            // 99 stands for a missing gauge. It lies outside the bar's range of -1 to 0, so each
            // expectation on the bar fails on it.
            engine::GameObject* go = engine::GameObject::Find("ChargeBar");
            return go ? go->GetComponent<engine::ClippedSprite>()->clipRect().x : 99.f;
        });
    };
    EXPECT_EQ(bar(), -1.f) << "empty before the hold";
    peers_->Run(player, [] {
        Own()->isFocus = true;
        Own()->crrTime = 0.f;
    });
    Step(60);
    // From -1 to 0 in 2 s, 60 frames give -1 + 1/2 = -0.5. One frame moves the bar by 1/120, so
    // the tolerance allows about two frames.
    EXPECT_NEAR(bar(), -0.5f, 0.02f) << "half after 1 s";
    // 60 + 75 = 135 frames are 2.25 s, past the full charge, so the bar must have stopped at
    // exactly 0.
    Step(75);
    EXPECT_EQ(bar(), 0.f) << "full from 2 s on";
    peers_->Run(player, [] { Own()->Gun6(); });
    // 12 frames are 0.2 s, twice the 0.1 s after which the bar should be empty.
    Step(12);
    EXPECT_EQ(bar(), -1.f) << "empty 0.1 s after the release";
    EXPECT_EQ(peers_->Get(0, [] { return engine::GameObject::Find("ChargeBar") != nullptr; }), false)
        << "another player's screen shows no gauge";
}

TEST_F(ArenaControls, KillsCloseTogetherEachKeepALineOfTheFeed) {
    EnterAndMeet();
    peers_->Run(0, [] {
        ArenaController* arena = ArenaController::Find();
        // Both kills are reported in the same frame, with no step between them, so the second must
        // not replace or cover the first.
        arena->SetKillerWorld("Anna", 0, "Bert", 1);
        arena->SetKillerWorld("Cira", 1, "Anna", 0);
    });
    Step(1);
    peers_->Run(0, [] {
        const engine::Transform& feed = engine::GameObject::Find("KillFeed")->transform();
        // The count is asserted first because the lines below fetch both children by index.
        ASSERT_EQ(feed.childCount(), 2);
        EXPECT_FLOAT_EQ(feed.GetChild(0)->localPosition().y, 0.f);
        EXPECT_LT(feed.GetChild(1)->localPosition().y, -20.f) << "the later one under the first";
    });
}

TEST_F(ArenaControls, ADeadPlayerSeesTheSecondsToItsRespawn) {
    EnterAndMeet();
    const int a = 0, v = Opponent(0);
    EXPECT_FALSE(peers_->Get(v, [] { return Shown("Respawn"); }));
    // The two hits together bring the victim down; the wait below is on its death and not on a
    // number of frames.
    SendHit(a, v, a, {2110, 1.f, 0});
    SendHit(a, v, a, {2110, 1.f, 0});
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(v, [] { return Own()->isDeath; }); }, 30));
    // The count starts once the fighter has fallen and gone back to its base.
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(v, [] { return Own()->timeHoiSinh > 0.f; }); }, 180));
    Step(2);
    peers_->Run(v, [] {
        ASSERT_TRUE(Shown("Respawn"));
        // The cast cuts the seconds down to a whole number: with 4.9 s left the text is 4.
        EXPECT_EQ(engine::GameObject::Find("Respawn")->GetComponent<engine::TextMesh>()->text(),
                  std::to_string(static_cast<int>(Own()->timeHoiSinh)));
    });
    EXPECT_FALSE(peers_->Get(a, [] { return Shown("Respawn"); })) << "the killer's screen";
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(v, [] { return !Own()->isDeath; }); }, 60 * 30));
    Step(2);
    EXPECT_FALSE(peers_->Get(v, [] { return Shown("Respawn"); }));
}

// The colour a picture is drawn in.
class ColourCanvas : public testing_support::RecordingCanvas {
  public:
    std::vector<engine::Color> colours;
    // Only the colour is kept; place, size and angle are dropped because the roster test doesn't
    // compare them.
    void FillRect(engine::DrawSpace, engine::Vector2, engine::Vector2, float, engine::Color c) override {
        colours.push_back(c);
    }
    void Line(engine::DrawSpace, engine::Vector2, engine::Vector2, float, engine::Color c) override {
        colours.push_back(c);
    }
};

TEST_F(ArenaControls, TheRosterMarksEachSidesPlayersInTheSidesColour) {
    EnterAndMeet();
    // With four players, two in team 1 leave two for team 0, which is what the four square names
    // below rely on.
    ASSERT_EQ(std::count(teams_.begin(), teams_.end(), 1), 2) << "two players a side";
    for (int world = 0; world < kPlayers; ++world)
        peers_->Run(world, [] {
            // The first entry spells out std::pair so that the list's type can be deduced; the
            // others are converted to it. Team 1 is red and 0 is blue.
            for (const auto& [name, team] : {std::pair{"Red0", 1}, {"Red1", 1}, {"Blue0", 0}, {"Blue1", 0}}) {
                engine::GameObject* square = engine::GameObject::Find(name);
                ASSERT_NE(square, nullptr) << name;
                ColourCanvas canvas;
                square->GetComponent<engine::Sprite>()->Draw(canvas);
                // Without this check a square that drew nothing would pass, as the loop below
                // would have no colour to compare.
                ASSERT_FALSE(canvas.colours.empty()) << name;
                const engine::Color side = LayerKill::SideColour(team);
                for (const engine::Color& c : canvas.colours) {
                    // The margin of 0.01 is wider than one step of an 8-bit channel (1/255, about
                    // 0.004). Alpha isn't compared.
                    EXPECT_NEAR(c.r, side.r, 0.01f) << name;
                    EXPECT_NEAR(c.g, side.g, 0.01f) << name;
                    EXPECT_NEAR(c.b, side.b, 0.01f) << name;
                }
            }
        });
}

TEST_F(ArenaControls, TwoKillsInARowAnnounceADoubleKillWithAPictureOnTheKillersScreen) {
    EnterAndMeet();
    const int killer = 0;
    std::vector<int> victims;
    for (int i = 0; i < kPlayers; ++i)
        if (teams_[i] != teams_[killer]) victims.push_back(i);
    // Two different victims are needed, so that the second kill doesn't have to wait for the first
    // victim's respawn.
    ASSERT_EQ(victims.size(), 2u);
    // An empty string means that no notice, or none with a sprite, is out. It runs in whichever
    // game it is passed to.
    const auto notice = [] {
        const engine::GameObject* go = engine::GameObject::Find("ComboNoti");
        const engine::Sprite* icon = go ? go->GetComponentInChildren<engine::Sprite>() : nullptr;
        return icon ? icon->spriteName() : std::string();
    };
    for (std::size_t k = 0; k < victims.size(); ++k) {
        SendHit(killer, victims[k], killer, {2110, 1.f, 0});
        SendHit(killer, victims[k], killer, {2110, 1.f, 0});
        const int v = victims[k];
        ASSERT_TRUE(StepUntil([&] { return peers_->Get(v, [] { return Own()->isDeath; }); }, 30));
        Step(2);
        // The first kill (k = 0) must announce nothing and the second must name the double kill,
        // so the notice comes from the streak and not from each kill.
        EXPECT_EQ(peers_->Get(killer, notice), k == 0 ? "" : "Double_kill") << "after kill " << k + 1;
    }
    peers_->Run(killer, [&] {
        // The sprite name alone proves no picture: the glyph table must also have an entry under
        // it.
        EXPECT_NE(engine::GlyphTable::Current().Find(notice()), nullptr) << "drawn as a picture, not a plain box";
    });
    for (int other : {victims[0], victims[1]})
        EXPECT_EQ(peers_->Get(other, notice), "") << "a victim's screen";
}

} // namespace
