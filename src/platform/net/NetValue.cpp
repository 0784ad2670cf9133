/*
 * Converts NetValue trees to msgpack bytes and back, and gives typed reads, comparison and
 * property updates on them. Packing walks the tree recursively and checks nothing; the checks sit
 * on the reading side, where the msgpack parser first applies size limits and Convert then copies
 * its objects into NetValues, refusing what the protocol does not allow. The readers do not fail:
 * a wrong type yields a default. Property sets treat nil as "no such key" both when tested and
 * when applied.
 */
#include "platform/net/NetValue.h"

#include <msgpack.hpp>

#include <cmath>
#include <limits>

namespace engine::net {
namespace {

const std::string kEmptyString;
const NetArgs kEmptyArray;
const Properties kEmptyMap;
// Counts levels below the outermost value, which is level 0, so nine nested arrays pass if the
// innermost is empty, while a number inside that one is at level 9 and is refused.
constexpr int kMaxDepth = 8;

// The switch relies on NetType listing its members in the order of the variant's alternatives, as
// type() is just the variant's index. Reordering one without the other would make std::get throw
// here.
void Pack(msgpack::packer<msgpack::sbuffer>& pk, const NetValue& v) {
    switch (v.type()) {
    case NetType::Nil:
        pk.pack_nil();
        break;
    case NetType::Bool:
        pk.pack(std::get<bool>(v.value));
        break;
    case NetType::Int:
        pk.pack(std::get<int64_t>(v.value));
        break;
    case NetType::Float:
        pk.pack(std::get<double>(v.value));
        break;
    case NetType::String:
        pk.pack(std::get<std::string>(v.value));
        break;
    case NetType::Array: {
        const auto& a = std::get<NetArgs>(v.value);
        pk.pack_array(static_cast<uint32_t>(a.size()));
        for (const NetValue& e : a)
            Pack(pk, e);
        break;
    }
    case NetType::Map: {
        const auto& m = std::get<Properties>(v.value);
        pk.pack_map(static_cast<uint32_t>(m.size()));
        for (const auto& [k, e] : m) {
            pk.pack(k);
            Pack(pk, e);
        }
        break;
    }
    }
}

// Copies everything out of the parsed object, strings included, because the parser's memory is
// released when the caller returns. On false, out is not to be used.
bool Convert(const msgpack::object& o, NetValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    switch (o.type) {
    case msgpack::type::NIL:
        out = NetValue();
        return true;
    case msgpack::type::BOOLEAN:
        out = NetValue(o.via.boolean);
        return true;
    case msgpack::type::POSITIVE_INTEGER:
        // A larger unsigned value would turn negative in the cast: 2^63 would become the lowest
        // int64_t.
        if (o.via.u64 > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = NetValue(static_cast<int64_t>(o.via.u64));
        return true;
    case msgpack::type::NEGATIVE_INTEGER:
        out = NetValue(o.via.i64);
        return true;
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64:
        // msgpack keeps 32-bit floats in f64 as well, so one read serves both. NaN and infinity
        // are refused; a NaN would not even equal itself in a property comparison.
        if (!std::isfinite(o.via.f64)) return false;
        out = NetValue(o.via.f64);
        return true;
    case msgpack::type::STR:
        out = NetValue(std::string(o.via.str.ptr, o.via.str.size));
        return true;
    case msgpack::type::ARRAY: {
        NetArgs a(o.via.array.size);
        for (uint32_t i = 0; i < o.via.array.size; ++i)
            if (!Convert(o.via.array.ptr[i], a[i], depth + 1)) return false;
        out = NetValue(std::move(a));
        return true;
    }
    case msgpack::type::MAP: {
        Properties m;
        for (uint32_t i = 0; i < o.via.map.size; ++i) {
            const msgpack::object_kv& kv = o.via.map.ptr[i];
            if (kv.key.type != msgpack::type::STR) return false;
            NetValue e;
            if (!Convert(kv.val, e, depth + 1)) return false;
            // A key that occurs twice in the bytes keeps its last value.
            m[std::string(kv.key.via.str.ptr, kv.key.via.str.size)] = std::move(e);
        }
        out = NetValue(std::move(m));
        return true;
    }
    case msgpack::type::EXT:
        // The server's room listings carry their creation date as an extension: read as nil.
        out = NetValue();
        return true;
    default:
        return false; // bin is not part of the protocol
    }
}

} // namespace

// Vectors have no type of their own, so any array of exactly three numbers counts as one, ints
// included.
bool NetValue::IsVector3() const {
    if (type() != NetType::Array) return false;
    const NetArgs& a = AsArray();
    return a.size() == 3 && a[0].IsNumber() && a[1].IsNumber() && a[2].IsNumber();
}

bool NetValue::AsBool() const { return type() == NetType::Bool && std::get<bool>(value); }

// Fractions are cut towards zero: 2.7 gives 2 and -2.7 gives -2.
int64_t NetValue::AsInt64() const {
    if (type() == NetType::Int) return std::get<int64_t>(value);
    if (type() == NetType::Float) {
        const double d = std::get<double>(value);
        // Casting a double outside the int64_t range is undefined, so values from 9.2e18 up, a
        // little short of 2^63, go straight to the limit.
        if (d >= 9.2e18 || d <= -9.2e18)
            return d > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(d);
    }
    return 0;
}

// Clamps instead of wrapping: 3000000000 reads as 2147483647.
int NetValue::AsInt() const {
    const int64_t i = AsInt64();
    if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(i);
}

double NetValue::AsDouble() const {
    if (type() == NetType::Float) return std::get<double>(value);
    if (type() == NetType::Int) return static_cast<double>(std::get<int64_t>(value));
    return 0.0;
}

float NetValue::AsFloat() const { return static_cast<float>(AsDouble()); }

// Returns a reference into this value, or to a shared empty string for another type. The reference
// is good only while the value lives unchanged; AsArray and AsMap work the same way.
const std::string& NetValue::AsString() const {
    return type() == NetType::String ? std::get<std::string>(value) : kEmptyString;
}

Vector3 NetValue::AsVector3() const {
    if (!IsVector3()) return {};
    const NetArgs& a = AsArray();
    return {a[0].AsFloat(), a[1].AsFloat(), a[2].AsFloat()};
}

const NetArgs& NetValue::AsArray() const { return type() == NetType::Array ? std::get<NetArgs>(value) : kEmptyArray; }

const Properties& NetValue::AsMap() const { return type() == NetType::Map ? std::get<Properties>(value) : kEmptyMap; }

// The rule for numbers also holds inside containers, since comparing the variants comes back here
// for each element: [2] equals [2.0]. Otherwise different types are unequal.
bool NetValue::operator==(const NetValue& o) const {
    if (IsNumber() && o.IsNumber()) return AsDouble() == o.AsDouble();
    return value == o.value;
}

const char* TypeName(NetType t) {
    switch (t) {
    case NetType::Nil:
        return "nil";
    case NetType::Bool:
        return "bool";
    case NetType::Int:
        return "int";
    case NetType::Float:
        return "float";
    case NetType::String:
        return "string";
    case NetType::Array:
        return "array";
    case NetType::Map:
        return "map";
    }
    return "?";
}

// Expecting {a: nil, b: 2} holds for {b: 2.0} but not for {a: 1, b: 2}. An empty expectation holds
// for any set.
bool ExpectedHold(const Properties& current, const Properties& expected) {
    for (const auto& [key, want] : expected) {
        auto it = current.find(key);
        if (want.IsNil() ? it != current.end() : it == current.end() || !(it->second == want)) return false;
    }
    return true;
}

// Keys that are not in the change stay: {a: 1, b: 2} changed by {a: nil, c: 3} becomes {b: 2, c:
// 3}. Removing an absent key does nothing.
void ApplyProperties(Properties& target, const Properties& change) {
    for (const auto& [key, value] : change) {
        if (value.IsNil())
            target.erase(key);
        else
            target[key] = value;
    }
}

std::string PackValues(const NetArgs& values) {
    msgpack::sbuffer buf;
    msgpack::packer<msgpack::sbuffer> pk(buf);
    pk.pack_array(static_cast<uint32_t>(values.size()));
    for (const NetValue& v : values)
        Pack(pk, v);
    return std::string(buf.data(), buf.size());
}

std::string PackValue(const NetValue& value) {
    msgpack::sbuffer buf;
    msgpack::packer<msgpack::sbuffer> pk(buf);
    Pack(pk, value);
    return std::string(buf.data(), buf.size());
}

// Reads values packed back to back. PackValue(5) followed by PackValue("a") takes 1 and 2 bytes,
// so offset goes from 0 to 1 to 3.
std::optional<NetValue> UnpackValue(const std::string& bytes, size_t& offset) {
    if (offset >= bytes.size()) return std::nullopt;
    try {
        std::size_t at = offset;
        // Caps, in order: array items, map entries, string bytes, binary bytes, extension bytes
        // and nesting. The parser throws when one is exceeded or the bytes end early, and the
        // catch below turns that into nullopt.
        const msgpack::unpack_limit limit(4096, 1024, kMaxPackedSize, 0, 64, kMaxDepth + 1);
        msgpack::object_handle oh = msgpack::unpack(bytes.data(), bytes.size(), at, nullptr, nullptr, limit);
        NetValue v;
        if (!Convert(oh.get(), v, 0)) return std::nullopt;
        // Moved only after the conversion has succeeded, so a failed read can be retried from the
        // same place.
        offset = at;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::optional<NetValue>>> UnpackItems(const std::string& bytes, size_t& offset) {
    if (offset >= bytes.size()) return std::nullopt;
    try {
        std::size_t at = offset;
        const msgpack::unpack_limit limit(4096, 1024, kMaxPackedSize, 0, 64, kMaxDepth + 1);
        msgpack::object_handle oh = msgpack::unpack(bytes.data(), bytes.size(), at, nullptr, nullptr, limit);
        const msgpack::object& o = oh.get();
        if (o.type != msgpack::type::ARRAY) return std::nullopt;
        std::vector<std::optional<NetValue>> items(o.via.array.size);
        for (uint32_t i = 0; i < o.via.array.size; ++i) {
            NetValue v;
            // Elements start at level 1, as they would inside UnpackValue, so both allow the same
            // nesting. In [1, {2: 3}, "a"] the map has a key that is not a string, so only the
            // middle slot stays empty.
            if (Convert(o.via.array.ptr[i], v, 1)) items[i] = std::move(v);
        }
        offset = at;
        return items;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<NetArgs> UnpackValues(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > kMaxPackedSize) return std::nullopt;
    size_t offset = 0;
    std::optional<NetValue> v = UnpackValue(bytes, offset);
    // The whole input must be one array. An empty argument list still packs to a one-byte array,
    // which is why empty input can be refused above.
    if (!v || offset != bytes.size() || v->type() != NetType::Array) return std::nullopt;
    return std::get<NetArgs>(std::move(v->value));
}

} // namespace engine::net
