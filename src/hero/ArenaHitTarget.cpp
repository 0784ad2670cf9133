#include "hero/ArenaHitTarget.h"

std::vector<ArenaHitTarget*>& ArenaHitTarget::Listed() {
    static thread_local std::vector<ArenaHitTarget*> listed;
    return listed;
}
