/*
 * Follows the controller through the life of a game: created, met a second time, sent to the
 * background, brought back and quit. A counting store sits between PlayerPrefs and a memory store,
 * so the tests can tell how often the save is read or written. Values are planted and inspected
 * through its inner store, which leaves the counts alone.
 */
#include "support/SaveGameFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

// Counts what reaches the store, over an in-memory one.
class CountingStore final : public engine::PrefsStore {
  public:
    std::optional<engine::PrefValue> Get(const std::string& key) const override {
        ++reads;
        return inner.Get(key);
    }
    bool Set(const std::string& key, const engine::PrefValue& value) override {
        ++writes;
        return inner.Set(key, value);
    }
    bool DeleteKey(const std::string& key) override { return inner.DeleteKey(key); }
    bool DeleteAll() override { return inner.DeleteAll(); }
    // Adds the batch size to writes itself and hands the batch straight to inner, so its entries
    // do not pass through Set and count twice.
    bool WriteBatch(const engine::PrefBatch& batch) override {
        ++batches;
        writes += static_cast<int>(batch.size());
        return inner.WriteBatch(batch);
    }
    bool Save() override { return inner.Save(); }
    std::vector<std::string> Keys() const override { return inner.Keys(); }

    void Forget() { reads = writes = batches = 0; }

    engine::MemoryPrefsStore inner;
    // Mutable because Get is const and still has to count.
    mutable int reads = 0;
    int writes = 0;
    int batches = 0;
};

class SaveGameControllerTest : public SaveGameTest {
  protected:
    void SetUp() override {
        SaveGameTest::SetUp();
        engine::World::Reset();
        counting = std::make_shared<CountingStore>();
        // Comes after the base SetUp, so that PlayerPrefs talks to the counting store during the
        // test.
        engine::PlayerPrefs::Use(counting);
    }
    void TearDown() override {
        engine::World::Reset();
        SaveGameTest::TearDown();
    }

    static SaveGameController* CreateController() {
        return engine::GameObject::Create("SaveGame")->AddComponent<SaveGameController>();
    }

    std::shared_ptr<CountingStore> counting;
};

} // namespace

TEST_F(SaveGameControllerTest, ControllerLoadsWhenCreatedAndSurvivesSceneLoads) {
    ASSERT_TRUE(counting->inner.Set("totalCoin", engine::PrefValue::Int(500)));
    SaveGameController* controller = CreateController();

    EXPECT_EQ(SaveGameController::instance.get(), controller);
    EXPECT_TRUE(controller->gameObject()->persistent());
    EXPECT_EQ(GameManager::totalCoin, 500);
    // Nothing is stored for totalPoint, so it takes the hero level, 1 by default.
    EXPECT_EQ(GameManager::totalPoint, 1);
    EXPECT_EQ(counting->writes, 0);
}

// A copy met in a later scene goes without loading: the state of the run is never reloaded.
TEST_F(SaveGameControllerTest, SecondControllerDestroysItsOwnObjectAndLoadsNothing) {
    SaveGameController* first = CreateController();
    GameManager::totalCoin = 100;
    // The store now differs from memory, 900 against 100, so a second load would be visible in
    // totalCoin.
    ASSERT_TRUE(counting->inner.Set("totalCoin", engine::PrefValue::Int(900)));
    counting->Forget();

    SaveGameController* second = CreateController();
    EXPECT_FALSE(second->gameObject()->alive());
    EXPECT_EQ(SaveGameController::instance.get(), first);
    EXPECT_TRUE(first->gameObject()->alive());
    EXPECT_EQ(GameManager::totalCoin, 100);
    EXPECT_EQ(counting->reads, 0);

    engine::World::Current().SendApplicationPause(true);
    EXPECT_EQ(counting->batches, 1) << "only the live controller saves";
}

TEST_F(SaveGameControllerTest, GoingToTheBackgroundSavesAndComingBackReadsNothing) {
    CreateController();
    GameManager::totalGem = 55;
    counting->Forget();

    engine::World::Current().SendApplicationPause(true);
    EXPECT_EQ(counting->batches, 1);
    // The batch holds the whole record of 42 keys although only totalGem changed, so a key added
    // to the save changes this number.
    EXPECT_EQ(counting->writes, 42);
    EXPECT_EQ(counting->inner.Get("totalGem"), engine::PrefValue::Int(55));

    counting->Forget();
    // Memory is at 56 and the store still at 55, so a reload on return would bring back 55.
    GameManager::totalGem = 56;
    engine::World::Current().SendApplicationPause(false);
    EXPECT_EQ(counting->reads, 0);
    EXPECT_EQ(counting->writes, 0);
    EXPECT_EQ(GameManager::totalGem, 56);
}

TEST_F(SaveGameControllerTest, QuittingSaves) {
    CreateController();
    GameManager::countEnemy = 321;
    counting->Forget();

    engine::World::Current().SendApplicationQuit();
    EXPECT_EQ(counting->batches, 1);
    EXPECT_EQ(counting->inner.Get("countEnemy"), engine::PrefValue::Int(321));
}
