#pragma once
// Where the save server keeps its records: one record per account id, replaced whole by each upload.
#include <optional>
#include <string>

namespace save_server {

struct SaveRecord {
    std::string userID;
    std::string userName;
    std::string userData; // the progress record's JSON text, kept byte for byte as uploaded
    std::string version;
    int isBlock = 0;
};

class SaveStore {
  public:
    virtual ~SaveStore() = default;
    // False when the store failed; otherwise RECORD is the id's record, or none.
    virtual bool Find(const std::string& userID, std::optional<SaveRecord>& record) = 0;
    // True only once the record is committed: stored whole, replacing the id's earlier one.
    virtual bool Put(const SaveRecord& record) = 0;
};

} // namespace save_server
