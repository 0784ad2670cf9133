#pragma once
// Records in memory, for tests; safe to use from the server's threads.
#include "SaveStore.h"

#include <map>
#include <mutex>

namespace save_server {

class MemorySaveStore : public SaveStore {
  public:
    bool Find(const std::string& userID, std::optional<SaveRecord>& record) override;
    bool Put(const SaveRecord& record) override;

  private:
    std::mutex mutex_;
    std::map<std::string, SaveRecord> records_;
};

} // namespace save_server
