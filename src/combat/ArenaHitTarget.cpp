/*
 * Keeps one fighter list per thread and tests membership by address, so a null pointer is never
 * listed.
 */
#include "combat/ArenaHitTarget.h"

#include <algorithm>

std::vector<ArenaHitTarget*>& ArenaHitTarget::Listed() {
    static thread_local std::vector<ArenaHitTarget*> listed;
    return listed;
}

bool ArenaHitTarget::IsListed(const ArenaHitTarget* target) {
    const auto& listed = Listed();
    return target && std::find(listed.begin(), listed.end(), target) != listed.end();
}
