/*
 * Keeps preferences in a map and can be told to refuse writes. Set and WriteBatch pass values
 * through StoredForm first, so a NaN is refused before it costs a write. A change then draws on
 * the allowance through TakeWrite, and the map and the write count move only once that succeeds.
 */
#include "platform/store/MemoryPrefsStore.h"

#include "platform/core/Log.h"

namespace engine {

std::optional<PrefValue> MemoryPrefsStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPrefsStore::Set(const std::string& key, const PrefValue& value) {
    auto stored = StoredForm(value);
    if (!stored) {
        Log::Warn("prefs: refused NaN for key '{}'", key);
        return false;
    }
    if (!TakeWrite()) return false;
    values_[key] = std::move(*stored);
    ++writes_;
    return true;
}

bool MemoryPrefsStore::DeleteKey(const std::string& key) {
    // Deleting a missing key still spends and counts one write.
    if (!TakeWrite()) return false;
    values_.erase(key);
    ++writes_;
    return true;
}

bool MemoryPrefsStore::DeleteAll() {
    if (!TakeWrite()) return false;
    values_.clear();
    ++writes_;
    return true;
}

bool MemoryPrefsStore::WriteBatch(const PrefBatch& batch) {
    // The flag is used up before the entries are looked at, so even an empty batch clears it, and
    // the allowance stays untouched.
    if (failNextBatch_) {
        failNextBatch_ = false;
        Log::Warn("prefs: injected failure of a batch of {} entries", batch.size());
        return false;
    }
    // Entries go to a copy that replaces the values only when every one of them can land.
    auto staged = values_;
    for (const auto& [key, value] : batch) {
        auto stored = StoredForm(value);
        if (!stored) {
            Log::Warn("prefs: refused NaN for key '{}'; batch dropped", key);
            return false;
        }
        staged[key] = std::move(*stored);
    }
    // Writes taken before a refusal stay spent: with two left, a batch of three changes no value,
    // and the next Set fails too.
    for (std::size_t n = 0; n < batch.size(); ++n)
        if (!TakeWrite()) return false;
    values_ = std::move(staged);
    writes_ += batch.size();
    return true;
}

bool MemoryPrefsStore::Save() {
    ++saves_;
    return true;
}

std::vector<std::string> MemoryPrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_)
        keys.push_back(entry.first);
    return keys;
}

void MemoryPrefsStore::FailWritesAfter(std::size_t n) { writesLeft_ = n; }

void MemoryPrefsStore::FailNextBatch() { failNextBatch_ = true; }

void MemoryPrefsStore::ClearFailures() {
    // No allowance means unlimited writes; an allowance of zero refuses them.
    writesLeft_.reset();
    failNextBatch_ = false;
}

bool MemoryPrefsStore::TakeWrite() {
    if (!writesLeft_) return true;
    if (*writesLeft_ == 0) {
        Log::Warn("prefs: injected write failure");
        return false;
    }
    --*writesLeft_;
    return true;
}

} // namespace engine
