#pragma once
// "GameDefense": the hero with the play scene's controls, displays and driver on a ground of its own, the castle
// mid-field with its bar, labels and upgrade panel, six tower slots with their upgrade buttons, the run's diamond
// counter and the intro panel that starts the waves. The scene sets the defense flags itself.
namespace content {

inline constexpr const char* kDefenseLoading = "LoadingGameDefense";
inline constexpr float kCastleX = 3.f;

void BuildGameDefenseScene();

// Starts a defense run on STAGE (0 to 8) through its loading screen, as a wave button does. False (logged) for
// another stage.
bool StartDefense(int stage);

} // namespace content
