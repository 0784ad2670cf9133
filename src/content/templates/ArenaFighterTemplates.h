#pragma once
// The arena fighter's object template "Arena/Player".
namespace engine {
class GameObject;
}

namespace content {
void BuildArenaFighter(engine::GameObject& go);
// Registers "Arena/Player" and the forms it takes ("Wp/<id>", "Gun/<id>").
void RegisterArenaFighterTemplates();
} // namespace content
