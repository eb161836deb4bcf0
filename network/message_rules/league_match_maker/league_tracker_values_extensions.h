#pragma once
// The league tracker values' rules that read the league configuration: the
// league definition of a tracker, and the tracker values made from the
// configuration's entries (the configuration twins are written
// ::Config::LeagueMatchMaker::...). A made object shares nothing with the
// entry. An absent argument raises ArgumentNullError naming it.

#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/messages/league_match_maker/league_kind_values.h"
#include "network/messages/league_match_maker/league_tracker_values.h"

namespace Message::Services::LeagueMatchMaker {

using LeagueRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;

namespace LeagueTrackerValuesExtensions {
// The first league definition of the configuration whose Identifier is the
// tracker's LeagueIdentifier (two absent ones are equal), or null.
std::shared_ptr<::Config::LeagueValues> LeagueValues(const std::shared_ptr<const LeagueTrackerValues>& values,
                                                     const LeagueRecord& config);
}  // namespace LeagueTrackerValuesExtensions

namespace GroupLeagueTrackerValuesExtensions {
// LeagueIdentifier, DemotionAmount and GroupAmount of the entry.
std::shared_ptr<GroupLeagueTrackerValues> Create(
    const std::shared_ptr<const ::Config::LeagueMatchMaker::GroupLeagueTrackerValues>& values);
}  // namespace GroupLeagueTrackerValuesExtensions

namespace QualificationLeagueTrackerValuesExtensions {
// The configuration's OnboardingLeague as LeagueIdentifier; DemotionAmount 0.
std::shared_ptr<QualificationLeagueTrackerValues> Create(const LeagueRecord& config);
// The entry's LeagueIdentifier only: DemotionAmount stays 0 whatever it holds.
std::shared_ptr<QualificationLeagueTrackerValues> Create(
    const std::shared_ptr<const ::Config::LeagueMatchMaker::LeagueTrackerValues>& values);
}  // namespace QualificationLeagueTrackerValuesExtensions

namespace VoidLeagueBotValuesExtensions {
// The bot's Identifier.
std::shared_ptr<VoidLeagueBotValues> Create(
    const std::shared_ptr<const ::Config::LeagueMatchMaker::VoidLeagueBotValues>& bot);
}  // namespace VoidLeagueBotValuesExtensions

namespace VoidLeagueTrackerValuesExtensions {
// LeagueIdentifier, DemotionAmount, PromotionAmount, and a new bot made of
// each configuration bot in order (Bots absent when the entry has none). An
// absent configuration bot raises ArgumentNullError and nothing is made.
std::shared_ptr<VoidLeagueTrackerValues> Create(
    const std::shared_ptr<const ::Config::LeagueMatchMaker::VoidLeagueTrackerValues>& values);
}  // namespace VoidLeagueTrackerValuesExtensions

}  // namespace Message::Services::LeagueMatchMaker
