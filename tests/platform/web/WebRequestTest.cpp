// Web requests against a real HTTP server on a loopback port: what is sent, what comes back, and every way a
// request fails, with the frames running on while it waits.
#include "platform/web/WebRequest.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <httplib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using engine::WebRequest;

// Runs a real HTTP server on its own thread and steps the engine's frames on the test thread until
// a request reports that it is done. A test passes a handler to Serve, starts a request at the
// returned address, calls Await and then reads the result. Handlers run on the server's threads,
// so what they record for the test is guarded by a mutex. Each test starts with a new world and a
// running log capture, and ends by dropping the world before the server is stopped.
class WebRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Log::StartCapture();
    }
    void TearDown() override {
        // The world goes before the server, so requests still under way are cancelled first and do
        // not see the connection break.
        engine::Log::StopCapture();
        engine::World::Reset();
        StopServer();
    }

    // Serves HANDLER for every path on a free loopback port; returns the base address.
    std::string Serve(httplib::Server::Handler handler, httplib::Server* server = nullptr) {
        // The fixture takes ownership of a server passed in, so the caller must not delete it.
        server_.reset(server ? server : new httplib::Server());
        server_->Get(".*", handler);
        server_->Post(".*", handler);
        // Binding happens before the thread starts, so the port is known and connections can queue
        // by the time the address is returned.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits until the server really runs; a test may call StopServer straight away, and a stop
        // that came before the listening began could be lost.
        while (!server_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return "http://127.0.0.1:" + std::to_string(port_) + "/";
    }
    void StopServer() {
        if (server_) server_->stop();
        // A joined thread is no longer joinable, so a test may stop the server itself and TearDown
        // can call this again.
        if (thread_.joinable()) thread_.join();
    }
    // Steps frames until the request is done (at most about 20 s of wall time); the frames it took.
    int Await(const WebRequest& request) {
        int frames = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request.Done() && std::chrono::steady_clock::now() < until) {
            // A request makes progress towards Done only as frames are stepped; the short sleep
            // leaves the transfer time between them.
            engine::World::Current().Frame(1.f / 60.f);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // This has to be an EXPECT: a fatal assertion returns without a value and does not compile
        // in a function returning int.
        EXPECT_TRUE(request.Done());
        return frames;
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(WebRequestTest, GetSendsItsHeadersAndTheResultArrivesOnALaterFrame) {
    std::mutex mutex;
    httplib::Request seen;
    const std::string base = Serve([&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        seen = req;
        res.set_content("hello", "text/plain");
    });
    // The doubled ampersand and the escaped %26 must reach the server as written, neither tidied
    // up nor encoded a second time.
    WebRequest request = WebRequest::Get(base + "path?GetUserData&&userID=a%26b", {{"Pragma", "no-cache"}});
    EXPECT_FALSE(request.Done());
    // At least one frame is needed: the result is handed over by a frame, not by the call that
    // starts the request.
    EXPECT_GT(Await(request), 0);
    const engine::WebResult& result = request.Result();
    EXPECT_FALSE(result.failed) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "hello");
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target, "/path?GetUserData&&userID=a%26b");
    EXPECT_EQ(seen.get_header_value("Pragma"), "no-cache");
}

TEST_F(WebRequestTest, FormPostSendsTheFieldsInOrderEncoded) {
    // A space becomes %20 and not a plus sign, a field without a value keeps its equals sign, and
    // the two UTF-8 bytes of the last letter are escaped one by one.
    EXPECT_EQ(WebRequest::EncodeForm({{"SetUserData", ""}, {"userID", "a&b c"}, {"userName", "Ann & B=\xC3\xB6"}}),
              "SetUserData=&userID=a%26b%20c&userName=Ann%20%26%20B%3D%C3%B6");
    std::mutex mutex;
    httplib::Request seen;
    const std::string base = Serve([&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        seen = req;
        res.set_content("1", "text/plain");
    });
    WebRequest request = WebRequest::PostForm(base + "save", {{"a", "1"}, {"b", "x y"}}, {{"X-Test", "yes"}});
    Await(request);
    EXPECT_FALSE(request.Result().failed);
    EXPECT_EQ(request.Result().body, "1");
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "a=1&b=x%20y");
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.get_header_value("X-Test"), "yes");
}

TEST_F(WebRequestTest, StatusesFromFourHundredOnFail) {
    int status = 200;
    const std::string base = Serve([&](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content("answer", "text/plain");
    });
    const std::pair<int, bool> cases[] = {{200, false}, {201, false}, {299, false}, {400, true},
                                          {401, true},  {404, true},  {500, true},  {503, true}};
    for (const auto& [code, failed] : cases) {
        SCOPED_TRACE(code);
        // The handler reads this variable by reference, so it is set before the request starts and
        // changed again only after Await has returned.
        status = code;
        WebRequest request = WebRequest::Get(base);
        Await(request);
        EXPECT_EQ(request.Result().status, code);
        EXPECT_EQ(request.Result().failed, failed);
        if (failed) {
            EXPECT_NE(request.Result().error.find(std::to_string(code)), std::string::npos);
        }
    }
}

TEST_F(WebRequestTest, AddressesThatMayNotBeAskedFailAtOnce) {
    // Plain http is accepted only for the local machine. The third and fourth addresses merely
    // begin with the loopback address: the real host is the longer name, or what follows the @
    // sign, so comparing prefixes would not do.
    const char* refused[] = {"http://example.com/save",
                             "http://10.0.0.1:8090/",
                             "http://127.0.0.1.evil.example/",
                             "http://127.0.0.1@evil.example/",
                             "ftp://127.0.0.1/x",
                             "file:///etc/passwd",
                             "not an address",
                             ""};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        WebRequest request = WebRequest::Get(url);
        // No frame has been stepped yet: a refused address is finished as soon as Get returns.
        EXPECT_TRUE(request.Done());
        EXPECT_TRUE(request.Result().failed);
        EXPECT_FALSE(request.Result().error.empty());
    }
    std::string why;
    // With https another host is allowed too. Only the address is judged here and nothing is sent.
    for (const char* url : {"https://saves.example/", "http://127.0.0.1:8090/", "http://localhost/", "http://[::1]/"})
        EXPECT_TRUE(WebRequest::Allowed(url, why)) << url;
}

TEST_F(WebRequestTest, NothingListeningFails) {
    const std::string base = Serve([](const httplib::Request&, httplib::Response&) {});
    // Starting and stopping a server yields a port that was free a moment ago and on which nobody
    // listens now.
    StopServer();
    WebRequest request = WebRequest::Get(base);
    Await(request);
    EXPECT_TRUE(request.Result().failed);
    // Status 0 tells a request that got no HTTP answer from one the server turned down.
    EXPECT_EQ(request.Result().status, 0);
}

TEST_F(WebRequestTest, NoAnswerFailsAfterTheTimeoutWhileFramesRun) {
    const std::string base = Serve([](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    const int startFrame = engine::Time::frameCount;
    const auto start = std::chrono::steady_clock::now();
    // The timeout of 0.3 s is far shorter than the handler's 1.5 s, so the answer cannot arrive
    // first.
    WebRequest request = WebRequest::Get(base, {}, {0.3f, ""});
    Await(request);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(request.Result().failed);
    EXPECT_NE(request.Result().body, "late");
    // The lower bound leaves a little slack under 300 ms; the upper one stays below the handler's
    // 1500 ms, which shows that the request gave up by itself.
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::milliseconds(1400));
    EXPECT_GT(engine::Time::frameCount - startFrame, 10);
}

TEST_F(WebRequestTest, AnAnswerTooLargeFailsWithoutKeepingIt) {
    const std::string base = Serve([](const httplib::Request&, httplib::Response& res) {
        // One byte over the limit is the smallest answer that has to be refused.
        res.set_content(std::string(WebRequest::kMaxAnswerBytes + 1, 'x'), "text/plain");
    });
    WebRequest request = WebRequest::Get(base);
    Await(request);
    EXPECT_TRUE(request.Result().failed);
    EXPECT_TRUE(request.Result().body.empty());
}

TEST_F(WebRequestTest, TheWorldEndingCancelsARequestUnderWay) {
    const std::string base = Serve([](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        res.set_content("late", "text/plain");
    });
    // With 30 s allowed, the timeout cannot be what ends this request.
    WebRequest request = WebRequest::Get(base, {}, {30.f, ""});
    engine::World::Current().Frame(1.f / 60.f);
    const auto start = std::chrono::steady_clock::now();
    engine::World::Reset();
    // Ending the world must not wait for the handler, which sleeps 800 ms.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
    EXPECT_FALSE(request.Done());
    // A frame of the next world must not complete a request that belonged to the ended one.
    engine::World::Current().Frame(1.f / 60.f);
    EXPECT_FALSE(request.Done());
}

// Worlds on other threads start and end while their neighbours' transfers run: the web library is shared by the
// whole process, so one world ending must leave every other world's requests whole.
TEST_F(WebRequestTest, WorldsEndingOnOneThreadLeaveTheOtherThreadsRequestsWhole) {
    const std::string base = Serve([](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        res.set_content("ok", "text/plain");
    });
    std::atomic<int> whole{0};
    std::vector<std::string> broken;
    std::mutex mutex;
    auto client = [&] {
        for (int round = 0; round < 25; ++round) {
            engine::World::Reset();
            // Never awaited: it is there to be possibly still under way when the next Reset, or
            // the one after the loop, ends its world.
            const WebRequest cutOff = WebRequest::Get(base, {}, {30.f, ""});
            const WebRequest request = WebRequest::Get(base, {}, {10.f, ""});
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!request.Done() && std::chrono::steady_clock::now() < until) {
                engine::World::Current().Frame(1.f / 60.f);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (request.Done() && !request.Result().failed && request.Result().body == "ok") {
                ++whole;
            } else {
                // The three clients share this list, so it needs the lock; the counter is atomic
                // and does not.
                std::lock_guard lock(mutex);
                broken.push_back(request.Done() ? request.Result().error : "no answer");
            }
        }
        // Ends the last round's world on the thread that used it, before that thread exits.
        engine::World::Reset();
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i)
        threads.emplace_back(client);
    for (auto& thread : threads)
        thread.join();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list. All threads are joined, so no lock is needed.
    EXPECT_TRUE(broken.empty()) << broken.front();
    EXPECT_EQ(whole.load(), 3 * 25);
}

TEST_F(WebRequestTest, HttpsIsTrustedOnlyWithItsAuthority) {
    testing_support::TempDir dir;
    testing_support::TestCertificates certs;
    ASSERT_TRUE(testing_support::MakeTestCertificates(dir.str(), certs));
    auto* secure = new httplib::SSLServer(certs.certFile.c_str(), certs.keyFile.c_str());
    ASSERT_TRUE(secure->is_valid());
    // The address Serve returns begins with http, so it is ignored and an https one is built from
    // the port.
    Serve([](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); }, secure);
    const std::string base = "https://127.0.0.1:" + std::to_string(port_) + "/";

    WebRequest trusted = WebRequest::Get(base, {}, {5.f, certs.caFile});
    Await(trusted);
    EXPECT_FALSE(trusted.Result().failed) << trusted.Result().error;
    EXPECT_EQ(trusted.Result().body, "secure");

    // The same server without the test authority: the request must fail and hand over nothing of
    // the body.
    WebRequest untrusted = WebRequest::Get(base, {}, {5.f, ""});
    Await(untrusted);
    EXPECT_TRUE(untrusted.Result().failed);
    EXPECT_TRUE(untrusted.Result().body.empty());

    // An authority file that is a pipe fails the request at once rather than stall the transfers behind it.
    const std::string pipe = dir.str() + "/ca-pipe.pem";
    // Opening a pipe for reading normally blocks until someone opens it for writing, which nobody
    // does here, so the kind of file has to be checked before it is opened.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    WebRequest piped = WebRequest::Get(base, {}, {5.f, pipe});
    Await(piped);
    EXPECT_TRUE(piped.Result().failed);
    EXPECT_NE(piped.Result().error.find("a pipe, not a file"), std::string::npos) << piped.Result().error;
}

} // namespace
