// What keeps a crowd of idle, slow or greedy sockets from holding the save server: a time limit on each request,
// a cap on the connections of one address, and a loop that serves everyone else meanwhile.
#include "platform/web/WebRequest.h"
#include "support/SaveServerFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using namespace server_testing;

int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    timeval wait{10, 0}; // a server that never answers fails the test rather than hang it
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return fd;
}

// What the server sends until it closes the connection (a reset too); "(not closed)" when it keeps it open.
std::string ReadToClose(int fd) {
    std::string text;
    char buffer[1024];
    ssize_t n;
    while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    return n == 0 || errno == ECONNRESET ? text : "(not closed)";
}

std::string UploadForm(const std::string& id, const std::string& data) {
    return engine::WebRequest::EncodeForm(
        {{"SetUserData", ""}, {"userID", id}, {"userName", "Ann"}, {"userData", data}, {"version", "1.0"}});
}

class SaveServerLimitsTest : public SaveServerFixture {
  protected:
    void SetUp() override {}
    void Start(save_server::HttpLimits limits) {
        auto options = ServerOptions();
        options.limits = limits;
        StartServer(memory, std::move(options));
    }
};

TEST_F(SaveServerLimitsTest, ARequestThatDoesNotArriveInTimeIsClosed) {
    save_server::HttpLimits limits;
    limits.requestTime = std::chrono::milliseconds(300);
    Start(limits);
    // A header line now and then, never the end of the headers.
    const int fd = Connect(port);
    ASSERT_GE(fd, 0);
    const std::string start = std::string("GET ") + ReadTarget("slow") + " HTTP/1.1\r\nHost: x\r\n";
    ASSERT_GT(send(fd, start.data(), start.size(), MSG_NOSIGNAL), 0);
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const std::string line = "X-Slow-" + std::to_string(i) + ": 1\r\n";
        send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    }
    EXPECT_EQ(ReadToClose(fd), "");
    close(fd);
}

TEST_F(SaveServerLimitsTest, OneAddressHoldsItsCapOfConnectionsAndNoMore) {
    save_server::HttpLimits limits;
    limits.connectionsPerAddress = 4;
    Start(limits);
    std::vector<int> held;
    for (int i = 0; i < 4; ++i)
        held.push_back(Connect(port));
    // The fifth is closed unanswered.
    const int fifth = Connect(port);
    ASSERT_GE(fifth, 0);
    const std::string request = std::string("GET ") + ReadTarget("x") + " HTTP/1.1\r\nHost: x\r\n\r\n";
    send(fifth, request.data(), request.size(), MSG_NOSIGNAL);
    EXPECT_EQ(ReadToClose(fifth), "");
    close(fifth);
    // One of the four serves; once one goes, a new connection is served too.
    ASSERT_GT(send(held[0], request.data(), request.size(), MSG_NOSIGNAL), 0);
    char buffer[16] = {};
    ASSERT_GT(recv(held[0], buffer, sizeof buffer - 1, 0), 0);
    EXPECT_EQ(std::string(buffer).rfind("HTTP/1.1 401", 0), 0u);
    close(held[1]);
    bool served = false;
    for (int attempt = 0; attempt < 100 && !served; ++attempt) {
        auto answer = Get("x", TokenFor("x"));
        served = answer && answer->status == 200;
        if (!served) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(served);
    for (int fd : held)
        close(fd);
}

TEST_F(SaveServerLimitsTest, SixtyFourSlowSocketsLeaveEveryoneElseServed) {
    Start({});
    std::vector<int> slow;
    for (int i = 0; i < 64; ++i) {
        const int fd = Connect(port);
        ASSERT_GE(fd, 0);
        const std::string start = "POST /KorvathZorbin2/SaveUserData.php HTTP/1.1\r\nX-Slow: 1\r\n";
        send(fd, start.data(), start.size(), MSG_NOSIGNAL);
        slow.push_back(fd);
    }
    const std::string id = "honest";
    for (int round = 0; round < 5; ++round) {
        auto stored = Post(UploadForm(id, "{\"round\":" + std::to_string(round) + "}"), TokenFor(id));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->body, "1");
        auto read = Get(id, TokenFor(id));
        ASSERT_TRUE(read);
        EXPECT_NE(read->body.find("round"), std::string::npos);
    }
    for (int fd : slow)
        close(fd);
}

TEST_F(SaveServerLimitsTest, AFormUpTo64KiBIsStored) {
    Start({});
    const std::string id = "big";
    const std::string head = UploadForm(id, "{\"pad\":\"\"}");
    // As large as the cap allows: the padding goes inside the record's one text.
    const std::string data = "{\"pad\":\"" + std::string(64 * 1024 - head.size(), 'p') + "\"}";
    const std::string body = UploadForm(id, data);
    ASSERT_EQ(body.size(), 64u * 1024u);
    auto stored = Post(body, TokenFor(id));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 200);
    EXPECT_EQ(stored->body, "1");
    auto tooLarge = Post(body + "p", TokenFor(id));
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->status, 413);
}

} // namespace
