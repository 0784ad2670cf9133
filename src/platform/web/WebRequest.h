#pragma once
// Web requests of this world over libcurl: one worker thread per world runs every transfer of the world, and
// each result comes back through the world's main-thread queue, so a routine awaits it
// (`co_await WebRequest::Get(url)`) while the frames run on. TLS is verified; plain http is refused except to
// the loopback host; nothing is redirected. A transport error, a refused address or an HTTP status of 400 or
// above is a failure. Transfers still running when the world ends are cancelled.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct WebResult {
    bool failed = true;
    long status = 0;   // HTTP status, 0 when none came
    std::string error; // why it failed, for the log
    std::string body;
};

struct WebOptions {
    float timeoutSeconds = 10.f;
    std::string caFile; // the certificates to trust (PEM file); empty: the system's
};

class WebRequest {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Answers larger than this fail rather than fill the memory.
    static constexpr size_t kMaxAnswerBytes = 1 << 20;

    static WebRequest Get(const std::string& url, const Headers& headers = {}, const WebOptions& options = {});
    // A form POST ("application/x-www-form-urlencoded") of FIELDS in their order.
    static WebRequest PostForm(const std::string& url, const Fields& fields, const Headers& headers = {},
                               const WebOptions& options = {});

    bool Done() const;
    const WebResult& Result() const;

    // Percent-encoding of every byte outside the unreserved set (letters, digits, "-._~").
    static std::string Escape(const std::string& text);
    // name=value pairs, both escaped, joined by "&" in order.
    static std::string EncodeForm(const Fields& fields);
    // Whether a URL may be asked at all: https anywhere, http only to 127.0.0.1, ::1 or localhost.
    static bool Allowed(const std::string& url, std::string& why);

    struct State;

  private:
    explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static WebRequest Start(const std::string& url, const std::string* form, const Headers& headers,
                            const WebOptions& options);
    std::shared_ptr<State> state_;
};

} // namespace engine
