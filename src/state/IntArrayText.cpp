/*
 * Converts an int array to Base64 text and back. Encode lays out the bytes and passes them to
 * ToBase64; Decode undoes this in reverse, testing the text, then the byte count, then the kind
 * byte, before it builds any element. A caller therefore gets a whole array or none. A change to
 * the byte layout must be made in both directions, or stored text no longer reads back.
 */
#include "state/IntArrayText.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kIntKind = 1;
constexpr int kNotBase64 = -1;

// Maps a character to its six-bit value. "=" stays at -1 like any foreign character, so misplaced
// padding fails the ordinary digit lookup.
constexpr std::array<int, 256> DecodeTable() {
    std::array<int, 256> table{};
    table.fill(kNotBase64);
    // Stops at 64 because the literal's closing zero byte is a 65th element and must not become a
    // digit.
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<int, 256> kDecode = DecodeTable();

// Three bytes become four digits. The array {5} is the bytes 1, 5, 0, 0, 0 and gives "AQUAAAA=";
// an empty array is the single byte 1 and gives "AQ==".
std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Dividing first rounds up to whole groups: 5 bytes give 7 / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t chunk = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (left > 1) chunk |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (left > 2) chunk |= bytes[i + 2];
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += left > 1 ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

// Strict: length a multiple of four, "=" only as the last one or two characters, nothing outside the alphabet.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding shortens only the last group; an "=" in an earlier one is looked up as a digit
        // and refused.
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t chunk = 0;
        for (std::size_t d = 0; d < 4; ++d) {
            // A padded place shifts in zero, so the real digits keep their position in the 24
            // bits.
            int value = 0;
            if (d < digits) {
                value = kDecode[static_cast<unsigned char>(text[i + d])];
                if (value == kNotBase64) return std::nullopt;
            }
            chunk = chunk << 6 | static_cast<std::uint32_t>(value);
        }
        // Two digits yield one byte, three yield two and four yield three.
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 16));
        if (digits > 2) bytes.push_back(static_cast<std::uint8_t>(chunk >> 8));
        if (digits > 3) bytes.push_back(static_cast<std::uint8_t>(chunk));
    }
    return bytes;
}

std::optional<std::vector<int>> Fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

} // namespace

std::string IntArrayText::Encode(const std::vector<int>& values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + 4 * values.size());
    bytes.push_back(kIntKind);
    for (int value : values) {
        // Unsigned bits make the shifts independent of the sign: -2 is stored as FE FF FF FF.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    return ToBase64(bytes);
}

std::optional<std::vector<int>> IntArrayText::Decode(std::string_view text, std::string* why) {
    const auto bytes = FromBase64(text);
    if (!bytes) return Fail(why, "not Base64 text");
    // Empty text passes FromBase64 as no bytes and is refused here. One byte is an array without
    // elements, five bytes hold one element.
    if (bytes->empty() || (bytes->size() - 1) % 4 != 0) return Fail(why, "not a kind byte and whole 32-bit elements");
    if ((*bytes)[0] != kIntKind) return Fail(why, "not an int array (kind byte is not 1)");
    std::vector<int> values((bytes->size() - 1) / 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t bits = 0;
        // Starts at the element's highest byte, the last one stored, so each shift moves the
        // earlier bytes up.
        for (int b = 3; b >= 0; --b)
            bits = bits << 8 | (*bytes)[1 + 4 * i + static_cast<std::size_t>(b)];
        values[i] = static_cast<int>(bits);
    }
    return values;
}
