#pragma once
// The persistent key-value preferences store: typed int, float and string values per key.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class PrefType { Int, Float, String };

struct PrefValue {
    PrefType type = PrefType::Int;
    int i = 0;
    float f = 0.f;
    std::string s;

    static PrefValue Int(int v) { return {PrefType::Int, v, 0.f, {}}; }
    static PrefValue Float(float v) { return {PrefType::Float, 0, v, {}}; }
    static PrefValue String(std::string v) { return {PrefType::String, 0, 0.f, std::move(v)}; }
    bool operator==(const PrefValue&) const = default;
};

using PrefBatch = std::vector<std::pair<std::string, PrefValue>>;

// What a store keeps of a value: only the field of its type, so that a value read back compares equal to the one kept.
// Empty for a NaN float, which has no stored form (SQLite keeps it as NULL); stores refuse it.
inline std::optional<PrefValue> StoredForm(const PrefValue& value) {
    switch (value.type) {
    case PrefType::Int:
        return PrefValue::Int(value.i);
    case PrefType::Float:
        if (std::isnan(value.f)) return std::nullopt;
        return PrefValue::Float(value.f);
    case PrefType::String:
        return PrefValue::String(value.s);
    }
    return std::nullopt;
}

// A backing store. Every write reports success; a failed write leaves the stored state as it was.
class PrefsStore {
  public:
    virtual ~PrefsStore() = default;
    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    virtual bool Set(const std::string& key, const PrefValue& value) = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    // Writes every entry in one transaction: all of them land or none does.
    virtual bool WriteBatch(const PrefBatch& batch) = 0;
    virtual bool Save() = 0;
    virtual std::vector<std::string> Keys() const = 0;
};

// The world's store, reached the way game code expects (PlayerPrefs::GetInt and friends).
// One store per world (thread); a world without an opened store uses an in-memory one.
class PlayerPrefs {
  public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static bool Save();
    static bool WriteBatch(const PrefBatch& batch);

    // Opens DIR/prefs.sqlite (see SqlitePrefsStore for the corrupt-file rule) as this world's store.
    // False, logged, when it can't; the world keeps the store it had.
    static bool OpenDataFolder(const std::string& dir);
    // Null drops the store; the world's next use starts a fresh in-memory one.
    static void Use(std::shared_ptr<PrefsStore> store);
    static PrefsStore& Current();
};

} // namespace engine
