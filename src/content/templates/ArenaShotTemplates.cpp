/*
 * Registers the builders of the arena's shots, effects and skill objects under the names they are
 * loaded by. Register adds the shared prefix and a network view, then runs the builder it was
 * given. FlyingShot and Effect wrap it for two families: bullets based on Shot, and effects whose
 * hidden skeleton is paired with CompleteAnim. The hammer shell and the laser's local look go
 * straight to the resource table instead, since they do not follow the same pattern.
 */
#include "content/templates/ArenaShotTemplates.h"

#include "arena/ArenaShotLaunch.h"
#include "arena/PhotonDestroyTimeBullet.h"
#include "arena/PlayerArenaShots.h"
#include "combat/BulletController.h"
#include "content/templates/GunTemplates.h"
#include "content/templates/SkillTemplates.h"
#include "hero/CompleteAnim.h"
#include "hero/Skill3Xoay.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr const char* kEffectAnimation = "animation";
constexpr int kOrder = 5;
// Shared by the networked laser and its local look, so that both are drawn at the same length.
constexpr float kBeam = 6.f;
constexpr engine::Color kNoteColor{0.6f, 0.9f, 1.f, 1.f};

// The view is added before build runs, so a builder must not add a second one. The lambda holds
// its own copy of build because it can run after this call has returned.
void Register(const std::string& name, std::function<void(GameObject&)> build) {
    engine::Resources::RegisterIfAbsent(PlayerArenaShots::kPrefix + name, [build](GameObject& go) {
        go.AddComponent<engine::net::NetworkView>();
        build(go);
    });
}

engine::Sprite* Look(GameObject& go, const char* collection, const char* sprite, Vector2 size) {
    auto* look = go.AddComponent<engine::Sprite>(collection, sprite, size);
    look->SetSortingOrder(kOrder);
    return look;
}

// The lambda copies sprite as a bare pointer, so callers must pass a string that outlives the
// registration, such as a literal. Type 7 decides isSkill: SkillSwordAndShield passes 7 and gets
// true, while bullet2 passes 3 and gets false.
void FlyingShot(const std::string& name, int type, const char* sprite, Vector2 size, float radius) {
    Register(name, [=](GameObject& go) {
        Shot(go, type, sprite, size, radius)->isSkill = type == 7;
        go.AddComponent<ArenaShotLaunch>();
    });
}

// An effect that plays its skeleton once and hits on its "attack" events; a picture stands in for its figure.
void Effect(const std::string& name, int type, const char* skeleton, const char* sprite, Vector2 size) {
    Register(name, [=](GameObject& go) {
        auto* sk = go.AddComponent<engine::SkeletonAnimation>(skeleton);
        sk->sorting = kOrder;
        // Hidden rather than left out, because its animation still supplies the events; the Look
        // child below is what the player sees.
        sk->visible = false;
        sk->state.SetAnimation(0, kEffectAnimation, false);
        auto* effect = go.AddComponent<CompleteAnim>();
        effect->type = type;
        effect->skeleton = sk;
        go.AddComponent<ArenaShotLaunch>();
        GameObject* look = GameObject::Create("Look", &go.transform());
        // A one-sided effect is moved forward by half its width so that it starts at the object's
        // origin: the laser, 6 wide, sits at x = 3 and spans 0 to 6. An effect on both sides stays
        // centred, so the cloud, 1.4 wide, spans -0.7 to 0.7.
        look->transform().SetLocalPosition({type == CompleteAnim::kBothSides ? 0.f : size.x / 2.f, 0.f, 0.f});
        Look(*look, type == CompleteAnim::kBothSides ? kSkillSprites : kShotSprites, sprite, size);
    });
}

// The shot's own picture is only 0.2 wide while its radius is 0.6. The visible size comes from the
// children, and the widest of them, at 1.2, matches the diameter of the hit area.
void BuildXoay(GameObject& go) {
    Shot(go, 7, "skill_spin", {0.2f, 0.2f}, 0.6f)->isSkill = true;
    go.AddComponent<ArenaShotLaunch>();
    auto* spin = go.AddComponent<Skill3Xoay>();
    const char* parts[] = {"Under", "Up1", "Up2"};
    for (const char* part : parts) {
        GameObject* child = GameObject::Create(part, &go.transform());
        // Wrapping part in a std::string compares the text; == on two char pointers would compare
        // addresses.
        const bool under = std::string(part) == "Under";
        Look(*child, kSkillSprites, under ? "Xoay1-1" : "Xoay1-2", under ? Vector2{1.2f, 1.2f} : Vector2{1.1f, 0.3f});
        (under ? spin->Under : std::string(part) == "Up1" ? spin->Up1 : spin->Up2) = child;
    }
}

} // namespace

void RegisterArenaShotTemplates() {
    RegisterGunTemplates();
    RegisterSkillTemplates();
    FlyingShot("bullet1", 0, "bullet", {0.3f, 0.1f}, kShotRadius);
    FlyingShot("bullet2", 3, "bullet_sniper", {0.45f, 0.1f}, kShotRadius);
    // The charge gun's three shots, the bigger the further they pierce in a campaign.
    FlyingShot("bulletRMlv1", 0, "ql1", {0.25f, 0.25f}, 0.125f);
    // In the three charge shots the radius is half the picture's width: 0.25 gives 0.125, 0.45
    // gives 0.225 and 0.8 gives 0.4. Change both together to keep hits in line with the look.
    FlyingShot("bulletRMlv2", 3, "ql2", {0.45f, 0.45f}, 0.225f);
    FlyingShot("bulletRMlv3", 4, "ql3", {0.8f, 0.8f}, 0.4f);
    FlyingShot("SkillSwordAndShield", 7, "skill_slash", {0.5f, 1.2f}, 0.5f);
    FlyingShot("SkillKiemDoi", 7, "skill_double", {0.45f, 0.9f}, 0.4f);
    Register("Skill3Xoay", BuildXoay);
    // Not instantiated over the network: each client makes it under the id its owner names.
    engine::Resources::RegisterIfAbsent(PlayerArenaShots::kHammerShell, [](GameObject& go) {
        go.AddComponent<engine::net::NetworkView>();
        Shot(go, 9, "hammer_shell", {0.4f, 0.4f}, 0.2f);
    });
    // The laser hits on the side it faces; the cloud on both sides, as the campaign's.
    Effect("bulletlaze", 0, "EffectGP/laze", "electric", {kBeam, 0.3f});
    Effect("SkillCloud", CompleteAnim::kBothSides, "EffectGP/Skill3Cloud", "skill_cloud", {1.4f, 2.f});
    Register("musicAttack1", [](GameObject& go) {
        Look(go, kShotSprites, "note", {0.3f, 0.3f});
        go.AddComponent<PhotonDestroyTimeBullet>();
    });
    // With a rate of 30 and a lifetime of 0.8, about 24 notes are alive at once, and at speed 5
    // each covers about 4 units.
    Register("musicAttack2", [](GameObject& go) {
        auto* notes = go.AddComponent<engine::ParticleSystem>();
        notes->rate = 30.f;
        notes->speed = 5.f;
        notes->lifetime = 0.8f;
        notes->color = kNoteColor;
        notes->spreadDeg = 12.f;
        Look(go, kShotSprites, "note_ring", {0.6f, 0.6f});
    });
    // A picture with no network view and no hit logic. The child's offset of half the beam puts
    // the near end at the root, as in the networked laser.
    engine::Resources::RegisterIfAbsent(kArenaLazeLook, [](GameObject& go) {
        GameObject* beam = GameObject::Create("Beam", &go.transform());
        beam->transform().SetLocalPosition({kBeam / 2.f, 0.f, 0.f});
        Look(*beam, kShotSprites, "electric", {kBeam, 0.3f});
    });
}

} // namespace content
