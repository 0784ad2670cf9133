// The action a fighter's owner runs, as every copy shows it: the calls start it, the owner's state updates
// keep each copy on it, over a network that delays, drops and reorders the updates.
#include "arena/PlayerArena.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/net/MemoryHub.h"
#include "support/ArenaFighterWorlds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

using testing_support::ArenaFighterWorlds;
using testing_support::Copy;
using testing_support::kNames;
using testing_support::Own;

// Frames an update can take to reach a copy: the longest delay below, and one period of the 20 a second the
// service sends at.
constexpr int kDelayMax = 8;
constexpr int kStreamPeriod = 3;

std::string Playing(const PlayerArena* f) {
    const engine::SkeletonAnimation* sk = f ? f->skeletonAnimationHead.get() : nullptr;
    return sk ? sk->AnimationName() : "";
}

// The values of the action under way, as the state stream carries them.
struct Action {
    bool isAttack, isAttacking, isSkill1, isSkill2, isSkill3, chuyen, isSwap, isJumpAtk;
    int countSkill, numberAttack;
    bool operator==(const Action&) const = default;
};
Action ActionOf(const PlayerArena* f) {
    return {f->isAttack, f->isAttacking, f->isSkill1,  f->isSkill2,   f->isSkill3,
            f->chuyen,   f->isSwap,      f->isJumpAtk, f->countSkill, f->numberAttack};
}

class ArenaFighterStream : public ArenaFighterWorlds {
  protected:
    // Every world's copy of player p's fighter: its animation this frame.
    std::vector<std::string> AnimationsOf(int p) {
        std::vector<std::string> now;
        for (int w = 0; w < kPlayers; ++w)
            now.push_back(peers_->Get(w, [&] { return Playing(Copy(kNames[p])); }));
        return now;
    }
    void ExpectSameActionEverywhere(int p) {
        const Action owner = peers_->Get(p, [] { return ActionOf(Own()); });
        for (int w = 0; w < kPlayers; ++w)
            EXPECT_TRUE(peers_->Get(w, [&] { return ActionOf(Copy(kNames[p])); }) == owner) << "on " << w;
    }
};

// A held attack button chains the steps on every copy as on its owner: on a sound network each copy shows
// no animation its owner has not shown within a send period before; on a poor one (late, lost and reordered
// updates) each copy still plays the owner's steps in the owner's order.
TEST_F(ArenaFighterStream, AHeldAttackChainsTheOwnersStepsOnEveryCopy) {
    struct Case {
        const char* what;
        engine::net::MemoryHub::Faults faults;
        int window; // frames a copy may lag behind its owner's animation, 0 for no bound
    };
    const std::vector<Case> cases{
        {"sound network", {}, kStreamPeriod + 2},
        {"poor network",
         {.delayPolls = 1, .streamDropChance = 0.2, .reorderStreams = true, .delayPollsMax = kDelayMax},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(7);
        EnterAndMeet();
        hub_->SetFaults(c.faults);
        const int p = 1;
        std::vector<std::vector<std::string>> seen(kPlayers);
        std::deque<std::string> ownerRecent;
        for (int f = 0; f < 200; ++f) {
            peers_->Run(p, [] { Own()->OnclickAttack(); });
            Step();
            const std::vector<std::string> now = AnimationsOf(p);
            ownerRecent.push_back(now[p]);
            if (ownerRecent.size() > static_cast<size_t>(c.window)) ownerRecent.pop_front();
            for (int w = 0; w < kPlayers; ++w) {
                if (seen[w].empty() || seen[w].back() != now[w]) seen[w].push_back(now[w]);
                if (c.window > 0 && w != p && f >= c.window) {
                    EXPECT_NE(std::find(ownerRecent.begin(), ownerRecent.end(), now[w]), ownerRecent.end())
                        << "world " << w << " shows " << now[w] << " at frame " << f;
                }
            }
        }
        // The attack animations from the first step on; a frame of "idle" between two chains may fall
        // between two frames of a copy, so the order of the steps is what is compared.
        const auto steps = [](const std::vector<std::string>& all) {
            std::vector<std::string> s;
            for (const std::string& a : all)
                if (a != "idle" && (s.empty() || s.back() != a)) s.push_back(a);
            s.erase(s.begin(), std::find(s.begin(), s.end(), "attack2") - 1);
            return s;
        };
        const std::vector<std::string> owner = steps(seen[p]);
        ASSERT_GE(owner.size(), 8u);
        EXPECT_EQ(std::vector<std::string>(owner.begin(), owner.begin() + 4),
                  (std::vector<std::string>{"attack1", "attack2", "attack3", "attack4"}));
        for (int w = 0; w < kPlayers; ++w) {
            SCOPED_TRACE(w);
            const std::vector<std::string> copy = steps(seen[w]);
            // The copy is a little behind: it may not have shown the owner's last animation yet.
            ASSERT_GE(copy.size() + 1, owner.size());
            EXPECT_EQ(std::vector<std::string>(copy.begin(), copy.begin() + static_cast<long>(owner.size()) - 1),
                      std::vector<std::string>(owner.begin(), owner.end() - 1));
        }
        // Let go: once the owner is idle, every copy holds the owner's action values.
        hub_->SetFaults({});
        ASSERT_TRUE(StepUntil([&] { return peers_->Get(p, [] { return !Own()->isAttack; }); }, 120));
        Step(kStreamPeriod + 2);
        ExpectSameActionEverywhere(p);
        for (const std::string& a : AnimationsOf(p))
            EXPECT_EQ(a, "idle");
    }
}

// A copy that refused a call its owner took (a stun that only this client had put on it) takes the action from
// the owner's next update, and runs it as the others do.
TEST_F(ArenaFighterStream, ACopyThatRefusedACallTakesTheOwnersActionFromItsNextUpdate) {
    EnterAndMeet();
    const int p = 2, stunned = 0;
    peers_->Run(stunned, [&] { Copy(kNames[p])->isSock = true; });
    peers_->Run(p, [] { Own()->SendSkill(1); });
    Step(1);
    EXPECT_FALSE(peers_->Get(stunned, [&] { return Copy(kNames[p])->isSkill1; })) << "the call was refused";
    peers_->Run(stunned, [&] { Copy(kNames[p])->isSock = false; });
    Step(kStreamPeriod + 1);
    const std::vector<std::string> now = AnimationsOf(p);
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(now[w], "skill1");
        EXPECT_TRUE(peers_->Get(w, [&] { return Copy(kNames[p])->isSkill1; }));
    }
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(p, [] { return !Own()->isSkill1; }); }, 240));
    Step(kStreamPeriod + 2);
    ExpectSameActionEverywhere(p);
}

// Updates that lag behind a copy's own run of the action change nothing of it: a copy that has ended the
// action is not sent back into it, and one that has opened a step is not sent back to the one before.
TEST_F(ArenaFighterStream, AnUpdateFromBeforeACopysOwnStepIsNotTaken) {
    EnterAndMeet();
    const int p = 3, w = 1;
    hub_->SetFaults({.delayPolls = 1, .streamDropChance = 0.0, .reorderStreams = false, .delayPollsMax = kDelayMax});
    peers_->Run(p, [] { Own()->OnclickAttack(); });
    // The owner's update while its first step runs, before its "chuyen".
    ASSERT_TRUE(
        StepUntil([&] { return peers_->Get(p, [] { return Own()->isAttack && Own()->numberAttack == 0; }); }, 10));
    const engine::net::NetArgs early = peers_->Get(p, [] {
        engine::net::NetArgs out;
        testing_support::ViewOf(Own())->WriteStream(out);
        return out;
    });
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(w, [&] { return Copy(kNames[p])->numberAttack == 1; }); }, 120));
    int64_t seq = 1'000'000'000;
    const auto replay = [&] {
        peers_->Run(w, [&] { testing_support::ViewOf(Copy(kNames[p]))->ReadStream(++seq, early, {p + 1, 0}); });
    };
    replay();
    EXPECT_EQ(peers_->Get(w, [&] { return Copy(kNames[p])->numberAttack; }), 1) << "the opened step stays";
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(w, [&] { return !Copy(kNames[p])->isAttack; }); }, 240));
    replay();
    Step(1);
    EXPECT_FALSE(peers_->Get(w, [&] { return Copy(kNames[p])->isAttack; })) << "the ended action stays ended";
    EXPECT_EQ(peers_->Get(w, [&] { return Playing(Copy(kNames[p])); }), "idle");
}

} // namespace
