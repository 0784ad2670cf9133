/*
 * Rewrites the line each frame from the castle's present level: at level 4 it reads "Lv 5: " and
 * five times kHealthPerLevel, with any fraction cut off.
 */
#include "content/sceneries/CastleNextLevel.h"

#include "defense/MyTowerController.h"
#include "platform/ui/TextMesh.h"

#include <string>

namespace content {

void CastleNextLevel::LateUpdate() {
    const MyTowerController* c = castle.get();
    engine::TextMesh* t = text.get();
    if (!c || !t) return;
    const int next = c->level + 1;
    t->SetText("Lv " + std::to_string(next) + ": " +
               std::to_string(static_cast<int>(static_cast<float>(next) * MyTowerController::kHealthPerLevel)));
}

} // namespace content
