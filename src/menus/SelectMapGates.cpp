// The mode gates of the menu root and the arena configuration they read.
#include "menus/SelectMapController.h"

#include "platform/core/Application.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Localization.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/TextMesh.h"
#include "platform/web/WebRequest.h"
#include "shell/AudioController.h"
#include "shell/GateAlert.h"
#include "state/GameManager.h"

#include <string_view>
#include <vector>

namespace {

// Each is the lowest level admitted, since the gates test with `<`: at level 10 the arena lets the
// player in, at level 9 it shows the alert.
constexpr int kArenaLevel = 10;
constexpr int kEndlessLevel = 20;
constexpr int kDefenseLevel = 30;
constexpr int kEndlessStage = 176;
constexpr engine::Color kArenaOpen{0.21176471f, 0.92156863f, 1.f, 1.f};

constexpr GateAlert kArenaClosed{"alert_arena_closed"};
constexpr GateAlert kArenaLevelAlert{"alert_arena_level"};
constexpr GateAlert kOldVersion{"alert_arena_update"};
constexpr GateAlert kEndlessLevelAlert{"alert_endless_level"};
constexpr GateAlert kDefenseLevelAlert{"alert_defense_level"};

// Strips blanks and line ends so fields can be compared exactly: " 1\r\n" has its first and last
// kept character at position 1, which gives "1". A field of blanks only becomes empty.
std::string Trimmed(std::string_view field) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t begin = field.find_first_not_of(kSpace);
    if (begin == std::string_view::npos) return {};
    return std::string(field.substr(begin, field.find_last_not_of(kSpace) - begin + 1));
}

// Splits at colons and keeps empty fields, so n colons give n + 1 entries: "a::1" gives "a", ""
// and "1". An empty body still gives one empty field, which ReadArenaAnswer rejects as too few.
std::vector<std::string> Fields(const std::string& body) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t colon; (colon = body.find(':', from)) != std::string::npos; from = colon + 1)
        fields.push_back(Trimmed(std::string_view(body).substr(from, colon - from)));
    fields.push_back(Trimmed(std::string_view(body).substr(from)));
    return fields;
}

std::string ArenaUrl() {
    std::string base = engine::ServiceSettings::Current().saveServerUrl;
    // Leaves one slash at the join whether or not the setting ends in one. The empty test comes
    // first because back() on an empty string is undefined.
    if (base.empty() || base.back() != '/') base += '/';
    return base + SelectMapController::kArenaPath;
}

} // namespace

// Awake starts this once per menu. It suspends while the request runs, then passes the outcome to
// ReadArenaAnswer, which does not look at the body of a failed one.
engine::Routine SelectMapController::GetArenaConfig() {
    // The arena configuration lives on the save server: the same certificates and patience.
    const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
    engine::WebRequest request =
        engine::WebRequest::Get(ArenaUrl(), {}, {settings.webTimeoutSeconds, settings.saveServerCaFile});
    const engine::WebResult result = co_await request;
    // Only a 2xx answer is the configuration; a redirect, which is not followed, is a failure too.
    const bool failed = result.failed || result.status < 200 || result.status > 299;
    if (failed)
        engine::Log::Warn("arena configuration: the request failed ({})",
                          result.failed ? result.error : "HTTP status " + std::to_string(result.status));
    ReadArenaAnswer(failed, result.body);
}

// A failure closes the arena but keeps versionName, so after an earlier good answer ShowPVPDialog
// says "closed" and not "no connection". A malformed answer leaves the text and both statics
// alone.
void SelectMapController::ReadArenaAnswer(bool failed, const std::string& body) {
    if (failed) {
        if (txtArena) {
            txtArena->SetText("Closed");
            txtArena->SetColor(engine::Color::red());
        }
        isOpenArena = false;
        return;
    }
    const std::vector<std::string> fields = Fields(body);
    // The first field is the version and the second the switch; further fields are ignored.
    if (fields.size() < 2) {
        engine::Log::Warn("arena configuration: malformed answer of {} bytes; nothing changes", body.size());
        return;
    }
    // Only an exact "1" opens the arena; "0", "true" or an empty field closes it.
    const bool open = fields[1] == "1";
    if (txtArena) {
        txtArena->SetText(open ? "" : "Closed");
        txtArena->SetColor(open ? kArenaOpen : engine::Color::red());
    }
    isOpenArena = open;
    versionName = fields[0];
}

// Tests in a fixed order: arena open, player level, version. A closed arena is therefore reported
// before a low level, and a low level before a version mismatch.
void SelectMapController::ShowPVPDialog() {
    if (!isOpenArena) {
        (versionName != "0" ? kArenaClosed : kNoConnectionAlert).Show();
    } else if (GameManager::levelPlayer < kArenaLevel) {
        kArenaLevelAlert.Show();
    } else if (versionName == "0") {
        // Reached when the arena is marked open while the version still reads "0".
        kNoConnectionAlert.Show();
    } else if (versionName == engine::Application::version()) {
        // The versions must match exactly, so any difference, older or newer, ends in the update
        // alert.
        if (pvpDialog) pvpDialog->SetActive(true);
    } else {
        kOldVersion.Show();
    }
}

void SelectMapController::OnclickEndLess() {
    if (GameManager::levelPlayer < kEndlessLevel) {
        kEndlessLevelAlert.Show();
        return;
    }
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    // Written before the scene change, since the stage number travels in this static and not as an
    // argument to LoadScene.
    GameManager::stage = kEndlessStage;
    engine::SceneManager::LoadScene("LoadingGamePlay");
}

// Opens the defence window only; the mode flags stay untouched until OpenDefenseOnline. The button
// sound comes before the level test, so a refused tap is heard too.
void SelectMapController::OnclickModeDefense() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    if (GameManager::levelPlayer < kDefenseLevel) {
        kDefenseLevelAlert.Show();
        return;
    }
    if (engine::GameObject* window = engine::Instantiate("SelectMap/SystemDefense")) checkLocal(*window);
}

// The co-op lobby knows players by name: without one, the name dialog comes first.
void SelectMapController::OpenDefenseOnline() {
    // Set before either dialog shows, so the co-op mode is already chosen when the name dialog
    // comes first. Awake clears the flags when the menu next loads.
    GameManager::isDefense = GameManager::isDefenseMultiplayer = true;
    GameManager::isArena = false;
    const Object& show = GameManager::userName.empty() ? _dialogEnterName : _dialogDefenseOnline;
    if (show) show->SetActive(true);
}
