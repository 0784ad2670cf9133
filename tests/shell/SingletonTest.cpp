// The single-instance base: found in the scene or made on demand, kept across scene loads, gone for good
// once destroyed.
#include "support/ShellFixture.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "shell/Singleton.h"

namespace {

// Exercises the singleton base through an empty derived type. Instance() finds or makes the
// object, while HasInstance() asks without making one. Once the instance is destroyed or told of
// the quit, Instance() yields null until the world is reset.
class Probe : public Singleton<Probe> {};

class SingletonTest : public shell_testing::ShellFixture {};

TEST_F(SingletonTest, MadeOnFirstAccessNamedByTypeAndKeptAcrossSceneLoads) {
    EXPECT_FALSE(Probe::HasInstance());
    engine::SceneManager::RegisterScene("Next", [] {});
    Probe* made = Probe::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(anonymous namespace)+Probe");
    EXPECT_TRUE(Probe::HasInstance());
    EXPECT_EQ(Probe::Instance(), made);
    engine::SceneManager::LoadScene("Next");
    Step();
    EXPECT_EQ(Probe::Instance(), made);
}

TEST_F(SingletonTest, AnInstancePlacedInTheSceneIsTheOneAndCopiesLiveOnBesideIt) {
    Probe* placed = engine::GameObject::Create("Placed")->AddComponent<Probe>();
    Probe* copy = engine::GameObject::Create("Copy")->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), placed);
    // The base leaves a second component alone, unlike the start-up object, whose later copy
    // destroys itself.
    EXPECT_TRUE(copy->alive());
}

TEST_F(SingletonTest, OnceDestroyedInstanceLogsAndYieldsNone) {
    Probe* made = Probe::Instance();
    engine::Destroy(made->gameObject());
    Step();
    EXPECT_FALSE(Probe::HasInstance());
    EXPECT_TRUE(Probe::IsDestroyed());
    EXPECT_EQ(Probe::Instance(), nullptr);
    // The message goes with the null returned above; HasInstance() is the query to use where the
    // object may be gone.
    EXPECT_TRUE(engine::Log::CapturedContains(
        "Probe [Singleton] is already destroyed. Returning null. Please check HasInstance first before accessing "
        "instance in destructor."));
}

TEST_F(SingletonTest, ANewWorldStartsWithNone) {
    // The quit call is enough to close the singleton, with no Destroy. World::Reset clears that
    // state, which keeps tests independent.
    Probe::Instance()->OnApplicationQuit();
    EXPECT_EQ(Probe::Instance(), nullptr);
    engine::World::Reset();
    EXPECT_NE(Probe::Instance(), nullptr);
}

} // namespace
