#pragma once
// Skeleton files
// ==============
// Every assets/skeletons/**/*.json holds one skeleton, named by its path below that folder without the
// extension ("demo.json" is "demo", "enemy/31.json" is "enemy/31"). A file that breaks a rule below is
// logged with its path and the reason and is not registered. Unknown keys are faults too, so that a
// misspelt key cannot pass unnoticed.
//
// {
//   "scale": 1.0,                       optional, above 0: size factor of attachments made from atlas regions
//   "slots": [                          required, in draw order
//     { "name": "weapon",               required, unique
//       "attachment": "sword",          optional: what the slot shows at first, one of its own attachments
//       "at": [0.3, 0.6],               optional: where the placeholder figure draws what the slot shows
//       "attachments": [                optional: a name alone, or a name with placeholder hints
//         "axe",                        (width and height in world units, colour "#rrggbb" or "#rrggbbaa")
//         { "name": "sword", "width": 0.9, "height": 0.1, "color": "#c0c8d0" } ] }
//   ],
//   "skins": {                          optional: skin -> slot -> one of that slot's attachments, or null
//     "brute": { "weapon": "axe", "head": null }           (null empties the slot)
//   },
//   "animations": {                     required, at least one
//     "attack1": {
//       "duration": 0.5,                required, seconds, above 0
//       "loop": false,                  optional, default false: the loop flag the file suggests
//       "events": [                     optional; time within 0..duration; int, float, string optional
//         { "name": "attack", "time": 0.2, "int": 1, "float": 0.5, "string": "slash" } ] }
//   }
// }
#include "platform/anim/SkeletonData.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class SkeletonJson {
  public:
    // Reads and validates one skeleton; on a fault returns nothing and sets `error` to the reason,
    // naming the key where it lies ("animations.attack1.events[0].time: ...").
    static std::optional<SkeletonData> Parse(const std::string& text, const std::string& name, std::string& error);
    static std::optional<SkeletonData> ReadFile(const std::filesystem::path& file, const std::string& name,
                                                std::string& error);
};

} // namespace engine
