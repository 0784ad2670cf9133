#pragma once
// The live pose of one skeleton: its slots with their attachments, the skin, the facing and the tint.
#include "platform/anim/Slot.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Skeleton {
  public:
    // Slots back to their start, no skin; the facing and the tint stay.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // nullptr when there is no slot of that name.
    Slot* FindSlot(const std::string& slotName);
    const Slot* FindSlot(const std::string& slotName) const;

    // Shows one of the slot's declared attachments; an empty name empties the slot. An unknown slot or
    // attachment is logged and changes nothing (false).
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);

    // Puts every slot's attachment back to its start, then applies the skin's overrides; an empty name leaves the
    // skeleton without a skin. An unknown skin is logged and changes nothing (false).
    bool SetSkin(const std::string& skinName);
    const std::string& skinName() const { return skin_; }

    // Slot colours white and attachments as the data and the current skin give them.
    void SetSlotsToSetupPose();
    void SetColor(Color c) { color = c; }

    bool flipX = false;           // faces left
    Color color = Color::white(); // tint of the whole figure, times each slot's colour

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Slot> slots_;
    std::string skin_;
};

} // namespace engine
