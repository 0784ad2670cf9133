/*
 * Builds the networked shots of co-op fighters and enemies and the scene's long sword. Fighter
 * shots come from one table that gives look, size, radius and type; enemy shots reuse the
 * single-player body for their code and get BulletEnemyPUN on top. Registration brings in the
 * projectile, gun and skill templates before adding its own. The long sword is no template: it is
 * created directly and returned inactive.
 */
#include "content/templates/CoopShotTemplates.h"

#include "content/templates/GunTemplates.h"
#include "content/templates/ProjectileTemplates.h"
#include "content/templates/SkillTemplates.h"
#include "defense/BulletEnemyPUN.h"
#include "defense/BulletPlayerPUN2.h"
#include "defense/CoopLongSword.h"
#include "defense/PlayerPUNShots.h"
#include "hero/SkillLongSword.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"
#include "platform/ui/Sprite.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// Both ends are included, giving twelve codes. CoopEnemyTemplates.cpp walks the same range to swap
// an enemy's shots for these, so the two ranges must change together.
constexpr int kFirstEnemyCode = 10;
constexpr int kLastEnemyCode = 21;

// One row describes one template; the path is both its registered name and the mark by which the
// builder finds the shots that need extra work.
struct FighterShot {
    const char* path;
    int type;
    const char* sprite;
    Vector2 size;
    float radius;
    bool isSkill;
};

// The hero's looks and codes, shot for shot.
constexpr FighterShot kFighterShots[] = {
    {coop_shots::kBullet1, 0, "bullet", {0.3f, 0.1f}, kShotRadius, false},
    {coop_shots::kBullet2, 3, "bullet_sniper", {0.45f, 0.1f}, kShotRadius, false},
    {coop_shots::kBulletRM[0], 0, "ql1", {0.25f, 0.25f}, 0.125f, false},
    {coop_shots::kBulletRM[1], 3, "ql2", {0.45f, 0.45f}, 0.225f, false},
    {coop_shots::kBulletRM[2], 4, "ql3", {0.8f, 0.8f}, 0.4f, false},
    {coop_shots::kBulletHammer, 9, "hammer_shell", {0.4f, 0.4f}, 0.2f, false},
    {coop_shots::kSkill3Xoay, 7, "skill_spin", {0.2f, 0.2f}, 0.6f, true},
    {coop_shots::kSkill2Double, 7, "skill_double", {0.45f, 0.9f}, 0.4f, true},
    {coop_shots::kSkill1SwordAndShield, 7, "skill_slash", {0.5f, 1.2f}, 0.5f, true},
    {coop_shots::kSkill2Whip, BulletController::kWhipBlade, "B3", {0.5f, 0.12f}, 0.2f, false},
    {coop_shots::kLongSwordBlade, 7, "skill_slash", {0.2f, 0.9f}, 0.3f, true},
};

void BuildFighterShot(GameObject& go, const FighterShot& s) {
    ShotBody(go, s.sprite, s.size, s.radius);
    auto* shot = go.AddComponent<BulletPlayerPUN2>();
    shot->type = s.type;
    shot->isSkill = s.isSkill;
    // These tests compare addresses, not text. They hold because the table's rows take their paths
    // from these same constants.
    if (s.path == coop_shots::kSkill3Xoay) AddSpinLook(go);
    // Replaces the skill_slash picture that the table gave this row.
    if (s.path == coop_shots::kLongSwordBlade) go.GetComponent<engine::Sprite>()->SetSprite(kSkillSprites, "Blade1");
}

void BuildCoopEnemyShot(GameObject& go, int code) {
    BuildEnemyShotBody(go, code);
    auto* shot = go.AddComponent<BulletEnemyPUN>();
    shot->type = code;
    // The column is optional: without its template, RK keeps its default.
    if (code == 20 && engine::Resources::Exists(kColumnTemplate)) shot->RK = engine::Resources::Load(kColumnTemplate);
}

} // namespace

std::string CoopEnemyShotTemplate(int code) { return "DefenseMultiplayer/EnemyShot/" + std::to_string(code); }

void RegisterCoopShotTemplates() {
    RegisterProjectileTemplates();
    RegisterGunTemplates();
    RegisterSkillTemplates();
    // The table lives as long as the program, so a builder may keep a reference to its row; the
    // code below is a loop variable and must be copied.
    for (const FighterShot& s : kFighterShots)
        engine::Resources::RegisterIfAbsent(s.path, [&s](GameObject& go) { BuildFighterShot(go, s); });
    for (int code = kFirstEnemyCode; code <= kLastEnemyCode; ++code)
        engine::Resources::RegisterIfAbsent(CoopEnemyShotTemplate(code),
                                            [code](GameObject& go) { BuildCoopEnemyShot(go, code); });
}

// The view is added and numbered before CoopLongSword links, and the object is switched off only
// after that.
GameObject* AddCoopLongSword() {
    SkillLongSword* sword = MakeLongSword(coop_shots::kLongSwordBlade);
    GameObject* go = sword->gameObject();
    go->AddComponent<engine::net::NetworkView>()->SetViewID(kCoopLongSwordView);
    go->AddComponent<CoopLongSword>()->Link();
    go->SetActive(false);
    return go;
}

} // namespace content
