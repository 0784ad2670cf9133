#pragma once
// The name dialog: the player name the online modes show, 4 to 14 UTF-16 units long, letters of any script,
// digits and spaces, none of the 32 delimiters.
#include "platform/core/Behaviour.h"

#include <array>
#include <string>

namespace engine {
class TextInputField;
}

class EnterName : public engine::Behaviour {
  public:
    engine::TextInputField* _txtEnterName = nullptr; // scene
    static constexpr std::array<char, 32> delimiters{'[', ']', '{', '}', '!', '@', '#', '$', '%',  '^', '&',
                                                     '*', '(', ')', '-', '+', '_', '=', '<', '>',  '?', '`',
                                                     '~', ':', ';', ',', '.', '/', '|', '"', '\'', '\\'};
    static constexpr const char* kNameError = "Name Error!";
    static constexpr const char* kLengthMessage = "Character name must be between 4-14 characters!";
    static constexpr const char* kSymbolsMessage = "Character name can not contain symbols!";

    // The rule EnteredName applies; the online modes check other players' names with it too.
    static bool IsAcceptedName(const std::string& text);

    void EnteredName();
    void CloseDialog();
};
