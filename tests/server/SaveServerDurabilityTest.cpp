// The save server under load and under crashes: uploads answered "1" survive a SIGKILL at any moment, and
// many clients at once, some on the same account, never lose or mix a record.
#include "SqliteSaveStore.h"
#include "platform/web/WebRequest.h"
#include "support/SaveServerFixture.h"
#include "support/SaveServerProcess.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <csignal>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>

namespace {

using namespace server_testing;

// One upload: its name and data both tell who wrote it and which write it was, so a mixed record shows.
std::string Upload(const std::string& id, int writer, int seq) {
    const std::string tag = "w" + std::to_string(writer) + "-s" + std::to_string(seq);
    const std::string data = nlohmann::json{{"writer", writer}, {"seq", seq}, {"pad", std::string(200, 'p')}}.dump();
    return engine::WebRequest::EncodeForm(
        {{"SetUserData", ""}, {"userID", id}, {"userName", tag}, {"userData", data}, {"version", "1.0"}});
}

// The writer and write a stored record tells of, or {-1, -1} when its name and data disagree.
std::pair<int, int> Origin(const std::string& userName, const std::string& userData) {
    const nlohmann::json data = nlohmann::json::parse(userData, nullptr, false);
    if (!data.is_object()) return {-1, -1};
    const int writer = data.value("writer", -1);
    const int seq = data.value("seq", -1);
    if (userName != "w" + std::to_string(writer) + "-s" + std::to_string(seq)) return {-1, -1};
    return {writer, seq};
}

httplib::Result PostTo(int port, const std::string& id, const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    return client.Post(save_server::SaveServer::kScriptPath, {{"Authorization", "Bearer " + TokenFor(id)}}, body,
                       "application/x-www-form-urlencoded");
}

TEST(SaveServerDurability, NoRecordAnsweredOneIsLostToASigkill) {
    testing_support::TempDir dir;
    const std::string db = dir.str() + "/saves.sqlite";
    const std::string secretFile = dir.str() + "/login-token.secret";
    std::ofstream(secretFile) << kSecret << "\n";
    std::mt19937 random(7);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        SaveServerProcess process(db, secretFile);
        ASSERT_GT(process.port(), 0);
        constexpr int kWriters = 6;
        std::vector<int> acked(kWriters, -1);
        std::atomic<bool> stop{false};
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&, w] {
                const std::string id = "crash-" + std::to_string(w);
                for (int seq = round * 100000; !stop; ++seq) {
                    auto answer = PostTo(process.port(), id, Upload(id, w, seq));
                    if (!answer) return; // the server is gone
                    if (answer->status == 200 && answer->body == "1") acked[w] = seq;
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 300));
        const int status = process.End(SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(status));
        stop = true;
        for (std::thread& t : writers)
            t.join();

        std::string why;
        auto store = save_server::SqliteSaveStore::Open(db, why);
        ASSERT_TRUE(store) << why;
        for (int w = 0; w < kWriters; ++w) {
            if (acked[w] < 0) continue;
            std::optional<save_server::SaveRecord> record;
            ASSERT_TRUE(store->Find("crash-" + std::to_string(w), record));
            ASSERT_TRUE(record);
            const auto [writer, seq] = Origin(record->userName, record->userData);
            EXPECT_EQ(writer, w);
            // The write under way when it died may have been committed without its answer.
            EXPECT_GE(seq, acked[w]);
            EXPECT_LE(seq, acked[w] + 1);
        }
    }
}

TEST(SaveServerDurability, ManyClientsSomeSharingAnAccountLoseAndMixNothing) {
    testing_support::TempDir dir;
    std::string why;
    auto store = save_server::SqliteSaveStore::Open(dir.str() + "/saves.sqlite", why);
    ASSERT_TRUE(store) << why;
    save_server::SaveServer server(*store, ServerOptions());
    const int port = server.Start(0);
    ASSERT_GT(port, 0);

    // Clients 0 to 15 pair up on eight accounts; 16 to 31 have one each.
    constexpr int kClients = 32;
    const auto accountOf = [](int client) { return "soak-" + std::to_string(client < 16 ? client / 2 : client); };
    std::vector<int> lastAcked(kClients, -1);
    std::atomic<int> mixed{0}, stale{0}, failed{0};
    std::mutex reasonsMutex;
    std::set<std::string> reasons;
    const auto fail = [&](const httplib::Result& result) {
        ++failed;
        std::lock_guard lock(reasonsMutex);
        reasons.insert(result ? "status " + std::to_string(result->status) + " " + result->body
                              : httplib::to_string(result.error()));
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            const std::string id = accountOf(c);
            httplib::Client client("127.0.0.1", port);
            // Every upload waits for its commit to reach the disk, which a machine busy with other work may
            // take its time over; an answer is what counts here, not its speed.
            client.set_read_timeout(120, 0);
            client.set_write_timeout(120, 0);
            const httplib::Headers auth{{"Authorization", "Bearer " + TokenFor(id)}};
            for (int seq = 0; std::chrono::steady_clock::now() < until; ++seq) {
                // A kept-alive connection the server has just closed fails without an answer; like curl, the
                // client asks once more on a new one (the same upload again, so nothing changes by it).
                auto stored = client.Post(save_server::SaveServer::kScriptPath, auth, Upload(id, c, seq),
                                          "application/x-www-form-urlencoded");
                if (!stored)
                    stored = client.Post(save_server::SaveServer::kScriptPath, auth, Upload(id, c, seq),
                                         "application/x-www-form-urlencoded");
                if (!stored || stored->body != "1") {
                    fail(stored);
                    continue;
                }
                lastAcked[c] = seq;
                auto read = client.Get(ReadTarget(id), auth);
                if (!read) read = client.Get(ReadTarget(id), auth);
                if (!read || read->status != 200) {
                    fail(read);
                    continue;
                }
                const nlohmann::json record = nlohmann::json::parse(read->body, nullptr, false);
                if (!record.is_object() || record.value("userID", "") != id) {
                    ++mixed;
                    continue;
                }
                const auto [writer, readSeq] = Origin(record.value("userName", ""), record.value("userData", ""));
                if (writer < 0) ++mixed;
                // Alone on its account, a client reads back exactly what it last stored.
                if (c >= 16 && (writer != c || readSeq != seq)) ++stale;
            }
        });
    for (std::thread& t : clients)
        t.join();
    server.Stop();

    EXPECT_EQ(failed, 0) << testing::PrintToString(reasons);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(stale, 0);
    for (int c = 0; c < kClients; ++c) {
        if (c < 16 && c % 2 == 1) continue;
        SCOPED_TRACE(accountOf(c));
        std::optional<save_server::SaveRecord> record;
        ASSERT_TRUE(store->Find(accountOf(c), record));
        ASSERT_TRUE(record);
        const auto [writer, seq] = Origin(record->userName, record->userData);
        // The last write committed to an account is the last write of one of its clients.
        if (c < 16)
            EXPECT_TRUE((writer == c && seq == lastAcked[c]) || (writer == c + 1 && seq == lastAcked[c + 1]));
        else
            EXPECT_TRUE(writer == c && seq == lastAcked[c]);
    }
}

} // namespace
