#include "platform/services/NativeDialogs.h"

#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/services/MessageBoxDialogs.h"
#include "platform/services/ScriptedDialogs.h"

namespace engine {
namespace {

struct DialogsHolder : WorldService {
    std::shared_ptr<NativeDialogs> dialogs;
};

} // namespace

NativeDialogs& NativeDialogs::Current() {
    auto& holder = World::Current().Service<DialogsHolder>();
    if (!holder.dialogs) {
        if (Application::headless)
            holder.dialogs = std::make_shared<ScriptedDialogs>();
        else
            holder.dialogs = std::make_shared<MessageBoxDialogs>();
    }
    return *holder.dialogs;
}

void NativeDialogs::Use(std::shared_ptr<NativeDialogs> dialogs) {
    World::Current().Service<DialogsHolder>().dialogs = std::move(dialogs);
}

} // namespace engine
