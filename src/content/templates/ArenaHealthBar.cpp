/*
 * Each frame, clips the fill to the fighter's health and recolours it when the fighter's side
 * changes.
 */
#include "content/templates/ArenaHealthBar.h"

#include "arena/PlayerArena.h"
#include "platform/ui/ClippedSprite.h"

#include <algorithm>

namespace content {
namespace {
constexpr engine::Color kBlue{0.25f, 0.55f, 1.f, 1.f}, kRed{0.95f, 0.25f, 0.25f, 1.f};
} // namespace

void ArenaHealthBar::LateUpdate() {
    if (!fighter || !fill) return;
    fill->SetClipRect(std::clamp(fighter->clipHealthX, -1.f, 0.f), 0.f, 1.f, 1.f);
    // team_ starts at -1, so the first pass also colours a fighter of side 0.
    if (fighter->team == team_) return;
    team_ = fighter->team;
    fill->SetBaseColor(team_ == 0 ? kBlue : kRed);
}

} // namespace content
