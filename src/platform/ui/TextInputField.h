#pragma once
// A text field: while its object is active, what the player types (Input::inputString) is added to its text and
// Backspace takes off the last character; the text shows on the object's TextMesh, if it has one. Tests and the
// game also set the text directly.
#include "platform/core/Behaviour.h"

#include <string>

namespace engine {

class TextInputField : public Behaviour {
  public:
    // Typing stops at this many bytes, so a held key cannot grow the text without end.
    static constexpr size_t kMaxBytes = 256;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);

    void Update() override;

  private:
    void Show();

    std::string text_;
};

} // namespace engine
