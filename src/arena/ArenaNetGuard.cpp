/*
 * Installs Accepts as the room service's instantiation filter while enabled and clears it when
 * disabled. The name test comes before the set insert, so only a fighter template uses up an
 * owner's one place.
 */
#include "arena/ArenaNetGuard.h"

#include "arena/PlayerArena.h"
#include "platform/net/RoomService.h"

using engine::net::RoomService;

void ArenaNetGuard::OnEnable() {
    RoomService::Get().acceptInstantiation = [this](int ownerActor, const std::string& templateName) {
        return Accepts(ownerActor, templateName);
    };
}

void ArenaNetGuard::OnDisable() { RoomService::Get().acceptInstantiation = nullptr; }

bool ArenaNetGuard::Accepts(int ownerActor, const std::string& templateName) {
    if (ownerActor == 0) return true;
    if (templateName.starts_with(kShotPrefix)) return true;
    return templateName == PlayerArena::kTemplate && fighters_.insert(ownerActor).second;
}
