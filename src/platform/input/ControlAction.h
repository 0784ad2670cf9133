#pragma once
// The on-screen controls of play that a desktop keyboard stands in for.
namespace engine {

enum class ControlAction {
    MoveLeft,
    MoveRight,
    Jump,
    Attack,
    Gun,
    Skill1,
    Skill2,
    Skill3,
    Special,
    Potion,
    Pause,
    Back
};

} // namespace engine
