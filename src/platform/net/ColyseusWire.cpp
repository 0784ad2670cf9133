/*
 * Packs and unpacks the messages of a room socket and works out where that socket connects.
 * DecodeAll looks for a batch and otherwise hands the whole input to Decode, which reads one
 * frame. Both pass one offset through successive unpack calls, so the reads must stay in wire
 * order. SeatEndpointOf stands apart from the frames: it checks the names in a reservation before
 * joining them into a target.
 */
#include "platform/net/ColyseusWire.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>

namespace engine::net::wire {

// payloadBytes must already be packed: it is appended untouched behind the code byte and the
// packed type.
std::string EncodeRoomBytes(const std::string& type, const std::string& payloadBytes) {
    std::string out(1, static_cast<char>(kRoomDataBytes));
    out += PackValue(NetValue(type));
    out += payloadBytes;
    return out;
}

std::optional<Frame> Decode(const std::string& bytes) {
    if (bytes.empty()) return std::nullopt;
    Frame f;
    // The cast through unsigned char keeps codes above 127 from turning negative where char is
    // signed.
    f.code = static_cast<Code>(static_cast<unsigned char>(bytes[0]));
    size_t offset = 1;
    switch (f.code) {
    case kJoinRoom:
    case kLeaveRoom:
        return f;
    case kError: {
        std::optional<NetValue> code = UnpackValue(bytes, offset);
        if (!code || !code->IsNumber()) return std::nullopt;
        f.errorCode = code->AsInt();
        // The message is optional: an error with only a number is still a valid frame, with
        // errorMessage left empty.
        if (std::optional<NetValue> message = UnpackValue(bytes, offset)) f.errorMessage = message->AsString();
        return f;
    }
    case kRoomData: {
        std::optional<NetValue> type = UnpackValue(bytes, offset);
        if (!type || (type->type() != NetType::String && !type->IsNumber())) return std::nullopt;
        // A numeric type is turned into its decimal text, so type 7 reads as "7" and callers
        // compare strings only.
        f.type = type->type() == NetType::String ? type->AsString() : std::to_string(type->AsInt());
        // A message may end after its type; the payload is then empty.
        if (offset == bytes.size()) return f;
        std::optional<NetValue> payload = UnpackValue(bytes, offset);
        // Bytes left over after the payload refuse the whole frame.
        if (!payload || offset != bytes.size()) return std::nullopt;
        if (payload->type() == NetType::Array)
            f.payload = std::get<NetArgs>(std::move(payload->value));
        else
            f.payload.push_back(std::move(*payload));
        return f;
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<Frame>> DecodeAll(const std::string& bytes) {
    size_t offset = 1;
    std::optional<NetValue> type;
    // The order of these tests matters: the empty check guards bytes[0], and the unpack inside the
    // condition leaves offset just past the type, where UnpackItems starts. Decode starts over
    // with its own offset.
    if (bytes.empty() || static_cast<unsigned char>(bytes[0]) != kRoomData || !(type = UnpackValue(bytes, offset)) ||
        type->type() != NetType::String || type->AsString() != kBatchType) {
        std::optional<Frame> f = Decode(bytes);
        if (!f) return std::nullopt;
        return std::vector<Frame>{std::move(*f)};
    }
    // One member's messages of a turn come from several senders: a bad one is dropped alone, so one sender's
    // malformed message costs no one else theirs.
    std::optional<std::vector<std::optional<NetValue>>> items = UnpackItems(bytes, offset);
    // A broken list, or bytes after it, refuses the whole batch, unlike a single bad item.
    if (!items || offset != bytes.size()) return std::nullopt;
    std::vector<Frame> out;
    out.reserve(items->size());
    size_t dropped = 0;
    for (std::optional<NetValue>& item : *items) {
        // Null for an item that could not be read or is not an array; the test below checks for
        // null before it looks at the size.
        NetArgs* pair = item && item->type() == NetType::Array ? &std::get<NetArgs>(item->value) : nullptr;
        if (!pair || pair->size() != 2 || (*pair)[0].type() != NetType::String) {
            ++dropped;
            continue;
        }
        Frame m;
        m.type = (*pair)[0].AsString();
        if ((*pair)[1].type() == NetType::Array)
            m.payload = std::get<NetArgs>(std::move((*pair)[1].value));
        else
            m.payload.push_back(std::move((*pair)[1]));
        out.push_back(std::move(m));
    }
    if (dropped > 0)
        Log::Warn("room server: {} of {} messages of a batch are not [type, payload] or hold a value outside the "
                  "protocol, dropped; the rest are read",
                  dropped, items->size());
    // May be empty, when every item was dropped; that is not the nullopt of a refused frame.
    return out;
}

namespace {

// Ids and host names of the server: letters, digits and "-_.", nothing a URL would read otherwise.
bool IsPlainName(const std::string& s) {
    if (s.empty() || s.size() > 255) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

// The result points into the JSON value itself, so it is valid only while that value lives
// unchanged.
const std::string* StringAt(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

} // namespace

std::optional<SeatEndpoint> SeatEndpointOf(const nlohmann::json& seat, const std::string& host, int port) {
    const auto room = seat.is_object() ? seat.find("room") : seat.end();
    if (!seat.is_object() || room == seat.end()) return std::nullopt;
    const std::string* processId = StringAt(*room, "processId");
    const std::string* roomId = StringAt(*room, "roomId");
    const std::string* sessionId = StringAt(seat, "sessionId");
    if (!processId || !roomId || !sessionId || !IsPlainName(*processId) || !IsPlainName(*roomId) ||
        !IsPlainName(*sessionId))
        return std::nullopt;
    // The default target, on the host that answered: process "p1", room "r1" and session "s1" give
    // "/p1/r1?sessionId=s1".
    SeatEndpoint e{host, port, "/" + *processId + "/" + *roomId + "?sessionId=" + *sessionId};
    if (room->contains("publicAddress")) {
        const std::string* address = StringAt(*room, "publicAddress");
        if (!address) return std::nullopt;
        // Splits at the first slash, then at the last colon before it. "game:81/eu/" gives host
        // "game", port 81 and path "/eu/"; the trimming below makes that "/eu", and the target
        // becomes "/eu/p1/r1?sessionId=s1".
        const size_t slash = address->find('/');
        const std::string hostPort = address->substr(0, slash);
        std::string path = slash == std::string::npos ? std::string() : address->substr(slash);
        const size_t colon = hostPort.rfind(':');
        e.host = hostPort.substr(0, colon);
        // An address without a port means 80, not the port passed in.
        e.port = 80;
        if (colon != std::string::npos) {
            const char* first = hostPort.data() + colon + 1;
            const char* last = hostPort.data() + hostPort.size();
            const auto [end, error] = std::from_chars(first, last, e.port);
            // The digits must fill the whole rest: "80x" stops early and an empty port has none,
            // so both are refused.
            if (error != std::errc() || end != last || first == last || e.port < 1 || e.port > 65535)
                return std::nullopt;
        }
        if (!IsPlainName(e.host)) return std::nullopt;
        for (char c : path)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '-' && c != '_' && c != '.')
                return std::nullopt;
        // The target already begins with a slash, so trailing ones would double it.
        while (!path.empty() && path.back() == '/')
            path.pop_back();
        e.target = path + e.target;
    }
    return e;
}

} // namespace engine::net::wire
