// Logins the save server issues: a provider's proof for a token pair, the stand-in provider's proofs for its own
// accounts only, and tokens that open their own account's record and nothing else.
#include "StandInProvider.h"
#include "platform/web/WebRequest.h"
#include "support/SaveServerFixture.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

using namespace server_testing;
using engine::WebRequest;

const std::string kAnn = "100000000000001";
const std::string kBob = "g20000000000000000002";

class SaveServerLoginTest : public SaveServerFixture {
  protected:
    // Replaces the base set-up, because the providers have to be in the options before the server
    // starts.
    void SetUp() override {
        auto options = ServerOptions();
        options.providers = {std::make_shared<save_server::StandInProvider>("facebook", std::set<std::string>{kAnn}),
                             std::make_shared<save_server::StandInProvider>("playgames", std::set<std::string>{kBob})};
        StartServer(memory, std::move(options));
    }

    // Adds no Authorization header, since these requests are what a client sends to get its token.
    httplib::Result Form(const char* path, const WebRequest::Fields& fields) const {
        return Client().Post(path, WebRequest::EncodeForm(fields), "application/x-www-form-urlencoded");
    }
    // A refusal and a missing answer both give "", so a test that goes on to use the proof should
    // check it first.
    std::string Proof(const std::string& provider, const std::string& id) const {
        const auto answer = Form(save_server::SaveServer::kStandInPath, {{"provider", provider}, {"userID", id}});
        return answer && answer->status == 200 ? answer->body : "";
    }
    // Status 0 means that no answer came. A body that is no JSON parses to a discarded value
    // instead of throwing, so check the status before reading keys.
    nlohmann::json Login(const WebRequest::Fields& fields, int& status) const {
        const auto answer = Form(save_server::SaveServer::kLoginPath, fields);
        status = answer ? answer->status : 0;
        return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
    }
    // Joins status and body so that one comparison covers both: a stored record gives "200 1", no
    // answer gives "none".
    std::string Upload(const std::string& id, const std::string& token) const {
        const auto answer = Post(WebRequest::EncodeForm({{"SetUserData", ""},
                                                         {"userID", id},
                                                         {"userName", "Ann"},
                                                         {"userData", "{\"rate\":1}"},
                                                         {"version", "1.0"}}),
                                 token);
        return answer ? std::to_string(answer->status) + " " + answer->body : "none";
    }
};

TEST_F(SaveServerLoginTest, AProofGivesATokenPairForItsAccountOnly) {
    int status = 0;
    const nlohmann::json login = Login({{"provider", "facebook"}, {"proof", Proof("facebook", kAnn)}}, status);
    ASSERT_EQ(status, 200);
    EXPECT_EQ(login["userID"], kAnn);
    EXPECT_EQ(login["expires"], 3600);
    const std::string token = login["token"];
    EXPECT_EQ(Upload(kAnn, token), "200 1");
    EXPECT_EQ(Get(kAnn, token)->status, 200);
    // The token opens no other record, to read or to write.
    EXPECT_EQ(Upload(kBob, token), "401 the login token is for another account");
    EXPECT_EQ(Get(kBob, token)->status, 401);
    // A refresh token is no access token, and the other way round.
    const std::string refresh = login["refresh"];
    EXPECT_EQ(Get(kAnn, refresh)->status, 401);
    // Only the status matters here: an access token sent in the refresh field must be refused.
    Login({{"refresh", token}}, status);
    EXPECT_EQ(status, 401);
    const nlohmann::json renewed = Login({{"refresh", refresh}}, status);
    ASSERT_EQ(status, 200);
    EXPECT_EQ(renewed["userID"], kAnn);
    // The renewed access token has to open the same account as the first one did.
    EXPECT_EQ(Upload(kAnn, renewed["token"]), "200 1");
}

TEST_F(SaveServerLoginTest, OnlyAProofTheProviderVouchesForLogsIn) {
    const std::string annProof = Proof("facebook", kAnn);
    // With an empty proof, the rows built on it below would be refused for the wrong reason.
    ASSERT_FALSE(annProof.empty());
    struct Case {
        const char* what;
        WebRequest::Fields fields;
        int status;
    };
    // A proof or token that fails its check gives 401; an unknown provider or a missing proof
    // gives 400. The proof signed with kSecret names the right provider and account, is of the
    // right kind and has 60 seconds left, so its signature is what must fail it.
    const Case cases[] = {
        {"a proof of another provider", {{"provider", "playgames"}, {"proof", annProof}}, 401},
        {"a proof signed by anyone else",
         {{"provider", "facebook"},
          {"proof",
           save_server::LoginToken::Sign(
               {"facebook", kAnn, save_server::LoginToken::Now() + 60, save_server::TokenKind::Proof}, kSecret)}},
         401},
        {"a changed proof", {{"provider", "facebook"}, {"proof", annProof + "A"}}, 401},
        {"a server token as a proof", {{"provider", "facebook"}, {"proof", TokenFor(kAnn)}}, 401},
        {"an unknown provider", {{"provider", "myspace"}, {"proof", annProof}}, 400},
        {"no proof", {{"provider", "facebook"}}, 400},
        {"a forged refresh token",
         {{"refresh", TokenFor(kAnn, 3600, kSecret + "-other", save_server::TokenKind::Refresh)}},
         401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int status = 0;
        const nlohmann::json answer = Login(c.fields, status);
        EXPECT_EQ(status, c.status);
        // A refusal in plain text passes too, as its discarded value is no object.
        EXPECT_FALSE(answer.is_object() && answer.contains("token"));
    }
}

TEST_F(SaveServerLoginTest, TheStandInIssuesProofsForItsOwnAccountsOnly) {
    EXPECT_FALSE(Proof("facebook", kAnn).empty());
    EXPECT_FALSE(Proof("playgames", kBob).empty());
    // In order: each account under the other's provider, an account neither provider has, and a
    // known account under a provider that was not set up.
    const std::pair<std::string, std::string> refused[] = {
        {"facebook", kBob}, {"playgames", kAnn}, {"facebook", "someone-else"}, {"myspace", kAnn}};
    for (const auto& [provider, id] : refused) {
        SCOPED_TRACE(provider + " " + id);
        EXPECT_EQ(Proof(provider, id), "");
    }
}

} // namespace
