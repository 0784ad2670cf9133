#pragma once
// What a skeleton is made of, as read from its JSON file (see SkeletonJson.h): slots in draw order
// with their attachments, skins that swap attachments, and animations with their timed events.
// Skeletons are drawn as simple figures, so there are no bones and no timelines beyond the events.
#include "platform/core/Vec.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Something a slot shows. Size and colour are hints for the placeholder renderer (0: its default).
struct Attachment {
    std::string name;
    float width = 0.f;
    float height = 0.f;
    std::optional<Color> color;
};

struct SlotData {
    std::string name;
    std::vector<Attachment> attachments;
    std::string defaultAttachment; // empty: the slot starts empty
    // Where the placeholder figure shows the slot's attachment (feet at the origin, facing right); none: the
    // figure draws only its body, head and weapon slots.
    std::optional<Vector2> at;
    const Attachment* FindAttachment(const std::string& attachmentName) const;
};

// A named set of slot overrides; an empty attachment name empties the slot.
struct SkinData {
    struct Entry {
        std::string slot;
        std::string attachment;
    };
    std::string name;
    std::vector<Entry> entries;
};

struct AnimationEvent {
    std::string name;
    float time = 0.f;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

struct AnimationData {
    std::string name;
    float duration = 0.f;
    bool loop = false;                  // the default the file suggests; SetAnimation's flag decides
    std::vector<AnimationEvent> events; // in time order (file order among equal times)
};

struct SkeletonData {
    std::string name;
    float scale = 1.f; // applied to region attachments made from atlases
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;

    const SlotData* FindSlot(const std::string& slotName) const;
    int FindSlotIndex(const std::string& slotName) const; // -1 when missing
    const SkinData* FindSkin(const std::string& skinName) const;
    const AnimationData* FindAnimation(const std::string& animationName) const;

    // Checks names, references, durations and event times and puts the events in time order.
    // Returns the first fault found, or nothing when the data is sound.
    std::optional<std::string> Validate();
};

} // namespace engine
