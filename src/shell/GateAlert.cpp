/*
 * Picks one of two languages from the system's and shows the key's two terms in it;
 * "alert_no_connection" leads to "alert_no_connection_title" and "alert_no_connection_text".
 */
#include "shell/GateAlert.h"

#include "platform/services/Localization.h"
#include "platform/services/NativeDialogs.h"

#include <string>

void GateAlert::Show() const {
    using engine::Localization;
    const std::string language = Localization::SystemLanguage() == "Vietnamese" ? "Vietnamese" : "English";
    const std::string name = key;
    engine::NativeDialogs::Current().ShowAlert(Localization::TermIn(language, name + "_title"),
                                               Localization::TermIn(language, name + "_text"));
}
