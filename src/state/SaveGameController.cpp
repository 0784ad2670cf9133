#include "state/SaveGameController.h"

#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "platform/services/NativeDialogs.h"
#include "state/CloudLogin.h"
#include "state/DataUser.h"
#include "state/GameManager.h"
#include "state/IntArrayText.h"
#include "state/SaveScript.h"
#include "state/WeaponKind.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <variant>

namespace {

using G = GameManager;
using Target = std::variant<int*, std::string*, std::optional<std::string>*, std::vector<int>*>;

struct SavedField {
    const char* key;
    Target target;
    std::size_t length = 0;      // of an int array: what every reader may index up to
    const char* field = nullptr; // when it differs from the key
    const char* name() const { return field ? field : key; }
};

constexpr std::size_t kSavedFieldCount = 42;
constexpr int kAllStagesCleared = 160; // key_stage once every campaign stage is cleared

constexpr const char* kRefusedMessage = "Your progress could not be written to the data folder (it is locked by "
                                        "another program, read-only or full). The game keeps it and tries again "
                                        "at the next save.";

// The stored record, in the order it is written and read. Built per call: the fields are per thread.
std::array<SavedField, kSavedFieldCount> SavedFields() {
    return {{
        {"rate", &G::rate},
        {"Tutorial", &G::Tutorial},
        {"key_sound", &G::key_sound},
        {"key_music", &G::key_music},
        {"key_stage", &G::key_stage},
        {"key_waveDefense", &G::key_waveDefense},
        {"levelPlayer", &G::levelPlayer},
        {"totalCoin", &G::totalCoin},
        {"totalGem", &G::totalGem},
        {"totalMedal", &G::totalMedal},
        {"totalHP", &G::totalHP},
        {"totalPoint", &G::totalPoint},
        {"idGun", &G::idGun},
        {"idWp", &G::idWp},
        {"idSkin", &G::idSkin},
        {"idPet", &G::idPet},
        {"idZodiac", &G::idZodiac},
        {"Exp", &G::Exp},
        {"ExpSpecial", &G::ExpSpecial},
        {"saveDayReward", &G::saveDayReward},
        {"countDaily", &G::countDaily},
        {"saveDay", &G::saveDay},
        {"saveYear", &G::saveYear},
        {"countEnemy", &G::countEnemy},
        {"userID", &G::userID},
        {"_typeLogin", &G::_typeLogin},
        {"isLogin", &G::isLogin},
        {"userName", &G::userName},
        {"levelWeapon", &G::levelWeapon, G::kWeaponCount},
        {"levelGun", &G::levelGun, G::kGunCount},
        {"levelSkin", &G::levelSkin, G::kSkinCount},
        {"levelPet", &G::levelPet, G::kPetCount},
        {"progressMission", &G::progressMission, G::kMissionCount},
        {"receive", &G::receive, G::kMissionCount},
        {"progressMissionDaily", &G::progressMissionDaily, G::kDailyMissionCount},
        {"receiveDaily", &G::receiveDaily, G::kDailyMissionCount},
        {"levelTalentWp", &G::levelTalentWp, G::kTalentWpCount},
        {"levelTalentGun", &G::levelTalentGun, G::kTalentGunCount},
        {"levelTalentDef", &G::levelTalentDef, G::kTalentDefCount},
        {"levelZodiac", &G::levelZodiac, G::kZodiacCount},
        {"bonusStage", &G::bonusStage, G::kBonusStageCount},
        {"languageSave", &G::_languageSave, 0, "_languageSave"},
    }};
}

template <class... F> struct Overloaded : F... { using F::operator()...; };

// Older games had fewer planets: N x 10 campaign stages, then N boss stages. Each step makes room for the new
// planets' stages after the old campaign and for their boss stages at the end, so every mark keeps its stage.
struct Widening {
    std::size_t from;
    std::size_t after; // zeros go in right after this index
    std::size_t inserted;
    std::size_t appended;
};
constexpr std::array<Widening, 4> kBonusStageWidening{{
    {110, 99, 20, 2},
    {132, 119, 10, 1},
    {143, 129, 20, 2},
    {165, 149, 10, 1},
}};

struct Lengthening {
    std::size_t from;
    std::size_t to;
};

// Items added by later versions; only these exact lengths are migrations.
void Lengthen(std::vector<int>& levels, std::initializer_list<Lengthening> steps) {
    for (const Lengthening& step : steps)
        if (levels.size() == step.from) levels.resize(step.to, 0);
}

void WidenBonusStage(std::vector<int>& marks) {
    for (const Widening& step : kBonusStageWidening) {
        if (marks.size() != step.from) continue;
        marks.insert(marks.begin() + static_cast<std::ptrdiff_t>(step.after + 1), step.inserted, 0);
        marks.resize(marks.size() + step.appended, 0);
    }
}

// The stored value of KEY if it holds the kind the field is saved as; a value of another kind is left alone.
std::optional<engine::PrefValue> StoredOfKind(const std::string& key, engine::PrefType kind) {
    auto stored = engine::PlayerPrefs::Current().Get(key);
    if (stored && stored->type != kind) {
        engine::Log::Warn("save: key {} holds a value of another kind; the field keeps its value", key);
        return std::nullopt;
    }
    return stored;
}

// A stored array shorter than its field (a length no migration knows) would be read past its end.
void PadShortArrays() {
    for (const SavedField& f : SavedFields()) {
        auto* const* values = std::get_if<std::vector<int>*>(&f.target);
        if (!values || (*values)->size() >= f.length) continue;
        engine::Log::Warn("save: key {} holds {} entries, fewer than {}; the missing ones load as 0", f.key,
                          (*values)->size(), f.length);
        (*values)->resize(f.length, 0);
    }
}

// Level ranges of the item stat tables: a level outside its range would read past a table row.
struct LevelRange {
    const char* key;
    std::vector<int>* levels;
    int maxFirst; // of item 0
    int max;
    int defaultFirst;
};

void MendLevels() {
    const std::array<LevelRange, 7> ranges{{
        {"levelWeapon", &G::levelWeapon, 20, 25, 1},
        {"levelGun", &G::levelGun, 20, 20, 1},
        {"levelSkin", &G::levelSkin, 10, 10, 0},
        {"levelTalentWp", &G::levelTalentWp, 5, 5, 0},
        {"levelTalentGun", &G::levelTalentGun, 5, 5, 0},
        {"levelTalentDef", &G::levelTalentDef, 5, 5, 0},
        {"levelZodiac", &G::levelZodiac, 10, 10, 0},
    }};
    for (const LevelRange& range : ranges) {
        std::vector<int>& levels = *range.levels;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const int max = i == 0 ? range.maxFirst : range.max;
            if (levels[i] >= 0 && levels[i] <= max) continue;
            const int fallback = i == 0 ? range.defaultFirst : 0;
            engine::Log::Warn("save: key {} entry {} is level {}, outside 0 to {}; loads as {}", range.key, i,
                              levels[i], max, fallback);
            levels[i] = fallback;
        }
    }
}

void ResetValue(const char* key, int& value, int fallback, const char* why) {
    engine::Log::Warn("save: key {} holds {}, {}; loads as {}", key, value, why, fallback);
    value = fallback;
}

bool Within(int value, int low, std::size_t count) { return value >= low && value < static_cast<int>(count); }

// Switches are 0 or 1: any other value leaves a sound neither on nor off, a login neither in nor out.
void MendSwitch(const char* key, int& value, int fallback) {
    if (value != 0 && value != 1) ResetValue(key, value, fallback, "neither 0 nor 1");
}

// The reached stage indexes the stage map; out of range it goes to the nearest end, keeping what was won.
void MendSwitchesAndStage() {
    MendSwitch("key_sound", G::key_sound, 1);
    MendSwitch("key_music", G::key_music, 1);
    MendSwitch("isLogin", G::isLogin, 0);
    if (G::key_stage < 0) ResetValue("key_stage", G::key_stage, 0, "below the first stage");
    if (G::key_stage > kAllStagesCleared)
        ResetValue("key_stage", G::key_stage, kAllStagesCleared, "past the last stage");
}

// Equipped ids index the stat tables at the item's level - 1, and the level tables at levelPlayer - 1:
// a value that would read outside them goes back to its default.
void MendIds() {
    if (!Within(G::levelPlayer, 1, G::kMaxLevelPlayer + 1))
        ResetValue("levelPlayer", G::levelPlayer, 1, "not a hero level");

    if (!Within(G::idWp, 0, G::kWeaponCount))
        ResetValue("idWp", G::idWp, 0, "no weapon");
    else if (G::levelWeapon[G::idWp] == 0)
        ResetValue("idWp", G::idWp, 0, "a weapon not owned");
    if (G::idWp == WeaponKind::kPunch && G::levelWeapon[WeaponKind::kPunch] == 0) {
        engine::Log::Warn("save: key levelWeapon entry 0 is level 0 while weapon 0 is equipped; loads as 1");
        G::levelWeapon[0] = 1;
    }
    // A gun equipped at level 0 is fine: the hero's stats grant it level 1.
    if (!Within(G::idGun, 0, G::kGunCount)) ResetValue("idGun", G::idGun, 0, "no gun");
    if (!Within(G::idSkin, -1, G::kSkinCount))
        ResetValue("idSkin", G::idSkin, -1, "no skin");
    else if (G::idSkin >= 0 && G::levelSkin[G::idSkin] == 0)
        ResetValue("idSkin", G::idSkin, -1, "a skin not owned");
    // Any negative pet id means no pet.
    if (G::idPet >= static_cast<int>(G::kPetCount)) ResetValue("idPet", G::idPet, 2, "no pet");
    if (!Within(G::idZodiac, -1, G::kZodiacCount)) ResetValue("idZodiac", G::idZodiac, -1, "no zodiac sign");
}

} // namespace

thread_local engine::WeakRef<SaveGameController> SaveGameController::instance;
thread_local bool SaveGameController::refused = false;

void SaveGameController::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    refused = false;
    gameObject()->DontDestroyOnLoad();
    LoadGame();
}

void SaveGameController::OnApplicationPause(bool paused) {
    if (paused) SaveAllGame();
}

void SaveGameController::OnApplicationQuit() { SaveAllGame(); }

void SaveGameController::LoadGame() {
    for (const SavedField& f : SavedFields())
        std::visit(Overloaded{
                       [&](int* v) { *v = GetInt(f.key, *v); },
                       [&](std::string* v) { *v = GetString(f.key, *v); },
                       // Before the first login the id is stored as the empty text, which reads back as no id.
                       [&](std::optional<std::string>* v) {
                           std::string id = GetString(f.key, v->value_or(""));
                           *v = id.empty() ? std::nullopt : std::optional(std::move(id));
                       },
                       [&](std::vector<int>* v) { *v = GetArrayInt(f.key, *v); },
                   },
                   f.target);

    MendLoaded();
    engine::Localization::SetLanguage(G::_languageSave.empty() ? engine::Localization::SystemLanguage()
                                                               : G::_languageSave);
}

void SaveGameController::MendLoaded() {
    WidenBonusStage(G::bonusStage);
    Lengthen(G::levelWeapon, {{9, 10}, {10, 11}, {11, 12}});
    Lengthen(G::levelGun, {{9, 10}, {10, 11}});
    Lengthen(G::levelSkin, {{11, 13}, {13, 14}, {14, 15}});
    Lengthen(G::levelPet, {{3, 4}});
    PadShortArrays();
    MendLevels();
    MendIds();
    MendSwitchesAndStage();
    if (G::totalPoint < 0) G::totalPoint = G::levelPlayer;
}

void SaveGameController::UpdateDataUser() { StartCoroutine(UploadDataUser()); }

engine::Routine SaveGameController::UploadDataUser() {
    auto login = std::make_shared<CloudLogin::Outcome>();
    co_await CloudLogin::ServerToken(login);
    if (!login->token) {
        engine::Log::Warn("save: no login token for the account; the progress is not uploaded");
        co_return;
    }
    const engine::WebResult answer = co_await SaveScript::SetUserData(
        G::userID.value_or(""), G::userName, DataUser::FromGameState().ToJsonText(), *login->token);
    if (!answer.failed && answer.body == "1")
        engine::Log::Info("save: the progress is stored on the save server");
    else
        engine::Log::Warn("save: the save server did not store the progress ({})",
                          answer.failed ? answer.error : "it answered otherwise");
}

bool SaveGameController::SaveAllGame() {
    engine::PrefBatch batch;
    batch.reserve(kSavedFieldCount);
    for (const SavedField& f : SavedFields())
        std::visit(Overloaded{
                       [&](int* v) { SaveInt(batch, f.key, *v); },
                       [&](std::string* v) { SaveString(batch, f.key, *v); },
                       [&](std::optional<std::string>* v) { SaveString(batch, f.key, v->value_or("")); },
                       [&](std::vector<int>* v) { SaveArrayInt(batch, f.key, *v); },
                   },
                   f.target);
    // The store itself retries while another program holds the file; a refusal after that is final for this save.
    if (!engine::PlayerPrefs::WriteBatch(batch) || !engine::PlayerPrefs::Save()) {
        engine::Log::Error("save: the store refused the save; the stored record is unchanged, the game keeps its "
                           "state in memory for the next save");
        if (!refused) engine::NativeDialogs::Current().ShowAlert("Progress not saved", kRefusedMessage);
        refused = true;
        return false;
    }
    refused = false;
    return true;
}

bool SaveGameController::SaveRefused() { return refused; }

nlohmann::json SaveGameController::StateToJson() {
    nlohmann::json state = nlohmann::json::object();
    for (const SavedField& f : SavedFields())
        std::visit(Overloaded{
                       [&](int* v) { state[f.name()] = *v; },
                       [&](std::string* v) { state[f.name()] = *v; },
                       [&](std::optional<std::string>* v) {
                           state[f.name()] = *v ? nlohmann::json(**v) : nlohmann::json(nullptr);
                       },
                       [&](std::vector<int>* v) { state[f.name()] = *v; },
                   },
                   f.target);
    return state;
}

void SaveGameController::SaveInt(engine::PrefBatch& batch, const std::string& key, int value) {
    batch.emplace_back(key, engine::PrefValue::Int(value));
}

void SaveGameController::SaveString(engine::PrefBatch& batch, const std::string& key, const std::string& value) {
    batch.emplace_back(key, engine::PrefValue::String(value));
}

void SaveGameController::SaveArrayInt(engine::PrefBatch& batch, const std::string& key,
                                      const std::vector<int>& values) {
    batch.emplace_back(key, engine::PrefValue::String(IntArrayText::Encode(values)));
}

int SaveGameController::GetInt(const std::string& key, int value) {
    const auto stored = StoredOfKind(key, engine::PrefType::Int);
    return stored ? stored->i : value;
}

std::string SaveGameController::GetString(const std::string& key, const std::string& value) {
    auto stored = StoredOfKind(key, engine::PrefType::String);
    return stored ? std::move(stored->s) : value;
}

std::vector<int> SaveGameController::GetArrayInt(const std::string& key, const std::vector<int>& values) {
    const auto stored = StoredOfKind(key, engine::PrefType::String);
    if (!stored) return values;
    std::string why;
    auto decoded = IntArrayText::Decode(stored->s, &why);
    if (!decoded) {
        engine::Log::Error("save: key {} is {}; the field keeps its value", key, why);
        return values;
    }
    return std::move(*decoded);
}
