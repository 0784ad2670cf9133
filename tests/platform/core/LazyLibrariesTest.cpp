// A library the game opens on first use: its functions work through their entry points with every kind of
// argument (variadic ones too), and it counts as loaded once called.
#include "platform/core/LazyLibraries.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <string>

namespace {

TEST(LazyLibraries, CallsReachTheLibraryWithTheirArgumentsAndItsAnswersComeBack) {
    CURLU* url = curl_url();
    ASSERT_NE(url, nullptr);
    ASSERT_EQ(curl_url_set(url, CURLUPART_URL, "http://example.invalid:8090/save?id=7", 0), CURLUE_OK);
    char* host = nullptr;
    ASSERT_EQ(curl_url_get(url, CURLUPART_HOST, &host, 0), CURLUE_OK);
    EXPECT_EQ(std::string(host), "example.invalid");
    curl_free(host);
    curl_url_cleanup(url);

    // Variadic both ways: a pointer set is the pointer read back.
    CURL* easy = curl_easy_init();
    ASSERT_NE(easy, nullptr);
    int mark = 0;
    ASSERT_EQ(curl_easy_setopt(easy, CURLOPT_PRIVATE, &mark), CURLE_OK);
    ASSERT_EQ(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 1234L), CURLE_OK);
    void* back = nullptr;
    ASSERT_EQ(curl_easy_getinfo(easy, CURLINFO_PRIVATE, &back), CURLE_OK);
    EXPECT_EQ(back, &mark);
    curl_easy_cleanup(easy);
    EXPECT_STREQ(curl_easy_strerror(CURLE_COULDNT_CONNECT), "Couldn't connect to server");

    EXPECT_TRUE(engine::LazyLibraries::Loaded(engine::LazyLibraries::Library::Curl));
}

} // namespace
