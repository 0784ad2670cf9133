#pragma once
// The stored text of an int array: standard Base64 of a kind byte 1 followed by every element as a little-endian
// 32-bit two's complement, whatever the byte order of the machine.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IntArrayText {
  public:
    static std::string Encode(const std::vector<int>& values);
    // Empty when the text is not padded standard Base64, its bytes are not 1 + 4n long or its kind byte is not 1;
    // WHY, when given, then says which.
    static std::optional<std::vector<int>> Decode(std::string_view text, std::string* why = nullptr);
};
