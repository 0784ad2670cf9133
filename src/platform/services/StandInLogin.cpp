#include "platform/services/StandInLogin.h"

#include "platform/core/Dispatcher.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/ServiceSettings.h"
#include "platform/web/WebRequest.h"

namespace engine {
namespace {

constexpr const char* kProofPath = "stand-in/LoginProof.php";

// Proofs asked for and not yet answered: raised once per request in AskStandInProof(), lowered
// once in AwaitProof() when it is done.
struct Pending : WorldService {
    int proofs = 0;
};

int& Proofs() { return World::Current().Service<Pending>().proofs; }

// Looks at the request once a drain until it is done.
void AwaitProof(WebRequest request, std::string provider, std::function<void(std::optional<std::string>)> done) {
    if (!request.Done()) {
        MainThreadQueue()->Enqueue(
            [request = std::move(request), provider = std::move(provider), done = std::move(done)]() mutable {
                AwaitProof(std::move(request), std::move(provider), std::move(done));
            });
        return;
    }
    // Lowered before the callback runs, so a callback that checks StandInProofPending() no longer
    // finds its own request counted.
    --Proofs();
    const WebResult& result = request.Result();
    if (result.failed || result.body.empty()) {
        Log::Warn("{}: the stand-in login provider gave no proof: {}", provider,
                  result.failed ? result.error : "an empty answer");
        done(std::nullopt);
        return;
    }
    done(result.body);
}

} // namespace

void AskStandInProof(const std::string& provider, const std::string& userId,
                     std::function<void(std::optional<std::string>)> done) {
    const ServiceSettings& settings = ServiceSettings::Current();
    std::string url = settings.loginStandInUrl;
    if (url.empty() || url.back() != '/') url += '/';
    WebRequest request = WebRequest::PostForm(url + kProofPath, {{"provider", provider}, {"userID", userId}}, {},
                                              {settings.webTimeoutSeconds, {}});
    ++Proofs();
    // Even a request refused at once answers at a drain, as a login callback does.
    MainThreadQueue()->Enqueue([request = std::move(request), provider, done = std::move(done)]() mutable {
        AwaitProof(std::move(request), std::move(provider), std::move(done));
    });
}

bool StandInProofPending() { return Proofs() > 0; }

} // namespace engine
