// The gun's shots: bullets, the shotgun's volley, the laser, the charge gun's three sizes, the guitar's note and
// hold, the electric beam, the beams that hit at once, and the hammer's shell.
#include "hero/PlayerController.h"

#include "combat/BulletController.h"
#include "hero/CompleteAnim.h"
#include "hero/HeroCombat.h"
#include "hero/HeroHitScans.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Sprite.h"
#include "shell/AudioController.h"
#include "state/GunKind.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kBulletForce = 550.f;
constexpr float kNoteForce = 400.f;
constexpr float kHammerForce = 450.f;
constexpr float kNoteLife = 0.6f;
constexpr float kCartoucheLife = 3.f;
constexpr float kCartoucheForce = 160.f;
constexpr engine::Vector3 kCartouche{0.2f, 0.7f, 0.f};
constexpr engine::Vector3 kVolley{0.8f, 0.8f, 0.f};
constexpr engine::Vector3 kChargeShot{0.7f, 0.7f, 0.f};
constexpr engine::Vector3 kNote{0.f, 0.5f, 0.f};
constexpr engine::Vector3 kElectric{0.f, 0.45f, 0.f};
constexpr engine::Vector3 kHammerShell{1.f, 0.4f, 0.f};
// The shotgun's pellets in firing order: vertical slope and force.
struct Pellet {
    // Rise per unit of forward travel, the same whichever way the hero faces; 0.1 is about 5.7
    // degrees up.
    float dy;
    float force;
};
constexpr Pellet kPellets[] = {{0.f, 650.f},   {0.05f, 580.f}, {-0.05f, 580.f}, {0.1f, 500.f},
                               {-0.1f, 500.f}, {0.15f, 450.f}, {-0.15f, 450.f}};

AudioController* Audio() { return AudioController::Instance(); }

void ErrorSound() {
    if (AudioController* audio = Audio()) audio->SoundErrorGun();
}

// A non-null result also proves that go exists, so callers may use go inside that check. A null go
// is not logged here, since Shoot reports a missing template.
BulletController* ShotOf(engine::GameObject* go, const char* what) {
    if (!go) return nullptr;
    auto* shot = go->GetComponent<BulletController>();
    if (!shot) engine::Log::Error("hero: the {} template carries no projectile; it hurts nobody", what);
    return shot;
}

// Art faces -x: a shot flying right is drawn mirrored.
void FaceFlight(engine::GameObject& go, bool right) {
    if (right) go.transform().SetLocalScale({-1.f, 1.f, 1.f});
}

} // namespace

// Mirrors x only: with the hero at x 5, an offset of 0.7 lands at 5.7 facing right and 4.3 facing
// left.
engine::Vector3 PlayerController::Muzzle(engine::Vector3 pos) const {
    const engine::Vector3 at = transform()->position();
    return {at.x + (isright ? pos.x : -pos.x), at.y + pos.y, at.z + pos.z};
}

// Returns null when there is no template or no object came of it, so callers must check. The force
// is horizontal only, and 0 adds no push, as the laser needs.
engine::GameObject* PlayerController::Shoot(Template shot, engine::Vector3 at, float force, float rotation) {
    if (!shot) {
        engine::Log::Error("hero: gun {} has no shot template; nothing fired", idGun);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(shot, at, rotation);
    if (!go) return nullptr;
    if (force != 0.f)
        if (auto* body = go->GetComponent<engine::Rigidbody2D>()) body->AddForce({isright ? force : -force, 0.f});
    return go;
}

void PlayerController::SpendBullet() {
    // isPower makes shots free, but the callers test countBullet first, so even then at least one
    // bullet must be left.
    if (!isPower) --countBullet;
}

void PlayerController::ShowBulletPistol(engine::Vector3 pos, int sound) {
    if (countBullet <= 0) {
        ErrorSound();
        return;
    }
    if (sound == 0) HeroCombat::SoundPistolShot(idGun);
    engine::GameObject* go = Shoot(idGun == GunKind::kSniperRifle ? bullet2 : bullet1, Muzzle(pos), kBulletForce);
    if (idGun == GunKind::kMachine) EjectCartouche();
    if (BulletController* shot = ShotOf(go, "bullet")) {
        FaceFlight(*go, isright);
        shot->damageBullet = damagePlayerGun;
        // The machine gun's bullet keeps its template's code; the gatling's flies as a shotgun pellet.
        if (idGun != GunKind::kMachine) shot->type = idGun == GunKind::kGatling ? GunKind::kShotgun : idGun;
    }
    SpendBullet();
}

void PlayerController::EjectCartouche() {
    if (!cartouche) return;
    const float rotation = static_cast<float>(engine::Random::Range(10, 360));
    engine::GameObject* go = engine::Instantiate(cartouche, Muzzle(kCartouche), rotation);
    if (!go) return;
    // The casing hops up and to either side whatever the facing: up to 64 sideways, and 160 to 240
    // upward.
    if (auto* body = go->GetComponent<engine::Rigidbody2D>())
        body->AddForce(engine::Vector2{engine::Random::Range(-0.4f, 0.4f), engine::Random::Range(1.f, 1.5f)} *
                       kCartoucheForce);
    engine::Destroy(go, kCartoucheLife);
}

void PlayerController::ShowBulletShotGun() {
    if (countBullet <= 0) {
        ErrorSound();
        return;
    }
    if (AudioController* audio = Audio()) audio->SoundGun3();
    // LoadBullet adds this offset as it is, without Muzzle, so x is mirrored here.
    const engine::Vector3 from{isright ? kVolley.x : -kVolley.x, kVolley.y, kVolley.z};
    const float s = isright ? 1.f : -1.f;
    for (const Pellet& p : kPellets)
        LoadBullet(from, {s, p.dy}, p.force);
    // One bullet pays for the whole volley of seven pellets.
    SpendBullet();
}

void PlayerController::LoadBullet(engine::Vector3 pos, engine::Vector2 dir, float force) {
    if (!bullet1) {
        engine::Log::Error("hero: the shotgun has no pellet template; nothing fired");
        return;
    }
    // Turns the pellet along its path: facing left with dy 0.1, atan2(0.1, -1) gives about 174
    // degrees.
    const float rotation = std::atan2(dir.y, dir.x) * 180.f / std::numbers::pi_v<float>;
    engine::GameObject* go = engine::Instantiate(bullet1, transform()->position() + pos, rotation);
    BulletController* shot = ShotOf(go, "pellet");
    if (!shot) return;
    // dir is not normalised: slope 0.1 at force 500 pushes 500 forward and 50 up.
    if (auto* body = go->GetComponent<engine::Rigidbody2D>()) body->AddForce(dir * force);
    // Done for both directions, unlike FaceFlight, because the rotation above already turns a
    // left-going pellet around.
    go->transform().SetLocalScale({-1.f, 1.f, 1.f});
    shot->damageBullet = damagePlayerGun;
    shot->type = idGun;
}

void PlayerController::ShowbulletLaze(engine::Vector3 pos) {
    if (countBullet <= 0) {
        ErrorSound();
        return;
    }
    if (AudioController* audio = Audio()) audio->SoundGun5();
    if (engine::GameObject* go = Shoot(laze, Muzzle(pos), 0.f)) {
        // Here the left-facing beam is the mirrored one, the reverse of FaceFlight.
        if (!isright) go->transform().SetLocalScale({-1.f, 1.f, 1.f});
        go->transform().SetParent(transform(), true);
        if (auto* beam = go->GetComponent<CompleteAnim>()) {
            beam->isR = isright;
            beam->damage = damagePlayerGun / 2;
        } else {
            engine::Log::Error("hero: the laser template carries no effect; it hurts nobody");
        }
    }
    SpendBullet();
}

// Does not test or spend countBullet itself. Any type other than 0 and 1 gives the third shot with
// its special sound.
void PlayerController::ShowBulletQL(int type, int hs) {
    AudioController* audio = Audio();
    Template shot = bulletQLlv3;
    if (type == 0 || type == 1) {
        if (audio) audio->SoundGun6();
        shot = type == 0 ? bulletQLlv1 : bulletQLlv2;
    } else if (audio) {
        audio->SoundGun6Special();
    }
    engine::GameObject* go = Shoot(shot, Muzzle(kChargeShot), kBulletForce);
    if (BulletController* b = ShotOf(go, "charge shot")) {
        if (!isright) go->transform().SetLocalScale({-1.f, 1.f, 1.f});
        // hs counts in halves: 2 gives the full gun damage, and 3 with damage 25 gives 75 / 2 =
        // 37. The product is taken in 64 bits so that it cannot overflow before the division.
        b->damageBullet = static_cast<int>(static_cast<int64_t>(hs) * damagePlayerGun / 2);
    }
}

void PlayerController::ShowBulletMusic() {
    const engine::Vector3 at = transform()->position() + kNote;
    engine::GameObject* note = bulletMusic1 ? engine::Instantiate(bulletMusic1, at) : nullptr;
    // The note's particles fly the way the hero faces.
    if (note && !isright) note->transform().SetLocalScale({-1.f, 1.f, 1.f});
    engine::GameObject* go = Shoot(bullet1, at, kNoteForce);
    if (BulletController* shot = ShotOf(go, "note")) {
        // Only the note shows; the bullet under it carries the hit.
        if (auto* sprite = go->GetComponent<engine::Sprite>()) sprite->SetColor({1.f, 1.f, 1.f, 0.f});
        shot->type = 3;
        shot->damageBullet = damagePlayerGun;
        // Same life as the note, so the hidden bullet does not go on hitting after the note has
        // gone.
        engine::Destroy(go, kNoteLife);
    }
    if (note) engine::Destroy(note, kNoteLife);
}

void PlayerController::ShowBulletMusic2() {
    if (!bulletMusic2) return;
    engine::GameObject* go = engine::Instantiate(bulletMusic2, transform()->position() + kNote);
    if (go && !isright) go->transform().SetLocalScale({-1.f, 1.f, 1.f});
    // Kept so that ReleaseHold can end the effect; nothing here gives it a lifetime.
    music = go;
}

void PlayerController::ShowBulletElectric() {
    if (!bulletElectric) return;
    engine::GameObject* go = engine::Instantiate(bulletElectric, transform()->position() + kElectric);
    if (go && !isright) go->transform().SetLocalScale({-1.f, 1.f, 1.f});
    // ReleaseHold takes the beam down through this handle, but only while idGun is still the
    // electric gun.
    electric = go;
}

void PlayerController::HitEnemyGun(float distanceCanAttack, int damage) {
    HeroHitScans::HitEnemyGun(*this, distanceCanAttack, damage);
}

void PlayerController::ShowBulletHammer() {
    engine::GameObject* go = engine::Instantiate("EffectGP/bulletHammer", Muzzle(kHammerShell));
    if (!go) return;
    if (auto* body = go->GetComponent<engine::Rigidbody2D>())
        body->AddForce({isright ? kHammerForce : -kHammerForce, 0.f});
    FaceFlight(*go, isright);
    // The shell carries the melee damage, not the gun's, and costs no bullet.
    if (BulletController* shot = ShotOf(go, "hammer shell")) shot->damageBullet = damagePlayerWp;
}

// CheckFinish also calls this when the whip's second skill stops at countSkill 1. A slot that no
// longer holds a blade gives null and is skipped.
void PlayerController::DestroyBullet() {
    for (Object& blade : _sk2Whip)
        if (engine::GameObject* go = blade.get()) engine::Destroy(go);
}

// The guitar clears its attack state at once and schedules no EndTime; every other gun gets
// EndTime 0.1 seconds after release.
void PlayerController::ReleaseHold() {
    if (idGun == GunKind::kGuitar) {
        // The hold effect goes once: later releases find it gone.
        if (engine::GameObject* m = music.get()) {
            // The first child is destroyed without delay, while the remaining particle systems
            // only stop emitting, so particles already in the air have up to 2 seconds to fade.
            if (m->transform().childCount() > 0) engine::Destroy(&m->transform().GetChild(0)->gameObject());
            for (engine::ParticleSystem* particles : m->GetComponentsInChildren<engine::ParticleSystem>())
                particles->SetEmission(false);
            engine::Destroy(m, 2.f);
        }
        music.reset();
        isFocus = false;
        count = 0;
        crrTime = 0.f;
        isAttack = false;
        return;
    }
    isFocus = false;
    // Quick repeated releases leave one EndTime pending, timed from the last of them.
    CancelInvoke("EndTime");
    Invoke("EndTime", 0.1f, [this] { EndTime(); });
    if (idGun == GunKind::kElectric) {
        // The beam lingers for 0.2 seconds, but its handle is dropped now, so another release in
        // that time does not schedule it again.
        if (engine::GameObject* e = electric.get()) engine::Destroy(e, 0.2f);
        electric.reset();
        crrTime = 0.f;
        count = 0;
    }
}
