// look_screenshot SCREEN OUT.png DATA_DIR REPORT [LANGUAGE]: one screen of the game in a window at a fixed
// step, for the look's screenshot tests and the contact sheet. SCREEN is "menu" (the title menu), "map" (the stage
// map), "fight" (stage 13 with four kinds of enemy at the hero), "pause", "win" or "lose" (the dialogs over that
// fight), "alert" (the stage map of a level 3 hero after a press of the defense button, which tells the level the
// mode asks for), "loading" (the first loading screen 70 frames in, its bar part filled), or one of Screens() below
// (the menus reached by pressing their buttons, defense, a boss stage, "Black Hole"), or "coop-lobby" (the co-op
// lobby over an in-memory room service, with a room of its own), or "coop-match" (that lobby's player in the co-op
// match of its room, alone, its fighter spawned), or "pvp" (the arena's entry dialog), or "arena" (a player alone
// in an arena room over an in-memory room service, waiting for an opponent, two kills in its feed; "arena-emotes"
// with its emote panel open, "arena-win" at the end of a match every player wins), or "save-load" (the cloud save
// dialog of an account logged in on a save server of this process, whose record differs from the device's). Writes
// the picture of the last frame, and writes to REPORT what that frame drew and held:
//   text <a text drawn>
//   name <a sprite id or an animation name of something drawn>
//   caption <the text of a localised caption>
//   box <control|dialog> <object> <left x> <right x>   (an active interface hit box, in screen pixels)
// With a LANGUAGE the screen is built in it from the start, as for a player who chose it; the report then begins
//   language <name>
// and ends with how each text was laid out and what covers what, in screen pixels (y down) and draw order:
//   layout <order> <own box 0|1> <box x0 y0 x1 y1> <lines> <x0 y0 x1 y1>... <object path>
//   says <that text, its lines joined by spaces>
//   sprite <order> <alpha> <taps> <x0 y0 x1 y1> <object path>   (an interface picture; taps is 1 when it is the
//                                               face of a button, 2 when it is a panel that takes the taps over it)
// look_screenshot sheet OUT.png COLUMNS A.png [B.png...]: the pictures side by side in a grid, each named under it.
#include "MemorySaveStore.h"
#include "SaveServer.h"
#include "StandInProvider.h"
#include "arena/ArenaController.h"
#include "arena/ArenaFighter.h"
#include "arena/PlayerArena.h"
#include "content/AlertDialog.h"
#include "content/GameBoot.h"
#include "content/scenes/DefenseScene.h"
#include "content/scenes/GamePlayScene.h"
#include "content/templates/EnemyTemplates.h"
#include "defense/LoadDefenseMultiplayer.h"
#include "defense/PlayerPUN.h"
#include "defense/SystemDefenseOnline.h"
#include "headless/ButtonPresser.h"
#include "menus/SelectMapController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Application.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/ScreenSpace.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/RoomService.h"
#include "platform/render/RenderService.h"
#include "platform/render/Window.h"
#include "platform/services/Localization.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "play/SystemLoseController.h"
#include "play/SystemPause.h"
#include "play/SystemWinController.h"
#include "play/UIGamePlayController.h"
#include "shell/CloudRequest.h"
#include "shell/LanguageController.h"
#include "shell/SaveLoadDialog.h"
#include "state/DataUser.h"
#include "state/GameManager.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kMaxFrames = 3000;
// The saved game's key of the language the player chose.
constexpr const char* kLanguageKey = "languageSave";

class Run {
  public:
    explicit Run(engine::Window& window) : window_(window) {}
    // Frames until DONE holds (false when it never did), then SETTLE more.
    bool Until(const std::function<bool()>& done, int settle, int limit = kMaxFrames) {
        for (int f = 0; f < limit && !done(); ++f)
            if (!Frame()) return false;
        if (!done()) return false;
        for (int f = 0; f < settle; ++f)
            if (!Frame()) return false;
        return true;
    }
    bool Frames(int n) {
        for (int f = 0; f < n; ++f)
            if (!Frame()) return false;
        return true;
    }
    bool Frame() {
        if (!window_.PumpEvents()) return false;
        engine::World::Current().Frame(kStep);
        window_.Present();
        return true;
    }

  private:
    engine::Window& window_;
};

bool InScene(const char* name) { return engine::SceneManager::ActiveSceneName() == name; }

SelectMapController* MenuRoot() { return engine::FindObjectOfType<SelectMapController>(); }

template <class T> bool Showing() {
    const T* dialog = engine::FindObjectOfType<T>();
    return dialog && dialog->isActiveAndEnabled();
}

// Stage 13 with four kinds of enemy fighting the hero.
bool Fight(Run& run) {
    if (!content::StartStage(12) || !run.Until([] { return InScene("GamePlay"); }, 30)) return false;
    auto* driver = engine::FindObjectOfType<UIGamePlayController>();
    engine::GameObject* hero = engine::GameObject::FindWithTag("Player");
    if (!driver || !hero) return false;
    const float heroX = hero->transform().position().x;
    const auto& kinds = content::EnemyKinds();
    for (std::size_t i = 0; i < 4 && i < kinds.size(); ++i)
        driver->PrepareEnemy(engine::Instantiate(
            "Enemy/" + std::to_string(kinds[i]),
            {heroX + 2.f + 1.5f * static_cast<float>(i), UIGamePlayController::SpawnHeight(kinds[i]), 0.f}));
    return run.Until([] { return true; }, 90);
}

// A button to press; an optional one only when it shows within a second (the calendar that pops up by itself).
struct Press {
    const char* name;
    bool optional = false;
};
struct PressedScreen {
    std::vector<Press> presses;
    int settle = 45;
};

const std::vector<Press> kToMap{{"BtnPlay"}, {"btnClose", true}};

std::vector<Press> Then(std::vector<Press> first, std::initializer_list<Press> more) {
    first.insert(first.end(), more);
    return first;
}

const std::map<std::string, PressedScreen>& Screens() {
    static const std::map<std::string, PressedScreen> screens{
        {"title", {{}}},
        {"stagemap", {kToMap}},
        {"planet", {Then(kToMap, {{"Planet0"}})}},
        {"shop-weapons", {Then(kToMap, {{"btnShop"}})}},
        {"shop-guns", {Then(kToMap, {{"btnShop"}, {"Tab1"}})}},
        {"shop-skins", {Then(kToMap, {{"btnShop"}, {"Tab2"}})}},
        {"shop-pets", {Then(kToMap, {{"btnShop"}, {"Tab3"}})}},
        {"shop-dialog", {Then(kToMap, {{"btnShop"}, {"Upgrade1"}})}},
        {"talents", {Then(kToMap, {{"btnTalent"}})}},
        {"signs", {Then(kToMap, {{"btnTalent"}, {"Tab1"}})}},
        {"missions", {Then(kToMap, {{"btnMission"}})}},
        {"calendar", {Then(kToMap, {{"btnRank"}})}},
        {"gift", {Then(kToMap, {{"Gift"}})}},
        {"settings", {Then(kToMap, {{"btnSetting"}})}},
        {"language", {Then(kToMap, {{"btnLanguage"}})}},
        {"language-confirm", {Then(kToMap, {{"btnLanguage"}, {"BtnJapanese"}})}},
        {"talent-reset", {Then(kToMap, {{"btnTalent"}, {"btnReset"}})}},
        {"name", {Then(kToMap, {{"btnName"}})}},
        {"login", {Then(kToMap, {{"btnSetting"}, {"BtnCloudSave"}})}},
        {"defense-window", {Then(kToMap, {{"btnDefense"}})}},
    };
    return screens;
}

bool PressAll(Run& run, const PressedScreen& screen) {
    auto& presser = headless::ButtonPresser::Current();
    for (const Press& p : screen.presses) {
        if (p.optional) {
            if (!run.Until([&p] { return headless::ButtonPresser::Reachable(p.name) != nullptr; }, 0, 300)) continue;
        }
        presser.Press(p.name);
        if (!run.Until([&presser] { return presser.idle(); }, 20) || presser.failed()) {
            engine::Log::Error("cannot press {}", p.name);
            return false;
        }
    }
    return run.Until([] { return true; }, screen.settle);
}

bool IsDialog(const engine::GameObject& go) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent()) {
        const engine::GameObject& o = t->gameObject();
        if (o.GetComponent<SystemPause>() || o.GetComponent<SystemWinController>() ||
            o.GetComponent<SystemLoseController>())
            return true;
    }
    return false;
}

void PrintFrame(std::FILE* out) {
    for (const std::string& text : engine::RenderService::Current().TextsDrawn())
        std::fprintf(out, "text %s\n", text.c_str());
    std::set<std::string> names;
    for (engine::Sprite* s : engine::FindObjectsOfType<engine::Sprite>())
        if (s->isActiveAndEnabled()) names.insert(s->spriteName());
    for (engine::SkeletonAnimation* a : engine::FindObjectsOfType<engine::SkeletonAnimation>())
        if (a->isActiveAndEnabled() && !a->AnimationName().empty()) names.insert(a->AnimationName());
    for (const std::string& name : names)
        std::fprintf(out, "name %s\n", name.c_str());
    for (LanguageController* term : engine::FindObjectsOfType<LanguageController>())
        if (const auto* text = term->GetComponent<engine::TextMesh>(); text && text->isActiveAndEnabled())
            std::fprintf(out, "caption %s\n", text->text().c_str());
    const engine::ScreenSpace ui = engine::ScreenSpace::Of(engine::DrawSpace::Ui);
    for (engine::UiHitBox* box : engine::FindObjectsOfType<engine::UiHitBox>()) {
        if (!box->gameObject()->activeInHierarchy() || box->space() != engine::DrawSpace::Ui) continue;
        const engine::Transform& t = *box->transform();
        const engine::Vector3 scale = t.lossyScale();
        const engine::Vector2 half{box->size().x * std::fabs(scale.x) / 2.f, box->size().y * std::fabs(scale.y) / 2.f};
        const engine::Vector2 centre = engine::Vector2(t.position()) + box->offset();
        const float x0 = ui.ToScreen(centre - half).x, x1 = ui.ToScreen(centre + half).x;
        std::fprintf(out, "box %s %s %.1f %.1f\n", IsDialog(*box->gameObject()) ? "dialog" : "control",
                     box->gameObject()->name().c_str(), std::fmin(x0, x1), std::fmax(x0, x1));
    }
}

// Where a picture sits on the screen, in pixels (y down).
struct PixelRect {
    float x0, y0, x1, y1;
};
PixelRect ToPixels(engine::DrawSpace space, engine::Vector2 min, engine::Vector2 max) {
    const engine::ScreenSpace s = engine::ScreenSpace::Of(space);
    const engine::Vector2 a = s.ToScreen(min), b = s.ToScreen(max);
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
}

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    for (char& c : path)
        if (c == ' ') c = '_';
    return path;
}

void PrintLayout(std::FILE* out) {
    const std::vector<engine::Drawable*> order = engine::RenderService::Current().DrawOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (const auto* text = dynamic_cast<const engine::TextMesh*>(order[i])) {
            const std::vector<engine::TextMesh::Rect> lines = text->LineRects();
            if (lines.empty()) continue;
            const engine::TextMesh::Layout& l = text->LaidOut();
            const PixelRect box = ToPixels(text->drawSpace(), l.box.min, l.box.max);
            std::fprintf(out, "layout %zu %d %.1f %.1f %.1f %.1f %zu", i, l.own ? 1 : 0, box.x0, box.y0, box.x1, box.y1,
                         lines.size());
            for (const engine::TextMesh::Rect& r : lines) {
                const PixelRect p = ToPixels(text->drawSpace(), r.min, r.max);
                std::fprintf(out, " %.1f %.1f %.1f %.1f", p.x0, p.y0, p.x1, p.y1);
            }
            std::fprintf(out, " %s\n", PathOf(*text->gameObject()).c_str());
            std::string says = text->text();
            std::replace(says.begin(), says.end(), '\n', ' ');
            std::fprintf(out, "says %s\n", says.c_str());
        } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(order[i])) {
            if (sprite->drawSpace() != engine::DrawSpace::Ui) continue;
            const engine::Transform& t = *sprite->transform();
            // A turned picture (a link line between two talents) has no upright box to check.
            const float quarters = t.rotation() / 90.f;
            if (std::fabs(quarters - std::round(quarters)) > 0.01f) continue;
            const engine::Vector3 scale = t.lossyScale();
            engine::Vector2 half{sprite->size().x * std::fabs(scale.x) / 2.f,
                                 sprite->size().y * std::fabs(scale.y) / 2.f};
            if (std::lround(quarters) % 2 != 0) half = {half.y, half.x};
            const engine::Vector2 at = t.position();
            const PixelRect p = ToPixels(engine::DrawSpace::Ui, at - half, at + half);
            const engine::GameObject& go = *sprite->gameObject();
            const int taps = go.GetComponent<engine::Button>() ? 1 : go.GetComponent<engine::UiHitBox>() ? 2 : 0;
            std::fprintf(out, "sprite %zu %.2f %d %.1f %.1f %.1f %.1f %s\n", i, sprite->color().a, taps, p.x0, p.y0,
                         p.x1, p.y1, PathOf(go).c_str());
        }
    }
}

// The co-op lobby of a named level-30 hero over an in-memory room service, with the room it created.
bool CoopLobby(Run& run) {
    if (!run.Until([] { return InScene("Menu"); }, 30) || !PressAll(run, {kToMap})) return false;
    // The arena configuration's own answer (none here) comes first, so it cannot close the gate again.
    if (!run.Until([] { return MenuRoot() && MenuRoot()->arenaAnswered(); }, 2)) return false;
    static const std::shared_ptr<engine::net::MemoryHub> hub = engine::net::MemoryHub::Create();
    engine::net::RoomService::Get().UseTransport(hub->NewClient());
    GameManager::userName = "Alice";
    GameManager::levelPlayer = 30;
    SelectMapController::isOpenArena = true;
    SelectMapController::versionName = engine::Application::version();
    const auto lobby = [] { return engine::FindObjectOfType<SystemDefenseOnline>(); };
    if (!PressAll(run, {{{"btnDefense"}, {"Tab1"}}, 2})) return false;
    if (!run.Until([&] { return lobby() && lobby()->isLobbyJoined; }, 2, 600)) return false;
    return PressAll(run, {{{"BtnCreateRoom"}}, 2}) &&
           run.Until([] { return engine::net::RoomService::Get().InRoom(); }, 60, 600);
}

// The co-op match of that lobby's room, its own fighter spawned and its first wave under way.
bool CoopMatch(Run& run) {
    if (!CoopLobby(run)) return false;
    GameManager::levelPlayer = 120;
    // Started as the lobby starts it once everyone is ready.
    engine::net::RoomService::Get().Instantiate(LoadDefenseMultiplayer::kTemplate, {}, 0.f);
    const auto spawned = [] {
        for (const PlayerPUN* f : engine::FindObjectsOfType<PlayerPUN>())
            if (f->IsMine()) return true;
        return false;
    };
    return run.Until(spawned, 120, 600);
}

// The arena's entry dialog of a named level-30 player, the arena open for this version.
bool PvpEntry(Run& run) {
    if (!run.Until([] { return InScene("Menu"); }, 30) || !PressAll(run, {kToMap})) return false;
    // The arena configuration's own answer (none here) comes first, so it cannot close the gate again.
    if (!run.Until([] { return MenuRoot() && MenuRoot()->arenaAnswered(); }, 2)) return false;
    GameManager::userName = "Alice";
    GameManager::levelPlayer = 30;
    SelectMapController::isOpenArena = true;
    SelectMapController::versionName = engine::Application::version();
    return PressAll(run, {{{"btnArena"}}});
}

// A named player alone in an arena room of its own over an in-memory room service, its fighter at its base;
// "arena-emotes" with the emote panel open, "arena-win" with the result of a match every player wins.
bool Arena(Run& run, const std::string& screen) {
    if (!run.Until([] { return InScene("Menu"); }, 30)) return false;
    static const std::shared_ptr<engine::net::MemoryHub> hub = engine::net::MemoryHub::Create();
    engine::net::RoomService::Get().UseTransport(hub->NewClient());
    GameManager::userName = "Alice";
    GameManager::totalCoin = 25000;
    ArenaController::modePlay = 0;
    engine::SceneManager::LoadScene("GamePlayArena");
    if (!run.Until([] { return ArenaFighter::Local() != nullptr; }, 60, 600)) return false;
    if (screen == "arena") {
        // Two kills close together in the feed, one of a long name, and the own fighter's streak announced.
        ArenaController::Find()->SetKillerWorld("Alice", 0, "Bartholomew the Unyielding", 1);
        ArenaController::Find()->SetKillerWorld("Cira", 1, "Alice", 0);
        if (PlayerArena::SetCombo) PlayerArena::SetCombo(3);
        return run.Frames(30);
    }
    if (screen == "arena-emotes") return PressAll(run, {{{"BtnEmo"}}, 60});
    if (screen != "arena-win") return true;
    ArenaController::Find()->EndMatch(ArenaController::kEveryoneWins);
    return run.Until([] { return Showing<SystemWinController>(); }, 120, 600);
}

// A save server on a loopback port with the stand-in login for one account, whose record it already keeps.
class CloudStandIn {
  public:
    static constexpr const char* kAccount = "100000000000001";

    // The game's settings in DATADIR point at it; false when it cannot serve.
    bool Start(const std::string& dataDir) {
        save_server::SaveServer::Options options;
        std::random_device random;
        for (int i = 0; i < 4; ++i)
            options.secret += std::to_string(random());
        options.providers = {
            std::make_shared<save_server::StandInProvider>("facebook", std::set<std::string>{kAccount})};
        server_ = std::make_unique<save_server::SaveServer>(store_, std::move(options));
        const int port = server_->Start(0);
        if (port <= 0) return false;
        const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/";
        std::ofstream(dataDir + "/settings.json") << nlohmann::json{
            {"saveServerUrl", address},
            {"loginStandInUrl", address},
            {"webTimeoutSeconds", 60}}.dump();
        return true;
    }
    // The server's record: the device's progress a long way further on, under another name.
    void KeepRecord() {
        nlohmann::ordered_json data = DataUser::FromGameState().ToJson();
        data["levelPlayer"] = 57;
        data["totalCoin"] = 1234567;
        data["totalGem"] = 8910;
        data["totalMedal"] = 345;
        store_.Put({kAccount, "Wanderer of the Far Rings", data.dump(), engine::Application::version()});
    }
    ~CloudStandIn() {
        if (server_) server_->Stop();
    }

  private:
    save_server::MemorySaveStore store_;
    std::unique_ptr<save_server::SaveServer> server_;
};

// The settings' cloud save of a logged-in account, once the server's record has come.
bool SaveLoad(Run& run, CloudStandIn& cloud) {
    if (!run.Until([] { return InScene("Menu"); }, 30)) return false;
    cloud.KeepRecord();
    GameManager::isLogin = 1;
    GameManager::_typeLogin = 0;
    GameManager::userID = CloudStandIn::kAccount;
    GameManager::userName = "Alice";
    if (!PressAll(run, {Then(kToMap, {{"btnSetting"}, {"BtnCloudSave"}}), 2})) return false;
    const auto shown = [] { return Showing<SaveLoadDialog>() && !CloudRequest::Busy(); };
    for (int f = 0; f < 60 * 60 && !shown(); ++f) {
        if (!run.Frame()) return false;
        SDL_Delay(1);
    }
    return shown() && run.Frames(30);
}

bool Reach(const std::string& screen, Run& run, CloudStandIn& cloud) {
    if (screen == "coop-lobby") return CoopLobby(run);
    if (screen == "coop-match") return CoopMatch(run);
    if (screen == "pvp") return PvpEntry(run);
    if (screen.rfind("arena", 0) == 0) return Arena(run, screen);
    if (screen == "save-load") return SaveLoad(run, cloud);
    if (screen == "menu") return run.Until([] { return InScene("Menu"); }, 60);
    if (screen == "loading") return run.Until([] { return InScene("LoadingFirst"); }, 70);
    if (auto it = Screens().find(screen); it != Screens().end())
        return run.Until([] { return InScene("Menu"); }, 30) && PressAll(run, it->second);
    if (screen == "defense" || screen == "defense-run" || screen == "castle-panel") {
        if (!content::StartDefense(0) || !run.Until([] { return InScene("GameDefense"); }, 1)) return false;
        if (screen == "defense") return true;
        // The intro card takes taps after a second.
        if (!run.Frames(70)) return false;
        engine::Input::PressKey(engine::KeyCode::Return);
        run.Frame();
        engine::Input::ReleaseKey(engine::KeyCode::Return);
        if (!run.Until([] { return true; }, 120)) return false;
        if (screen == "defense-run") return true;
        engine::Input::PressKey(engine::KeyCode::T);
        run.Frame();
        engine::Input::ReleaseKey(engine::KeyCode::T);
        return run.Until([] { return true; }, 30);
    }
    if (screen == "boss" || screen == "black-hole") {
        return content::StartStage(screen == "boss" ? 170 : 176) && run.Until([] { return InScene("GamePlay"); }, 240);
    }
    if (screen == "map") {
        engine::SceneManager::LoadScene("Shop");
        return run.Until([] { return InScene("Shop"); }, 90);
    }
    if (screen == "alert") {
        engine::SceneManager::LoadScene("Shop");
        if (!run.Until([] { return InScene("Shop"); }, 90)) return false;
        GameManager::levelPlayer = 3;
        engine::GameObject* defense = engine::GameObject::Find("btnDefense");
        auto* button = defense ? defense->GetComponent<engine::Button>() : nullptr;
        if (!button) return false;
        button->Click();
        return run.Until([] { return engine::GameObject::Find(content::kAlertDialogName) != nullptr; }, 30);
    }
    if (!Fight(run)) return false;
    if (screen == "fight") return true;
    auto* driver = engine::FindObjectOfType<UIGamePlayController>();
    if (screen == "pause") {
        engine::Input::PressKey(engine::KeyCode::Escape);
        run.Frame();
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
        return run.Until([] { return Showing<SystemPause>(); }, 60);
    }
    if (screen == "win") {
        driver->Win();
        return run.Until([] { return Showing<SystemWinController>(); }, 120);
    }
    if (screen == "lose") {
        driver->Lose();
        return run.Until([] { return Showing<SystemLoseController>(); }, 120);
    }
    engine::Log::Error("no screen named {}", screen);
    return false;
}

// The pictures side by side, COLUMNS to a row, each at half size with its file's name under it.
int Sheet(const std::string& out, int columns, const std::vector<std::string>& pictures) {
    constexpr int kWidth = 640, kHeight = 360, kLabel = 28;
    if (columns < 1 || pictures.empty() || TTF_Init() != 0) return 2;
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, columns * kWidth, rows * (kHeight + kLabel), 32, SDL_PIXELFORMAT_RGBA32);
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18);
    if (!sheet) return 1;
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 24, 24, 28, 255));
    bool ok = true;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int x = static_cast<int>(i) % columns * kWidth, y = static_cast<int>(i) / columns * (kHeight + kLabel);
        if (SDL_Surface* picture = IMG_Load(pictures[i].c_str())) {
            SDL_Rect to{x, y, kWidth, kHeight};
            SDL_BlitScaled(picture, nullptr, sheet, &to);
            SDL_FreeSurface(picture);
        } else {
            engine::Log::Error("cannot read {}: {}", pictures[i], IMG_GetError());
            ok = false;
        }
        std::string name = pictures[i].substr(pictures[i].find_last_of('/') + 1);
        name = name.substr(0, name.rfind('.'));
        if (SDL_Surface* label = font ? TTF_RenderUTF8_Blended(font, name.c_str(), {230, 230, 230, 255}) : nullptr) {
            SDL_Rect to{x + 8, y + kHeight + 3, label->w, label->h};
            SDL_BlitSurface(label, nullptr, sheet, &to);
            SDL_FreeSurface(label);
        }
    }
    ok = IMG_SavePNG(sheet, out.c_str()) == 0 && ok;
    SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    return ok ? 0 : 1;
}

// The game starts in LANGUAGE as it does for a player who chose it in an earlier run, so that every text of the
// screen, those set once when it is built included, is in it. False for a language the game does not speak.
bool StartIn(const std::string& language, const std::string& dataDir) {
    const std::vector<std::string> known = engine::Localization::LanguageNames();
    if (std::find(known.begin(), known.end(), language) == known.end()) {
        engine::Log::Error("the game speaks no language named {}", language);
        return false;
    }
    return engine::PlayerPrefs::OpenDataFolder(dataDir) && engine::PlayerPrefs::SetString(kLanguageKey, language) &&
           engine::PlayerPrefs::Save();
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::string(argv[1]) == "sheet")
        return Sheet(argv[2], std::atoi(argv[3]), std::vector<std::string>(argv + 4, argv + argc));
    if (argc < 5) {
        std::fputs("usage: look_screenshot SCREEN OUT.png DATA_DIR REPORT [LANGUAGE]\n"
                   "       look_screenshot sheet OUT.png COLUMNS A.png...\n",
                   stderr);
        return 2;
    }
    const std::string screen = argv[1];
    const std::string language = argc > 5 ? argv[5] : "";
    if (!language.empty() && !StartIn(language, argv[3])) return 2;
    auto window = engine::Window::Open("Korvath", 1280, 720);
    if (!window) return 1;
    const bool menus = screen == "menu" || screen == "map" || screen == "alert" || screen.rfind("coop", 0) == 0 ||
                       screen == "pvp" || screen.rfind("arena", 0) == 0 || screen == "save-load" ||
                       Screens().count(screen) > 0;
    const bool defense = screen == "defense" || screen == "defense-run" || screen == "castle-panel";
    const std::string first = screen == "loading" ? "LoadingFirst"
                              : menus             ? "Menu"
                              : defense           ? content::kDefenseLoading
                                                  : content::kStageLoading;
    CloudStandIn cloud;
    if (screen == "save-load" && !cloud.Start(argv[3])) return 1;
    if (!content::Boot({argv[3], 1, first, false})) return 1;
    if (screen != "alert" && screen != "loading") GameManager::Tutorial = 5;
    // The defense window opens from level 30 on; below it the button shows the level alert.
    if (screen == "defense-window") GameManager::levelPlayer = 30;
    // A reset costs 200 gems; with fewer the button only sounds its refusal.
    if (screen == "talent-reset") GameManager::totalGem = 1000;
    window->Attach();
    Run run(*window);
    bool ok = Reach(screen, run, cloud);
    if (ok) {
        // The picture and the report are of one frame: drawn, read, then presented.
        window->PumpEvents();
        engine::World::Current().Frame(kStep);
        ok = window->SaveScreenshot(argv[2]);
        if (std::FILE* out = std::fopen(argv[4], "w")) {
            if (!language.empty()) std::fprintf(out, "language %s\n", language.c_str());
            PrintFrame(out);
            if (!language.empty()) PrintLayout(out);
            std::fclose(out);
        } else {
            engine::Log::Error("cannot write the report {}", argv[4]);
            ok = false;
        }
        window->Present();
    } else {
        engine::Log::Error("the {} screen was not reached", screen);
    }
    content::Quit();
    engine::World::Reset();
    return ok ? 0 : 1;
}
