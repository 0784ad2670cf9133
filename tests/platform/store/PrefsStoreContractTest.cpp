// What every store promises, checked on the in-memory store and on SQLite, where each check is repeated on a
// store opened afresh from the file to catch a cache that says something the disk doesn't.
#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/SqlitePrefsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace engine;

namespace {

class MemoryBacking {
  public:
    PrefsStore& Store() { return store_; }
    // Memory has no disk to come back from: the same store is all there is.
    PrefsStore& Reopened() { return store_; }

  private:
    MemoryPrefsStore store_;
};

// Keeps the store in a temporary folder, so that it can be closed and read back from its file.
class SqliteBacking {
  public:
    SqliteBacking() : store_(SqlitePrefsStore::Open(dir_.path())) {}
    PrefsStore& Store() { return *store_; }
    // Destroys the store that Store() or an earlier Reopened() returned, so a reference taken
    // before this call must not be used after it.
    PrefsStore& Reopened() {
        // Closes the old store before the new one opens. Assigning alone would run Open first,
        // with the old store still holding the file.
        store_.reset();
        store_ = SqlitePrefsStore::Open(dir_.path());
        return *store_;
    }

  private:
    // Declared before the store, since members are built in this order and destroyed in reverse:
    // the folder exists when Open runs and outlives the open file.
    testing_support::TempDir dir_;
    std::unique_ptr<SqlitePrefsStore> store_;
};

// Floats compare by bits, so -0 differs from 0 and a denormal from its neighbours.
::testing::AssertionResult SameValue(const std::optional<PrefValue>& got, const PrefValue& want) {
    if (!got) return ::testing::AssertionFailure() << "missing";
    if (got->type != want.type) return ::testing::AssertionFailure() << "other type";
    // Only the field that the type names is compared; the other two don't count.
    switch (want.type) {
    case PrefType::Int:
        if (got->i != want.i) return ::testing::AssertionFailure() << got->i << " != " << want.i;
        break;
    case PrefType::Float:
        if (std::bit_cast<std::uint32_t>(got->f) != std::bit_cast<std::uint32_t>(want.f))
            return ::testing::AssertionFailure() << got->f << " != " << want.f;
        break;
    case PrefType::String:
        // Reports the size alone, because one of the strings is over a megabyte long.
        if (got->s != want.s) return ::testing::AssertionFailure() << "string of " << got->s.size() << " bytes differs";
        break;
    }
    return ::testing::AssertionSuccess();
}

// Lets key lists be compared without relying on the order in which a store returns them.
std::vector<std::string> Sorted(std::vector<std::string> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Values and keys at the edges of what a store must hold. Every key is different, so a test can
// write the whole list and still expect each entry to read back as its own value.
PrefBatch EveryKindOfValue() {
    using F = std::numeric_limits<float>;
    using I = std::numeric_limits<int>;
    std::string longText;
    // Stops at the first line that brings the text to 1048576 bytes or more. The line numbers make
    // each line different, so a lost or repeated stretch shows up in the comparison.
    for (int n = 0; longText.size() < (1 << 20); ++n)
        longText += "line " + std::to_string(n) + " Ωμέγα 漢字\n";
    // The string with embedded NULs is built with its length of 4, since without it the text would
    // end at the first NUL and hold just "a". The float 16777218 is 2^24 + 2, the next float after
    // 2^24, because floats are 2 apart there.
    return {
        {"int zero", PrefValue::Int(0)},
        {"int one", PrefValue::Int(1)},
        {"int minus one", PrefValue::Int(-1)},
        {"int max", PrefValue::Int(I::max())},
        {"int min", PrefValue::Int(I::min())},
        {"int negative", PrefValue::Int(-123456789)},
        {"float zero", PrefValue::Float(0.f)},
        {"float minus zero", PrefValue::Float(-0.f)},
        {"float tenth", PrefValue::Float(0.1f)},
        {"float third", PrefValue::Float(1.f / 3.f)},
        {"float negative", PrefValue::Float(-2.5e-7f)},
        {"float max", PrefValue::Float(F::max())},
        {"float lowest", PrefValue::Float(F::lowest())},
        {"float min normal", PrefValue::Float(F::min())},
        {"float denormal", PrefValue::Float(F::denorm_min())},
        {"float infinity", PrefValue::Float(F::infinity())},
        {"float minus infinity", PrefValue::Float(-F::infinity())},
        {"float past 2^24", PrefValue::Float(16777218.f)},
        {"string empty", PrefValue::String("")},
        {"string unicode", PrefValue::String("Ω 漢字 ไทย 🎮 é")},
        {"string embedded nul", PrefValue::String(std::string("a\0b\0", 4))},
        {"string control characters", PrefValue::String("tab\there\r\nnew line")},
        {"string bytes not utf-8", PrefValue::String("\xff\xfe\x80")},
        {"string long", PrefValue::String(longText)},
        {"string sql", PrefValue::String("Robert'); DROP TABLE prefs;--")},
        {"'; DROP TABLE prefs; --", PrefValue::String("a key of SQL")},
        {"key \"quoted\" ?1 %s", PrefValue::Int(7)},
        {"", PrefValue::Int(42)},
        {"ключ 鍵", PrefValue::Float(1.5f)},
    };
}

} // namespace

// GoogleTest builds a new fixture for each test, so each one starts with an empty backing of its
// own.
template <class Backing> class PrefsStoreContract : public ::testing::Test {
  protected:
    Backing backing;
};

using Backings = ::testing::Types<MemoryBacking, SqliteBacking>;
// Runs every TYPED_TEST below once for each backing. Inside them the member is reached as
// this->backing, because the base class depends on the type parameter and a plain name would not
// be found.
TYPED_TEST_SUITE(PrefsStoreContract, Backings);

TYPED_TEST(PrefsStoreContract, EveryValueReadsBackExactly) {
    const PrefBatch cases = EveryKindOfValue();
    std::vector<std::string> keys;
    for (const auto& [key, value] : cases) {
        ASSERT_TRUE(this->backing.Store().Set(key, value)) << key;
        // Read at once from the same store, so a value wrong before any reopening is told apart
        // from one that is lost on the way to the file.
        EXPECT_TRUE(SameValue(this->backing.Store().Get(key), value)) << key;
        keys.push_back(key);
    }
    PrefsStore& reopened = this->backing.Reopened();
    for (const auto& [key, value] : cases)
        EXPECT_TRUE(SameValue(reopened.Get(key), value)) << key;
    // Comparing the whole key list also catches keys that nobody wrote and keys listed twice,
    // which the reads above would miss.
    EXPECT_EQ(Sorted(reopened.Keys()), Sorted(keys));
}

TYPED_TEST(PrefsStoreContract, OverwriteTakesTheNewType) {
    PrefsStore& store = this->backing.Store();
    // Each step changes the type as well as the value, and the last returns to the first type with
    // another number.
    for (const PrefValue& value :
         {PrefValue::Int(3), PrefValue::Float(2.5f), PrefValue::String("x"), PrefValue::Int(-4)}) {
        ASSERT_TRUE(store.Set("k", value));
        EXPECT_TRUE(SameValue(store.Get("k"), value));
    }
    EXPECT_TRUE(SameValue(this->backing.Reopened().Get("k"), PrefValue::Int(-4)));
    // One entry must be left after four writes: a change of type replaces the key's entry and does
    // not add a second one.
    EXPECT_EQ(this->backing.Reopened().Keys(), std::vector<std::string>{"k"});
}

TYPED_TEST(PrefsStoreContract, KeepsOnlyTheFieldOfTheType) {
    // Fills the two fields that an Int does not use, so the value handed in differs from a plain
    // Int(5) while its type still says Int.
    PrefValue mixed = PrefValue::Int(5);
    mixed.f = 2.f;
    mixed.s = "leftover";
    ASSERT_TRUE(this->backing.Store().Set("k", mixed));
    EXPECT_EQ(this->backing.Store().Get("k"), PrefValue::Int(5));
    EXPECT_EQ(this->backing.Reopened().Get("k"), PrefValue::Int(5));
}

TYPED_TEST(PrefsStoreContract, DeleteKeyRemovesThatKeyOnly) {
    PrefsStore& store = this->backing.Store();
    ASSERT_TRUE(store.Set("a", PrefValue::Int(1)));
    ASSERT_TRUE(store.Set("b", PrefValue::String("two")));
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting a key that isn't there counts as success, not as a failed write.
    EXPECT_TRUE(store.DeleteKey("never written"));
    EXPECT_FALSE(store.Get("a"));
    PrefsStore& reopened = this->backing.Reopened();
    EXPECT_FALSE(reopened.Get("a"));
    EXPECT_EQ(reopened.Get("b"), PrefValue::String("two"));
}

TYPED_TEST(PrefsStoreContract, DeleteAllEmptiesAndStaysWritable) {
    PrefsStore& store = this->backing.Store();
    ASSERT_TRUE(store.Set("a", PrefValue::Int(1)));
    ASSERT_TRUE(store.Set("b", PrefValue::Float(2.f)));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(store.Set("c", PrefValue::Int(3)));
    // Finding just "c" after reopening shows that the delete reached the file too: "a" or "b"
    // would come back if only the cache had been emptied.
    EXPECT_EQ(this->backing.Reopened().Keys(), std::vector<std::string>{"c"});
}

TYPED_TEST(PrefsStoreContract, BatchLandsInOrderWithTheLastEntryOfAKeyWinning) {
    PrefsStore& store = this->backing.Store();
    ASSERT_TRUE(store.Set("kept", PrefValue::Int(9)));
    // The key "a" comes twice with different types, so the later entry must replace both the
    // number and the type: Int 1 gives way to Float 0.5.
    ASSERT_TRUE(
        store.WriteBatch({{"a", PrefValue::Int(1)}, {"b", PrefValue::String("b")}, {"a", PrefValue::Float(0.5f)}}));
    // An empty batch succeeds and leaves the keys as they were.
    EXPECT_TRUE(store.WriteBatch({}));
    PrefsStore& reopened = this->backing.Reopened();
    EXPECT_EQ(reopened.Get("a"), PrefValue::Float(0.5f));
    EXPECT_EQ(reopened.Get("b"), PrefValue::String("b"));
    EXPECT_EQ(reopened.Get("kept"), PrefValue::Int(9));
    EXPECT_TRUE(reopened.Save());
}

// A store may skip writing a value a key already holds; what each key holds afterwards is still exactly the last
// value given, down to the sign of a zero and the type of a value with the same bits.
TYPED_TEST(PrefsStoreContract, WritingWhatAKeyHoldsKeepsItExactly) {
    PrefsStore& store = this->backing.Store();
    const PrefBatch cases = EveryKindOfValue();
    ASSERT_TRUE(store.WriteBatch(cases));
    // The second pass gives each key the value it already holds, first as a batch and then one by
    // one.
    ASSERT_TRUE(store.WriteBatch(cases));
    for (const auto& [key, value] : cases)
        ASSERT_TRUE(store.Set(key, value)) << key;
    ASSERT_TRUE(store.Set("zero", PrefValue::Float(0.f)));
    // 0.f == -0.f is true, so a store that used == to decide what to skip would keep the positive
    // zero.
    ASSERT_TRUE(store.Set("zero", PrefValue::Float(-0.f)));
    ASSERT_TRUE(store.Set("same bits", PrefValue::Float(0.f)));
    // Float 0 and Int 0 are both all zero bits, so the type has to be part of the comparison.
    ASSERT_TRUE(store.Set("same bits", PrefValue::Int(0)));
    ASSERT_TRUE(store.Set("back", PrefValue::Int(1)));
    // The last entry equals what the key held before the batch. If each entry were compared with
    // that old 1, the 2 would be written, the final 1 skipped, and the key would end at 2.
    ASSERT_TRUE(store.WriteBatch({{"back", PrefValue::Int(2)}, {"back", PrefValue::Int(1)}}));
    ASSERT_TRUE(store.WriteBatch({{"on", PrefValue::Int(1)}, {"on", PrefValue::Int(3)}}));
    // The key already holds Int 3, so the first entry changes nothing, but the second still has to
    // land as the string "3".
    ASSERT_TRUE(store.WriteBatch({{"on", PrefValue::Int(3)}, {"on", PrefValue::String("3")}}));
    PrefsStore& reopened = this->backing.Reopened();
    for (const auto& [key, value] : cases)
        EXPECT_TRUE(SameValue(reopened.Get(key), value)) << key;
    // Checked by bits, since an ordinary float comparison would accept either zero.
    EXPECT_TRUE(SameValue(reopened.Get("zero"), PrefValue::Float(-0.f)));
    EXPECT_EQ(reopened.Get("same bits"), PrefValue::Int(0));
    EXPECT_EQ(reopened.Get("back"), PrefValue::Int(1));
    EXPECT_EQ(reopened.Get("on"), PrefValue::String("3"));
}

// SQLite would keep a NaN as NULL, so no store takes one: the value before stays.
TYPED_TEST(PrefsStoreContract, NaNIsRefusedAndChangesNothing) {
    PrefsStore& store = this->backing.Store();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(store.Set("f", PrefValue::Float(1.f)));
    EXPECT_FALSE(store.Set("f", PrefValue::Float(nan)));
    // The valid entry for "g" comes before the NaN, so a store that wrote entries as it went would
    // leave "g" behind. The batch must be refused as a whole.
    EXPECT_FALSE(store.WriteBatch({{"g", PrefValue::Int(1)}, {"f", PrefValue::Float(nan)}}));
    PrefsStore& reopened = this->backing.Reopened();
    EXPECT_EQ(reopened.Get("f"), PrefValue::Float(1.f));
    EXPECT_FALSE(reopened.Get("g"));
}
