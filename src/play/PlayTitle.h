#pragma once
// The play titles, "Stage 13", "Boss 11", "Black Hole", "Tower Defense" and "Wave 1": the word in the player's
// language, the number as it is.
#include <string>

namespace play_title {

std::string Stage(int number);
std::string Boss(int number);
std::string BlackHole();
std::string TowerDefense();
std::string Wave(int number);

} // namespace play_title
