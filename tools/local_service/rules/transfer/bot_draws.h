#pragma once
// The world's draws come from its seed: a draw of its own for each record
// and purpose (a listing's bids, a scout's finds, a spin), the same in every
// run of a world of the same seed.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/random/random_generator.h"
#include "common/random/seeded_random_source.h"
#include "network/messages/team/team_response.h"
#include "tools/local_service/world/seed.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::rules {

// A number in [0, 1) for `what` in the account's world.
inline double BotDraw(const world::Transaction& world, const std::string& what) {
    common::random::SeededRandomSource source(world::DrawSeed(world, what));
    common::random::ScopedRandomSource scoped(source);
    return common::random::RandomGenerator::NextDouble();
}

// A team of the world other than the account and those `excluded`, drawn for `what`.
inline std::optional<std::string> BotTeam(const world::Transaction& world, const std::vector<std::optional<std::string>>& excluded,
                                          const std::string& what) {
    std::vector<std::string> bots;
    for (const auto& record : world.All(::Message::Services::Team::TeamResponse::Desc())) {
        const auto& id = static_cast<const ::Message::Services::Team::TeamResponse&>(*record).Identifier;
        if (id && *id != world.Account() && std::find(excluded.begin(), excluded.end(), id) == excluded.end())
            bots.push_back(*id);
    }
    if (bots.empty()) return std::nullopt;
    const double draw = BotDraw(world, what);
    return bots[std::min(bots.size() - 1, static_cast<std::size_t>(draw * static_cast<double>(bots.size())))];
}

}  // namespace tools::local_service::rules
