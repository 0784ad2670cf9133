#pragma once
// The settings dialog of the map and the dialogs it opens (login with its guest panel, save/load, busy
// indicators), and the name dialog: built hidden, shown by the map's buttons.
namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace content {

inline constexpr const char* kSettingSprites = "Settings";

// The settings dialog, hidden; showing the returned object opens it (the map's settings button). Its language
// button shows LANGUAGEDIALOG.
engine::GameObject* AddSettingDialog(engine::GameObject* languageDialog, engine::Transform* parent = nullptr);
// The name dialog, hidden; showing the returned object opens it.
engine::GameObject* AddEnterNameDialog(engine::Transform* parent = nullptr);

} // namespace content
