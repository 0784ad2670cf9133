/*
 * Logs the type name and then aborts, so a failed dereference never returns to its caller.
 */
#include "platform/core/WeakRef.h"

#include "platform/core/Log.h"

#include <cstdlib>

namespace engine {

void EmptyWeakRefDereferenced(const char* type) {
    Log::Error("dereferenced an empty weak reference to {}: the object is gone or was never set", type);
    std::abort();
}

} // namespace engine
