/*
 * Gives each save test its own in-memory store behind PlayerPrefs and a GameManager at its
 * defaults. The Store helpers and StoredArray go straight to that store, so a test can plant raw
 * values before loading and inspect what saving left. SetUp starts the log capture last, after the
 * reset, and the two log checks search the captured lines.
 */
#pragma once
// A fresh game state over an in-memory store, with the log captured, for the save tests.
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/PrefsStore.h"
#include "state/GameManager.h"
#include "state/IntArrayText.h"
#include "state/SaveGameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

class SaveGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::Use(store);
        GameManager::ResetToDefaults();
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        engine::PlayerPrefs::Use(nullptr);
        GameManager::ResetToDefaults();
    }

    // ASSERT_TRUE returns from this helper only: a failed write marks the test as failed, but the
    // test body carries on.
    void StoreInt(const std::string& key, int value) { ASSERT_TRUE(store->Set(key, engine::PrefValue::Int(value))); }
    void StoreText(const std::string& key, const std::string& text) {
        ASSERT_TRUE(store->Set(key, engine::PrefValue::String(text)));
    }
    void StoreArray(const std::string& key, const std::vector<int>& values) {
        StoreText(key, IntArrayText::Encode(values));
    }
    // A missing key, a value that is not a string and undecodable text all give an empty vector,
    // so an empty result alone does not prove that an empty array was stored.
    std::vector<int> StoredArray(const std::string& key) const {
        const auto stored = store->Get(key);
        if (!stored || stored->type != engine::PrefType::String) return {};
        return IntArrayText::Decode(stored->s).value_or(std::vector<int>{});
    }

    // Level and text must match on the same line; needle is a case-sensitive substring.
    static bool Logged(engine::LogLevel level, const std::string& needle) {
        const auto& lines = engine::Log::Captured();
        return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
            return line.level == level && line.text.find(needle) != std::string::npos;
        });
    }
    static bool LoggedProblem() {
        const auto& lines = engine::Log::Captured();
        return std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
            return line.level == engine::LogLevel::Warn || line.level == engine::LogLevel::Error;
        });
    }

    // 1, 2, ... n: every entry tells where it was stored.
    static std::vector<int> Numbered(std::size_t n) {
        // Numbered(3) gives 1, 2, 3. No entry is 0, so a zero-filled slot stands out from a stored
        // one.
        std::vector<int> values(n);
        std::iota(values.begin(), values.end(), 1);
        return values;
    }

    std::shared_ptr<engine::MemoryPrefsStore> store;
};
