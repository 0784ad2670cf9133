#include "shell/GateAlert.h"

#include "platform/services/Localization.h"
#include "platform/services/NativeDialogs.h"

void GateAlert::Show() const {
    const bool vi = engine::Localization::SystemLanguage() == "Vietnamese";
    engine::NativeDialogs::Current().ShowAlert(vi ? titleVi : title, vi ? messageVi : message);
}
