#pragma once
// An in-memory store for tests, with injected write failures to exercise the paths where a save is refused.
#include "platform/store/PrefsStore.h"

#include <cstddef>
#include <map>

namespace engine {

class MemoryPrefsStore final : public PrefsStore {
  public:
    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool WriteBatch(const PrefBatch& batch) override;
    bool Save() override;
    std::vector<std::string> Keys() const override;

    // The next n writes succeed and every later one fails, as on a full disk, until ClearFailures.
    // A write is one Set, DeleteKey or DeleteAll, or one entry of a batch (so a batch can fail half-way).
    void FailWritesAfter(std::size_t n);
    // The next WriteBatch fails whatever it holds; later ones succeed again.
    void FailNextBatch();
    void ClearFailures();

    // Writes that landed (batch entries one each) and calls of Save, for checking how a caller flushes.
    std::size_t WriteCount() const { return writes_; }
    std::size_t SaveCount() const { return saves_; }

  private:
    // Takes one write from the allowance; false once it is spent.
    bool TakeWrite();

    std::map<std::string, PrefValue> values_;
    std::optional<std::size_t> writesLeft_;
    bool failNextBatch_ = false;
    std::size_t writes_ = 0;
    std::size_t saves_ = 0;
};

} // namespace engine
