// The arena fighter's forms on four games in one room: the hero's skeletons it wears, the attack chain a held
// button runs on their "chuyen" events, the form swaps, the air attack's window, the knock-down's end and the
// ammunition gauge.
#include "arena/ArenaShots.h"
#include "arena/PlayerArena.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "support/ArenaFighterWorlds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::ArenaFighterWorlds;
using testing_support::Copy;
using testing_support::kNames;
using testing_support::Own;

// The animation the shown form plays on the calling world's copy of the named fighter.
std::string Playing(const std::string& name) {
    const PlayerArena* f = Copy(name);
    const engine::SkeletonAnimation* sk = f ? f->skeletonAnimationHead.get() : nullptr;
    return sk ? sk->AnimationName() : "";
}
bool GunShown(const std::string& name) {
    const PlayerArena* f = Copy(name);
    return f && f->playerchild[1] && f->playerchild[1]->activeSelf() && !f->playerchild[0]->activeSelf();
}

class CountingShots : public ArenaShots {
  public:
    int pistol = 0;
    void CallBulletPistol(engine::Vector2, bool) override { ++pistol; }
    void ShowBulletShotGun() override {}
    void ShowbulletLaze(engine::Vector2) override {}
    void ShowBulletRM(int, int) override {}
    void ShowBulletMusic() override {}
    void ShowBulletMusic2() override {}
    void WeaponSkill(WeaponSkillKind, int) override {}
};

class ArenaFighterForms : public ArenaFighterWorlds {
  protected:
    // The distinct animations the named fighter's shown form plays on WORLD while PRESS runs on its owner
    // every frame for FRAMES frames.
    std::vector<std::string> Watch(int world, int owner, int frames, const std::function<void()>& press,
                                   bool once = false) {
        std::vector<std::string> seen;
        for (int f = 0; f < frames; ++f) {
            if (press && (!once || f == 0)) peers_->Run(owner, press);
            Step();
            const std::string now = peers_->Get(world, [&] { return Playing(kNames[owner]); });
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        }
        return seen;
    }
    void WaitIdle(int p) {
        ASSERT_TRUE(StepUntil([&] { return All([&] { return !Copy(kNames[p])->isAttack; }); }, 240));
        ASSERT_TRUE(StepUntil(
            [&] {
                return peers_->Get(
                    p, [] { return !Own()->isJump && !Own()->isAttack && Own()->transform()->position().y <= 0.2f; });
            },
            240));
    }
};

TEST_F(ArenaFighterForms, EachCopyWearsTheHerosSkeletonsOfItsLoadout) {
    EnterAndMeet();
    peers_->Run(2, [] {
        Own()->FixWeapon(0, 2);
        Own()->FixWeapon(1, 3);
    });
    Step(10);
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        peers_->Run(w, [] {
            for (int p = 0; p < kPlayers; ++p) {
                const PlayerArena* f = Copy(kNames[p]);
                const auto* melee = f->playerchild[0]->GetComponent<engine::SkeletonAnimation>();
                const auto* gun = f->playerchild[1]->GetComponent<engine::SkeletonAnimation>();
                EXPECT_EQ(melee->dataName(), p == 2 ? "Wp/2" : "Wp/0");
                EXPECT_EQ(gun->dataName(), p == 2 ? "Gun/3" : "Gun/0");
                EXPECT_EQ(f->skeletonAnimationHead.get(), melee) << "the melee form is shown";
                EXPECT_EQ(f->playerchild[1]->transform().parent(), f->transform());
            }
        });
    }
}

TEST_F(ArenaFighterForms, AHeldAttackChainsFourStepsOnTheirChuyenAndALetGoStartsOver) {
    EnterAndMeet();
    const std::vector<std::string> chain{"attack1", "attack2", "attack3", "attack4"};
    for (int w : {1, 0}) {
        SCOPED_TRACE(w);
        const std::vector<std::string> seen = Watch(w, 1, 150, [] { Own()->OnclickAttack(); });
        ASSERT_GE(seen.size(), 4u);
        // The owner's copy starts at once, the others when the request arrives.
        const size_t from = seen.front() == "idle" ? 1 : 0;
        EXPECT_EQ(std::vector<std::string>(seen.begin() + from, seen.begin() + from + 4), chain);
        WaitIdle(1);
    }
    // One press: one step, then idle again; the next press starts at the first step.
    const std::vector<std::string> one = Watch(
        1, 1, 60, [] { Own()->OnclickAttack(); }, true);
    EXPECT_EQ(one, (std::vector<std::string>{"attack1", "idle"}));
    const std::vector<std::string> again = Watch(
        0, 1, 60, [] { Own()->OnclickAttack(); }, true);
    EXPECT_EQ(std::vector<std::string>(again.begin() + (again.front() == "idle" ? 1 : 0), again.end()),
              (std::vector<std::string>{"attack1", "idle"}));
}

TEST_F(ArenaFighterForms, OneGunPressOnlySwapsAndAnAttackInTheGunFormIsAMeleeAttack) {
    EnterAndMeet();
    CountingShots shots;
    peers_->Run(1, [&] { Own()->shots = &shots; });
    const std::vector<std::string> swap = Watch(
        1, 1, 60, [] { Own()->OnclickGun(); }, true);
    EXPECT_EQ(swap, (std::vector<std::string>{"swap", "idle"}));
    EXPECT_TRUE(All([] { return GunShown(kNames[1]) && !Copy(kNames[1])->isAttack; }));
    EXPECT_EQ(shots.pistol, 0) << "the swap fires nothing";
    // Held, the gun fires.
    Watch(1, 1, 30, [] { Own()->OnclickGun(); });
    EXPECT_GT(shots.pistol, 0);
    WaitIdle(1);
    // An attack press in the gun form: the melee form, its first step at once, on every copy.
    peers_->Run(1, [] { Own()->OnclickAttack(); });
    Step(1);
    EXPECT_TRUE(All([] { return !GunShown(kNames[1]) && Playing(kNames[1]) == "attack1"; }));
    peers_->Run(1, [] { Own()->shots = nullptr; });
}

TEST_F(ArenaFighterForms, TheAirAttackStartsOnlyInsideItsWindow) {
    EnterAndMeet();
    struct Case {
        int frames; // after the jump press, at 60 frames a second
        bool dives;
    };
    for (const Case& c : std::vector<Case>{{2, false}, {4, true}, {20, true}, {22, false}}) {
        SCOPED_TRACE(c.frames);
        peers_->Run(1, [] { Own()->OnclickJump(); });
        Step(c.frames);
        peers_->Run(1, [] { Own()->OnclickAttack(); });
        Step(1);
        EXPECT_EQ(peers_->Get(1, [] { return Playing(kNames[1]) == "jumpatt1"; }), c.dives);
        WaitIdle(1);
    }
}

TEST_F(ArenaFighterForms, AKnockDownEndsWithUpOrAfterOneAndAHalfSecondsAndTheDeadStayDown) {
    EnterAndMeet();
    // At the form's own pace: "fall", then "up", standing before 1.5 s.
    peers_->Run(1, [] { Own()->NgaXuong(); });
    const std::vector<std::string> seen = Watch(1, 1, 80, nullptr);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 2), (std::vector<std::string>{"fall", "up"}));
    EXPECT_FALSE(peers_->Get(1, [] { return Own()->isNga; }));
    // A slow form: still down at 1.45 s, up at 1.55 s whatever "up" has reached.
    peers_->Run(1, [] {
        Own()->skeletonAnimationHead->timeScale = 0.2f;
        Own()->NgaXuong();
    });
    Step(87);
    EXPECT_TRUE(peers_->Get(1, [] { return Own()->isNga; }));
    Step(6);
    EXPECT_FALSE(peers_->Get(1, [] { return Own()->isNga; }));
    // A dead fighter's fall is not followed by "up".
    peers_->Run(1, [] {
        Own()->skeletonAnimationHead->timeScale = 1.f;
        Own()->getHit_Enemy(5000, 0, 1.f, 0);
    });
    const std::vector<std::string> dead = Watch(1, 1, 90, nullptr);
    EXPECT_EQ(dead, std::vector<std::string>{"fall"});
}

TEST_F(ArenaFighterForms, TheGaugeLightsIconsByTheShareOfTheMagazineLeft) {
    EnterAndMeet();
    struct Case {
        int bullets, lit;
    };
    peers_->Run(0, [] {
        PlayerArena* f = Own();
        for (auto& icon : f->bulletGunAll)
            icon = engine::GameObject::Create("Icon");
        ASSERT_EQ(f->maxBulletGun, 30.f);
    });
    for (const Case& c : std::vector<Case>{{30, 16}, {7, 3}, {2, 1}, {1, 0}}) {
        SCOPED_TRACE(c.bullets);
        peers_->Run(0, [&] { Own()->countBullet = c.bullets; });
        // The gauge redraws every `cdGun` seconds and adds nothing.
        Step(100);
        peers_->Run(0, [&] {
            PlayerArena* f = Own();
            int shown = 0;
            for (const auto& icon : f->bulletGunAll)
                shown += icon->activeSelf() ? 1 : 0;
            EXPECT_EQ(shown, c.lit);
            EXPECT_EQ(f->litBullets, c.lit);
            EXPECT_EQ(f->countBullet, c.bullets);
        });
    }
}

} // namespace
