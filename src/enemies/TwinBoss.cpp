/*
 * Runs the shared death and revival of two bosses. A lone fall goes through the animations "heal",
 * "heal2" and "repawn", each step started from AfterAnimation or a timer; a fall while the other
 * is down ends both.
 */
#include "enemies/TwinBoss.h"

#include "enemies/RunOutcome.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/ClippedSprite.h"

namespace {

constexpr int kAttackRolls = 12;

} // namespace

void TwinBoss::DieSpecial() {
    engine::Rigidbody2D* body = rigi.get();
    if (body) body->SetVelocity({0.f, 0.f});
    TwinBoss* twin = Twin();
    // isdeath is cleared only once "repawn" has finished, so a twin still getting up counts as
    // down.
    if (twin && twin->isdeath) {
        twin->DeathTrust();
        DeathTrust();
        if (auto* run = _UIGamePlay ? _UIGamePlay->GetComponent<RunOutcome>() : nullptr)
            run->Win();
        else
            engine::Log::Error("twin bosses fell with no play-scene driver to win the stage");
        return;
    }
    // With the collider off, gravity would pull a dynamic body through the ground, so it is made
    // kinematic.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    if (body) body->SetIsKinematic(true);
    SetAnim("heal", false);
}

void TwinBoss::DeathTrust() {
    // A twin already lying down has a revival pending, which would otherwise interrupt its death.
    CancelInvoke("RevivalA");
    SetAnim("die", false);
    Invoke("changeColor", kFadeAfter, [this] { changeColor(); });
}

void TwinBoss::RevivalA() { SetAnim("repawn", false); }

void TwinBoss::AfterAnimation(const std::string& animation) {
    if (IsAttack(animation)) {
        currentTime = 0.f;
        DrawAttack(kAttackRolls);
    } else if (animation == "heal") {
        SetAnim("heal2", true);
        Invoke("RevivalA", kRevivalAfter, [this] { RevivalA(); });
    } else if (animation == "repawn") {
        isdeath = false;
        if (barHP) barHP->SetActive(true);
        HealthMaxEnemy = currentHealthMax * kRevivedHealth;
        if (engine::ClippedSprite* bar = ClipHealthEnemy.get()) bar->SetClipRect(kRevivedHealth, 0.f, 1.f, 1.f);
    }
}
