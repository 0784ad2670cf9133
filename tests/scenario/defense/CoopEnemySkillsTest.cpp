// The co-op fighter's skill objects on the real co-op enemies, two games over the in-memory hub: the whip's
// swords, the mace's and the cloud's effects and the long sword strike each client's own copy of the enemy there.
#include "support/CoopFixture.h"
#include "support/CoopShotFixture.h"

#include "content/templates/CoopEnemyTemplates.h"
#include "content/templates/CoopShotTemplates.h"
#include "defense/EnemyPUN.h"
#include "hero/SkillLongSword.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

using engine::net::RoomService;
using testing_support::CoopFixture;
using testing_support::ShotFighter;

namespace {

constexpr int kGunDamage = 100;
constexpr int kWpDamage = 60;
// Health a float holds to the unit, so a blow of 30 shows (at 1e9 a float steps by 64).
constexpr float kHealth = 1e6f;
// The match's enemy templates are stand-ins here; the real co-op enemy of kind 0 is made under its own name.
constexpr const char* kRealEnemy = "Test/RealCoopEnemy";

// On this world: a real co-op enemy copy at AT, set up, past its spawn protection, standing still with health to
// spare, listed among the live enemies.
EnemyPUN* StandingEnemy(engine::Vector3 at) {
    engine::GameObject* go = engine::Instantiate(kRealEnemy, at);
    auto* e = go ? go->GetComponent<EnemyPUN>() : nullptr;
    if (!e) return nullptr;
    e->SetDataDefense(1.2f, 0.6f, 1);
    e->EnsureStarted();
    e->StopCoroutine("afterInstance");
    e->isShield = false;
    e->HealthMaxEnemy = e->currentHealthMax = kHealth;
    e->speed = e->crrSpeed = 0.f;
    GameManager::AllEnemy.emplace_back(go);
    return e;
}

struct SkillMatch {
    std::shared_ptr<engine::net::MemoryHub> hub = engine::net::MemoryHub::Create();
    CoopFixture p{[this] { return hub->NewClient(); }};
    int actor[2] = {0, 0};

    SkillMatch() {
        p.peers.UseFrameClock(*hub);
        for (int i = 0; i < 2; ++i)
            p.Run(i, [] {
                testing_support::RegisterShotFighter();
                engine::Resources::RegisterIfAbsent(kRealEnemy,
                                                    [](engine::GameObject& go) { content::BuildCoopEnemy(go, 0); });
            });
    }

    // Both in the match with both fighters on both, the spawners stopped, the field empty, the towers hidden.
    bool Start() {
        if (!p.Start()) return false;
        p.Step(2);
        p.Run(0, [] {
            DefensePUN& m = CoopFixture::Match();
            m.CancelInvoke("SpawnEnemiesFromLeft");
            m.CancelInvoke("SpawnEnemiesFromRight");
        });
        p.KillAll();
        for (int i = 0; i < 2; ++i) {
            p.Run(i, [] {
                for (const auto& slot : CoopFixture::Castle().systemGun)
                    if (slot) slot->SetActive(false);
            });
            actor[i] = p.Get(i, [] { return RoomService::Get().LocalActor(); });
        }
        return p.StepUntil([&] {
            return p.Get(0, [] { return engine::FindObjectsOfType<ShotFighter>().size(); }) == 2 &&
                   p.Get(1, [] { return engine::FindObjectsOfType<ShotFighter>().size(); }) == 2 && p.Enemies(0) == 0 &&
                   p.Enemies(1) == 0;
        });
    }
    static ShotFighter* Copy(int ownerActor) {
        for (ShotFighter* f : engine::FindObjectsOfType<ShotFighter>())
            if (f->GetComponent<engine::net::NetworkView>()->ownerActor() == ownerActor) return f;
        return nullptr;
    }
    void OnCopies(const std::function<void(ShotFighter&)>& fn) {
        for (int i = 0; i < 2; ++i)
            p.Run(i, [&] { fn(*Copy(actor[0])); });
    }
    // On each client an enemy of its own at the master fighter's copy's x + DX.
    std::array<EnemyPUN*, 2> EnemiesAt(float dx) {
        std::array<EnemyPUN*, 2> out{};
        for (int i = 0; i < 2; ++i)
            p.Run(i, [&] {
                const float x = Copy(actor[0])->transform()->position().x + dx;
                out[static_cast<std::size_t>(i)] = StandingEnemy({x, -2.05f, 0.f});
            });
        return out;
    }
    float Lost(int i, EnemyPUN* e) {
        return p.Get(i, [e] { return kHealth - e->HealthMaxEnemy; });
    }
};

TEST(CoopEnemySkills, EachSkillObjectStrikesTheRealCoopEnemyOnEachClient) {
    struct Case {
        const char* name;
        int idWp;
        float dx, seconds;
        std::function<void(ShotFighter&)> use;
    };
    const Case cases[] = {
        {"whip swords", 10, 2.f, 3.f, [](ShotFighter& f) { f.ShowSkill3Whip(); }},
        {"mace", 11, 1.5f, 2.f, [](ShotFighter& f) { f.shots->ShowSkill2Chuy(); }},
        {"cloud", 5, 1.5f, 2.f, [](ShotFighter& f) { f.shots->ShowSkill3Cloud(); }},
        {"scythe zones", 8, -1.f, 2.f, [](ShotFighter& f) { f.ShowSkill2Scythe(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillMatch m;
        ASSERT_TRUE(m.Start());
        m.OnCopies([&](ShotFighter& f) { testing_support::Arm(f, 0, c.idWp, kGunDamage, kWpDamage); });
        const std::array<EnemyPUN*, 2> enemies = m.EnemiesAt(c.dx);
        ASSERT_TRUE(enemies[0] && enemies[1]);
        m.OnCopies(c.use);
        m.p.Step(static_cast<int>(c.seconds * 60.f + 0.5f));
        for (int i = 0; i < 2; ++i)
            EXPECT_GT(m.Lost(i, enemies[static_cast<std::size_t>(i)]), 0.f) << "peer " << i;
    }
}

TEST(CoopEnemySkills, TheLongSwordStrikesTheRealCoopEnemyAroundIt) {
    SkillMatch m;
    ASSERT_TRUE(m.Start());
    EnemyPUN* enemy = nullptr;
    m.p.Run(0, [&] {
        engine::GameObject* sword = RoomService::Get().FindView(content::kCoopLongSwordView)->gameObject();
        enemy = StandingEnemy(sword->transform().position() + engine::Vector3{2.f, 0.f, 0.f});
        ASSERT_NE(enemy, nullptr);
        sword->SetActive(true);
        sword->GetComponent<SkillLongSword>()->ChayStart(kWpDamage);
    });
    m.p.Step(3 * 60);
    EXPECT_GT(m.Lost(0, enemy), 0.f);
}

} // namespace
