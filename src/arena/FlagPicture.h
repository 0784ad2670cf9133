#pragma once
// The flag pictures: PNG bytes read into a size and the colour of their middle pixel (what a flag sprite shows),
// and the stand-in flag the game draws itself when no flag server is set: 24 by 16 pixels in three bands whose
// colours come from the letters of the code.
#include "platform/core/Vec.h"

#include <optional>
#include <string>

struct FlagPicture {
    int width = 0, height = 0;
    engine::Color middle;

    // A picture only from bytes that decode as a PNG; anything else is none.
    static std::optional<FlagPicture> Decode(const std::string& bytes);
    static std::string StandInPng(const std::string& code);
};
