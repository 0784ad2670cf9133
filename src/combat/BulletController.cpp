/*
 * Carries a shot from its start to its removal, for network shots and local ones alike. Having a
 * view decides the path: a network shot is timed and judged only on its owner's client, while a
 * local shot follows the blade, fighter or enemy rules. Within a path, type selects the lifetime,
 * the blast and whether the shot survives a touch. isTrigger marks a shot that has already spent
 * its hit. Local shots end through Remove or a timed destroy, network shots through
 * DestroyNetWork.
 */
#include "combat/BulletController.h"

#include "combat/ArenaHitTarget.h"
#include "combat/ArenaWall.h"
#include "combat/CastleTarget.h"
#include "combat/ColumnTarget.h"
#include "combat/Explode.h"
#include "combat/HeroTarget.h"
#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "combat/ShotBlast.h"
#include "combat/WeaponTier.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "state/GameManager.h"

#include <algorithm>

namespace {

constexpr float kSpinTime = 0.25f;

} // namespace

// Start arms a removal only for a time above 0, so types 20 and 30 have no time limit from this
// table and the unlisted types last 0.7 s.
float BulletController::Lifetime(int type) {
    switch (type) {
    case 1:
        return 0.45f;
    case 5:
        return 0.3f;
    case 15:
        return 2.f;
    case 16:
        return 2.5f;
    case 18:
        return 1.5f;
    case 20:
    case 30:
        return 0.f;
    default:
        return 0.7f;
    }
}

void BulletController::Awake() {
    view_ = GetComponent<engine::net::NetworkView>();
    // Without a view the shot is local, and the later tests of view_ rely on this.
    if (!view_) return;
    view_->RegisterCall("SetColorAlpha", engine::net::CallRule{engine::net::CallSender::Owner, {}},
                        [this](const engine::net::NetArgs&, const engine::net::CallInfo&) { SetColorAlpha(); });
    ObserveStream(*view_);
}

void BulletController::ObserveStream(engine::net::NetworkView& view) {
    using engine::net::ArgSpec;
    // The arena's shots only: an enemy shot's code would run the enemy rules on a fighter.
    view.Observe(
        {ArgSpec::Int(0, kMaxNetDamage), ArgSpec::Int(0, 9), ArgSpec::Bool(), ArgSpec::Bool()},
        [this](engine::net::NetArgs& out) {
            // Set once by the shooter: sent a few times, and again only when it changes.
            engine::net::NetArgs now{damageBullet, type, isSkill, isTrigger};
            // The first sends are repeated in case one is lost; after that, out stays empty while
            // nothing changes. The counter is not reset, so a change after that point goes out
            // once.
            if (streamed_ >= kStreamRepeats && now == lastStreamed_) return;
            ++streamed_;
            lastStreamed_ = now;
            out = std::move(now);
        },
        [this](const engine::net::NetArgs& in, const engine::net::CallInfo&) {
            // The values are read in the order they were written above.
            damageBullet = in[0].AsInt();
            type = in[1].AsInt();
            isSkill = in[2].AsBool();
            isTrigger = in[3].AsBool();
        });
}

void BulletController::SetColorAlpha() {
    // An alpha of 0 hides the sprite while the object itself lives on.
    if (auto* sprite = GetComponent<engine::Sprite>()) sprite->SetColor({1.f, 1.f, 1.f, 0.f});
}

void BulletController::DestroyNetWork() {
    // The room service is asked first; if it does not destroy the object, the local copy is
    // removed instead.
    if (!engine::net::RoomService::Get().Destroy(gameObject())) engine::Destroy(gameObject());
}

void BulletController::Start() {
    if (view_) {
        // Only the owner times the removal, so the copies do not each end the shot by their own
        // clock.
        if (!view_->IsMine()) return;
        if (const float time = LifetimeOfType(); time > 0.f)
            Invoke("DestroyNetWork", time, [this] { DestroyNetWork(); });
        return;
    }
    if (const float time = LifetimeOfType(); time > 0.f) DestroyObjectT(time);
    // The spin and the blade sprite are for local shots; a network shot has already returned
    // above.
    if (type == 11) Xoay();
    if (IsBlade()) SetSpriteBullet();
}

void BulletController::SetSpriteBullet() {
    // The tier is used directly as an index, so nameSpritesk2Whip needs an entry for each tier
    // WeaponTier can give.
    const auto tier = static_cast<std::size_t>(WeaponTier(kWhip));
    if (auto* sprite = gameObject()->GetComponentInChildren<engine::Sprite>())
        sprite->SetSprite(nameSpritesk2Whip[tier]);
    else
        engine::Log::Error("shot: a whip blade without a sprite; it keeps its look");
}

void BulletController::DestroyObjectT(float time) { DestroyLocalObject(time); }

void BulletController::DestroyLocalObject(float time) { engine::Destroy(gameObject(), time); }

// One turn takes 0.25 s, so the shot spins four times a second until it is removed; the linear
// ease keeps the speed even across restarts.
void BulletController::Xoay() {
    // A full turn each time, not the short way to the same angle.
    engine::Tween::LocalRotate(transform(), -360.f, kSpinTime, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void BulletController::OnTriggerEnter2D(engine::Collider2D* other) {
    // A touch can still be reported after the shot was destroyed, and it must not hit again.
    if (!other || !alive()) return;
    engine::GameObject* touched = other->gameObject();
    if (!touched) return;
    if (view_) {
        // Only the owner's copy judges touches, otherwise one hit would count once per client.
        // Types from 10 up do nothing here, in line with the stream's range of 0 to 9.
        if (view_->IsMine() && type < 10) OnArenaShot(*touched);
        return;
    }
    if (IsBlade()) {
        OnBlade(*touched);
        return;
    }
    if (IsFighterShot()) {
        OnFighterShot(*touched);
        return;
    }
    if (!IsEnemyShot()) return;
    if (touched->CompareTag("Player"))
        OnPlayer(*touched);
    else if (touched->CompareTag("MyTower"))
        OnTower(*touched);
    else if (touched->CompareTag("Shield"))
        OnShield();
    else if (touched->CompareTag("Platform"))
        OnPlatform();
}

void BulletController::OnArenaShot(engine::GameObject& touched) {
    engine::GameObject* owner = _parent.get();
    const ArenaHitTarget* shooter = owner ? owner->GetComponent<ArenaHitTarget>() : nullptr;
    // The shooter is needed to tell the sides apart, so a shot whose owner is gone or is no
    // fighter hits nothing.
    if (!shooter || isTrigger) return;
    if (touched.CompareTag("Player")) {
        ArenaHitTarget* target = touched.GetComponentInParent<ArenaHitTarget>();
        // The shooter itself, unlisted or fallen fighters and the shooter's own side are passed
        // over, and the shot flies on.
        if (!target || &touched == owner || !ArenaHitTarget::IsListed(target) || target->FighterDead() ||
            target->FighterTeam() == shooter->FighterTeam())
            return;
        // The flag is set before the hit is sent, so another touch before the removal takes effect
        // cannot hurt a second fighter.
        isTrigger = true;
        target->get_HitPlayerPVP(damageBullet, owner);
        DestroyNetWork();
    } else if (touched.CompareTag("Shield")) {
        const ArenaWall* wall = touched.GetComponentInParent<ArenaWall>();
        // The opposing wall uses the shot up without damage to anyone; a wall of the shooter's own
        // side lets it through.
        if (wall && wall->WallTeam() != shooter->FighterTeam()) {
            isTrigger = true;
            DestroyNetWork();
        }
    }
}

// The type decides how far a shot gets: up to 2 it ends at the first enemy, 3 passes enemies but
// stops at a shield bearer, 4 to 6 pass both, and 9 bursts. The rest also fly on, but pass false
// for isG.
void BulletController::OnFighterShot(engine::GameObject& touched) {
    const bool shield = touched.CompareTag("EnemyShield");
    if (shield || touched.CompareTag("Enemy")) {
        if (type <= 2) {
            // One hit per shot, though it may touch an enemy and a shield bearer in the same step.
            if (isTrigger) return;
            isTrigger = true;
            HitEnemy(touched, 0, true);
            Remove();
        } else if (type == 3) {
            HitEnemy(touched, 0, true);
            if (shield) Remove();
        } else if (type <= 6) {
            HitEnemy(touched, 0, true);
        } else if (type == 9) {
            // The hammer deals no direct hit; its damage goes to the blast it leaves behind.
            ExplodeHammer();
            Remove();
        } else {
            HitEnemy(touched, 0, false);
        }
    } else if (touched.CompareTag("Rocket")) {
        HitColumn(touched);
        Remove();
    }
}

// A blade is not removed by a hit, so it can strike several enemies, and landing only brings it to
// rest.
void BulletController::OnBlade(engine::GameObject& touched) {
    if (touched.CompareTag("Enemy") || touched.CompareTag("EnemyShield")) {
        if (auto* enemy = touched.GetComponentInParent<MeleeTarget>())
            enemy->Hit_Player(PlayerHit(damageBullet, Hit::kIndirect, false, true));
    } else if (touched.CompareTag("Platform")) {
        LieOnGround();
    }
}

void BulletController::HitEnemy(engine::GameObject& touched, int wayMove, bool isG) {
    // The enemy is looked for in the parents too, since the collider touched may sit on a child
    // object.
    if (auto* enemy = touched.GetComponentInParent<MeleeTarget>())
        enemy->Hit_Player(PlayerHit(damageBullet, wayMove, isG, isSkill));
    else
        engine::Log::Error("shot: \"{}\" is tagged as an enemy but is none", touched.name());
}

void BulletController::HitColumn(engine::GameObject& touched) {
    // A shot does not wear a column down; it only shows the column's shield.
    if (auto* column = touched.GetComponentInParent<ColumnTarget>())
        column->getHit(true, true);
    else
        engine::Log::Error("shot: \"{}\" is tagged \"Rocket\" but is no column", touched.name());
}

void BulletController::ExplodeHammer() {
    engine::GameObject* go = engine::Instantiate("ExplodeHammer", transform()->position());
    if (!go) return;
    // The blast is given this shot's damage after it is made; without a ShotBlast it is only a
    // visual and the error is logged.
    if (auto* blast = go->GetComponent<ShotBlast>())
        blast->SetShotDamage(damageBullet);
    else
        engine::Log::Error("shot: the hammer's blast deals no damage");
}

// This list must match the cases in Blast: a type named only here would be removed without
// bursting.
bool BulletController::IsBlast() const { return type == 13 || type == 15 || type == 16 || type == 17; }

void BulletController::Blast() {
    switch (type) {
    case 13:
        ExplodeBoom();
        break;
    case 15:
        ExplodeBoss7();
        break;
    case 16:
        ExplodeBoom2();
        break;
    case 17:
        ExplodeBoom3();
        break;
    default:
        break;
    }
}

void BulletController::OnPlayer(engine::GameObject& touched) {
    // Type 20 passes players, towers and shields, because its purpose is to reach the platform and
    // plant a column.
    if (type == 20) return;
    if (IsBlast()) {
        // Blasts and water bombs do not hit the hero directly; the damage is handed to the object
        // they create.
        Blast();
    } else if (type == 18) {
        ExplodeSlow();
        // The slowing shot takes no health from the hero here, though OnTower does let it damage
        // the castle.
        if (auto* hero = touched.GetComponentInParent<HeroTarget>()) hero->Slow();
    } else if (IsWaterBomb()) {
        ExplodeBoomWater();
    } else {
        auto* hero = touched.GetComponentInParent<HeroTarget>();
        if (!hero) {
            engine::Log::Error("shot: \"{}\" is tagged \"Player\" but is no hero; the shot flies on", touched.name());
            // Returning here skips Remove, so the shot stays in play.
            return;
        }
        hero->getHit_Enemy(damageBullet, _tar.get());
        if (type == 12) {
            ExplodeFire();
            hero->Fire();
        }
    }
    Remove();
}

void BulletController::OnTower(engine::GameObject& touched) {
    if (type == 20) return;
    if (IsBlast()) {
        Blast();
    } else {
        if (type == 18) ExplodeSlow();
        if (type == 12 && FireOnCastle()) ExplodeFire();
        // Fire, slowing and water shots all damage the castle directly, while blast types leave
        // that to their explosion.
        HitCastle(touched);
    }
    Remove();
}

// A shield takes the shot without passing damage on. Blast types still burst and fire still shows
// its effect; the others just vanish.
void BulletController::OnShield() {
    if (type == 20) return;
    if (type == 12)
        ExplodeFire();
    else if (IsBlast())
        Blast();
    Remove();
}

void BulletController::OnPlatform() {
    if (type == 11) {
        // The shot stays on the ground instead of being removed, until its lifetime runs out.
        LieOnGround();
        return;
    }
    if (type == 12)
        ExplodeFire();
    else if (IsBlast())
        Blast();
    else if (type == 20)
        PlantColumn();
    else if (IsWaterBomb())
        ExplodeBoomWater();
    else
        return;
    Remove();
}

void BulletController::HitCastle(engine::GameObject& touched) {
    if (CastleTarget* castle = touched.GetComponentInParent<CastleTarget>())
        castle->GetHit(damageBullet);
    else
        engine::Log::Error("shot: \"{}\" is tagged \"MyTower\" but is no castle", touched.name());
}

void BulletController::LieOnGround() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0.f, 0.f});
    const engine::Vector3 p = transform()->position();
    // The height is set outright, so the shot rests at the same level however deep it was when the
    // touch came; x and z are kept.
    transform()->SetPosition({p.x, kGroundY, p.z});
}

void BulletController::PlantColumn() {
    if (!RK) {
        engine::Log::Error("shot: a column shot without a column template landed; nothing planted");
        return;
    }
    // The column joins the shared list only if it was really made, so no null entry gets in.
    if (engine::GameObject* column = engine::Instantiate(RK, {transform()->position().x, kColumnY, 0.f}))
        GameManager::AllColumn.emplace_back(column);
}

void BulletController::MakeBlast(const char* path, engine::Vector3 at) {
    engine::GameObject* go = engine::Instantiate(path, at);
    if (!go) return;
    if (auto* blast = go->GetComponent<Explode>()) {
        // The blast takes over both the damage and the target of the shot, which is about to be
        // removed by its caller.
        blast->dmg = damageBullet;
        blast->_tar = _tar;
    } else {
        engine::Log::Error("shot: the blast \"{}\" deals no damage", path);
    }
}

// This blast and the next two stand at ground height under the shot, even when it bursts in the
// air; the ones at the shot's own position follow them.
void BulletController::ExplodeBoom() { MakeBlast("ExplodeBoss1", {transform()->position().x, kGroundY, 0.f}); }

void BulletController::ExplodeBoss7() { MakeBlast("ExplodeBoss7", {transform()->position().x, kGroundY, 0.f}); }

void BulletController::ExplodeBoom2() { MakeBlast("ExplodeBoss5", {transform()->position().x, kGroundY, 0.f}); }

void BulletController::ExplodeBoom3() { MakeBlast("ExplodeEnemy12", transform()->position()); }

void BulletController::ExplodeBoomWater() { MakeBlast("ExplodeBoomWater", transform()->position()); }

// No damage is handed to this effect or to the fire below; the callers apply any hit themselves.
void BulletController::ExplodeSlow() { engine::Instantiate("ExplodeEnemy15", transform()->position()); }

void BulletController::ExplodeFire() { engine::Instantiate("ExplodeEnemy10", transform()->position()); }

// This removes a local object only, so the network path uses DestroyNetWork instead.
void BulletController::Remove() { engine::Destroy(gameObject()); }
