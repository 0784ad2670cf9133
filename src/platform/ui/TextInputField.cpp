/*
 * Edits text_ from this frame's input, Backspace before typed characters, and hands it to the
 * TextMesh through Show only when something changed.
 */
#include "platform/ui/TextInputField.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/TextMesh.h"

namespace engine {

void TextInputField::SetText(const std::string& text) {
    text_ = text;
    Show();
}

void TextInputField::Update() {
    bool changed = false;
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        // Back over the continuation bytes to the start of the last character.
        size_t start = text_.size() - 1;
        // For "aé", three bytes, start moves from 2 to 1 and the erase leaves "a".
        while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80)
            --start;
        text_.erase(start);
        changed = true;
    }
    const std::string& typed = Input::inputString();
    // Input that would pass the limit is dropped whole, never cut inside a character: 255 bytes
    // plus a two-byte one is 257, so refused.
    if (!typed.empty() && text_.size() + typed.size() <= kMaxBytes) {
        text_ += typed;
        changed = true;
    }
    if (changed) Show();
}

void TextInputField::Show() {
    if (auto* display = GetComponent<TextMesh>()) display->SetText(text_);
}

} // namespace engine
