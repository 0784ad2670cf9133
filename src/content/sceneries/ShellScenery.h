#pragma once
// What the shell's scenes are built from: the persistent services every scene holds (only the first copy
// of each survives), the cameras, and interface items. Interface units are screen pixels around the centre.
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

inline constexpr const char* kShellSprites = "Shell";

void RegisterShellSprites();
// The save controller, the sound service and the start-up object, in that order: the save loads before the
// sound service reads the music setting.
void AddPersistentServices();
// A world camera at the origin and a UI camera of one unit per pixel.
void AddCameras();
// A localised text (by term) at a UI position; without a term, a text its owner writes.
engine::TextMesh* AddText(const std::string& name, const std::string& term, engine::Vector2 position, float size,
                          engine::Transform* parent = nullptr);
// A button with a localised caption (DialogStyle's button); KEYS click it from the keyboard.
engine::Button* AddButton(const std::string& name, const std::string& term, engine::Vector2 position,
                          engine::Vector2 size, std::function<void()> onClick,
                          std::initializer_list<engine::KeyCode> keys, engine::Transform* parent = nullptr);

// Draws ROOT and everything under it BY orders higher, over the rest of the scene (dialogs).
void RaiseDrawOrder(engine::GameObject& root, int by);

// A dialog board that takes the taps on it (DialogStyle's panel).
engine::GameObject* AddBoard(const std::string& name, engine::Vector2 size, engine::Transform* parent = nullptr);
// The same for a dialog of its own: a dark shade under it dims the screen it stands over.
engine::GameObject* AddDialogBoard(const std::string& name, engine::Vector2 size, engine::Transform* parent = nullptr);
// Over the map's own items, so the dialogs also take the taps on them.
inline constexpr int kDialogOrder = 100;
// Over the windows and dialogs that open it (the name dialog from the defense window or the arena's entry).
inline constexpr int kOverDialogsOrder = 200;

} // namespace content
