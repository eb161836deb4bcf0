#pragma once
// The leaderboard rows made from the league configuration (a bot's row, the
// onboarding rows) and the placement of a row through the leaderboard
// configuration. An absent argument or section raises ArgumentNullError
// naming it; a league configuration without the points of the outcome a
// factory needs raises InvalidOperationError and no row is made.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/leaderboard_document.h"
#include "network/config/league/league_document.h"
#include "network/messages/game_account/onboarding.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"

namespace Message::Services::Leaderboard::LeaderboardEntryResponseExtensions {

using LeagueRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;
using LeaderboardRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeaderboardConfig>>;
using LeagueMatches =
    ::common::reflection::Array<std::shared_ptr<::Message::Services::GameAccount::OnboardingLeagueMatchData>>;
using Text = std::optional<std::string>;

// A bot outside onboarding that has drawn every match so far: the rounds of
// the current season whose match window has opened (0 before round 0's), as
// played games and draws, times the points of a TIE; placed at
// SeasonLengthRounds x 0.6666667 in single precision, truncated. An absent or
// empty name is logged and kept.
std::shared_ptr<LeaderboardEntryResponse> BotEntry(const LeagueRecord& config, const Text& id, const Text& teamName);
// The user's onboarding row: one win per match whose reward was achieved,
// times the points of a WIN; placed below the bots it has not beaten.
std::shared_ptr<LeaderboardEntryResponse> OnboardingUserEntry(const LeagueRecord& config,
                                                              const LeagueMatches& leagueMatches, const Text& id);
// The row of the opponent of onboarding match leagueMatchIndex of
// nLeagueMatches: that many wins, placed nLeagueMatches - leagueMatchIndex.
std::shared_ptr<LeaderboardEntryResponse> OnboardingBotEntry(const LeagueRecord& config,
                                                             std::int32_t leagueMatchIndex,
                                                             std::int32_t nLeagueMatches, const Text& botId);

// row's Placement: the 1-based position of entry's id in the top list, else
// the estimate from entry's Points, the last listed row's Points (0 for an
// empty list or an absent last row), the list's length and TotalEntryCount.
// Without a leaderboard, a top list or an entry it raises and leaves
// Placement unchanged.
void SetPlacement(const std::shared_ptr<LeaderboardEntryResponse>& row, const LeaderboardRecord& config,
                  const std::shared_ptr<const TopLeaderboardResponse>& leaderboard,
                  const std::shared_ptr<const LeaderboardEntryResponse>& entry);

}  // namespace Message::Services::Leaderboard::LeaderboardEntryResponseExtensions
