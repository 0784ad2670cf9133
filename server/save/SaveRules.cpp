/*
 * Decodes the forms clients send and judges the ids, texts and JSON in them. ParseForm splits on
 * the separators first and decodes each piece afterwards, so an escaped '&' or '=' stays data. The
 * checks change nothing and report bad input through their result. No state is shared, so calls
 * from several threads do not affect each other.
 */
#include "SaveRules.h"

#include <nlohmann/json.hpp>

namespace save_server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // A digit past the end counts as a bad one, so a text ending in "%4" is refused. "%41"
            // gives 4 * 16 + 1 = 65, an 'A'.
            const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Length of the UTF-8 sequence that starts at TEXT[I], or 0 when it is not a well-formed one.
size_t SequenceLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned int point = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so two-byte leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    // Each character has one accepted spelling: E0 80 AF works out to 0x2F, below 0x800, and is
    // refused. F4 90 80 80 gives 0x110000, past the last code point.
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (overlong || surrogate || point > 0x10FFFF) return 0;
    return length;
}

} // namespace

std::optional<std::map<std::string, std::string>> ParseForm(const std::string& body) {
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // START may equal the size, where substr still gives an empty string; the next step moves it
    // past the end. An empty body thus yields an empty map, not none.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        auto name = Decode(pair.substr(0, equals));
        auto value = Decode(equals == std::string::npos ? std::string() : pair.substr(equals + 1));
        // A piece without '=' is a field with an empty value. Names are compared after decoding,
        // so "a=1&%61=2" counts as a duplicate and is refused.
        if (!name || !value || !fields.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
    }
    return fields;
}

bool ValidUserId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    for (const char c : id) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '_' || c == ':' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

bool ValidText(const std::string& text, size_t maxBytes) {
    if (text.size() > maxBytes) return false;
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        const auto lead = static_cast<unsigned char>(text[i]);
        // Tabs and line breaks fall below 0x20 and are refused too; an empty text passes.
        if (length == 1 && (lead < 0x20 || lead == 0x7F)) return false;
        i += length;
    }
    return true;
}

bool IsJsonObject(const std::string& text) {
    // The parser skips a byte order mark and white space before the value, and so does this.
    size_t first = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    first = text.find_first_not_of(" \t\n\r", first);
    // The parser alone would also accept arrays, numbers and strings, hence the test for '{'. It
    // reads the whole text, so anything but white space after the object is refused.
    return first != std::string::npos && text[first] == '{' && nlohmann::json::accept(text);
}

} // namespace save_server
