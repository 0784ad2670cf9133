/*
 * Checks int addition and subtraction that stop at INT_MAX and INT_MIN instead of overflowing, and
 * holds the in-place form to the same sums.
 */
#include "platform/core/Saturating.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Sum {
    int a;
    int b;
    int sum;
    int difference;
};

TEST(Saturating, SumsAndDifferencesStopAtTheEndsOfTheIntRange) {
    // INT_MAX - 10 plus 10 just reaches INT_MAX, and plus 11 stays there. 0 minus INT_MIN would be
    // INT_MAX + 1 and stops, while -5 minus INT_MIN still fits.
    const Sum cases[] = {
        {2, 3, 5, -1},
        {INT_MAX, 15, INT_MAX, INT_MAX - 15},
        {INT_MAX - 10, 10, INT_MAX, INT_MAX - 20},
        {INT_MAX - 10, 11, INT_MAX, INT_MAX - 21},
        {INT_MIN, -1, INT_MIN, INT_MIN + 1},
        {INT_MIN, 1, INT_MIN + 1, INT_MIN},
        {INT_MAX, INT_MIN, -1, INT_MAX},
        {INT_MIN, INT_MAX, -1, INT_MIN},
        {-5, INT_MIN, INT_MIN, INT_MAX - 4},
        {0, INT_MIN, INT_MIN, INT_MAX},
    };
    for (const Sum& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(engine::SaturatingSub(c.a, c.b), c.difference);
        int total = c.a;
        engine::AddSaturating(total, c.b);
        EXPECT_EQ(total, c.sum);
    }
}

} // namespace
