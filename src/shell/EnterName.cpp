/*
 * Checks a typed player name and stores it. Measured walks the text once, counting UTF-16 units
 * and noting broken UTF-8 and control characters; LengthFits and FreeOfSymbols judge the result.
 * EnteredName and IsAcceptedName share these checks, so a name accepted here is accepted there
 * too.
 */
#include "shell/EnterName.h"

#include "platform/core/GameObject.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/TextInputField.h"
#include "state/GameManager.h"

#include <algorithm>
#include <string>

namespace {

struct Measure {
    size_t utf16Units = 0;
    bool wellFormed = true;    // valid UTF-8
    bool controlChars = false; // C0 controls, DEL, C1 controls
};

// Walks the UTF-8 text: characters outside the basic plane take two UTF-16 units; a broken byte counts as one.
Measure Measured(const std::string& text) {
    Measure m;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        bool ok = length > 0 && i + length <= text.size();
        // Keeps the lead's payload bits, to which each continuation byte adds six: C3 A9 gives 3,
        // then 3 * 64 + 41 = 233, or U+00E9.
        unsigned int point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (size_t k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        static constexpr unsigned int kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, surrogates and values past U+10FFFF. C0 80 decodes to 0, below
        // the 0x80 that two bytes must reach, so it fails.
        ok = ok && point >= kSmallest[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
        if (!ok) {
            m.wellFormed = false;
            ++m.utf16Units;
            // Moves on by one byte only, so that a valid character right after a broken lead is
            // still read.
            ++i;
            continue;
        }
        if (point < 0x20 || (point >= 0x7F && point < 0xA0)) m.controlChars = true;
        m.utf16Units += point >= 0x10000 ? 2 : 1;
        i += length;
    }
    return m;
}

// Two emoji outside the basic plane make 4 units and fit, while eight make 16 and do not.
bool LengthFits(const Measure& m) { return m.utf16Units >= 4 && m.utf16Units <= 14; }

bool FreeOfSymbols(const std::string& text, const Measure& m) {
    // Comparing single bytes is enough: the delimiters are ASCII, and every byte of a multi-byte
    // character is 0x80 or above.
    const bool symbol = std::any_of(text.begin(), text.end(), [](char c) {
        return std::find(EnterName::delimiters.begin(), EnterName::delimiters.end(), c) != EnterName::delimiters.end();
    });
    return !symbol && m.wellFormed && !m.controlChars;
}

} // namespace

bool EnterName::IsAcceptedName(const std::string& text) {
    const Measure m = Measured(text);
    return LengthFits(m) && FreeOfSymbols(text, m);
}

void EnterName::EnteredName() {
    const std::string text = _txtEnterName ? _txtEnterName->text() : std::string();
    const Measure m = Measured(text);
    // Length comes first, so a short name with a symbol gets the length message. A missing input
    // field reads as empty and ends here too.
    if (!LengthFits(m)) {
        engine::NativeDialogs::Current().ShowAlert(kNameError, kLengthMessage);
        return;
    }
    if (!FreeOfSymbols(text, m)) {
        engine::NativeDialogs::Current().ShowAlert(kNameError, kSymbolsMessage);
        return;
    }
    GameManager::userName = text;
    gameObject()->SetActive(false);
}

void EnterName::CloseDialog() { gameObject()->SetActive(false); }
