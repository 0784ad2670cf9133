#include "menus/MenuKeys.h"

#include "menus/TutorialController.h"
#include "platform/core/Camera.h"
#include "platform/core/ScreenSpace.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextInputField.h"
#include "platform/ui/UiHitBox.h"
#include "platform/ui/UiPicker.h"
#include "shell/ButtonShortcut.h"
#include "shell/DialogKeys.h"

#include <algorithm>
#include <cmath>

namespace {

using K = engine::KeyCode;

constexpr engine::Color kHighlight{1.f, 0.86f, 0.25f, 1.f};
// Over the button's picture and caption.
constexpr int kAboveButton = 8;

struct ScreenClock : engine::WorldService {
    uint64_t shown = 0;
};

engine::Vector2 OnScreen(const engine::Button& button) {
    const auto* box = button.GetComponent<engine::UiHitBox>();
    const engine::Vector3 p = button.transform()->position();
    return engine::ScreenSpace::Of(box ? box->space() : engine::DrawSpace::Ui).ToScreen({p.x, p.y});
}

// The hand's ring area answers taps beside the hand, not keys.
bool OfHand(const engine::Button& b) {
    return !b.GetComponent<TutorialController>() && b.gameObject()->GetComponentInParent<TutorialController>();
}

// A key that went down this frame and clicked nothing yet; taking it keeps it from clicking anything else.
bool Down(K key) { return ButtonShortcut::Fresh(key); }

void Take(K key) { ButtonShortcut::Use(key); }

bool BoundTo(const engine::Button& b, K key) {
    if (const auto* shortcut = b.GetComponent<ButtonShortcut>())
        if (std::find(shortcut->keys().begin(), shortcut->keys().end(), key) != shortcut->keys().end()) return true;
    if (const auto* own = b.GetComponent<MenuKey>())
        if (std::find(own->keys.begin(), own->keys.end(), key) != own->keys.end()) return true;
    return false;
}

bool TypingInto(const engine::GameObject& dialog) {
    for (const engine::TextInputField* field : dialog.GetComponentsInChildren<engine::TextInputField>())
        if (field->isActiveAndEnabled()) return true;
    return false;
}

engine::Button* BoundButton(const std::vector<engine::Button*>& buttons, K key) {
    const auto it =
        std::find_if(buttons.begin(), buttons.end(), [key](const engine::Button* b) { return BoundTo(*b, key); });
    return it == buttons.end() ? nullptr : *it;
}

// The nearest button from FROM in the direction (DX, DY) on the screen (y grows downwards): it has to lie more
// that way than across it, and a step across counts twice a step along.
engine::Button* Toward(const std::vector<engine::Button*>& buttons, const engine::Button& from, float dx, float dy) {
    const engine::Vector2 a = OnScreen(from);
    engine::Button* best = nullptr;
    float bestScore = 0.f;
    for (engine::Button* b : buttons) {
        if (b == &from) continue;
        const engine::Vector2 p = OnScreen(*b);
        const float along = (p.x - a.x) * dx + (p.y - a.y) * dy;
        const float across = std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx);
        if (along <= 1.f || across > along * 2.f) continue;
        const float score = along + 2.f * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

} // namespace

void MenuScreen::OnEnable() { shownAt = ++engine::World::Current().Service<ScreenClock>().shown; }

MenuScreen* MenuKeys::Top() {
    MenuScreen* top = nullptr;
    for (MenuScreen* screen : engine::FindObjectsOfType<MenuScreen>())
        if (screen->gameObject()->activeInHierarchy() && (!top || screen->shownAt > top->shownAt)) top = screen;
    return top;
}

bool MenuKeys::Tappable(const engine::Button& button) {
    if (!button.isActiveAndEnabled()) return false;
    const auto* box = button.GetComponent<engine::UiHitBox>();
    if (!box || !box->enabled()) return false;
    const engine::Vector3 scale = button.transform()->lossyScale();
    if (std::fabs(scale.x * box->size().x) <= 1e-3f || std::fabs(scale.y * box->size().y) <= 1e-3f) return false;
    // Off the screen (on a panel slid away) no finger reaches it; on it, nothing above takes the tap at its centre.
    const engine::Vector2 at = OnScreen(button);
    if (at.x < 0.f || at.y < 0.f || at.x > engine::Screen::width || at.y > engine::Screen::height) return false;
    return engine::UiPicker::Pick(at) == box;
}

std::vector<engine::Button*> MenuKeys::Buttons() {
    engine::GameObject* dialog = DialogKeys::Top();
    return ButtonsOf(dialog, dialog ? nullptr : Top());
}

std::vector<engine::Button*> MenuKeys::ButtonsOf(engine::GameObject* dialog, MenuScreen* top) {
    std::vector<engine::Button*> out;
    // A shown dialog that takes the keys is on top of every screen.
    if (dialog) {
        for (engine::Button* b : dialog->GetComponentsInChildren<engine::Button>())
            if (Tappable(*b)) out.push_back(b);
    } else if (top) {
        for (engine::Button* b : top->gameObject()->GetComponentsInChildren<engine::Button>())
            if (Tappable(*b) && b->gameObject()->GetComponentInParent<MenuScreen>() == top && !OfHand(*b))
                out.push_back(b);
    }
    // Reading order: rows a quarter of a button apart count as one row.
    std::stable_sort(out.begin(), out.end(), [](const engine::Button* a, const engine::Button* b) {
        const engine::Vector2 pa = OnScreen(*a), pb = OnScreen(*b);
        if (std::fabs(pa.y - pb.y) > 12.f) return pa.y < pb.y;
        return pa.x < pb.x;
    });
    return out;
}

void MenuKeys::Awake() {
    engine::GameObject* go = engine::GameObject::Create("Highlight");
    auto* frame = go->AddComponent<engine::ClippedSprite>("SelectMap", "highlight");
    frame->SetDrawSpace(engine::DrawSpace::Ui);
    // One look on every screen: a bright frame with a dark edge, over the button, so it shows on any board.
    frame->SetBaseColor(kHighlight);
    go->SetActive(false);
    highlight_ = go;
    frame_ = frame;
}

void MenuKeys::Update() {
    engine::GameObject* dialog = DialogKeys::Top();
    MenuScreen* screen = Top();
    const std::vector<engine::Button*> buttons = ButtonsOf(dialog, dialog ? nullptr : screen);
    // A new hand takes the highlight, so Return follows the tutorial.
    engine::GameObject* hand = nullptr;
    for (engine::Button* b : buttons)
        if (b->GetComponent<TutorialController>()) hand = b->gameObject();
    if (hand && hand != lastHand_.get()) selected_ = hand->GetComponent<engine::Button>();
    lastHand_ = hand;
    engine::GameObject* top = dialog ? dialog : (screen ? screen->gameObject() : nullptr);
    const bool newTop = top != lastTop_.get();
    lastTop_ = top;
    if (buttons.empty()) {
        selected_ = nullptr;
        return;
    }
    if ((newTop && !hand) || std::find(buttons.begin(), buttons.end(), selected_.get()) == buttons.end()) {
        engine::Button* main = BoundButton(buttons, K::Return);
        selected_ = main ? main : buttons.front();
    }
    struct Arrow {
        K key;
        float dx, dy;
    };
    for (const Arrow& arrow : {Arrow{K::LeftArrow, -1.f, 0.f}, Arrow{K::RightArrow, 1.f, 0.f},
                               Arrow{K::UpArrow, 0.f, -1.f}, Arrow{K::DownArrow, 0.f, 1.f}}) {
        if (!Down(arrow.key)) continue;
        Take(arrow.key);
        if (engine::Button* next = Toward(buttons, *selected_, arrow.dx, arrow.dy)) selected_ = next;
    }

    for (const K click : {K::Return, K::Space}) {
        if (!Down(click)) continue;
        Take(click);
        selected_->Click();
        return;
    }
    if (Down(K::Backspace)) {
        // A dialog that takes the keys is backed out of through its screen's back button, else the button Escape
        // closes it with; a text field keeps Backspace for itself.
        MenuScreen* backOf = dialog ? dialog->GetComponent<MenuScreen>() : screen;
        engine::Button* back = backOf && backOf->back && Tappable(*backOf->back) ? backOf->back.get() : nullptr;
        if (!back && dialog && !TypingInto(*dialog)) back = BoundButton(buttons, K::Escape);
        if (back) {
            Take(K::Backspace);
            back->Click();
        }
        return;
    }
    for (engine::Button* b : buttons) {
        const auto* key = b->GetComponent<MenuKey>();
        if (!key) continue;
        const auto pressed = std::find_if(key->keys.begin(), key->keys.end(), Down);
        if (pressed == key->keys.end()) continue;
        Take(*pressed);
        b->Click();
        return;
    }
}

void MenuKeys::LateUpdate() { Place(); }

void MenuKeys::Place() {
    engine::Button* b = selected_.get();
    if (!highlight_ || !frame_) return;
    if (!b || !Tappable(*b)) {
        highlight_->SetActive(false);
        return;
    }
    const auto* box = b->GetComponent<engine::UiHitBox>();
    const engine::Vector3 scale = b->transform()->lossyScale();
    const engine::Vector3 p = b->transform()->position();
    highlight_->transform().SetPosition({p.x, p.y, 0.f});
    frame_->SetSize({std::fabs(box->size().x * scale.x) + 14.f, std::fabs(box->size().y * scale.y) + 14.f});
    frame_->SetSortingOrder(box->sortingOrder() + kAboveButton);
    highlight_->SetActive(true);
}
