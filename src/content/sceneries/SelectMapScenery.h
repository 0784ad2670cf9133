#pragma once
// What the menu scene "Shop" is built from: its sprites, its sprite buttons with readable captions, and the
// templates it makes at run time (the planet window, a stage button, the tutorial hand and its ring). Positions and
// sizes are in the menu's units: the menu's root is scaled to 100 screen pixels a unit.
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"
#include "platform/input/KeyCode.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {
class Button;
class TextMesh;
} // namespace engine

namespace content {

inline constexpr const char* kMapSprites = "SelectMap";
inline constexpr float kMenuPixelsPerUnit = 100.f;

void RegisterSelectMapSprites();
void RegisterSelectMapTemplates();

struct Caption {
    std::string term; // localised; empty: TEXT as given
    std::string text; // with a TERM: shown after it (a number)
};

// A button with a picture (SPRITE), a caption under the picture's name and a tap area of SIZE. KEYS click it
// while its screen is on top (menus only).
engine::Button* SpriteButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size, const std::string& sprite, const Caption& caption,
                             std::function<void()> onClick, std::initializer_list<engine::KeyCode> keys = {},
                             int order = 5);
// A text in the menu's units: localised by TERM, or written by its owner when TERM is empty.
engine::TextMesh* MenuText(const std::string& name, engine::Transform* parent, engine::Vector2 position, float size,
                           const std::string& term = {}, int order = 10);
// A picture without a tap area.
engine::GameObject* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size, const std::string& sprite, int order);
// A full-screen shade that takes every tap below a dialog.
engine::GameObject* Shade(engine::Transform* parent, int order);

} // namespace content
