#pragma once
// The receiver's rule for a remote call: who may send it and the type and range of each argument.
// A call that breaks its rule is logged (once per sender and name) and dropped.
#include "platform/net/NetValue.h"

#include <string>
#include <vector>

namespace engine::net {

enum class CallSender {
    Anyone,
    Owner,  // the client that controls the view (its owner, or the master for room and scene views)
    Master, // the master client
};

struct ArgSpec {
    enum class Kind { Bool, Int, Float, String, Vector3, IntArray, Any };
    Kind kind = Kind::Any;
    double min = 0.0, max = 0.0; // Int and Float ranges; IntArray element range
    size_t maxLength = 0;        // String length in bytes, IntArray length

    static ArgSpec Bool() { return {Kind::Bool}; }
    static ArgSpec Int(double lo, double hi) { return {Kind::Int, lo, hi}; }
    static ArgSpec Float(double lo, double hi) { return {Kind::Float, lo, hi}; }
    static ArgSpec String(size_t maxLen) { return {Kind::String, 0, 0, maxLen}; }
    static ArgSpec Position(float limit) { return {Kind::Vector3, -limit, limit}; }
    static ArgSpec IntArray(size_t maxLen, double lo, double hi) { return {Kind::IntArray, lo, hi, maxLen}; }
    static ArgSpec AnyValue() { return {Kind::Any}; }
    // A view id allocated by a client.
    static ArgSpec ViewId();
};

struct CallRule {
    CallSender sender = CallSender::Anyone;
    std::vector<ArgSpec> args;
};

// Empty when the values fit the specs (same count, types, ranges); otherwise what is wrong.
std::string CheckArgs(const std::vector<ArgSpec>& specs, const NetArgs& values);

} // namespace engine::net
