#pragma once
// HTTP/1.1, or HTTPS with a certificate, over Boost.Beast on an event loop: a few threads serve every connection,
// so an idle or slow client holds a socket but never a thread. A request must arrive whole (headers and body)
// within a time limit from its first byte, headers and bodies are capped, each client address holds a bounded
// number of connections, answers leave at once (no Nagle delay), and a connection stays open between requests
// for a while.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace save_server {

struct HttpRequest {
    std::string method;
    std::string target;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool fromLoopback = false; // the client is on this machine

    // The first value of the header NAME (in any case), or "".
    std::string Header(std::string_view name) const;
    std::size_t HeaderCount(std::string_view name) const;
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string type = "text/plain; charset=utf-8";
    std::chrono::milliseconds delay{0}; // sent after this wait, which holds no thread
};

struct HttpLimits {
    std::size_t maxBodyBytes = 64 * 1024;
    std::size_t maxHeaderBytes = 8 * 1024;
    std::chrono::milliseconds idleTime{5000};    // a kept-alive connection waits this long for its next request
    std::chrono::milliseconds requestTime{5000}; // from a request's first byte to the end of its body
    std::chrono::milliseconds writeTime{5000};
    int connectionsPerAddress = 256;
    int threads = 0; // 0: one per CPU the process may run on
    int backlog = 256;
};

class HttpService {
  public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;

    HttpService(Handler handler, HttpLimits limits);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Serves HTTPS with this certificate chain and key (PEM texts) from Start on; false, with WHY, when they
    // cannot be used.
    bool UseTls(const std::string& certificatePem, const std::string& keyPem, std::string& why);
    // Listens on HOST:PORT (0 for a free port) and serves; the port, or 0 with WHY.
    int Start(const std::string& host, int port, std::string& why);
    // Stops accepting and serving and waits for the handlers under way; open connections are closed.
    void Stop();

    struct State;
    struct Loop;

  private:
    std::shared_ptr<State> state_; // shared with the connections
    std::unique_ptr<Loop> loop_;   // goes first: its end ends the connections
};

} // namespace save_server
