/*
 * Turns the running autoplay bot's tally and the game clock into a JSON object, or JSON null when
 * no bot runs.
 */
#include "content/RunReport.h"

#include "content/AutoplayBot.h"
#include "platform/core/Time.h"

namespace content {

nlohmann::json RunReport() {
    const AutoplayBot* bot = AutoplayBot::Running();
    if (!bot) return nullptr;
    const AutoplayBot::Tally& t = bot->tally();
    // Every inner pair starts with a string, which makes nlohmann::json build an object, not an
    // array.
    return {
        {"result", t.result},         {"gameSeconds", engine::Time::timeAsDouble},
        {"waves", t.waves},           {"spawned", t.spawned},
        {"killed", t.killed},         {"coinsGained", t.coinsGained},
        {"gemsGained", t.gemsGained}, {"gunShots", t.gunShots},
        {"skillsUsed", t.skillsUsed}, {"specialsUsed", t.specialsUsed},
    };
}

} // namespace content
