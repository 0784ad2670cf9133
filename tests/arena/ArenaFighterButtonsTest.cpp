// The arena's attack and gun buttons on four games in one room: each presses its own player's fighter, and the
// gun button is greyed out and untouchable until that fighter picks up a gun.
#include "arena/PlayerArena.h"
#include "hero/BtnAttackController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiHitBox.h"
#include "support/ArenaFighterWorlds.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ArenaFighterWorlds;
using testing_support::Own;

struct GunButton {
    bool touchable;
    float alpha;
};
GunButton GunButtonHere() {
    for (BtnAttackController* router : engine::World::Current().FindObjectsOfType<BtnAttackController>())
        if (router->typeOFBtn == 1)
            return {router->GetComponent<engine::UiHitBox>()->enabled(),
                    router->GetComponent<engine::Sprite>()->color().a};
    ADD_FAILURE() << "no gun button";
    return {};
}

class ArenaFighterButtons : public ArenaFighterWorlds {};

TEST_F(ArenaFighterButtons, EachPlayersButtonsPressItsFighterAndTheGunButtonLightsWithAGun) {
    EnterAndMeet();
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        peers_->Run(w, [] {
            int routers = 0;
            for (BtnAttackController* router : engine::World::Current().FindObjectsOfType<BtnAttackController>()) {
                EXPECT_EQ(router->playerArena.get(), static_cast<ArenaFighterPresses*>(Own()));
                ++routers;
            }
            EXPECT_EQ(routers, 2) << "an attack and a gun button";
            const GunButton gun = GunButtonHere();
            EXPECT_FALSE(gun.touchable);
            EXPECT_FLOAT_EQ(gun.alpha, 0.5f);
        });
    }
    const int picker = 2;
    peers_->Run(picker, [] { Own()->FixWeapon(1, 4); });
    Step(5);
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        const GunButton gun = peers_->Get(w, GunButtonHere);
        EXPECT_EQ(gun.touchable, w == picker);
        EXPECT_FLOAT_EQ(gun.alpha, w == picker ? 1.f : 0.5f);
    }
    // A refresh without a gun (as the respawn sends) greys it again.
    peers_->Run(picker, [] { Own()->RefreshData(0, 0, -1, false, true, Own()->team, Own()->_namePlayer, 0.f); });
    EXPECT_FALSE(peers_->Get(picker, GunButtonHere).touchable);
}

} // namespace
