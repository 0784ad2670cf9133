#pragma once
// How the login stand-ins get the proof of a login that the real SDKs get from their providers: from the
// stand-in login provider ("loginStandInUrl", the save server of make server), which answers this machine only and
// only for the accounts it is started with. The proof is what the game hands the save server for a login token of its
// own.
#include <functional>
#include <optional>
#include <string>

namespace engine {

// A proof holds for a few minutes; the stand-ins count it as expired a little earlier.
inline constexpr long kStandInProofSeconds = 240;

// Asks for a proof of PROVIDER's ("facebook", "playgames") login of USERID. DONE runs on the main thread at a
// drain of the world's queue, with the proof, or with none (logged) when the stand-in refused or was not reached.
void AskStandInProof(const std::string& provider, const std::string& userId,
                     std::function<void(std::optional<std::string>)> done);
// Whether a proof is being asked for in this world (a login under way).
bool StandInProofPending();

} // namespace engine
