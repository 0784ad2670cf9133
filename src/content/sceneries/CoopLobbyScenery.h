#pragma once
// The co-op lobby: its panel (hidden until shown), and the row and match-starter templates.
namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace content {

void RegisterCoopLobbyTemplates();
// The lobby panel; showing it connects and joins the lobby, hiding it disconnects.
engine::GameObject* AddCoopLobby(engine::Transform* parent = nullptr);

} // namespace content
