/*
 * Keeps the latest record of each user in a mutex-guarded map and hands out copies; an unknown
 * user gives an empty record, not a failure.
 */
#include "MemorySaveStore.h"

namespace save_server {

bool MemorySaveStore::Find(const std::string& userID, std::optional<SaveRecord>& record) {
    std::lock_guard lock(mutex_);
    auto it = records_.find(userID);
    record = it == records_.end() ? std::nullopt : std::optional(it->second);
    return true;
}

bool MemorySaveStore::Put(const SaveRecord& record) {
    std::lock_guard lock(mutex_);
    records_[record.userID] = record;
    return true;
}

} // namespace save_server
