/*
 * Checks the failures that the in-memory store can be told to produce, and the counters it keeps.
 * An allowance limits how many further writes succeed, and a separate switch fails a single batch.
 * A refused write must leave the stored values as they were, and only writes that land are
 * counted.
 */
#include "platform/store/MemoryPrefsStore.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(MemoryPrefsStore, WritesFailOnceTheAllowanceIsSpentAndLeaveValuesAsTheyWere) {
    MemoryPrefsStore store;
    ASSERT_TRUE(store.Set("a", PrefValue::Int(1)));
    // The allowance counts from this call, so the write of b uses it up and the later overwrite
    // and both deletes fail.
    store.FailWritesAfter(1);
    EXPECT_TRUE(store.Set("b", PrefValue::Int(2)));
    EXPECT_FALSE(store.Set("a", PrefValue::String("changed")));
    EXPECT_FALSE(store.DeleteKey("a"));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_EQ(store.Get("a"), PrefValue::Int(1));
    EXPECT_EQ(store.Get("b"), PrefValue::Int(2));
    EXPECT_EQ(store.WriteCount(), 2u);

    store.ClearFailures();
    EXPECT_TRUE(store.Set("a", PrefValue::Int(3)));
    EXPECT_EQ(store.Get("a"), PrefValue::Int(3));
}

TEST(MemoryPrefsStore, BatchFailingHalfWayLandsNothing) {
    MemoryPrefsStore store;
    ASSERT_TRUE(store.Set("a", PrefValue::Int(1)));
    // Two writes are allowed and the batch needs three, so a and b must not land either.
    store.FailWritesAfter(2);
    EXPECT_FALSE(store.WriteBatch({{"a", PrefValue::Int(2)}, {"b", PrefValue::Int(2)}, {"c", PrefValue::Int(2)}}));
    EXPECT_EQ(store.Get("a"), PrefValue::Int(1));
    EXPECT_FALSE(store.Get("b"));
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"a"});
    EXPECT_EQ(store.WriteCount(), 1u);
}

TEST(MemoryPrefsStore, FailNextBatchFailsOneBatchOnly) {
    MemoryPrefsStore store;
    store.FailNextBatch();
    // A single Set goes through and leaves the pending failure for the next batch.
    EXPECT_TRUE(store.Set("single", PrefValue::Int(1)));
    EXPECT_FALSE(store.WriteBatch({{"a", PrefValue::Int(1)}}));
    EXPECT_FALSE(store.Get("a"));
    EXPECT_TRUE(store.WriteBatch({{"a", PrefValue::Int(1)}}));
    EXPECT_EQ(store.Get("a"), PrefValue::Int(1));
}

TEST(MemoryPrefsStore, CountsSaves) {
    MemoryPrefsStore store;
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 3u);
    EXPECT_EQ(store.WriteCount(), 0u);
}
