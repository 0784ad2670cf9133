#include "support/CoopFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"

#include <gtest/gtest.h>

namespace testing_support {

CoopFixture::CoopFixture(LobbyFixture::MakeTransport make, bool realTime, bool standInFighter, bool realEnemies)
    : peers({"Alice", "Bobby"}, std::move(make), realTime) {
    for (int i = 0; i < 2; ++i)
        peers.Run(i, [standInFighter, realEnemies] { RegisterCoopStandIns(standInFighter, realEnemies); });
}

bool CoopFixture::Start(int lateFrames) {
    if (!peers.MeetInRoom(2)) return false;
    // The fixed physics steps fall within the frames by the time since the start, so the match starts at one
    // frame in every run of a seed (the lobby's own opening no longer hangs on the wall clock).
    const int met = peers.Get(0, [] { return engine::Time::frameCount; });
    if (met < kMeetFrame) peers.Step(kMeetFrame - met);
    peers.TapMain(1);
    peers.Step(3);
    peers.TapMain(0);
    const auto inMatch = [&](int i) { return peers.Scene(i) == "GameDefenseMultiplayer"; };
    if (lateFrames > 0) {
        for (int f = 0; f < 600 && !inMatch(0); ++f)
            peers.StepOnly(0);
        peers.StepOnly(0, lateFrames);
    }
    return peers.StepUntil([&] {
        return inMatch(0) && inMatch(1) && peers.Get(0, [] { return DefensePUN::instance != nullptr; }) &&
               peers.Get(1, [] { return DefensePUN::instance != nullptr; });
    });
}

DefensePUN& CoopFixture::Match() { return *DefensePUN::instance; }

CastlePUN& CoopFixture::Castle() { return *engine::FindObjectOfType<CastlePUN>(); }

int CoopFixture::Wave(int i) {
    return peers.Get(i, [] { return DefensePUN::instance ? DefensePUN::instance->countWave : -2; });
}

int CoopFixture::Enemies(int i) {
    return peers.Get(i, [] { return static_cast<int>(StandInEnemies().size()); });
}

void CoopFixture::KillAll() {
    peers.Run(0, [] {
        for (StandInEnemy* e : StandInEnemies())
            e->GetComponent<engine::net::NetworkView>()->RPC("StandInDeath", engine::net::RpcTarget::All);
    });
}

} // namespace testing_support
