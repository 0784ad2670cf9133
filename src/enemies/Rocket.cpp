/*
 * Runs a breakable column from its first hit to its removal. Melee hits wear down hp until SetDie
 * starts "die", and the completion callback registered in Start then takes the column out of the
 * shared list and destroys it.
 */
#include "enemies/Rocket.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "state/GameManager.h"

#include <algorithm>

void Rocket::Start() {
    player = engine::GameObject::FindWithTag("Player");
    if (engine::SkeletonAnimation* sk = skeleton.get())
        sk->state.OnComplete([this](engine::TrackEntry& entry) { AnimComplete(entry); });
}

void Rocket::getHit(bool isGun, bool isSkill) {
    if (isGun || isSkill) {
        InstanceShield({0.6f, 0.5f, 0.f});
        return;
    }
    --hp;
    // With hp at 6 the sixth melee hit breaks it. isExplode keeps hits during the "die" animation
    // from starting the death again.
    if (hp <= 0 && !isExplode) SetDie();
}

void Rocket::SetDie() {
    isExplode = true;
    SetAnim("die", false);
}

void Rocket::SetAnim(const std::string& name, bool loop) {
    engine::SkeletonAnimation* sk = skeleton.get();
    if (sk && sk->AnimationName() != name) sk->state.SetAnimation(0, name, loop);
}

void Rocket::InstanceShield(engine::Vector3 offset) {
    const engine::Vector3 at = transform()->position();
    const bool heroLeft = player && player->transform().position().x < at.x;
    engine::GameObject* spark =
        engine::Instantiate("shield", {at.x + (heroLeft ? -offset.x : offset.x), at.y + offset.y, at.z + offset.z});
    if (spark && heroLeft) spark->transform().SetLocalScale({-1.f, 1.f, 1.f});
}

void Rocket::AnimComplete(engine::TrackEntry& entry) {
    if (entry.animationName() != "die") return;
    engine::GameObject* self = gameObject();
    // Expired entries are swept out along with this column.
    std::erase_if(GameManager::AllColumn, [self](const auto& column) { return !column || column.get() == self; });
    engine::Destroy(self);
}
