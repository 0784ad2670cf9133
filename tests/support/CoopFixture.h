#pragma once
// Two real games that meet in the co-op lobby, ready and play "GameDefenseMultiplayer" together, stepped in
// lock-step, with the co-op enemy and fighter as stand-ins. Peer 0 creates the room (the master), peer 1 joins.
#include "LobbyFixture.h"
#include "support/CoopStandInFixture.h"

#include "defense/CastlePUN.h"
#include "defense/DefensePUN.h"
#include "platform/core/World.h"

namespace testing_support {

class CoopFixture {
  public:
    // Without STANDINFIGHTER each game spawns its real co-op fighter. With REALENEMIES the match's own co-op
    // enemies play, against fighting stand-ins.
    CoopFixture(LobbyFixture::MakeTransport make, bool realTime = false, bool standInFighter = true,
                bool realEnemies = false);

    LobbyFixture peers;
    // The frame both games have met in the room by, at the latest, in every run.
    static constexpr int kMeetFrame = 90;
    // Meets, readies and loads the match on both; the joiner stands still for lateFrames after the master
    // loaded. True once both run the match.
    bool Start(int lateFrames = 0);
    void Step(int frames = 1) { peers.Step(frames); }
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 900) { return peers.StepUntil(pred, maxFrames); }
    template <class F> auto Get(int i, F&& fn) { return peers.Get(i, std::forward<F>(fn)); }
    void Run(int i, const std::function<void()>& fn) { peers.Run(i, fn); }

    // On a peer's thread.
    static DefensePUN& Match();
    static CastlePUN& Castle();
    // The tower of that kind in its castle slot, shown or not.
    template <class T> static T* Tower() {
        for (const auto& slot : Castle().systemGun)
            if (slot)
                if (T* t = slot->GetComponentInChildren<T>(true)) return t;
        return nullptr;
    }

    int Wave(int i);
    int Enemies(int i);
    // Ends every enemy the master has, on both.
    void KillAll();
};

} // namespace testing_support
