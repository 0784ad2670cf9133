#pragma once
// The real "GamePlay" scene, headless at a fixed step, with the hero's loadout set before the hero
// starts, and fingers on the on-screen controls by object name.
#include "hero/PlayerController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hero_testing {

// The loadout most cases start from: weapon and gun at level 1 (or the level given), no skin, pet,
// talents or zodiac sign, the tutorial done.
inline void Gear(int weapon, int gun, int weaponLevel = 1) {
    GameManager::Tutorial = 5;
    GameManager::levelPlayer = 1;
    GameManager::idSkin = -1;
    GameManager::idPet = -1;
    GameManager::idZodiac = -1;
    GameManager::idWp = weapon;
    GameManager::levelWeapon[static_cast<std::size_t>(weapon)] = weaponLevel;
    GameManager::idGun = gun;
    GameManager::levelGun[static_cast<std::size_t>(gun)] = 1;
}

// Live objects of a name.
inline int CountObjects(const std::string& name) {
    int n = 0;
    for (const auto& go : engine::World::Current().objects())
        if (go->alive() && go->name() == name) ++n;
    return n;
}

class HeroFixture {
  public:
    // `loadout` writes the game state the hero reads when it starts (the save has been loaded by then).
    // The hero then starts and settles on the ground: its first contact with it ends an action.
    explicit HeroFixture(const std::function<void()>& loadout = {}) {
        booted_ = world.Boot("GamePlay");
        if (loadout) loadout();
        world.Step(kSettleFrames);
    }

    static constexpr int kSettleFrames = 5;

    bool booted() const { return booted_; }

    PlayerController& hero() const {
        engine::GameObject* go = world.WithTag("Player");
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<PlayerController>();
    }

    engine::GameObject& Object(const std::string& name) const {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }

    // The name of the animation on track 0 of the skeleton that is out.
    std::string Animation() const {
        const engine::SkeletonAnimation* sk = hero().skeletonAnimationHead.get();
        return sk ? sk->AnimationName() : std::string();
    }

    engine::Vector2 ScreenOf(const std::string& name, engine::Vector2 offset = {}) const {
        const engine::Vector3 at = Object(name).transform().position();
        return engine::Camera::ui()->WorldToScreenPoint(engine::Vector2{at.x, at.y} + offset);
    }

    // A finger goes down on the named object (and stays until Up).
    void Down(const std::string& name, int64_t finger = 1, engine::Vector2 offset = {}) {
        engine::Input::Touch(finger, ScreenOf(name, offset), engine::TouchPhase::Began);
    }
    void Up(int64_t finger = 1) {
        const auto& touches = engine::Input::touches();
        engine::Vector2 at{};
        for (const auto& t : touches)
            if (t.fingerId == finger) at = t.position;
        engine::Input::Touch(finger, at, engine::TouchPhase::Ended);
    }
    // Down for one frame, then up.
    void Tap(const std::string& name, int64_t finger = 1) {
        Down(name, finger);
        world.Step();
        Up(finger);
    }

    // Steps up to `frames` frames and lists the animations that came on track 0, in order (the
    // current one first); stops early once `until` has come.
    std::vector<std::string> Watch(int frames, const std::string& until = {}) {
        std::vector<std::string> seen{Animation()};
        for (int i = 0; i < frames && (i == 0 || until.empty() || seen.back() != until); ++i) {
            world.Step();
            if (Animation() != seen.back()) seen.push_back(Animation());
        }
        return seen;
    }

    void Step(int frames = 1) { world.Step(frames); }
    void StepSeconds(float seconds) { world.StepSeconds(seconds); }
    template <class Pred> bool StepUntil(Pred pred, int maxFrames) { return world.StepUntil(pred, maxFrames); }

    testing_support::Scenario world;

  private:
    bool booted_ = false;
};

} // namespace hero_testing
