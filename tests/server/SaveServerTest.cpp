// The save server's protocol, its token checks and what it refuses, against a real server on a loopback port.
#include "SaveRules.h"
#include "SqliteSaveStore.h"
#include "platform/web/WebRequest.h"
#include "support/SaveServerFixture.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace server_testing;
using engine::WebRequest;

// Builds the escaped form body of an upload. SetUserData carries no value, but a body that lacks
// it gets 400. Tests that need a malformed body write it by hand, since EncodeForm would escape
// the fault away.
std::string UploadForm(const std::string& id, const std::string& name, const std::string& data,
                       const std::string& version = "1.0") {
    return WebRequest::EncodeForm(
        {{"SetUserData", ""}, {"userID", id}, {"userName", name}, {"userData", data}, {"version", version}});
}

// The space after the first comma and the unsorted keys would both be lost if the server parsed
// this text and wrote it out again, so comparing the whole string shows that the stored text was
// left alone.
const std::string kData = R"({"rate":1, "levelPlayer":7,"bonusStage":[1,0]})";

class SaveServerTest : public SaveServerFixture {};

TEST_F(SaveServerTest, AnUnknownIdReadsZeroAndAnUploadReadsBackByteForByte) {
    // Uses the colon, dot, underscore and hyphen, which an id may contain, unlike the space, slash
    // and quote refused further down.
    const std::string id = "fb:1234.5_6-7";
    auto empty = Get(id, TokenFor(id));
    // The result is false when no response arrived at all, so the assertion has to come before the
    // first use of the arrow.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 200);
    // A missing record is a success with the body "0", not a 404, so a client has to tell the two
    // apart by the body.
    EXPECT_EQ(empty->body, "0");

    // The name holds "&" and "=", the separators of the form itself, and a two-byte UTF-8 letter.
    // It comes back whole only if both ends agree on the escaping.
    auto stored = Post(UploadForm(id, "Ann & B=\xC3\xB6", kData, "1.0"), TokenFor(id));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 200);
    EXPECT_EQ(stored->body, "1");

    auto read = Get(id, TokenFor(id));
    ASSERT_TRUE(read);
    const nlohmann::json record = nlohmann::json::parse(read->body);
    EXPECT_EQ(record["userID"], id);
    EXPECT_EQ(record["userName"], "Ann & B=\xC3\xB6");
    // The save data travels as a string inside the record's JSON, not as a nested object, which is
    // what allows an exact comparison.
    EXPECT_EQ(record["userData"], kData);
    EXPECT_EQ(record["version"], "1.0");
    // The upload has no such field; the server supplies the number 0 for it.
    EXPECT_EQ(record["isBlock"], 0);
}

// A record is stored first, so that a refused read has something to leak and a refused upload
// something to overwrite. Each token is then tried on both kinds of request.
TEST_F(SaveServerTest, OnlyARightTokenForTheIdIsServed) {
    const std::string id = "player-1";
    ASSERT_EQ(Post(UploadForm(id, "Ann", kData), TokenFor(id))->body, "1");
    struct Case {
        const char* what;
        std::string token;
        int status;
    };
    // The forged token differs from the right one in its secret, the expired one has a lifetime of
    // -1, and the one for player-2 is well made but belongs to another id. The right token must
    // stay last: its upload replaces the name "Ann", and the search for "Ann" in the refused
    // replies would prove nothing after that.
    const Case cases[] = {
        {"none", "", 401},
        {"forged", TokenFor(id, 3600, "another-secret-another-secret-another"), 401},
        {"tampered", TokenFor(id) + "x", 401},
        {"not a token", "abc", 401},
        {"expired", TokenFor(id, -1), 401},
        {"another id", TokenFor("player-2"), 401},
        {"right", TokenFor(id), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto read = Get(id, c.token);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->status, c.status);
        if (c.status != 200) {
            EXPECT_EQ(read->body.find("Ann"), std::string::npos);
        }
        // The name carries the case's label, so the store shows at the end which upload got
        // through.
        auto upload = Post(UploadForm(id, std::string("Mallory ") + c.what, kData), c.token);
        ASSERT_TRUE(upload);
        EXPECT_EQ(upload->status, c.status);
        // Compares two truth values: the body must be "1" for the right token and must not be "1"
        // for the others.
        EXPECT_EQ(upload->body == "1", c.status == 200);
    }
    // Looks into the store behind the server, without the protocol in between. A refused upload
    // that was written all the same would not be visible in its own reply.
    std::optional<save_server::SaveRecord> record;
    ASSERT_TRUE(memory.Find(id, record));
    EXPECT_EQ(record->userName, "Mallory right");
}

// A read of player-9 follows each refusal. Its "0" shows both that the server still answers and
// that nothing was stored under that id.
TEST_F(SaveServerTest, BadInputIsRefusedAndTheNextRequestServed) {
    const std::string id = "player-9";
    const std::string token = TokenFor(id);
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // Each row spoils one thing in an otherwise good upload. The padding of 70 * 1024 = 71,680
    // bytes is answered with 413, not 400, and the id of 129 characters is one over the 128 that
    // ValidUserId accepts. Rows with a bad id still send the token for player-9 and expect 400, so
    // the form has to be judged before the token is matched to the id. In the last two rows "%zz"
    // has no hex digits and "%2" ends one digit short.
    const Case cases[] = {
        {"too large", UploadForm(id, "Ann", "{\"pad\":\"" + std::string(70 * 1024, 'x') + "\"}"), 413},
        {"userData an array", UploadForm(id, "Ann", "[1,2]"), 400},
        {"userData garbage", UploadForm(id, "Ann", "{not json"), 400},
        {"userData a string", UploadForm(id, "Ann", "\"text\""), 400},
        {"userData an object and more", UploadForm(id, "Ann", "{} {}"), 400},
        {"userData empty", UploadForm(id, "Ann", " "), 400},
        {"empty id", UploadForm("", "Ann", kData), 400},
        {"id too long", UploadForm(std::string(129, 'a'), "Ann", kData), 400},
        {"id with a space", UploadForm("a b", "Ann", kData), 400},
        {"id with a slash", UploadForm("a/b", "Ann", kData), 400},
        {"id with a quote", UploadForm("a'--", "Ann", kData), 400},
        {"name too long", UploadForm(id, std::string(65, 'n'), kData), 400},
        {"name not UTF-8", UploadForm(id, "Ann\xC3", kData), 400},
        {"name overlong UTF-8", UploadForm(id, "\xC0\xAF", kData), 400},
        {"name with a newline", UploadForm(id, "Ann\nB", kData), 400},
        {"version too long", UploadForm(id, "Ann", kData, std::string(33, '1')), 400},
        {"no SetUserData", "userID=" + id + "&userName=Ann&userData=%7B%7D&version=1", 400},
        {"no userData", "SetUserData=&userID=" + id + "&userName=Ann&version=1", 400},
        {"a field twice", UploadForm(id, "Ann", kData) + "&userID=other", 400},
        {"a broken escape", "SetUserData=&userID=" + id + "&userName=%zz&userData=%7B%7D&version=1", 400},
        {"a cut escape", "SetUserData=&userID=" + id + "&userName=Ann&userData=%7B%7D&version=1%2", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto refused = Post(c.body, token);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, c.status);
        auto next = Get(id, token);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->status, 200);
        EXPECT_EQ(next->body, "0");
    }
    // The body and token are good and the content type alone is wrong, hence 415 and not 400.
    auto notAForm = Client().Post(save_server::SaveServer::kScriptPath, {{"Authorization", "Bearer " + token}},
                                  UploadForm(id, "Ann", kData), "text/plain");
    ASSERT_TRUE(notAForm);
    EXPECT_EQ(notAForm->status, 415);
    // The first target leaves out GetUserData, the second gives userID twice although the first
    // value fits the token, and the third has an id with an escape in it.
    for (const std::string& target : {std::string(save_server::SaveServer::kScriptPath) + "?userID=" + id,
                                      ReadTarget(id) + "&userID=other", ReadTarget("a%20b")}) {
        SCOPED_TRACE(target);
        auto read = Client().Get(target, {{"Authorization", "Bearer " + token}});
        ASSERT_TRUE(read);
        EXPECT_EQ(read->status, 400);
    }
    // A right token does not help on another path.
    auto elsewhere = Client().Get("/other.php", {{"Authorization", "Bearer " + token}});
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 404);
    // The same id and token succeed with a good form, so the refusals above came from the faults
    // in the requests.
    EXPECT_EQ(Post(UploadForm(id, "Ann", kData), token)->body, "1");
}

// Of the 24 connections, 8 stop inside a POST, 8 stop inside the request line of a GET and 8 close
// at once. The 16 stalled ones stay open while a normal client is served.
TEST_F(SaveServerTest, ClientsThatStallOrHangUpDoNotStopTheOthers) {
    // Some send half a request and wait, some a header that never ends, some connect and go.
    std::vector<int> sockets;
    for (int i = 0; i < 24; ++i) {
        // Plain sockets are used because an HTTP client sends whole requests and could not stop
        // halfway.
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Neither text reaches the blank line that ends an HTTP header, so the server is left
        // waiting for more in both cases.
        const std::string partial = i % 3 == 0 ? "POST /KorvathZorbin2/SaveUserData.php HTTP/1.1\r\nContent-Length: 900"
                                    : i % 3 == 1 ? "GET /KorvathZorbin2/SaveUserData.php?GetUserData&&userID="
                                                 : "";
        if (!partial.empty()) {
            // Without MSG_NOSIGNAL, a send to a connection the server had already closed would
            // raise SIGPIPE and end the whole test program instead of failing this assertion.
            ASSERT_GT(send(fd, partial.data(), partial.size(), MSG_NOSIGNAL), 0);
        }
        if (i % 3 == 2)
            close(fd);
        else
            sockets.push_back(fd);
    }
    const std::string id = "steady";
    auto stored = Post(UploadForm(id, "Ann", kData), TokenFor(id));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->body, "1");
    auto read = Get(id, TokenFor(id));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, 200);
    // The stalled sockets may be closed only after the checks above; closed earlier, they would no
    // longer be holding the server up.
    for (const int fd : sockets)
        close(fd);
}

TEST(SaveRules, NamesAndIds) {
    // The "c" is written as \x63 because a plain c after \xA9 would be read as a further hex digit
    // of that escape.
    EXPECT_TRUE(save_server::ValidText("\xC4\x90\xE1\xBB\xA9\x63 Anh", 64)); // "Đức Anh"
    EXPECT_TRUE(save_server::ValidText("abc\xF0\x9F\x98\x80", 64));
    // These bytes would decode to U+D800, which UTF-8 does not allow although the byte pattern
    // looks like a normal three-byte character.
    EXPECT_FALSE(save_server::ValidText("\xED\xA0\x80", 64)); // a surrogate
    // 0x7F is a control character above the printable ASCII range, so refusing bytes below 0x20 is
    // not enough.
    EXPECT_FALSE(save_server::ValidText("a\x7F", 64));
    EXPECT_TRUE(save_server::ValidUserId(std::string(128, 'z')));
    EXPECT_FALSE(save_server::ValidUserId("a;DROP TABLE records"));
}

TEST(SaveRules, ARecordIsOneJsonObject) {
    // White space around the object and a byte order mark before it are accepted. A second value,
    // an array, a string that merely contains "{}" and an unclosed object are not.
    const std::pair<const char*, bool> cases[] = {
        {"{}", true},
        {" \n\t{\"a\":[1,{\"b\":null}]}\r\n", true},
        {"\xEF\xBB\xBF{}", true},
        {"[]", false},
        {"\"{}\"", false},
        {"1", false},
        {"", false},
        {" \n", false},
        {"{} {}", false},
        {"{\"a\":}", false},
        {"{\"a\":1", false},
        {"x{}", false},
    };
    for (const auto& [text, object] : cases)
        EXPECT_EQ(save_server::IsJsonObject(text), object) << text;
}

TEST(SqliteSaveStore, ARecordOutlivesTheStoreAndHostileIdsAreOnlyData) {
    // Declared before the stores and so destroyed after them, when the database file inside it is
    // no longer in use.
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/saves.sqlite";
    std::string why;
    {
        // The inner scope ends this store's life before the second one opens the same path, so
        // what is read later has to come from the file.
        auto store = save_server::SqliteSaveStore::Open(path, why);
        ASSERT_TRUE(store) << why;
        // Pasted into an SQL statement, this id would close the string and drop the table. It has
        // to come back as an ordinary key, with p1 still present.
        EXPECT_TRUE(store->Put({"a'); DROP TABLE records; --", "Ann", "{}", "1.0"}));
        EXPECT_TRUE(store->Put({"p1", "Ann", "{\"a\":1}", "1.0"}));
        // A second Put for the same id replaces the name, the data and the version together.
        EXPECT_TRUE(store->Put({"p1", "Bob", "{\"a\":2}", "1.1"}));
    }
    auto store = save_server::SqliteSaveStore::Open(path, why);
    ASSERT_TRUE(store) << why;
    std::optional<save_server::SaveRecord> record;
    ASSERT_TRUE(store->Find("p1", record));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->userName, "Bob");
    EXPECT_EQ(record->userData, "{\"a\":2}");
    EXPECT_EQ(record->version, "1.1");
    ASSERT_TRUE(store->Find("a'); DROP TABLE records; --", record));
    EXPECT_TRUE(record);
    // The return value says that the lookup worked, not that it found something. The record still
    // holds the previous result here, so Find has to empty it for an unknown id.
    ASSERT_TRUE(store->Find("nobody", record));
    EXPECT_FALSE(record);
}

TEST(SaveServerStart, AHookScriptsStatusBodyAndDelay) {
    save_server::MemorySaveStore store;
    save_server::SaveServer server(store, ServerOptions());
    // An answer may set a delay, a status and a body, each of which can be left empty; nullopt
    // leaves the request to the server's normal handling.
    server.SetHook([](const save_server::HttpRequest& request) -> std::optional<save_server::ScriptedAnswer> {
        if (request.target == ReadTarget("scripted")) return save_server::ScriptedAnswer{{}, 503, "busy"};
        if (request.target == ReadTarget("slow"))
            return save_server::ScriptedAnswer{std::chrono::milliseconds(300), {}, {}};
        return std::nullopt;
    });
    // Port 0 lets the system pick a free port, and Start returns the one it got, so parallel test
    // runs do not collide.
    const int port = server.Start(0);
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    // No token is sent, yet the answer is 503 and not 401, so a scripted status comes ahead of the
    // token check.
    auto scripted = client.Get(ReadTarget("scripted"));
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scripted->status, 503);
    EXPECT_EQ(scripted->body, "busy");
    const auto start = std::chrono::steady_clock::now();
    // This answer scripts just the delay, so the request is still handled normally afterwards and
    // needs a valid token to get its "0".
    auto slow = client.Get(ReadTarget("slow"), {{"Authorization", "Bearer " + TokenFor("slow")}});
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->body, "0");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    server.Stop();
}

} // namespace
