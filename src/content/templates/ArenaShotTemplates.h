#pragma once
// The arena fighter's network objects under "Arena/BulletPlayer/": the bullets, the laser, the charge shots, the
// guitar's note and hold, and the skill objects; each has a network view, and every shot's type code is below 10.
// Also the laser's local look "Arena/LazeLook".
namespace content {

inline constexpr const char* kArenaLazeLook = "Arena/LazeLook";

void RegisterArenaShotTemplates();

} // namespace content
