/*
 * Walks the current touches once per dispatch. A finger that begins on an object presses that
 * object's buttons and is remembered by its id; when it ends, they are released, and clicked only
 * if it is still over the same object.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitBox.h"
#include "platform/ui/UiPicker.h"

namespace engine {

UiEventSystem::UiEventSystem() {
    Input::SetPicker([](Vector2 screen) -> GameObject* {
        UiHitBox* box = UiPicker::Pick(screen);
        return box ? box->gameObject() : nullptr;
    });
    World::Current().AddSystem(
        FramePhase::Input, [this] { Dispatch(); }, Input::kAdvanceOrder + 1);
}

void UiEventSystem::Ensure() { World::Current().Service<UiEventSystem>(); }

void UiEventSystem::Dispatch() {
    for (const TouchPoint& t : Input::touches()) {
        if (t.phase == TouchPhase::Began) {
            GameObject* go = t.picked.get();
            if (!go) continue;
            // A weak reference, because the object may be destroyed while the finger is down; the
            // end of the touch then finds null and does nothing.
            pressed_[t.fingerId] = go;
            for (Button* b : go->GetComponents<Button>())
                b->Press();
        } else if (t.phase == TouchPhase::Ended) {
            auto it = pressed_.find(t.fingerId);
            if (it == pressed_.end()) continue;
            GameObject* go = it->second.get();
            // Erased before any button is called, so the entry is gone even when the object is.
            pressed_.erase(it);
            if (!go) continue;
            const bool stillOn = t.picked.get() == go;
            for (Button* b : go->GetComponents<Button>()) {
                const bool wasPressed = b->isPressed(); // a button that refused the press gets no click
                b->Release();
                if (stillOn && wasPressed) b->Click();
            }
        }
    }
}

} // namespace engine
