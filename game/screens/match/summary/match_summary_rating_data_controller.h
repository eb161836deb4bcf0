#pragma once
// MatchSummaryRatingDataController: the rating tab of the match summary, for
// the user's own matches only. Each team's players who stood on the pitch
// fill that team's fixed entries with name, formation slot, whole rating and
// substitution mark; the user's most valuable player, chosen by the server,
// is shown in the user's jersey. Without one of the player lists (a failed
// request) every entry is hidden.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"
#include "engine/scene/handle.h"
#include "engine/widgets/color.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::views::match::summary {
class MatchSummaryPlayerRatingEntry;
}
namespace game::views::player {
class SimplePlayer;
}

namespace game::screens::match::summary {

class MatchSummaryRatingDataController final : public framework::core::controllers::DataController {
public:
    using Entries = std::vector<engine::Handle<views::match::summary::MatchSummaryPlayerRatingEntry>>;

    // Scene data.
    engine::Handle<views::player::SimplePlayer> mvp;
    Entries homeTeamPlayerRatingEntries;
    Entries awayTeamPlayerRatingEntries;

    void SetupPlayerRatingEntries(const std::optional<std::string>& homeTeamGUID,
                                  const std::optional<std::string>& awayTeamGUID);
    void SetMVP(const client_data::match::live::LivePlayerDataContainer& livePlayer);
    void SetColors(const engine::Color& home, const engine::Color& away);

protected:
    void LoadContent() override;

private:
    using Players = std::shared_ptr<std::vector<client_data::match::live::LivePlayerDataContainer>>;

    // Fills `entries` from `players` as far as both go and hides the rest;
    // the number filled.
    std::size_t Fill(const Entries& entries,
                     const std::vector<client_data::match::live::LivePlayerDataContainer>& players, bool home,
                     const std::optional<std::string>& mvpGUID);

    std::string matchGUID_;
    std::uint64_t loads_ = 0;
};

}  // namespace game::screens::match::summary
