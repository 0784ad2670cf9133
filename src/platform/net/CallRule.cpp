/*
 * Checks the arguments of a remote call against the specs of its rule. CheckArgs compares the
 * counts first, then hands each value to CheckOne and stops at the first that fails, putting its
 * zero-based index before the reason. An empty string means success at both levels, so a refusal
 * must always carry text.
 */
#include "platform/net/CallRule.h"

#include "platform/net/ViewIds.h"

#include <spdlog/fmt/fmt.h>

namespace engine::net {
namespace {

// Both ends are included. A NaN fails the comparison and so counts as out of range.
bool InRange(double v, const ArgSpec& s) { return v >= s.min && v <= s.max; }

std::string CheckOne(const ArgSpec& s, const NetValue& v) {
    using K = ArgSpec::Kind;
    switch (s.kind) {
    case K::Any:
        return {};
    case K::Bool:
        return v.type() == NetType::Bool ? std::string{} : "expected bool";
    case K::Int:
        if (v.type() != NetType::Int) return "expected int";
        return InRange(v.AsDouble(), s) ? std::string{} : fmt::format("int {} out of range", v.AsInt64());
    case K::Float:
        if (!v.IsNumber()) return "expected float";
        return InRange(v.AsDouble(), s) ? std::string{} : fmt::format("float {} out of range", v.AsDouble());
    case K::String:
        if (v.type() != NetType::String) return "expected string";
        return v.AsString().size() <= s.maxLength ? std::string{} : "string too long";
    case K::Vector3:
        if (!v.IsVector3()) return "expected vector3";
        // The range holds for each component, not for the length: Position(50) takes (50, 50, 50)
        // and refuses (51, 0, 0).
        for (const NetValue& c : v.AsArray())
            if (!InRange(c.AsDouble(), s)) return "vector3 out of range";
        return {};
    case K::IntArray:
        if (v.type() != NetType::Array) return "expected int array";
        if (v.AsArray().size() > s.maxLength) return "int array too long";
        for (const NetValue& e : v.AsArray())
            if (e.type() != NetType::Int || !InRange(e.AsDouble(), s)) return "int array element out of range";
        return {};
    }
    // Reached only by a kind outside the enum, since every enumerator returns above.
    return "unknown spec";
}

} // namespace

ArgSpec ArgSpec::ViewId() { return Int(1, kMaxViewId); }

std::string CheckArgs(const std::vector<ArgSpec>& specs, const NetArgs& values) {
    if (specs.size() != values.size()) return fmt::format("expected {} arguments, got {}", specs.size(), values.size());
    for (size_t i = 0; i < specs.size(); ++i)
        if (std::string why = CheckOne(specs[i], values[i]); !why.empty())
            return fmt::format("argument {}: {}", i, why);
    return {};
}

} // namespace engine::net
