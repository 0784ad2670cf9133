#pragma once
// A slot of a live skeleton: what it shows now and its own tint.
#include "platform/anim/SkeletonData.h"

#include <optional>

namespace engine {

class Slot {
  public:
    explicit Slot(const SlotData& data) : data_(&data) { ShowDefaultAttachment(); }

    const std::string& name() const { return data_->name; }
    const SlotData& data() const { return *data_; }

    // nullptr while the slot is empty.
    const Attachment* attachment() const { return attachment_ ? &*attachment_ : nullptr; }
    // Any attachment, also one the data does not declare (a region from an atlas).
    void SetAttachment(Attachment a) { attachment_ = std::move(a); }
    void ClearAttachment() { attachment_.reset(); }
    // The attachment the data starts the slot with (or none).
    void ShowDefaultAttachment();

    Color color = Color::white();

  private:
    const SlotData* data_;
    std::optional<Attachment> attachment_;
};

} // namespace engine
