// Reading through a weak reference: the object while it lives; an empty or dead reference is no object,
// and dereferencing one stops the program with a line that names the type instead of reading bad memory.
#include "platform/core/WeakRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Scenario;

namespace {

TEST(WeakRefDeathTest, DereferencingAnEmptyOrDeadReferenceStopsAndSaysWhat) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Scenario world;
    const WeakRef<GameObject> never;
    EXPECT_DEATH(static_cast<void>(*never), "empty weak reference to .*GameObject");

    GameObject* go = GameObject::Create("a");
    const WeakRef<GameObject> ref(go);
    EXPECT_EQ(&*ref, go);
    EXPECT_EQ((*ref).name(), "a");
    Destroy(go);
    EXPECT_DEATH(static_cast<void>(*ref), "empty weak reference to .*GameObject");
}

} // namespace
