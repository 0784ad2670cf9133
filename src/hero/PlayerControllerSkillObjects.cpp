// What the skills place in the world: the rows of projectiles of the sword and shield and of the double blades,
// and the blade's step. Each routine reads the hero's position, facing and damage at every step.
#include "hero/BulletController.h"
#include "hero/PlayerController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "shell/AudioController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRowGap = 0.05f;

} // namespace

engine::GameObject* PlayerController::PlaceSkillObject(const char* path, float ahead, float up, bool mirror) {
    const engine::Prefab* prefab = engine::Resources::Load(path);
    if (!prefab) {
        engine::Log::Error("hero: no skill object \"{}\"; the skill places nothing", path);
        return nullptr;
    }
    const engine::Vector3 at = transform()->position() + engine::Vector3{isright ? ahead : -ahead, up, 0.f};
    engine::GameObject* go = engine::Instantiate(prefab, at);
    if (go && mirror && !isright) {
        const engine::Vector3 s = go->transform().localScale();
        go->transform().SetLocalScale({-std::abs(s.x), s.y, s.z});
    }
    return go;
}

engine::Routine PlayerController::ShowSkillRow(const char* path, int count, float first, bool mirror) {
    co_await engine::Wait(kRowGap);
    for (int i = 0; i < count; ++i) {
        if (AudioController* audio = AudioController::Instance()) audio->SoundCloudSkill3();
        if (engine::GameObject* go = PlaceSkillObject(path, first + 0.7f * static_cast<float>(i), 0.f, mirror))
            if (auto* shot = go->GetComponent<BulletController>()) shot->damageBullet = damagePlayerWp * 3 / 2;
        if (i + 1 < count) co_await engine::Wait(kRowGap);
    }
}

engine::Routine PlayerController::ShowSkill1SwordAndShield() {
    return ShowSkillRow("EffectGP/SkillSwordAndShield", 4, 1.5f, false);
}

engine::Routine PlayerController::ShowSkill2Double() { return ShowSkillRow("EffectGP/Skill2Double", 7, 0.5f, true); }

void PlayerController::BladeStep() {
    engine::Vector3 at = transform()->position();
    at.x = std::clamp(at.x + (isright ? 3.f : -3.f), kMinX, kMaxX);
    transform()->SetPosition(at);
}
