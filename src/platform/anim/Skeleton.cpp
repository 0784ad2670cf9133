/*
 * Builds slots from skeleton data and changes what they show. Skins are applied as a series of
 * SetAttachment calls on top of the default attachments, and the setup pose reuses SetSkin with
 * the stored name.
 */
#include "platform/anim/Skeleton.h"

#include "platform/core/Log.h"

namespace engine {

void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    skin_.clear();
    slots_.clear();
    if (!data_) return;
    slots_.reserve(data_->slots.size());
    for (const auto& s : data_->slots)
        slots_.emplace_back(s);
}

Slot* Skeleton::FindSlot(const std::string& slotName) {
    for (auto& s : slots_)
        if (s.name() == slotName) return &s;
    return nullptr;
}

const Slot* Skeleton::FindSlot(const std::string& slotName) const {
    return const_cast<Skeleton*>(this)->FindSlot(slotName);
}

// An empty attachment name is handled before the lookup, so it clears the slot without being
// reported as unknown.
bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    const std::string skeletonName = data_ ? data_->name : std::string("(none)");
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        Log::Warn("Skeleton '{}': no slot '{}' to set attachment '{}' on", skeletonName, slotName, attachmentName);
        return false;
    }
    if (attachmentName.empty()) {
        slot->ClearAttachment();
        return true;
    }
    const Attachment* a = slot->data().FindAttachment(attachmentName);
    if (!a) {
        Log::Warn("Skeleton '{}': slot '{}' has no attachment '{}'", skeletonName, slotName, attachmentName);
        return false;
    }
    slot->SetAttachment(*a);
    return true;
}

// The skin is looked up before any slot is touched, so an unknown name leaves the current look
// intact. Every slot is then reset, or pieces of the previous skin would remain where the new one
// has no entry. Entries apply in order, so a later one for the same slot wins.
bool Skeleton::SetSkin(const std::string& skinName) {
    const SkinData* skin = nullptr;
    if (!skinName.empty()) {
        skin = data_ ? data_->FindSkin(skinName) : nullptr;
        if (!skin) {
            Log::Warn("Skeleton '{}': no skin '{}'", data_ ? data_->name : std::string("(none)"), skinName);
            return false;
        }
    }
    for (auto& s : slots_)
        s.ShowDefaultAttachment();
    skin_ = skinName;
    if (skin)
        for (const auto& e : skin->entries)
            SetAttachment(e.slot, e.attachment);
    return true;
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& s : slots_)
        s.color = Color::white();
    SetSkin(skin_);
}

} // namespace engine
