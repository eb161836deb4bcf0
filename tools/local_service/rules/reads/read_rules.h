#pragma once
// The local service's reads that need more than a look-up by id or member:
// searches, filters with sort and page, "current" and "unfinished" records,
// and the reads of things a local world never has (assets, external items,
// a linked maker account). Each answer follows the plain reading of the
// request's members:
//
//   team    GetTeamByName (exact name, 704 when none), SearchTeamByName (name
//           contains, ignoring case, "maxcount"), UniqueNameVacant (704 when
//           a team holds the unique name, ignoring case)
//   club    GetPlayerAuctionByFilter (open auctions by type, skill, age,
//           position and single-skill bounds, sorted, one page of it),
//           GetPlayerAuctionByOwner (the player's owner), GetPlayerAuctionByBidder
//           (a bid of the bidder in the history)
//   match   GetUnfinishedMatches (the team's matches without a result, by start;
//           704 when none), GetMatchHistory (finished, newest first, with the
//           request's type, start and count limits), GetSeasonMatches (the
//           team's matches of the season, by start), GetLatestFinishedLeagueMatch
//           (704 when none), GetSeasonSummary (the stored summary "<team>-<season>")
//   league  GetCurrentLeagueTracker (the unfinished tracker of the highest
//           season), GetLeagueTracker (by season), GetTrackedGroupLeague (by
//           league, season and group; season -1: the current one),
//           GetTrackedVoidLeague (by league, season and owner)
//   leaderboard GetLeaderboard and GetLeaderboardEntry: the table of the tracked
//           group league of that id, by the shared league-table rule with the
//           league document; any other leaderboard is empty
//   player  GetRecruitableAcademyPlayerListsByOwner and GetRecruitableAcademyPlayerList
//           (lists "<owner>-academy-<index>"), GetMarketplacePlayers (none),
//           GetPlayerNameAlias (every name is its own alias), GetScoutResultsByOwner
//           (the players reserved for the owner), GetSignedScoutResultsByOwner
//           (the signed results whose player the owner now owns)
//   social  GetFriendByUser (the friend records the user owns), GetChatHistory (messages before "starttime", none given: the
//           newest; newest first, at most "maxmessagecount"; the oldest time
//           is the chat's oldest message), GetSocialGroupByUser (the user's
//           group; 704 when none), GetSocialGroupRecommendByUser (public groups
//           the user is not in, "maxcount"), SearchSocialGroupByName (name
//           contains, ignoring case), GetSocialLeagueSummaryByGroup (none:
//           no social-league season is played yet)
//   account GetInboxMessageByUser (the user's and the global messages, newest
//           first), QueryCurrencyTransactions (the account's, by the query's
//           types, currencies, labels and dates, newest first),
//           GetExternalItems and GetExternalShopItems (none),
//           GetVKDAccountByGameAccount (704: no maker account is linked),
//           GetTotalVKDAccountAmount (0); the account rules replace these two
//           with the data folder's maker accounts
//   challenge GetChallengeTrackersByUser, GetUpcomingChallengeTrackersByUser,
//           GetAllActiveTrackers (the stored trackers), GetAllChallengeQueues (one
//           empty queue per tracker open to join), GetBotTeamsBySkill (bot
//           teams whose average skill lies in the range)
//   assets  GetAssetList, GetAsset, GetAssetInFolder: no assets

#include <memory>

#include "network/config/league/league_document.h"
#include "tools/local_service/calls/rules.h"

namespace tools::local_service::reads {

// Adds the read rules to `rules` (replacing rules of the same calls); the
// leaderboards count results by `leagueConfig`.
void AddReadRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::LeagueConfig> leagueConfig);

}  // namespace tools::local_service::reads
