/*
 * Builds play titles from localized terms. Terms are looked up on each call, so a change of
 * language shows as soon as a title is asked for again.
 */
#include "play/PlayTitle.h"

#include "platform/services/Localization.h"

namespace play_title {
namespace {

std::string Numbered(const char* term, int number) {
    return engine::Localization::Term(term) + " " + std::to_string(number);
}

} // namespace

std::string Stage(int number) { return Numbered("scene_gameplay", number); }
std::string Boss(int number) { return Numbered("btn_boss", number); }
std::string BlackHole() { return engine::Localization::Term("btn_endless"); }
std::string TowerDefense() { return engine::Localization::Term("scene_defense"); }
std::string Wave(int number) { return Numbered("defense_wave", number); }

} // namespace play_title
