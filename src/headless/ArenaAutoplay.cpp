#include "headless/ArenaAutoplay.h"

#include "arena/ArenaController.h"
#include "arena/ArenaSpecialButton.h"
#include "arena/BoxWeapon.h"
#include "arena/PlayerArena.h"
#include "arena/TargetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

#include <cmath>

namespace headless {
namespace {
constexpr float kStopWithin = 0.5f;
constexpr int kSkills = 3;

// A tap of the joystick toward the opponent turns the fighter without a step.
void Face(PlayerArena& me, float dx) {
    me.OnMoveJoy({dx < 0.f ? -1.f : 1.f, 0.f});
    me.OnStopPlayer();
}
} // namespace

ArenaAutoplay* ArenaAutoplay::Running() { return engine::World::Current().FindService<ArenaAutoplay>(); }

ArenaAutoplay& ArenaAutoplay::Start() {
    ArenaAutoplay& bot = engine::World::Current().Service<ArenaAutoplay>();
    if (!bot.started_) {
        bot.started_ = true;
        engine::World::Current().AddSystem(
            engine::FramePhase::Input, [&bot] { bot.Step(); }, engine::Input::kAdvanceOrder - 1);
    }
    return bot;
}

void ArenaAutoplay::MoveTo(float x) {
    auto* me = dynamic_cast<PlayerArena*>(ArenaFighter::Local());
    const float dx = x - me->transform()->position().x;
    if (std::abs(dx) < kStopWithin)
        me->OnStopPlayer();
    else
        me->OnMoveJoy({dx < 0.f ? -1.f : 1.f, 0.f});
}

void ArenaAutoplay::Step() {
    auto* me = dynamic_cast<PlayerArena*>(ArenaFighter::Local());
    const ArenaController* arena = ArenaController::Find();
    if (!me || !arena || arena->isEnd || me->isDeath) return;
    if (hold) return me->OnStopPlayer();
    const double now = engine::Time::timeAsDouble;
    const float x = me->transform()->position().x;
    // Nothing heals in the arena: one retreat per fall below a third, then it fights on until it falls.
    const bool low = me->HealthMaxPlayer < me->currentHealth / 3.f;
    if (low && !retreated_) {
        retreated_ = true;
        retreatUntil_ = now + kRetreat;
    }
    if (!low) retreated_ = false;
    if (now < retreatUntil_) return MoveTo(me->team != 0 ? ArenaController::kRedBaseX : ArenaController::kBlueBaseX);

    // A box within reach on the ground (the point's box hangs above it until it falls).
    const float y = me->transform()->position().y;
    for (const BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>()) {
        const engine::Vector3 b = box->transform()->position();
        if (!box->picked && std::abs(b.x - x) < kBoxReach && std::abs(b.y - y) < kBoxHeight) return MoveTo(b.x);
    }

    const PlayerArena* target = nullptr;
    for (const auto& f : ArenaFighter::listPlayerArena()) {
        const auto* other = dynamic_cast<const PlayerArena*>(f.get());
        if (!other || other == me || other->isDeath || other->isMotal || other->team == me->team) continue;
        if (!target || std::abs(other->transform()->position().x - x) < std::abs(target->transform()->position().x - x))
            target = other;
    }
    const float dx = target ? target->transform()->position().x - x : 0.f;
    if (target && std::abs(dx) < kEngage) {
        if (std::abs(dx) > kReach) {
            if (!me->isFirst && me->countBullet > 0 && std::abs(dx) < kGunReach) {
                Face(*me, dx);
                me->OnclickGun();
            } else {
                MoveTo(target->transform()->position().x);
            }
            return;
        }
        Face(*me, dx);
        // The special, whenever a full gauge lights its button.
        if (auto* special = engine::World::Current().FindObjectOfType<ArenaSpecialButton>(); special && special->Lit())
            return special->OnclickSpecial();
        if (now >= nextSkill_ && !me->isAttack) {
            nextSkill_ = now + kSkillPeriod;
            me->SendSkill(skill_ % kSkills + 1);
            ++skill_;
            return;
        }
        me->OnclickAttack();
        return;
    }
    const engine::GameObject* point = engine::GameObject::FindWithTag(TargetController::kTag);
    MoveTo(!goForPoint ? kSkirmishX : point ? point->transform().position().x : 0.f);
}

} // namespace headless
