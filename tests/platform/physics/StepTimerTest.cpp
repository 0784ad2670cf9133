// Box2D's profiling timer: the program's own, which reads no clock, is the one the library's step calls.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Slow contacts: a step that calls this takes a while by any clock.
struct SlowContacts : b2ContactListener {
    int begun = 0;
    void BeginContact(b2Contact*) override {
        ++begun;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
};

TEST(StepTimer, TheLibrarysStepReadsTheProgramsTimerWhichReadsNoClock) {
    b2Timer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_EQ(timer.GetMilliseconds(), 0.f);

    b2World world({0.f, -10.f});
    SlowContacts contacts;
    world.SetContactListener(&contacts);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (const float y : {0.f, 0.8f}) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {0.f, y};
        world.CreateBody(&def)->CreateFixture(&box, 1.f);
    }
    const auto start = std::chrono::steady_clock::now();
    world.Step(1.f / 50.f, 8, 3);
    const double tookMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(contacts.begun, 1);
    ASSERT_GE(tookMs, 3.0);
    const b2Profile& profile = world.GetProfile();
    EXPECT_EQ(profile.step, 0.f);
    EXPECT_EQ(profile.collide, 0.f);
    EXPECT_EQ(profile.solve, 0.f);
}

} // namespace
