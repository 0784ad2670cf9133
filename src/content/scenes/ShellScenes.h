#pragma once
// Builders of the shell's scenes, by scene.
#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace content {

void BuildSplash();
void BuildLoadingFirst();
// "LoadingShop" 0, "LoadingGamePlay" 1, "LoadingGameDefense" 2.
void BuildLoading(int typeOfLoading);
void BuildMenu();
void BuildShop();
// A play scene still to come: its title and a way back to the map.
void BuildPlaceholderPlay(const std::string& titleTerm);
// The language dialog and its confirmation, both hidden; returns the language dialog to show.
engine::GameObject* AddLanguageDialogs(engine::Transform* parent = nullptr);

} // namespace content
