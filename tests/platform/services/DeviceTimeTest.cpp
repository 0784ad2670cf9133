// The device's date as the game reads it: dates written YYYY-MM-DD, days of the year, and a clock that never goes
// back before the latest date it has read in the data folder.
#include "platform/services/DeviceTime.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::CalendarDate;
using engine::DeviceTime;

// Parses a date that the test takes to be valid. EXPECT_TRUE records a failure without stopping
// the test, so value_or supplies a default date instead of reading an empty optional.
CalendarDate D(const char* text) {
    const auto date = CalendarDate::Parse(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(CalendarDate{});
}

TEST(CalendarDate, OnlyRealDatesWrittenYearMonthDayAreRead) {
    // 2028 is a leap year and 2027 is not, so 29 February is read only in 2028. Other cases have
    // the right shape but no such month or day, or the wrong shape: a one-digit month, slashes, or
    // a character after the date.
    const struct {
        const char* text;
        bool read;
    } cases[] = {
        {"2027-03-01", true},  {"2028-02-29", true},  {"2027-02-29", false},  {"2027-13-01", false},
        {"2027-00-10", false}, {"2027-04-31", false}, {"2027-3-01", false},   {"27-03-01", false},
        {"2027/03/01", false}, {"", false},           {"2027-03-01x", false}, {"0000-01-01", false},
        {"abcd-ef-gh", false}, {"9999-12-31", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto date = CalendarDate::Parse(c.text);
        EXPECT_EQ(date.has_value(), c.read);
        if (date) {
            // Printing must give back the text that was read, leading zeros included.
            EXPECT_EQ(date->ToString(), c.text);
        }
    }
}

TEST(CalendarDate, DaysOfTheYearCountFromTheFirstOfJanuary) {
    // In 2027 the first of March is day 31 + 28 + 1 = 60. The leap day makes it 61 in 2028 and
    // moves 31 December from 365 to 366.
    const std::pair<const char*, int> cases[] = {
        {"2027-01-01", 1},   {"2027-03-01", 60},  {"2028-03-01", 61},
        {"2027-12-31", 365}, {"2028-12-31", 366}, {"2026-12-27", 361},
    };
    for (const auto& [text, day] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(D(text).dayOfYear(), day);
    }
}

class DeviceClock : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Reset();
        // The data path is static, so it points at this test's own folder here and is cleared in
        // TearDown; otherwise a date stored by one test could hold back the clock in the next.
        engine::Application::persistentDataPath = dir.str();
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Application::persistentDataPath.clear();
    }
    // Returns the date the game sees, which is later than the one passed in when the clock has
    // already read a later date.
    static CalendarDate At(const char* device) {
        DeviceTime::SetDeviceDate(D(device));
        return DeviceTime::Today();
    }
    // Gives the first line of the stored file, or an empty string if the file can't be opened.
    std::string Stored() const {
        std::ifstream in(dir.path() / DeviceTime::kFileName);
        std::string text;
        std::getline(in, text);
        return text;
    }

    testing_support::TempDir dir;
};

TEST_F(DeviceClock, ADateEarlierThanTheLatestReadIsNotBelieved) {
    // The steps share one clock, so their order matters: after 2027-03-02 the two earlier dates
    // still read as 2027-03-02, and the clock moves on only at 2027-12-31. The file must hold the
    // same date as Today after each step.
    const struct {
        const char* device;
        const char* today;
    } steps[] = {
        {"2027-03-01", "2027-03-01"}, {"2027-03-02", "2027-03-02"}, {"2027-02-27", "2027-03-02"},
        {"2026-03-02", "2027-03-02"}, {"2027-03-02", "2027-03-02"}, {"2027-12-31", "2027-12-31"},
        {"2028-01-01", "2028-01-01"}, {"2027-06-01", "2028-01-01"}, {"2029-01-01", "2029-01-01"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.device);
        EXPECT_EQ(At(s.device).ToString(), s.today);
        EXPECT_EQ(Stored(), s.today);
    }
}

TEST_F(DeviceClock, TheLatestDateOutlivesTheWorldInTheDataFolder) {
    EXPECT_EQ(At("2027-05-10").ToString(), "2027-05-10");
    // The reset drops what the world held but not the folder, so only the file can hold back the
    // earlier date that follows.
    engine::World::Reset();
    EXPECT_EQ(At("2027-05-01").ToString(), "2027-05-10") << "a new run reads the file";
    engine::World::Reset();
    EXPECT_EQ(At("9000-01-01").ToString(), "9000-01-01");
    engine::World::Reset();
    // The reset also drops the date set by At. The year 9000 lies far beyond a real system date,
    // so the comparison shows which of the two is in use.
    EXPECT_LT(DeviceTime::DeviceDate(), D("9000-01-01")) << "the system's own date";
    EXPECT_EQ(DeviceTime::Today().ToString(), "9000-01-01");
}

TEST_F(DeviceClock, AFileWithoutADateIsWrittenAgainFromTheDevice) {
    // A valid date followed by more text is refused as a whole, just like a day that doesn't
    // exist.
    for (const char* junk : {"", "yesterday\n", "2027-02-30\n", "2027-03-01 and more\n"}) {
        SCOPED_TRACE(junk);
        std::ofstream(dir.path() / DeviceTime::kFileName) << junk;
        EXPECT_EQ(At("2027-03-01").ToString(), "2027-03-01");
        EXPECT_EQ(Stored(), "2027-03-01");
        // Drops the date held in the world, so the next pass has only its own junk file to go by.
        engine::World::Reset();
    }
}

TEST_F(DeviceClock, WithoutADataFolderTheClockStillHoldsWithinTheWorld) {
    engine::Application::persistentDataPath.clear();
    EXPECT_EQ(At("2027-03-05").ToString(), "2027-03-05");
    EXPECT_EQ(At("2027-03-01").ToString(), "2027-03-05");
}

} // namespace
