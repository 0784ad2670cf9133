/*
 * Keeps an arena's stakes as one ordered list of (actor, side) entries and computes both pots from
 * it instead of storing them. Join only builds a proposal; the list grows when Accept finds a
 * change valid, or is replaced by Restore. Encode and Decode turn the list into the flat integer
 * array of the room property and back. Split divides the sum of both pots among players still
 * present.
 */
#include "arena/ArenaPots.h"

#include "platform/core/Log.h"

#include <algorithm>

using engine::net::NetArgs;
using engine::net::NetValue;
using engine::net::Properties;

namespace {

bool Present(const std::vector<int>& present, int actor) {
    return std::find(present.begin(), present.end(), actor) != present.end();
}

} // namespace

int ArenaPots::Stake(int modePlay) { return modePlay == 0 ? kCoinStake : kGemStake; }

const ArenaPots::Entry* ArenaPots::Find(int actor) const {
    for (const Entry& e : joined_)
        if (e.actor == actor) return &e;
    return nullptr;
}

// Counts every entry of the side, present or not, so a player who leaves still has a stake in the
// pot: two blue entries at 10000 make 20000.
int ArenaPots::Pot(int team) const {
    return stake_ * static_cast<int>(std::count_if(joined_.begin(), joined_.end(),
                                                   [team](const Entry& e) { return e.team == team; }));
}

int ArenaPots::Count(int team, const std::vector<int>& present) const {
    return static_cast<int>(std::count_if(joined_.begin(), joined_.end(),
                                          [&](const Entry& e) { return e.team == team && Present(present, e.actor); }));
}

std::optional<int> ArenaPots::ChooseSide(const std::vector<int>& present, int draw) const {
    const int red = Count(kRed, present), blue = Count(kBlue, present);
    if (red >= kSideSize && blue >= kSideSize) return std::nullopt;
    if (red >= kSideSize) return kBlue;
    if (blue >= kSideSize) return kRed;
    // With red 1 and blue 0 the joiner goes blue; the draw decides only a tie below the limit,
    // such as 1 and 1.
    if (red > blue) return kBlue;
    if (red < blue) return kRed;
    return draw == 0 ? kBlue : kRed;
}

ArenaPots::Update ArenaPots::Join(int actor, int team, const Properties& room) const {
    auto read = [&room](const char* key) {
        const auto it = room.find(key);
        return it == room.end() ? NetValue{} : it->second;
    };
    std::vector<Entry> next = joined_;
    next.push_back({actor, team});
    Update u;
    // The expected values are what the room holds now, with a default NetValue for a missing key,
    // while the new values come from the accepted record. A first blue joiner at 10000 proposes
    // pots of 10000 and 0.
    u.expected = {{kJoined, read(kJoined)}, {kBluePot, read(kBluePot)}, {kRedPot, read(kRedPot)}};
    u.change = {{kJoined, Encode(next)},
                {kBluePot, team == kBlue ? bluePot() + stake_ : bluePot()},
                {kRedPot, team == kRed ? redPot() + stake_ : redPot()}};
    return u;
}

void ArenaPots::Restore(const NetValue& joined) {
    if (std::optional<std::vector<Entry>> entries = Decode(joined)) joined_ = std::move(*entries);
}

bool ArenaPots::Accept(const Properties& changed, int setter) {
    const auto it = changed.find(kJoined);
    if (it == changed.end()) return false;
    const std::optional<std::vector<Entry>> proposed = Decode(it->second);
    auto refuse = [&](const char* why) {
        engine::Log::Warn("arena: the join record set by player {} is refused: {}", setter, why);
        return false;
    };
    if (!proposed) return refuse("not a list of players and sides");
    // The size test must come first: this form of std::equal reads as many proposed entries as
    // joined_ holds. Earlier entries must match in order, so nobody can reorder or drop one.
    if (proposed->size() != joined_.size() + 1 || !std::equal(joined_.begin(), joined_.end(), proposed->begin()))
        return refuse("it does not add one entry to the record");
    const Entry& added = proposed->back();
    if (added.actor != setter) return refuse("the entry is not the setter's own");
    if (Find(setter)) return refuse("the setter has joined already");
    const auto onSide =
        std::count_if(joined_.begin(), joined_.end(), [&](const Entry& e) { return e.team == added.team; });
    if (onSide >= kSideSize) return refuse("the side is full");
    // The pot methods count over joined_, so the proposed record is installed before the
    // comparison and the old one is put back on a mismatch.
    std::vector<Entry> before = std::move(joined_);
    joined_ = *proposed;
    auto pot = [&](const char* key) {
        const auto p = changed.find(key);
        // A pot that is absent or not an Int reads as -1 and fails the comparison, so a change
        // must carry both pots, even the one that stays the same.
        return p != changed.end() && p->second.type() == engine::net::NetType::Int ? p->second.AsInt() : -1;
    };
    if (pot(kBluePot) != bluePot() || pot(kRedPot) != redPot()) {
        joined_ = std::move(before);
        return refuse("the pots are not the record's stakes");
    }
    return true;
}

std::map<int, int> ArenaPots::Split(int winners, const std::vector<int>& present) const {
    std::vector<int> takers;
    if (winners == kRed || winners == kBlue)
        for (const Entry& e : joined_)
            if (e.team == winners && Present(present, e.actor)) takers.push_back(e.actor);
    if (takers.empty())
        for (const Entry& e : joined_)
            if (Present(present, e.actor)) takers.push_back(e.actor);
    std::map<int, int> shares;
    if (takers.empty()) return shares;
    const int total = bluePot() + redPot();
    const int n = static_cast<int>(takers.size());
    // The first total % n takers get one more, so the shares add up to the total: 40000 among
    // three gives 13334, 13333 and 13333.
    for (int i = 0; i < n; ++i)
        shares[takers[static_cast<size_t>(i)]] = total / n + (i < total % n ? 1 : 0);
    return shares;
}

NetValue ArenaPots::Encode(const std::vector<Entry>& entries) {
    NetArgs flat;
    for (const Entry& e : entries) {
        flat.emplace_back(e.actor);
        flat.emplace_back(e.team);
    }
    return NetValue(std::move(flat));
}

std::optional<std::vector<ArenaPots::Entry>> ArenaPots::Decode(const NetValue& value) {
    if (value.type() != engine::net::NetType::Array) return std::nullopt;
    const NetArgs& flat = value.AsArray();
    // Two values make an entry, so an odd count is refused and 32 values allow 16 entries; an
    // empty array is a valid empty record.
    if (flat.size() % 2 != 0 || flat.size() > 2 * 16) return std::nullopt;
    std::vector<Entry> out;
    for (size_t i = 0; i < flat.size(); i += 2) {
        if (flat[i].type() != engine::net::NetType::Int || flat[i + 1].type() != engine::net::NetType::Int)
            return std::nullopt;
        const int actor = flat[i].AsInt(), team = flat[i + 1].AsInt();
        if (actor <= 0 || (team != kRed && team != kBlue)) return std::nullopt;
        out.push_back({actor, team});
    }
    return out;
}
