#pragma once
// MatchSummaryEventsDataController: the events tab of the match summary. It
// lists the match's goals, substitutions, injuries and cards in match order,
// each with its player's short name, the goals a second time in their own
// panel with the running score. The players are asked one at a time, so the
// entries appear in order; a failed player request ends the list there.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "client_data/match/records/match_result_records.h"
#include "engine/scene/handle.h"
#include "engine/widgets/color.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::views::match::summary {
class MatchSummaryPlayerEntriesPanel;
}

namespace game::screens::match::summary {

class MatchSummaryEventsDataController final : public framework::core::controllers::DataController {
public:
    // Scene data: every listed event, and the goals alone.
    engine::Handle<views::match::summary::MatchSummaryPlayerEntriesPanel> playerEntriesPanel;
    engine::Handle<views::match::summary::MatchSummaryPlayerEntriesPanel> goalEntriesPanel;

    void SetupSummary(const client_data::match::records::MatchResultDataContainer& matchResult);
    void ProcessEventRecursive(std::size_t index);
    // Recolours the entries already listed; later ones take these colours.
    void SetColors(const engine::Color& home, const engine::Color& away);

    std::int32_t HomeTeamScore() const noexcept { return homeTeamScore_; }
    std::int32_t AwayTeamScore() const noexcept { return awayTeamScore_; }

protected:
    void LoadContent() override;

private:
    std::vector<client_data::match::records::MatchSummaryEventDataContainer> matchEvents_;
    engine::Color homeTeamColor_;
    engine::Color awayTeamColor_;
    std::int32_t homeTeamScore_ = 0;
    std::int32_t awayTeamScore_ = 0;
    // Answers of an earlier load find a newer count and are dropped.
    std::uint64_t loads_ = 0;
};

}  // namespace game::screens::match::summary
