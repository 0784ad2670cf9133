/*
 * Puts a slot back to its data's default attachment, or empties it when there is none to find.
 */
#include "platform/anim/Slot.h"

namespace engine {

void Slot::ShowDefaultAttachment() {
    const Attachment* a = data_->defaultAttachment.empty() ? nullptr : data_->FindAttachment(data_->defaultAttachment);
    if (a)
        attachment_ = *a;
    else
        attachment_.reset();
}

} // namespace engine
