// Every reader of a data file (settings, terms, skeletons) against what can stand in the file's place: a folder,
// a pipe, a file too big, a file it may not read. Each is refused at once with a line naming the file, and the
// reader gives what it gives for a bad file; nothing throws, nothing waits on the pipe.
#include "platform/core/DataFile.h"
#include "platform/anim/SkeletonJson.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/TermTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using engine::DataFile;

struct StandIn {
    const char* name;
    bool needsNonRoot;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

const StandIn kStandIns[] = {
    {"a folder", false, [](const fs::path& f) { fs::create_directory(f); }, "a folder, not a file"},
    {"a pipe", false, [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "a pipe, not a file"},
    {"a file too big", false,
     [](const fs::path& f) {
         std::ofstream(f) << "{";
         fs::resize_file(f, engine::kMaxDataFileBytes + 1);
     },
     "more than the"},
    {"an unreadable file", true,
     [](const fs::path& f) {
         std::ofstream(f) << "{}";
         fs::permissions(f, fs::perms::none);
     },
     "Permission denied"},
};

struct Reader {
    const char* name;
    // Reads FILE; true when it gave what it gives for a bad file.
    std::function<bool(const fs::path&)> read;
};

const Reader kReaders[] = {
    {"settings",
     [](const fs::path& f) {
         const auto s = engine::ServiceSettings::Load(f.string());
         return s.advertGameId == "0000000" && s.advertSeconds == 5.f && s.supportEmail == "support@korvath.example";
     }},
    {"terms", [](const fs::path& f) { return engine::TermTable::LoadFile(f.string()).size() == 0; }},
    {"skeleton",
     [](const fs::path& f) {
         std::string error;
         const bool refused = !engine::SkeletonJson::ReadFile(f, "x", error);
         if (refused) engine::Log::Error("skeleton {}: {}", f.string(), error);
         return refused;
     }},
};

TEST(DataFile, WhatStandsInAFilesPlaceIsRefusedByEveryReader) {
    for (const StandIn& standIn : kStandIns) {
        if (standIn.needsNonRoot && geteuid() == 0) continue;
        for (const Reader& reader : kReaders) {
            SCOPED_TRACE(std::string(reader.name) + " from " + standIn.name);
            testing_support::TempDir dir;
            const fs::path file = dir.path() / "data.json";
            standIn.make(file);
            engine::Log::StartCapture();
            bool bad = false;
            ASSERT_NO_THROW(bad = reader.read(file));
            EXPECT_TRUE(bad);
            EXPECT_TRUE(engine::Log::CapturedContains(file.string()));
            EXPECT_TRUE(engine::Log::CapturedContains(standIn.reason));
            engine::Log::StopCapture();
        }
    }
}

TEST(DataFile, ARegularFileIsReadWholeAndAMissingOneSaysSo) {
    testing_support::TempDir dir;
    const std::string bytes("{\"a\": 1}\0tail", 13);
    std::ofstream(dir.path() / "f.json", std::ios::binary) << bytes;
    const DataFile read = DataFile::Read(dir.path() / "f.json");
    EXPECT_EQ(read.status, DataFile::Status::Read);
    EXPECT_EQ(read.text, bytes);
    EXPECT_EQ(DataFile::Read(dir.path() / "f.json", 12).status, DataFile::Status::Refused);
    EXPECT_EQ(DataFile::Read(dir.path() / "f.json", 13).status, DataFile::Status::Read);
    EXPECT_EQ(DataFile::Read(dir.path() / "none.json").status, DataFile::Status::Missing);
    std::ofstream(dir.path() / "empty.json");
    EXPECT_EQ(DataFile::Read(dir.path() / "empty.json").text, "");
}

} // namespace
