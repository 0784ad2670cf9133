#include "platform/net/ColyseusWire.h"

namespace engine::net::wire {

std::string EncodeRoomBytes(const std::string& type, const std::string& payloadBytes) {
    std::string out(1, static_cast<char>(kRoomDataBytes));
    out += PackValue(NetValue(type));
    out += payloadBytes;
    return out;
}

std::optional<Frame> Decode(const std::string& bytes) {
    if (bytes.empty()) return std::nullopt;
    Frame f;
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
        if (std::optional<NetValue> message = UnpackValue(bytes, offset)) f.errorMessage = message->AsString();
        return f;
    }
    case kRoomData: {
        std::optional<NetValue> type = UnpackValue(bytes, offset);
        if (!type || (type->type() != NetType::String && !type->IsNumber())) return std::nullopt;
        f.type = type->type() == NetType::String ? type->AsString() : std::to_string(type->AsInt());
        if (offset == bytes.size()) return f;
        std::optional<NetValue> payload = UnpackValue(bytes, offset);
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

} // namespace engine::net::wire
