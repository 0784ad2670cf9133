/*
 * A request is checked, built into a Transfer and handed to the world's worker, whose thread runs
 * it in curl and posts the outcome to the main-thread queue. The handle and that queued task share
 * a State, which the worker itself does not write, so Done and Result take no lock and belong on
 * the main thread. A request refused up front gets a State that is already done and carries the
 * reason, so a caller treats both cases alike.
 */
#include "platform/web/WebRequest.h"

#include "platform/core/DataFile.h"
#include "platform/core/Dispatcher.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <thread>

namespace engine {

struct WebRequest::State {
    bool done = false;
    WebResult result;
};

namespace {

// Keeps alive what curl points into during one request. It is held by unique_ptr, so its address
// stays the same while ownership moves from Start to the worker.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string form; // curl reads the body from here while the transfer runs
    WebResult result;
    bool tooLarge = false;
    std::shared_ptr<WebRequest::State> state;

    ~Transfer() {
        curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

// curl delivers an answer in pieces. Exactly 1048576 bytes still fit; one more stops the transfer,
// and tooLarge keeps the real reason, since curl itself reports only a write error.
size_t Append(char* data, size_t size, size_t count, void* out) {
    auto* transfer = static_cast<Transfer*>(out);
    const size_t bytes = size * count;
    if (transfer->result.body.size() + bytes > WebRequest::kMaxAnswerBytes) {
        transfer->tooLarge = true;
        return 0; // aborts the transfer
    }
    transfer->result.body.append(data, bytes);
    return bytes;
}

// curl's global state belongs to the process, not to a world: every world's worker shares it (and the TLS
// library under it), so it is set up once, by whichever world asks first, and never torn down while a world on
// another thread may still run a transfer.
bool CurlReady() {
    // A static initialiser runs once even when several threads arrive together. A failure is
    // remembered as well, so later requests are refused.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// The one worker of this world: a curl multi handle driven on its own thread. Transfers are handed over under
// the lock and added to the multi handle on the worker, which alone touches it.
class WebWorker : public WorldService {
  public:
    WebWorker() : queue_(MainThreadQueue()) {
        multi_ = curl_multi_init();
        // Started in the body, when multi_ exists and the members declared after thread_ are
        // initialised too.
        thread_ = std::thread([this] { Run(); });
    }

    // The wakeup cuts a sleeping poll short, and only after the join may this thread touch
    // running_ and multi_. Easy handles must leave the multi handle before they are cleaned up,
    // and the multi handle goes last. A cancelled transfer posts nothing, so its State stays not
    // done.
    ~WebWorker() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, transfer] : running_)
            curl_multi_remove_handle(multi_, easy);
        running_.clear();
        incoming_.clear();
        curl_multi_cleanup(multi_);
    }

    void Add(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        // Without this a new transfer could wait for the poll to time out, up to a second. A
        // wakeup sent before the poll begins still counts.
        curl_multi_wakeup(multi_);
    }

  private:
    void Run() {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
                for (auto& transfer : incoming_) {
                    CURL* easy = transfer->easy;
                    // Append receives this address; moving the unique_ptr into running_ below does
                    // not change it.
                    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
                    curl_multi_add_handle(multi_, easy);
                    running_.emplace(easy, std::move(transfer));
                }
                incoming_.clear();
            }
            int active = 0;
            curl_multi_perform(multi_, &active);
            int left = 0;
            // Finish removes the handle, after which msg may no longer be read, so its fields are
            // passed by value.
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
                if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    // An oversized answer also ends in a curl error, so tooLarge is tested first. A result starts
    // as failed and only the last branch clears that: status 399 succeeds, 400 fails but keeps its
    // body.
    void Finish(CURL* easy, CURLcode code) {
        auto it = running_.find(easy);
        if (it == running_.end()) return;
        // The local owner keeps the easy handle alive for the status query and frees it on return,
        // after it has left the multi handle.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        running_.erase(it);
        curl_multi_remove_handle(multi_, easy);

        WebResult& r = transfer->result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (transfer->tooLarge) {
            r.error = "the answer is larger than " + std::to_string(WebRequest::kMaxAnswerBytes) + " bytes";
            r.body.clear();
        } else if (code != CURLE_OK) {
            r.error = curl_easy_strerror(code);
        } else if (r.status >= 400) {
            r.error = "HTTP status " + std::to_string(r.status);
        } else {
            r.failed = false;
        }
        // The task owns the result and the State, so it works even if the Transfer or the caller's
        // handle is gone by then.
        queue_->Enqueue([state = transfer->state, result = std::move(r)]() mutable {
            state->result = std::move(result);
            state->done = true;
        });
    }

    std::shared_ptr<Dispatcher> queue_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::map<CURL*, std::unique_ptr<Transfer>> running_; // worker thread only
};

// A bundle of every public authority is about 200 KiB.
constexpr std::size_t kMaxCertificateBytes = 4u << 20;

std::shared_ptr<WebRequest::State> Refused(const std::string& url, const std::string& why) {
    Log::Error("web: refused to ask {}: {}", url, why);
    auto state = std::make_shared<WebRequest::State>();
    state->result.error = why;
    state->done = true;
    return state;
}

} // namespace

// Uses curl's own parser, so the check and the transfer read the host alike. No scheme is guessed:
// a URL without one is "not an address". An IPv6 host comes back in its brackets, hence "[::1]".
// WHY is written only on refusal.
bool WebRequest::Allowed(const std::string& url, std::string& why) {
    CURLU* parsed = curl_url();
    char* scheme = nullptr;
    char* host = nullptr;
    const bool readable = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                          curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                          curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    bool allowed = false;
    if (!readable) {
        why = "not an address";
    } else if (std::string(scheme) == "https") {
        allowed = true;
    } else if (std::string(scheme) != "http") {
        why = std::string("scheme ") + scheme + " is not allowed";
    } else if (const std::string name = host; name == "127.0.0.1" || name == "localhost" || name == "[::1]") {
        allowed = true;
    } else {
        why = "plain http is allowed only to the loopback host, not " + name;
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return allowed;
}

std::string WebRequest::Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, because a negative char would index before kHex. Byte 0xC3 becomes "%C3", and
        // a space becomes "%20", not "+".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

std::string WebRequest::EncodeForm(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Each pair adds at least "=", so the body is empty only before the first one: (a, "1 2"),
        // (b, "") gives "a=1%202&b=".
        if (!body.empty()) body += '&';
        body += Escape(name) + '=' + Escape(value);
    }
    return body;
}

WebRequest WebRequest::Get(const std::string& url, const Headers& headers, const WebOptions& options) {
    return Start(url, nullptr, headers, options);
}

WebRequest WebRequest::PostForm(const std::string& url, const Fields& fields, const Headers& headers,
                                const WebOptions& options) {
    const std::string form = EncodeForm(fields);
    return Start(url, &form, headers, options);
}

// A null FORM means GET. Until Add, only this thread touches the transfer, and an early return
// frees it through its destructor.
WebRequest WebRequest::Start(const std::string& url, const std::string* form, const Headers& headers,
                             const WebOptions& options) {
    std::string why;
    if (!Allowed(url, why)) return WebRequest(Refused(url, why));
    // Negated so that NaN is refused along with zero and negative times.
    if (!(options.timeoutSeconds > 0.f)) return WebRequest(Refused(url, "no time to answer"));
    if (!CurlReady()) return WebRequest(Refused(url, "the web library did not start"));
    WebWorker& worker = World::Current().Service<WebWorker>();

    auto transfer = std::make_unique<Transfer>();
    transfer->state = std::make_shared<State>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy) return WebRequest(Refused(url, "no transfer handle"));
    CURL* easy = transfer->easy;
    for (const auto& [name, value] : headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    const auto timeout = static_cast<long>(options.timeoutSeconds * 1000.f);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Allowed has checked only the URL given, so curl must not move on to another one; a 302 comes
    // back as an ordinary answer.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) {
        // Read here, as every file the game takes data from: only a regular file, without waiting on a pipe.
        const DataFile certificates = DataFile::Read(options.caFile, kMaxCertificateBytes);
        if (certificates.status != DataFile::Status::Read)
            return WebRequest(Refused(
                url, "the certificate file " + options.caFile + " cannot be read: " +
                         (certificates.status == DataFile::Status::Missing ? "no such file" : certificates.error)));
        // curl copies the blob, so the file's text may go at the end of this block.
        curl_blob blob{const_cast<char*>(certificates.text.data()), certificates.text.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    // Keeps curl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
    if (form) {
        // curl does not copy POSTFIELDS and the caller's string ends with PostForm, so the body
        // must be in the Transfer before its pointer is handed over.
        transfer->form = *form;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->form.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->form.size()));
    }
    // Taken before the move below, which leaves transfer null.
    auto state = transfer->state;
    worker.Add(std::move(transfer));
    return WebRequest(state);
}

// A handle without a State, such as a moved-from one, counts as done, and Result then gives a
// default failed result.
bool WebRequest::Done() const { return !state_ || state_->done; }

const WebResult& WebRequest::Result() const {
    static const WebResult none;
    return state_ ? state_->result : none;
}

} // namespace engine
