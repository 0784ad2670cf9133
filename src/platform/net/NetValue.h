#pragma once
// Values that travel between clients: remote-call arguments, instantiation data, stream values,
// event content, custom properties and the room protocol itself. Plain msgpack on the wire (nil,
// bool, int, float, string, array, map), so the room server can read and forward every message; a
// Vector3 travels as an array of three numbers.
#include "platform/core/Vec.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::net {

enum class NetType { Nil, Bool, Int, Float, String, Array, Map };

struct NetValue;
using NetArgs = std::vector<NetValue>;
// Custom properties of a room or a player: a nil value removes the key.
using Properties = std::map<std::string, NetValue>;

struct NetValue {
    std::variant<std::monostate, bool, int64_t, double, std::string, NetArgs, Properties> value;

    NetValue() = default;
    NetValue(bool b) : value(b) {}
    NetValue(int i) : value(int64_t{i}) {}
    NetValue(int64_t i) : value(i) {}
    NetValue(float f) : value(double{f}) {}
    NetValue(double d) : value(d) {}
    NetValue(const char* s) : value(std::string(s)) {}
    NetValue(std::string s) : value(std::move(s)) {}
    NetValue(Vector3 v) : value(NetArgs{double{v.x}, double{v.y}, double{v.z}}) {}
    NetValue(NetArgs a) : value(std::move(a)) {}
    NetValue(Properties m) : value(std::move(m)) {}

    NetType type() const { return static_cast<NetType>(value.index()); }
    bool IsNil() const { return type() == NetType::Nil; }
    bool IsNumber() const { return type() == NetType::Int || type() == NetType::Float; }
    bool IsVector3() const;
    // Readers for a value whose type has been checked; a wrong type reads as the default.
    bool AsBool() const;
    int AsInt() const; // an integral float reads as an int, clamped to the int range
    int64_t AsInt64() const;
    float AsFloat() const; // an int reads as a float too
    double AsDouble() const;
    const std::string& AsString() const;
    Vector3 AsVector3() const;
    const NetArgs& AsArray() const;
    const Properties& AsMap() const;

    // Numbers compare by value (the server may send 2.0 back as 2).
    bool operator==(const NetValue& o) const;
};

const char* TypeName(NetType t);

// A conditional property set holds when each expected key has that value now (nil: absent).
bool ExpectedHold(const Properties& current, const Properties& expected);
// Applies a change: nil removes the key.
void ApplyProperties(Properties& target, const Properties& change);

// Packs values as one msgpack array. UnpackValues refuses (nullopt) malformed bytes, trailing bytes,
// types outside NetType, map keys that are not strings, nesting deeper than 8 and large input.
std::string PackValues(const NetArgs& values);
std::optional<NetArgs> UnpackValues(const std::string& bytes);
// One value at offset (advanced past it), with the same refusals; nullopt leaves offset as it was.
std::optional<NetValue> UnpackValue(const std::string& bytes, size_t& offset);
// An array at offset (advanced past it), each element read on its own: an element with one of the refusals
// above is nullopt and the others stand. nullopt (offset as it was) for bytes that hold no array.
std::optional<std::vector<std::optional<NetValue>>> UnpackItems(const std::string& bytes, size_t& offset);
// The msgpack bytes of one value.
std::string PackValue(const NetValue& value);
constexpr size_t kMaxPackedSize = 64 * 1024;

} // namespace engine::net
