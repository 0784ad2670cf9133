#pragma once
// The co-op lobby: its panel (hidden until shown), the row and match-starter templates, and the
// placeholder of the co-op match scene.
namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace content {

void RegisterCoopLobbyTemplates();
// The lobby panel; showing it connects and joins the lobby, hiding it disconnects.
engine::GameObject* AddCoopLobby(engine::Transform* parent = nullptr);
// "GameDefenseMultiplayer" until the co-op match comes: the room's players and a way back.
void BuildCoopPlaceholder();

} // namespace content
