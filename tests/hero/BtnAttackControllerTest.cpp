// Where a finger on the attack or gun button sends its press, by mode, button, gun and the object
// under the finger.
#include "hero/BtnAttackController.h"
#include "hero/ArenaFighterPresses.h"
#include "hero/CoopMatchPresses.h"
#include "hero/PlayerController.h"
#include "platform/core/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/UiHitBox.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sends one held touch through a real button router and checks which receiver answers. For each
// row of the table a new world is built with three boxes to touch, a hero, an arena fighter and a
// co-op match, and the router is placed on one of the boxes. The arena and co-op receivers count
// their calls, while the hero's answer is read from its flags and its pending "EndTime" call. The
// checks compare every receiver with the row's handler, so a press that reaches a wrong one fails
// just as a lost one does.
class FakeArenaFighter : public ArenaFighterPresses {
  public:
    void OnclickAttack() override { ++attacks; }
    void OnclickGun() override { ++guns; }
    int attacks = 0, guns = 0;
};

class FakeCoopMatch : public CoopMatchPresses {
  public:
    void OnPlayerAttack() override { ++attacks; }
    void OnPlayerGun() override { ++guns; }
    int attacks = 0, guns = 0;
};

// ArenaWithoutFighter turns the arena mode on but leaves the router's arena fighter unset.
enum class Mode { Single, Arena, ArenaWithoutFighter, Coop };
// None expects all seven checks to come out false. HeroRelease means that the hero does not attack
// but has its "EndTime" call pending.
enum class Handler { None, HeroAttack, HeroGun, HeroRelease, ArenaAttack, ArenaGun, CoopAttack, CoopGun };

// One press and its expected receiver. The picked text must be one of the box names; any other
// text puts the finger on an empty spot.
struct Row {
    Mode mode;
    int button; // typeOFBtn
    int gun;
    const char* picked; // the object under the finger, "" for none
    Handler handler;
};

std::string Describe(const Row& r) {
    // Indexed by the value of Mode, so the names must keep the order of that enum, and a new mode
    // needs a name here.
    const char* modes[] = {"single", "arena", "arena without fighter", "co-op"};
    return std::string(modes[static_cast<int>(r.mode)]) + ", button " + std::to_string(r.button) + ", gun " +
           std::to_string(r.gun) + ", finger on " + (*r.picked ? r.picked : "nothing");
}

engine::GameObject* Box(const std::string& name, engine::Vector2 at, int layer) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    go->SetLayer(layer);
    go->AddComponent<engine::UiHitBox>(engine::Vector2{100.f, 100.f});
    return go;
}

TEST(BtnAttackController, RoutesEachPressToTheFighterOfTheMode) {
    // With button 1 and the finger off the gun box, guns 0 and 7 lead to the hero's release, but
    // gun 5 leads to nothing. That release goes to the hero in the arena too, though a press on
    // the gun box goes to the arena fighter there.
    const std::vector<Row> rows = {
        {Mode::Single, 0, 0, "Attack", Handler::HeroAttack},
        {Mode::Single, 0, 0, "Other", Handler::None},
        {Mode::Single, 0, 0, "", Handler::None},
        {Mode::Single, 0, 5, "Attack", Handler::HeroAttack},
        {Mode::Single, 1, 0, "Gun", Handler::HeroGun},
        {Mode::Single, 1, 0, "Other", Handler::HeroRelease},
        {Mode::Single, 1, 0, "", Handler::HeroRelease},
        {Mode::Single, 1, 7, "Attack", Handler::HeroRelease},
        {Mode::Single, 1, 5, "Gun", Handler::HeroGun},
        {Mode::Single, 1, 5, "Other", Handler::None},
        {Mode::Single, 2, 0, "Attack", Handler::None},
        {Mode::Arena, 0, 0, "Attack", Handler::ArenaAttack},
        {Mode::Arena, 1, 0, "Gun", Handler::ArenaGun},
        {Mode::Arena, 1, 5, "Gun", Handler::ArenaGun},
        {Mode::Arena, 1, 0, "Other", Handler::HeroRelease},
        {Mode::ArenaWithoutFighter, 0, 0, "Attack", Handler::None},
        {Mode::ArenaWithoutFighter, 1, 0, "Gun", Handler::None},
        {Mode::Coop, 0, 0, "Attack", Handler::CoopAttack},
        {Mode::Coop, 1, 0, "Gun", Handler::CoopGun},
        {Mode::Coop, 1, 5, "Gun", Handler::CoopGun},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Describe(row));
        // Built anew for each row, so no object, pending call or held finger is carried over from
        // the row before.
        testing_support::Scenario world;
        GameManager::ResetToDefaults();
        engine::LayerMask::SetLayerName(8, "BtnAtk");
        engine::LayerMask::SetLayerName(9, "BtnGun");
        auto* ui = engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
        ui->isUiCamera = true;
        // Half the height of the view: y runs from -360 to 360, which takes in the boxes at -200
        // and -250 and the empty spot at 300.
        ui->orthographicSize = 360.f;
        // The boxes are 100 wide and their centres at least 200 apart in x, so a finger at one
        // centre can't hit another box.
        const engine::Vector2 attackAt{300.f, -200.f}, gunAt{100.f, -250.f}, otherAt{-400.f, -200.f};
        engine::GameObject* attack = Box("Attack", attackAt, 8);
        engine::GameObject* gun = Box("Gun", gunAt, 9);
        Box("Other", otherAt, 0);

        // The hero's handlers work on its flags alone; it is not started (no skeletons in this world).
        auto* hero = engine::GameObject::Create("Player")->AddComponent<PlayerController>();
        // Done before the first step, so that the hero is never started.
        hero->SetEnabled(false);
        // Starts out true so that an attack can be told from a gun press: the attack must have
        // turned it off, the gun press must leave it on.
        hero->isGun = true;
        // The row's gun is set both on the hero and in the game state, so the two agree.
        hero->idGun = row.gun;
        GameManager::idGun = row.gun;
        auto* arena = engine::GameObject::Create("Arena")->AddComponent<FakeArenaFighter>();
        auto* coop = engine::GameObject::Create("Coop")->AddComponent<FakeCoopMatch>();
        GameManager::isArena = row.mode == Mode::Arena || row.mode == Mode::ArenaWithoutFighter;
        GameManager::isDefenseMultiplayer = row.mode == Mode::Coop;

        // Button 1 sits on the gun box; buttons 0 and 2 sit on the attack box.
        auto* router = (row.button == 1 ? gun : attack)->AddComponent<BtnAttackController>();
        router->typeOFBtn = row.button;
        router->Player = hero;
        if (row.mode == Mode::Arena) router->playerArena = arena;
        // Set in all modes, so a press sent to co-op by mistake is counted and fails the row.
        router->defensePUN = coop;

        const std::string picked = row.picked;
        const engine::Vector2 at = picked == "Attack"  ? attackAt
                                   : picked == "Gun"   ? gunAt
                                   : picked == "Other" ? otherAt
                                                       : engine::Vector2{0.f, 300.f};
        // One frame passes before the touch, so the new objects are running when it arrives.
        world.Step();
        // No end of the touch is ever sent: the finger stays down through the three frames that
        // follow.
        engine::Input::Touch(1, ui->WorldToScreenPoint(at), engine::TouchPhase::Began);
        world.Step(3);

        const Handler h = row.handler;
        EXPECT_EQ(hero->isAttack && !hero->isGun, h == Handler::HeroAttack);
        EXPECT_EQ(hero->isAttack && hero->isGun, h == Handler::HeroGun);
        // The pending call alone is not enough to tell a release, so the hero must not be
        // attacking either.
        EXPECT_EQ(!hero->isAttack && hero->IsInvoking("EndTime"), h == Handler::HeroRelease);
        EXPECT_EQ(arena->attacks > 0, h == Handler::ArenaAttack);
        EXPECT_EQ(arena->guns > 0, h == Handler::ArenaGun);
        EXPECT_EQ(coop->attacks > 0, h == Handler::CoopAttack);
        EXPECT_EQ(coop->guns > 0, h == Handler::CoopGun);
        // Every frame the finger stays down is one more press.
        if (h == Handler::ArenaAttack) {
            EXPECT_GE(arena->attacks, 2);
        }
    }
}

} // namespace
