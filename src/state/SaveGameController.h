#pragma once
// Keeps the player's progress on the device: 42 keys of the preferences store, one per saved game-state field.
// The one controller lives for the whole run; it loads once when created and saves when the app goes to the
// background, when it quits and whenever a caller asks.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"
#include "platform/store/PrefsStore.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

class SaveGameController : public engine::Behaviour {
  public:
    // The live controller; a later copy destroys its own object without loading.
    static thread_local engine::WeakRef<SaveGameController> instance;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Reads every stored key into the game state (absent keys keep their values), migrates arrays of older saves,
    // mends what would read out of range, applies the interface language and repairs totalPoint.
    static void LoadGame();
    // What the load does once the values are in: migrates arrays of older records, mends what would read out of
    // range and repairs totalPoint. A cloud load runs it too.
    static void MendLoaded();
    // Writes all 42 keys in one batch: the stored record is either wholly the new one or left as it was. False,
    // logged, when the store refuses it; the game state stays as it is and the caller goes on. The first refusal
    // after a good save also tells the player in an alert.
    static bool SaveAllGame();
    // Whether the latest save was refused, so what the player has is only in memory.
    static bool SaveRefused();
    // Every saved field by its field name: ints, texts (null for an absent userID), int arrays as arrays.
    static nlohmann::json StateToJson();
    // Uploads the progress to the save server as the cloud save does, and only logs whether it was stored.
    // Nothing in the game starts it.
    void UpdateDataUser();

  private:
    static thread_local bool refused;

    engine::Routine UploadDataUser();

    static void SaveInt(engine::PrefBatch& batch, const std::string& key, int value);
    static void SaveString(engine::PrefBatch& batch, const std::string& key, const std::string& value);
    static void SaveArrayInt(engine::PrefBatch& batch, const std::string& key, const std::vector<int>& values);
    // The stored value when the key holds one of the right kind, otherwise VALUE (the field's current value).
    static int GetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& value);
    static std::vector<int> GetArrayInt(const std::string& key, const std::vector<int>& values);
};
