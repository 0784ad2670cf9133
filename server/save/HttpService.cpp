/*
 * Serves HTTP/1.1, plain or over TLS, from one Asio event loop run by several threads. Start binds
 * the port and sets the first accept going; an accepted socket within its address's cap becomes a
 * Session, which goes round wait, read, handler, answer and write until an error or an answer
 * without keep-alive ends it. A session's callbacks run on that connection's own strand, so its
 * members need no lock, but the handler can be called from several threads at once. UseTls has to
 * come before Start, because accepting reads the TLS context without a lock.
 */
#include "HttpService.h"

#include "platform/core/Log.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <sched.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace save_server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts are needed because std::tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// The first match wins. A missing header and an empty one both give an empty string; HeaderCount
// tells them apart and also shows repeats.
std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

std::size_t HttpRequest::HeaderCount(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(headers.begin(), headers.end(),
                                                  [&](const auto& header) { return SameName(header.first, name); }));
}

struct HttpService::State {
    Handler handler;
    HttpLimits limits;
    // Empty means plain HTTP.
    std::optional<asio::ssl::context> tls;

    // Guards the two maps below, which sessions ending on different threads change at the same
    // time.
    std::mutex mutex;
    std::map<std::string, int> connections; // open connections by client address
    std::map<std::string, bool> refusing;   // whether the cap of an address is logged already

    State(Handler h, HttpLimits l) : handler(std::move(h)), limits(l) {}

    // False when ADDRESS holds its cap of connections already.
    bool Admit(const std::string& address) {
        std::lock_guard lock(mutex);
        // A new address starts at 0 here. With a cap of 2, the third connection finds open == 2
        // and is refused without being counted, so it must not call Leave.
        int& open = connections[address];
        if (open >= limits.connectionsPerAddress) {
            // std::exchange returns the old flag, so only the first refusal is logged until a
            // connection of that address ends.
            if (!std::exchange(refusing[address], true))
                engine::Log::Warn("http: {} holds {} connections; further ones are closed", address, open);
            return false;
        }
        ++open;
        return true;
    }
    // Must be called once for each successful Admit. Dropping the entry at zero keeps the map to
    // addresses that are connected now.
    void Leave(const std::string& address) {
        std::lock_guard lock(mutex);
        refusing.erase(address);
        if (--connections[address] <= 0) connections.erase(address);
    }
};

// The event loop and what lives on it; the pending operations of the connections die with it.
struct HttpService::Loop {
    // Declared first so that it is destroyed last: the acceptor is built on it.
    asio::io_context io;
    tcp::acceptor acceptor{asio::make_strand(io)};
    std::vector<std::thread> threads;
};

namespace {

// The CPUs this thread may run on (a server started under taskset has fewer than the machine).
int CpusToRunOn() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The fallback also covers hardware_concurrency returning 0, so the result is at least 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

using State = HttpService::State;
using Loop = HttpService::Loop;

// A connection's place in its address's count, given back when the connection ends.
class Slot {
  public:
    // Takes over a place that Admit has already counted; it adds none itself. Copying is deleted
    // because a second destructor would give the same place back twice.
    Slot(std::shared_ptr<State> state, std::string address) : state_(std::move(state)), address_(std::move(address)) {}
    ~Slot() { state_->Leave(address_); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

  private:
    std::shared_ptr<State> state_;
    std::string address_;
};

// One connection, kept alive only by the shared pointer in its pending callback. A callback that
// returns without starting another operation therefore ends the session, which closes the socket
// and frees the slot.
template <class Stream> class Session : public std::enable_shared_from_this<Session<Stream>> {
  public:
    // The timer takes its executor from stream_, so stream_ must stay declared before it; that
    // also puts the delay's callback on the connection's strand.
    Session(Stream stream, std::shared_ptr<State> state, std::string address, bool loopback)
        : stream_(std::move(stream)), timer_(stream_.get_executor()), state_(state), slot_(state, std::move(address)),
          loopback_(loopback) {}

    void Run() {
        if constexpr (kSecure) {
            // The handshake gets a time limit as well, so a client that connects and stays silent
            // does not keep its slot.
            Lowest().expires_after(state_->limits.requestTime);
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        if (!ec) self->AwaitRequest();
                                    });
        } else {
            AwaitRequest();
        }
    }

  private:
    static constexpr bool kSecure = !std::is_same_v<Stream, beast::tcp_stream>;

    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

    // The idle wait for the first byte of the next request, then the time limit of the request itself.
    void AwaitRequest() {
        // The last read may have taken in the start of the next request. Waiting on the socket
        // then could stall, as the client may have nothing more to send.
        if (buffer_.size() > 0) return ReadRequest();
        Lowest().expires_after(state_->limits.idleTime);
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (ec) return;
                                    self->buffer_.commit(n);
                                    self->ReadRequest();
                                });
    }

    void ReadRequest() {
        // A Beast parser handles a single message, so each request needs a new one, with its
        // limits set again.
        parser_.emplace();
        parser_->body_limit(state_->limits.maxBodyBytes);
        parser_->header_limit(static_cast<std::uint32_t>(state_->limits.maxHeaderBytes));
        // One deadline for the headers and body together. It is not renewed as bytes arrive, so
        // sending slowly does not extend it.
        Lowest().expires_after(state_->limits.requestTime);
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        // The rest of an oversized request is still unread and would be taken for the next one, so
        // both of these answers end the connection.
        if (ec == http::error::body_limit) return Answer({413, "the body is too large"}, false);
        if (ec == http::error::header_limit) return Answer({431, "the headers are too large"}, false);
        // A request late past its time limit has its connection closed (the stream's timer closes it).
        if (ec) return; // closed, late, or not HTTP: the connection ends here
        const auto& message = parser_->get();
        HttpRequest request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        request.body = message.body();
        request.fromLoopback = loopback_;
        // A repeated header stays as separate entries, which HeaderCount relies on.
        for (const auto& field : message)
            request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        HttpAnswer answer;
        try {
            // The handler runs on an event loop thread and occupies it until it returns. An
            // exception that got past here would leave io.run() and end the process.
            answer = state_->handler(request);
        } catch (const std::exception& e) {
            engine::Log::Error("http: a request could not be served: {}", e.what());
            answer = {500, "the request could not be served"};
        }
        Answer(std::move(answer), message.keep_alive());
    }

    void Answer(HttpAnswer answer, bool keepAlive) {
        // The response is a member because async_write uses it until the write completes.
        response_ = {};
        response_.version(11);
        response_.result(static_cast<unsigned>(answer.status));
        response_.set(http::field::content_type, answer.type);
        response_.body() = std::move(answer.body);
        response_.keep_alive(keepAlive);
        // Sets Content-Length from the body, so it has to follow the body's assignment.
        response_.prepare_payload();
        if (answer.delay.count() <= 0) return Write();
        // The request's deadline must not run on during a delay; Write sets a new one. The wait is
        // on a timer and holds no thread, though the connection keeps its slot.
        Lowest().expires_never();
        timer_.expires_after(answer.delay);
        timer_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
            if (!ec) self->Write();
        });
    }

    void Write() {
        Lowest().expires_after(state_->limits.writeTime);
        http::async_write(stream_, response_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return;
            if (self->response_.keep_alive())
                self->AwaitRequest();
            else
                self->Close();
        });
    }

    void Close() {
        beast::error_code ignored;
        // Only the sending side is shut, after the whole answer is written; the socket itself
        // closes when the session is destroyed.
        Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    Stream stream_;
    asio::steady_timer timer_;
    std::shared_ptr<State> state_;
    Slot slot_;
    bool loopback_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
};

// Keeps one accept pending: each completion handles its socket and then calls this again. Each
// socket gets a strand of its own, so connections run in parallel while the callbacks of one do
// not overlap.
void Accept(const std::shared_ptr<State>& state, Loop& loop) {
    loop.acceptor.async_accept(asio::make_strand(loop.io), [state, &loop](beast::error_code ec, tcp::socket socket) {
        // A closed acceptor ends the chain. After other errors, accepting goes on.
        if (ec == asio::error::operation_aborted || !loop.acceptor.is_open()) return;
        if (!ec) {
            beast::error_code ignored;
            const tcp::endpoint peer = socket.remote_endpoint(ignored);
            const std::string address = peer.address().to_string();
            // The peer's address is checked before Admit, so a client that has already gone takes
            // no place. A refused socket is closed without an answer when it goes out of scope.
            if (!ignored && state->Admit(address)) {
                socket.set_option(tcp::no_delay(true), ignored);
                const bool loopback = peer.address().is_loopback();
                beast::tcp_stream stream(std::move(socket));
                if (state->tls)
                    std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
                        beast::ssl_stream<beast::tcp_stream>(std::move(stream), *state->tls), state, address, loopback)
                        ->Run();
                else
                    std::make_shared<Session<beast::tcp_stream>>(std::move(stream), state, address, loopback)->Run();
            }
        }
        Accept(state, loop);
    });
}

} // namespace

HttpService::HttpService(Handler handler, HttpLimits limits)
    : state_(std::make_shared<State>(std::move(handler), limits)), loop_(std::make_unique<Loop>()) {}

// The threads must be joined before the loop goes. Destroying the loop drops the pending callbacks
// and with them the sessions, whose slots still reach State through their own shared pointers.
HttpService::~HttpService() {
    Stop();
    loop_.reset();
}

// The context is built locally and installed only once certificate and key are both accepted, so a
// failure changes nothing but why.
bool HttpService::UseTls(const std::string& certificatePem, const std::string& keyPem, std::string& why) {
    asio::ssl::context tls(asio::ssl::context::tls_server);
    beast::error_code ec;
    tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1,
                    ec);
    if (!ec) tls.use_certificate_chain(asio::buffer(certificatePem), ec);
    if (ec) {
        why = "the certificate cannot be used: " + ec.message();
        return false;
    }
    // Loaded after the certificate, so that OpenSSL can also reject a key that does not belong to
    // it.
    tls.use_private_key(asio::buffer(keyPem), asio::ssl::context::pem, ec);
    if (ec) {
        why = "the key cannot be used: " + ec.message();
        return false;
    }
    state_->tls.emplace(std::move(tls));
    return true;
}

// Returns the bound port, or 0 with the reason in why. The host must be a numeric address, as
// names are not resolved. Each step runs only if those before it succeeded.
int HttpService::Start(const std::string& host, int port, std::string& why) {
    beast::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    tcp::acceptor& acceptor = loop_->acceptor;
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    if (!ec) acceptor.open(endpoint.protocol(), ec);
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(state_->limits.backlog, ec);
    if (ec) {
        why = "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
        // Overwrites ec, so the message is put together first.
        acceptor.close(ec);
        return 0;
    }
    // With port 0 the system picks a free port, so the real one is read back.
    const int bound = acceptor.local_endpoint().port();
    // Must come before the threads start: io.run() returns at once when there is no work pending.
    Accept(state_, *loop_);
    const int threads = state_->limits.threads > 0 ? state_->limits.threads : CpusToRunOn();
    for (int i = 0; i < threads; ++i)
        loop_->threads.emplace_back([loop = loop_.get()] { loop->io.run(); });
    return bound;
}

// Does nothing before Start or on a second call. It waits for handler calls in progress, but
// delayed answers and unfinished reads or writes are dropped. Calling it from the handler would
// make a thread join itself.
void HttpService::Stop() {
    if (!loop_ || loop_->threads.empty()) return;
    asio::post(loop_->acceptor.get_executor(), [loop = loop_.get()] {
        beast::error_code ignored;
        loop->acceptor.close(ignored);
    });
    loop_->io.stop();
    for (std::thread& t : loop_->threads)
        t.join();
    loop_->threads.clear();
}

} // namespace save_server
