/*
 * Holds one dialogs object and one alert fallback per world and hands callers the object to talk
 * to. The first Current() without an installed object makes one: scripted when headless, message
 * boxes otherwise.
 */
#include "platform/services/NativeDialogs.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/MessageBoxDialogs.h"
#include "platform/services/ScriptedDialogs.h"

namespace engine {
namespace {

struct DialogsHolder : WorldService {
    std::shared_ptr<NativeDialogs> dialogs;
    NativeDialogs::AlertFallback fallback;
};

} // namespace

NativeDialogs& NativeDialogs::Current() {
    auto& holder = World::Current().Service<DialogsHolder>();
    // Use() with a null pointer empties the holder, so the next call chooses again here.
    if (!holder.dialogs) {
        if (Application::headless)
            holder.dialogs = std::make_shared<ScriptedDialogs>();
        else
            holder.dialogs = std::make_shared<MessageBoxDialogs>();
    }
    // The holder owns the object, so a reference kept across a later Use() can outlive it.
    return *holder.dialogs;
}

void NativeDialogs::Use(std::shared_ptr<NativeDialogs> dialogs) {
    World::Current().Service<DialogsHolder>().dialogs = std::move(dialogs);
}

void NativeDialogs::SetAlertFallback(AlertFallback fallback) {
    World::Current().Service<DialogsHolder>().fallback = std::move(fallback);
}

bool NativeDialogs::ShowFallbackAlert(const std::string& title, const std::string& message) {
    const AlertFallback& fallback = World::Current().Service<DialogsHolder>().fallback;
    if (!fallback) {
        Log::Warn("the alert \"{}\" has nowhere to show", title);
        return false;
    }
    fallback(title, message);
    return true;
}

} // namespace engine
