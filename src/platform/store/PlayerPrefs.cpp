/*
 * Routes the static preference calls to the store held for the calling thread. Reads and writes go
 * through Current, which makes an in-memory store when none is set, so no folder has to be opened
 * first. OpenDataFolder and Use replace that store without carrying its values over.
 */
#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/SqlitePrefsStore.h"

namespace engine {
namespace {

thread_local std::shared_ptr<PrefsStore> current;

// The stored value when KEY holds one of TYPE; a missing key and one of another type both read as absent.
std::optional<PrefValue> GetOfType(const std::string& key, PrefType type) {
    auto value = PlayerPrefs::Current().Get(key);
    // With the int 3 stored, GetFloat returns its fallback, though HasKey is still true.
    if (!value || value->type != type) return std::nullopt;
    return value;
}

} // namespace

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    auto value = GetOfType(key, PrefType::Int);
    return value ? value->i : fallback;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    auto value = GetOfType(key, PrefType::Float);
    return value ? value->f : fallback;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    auto value = GetOfType(key, PrefType::String);
    // The value is this call's own copy, so moving its text out leaves the store unchanged.
    return value ? std::move(value->s) : fallback;
}

bool PlayerPrefs::SetInt(const std::string& key, int value) { return Current().Set(key, PrefValue::Int(value)); }

bool PlayerPrefs::SetFloat(const std::string& key, float value) { return Current().Set(key, PrefValue::Float(value)); }

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    return Current().Set(key, PrefValue::String(value));
}

bool PlayerPrefs::HasKey(const std::string& key) { return Current().Get(key).has_value(); }

bool PlayerPrefs::DeleteKey(const std::string& key) { return Current().DeleteKey(key); }

bool PlayerPrefs::DeleteAll() { return Current().DeleteAll(); }

bool PlayerPrefs::Save() { return Current().Save(); }

bool PlayerPrefs::WriteBatch(const PrefBatch& batch) { return Current().WriteBatch(batch); }

bool PlayerPrefs::OpenDataFolder(const std::string& dir) {
    std::shared_ptr<PrefsStore> store = SqlitePrefsStore::Open(dir);
    if (!store) return false;
    // The old store is let go only here, after the new one has opened, so a failed open leaves it
    // in use.
    current = std::move(store);
    return true;
}

void PlayerPrefs::Use(std::shared_ptr<PrefsStore> store) { current = std::move(store); }

// The reference may dangle after a later OpenDataFolder or Use on this thread, which drops this
// class's hold on the store.
PrefsStore& PlayerPrefs::Current() {
    if (!current) current = std::make_shared<MemoryPrefsStore>();
    return *current;
}

} // namespace engine
