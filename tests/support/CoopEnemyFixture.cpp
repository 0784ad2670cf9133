/*
 * Builds two co-op worlds with the same templates and ground, joins them in a room and places
 * fighters and enemies there. The constructor prepares both worlds before they meet, so a template
 * is registered by the time a room object needs it. Fighter and Enemy create on one peer, then
 * step until the other holds its copy; the view id they return finds either copy.
 */
#include "support/CoopEnemyFixture.h"

#include "content/scenes/PlayStage.h"
#include "content/templates/CoopEnemyTemplates.h"
#include "content/templates/EnemyTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testing_support {

using engine::net::RoomService;

void SetUpCoopEnemyWorld(float castleX) {
    GameManager::ResetToDefaults();
    GameManager::Tutorial = 5;
    GameManager::isDefenseMultiplayer = true;
    content::RegisterPlayTemplates();
    content::RegisterCoopEnemyTemplates();
    // The builder captures kind by value, since it can run after the loop has ended.
    for (int kind : content::EnemyKinds())
        engine::Resources::RegisterIfAbsent(kCoopTestEnemy + std::to_string(kind),
                                            [kind](engine::GameObject& go) { content::BuildCoopEnemy(go, kind); });
    engine::Resources::RegisterIfAbsent(kCoopTestFighter, [](engine::GameObject& go) {
        go.SetTag("Player");
        go.AddComponent<engine::net::NetworkView>();
        go.AddComponent<ScriptedFighter>();
    });
    engine::Instantiate("Platform/0");
    // NaN is unequal even to itself, so a plain comparison could not find it.
    if (std::isnan(castleX)) return;
    engine::GameObject* castle = engine::GameObject::Create("Castle");
    castle->SetTag("MyTower");
    castle->transform().SetPosition({castleX, -2.15f, 0.f});
    // Each world makes its own castle instead of getting it through the room, so both copies need
    // the same id set by hand.
    castle->AddComponent<engine::net::NetworkView>()->SetViewID(kCoopTestCastleView);
    castle->AddComponent<ScriptedCastle>();
}

// Searches the world it is called in, so peers call it inside Run or Get.
EnemyPUN* CoopEnemyOfView(int viewId) {
    engine::net::NetworkView* view = RoomService::Get().FindView(viewId);
    return view ? view->gameObject()->GetComponent<EnemyPUN>() : nullptr;
}

ScriptedFighter* FighterOfView(int viewId) {
    engine::net::NetworkView* view = RoomService::Get().FindView(viewId);
    return view ? view->gameObject()->GetComponent<ScriptedFighter>() : nullptr;
}

ScriptedCastle* TestCastle() { return engine::FindObjectOfType<ScriptedCastle>(); }

CoopEnemyPeers::CoopEnemyPeers(float castleX) {
    for (int i = 0; i < 2; ++i)
        net.Run(i, [castleX] { SetUpCoopEnemyWorld(castleX); });
    net.ConnectAll();
    net.MeetInRoom();
}

int CoopEnemyPeers::Fighter(int i, float x) {
    const int id = net.Get(i, [x] {
        engine::GameObject* go = RoomService::Get().Instantiate(kCoopTestFighter, {x, -2.15f, 0.f}, 0.f);
        return go ? go->GetComponent<engine::net::NetworkView>()->viewID() : 0;
    });
    // With two peers, 1 - i is the other one.
    net.StepUntil([&] { return net.Get(1 - i, [id] { return FighterOfView(id) != nullptr; }); });
    return id;
}

int CoopEnemyPeers::Enemy(int kind, float x, int w, bool setUp) {
    const std::string name = kind < content::kCoopEnemyKinds ? std::string("DefenseMultiplayer/") + std::to_string(kind)
                                                             : kCoopTestEnemy + std::to_string(kind);
    const int id = net.Get(0, [&] {
        engine::GameObject* go = RoomService::Get().InstantiateRoomObject(name, {x, -2.05f, 0.f}, 0.f);
        return go ? go->GetComponent<engine::net::NetworkView>()->viewID() : 0;
    });
    EXPECT_NE(id, 0) << name;
    net.StepUntil([&] { return net.Get(1, [id] { return CoopEnemyOfView(id) != nullptr; }); });
    // Both copies get the same numbers, and each world lists its own: wave 2 gives 2.4, 1.2 and 2.
    // With setUp false neither happens.
    if (setUp)
        for (int i = 0; i < 2; ++i)
            net.Run(i, [id, w] {
                if (EnemyPUN* e = CoopEnemyOfView(id)) {
                    const float wf = static_cast<float>(w);
                    e->SetDataDefense(wf * 1.2f, wf * 0.6f, w);
                    GameManager::AllEnemy.emplace_back(e->gameObject());
                }
            });
    return id;
}

std::string CoopEnemyPeers::Target(int i, int viewId) {
    return net.Get(i, [viewId]() -> std::string {
        EnemyPUN* e = CoopEnemyOfView(viewId);
        if (!e || !e->_target) return "none";
        // The castle is tested first because it has a view too and would otherwise read as
        // "fighter 12".
        if (e->_target->GetComponent<ScriptedCastle>()) return "castle";
        auto* view = e->_target->GetComponent<engine::net::NetworkView>();
        // A target without a view reads as "fighter 0".
        return "fighter " + std::to_string(view ? view->viewID() : 0);
    });
}

} // namespace testing_support
