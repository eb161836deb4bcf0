/*
 * Turns entries of the league configuration into the message-side tracker values, and finds the
 * league definition that a tracker points to. Arguments are checked through Need before they are
 * read, so a null one raises instead of being dereferenced. The void league builder uses the bot
 * builder for its list, and the two functions that take the whole configuration go through
 * Document. No state is kept between calls.
 */
#include "network/message_rules/league_match_maker/league_tracker_values_extensions.h"

#include <string>
#include <string_view>
#include <vector>

#include "network/config/league/league_extensions.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace Message::Services::LeagueMatchMaker {

namespace {

using platform::errors::Need;

// Both callers read the returned reference at once and do not store it, so nothing here extends
// the document's life.
const ::Config::LeagueConfig& Document(const LeagueRecord& config) {
    return Need(::Config::LeagueConfigExtensions::LeagueConfig(config), "config");
}

}  // namespace

std::shared_ptr<::Config::LeagueValues> LeagueTrackerValuesExtensions::LeagueValues(
    const std::shared_ptr<const LeagueTrackerValues>& values, const LeagueRecord& config) {
    // The tracker is checked before the configuration, so when both are absent the error names
    // values.
    const LeagueTrackerValues& tracker = Need(values, "values");
    return ::Config::LeagueExtensions::FindWithId(Document(config).Leagues, tracker.LeagueIdentifier);
}

std::shared_ptr<GroupLeagueTrackerValues> GroupLeagueTrackerValuesExtensions::Create(
    const std::shared_ptr<const ::Config::LeagueMatchMaker::GroupLeagueTrackerValues>& values) {
    const auto& entry = Need(values, "values");
    auto made = std::make_shared<GroupLeagueTrackerValues>();
    made->LeagueIdentifier = entry.LeagueIdentifier;
    made->DemotionAmount = entry.DemotionAmount;
    made->GroupAmount = entry.GroupAmount;
    return made;
}

std::shared_ptr<QualificationLeagueTrackerValues> QualificationLeagueTrackerValuesExtensions::Create(
    const LeagueRecord& config) {
    auto made = std::make_shared<QualificationLeagueTrackerValues>();
    made->LeagueIdentifier = Document(config).OnboardingLeague;
    return made;
}

std::shared_ptr<QualificationLeagueTrackerValues> QualificationLeagueTrackerValuesExtensions::Create(
    const std::shared_ptr<const ::Config::LeagueMatchMaker::LeagueTrackerValues>& values) {
    const auto& entry = Need(values, "values");
    auto made = std::make_shared<QualificationLeagueTrackerValues>();
    made->LeagueIdentifier = entry.LeagueIdentifier;
    return made;
}

std::shared_ptr<VoidLeagueBotValues> VoidLeagueBotValuesExtensions::Create(
    const std::shared_ptr<const ::Config::LeagueMatchMaker::VoidLeagueBotValues>& bot) {
    auto made = std::make_shared<VoidLeagueBotValues>();
    made->Identifier = Need(bot, "bot").Identifier;
    return made;
}

std::shared_ptr<VoidLeagueTrackerValues> VoidLeagueTrackerValuesExtensions::Create(
    const std::shared_ptr<const ::Config::LeagueMatchMaker::VoidLeagueTrackerValues>& values) {
    const auto& entry = Need(values, "values");
    auto made = std::make_shared<VoidLeagueTrackerValues>();
    made->LeagueIdentifier = entry.LeagueIdentifier;
    made->DemotionAmount = entry.DemotionAmount;
    made->PromotionAmount = entry.PromotionAmount;
    // An absent list stays absent, while an empty one becomes a new empty list, so readers can
    // still tell the two apart.
    if (entry.Bots) {
        auto bots = std::make_shared<std::vector<std::shared_ptr<VoidLeagueBotValues>>>();
        bots->reserve(entry.Bots->size());
        for (std::size_t i = 0; i < entry.Bots->size(); ++i) {
            const auto& bot = (*entry.Bots)[i];
            // Checked here, ahead of the bot builder's own check, so that the error gives the
            // position: a null second bot is reported as values.Bots[1] rather than bot.
            if (!bot) throw platform::errors::MakeArgumentNullError("values.Bots[" + std::to_string(i) + "]");
            bots->push_back(VoidLeagueBotValuesExtensions::Create(bot));
        }
        // Attached once the whole list is converted; a throw in the loop drops made and the
        // partial list with it.
        made->Bots = std::move(bots);
    }
    return made;
}

}  // namespace Message::Services::LeagueMatchMaker
