// The fighters' flags: the game's code table decides the picture, a picture comes from the cache file or the flag
// server (or the stand-in drawn in process), only a PNG is shown or cached, and a broken cache file goes. The
// country comes from the geolocation service, whose answer is read with care and whose key is never logged.
#include "arena/CountryLookup.h"
#include "arena/FlagController.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Sprite.h"
#include "support/ArenaStub.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using testing_support::ArenaStub;
using testing_support::TempDir;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class Flags : public ::testing::Test {
  protected:
    Flags() {
        engine::World::Reset();
        engine::Application::persistentDataPath = dir_.str();
        engine::ServiceSettings::Use(engine::ServiceSettings{});
        flag_ = engine::GameObject::Create("Fighter")->AddComponent<FlagController>();
    }
    ~Flags() override {
        engine::World::Reset();
        engine::Application::persistentDataPath.clear();
    }

    // Shows a flag and steps frames until its load is over (a web request takes wall time).
    void Load(const std::string& code) {
        const engine::Coroutine load = flag_->GetFlag(code, "Default", 21, {0.3f, 0.3f, 0.3f});
        for (int i = 0; i < 4000 && !load.Done(); ++i) {
            engine::World::Current().Frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(load.Done());
        // The picture's object is made now and its old one goes at the end of the frame.
        engine::World::Current().Frame(1.f / 60.f);
    }
    const engine::Sprite* Shown() const {
        return flag_->_sprite ? flag_->_sprite->GetComponent<engine::Sprite>() : nullptr;
    }
    std::string CacheOf(const std::string& flagName) const {
        return FlagController::CachePath(FlagController::FlagUrl(flagName));
    }

    static engine::Color Colour(const engine::Sprite* sprite) { return sprite->baseColor().value(); }

    TempDir dir_;
    FlagController* flag_ = nullptr;
};

TEST_F(Flags, TheTableNamesThePictureAndAMissingCodeKeepsTheLastOne) {
    struct Case {
        const char* code;
        const char* flag;
    };
    // GQ is not in the table: first the fallback, then whatever flag came before.
    for (const auto& steps : {std::vector<Case>{{"VN", "vnm"}, {"UA", "ukg"}, {"GQ", "ukg"}},
                              std::vector<Case>{{"GQ", "usa"}, {"cq", "cnq"}, {"", "cnq"}}}) {
        flag_->nameFlag.clear();
        for (const Case& c : steps) {
            SCOPED_TRACE(c.code);
            Load(c.code);
            EXPECT_EQ(flag_->nameFlag, c.flag);
            ASSERT_NE(Shown(), nullptr);
            EXPECT_EQ(Shown()->spriteName(), c.flag);
            EXPECT_FLOAT_EQ(Shown()->size().x, 0.24f) << "24 pixels at 100 a unit";
            EXPECT_FLOAT_EQ(Shown()->size().y, 0.16f);
            EXPECT_EQ(flag_->transform()->childCount(), 1) << "one flag per fighter";
        }
    }
    EXPECT_EQ(FlagController::CodeTable().size(), 240u);
}

TEST_F(Flags, TheCacheNumberJoinsTheHalvesAndNamesTheFile) {
    // FNV-1a of "" is the offset basis; "a" is 0xE40C292C. One unit: an empty first half.
    EXPECT_EQ(FlagController::GetInt64HashCode("a"), static_cast<int>(0x811C9DC5u | 0xE40C292Cu));
    EXPECT_EQ(FlagController::GetInt64HashCode(""), static_cast<int>(0x811C9DC5u));
    EXPECT_NE(FlagController::GetInt64HashCode("/Orskadu/Flags/vnm.png"),
              FlagController::GetInt64HashCode("/Orskadu/Flags/ukg.png"));
    const std::string name = std::filesystem::path(CacheOf("vnm")).filename().string();
    EXPECT_EQ(name, std::to_string(FlagController::GetInt64HashCode("/Orskadu/Flags/vnm.png")));
}

TEST_F(Flags, TheSecondLoadReadsTheCacheAndABrokenCacheFileGoes) {
    Load("VN");
    const std::string cache = CacheOf("vnm");
    ASSERT_TRUE(std::filesystem::exists(cache));
    EXPECT_EQ(ReadFile(cache), FlagPicture::StandInPng("vnm"));
    const engine::Color drawn = Colour(Shown());

    // A different picture in the cache file is what the next load shows.
    WriteFile(cache, FlagPicture::StandInPng("xyz"));
    Load("VN");
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(Colour(Shown()), drawn);
    EXPECT_EQ(Colour(Shown()), FlagPicture::Decode(FlagPicture::StandInPng("xyz"))->middle);

    // Bytes that are no PNG: nothing shown, the file deleted, the next load draws it again.
    WriteFile(cache, "<html>not a picture</html>");
    engine::Log::StartCapture();
    const engine::GameObject* before = flag_->_sprite.get();
    Load("VN");
    EXPECT_EQ(flag_->_sprite.get(), before) << "a broken picture replaces nothing";
    EXPECT_TRUE(engine::Log::CapturedContains("is broken"));
    engine::Log::StopCapture();
    EXPECT_FALSE(std::filesystem::exists(cache));
    Load("VN");
    EXPECT_EQ(ReadFile(cache), FlagPicture::StandInPng("vnm"));
}

TEST_F(Flags, OnlyADecodablePngFromTheServerIsShownOrCached) {
    ArenaStub server;
    engine::ServiceSettings settings;
    settings.flagServerUrl = "http://127.0.0.1:" + std::to_string(server.port());
    engine::ServiceSettings::Use(settings);
    struct Case {
        const char* what;
        std::string body;
        int status;
        bool shown;
    };
    for (const Case& c : {Case{"not a picture", "GIF89a....", 200, false}, Case{"not found", "", 404, false},
                          Case{"a PNG", FlagPicture::StandInPng("vnm"), 200, true}}) {
        SCOPED_TRACE(c.what);
        server.Answer(c.body, c.status);
        engine::Log::StartCapture();
        const int served = server.served();
        Load("VN");
        engine::Log::StopCapture();
        EXPECT_EQ(server.served(), served + 1);
        EXPECT_EQ(server.lastTarget(), "/Orskadu/Flags/vnm.png");
        EXPECT_EQ(Shown() != nullptr, c.shown);
        EXPECT_EQ(std::filesystem::exists(CacheOf("vnm")), c.shown);
    }
}

TEST(CountryLookup, OnlyATextCountryCodeInAJsonObjectIsAnAnswer) {
    struct Case {
        const char* body;
        const char* code; // nullptr: a failed lookup
    };
    for (const Case& c :
         {Case{R"({"ip":"1.2.3.4","country_code":"VN"})", "VN"}, Case{"not json", nullptr}, Case{"[\"VN\"]", nullptr},
          Case{R"({"country_code":5})", nullptr}, Case{R"({"country_name":"Viet Nam"})", nullptr},
          Case{R"({"country_code":"ABCDEFGHI"})", nullptr}, Case{R"({"country_code":""})", ""}}) {
        SCOPED_TRACE(c.body);
        std::string why;
        const auto code = CountryLookup::ReadAnswer(c.body, why);
        ASSERT_EQ(code.has_value(), c.code != nullptr);
        if (code) {
            EXPECT_EQ(*code, c.code);
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(CountryLookup, AsksTheServiceWithTheKeyAndNeverLogsIt) {
    engine::World::Reset();
    const std::string key = "0123456789abcdef0123456789abcdef";
    ArenaStub geo("{\"country_code\":\"UA\"}");
    engine::ServiceSettings settings;
    settings.geoServiceUrl = "http://127.0.0.1:" + std::to_string(geo.port()) + "/";
    settings.geoAccessKey = key;
    engine::ServiceSettings::Use(settings);
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<FlagController>();
    for (const auto& [body, want] :
         {std::pair<std::string, std::string>{"{\"country_code\":\"UA\"}", "UA"}, {"{oops", ""}}) {
        geo.Answer(body);
        engine::Log::StartCapture();
        std::string got;
        bool done = false;
        engine::Coroutine run = owner->StartCoroutine(CountryLookup::Run([&](const std::string& code) {
            got = code;
            done = true;
        }));
        for (int i = 0; i < 4000 && !run.Done(); ++i) {
            engine::World::Current().Frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(got, want);
        EXPECT_EQ(done, !want.empty());
        if (want.empty()) {
            EXPECT_TRUE(engine::Log::CapturedContains("Error : "));
        }
        EXPECT_FALSE(engine::Log::CapturedContains(key));
        engine::Log::StopCapture();
        EXPECT_EQ(geo.lastTarget(), "/check?access_key=" + key + "&format=1");
    }
    // No service set: the stand-in answers "US".
    engine::ServiceSettings::Use(engine::ServiceSettings{});
    std::string got;
    engine::Coroutine run = owner->StartCoroutine(CountryLookup::Run([&](const std::string& code) { got = code; }));
    for (int i = 0; i < 10 && !run.Done(); ++i)
        engine::World::Current().Frame(1.f / 60.f);
    EXPECT_EQ(got, "US");
    engine::World::Reset();
}

} // namespace
