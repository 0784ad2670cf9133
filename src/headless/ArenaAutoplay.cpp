#include "headless/ArenaAutoplay.h"

#include "arena/ArenaController.h"
#include "arena/ArenaSpecialButton.h"
#include "arena/BoxWeapon.h"
#include "arena/PlayerArena.h"
#include "arena/TargetController.h"
#include "hero/IconSkillController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace headless {
namespace {
constexpr int kSkills = 3;

// A tap of the joystick toward the opponent turns the fighter without a step. Only when it looks the other way:
// the tap also lets go of a held trigger.
void Face(PlayerArena& me, float dx) {
    if (me.isright == (dx >= 0.f)) return me.OnStopPlayer();
    me.OnMoveJoy({dx < 0.f ? -1.f : 1.f, 0.f});
    me.OnStopPlayer();
}

// Still as it came in: no gun and the first weapon.
bool Bare(const PlayerArena& f) { return f.isFirst && f.idWp == 0; }

// The first skill from FROM on (round the three) whose button a player could tap now: shown (the fists have two)
// and not cooling down. -1 when none.
int ReadySkill(const PlayerArena& me, int from) {
    for (int k = 0; k < kSkills; ++k) {
        const auto i = static_cast<std::size_t>((from + k) % kSkills);
        if (i < me.allSkill.size() && IconSkillController::Tappable(me.allSkill[i].get())) return static_cast<int>(i);
    }
    return -1;
}

// A living team-mate goes for the box at X instead: one that came in bare while this one did not, or else the
// nearer one.
bool LeftToMate(const PlayerArena& me, float x) {
    const float mine = std::abs(x - me.transform()->position().x);
    for (const auto& f : ArenaFighter::listPlayerArena()) {
        const auto* mate = dynamic_cast<const PlayerArena*>(f.get());
        if (!mate || mate == &me || mate->isDeath || mate->team != me.team) continue;
        if (Bare(*mate) != Bare(me)) {
            if (Bare(*mate)) return true;
            continue;
        }
        if (std::abs(x - mate->transform()->position().x) < mine) return true;
    }
    return false;
}

// The fighter's side may walk to X.
bool OnItsSide(const PlayerArena& me, float x) {
    return me.team != 0 ? x >= PlayerArena::kRedMinX && x <= PlayerArena::kRedMaxX
                        : x >= PlayerArena::kBlueMinX && x <= PlayerArena::kBlueMaxX;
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

void ArenaAutoplay::MoveTo(float x, float within) {
    auto* me = dynamic_cast<PlayerArena*>(ArenaFighter::Local());
    const float dx = x - me->transform()->position().x;
    if (std::abs(dx) < within)
        me->OnStopPlayer();
    else
        me->OnMoveJoy({dx < 0.f ? -1.f : 1.f, 0.f});
}

BoxWeapon* ArenaAutoplay::BoxToTake(const PlayerArena& me, bool fighting) {
    const engine::Vector3 p = me.transform()->position();
    const double now = engine::Time::timeAsDouble;
    std::erase_if(passed_, [](const engine::WeakRef<BoxWeapon>& b) { return !b; });
    BoxWeapon* best = nullptr;
    for (BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>()) {
        const engine::Vector3 b = box->transform()->position();
        const float away = std::abs(b.x - p.x);
        if (box->picked || !OnItsSide(me, b.x) || b.y - p.y > kBoxHeight || (fighting && away > kBoxReach)) continue;
        if (away > kBoxReach && LeftToMate(me, b.x)) continue;
        if (std::any_of(passed_.begin(), passed_.end(), [box](const auto& b) { return b.get() == box; })) continue;
        if (!best || away < std::abs(best->transform()->position().x - p.x)) best = box;
    }
    if (best != chased_.get()) {
        chased_ = best;
        chasedSince_ = now;
    } else if (best && now - chasedSince_ > kBoxChase) {
        // Out of its reach after all (a team-mate in the way, a box on the edge): it is left to the others.
        passed_.emplace_back(best);
        chased_ = nullptr;
        return nullptr;
    }
    return best;
}

void ArenaAutoplay::TakeBox(PlayerArena& me, const BoxWeapon& box) {
    const engine::Vector3 b = box.transform()->position();
    const engine::Vector3 p = me.transform()->position();
    if (std::abs(b.x - p.x) >= kUnderBox) return MoveTo(b.x, kUnderBox);
    me.OnStopPlayer();
    // A box that hangs above the ground is taken at the top of a jump.
    if (b.y - p.y > kOnTheGround) me.OnclickJump();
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

    const PlayerArena* target = nullptr;
    for (const auto& f : ArenaFighter::listPlayerArena()) {
        const auto* other = dynamic_cast<const PlayerArena*>(f.get());
        if (!other || other == me || other->isDeath || other->isMotal || other->team == me->team) continue;
        if (!target || std::abs(other->transform()->position().x - x) < std::abs(target->transform()->position().x - x))
            target = other;
    }
    const float dx = target ? target->transform()->position().x - x : 0.f;
    const float dy = target ? target->transform()->position().y - me->transform()->position().y : 0.f;
    const bool inReach = target && std::abs(dx) <= kReach;
    const bool inLine = target && !inReach && std::abs(dx) < kGunReach && std::abs(dy) < kInLine;
    if (inLine && !me->isFirst && me->countBullet > 0) {
        Face(*me, dx);
        return me->OnclickGun();
    }
    if (const BoxWeapon* box = BoxToTake(*me, inReach)) return TakeBox(*me, *box);
    if (target && std::abs(dx) < kEngage) {
        // A weapon just taken is tried out at once.
        if (me->idWp != skillsOf_) {
            skillsOf_ = me->idWp;
            nextSkill_ = now;
        }
        const int skill = ReadySkill(*me, skill_);
        if (std::abs(dx) <= kSkillReach && std::abs(dy) < kInLine && now >= nextSkill_ && !me->isAttack && skill >= 0) {
            Face(*me, dx);
            nextSkill_ = now + kSkillPeriod;
            me->SendSkill(skill + 1);
            skill_ = skill + 1;
            return;
        }
        if (!inReach) return MoveTo(target->transform()->position().x);
        Face(*me, dx);
        // The special, whenever a full gauge lights its button.
        if (auto* special = engine::World::Current().FindObjectOfType<ArenaSpecialButton>(); special && special->Lit())
            return special->OnclickSpecial();
        me->OnclickAttack();
        return;
    }
    const engine::GameObject* point = engine::GameObject::FindWithTag(TargetController::kTag);
    MoveTo(!goForPoint ? kSkirmishX : point ? point->transform().position().x : 0.f);
}

} // namespace headless
