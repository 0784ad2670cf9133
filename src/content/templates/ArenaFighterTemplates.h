#pragma once
// The arena fighter's object template "Arena/Player".
namespace engine {
class GameObject;
}

namespace content {
void BuildArenaFighter(engine::GameObject& go);
}
