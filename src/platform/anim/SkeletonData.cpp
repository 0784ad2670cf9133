/*
 * Looks up slots, attachments, skins and animations by name, and checks a whole skeleton before it
 * is used. The lookups are linear, match case exactly and return pointers into the owner's
 * vectors, so a result holds only while those vectors stay unchanged. Validate goes through slots,
 * then skins, then animations, because skin entries are checked against the slots. It also sorts
 * the events, so data that skips it may carry them out of time order.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <spdlog/fmt/fmt.h>

namespace engine {

const Attachment* SlotData::FindAttachment(const std::string& attachmentName) const {
    for (const auto& a : attachments)
        if (a.name == attachmentName) return &a;
    return nullptr;
}

const SlotData* SkeletonData::FindSlot(const std::string& slotName) const {
    const int i = FindSlotIndex(slotName);
    return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}

// The index is the slot's place in draw order. FindSlot goes through here, so both give the first
// match.
int SkeletonData::FindSlotIndex(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const SkinData* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const auto& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

// Stops at the first fault, which leaves later animations unsorted, so the data is fit for use
// only when nothing is returned.
std::optional<std::string> SkeletonData::Validate() {
    if (name.empty()) return "the skeleton has no name";
    if (!std::isfinite(scale) || scale <= 0.f) return fmt::format("scale {} must be above 0", scale);

    std::set<std::string> seen;
    for (const auto& slot : slots) {
        if (slot.name.empty()) return std::string("a slot has no name");
        if (!seen.insert(slot.name).second) return fmt::format("slot '{}' is declared twice", slot.name);
        std::set<std::string> names;
        for (const auto& a : slot.attachments) {
            if (a.name.empty()) return fmt::format("slot '{}' has an attachment without a name", slot.name);
            if (!names.insert(a.name).second)
                return fmt::format("slot '{}' declares attachment '{}' twice", slot.name, a.name);
            // Written as !(x >= 0) so that NaN fails too. Zero passes, since it asks for the
            // renderer's default size.
            if (!(a.width >= 0.f) || !(a.height >= 0.f) || !std::isfinite(a.width) || !std::isfinite(a.height))
                return fmt::format("slot '{}' attachment '{}' has a negative size", slot.name, a.name);
        }
        // An empty default is allowed and means the slot starts empty; any other must be among the
        // slot's own attachments.
        if (!slot.defaultAttachment.empty() && !slot.FindAttachment(slot.defaultAttachment))
            return fmt::format("slot '{}' starts with attachment '{}', which it does not declare", slot.name,
                               slot.defaultAttachment);
    }

    // Names are unique within their kind only, so a skin may share its name with a slot or an
    // animation.
    seen.clear();
    for (const auto& skin : skins) {
        if (skin.name.empty()) return std::string("a skin has no name");
        if (!seen.insert(skin.name).second) return fmt::format("skin '{}' is declared twice", skin.name);
        for (const auto& e : skin.entries) {
            const SlotData* slot = FindSlot(e.slot);
            if (!slot) return fmt::format("skin '{}' names slot '{}', which does not exist", skin.name, e.slot);
            if (!e.attachment.empty() && !slot->FindAttachment(e.attachment))
                return fmt::format("skin '{}' puts attachment '{}' on slot '{}', which does not declare it", skin.name,
                                   e.attachment, e.slot);
        }
    }

    seen.clear();
    for (auto& anim : animations) {
        if (anim.name.empty()) return std::string("an animation has no name");
        if (!seen.insert(anim.name).second) return fmt::format("animation '{}' is declared twice", anim.name);
        // A zero-length animation would complete without end when looped.
        if (!std::isfinite(anim.duration) || anim.duration <= 0.f)
            return fmt::format("animation '{}' has duration {}; it must be above 0", anim.name, anim.duration);
        // Both ends are allowed: with a duration of 0.5, events at 0 and 0.5 pass and one at 0.6
        // is a fault.
        for (const auto& e : anim.events) {
            if (e.name.empty()) return fmt::format("animation '{}' has an event without a name", anim.name);
            if (!std::isfinite(e.time) || e.time < 0.f || e.time > anim.duration)
                return fmt::format("animation '{}' event '{}' at {} lies outside 0..{}", anim.name, e.name, e.time,
                                   anim.duration);
        }
        // Stable, so events at the same time keep their file order: times 0.3, 0.1, 0.3 become
        // 0.1, then the two at 0.3 as they were listed.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return std::nullopt;
}

} // namespace engine
