/*
 * Turns the calls of Transport into work on one network thread and hands what comes back to the
 * main thread as events. Public methods post a closure to the io_context, where HTTP exchanges
 * check the server or obtain a seat, and a seat is then opened as a WebSocket. Frames and closes
 * come back through the callbacks set in OpenSeat, become TransportEvents in Emit, cross over in
 * the dispatcher and wait in the inbox for Poll. The connected flag and the sockets belong to the
 * network thread and have no lock, so other threads reach them only through Post. Connect has to
 * succeed before a lobby or match is asked for.
 */
#include "platform/net/WebSocketTransport.h"

#include "platform/core/Dispatcher.h"
#include "platform/core/Log.h"
#include "platform/net/ColyseusWire.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

namespace engine::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using beast::error_code;

// Bounds an HTTP exchange, and the TCP connect of a room socket.
constexpr auto kHttpTimeout = std::chrono::seconds(5);
constexpr size_t kMaxHttpBody = 64 * 1024;
constexpr size_t kMaxFrame = 4 * 1024 * 1024;

// Recurses through nested arrays and maps, so the JSON has the same depth as the value.
nlohmann::json ToJson(const NetValue& v) {
    switch (v.type()) {
    case NetType::Nil:
        return nullptr;
    case NetType::Bool:
        return v.AsBool();
    case NetType::Int:
        return v.AsInt64();
    case NetType::Float:
        return v.AsDouble();
    case NetType::String:
        return v.AsString();
    case NetType::Array: {
        // Made an array explicitly: a default json value is null, so an empty list would be sent
        // as null instead of [].
        nlohmann::json a = nlohmann::json::array();
        for (const NetValue& e : v.AsArray())
            a.push_back(ToJson(e));
        return a;
    }
    case NetType::Map: {
        nlohmann::json m = nlohmann::json::object();
        for (const auto& [k, e] : v.AsMap())
            m[k] = ToJson(e);
        return m;
    }
    }
    return nullptr;
}

nlohmann::json ToJson(const std::vector<std::string>& names) {
    nlohmann::json a = nlohmann::json::array();
    for (const std::string& n : names)
        a.push_back(n);
    return a;
}

// One HTTP exchange with the server; done(status, body, error) on the network thread.
class HttpExchange : public std::enable_shared_from_this<HttpExchange> {
  public:
    using Done = std::function<void(int, std::string, std::string)>;
    HttpExchange(asio::io_context& io, Done done) : resolver_(io), stream_(io), done_(std::move(done)) {}

    // Every step captures self, which keeps the exchange alive after Http has dropped its own
    // pointer. Each path through the chain ends in one Finish, so done_ is called once.
    void Run(const std::string& host, int port, http::verb verb, const std::string& target, std::string body) {
        req_ = {verb, target, 11};
        req_.set(http::field::host, host);
        req_.set(http::field::content_type, "application/json");
        req_.body() = std::move(body);
        // Derives Content-Length from the body, so it has to come after the body is set.
        req_.prepare_payload();
        parser_.body_limit(kMaxHttpBody);
        // Set once for the whole chain: connect, write and read share these five seconds, and time
        // spent resolving the name counts against them too.
        stream_.expires_after(kHttpTimeout);
        resolver_.async_resolve(host, std::to_string(port), [self = shared_from_this()](error_code ec, auto results) {
            if (ec) return self->Finish(ec);
            self->stream_.async_connect(results, [self](error_code ec2, auto) {
                if (ec2) return self->Finish(ec2);
                http::async_write(self->stream_, self->req_, [self](error_code ec3, size_t) {
                    if (ec3) return self->Finish(ec3);
                    http::async_read(self->stream_, self->buffer_, self->parser_,
                                     [self](error_code ec4, size_t) { self->Finish(ec4); });
                });
            });
        });
    }

  private:
    // Status 0 means that no complete HTTP answer came, and the error text says why. An answer
    // such as 404 is no error here: done_ gets 404, the body and an empty error.
    void Finish(error_code ec) {
        error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        if (ec)
            done_(0, {}, ec.message());
        else
            done_(static_cast<int>(parser_.get().result_int()), parser_.get().body(), {});
    }

    tcp::resolver resolver_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    // Request, buffer and parser are members because the asynchronous calls only refer to them and
    // need them until they complete.
    http::request<http::string_body> req_;
    http::response_parser<http::string_body> parser_;
    Done done_;
};

// One room socket: connects, reads frames until closed, writes queued frames one at a time.
class RoomSocket : public std::enable_shared_from_this<RoomSocket> {
  public:
    using Opened = std::function<void(bool ok, std::string why)>;
    using Received = std::function<void(std::string frame)>;
    using Closed = std::function<void(int code, bool requested)>;

    explicit RoomSocket(asio::io_context& io) : resolver_(io), ws_(io) {}

    // Resolves, connects, shakes hands, then starts the read loop. Failure at one of these steps
    // goes to opened with false; closed is called only from the read loop, so it never follows a
    // failed opening.
    void Open(const std::string& host, int port, const std::string& target, Opened opened, Received received,
              Closed closed) {
        opened_ = std::move(opened);
        received_ = std::move(received);
        closed_ = std::move(closed);
        ws_.read_message_max(kMaxFrame);
        resolver_.async_resolve(
            host, std::to_string(port), [self = shared_from_this(), host, target](error_code ec, auto results) {
                if (ec) return self->Fail(ec);
                beast::get_lowest_layer(self->ws_).expires_after(kHttpTimeout);
                beast::get_lowest_layer(self->ws_).async_connect(results, [self, host, target](error_code ec2, auto) {
                    if (ec2) return self->Fail(ec2);
                    // The five seconds were for connecting only. From here the WebSocket stream's
                    // own timeouts take over; the old deadline would otherwise cut a quiet room.
                    beast::get_lowest_layer(self->ws_).expires_never();
                    self->ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
                    // Frames are raw bytes, which a text message could not carry because it must
                    // be valid UTF-8.
                    self->ws_.binary(true);
                    self->ws_.async_handshake(host, target, [self](error_code ec3) {
                        if (ec3) return self->Fail(ec3);
                        self->open_ = true;
                        // Taking the callback out of the member before the call makes sure it runs
                        // at most once.
                        if (auto opened = std::exchange(self->opened_, nullptr)) opened(true, {});
                        self->Read();
                    });
                });
            });
    }

    void Send(std::string frame) {
        // Frames sent before the handshake is done or after Close are dropped, not kept for later.
        if (!open_ || closing_) return;
        out_.push_back(std::move(frame));
        // Only the frame that finds the queue empty starts a write, since the stream allows one
        // write at a time. Of three quick sends the first is written at once; the other two wait
        // and are written in turn as each write completes.
        if (out_.size() == 1) Write();
    }

    void Close() {
        if (closing_) return;
        closing_ = true;
        if (!open_) return;
        // The callback has nothing to do: the pending read ends with an error after the close, and
        // that is where closed is reported, with requested set to true.
        ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](error_code) {});
    }

    bool open() const { return open_ && !closing_; }

  private:
    void Fail(error_code ec) {
        if (auto opened = std::exchange(opened_, nullptr)) opened(false, ec.message());
    }

    // Keeps one read pending and starts the next after the frame is handed on, so frames arrive in
    // order. A read error is the single place where the end of an open socket is noticed.
    void Read() {
        ws_.async_read(in_, [self = shared_from_this()](error_code ec, size_t) {
            if (ec) {
                self->open_ = false;
                // The code from the peer's close frame; it stays 0 when the connection broke
                // without one.
                const int code = self->ws_.reason().code;
                if (auto closed = std::exchange(self->closed_, nullptr)) closed(code, self->closing_);
                return;
            }
            std::string frame = beast::buffers_to_string(self->in_.data());
            // The buffer appends, so without this the next frame would arrive with the old one in
            // front of it.
            self->in_.consume(self->in_.size());
            if (self->received_) self->received_(std::move(frame));
            self->Read();
        });
    }

    void Write() {
        // The buffer only points into the front string. It must stay in the queue until the write
        // completes; pushing more frames to the back of a deque does not move it.
        ws_.async_write(asio::buffer(out_.front()), [self = shared_from_this()](error_code ec, size_t) {
            if (ec) return;
            self->out_.pop_front();
            if (!self->out_.empty()) self->Write();
        });
    }

    tcp::resolver resolver_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer in_;
    std::deque<std::string> out_;
    bool open_ = false, closing_ = false;
    Opened opened_;
    Received received_;
    Closed closed_;
};

// The methods differ in this path alone; Matchmake sends the same kind of body for all of them.
const char* MethodPath(MatchRequest::Method m) {
    switch (m) {
    case MatchRequest::Method::Create:
        return "/rooms/create";
    case MatchRequest::Method::Join:
        return "/rooms/join";
    case MatchRequest::Method::JoinRandom:
        return "/rooms/random";
    case MatchRequest::Method::JoinOrCreate:
        return "/rooms/joinOrCreate";
    case MatchRequest::Method::JoinRandomOrCreate:
        return "/rooms/randomOrCreate";
    }
    return "/rooms/create";
}

} // namespace

struct WebSocketTransport::Impl {
    std::string host;
    int port = 0;
    // Declared before the sockets, so it is destroyed after them.
    asio::io_context io;
    // Keeps run() from returning while no operation is pending; the destructor lets go of it.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;
    std::shared_ptr<Dispatcher> dispatcher;
    // Main thread only: filled by the dispatcher, emptied by Poll.
    std::shared_ptr<std::deque<TransportEvent>> inbox = std::make_shared<std::deque<TransportEvent>>();

    // Network thread only.
    bool connected = false;
    std::string version, playerName;
    std::shared_ptr<RoomSocket> lobby, room;
    // Counts up with each game room seat and each lost connection. A socket remembers its number,
    // and OnClosed ignores a close whose number is no longer current.
    uint64_t roomGeneration = 0;

    void Emit(TransportEvent e) {
        // The closure shares the inbox instead of capturing this, so an event still queued when
        // the transport is destroyed has a live deque to go into.
        dispatcher->Enqueue([inbox = inbox, e = std::move(e)]() mutable { inbox->push_back(std::move(e)); });
    }
    void Emit(TransportEvent::Kind kind, int code = 0, std::string message = {}) {
        TransportEvent e;
        e.kind = kind;
        e.code = code;
        e.message = std::move(message);
        Emit(std::move(e));
    }

    // Work for the network thread, which alone touches the sockets and the fields below io.
    void Post(std::function<void(Impl&)> fn) {
        // Closures run one after another in the order they were posted, but an HTTP answer comes
        // later than the closure that asked for it.
        asio::post(io, [this, fn = std::move(fn)] { fn(*this); });
    }

    void Http(http::verb verb, const std::string& target, std::string body, HttpExchange::Done done) {
        std::make_shared<HttpExchange>(io, std::move(done))->Run(host, port, verb, target, std::move(body));
    }

    // The connection is lost: sockets go, the client hears it once.
    void Lose(DisconnectCause cause) {
        // If the lobby and the room both break, the second call stops here, so one connection
        // gives one Disconnected.
        if (!connected) return;
        connected = false;
        // Makes the room's own close stale: if its socket carries 3 and this moves to 4, OnClosed
        // drops it and no RoomLeft follows the Disconnected.
        ++roomGeneration;
        for (auto* s : {&lobby, &room})
            if (*s) {
                (*s)->Close();
                // The socket lives on in its pending handlers until the closing handshake is over.
                s->reset();
            }
        Emit(TransportEvent::Kind::Disconnected, static_cast<int>(cause));
    }

    // Takes a seat reservation and opens its room socket; the first frame from the server is the join.
    void OpenSeat(const nlohmann::json& seat, bool isLobby) {
        const std::optional<wire::SeatEndpoint> at = wire::SeatEndpointOf(seat, host, port);
        if (!at) {
            Log::Warn("room server: unreadable seat reservation: {}", seat.dump().substr(0, 200));
            if (isLobby) return Lose(DisconnectCause::ServerLost);
            return Emit(TransportEvent::Kind::MatchFailed, kMatchUnreachable, "unreadable seat reservation");
        }
        auto socket = std::make_shared<RoomSocket>(io);
        // OnClosed does not compare numbers for a lobby, so its 0 is never looked at.
        const uint64_t generation = isLobby ? 0 : ++roomGeneration;
        (isLobby ? lobby : room) = socket;
        // A plain pointer is enough for the callbacks, because the destructor joins the network
        // thread before Impl is destroyed.
        Impl* self = this;
        // The callback is stored in the socket itself; a shared pointer in it would form a cycle
        // and the socket would never be freed.
        std::weak_ptr<RoomSocket> weak = socket;
        socket->Open(
            at->host, at->port, at->target,
            [self, isLobby](bool ok, std::string why) {
                // Success gives no event here. The lobby reports LobbyJoined on its join frame,
                // while a game room shows up first through its RoomMessage events.
                if (ok) return;
                Log::Warn("room server: socket failed: {}", why);
                if (isLobby)
                    self->Lose(DisconnectCause::ServerLost);
                else
                    self->Emit(TransportEvent::Kind::MatchFailed, kMatchUnreachable, why);
            },
            [self, isLobby, weak](std::string frame) { self->OnFrame(isLobby, weak.lock(), frame); },
            [self, isLobby, generation](int code, bool requested) {
                self->OnClosed(isLobby, generation, code, requested);
            });
    }

    void OnFrame(bool isLobby, const std::shared_ptr<RoomSocket>& socket, const std::string& bytes) {
        if (!socket) return;
        // One WebSocket message may hold several protocol frames. If decoding fails, none of them
        // is delivered.
        std::optional<std::vector<wire::Frame>> frames = wire::DecodeAll(bytes);
        if (!frames) {
            Log::Warn("room server: unreadable frame of {} bytes, dropped", bytes.size());
            return;
        }
        for (wire::Frame& f : *frames)
            OnMessage(isLobby, *socket, f);
    }

    void OnMessage(bool isLobby, RoomSocket& socket, wire::Frame& f) {
        switch (f.code) {
        case wire::kJoinRoom:
            // The join is answered with its own one-byte code, for lobby and game room alike.
            socket.Send(std::string(1, static_cast<char>(wire::kJoinRoom)));
            if (isLobby) Emit(TransportEvent::Kind::LobbyJoined);
            break;
        case wire::kError:
            Log::Warn("room server: error {}: {}", f.errorCode, f.errorMessage);
            break;
        case wire::kRoomData: {
            TransportEvent e;
            e.kind = isLobby ? TransportEvent::Kind::LobbyMessage : TransportEvent::Kind::RoomMessage;
            e.type = std::move(f.type);
            e.payload = std::move(f.payload);
            Emit(std::move(e));
            break;
        }
        default:
            break;
        }
    }

    // Decides whether a close ends just the room or the whole connection. A requested or consented
    // close gives RoomLeft and leaves the connection up; any other close of the current room goes
    // to Lose, which takes the lobby down too. A link that breaks with code 0 thus ends as
    // ServerLost.
    void OnClosed(bool isLobby, uint64_t generation, int code, bool requested) {
        if (isLobby) {
            lobby.reset();
            if (!requested) Lose(DisconnectCause::ServerLost);
            return;
        }
        if (generation != roomGeneration) return; // a room left before this one
        room.reset();
        if (requested || code == wire::kCloseConsented)
            Emit(TransportEvent::Kind::RoomLeft, code);
        else
            Lose(code == 4002 ? DisconnectCause::Refused : DisconnectCause::ServerLost);
    }
};

WebSocketTransport::WebSocketTransport(std::string host, int port) : impl_(std::make_unique<Impl>()) {
    impl_->host = std::move(host);
    impl_->port = port;
    impl_->dispatcher = MainThreadQueue();
    // Started last, so the network thread finds host, port and dispatcher already set and can read
    // them without a lock.
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

WebSocketTransport::~WebSocketTransport() {
    // Closing has to happen on the network thread. With the work guard gone, run() returns by
    // itself once the sockets have finished, which ends the wait below early; otherwise it lasts
    // about 300 ms (30 × 10 ms).
    impl_->Post([](Impl& i) {
        for (auto* s : {&i.lobby, &i.room})
            if (*s) (*s)->Close();
        i.work.reset();
    });
    // Closing handshakes get a moment; then the loop stops regardless.
    for (int wait = 0; wait < 30 && !impl_->io.stopped(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    impl_->io.stop();
    // Must come before Impl is destroyed, since handlers on that thread use it.
    impl_->thread.join();
}

// Opens no lasting connection: a 200 from the health path is what sets connected. Without an
// answer ConnectFailed carries 0 and the network error; an answer of 503 carries 503 and "server
// answered 503".
void WebSocketTransport::Connect(const std::string& version, const std::string& playerName) {
    impl_->Post([version, playerName](Impl& i) {
        i.version = version;
        i.playerName = playerName;
        i.Http(http::verb::get, "/rooms/health", {}, [&i](int status, std::string, std::string error) {
            if (status == 200) {
                i.connected = true;
                i.Emit(TransportEvent::Kind::Connected);
            } else {
                i.Emit(TransportEvent::Kind::ConnectFailed, status,
                       error.empty() ? "server answered " + std::to_string(status) : error);
            }
        });
    });
}

void WebSocketTransport::Disconnect() {
    impl_->Post([](Impl& i) { i.Lose(DisconnectCause::ClientRequest); });
}

void WebSocketTransport::JoinLobby() {
    impl_->Post([](Impl& i) {
        // Called right after Connect this may run before the health answer and then do nothing, so
        // the caller has to wait for Connected.
        if (!i.connected || i.lobby) return;
        const nlohmann::json body{{"filter", {{"name", "game"}, {"metadata", {{"version", i.version}}}}}};
        i.Http(http::verb::post, "/matchmake/joinOrCreate/lobby", body.dump(),
               [&i](int status, std::string answer, std::string error) {
                   // With exceptions off, bad or empty text gives a value that is no object. A
                   // throw here would leave run() and terminate the process.
                   const nlohmann::json seat = nlohmann::json::parse(answer, nullptr, false);
                   if (status != 200 || !seat.is_object() || !seat.contains("sessionId")) {
                       Log::Warn("room server: lobby refused: {}", error.empty() ? answer.substr(0, 200) : error);
                       return i.Lose(DisconnectCause::ServerLost);
                   }
                   // Disconnect may have run while the request was under way; the seat is then
                   // left unused.
                   if (i.connected) i.OpenSeat(seat, true);
               });
    });
}

void WebSocketTransport::LeaveLobby() {
    impl_->Post([](Impl& i) {
        if (!i.lobby) return;
        i.lobby->Close();
        // OnClosed stays silent for this socket because Close marked it as requested.
        i.lobby.reset();
    });
}

void WebSocketTransport::Matchmake(const MatchRequest& request) {
    impl_->Post([request](Impl& i) {
        if (!i.connected) return i.Emit(TransportEvent::Kind::MatchFailed, kMatchUnreachable, "not connected");
        // The previous room is closed before the request goes out, so a refused match does not
        // bring the player back to it.
        if (i.room) {
            i.room->Close();
            i.room.reset();
        }
        nlohmann::json body{{"version", request.version}, {"name", request.playerName}};
        if (!request.roomName.empty()) body["roomName"] = request.roomName;
        const RoomOptions& o = request.options;
        body["options"] = {{"maxPlayers", o.maxPlayers},
                           {"open", o.isOpen},
                           {"props", ToJson(NetValue(o.customProperties))},
                           {"listed", ToJson(o.listedProperties)},
                           {"ownedCalls", ToJson(o.ownedCalls)}};
        // Sent even when empty, as {}.
        body["expected"] = ToJson(NetValue(request.expected));
        body["maxPlayers"] = request.expectedMaxPlayers;
        i.Http(http::verb::post, MethodPath(request.method), body.dump(),
               [&i](int status, std::string answer, std::string error) {
                   const nlohmann::json seat = nlohmann::json::parse(answer, nullptr, false);
                   if (status == 0) return i.Emit(TransportEvent::Kind::MatchFailed, kMatchUnreachable, error);
                   // Success is judged by the sessionId, not by the status. An answer of 409 with
                   // code 4212 and error "full" gives MatchFailed with 4212 and "full"; a 502 with
                   // an HTML page gives 502 and "unreadable answer".
                   if (!seat.is_object() || !seat.contains("sessionId")) {
                       const int code = seat.is_object() && seat.value("code", nlohmann::json()).is_number_integer()
                                            ? seat["code"].get<int>()
                                            : status;
                       const std::string why = seat.is_object() && seat.value("error", nlohmann::json()).is_string()
                                                   ? seat["error"].get<std::string>()
                                                   : "unreadable answer";
                       return i.Emit(TransportEvent::Kind::MatchFailed, code, why);
                   }
                   if (i.connected) i.OpenSeat(seat, false);
               });
    });
}

void WebSocketTransport::SendBytes(const std::string& type, const std::string& bytes) {
    // Encoded on the calling thread, so the closure owns its frame and the caller's strings may go
    // away.
    impl_->Post([frame = wire::EncodeRoomBytes(type, bytes)](Impl& i) {
        if (i.room) i.room->Send(frame);
    });
}

void WebSocketTransport::LeaveRoom() {
    impl_->Post([](Impl& i) {
        if (!i.room) return;
        // Only asks to leave and keeps the socket. RoomLeft follows when the server closes it with
        // the consented code.
        i.room->Send(std::string(1, static_cast<char>(wire::kLeaveRoom)));
    });
}

// Appends to out without clearing it. It has to run on the main thread, where the dispatcher fills
// the inbox, as there is no lock.
void WebSocketTransport::Poll(std::vector<TransportEvent>& out) {
    while (!impl_->inbox->empty()) {
        out.push_back(std::move(impl_->inbox->front()));
        impl_->inbox->pop_front();
    }
}

} // namespace engine::net
