/*
 * Turns JSON text into a validated SkeletonData, or into a reason for refusing it. ReadFile
 * fetches the text and hands it to Parse, which runs ReadSkeleton and then Validate. The Read
 * functions go down the document and pass along `where`, the path of the value in hand, so that a
 * fault can name its place. Faults travel as exceptions from any depth and are turned into the
 * error string in Parse, so none of the helpers needs to return a status. Shape and type are
 * checked here, while references, duplicates and most ranges are left to Validate.
 */
#include "platform/anim/SkeletonJson.h"

#include "platform/core/DataFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

// A type of its own, so that Parse can tell a broken file rule from an error of the JSON library
// and pass the message on unchanged.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty `where` stands for the root, whose faults carry no path: "has no \"slots\"" rather than
// ": has no \"slots\"".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw Fault(where.empty() ? what : where + ": " + what);
}

// Needs an object: asking an array's iterator for its key throws inside the JSON library. Callers
// therefore run Object first, which gives the clearer message.
void OnlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed)
            known = known || it.key() == a;
        if (!known) Fail(where, "unknown key '" + it.key() + "'");
    }
}

// Returns its argument by reference, not a copy, so a caller can check and use a value in one
// expression.
const json& Object(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "must be an object");
    return j;
}

std::string String(const json& j, const std::string& where) {
    if (!j.is_string()) Fail(where, "must be a string");
    return j.get<std::string>();
}

std::string Name(const json& j, const std::string& where) {
    std::string s = String(j, where);
    if (s.empty()) Fail(where, "must not be empty");
    return s;
}

// Whole numbers are accepted as well. The range is checked on the double, because converting a
// value beyond float's range is undefined; 1e39 is refused here.
float Number(const json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "must be a number");
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) Fail(where, "is out of range");
    return static_cast<float>(v);
}

// 1.0 is refused, since the parser stores it as a floating-point number. Reading into long long
// first lets 3000000000 be seen as too large before it is narrowed to int.
int Integer(const json& j, const std::string& where) {
    if (!j.is_number_integer()) Fail(where, "must be a whole number");
    const auto v = j.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail(where, "is out of range");
    return static_cast<int>(v);
}

Color HexColor(const json& j, const std::string& where) {
    const std::string s = String(j, where);
    // The size is tested first, so s[0] is read only from a string that has characters. The digit
    // search starts at 1 to skip the '#'.
    const bool shaped = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) Fail(where, "must be \"#rrggbb\" or \"#rrggbbaa\"");
    // Two hex digits starting at i, scaled to 0..1. "#c0c8d0" gives 192/255, 200/255 and 208/255,
    // about 0.75, 0.78 and 0.82, with alpha 1 because there is no fourth pair.
    auto channel = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.f; };
    return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.f};
}

Attachment ReadAttachment(const json& j, const std::string& where) {
    Attachment a;
    // The short form, a bare name, leaves width and height at 0 and the colour unset, which tells
    // the renderer to use its defaults.
    if (j.is_string()) {
        a.name = Name(j, where);
        return a;
    }
    Object(j, where);
    OnlyKeys(j, where, {"name", "width", "height", "color"});
    // The contains test has to come before the access: operator[] on a const json value is
    // undefined for a key that is not there.
    if (!j.contains("name")) Fail(where, "has no \"name\"");
    a.name = Name(j["name"], where + ".name");
    if (j.contains("width")) a.width = Number(j["width"], where + ".width");
    if (j.contains("height")) a.height = Number(j["height"], where + ".height");
    if (j.contains("color")) a.color = HexColor(j["color"], where + ".color");
    return a;
}

SlotData ReadSlot(const json& j, const std::string& where) {
    Object(j, where);
    OnlyKeys(j, where, {"name", "attachment", "attachments", "at"});
    if (!j.contains("name")) Fail(where, "has no \"name\"");
    SlotData slot;
    slot.name = Name(j["name"], where + ".name");
    if (j.contains("attachments")) {
        const json& list = j["attachments"];
        if (!list.is_array()) Fail(where + ".attachments", "must be an array");
        for (size_t i = 0; i < list.size(); ++i)
            slot.attachments.push_back(ReadAttachment(list[i], where + ".attachments[" + std::to_string(i) + "]"));
    }
    // A missing key and null both leave the slot empty at first, but an empty string is a fault.
    // Whether the slot declares this attachment is checked in Validate.
    if (j.contains("attachment") && !j["attachment"].is_null())
        slot.defaultAttachment = Name(j["attachment"], where + ".attachment");
    if (j.contains("at")) {
        const json& at = j["at"];
        if (!at.is_array() || at.size() != 2) Fail(where + ".at", "must be [x, y]");
        slot.at = Vector2{Number(at[0], where + ".at[0]"), Number(at[1], where + ".at[1]")};
    }
    return slot;
}

// The keys are slot names, so there is no fixed set to hold them to; Validate finds the ones that
// match no slot.
SkinData ReadSkin(const std::string& skinName, const json& j, const std::string& where) {
    Object(j, where);
    SkinData skin{skinName, {}};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = where + "." + it.key();
        // Null becomes the empty name that empties the slot. An empty string in the file is
        // refused by Name, so null is the only way to ask for this.
        skin.entries.push_back({it.key(), it->is_null() ? std::string() : Name(*it, at)});
    }
    return skin;
}

AnimationEvent ReadEvent(const json& j, const std::string& where) {
    Object(j, where);
    OnlyKeys(j, where, {"name", "time", "int", "float", "string"});
    if (!j.contains("name")) Fail(where, "has no \"name\"");
    if (!j.contains("time")) Fail(where, "has no \"time\"");
    AnimationEvent e;
    e.name = Name(j["name"], where + ".name");
    // Only the type and float range are checked here. The limit 0..duration belongs to the
    // animation and is applied in Validate.
    e.time = Number(j["time"], where + ".time");
    if (j.contains("int")) e.intValue = Integer(j["int"], where + ".int");
    if (j.contains("float")) e.floatValue = Number(j["float"], where + ".float");
    if (j.contains("string")) e.stringValue = String(j["string"], where + ".string");
    return e;
}

AnimationData ReadAnimation(const std::string& animName, const json& j, const std::string& where) {
    Object(j, where);
    OnlyKeys(j, where, {"duration", "loop", "events"});
    if (!j.contains("duration")) Fail(where, "has no \"duration\"");
    AnimationData anim;
    anim.name = animName;
    anim.duration = Number(j["duration"], where + ".duration");
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) Fail(where + ".loop", "must be true or false");
        anim.loop = j["loop"].get<bool>();
    }
    if (j.contains("events")) {
        const json& list = j["events"];
        if (!list.is_array()) Fail(where + ".events", "must be an array");
        for (size_t i = 0; i < list.size(); ++i)
            anim.events.push_back(ReadEvent(list[i], where + ".events[" + std::to_string(i) + "]"));
    }
    return anim;
}

// The name comes from the caller, so a "name" key at the root is an unknown key and a fault.
SkeletonData ReadSkeleton(const json& root, const std::string& name) {
    Object(root, "");
    OnlyKeys(root, "", {"scale", "slots", "skins", "animations"});
    SkeletonData data;
    data.name = name;
    if (root.contains("scale")) data.scale = Number(root["scale"], "scale");
    if (!root.contains("slots")) Fail("", "has no \"slots\"");
    const json& slots = root["slots"];
    if (!slots.is_array()) Fail("slots", "must be an array");
    // An array keeps the file's order, which is the draw order. Skins and animations are JSON
    // objects, which this json type walks in key order, not file order.
    for (size_t i = 0; i < slots.size(); ++i)
        data.slots.push_back(ReadSlot(slots[i], "slots[" + std::to_string(i) + "]"));
    // Object returns a reference to the same element, so begin and end belong to one container.
    if (root.contains("skins"))
        for (auto it = Object(root["skins"], "skins").begin(); it != root["skins"].end(); ++it)
            data.skins.push_back(ReadSkin(it.key(), *it, "skins." + it.key()));
    if (!root.contains("animations")) Fail("", "has no \"animations\"");
    const json& anims = Object(root["animations"], "animations");
    // Validate does not test for this, so an empty set is caught only here. An empty slots array
    // is allowed.
    if (anims.empty()) Fail("animations", "must hold at least one animation");
    for (auto it = anims.begin(); it != anims.end(); ++it)
        data.animations.push_back(ReadAnimation(it.key(), *it, "animations." + it.key()));
    return data;
}

} // namespace

// On success `error` is left untouched, so callers must judge by the returned optional and not by
// the string.
std::optional<SkeletonData> SkeletonJson::Parse(const std::string& text, const std::string& name, std::string& error) {
    try {
        SkeletonData data = ReadSkeleton(json::parse(text), name);
        // Validate also sorts the events, so it must run before the data is handed out.
        if (auto fault = data.Validate()) {
            error = *fault;
            return std::nullopt;
        }
        // The handlers below run from the most specific type to the most general. parse_error
        // derives from json::exception, and that from std::exception, so another order would hide
        // the narrower messages.
        return data;
    } catch (const Fault& f) {
        error = f.what();
    } catch (const json::parse_error& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
    } catch (const json::exception& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = std::string("cannot be read (") + e.what() + ")";
    }
    return std::nullopt;
}

std::optional<SkeletonData> SkeletonJson::ReadFile(const std::filesystem::path& file, const std::string& name,
                                                   std::string& error) {
    // A failed read is reported through the same `error` string, so callers handle a missing file
    // and a malformed one alike.
    DataFile read = DataFile::Read(file);
    if (read.status != DataFile::Status::Read) {
        error = "cannot be read (" + read.error + ")";
        return std::nullopt;
    }
    return Parse(read.text, name, error);
}

} // namespace engine
