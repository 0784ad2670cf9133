/*
 * Keeps an on/off state and mirrors it on the object's Sprite; clicks go through SetOn, so they
 * follow the same path as changes made from code.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"

namespace engine {

Toggle::Toggle(std::string onSprite, std::string offSprite, bool on)
    : onSprite_(std::move(onSprite)), offSprite_(std::move(offSprite)), on_(on) {}

void Toggle::SetOn(bool on, bool notify) {
    const bool changed = on != on_;
    on_ = on;
    ShowState();
    // Runs last, so a handler that reads isOn() or the sprite finds the new state already in
    // place.
    if (changed && notify) onChange_.Invoke(on_);
}

void Toggle::SetSprites(std::string onSprite, std::string offSprite) {
    onSprite_ = std::move(onSprite);
    offSprite_ = std::move(offSprite);
    ShowState();
}

void Toggle::Start() {
    if (!GetComponent<Sprite>()) Log::Warn("toggle on {} has no sprite to show its state", gameObject()->name());
    ShowState();
}

void Toggle::Click() {
    if (!isActiveAndEnabled()) return;
    SetOn(!on_);
    Button::Click();
}

void Toggle::ShowState() {
    const std::string& name = on_ ? onSprite_ : offSprite_;
    // An empty name leaves the current picture standing, though on_ has still changed.
    if (Sprite* s = GetComponent<Sprite>(); s && !name.empty()) s->SetSprite(name);
}

} // namespace engine
