/*
 * Runs the tutorial as a state machine over the pair GameManager::Tutorial and TutorialNoSave.
 * Because that pair is static, a new hand carries on where the last one stopped. A tap finds the
 * row for the pair, and Press sends the row's button to the menu root, the stage button or the
 * hero directly, and to other screens through TutorialPressTarget. LateUpdate only keeps the
 * hand's size, and OnClickWrongTut only shows a ring at the hand.
 */
#include "menus/TutorialController.h"

#include "hero/PlayerController.h"
#include "menus/MenuKeys.h"
#include "menus/SelectMapController.h"
#include "menus/StageController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiHitBox.h"
#include "state/GameManager.h"

#include <array>
#include <cmath>

namespace {

using P = TutorialPress;

// t and n are matched against the state before the tap; newT and newN replace it. Row {0, 4} leads
// back to itself, so its tap can repeat. A result with no row of its own, such as {1, 5}, leaves
// the hand idle until the state is changed elsewhere.
struct Row {
    int t, n, newT, newN;
    bool closeBox;
    TutorialPress press;
};

// The whole path of the tutorial, one row per tap; any other pair changes nothing and presses nothing.
constexpr std::array<Row, 20> kRows{{
    {0, 0, 0, 1, false, P::Map1},          {0, 1, 0, 2, false, P::StageMyself},
    {0, 2, 0, 3, true, P::Attack},         {0, 3, 0, 4, true, P::Gun},
    {0, 4, 0, 4, false, P::Gun},           {0, 5, 1, 5, false, P::Skill1},
    {1, 0, 1, 1, false, P::Shop},          {1, 1, 1, 2, false, P::WeaponDialog},
    {1, 2, 2, 10, false, P::Upgrade},      {2, 10, 2, 1, false, P::UpgradeClose},
    {2, 0, 2, 1, false, P::Shop},          {2, 1, 2, 2, false, P::GunTab},
    {2, 2, 2, 3, false, P::GunDialog},     {2, 3, 3, 10, false, P::Upgrade},
    {3, 10, 3, 1, false, P::UpgradeClose}, {3, 0, 3, 1, false, P::Shop},
    {3, 1, 4, 10, false, P::SkinTab},      {4, 10, 4, 0, false, P::Back},
    {4, 0, 4, 1, false, P::Map1},          {4, 1, 5, 1, false, P::StageMyself},
}};

struct TutorialLog : engine::WorldService {
    std::vector<TutorialTap> taps;
};

} // namespace

// The reference is into the current world's vector, whose elements may move when another tap is
// logged.
const std::vector<TutorialTap>& TutorialTaps() { return engine::World::Current().Service<TutorialLog>().taps; }

// WeaponDialog and GunDialog give the same text; the state pair stored with each tap tells them
// apart.
const char* TutorialController::PressName(TutorialPress press) {
    switch (press) {
    case P::None:
        return "";
    case P::Map1:
        return "OnclickMap1";
    case P::StageMyself:
        return "OnclickMyself";
    case P::Attack:
        return "OnclickAttack";
    case P::Gun:
        return "OnclickGun";
    case P::Skill1:
        return "OnclickSkill1";
    case P::Shop:
        return "OnclickShop";
    case P::WeaponDialog:
        return "checkDialog(0)";
    case P::Upgrade:
        return "OnclickUpgrade";
    case P::UpgradeClose:
        return "OnclickClose";
    case P::GunTab:
        return "SetWhenBtnShopAll(1)";
    case P::GunDialog:
        return "checkDialog(0)";
    case P::SkinTab:
        return "SetWhenBtnShopAll(2)";
    case P::Back:
        return "OnclickBack";
    }
    return "";
}

void TutorialController::Update() {
    // The object search runs only in a frame where Return goes down, because the key is tested
    // first.
    if (engine::Input::GetKeyDown(engine::KeyCode::Return) && !engine::FindObjectOfType<MenuKeys>())
        OnclickHandtutorial();
}

void TutorialController::LateUpdate() {
    // Placed under the menu's units or under a play button's pixels, the hand keeps one size on screen.
    engine::Transform* t = transform();
    const float lossy = t->lossyScale().x;
    const float local = t->localScale().x;
    // Both scales must be positive, as a zero would divide by zero or never grow back. The
    // tolerance avoids rewriting a scale that already fits.
    if (lossy > 0.f && local > 0.f && std::abs(lossy - kPixelsPerUnit) > 1e-3f) {
        // With a parent scale of 50 and a local scale of 1, lossy is 50 and s becomes 2, which
        // gives 100 on screen.
        const float s = local * kPixelsPerUnit / lossy;
        t->SetLocalScale({s, s, 1.f});
    }
}

void TutorialController::OnclickHandtutorial() {
    // Return arrives here too, so a disabled box blocks the key as well as the finger. A hand
    // without a box accepts taps.
    if (_box && !_box->enabled()) return;
    using G = GameManager;
    // Copied before the state is overwritten, since the log needs the values from before the tap.
    const int t = G::Tutorial, n = G::TutorialNoSave;
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (r.t == t && r.n == n) row = &r;
    if (!row) return;
    G::Tutorial = row->newT;
    G::TutorialNoSave = row->newN;
    if (row->closeBox) StartCoroutine(CloseBox(), "CloseBox");
    // The log entry goes in before the press, which may load another scene or destroy this hand.
    auto& log = engine::World::Current().Service<TutorialLog>().taps;
    log.push_back({t, n, row->newT, row->newN, ""});
    const std::size_t entry = log.size() - 1;
    // The entry is found again by index because the vector may have grown during the press. The
    // hand itself may be gone by now, so nothing after Press may use its members; the row is in a
    // constant table and PressName is static.
    if (Press(row->press)) engine::World::Current().Service<TutorialLog>().taps[entry].pressed = PressName(row->press);
}

// True only when the button was found and pressed. On false the log entry keeps an empty name, but
// the tutorial state has already moved on.
bool TutorialController::Press(TutorialPress press) {
    engine::GameObject* target = _target.get();
    if (!target) return false;
    switch (press) {
    case P::Map1:
    case P::Shop:
    case P::Back: {
        auto* root = target->GetComponent<SelectMapController>();
        if (!root) return false;
        if (press == P::Map1)
            root->OnclickMap1();
        else if (press == P::Shop)
            root->OnclickShop();
        else
            root->OnclickBack();
        return true;
    }
    case P::StageMyself: {
        auto* stage = target->GetComponent<StageController>();
        if (!stage) return false;
        stage->OnclickMyself();
        return true;
    }
    case P::Attack:
    case P::Gun:
    case P::Skill1: {
        auto* hero = target->GetComponent<PlayerController>();
        if (!hero) return false;
        if (press == P::Attack) {
            hero->OnclickAttack();
        } else if (press == P::Gun) {
            hero->OnclickGun();
        } else {
            // Skill 1 is pressed through its button, as the player's finger would.
            engine::GameObject* skill = hero->allSkill[0].get();
            auto* button = skill ? skill->GetComponent<engine::Button>() : nullptr;
            if (!button) return false;
            // A whole tap: the skill buttons act on the finger going down, others on the click.
            button->Press();
            button->Release();
            button->Click();
        }
        return true;
    }
    case P::None:
        return false;
    // The remaining values belong to shop screens. False here means either that the target has no
    // such component or that the screen declined the press.
    default: {
        auto* screen = target->GetComponent<TutorialPressTarget>();
        return screen && screen->PressForTutorial(press);
    }
    }
}

engine::Routine TutorialController::CloseBox() {
    if (_box) _box->SetEnabled(false);
    co_await engine::Wait(kCloseSeconds);
    // Tested again because the box is held weakly and may have been destroyed during the wait.
    if (_box) _box->SetEnabled(true);
}

void TutorialController::OnClickWrongTut() {
    if (!_hand) return;
    engine::GameObject* ring = engine::Instantiate(_tutZoom, _hand->transform().position());
    if (!ring) return;
    auto* sprite = ring->GetComponentInChildren<engine::Sprite>();
    // The sprite's own transform grows when there is one, otherwise the ring's root.
    engine::Transform* grow = sprite ? sprite->transform() : &ring->transform();
    // The callback holds the ring weakly, so a ring destroyed before the 0.6 seconds are over is
    // not destroyed twice.
    const engine::WeakRef<engine::GameObject> keep = ring;
    engine::Tween::Scale(grow, {2.f, 2.f, 2.f}, 0.6f).OnComplete([keep] {
        if (keep) engine::Destroy(keep.get());
    });
}
