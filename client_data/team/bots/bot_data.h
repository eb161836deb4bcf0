#pragma once
// BotData: the season history, earlier seasons, records and match-card
// choices of a bot team, which the services do not keep, made up on the
// client the same way every time for the same team and league documents.
// The current season's history is taken from the real results of the league
// the bot plays in; everything else is drawn from seeded generators.
//
// Seeds: the hash of an id is 32-bit FNV-1a over the id's UTF-8 bytes
// (offset basis 2166136261, prime 16777619; an absent id hashes as the empty
// text), and a seed made of two hashes is their sum wrapping in 32 bits. Each
// use makes its own common::random::SeededRandomSource from its seed, so one
// id gives one sequence on every machine; "[a, b)" is one NextInRange(a, b)
// of that generator and a fraction one NextSample.
//
// Stateless: every call makes its own generators and lists. The given bot
// record is never changed; the generated record is a shallow copy with its
// own match-card entries, foundation date and records.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/league/records/league_records.h"
#include "client_data/match/records/match_schedule_records.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/core/status/request_status.h"
#include "network/messages/team/team_records.h"
#include "network/messages/team/team_response.h"
#include "platform/async/task.h"

namespace client_data::team::bots {

class BotDataPeer;

class BotData {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using LeagueConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;
    using HistoryEntry = match::records::MatchHistoryEntryDataContainer;
    using Summary = league::LeagueSeasonSummaryDataContainer;
    // Absent is "no list", as a failed step answers it.
    using History = std::shared_ptr<const std::vector<HistoryEntry>>;
    using Summaries = std::shared_ptr<const std::vector<Summary>>;
    using TeamResponsePtr = std::shared_ptr<::Message::Services::Team::TeamResponse>;
    template <class T>
    using Read = platform::async::Task<std::pair<RequestStatus, T>>;

    BotData() = delete;

    // The bot's league matches of the current season, from the results of
    // the league it plays in, rounds 1 to the current round. A team in
    // onboarding gets an empty history with SUCCESS; an unreadable round is
    // left out with a warning; a matchup naming a team the league does not
    // list is skipped with a warning. Without a league tracker (nobody
    // signed in) HttpUnauthorized.
    static Read<History> GenerateMatchHistory(std::optional<std::string> teamGUID,
                                              LeagueConfigs config);
    // One finished season in every league below the team's current one,
    // highest first.
    static Read<Summaries> GenerateSeasonSummaries(std::optional<std::string> teamGUID,
                                                   LeagueConfigs config);
    // A copy of the bot's record with made-up match cards (as many as the
    // signed-in user's team has at most), foundation date and records; the
    // failing status of the history, the summaries or the user's team record,
    // in that order, and no record. Nobody signed in: HttpUnauthorized.
    static Read<TeamResponsePtr> GenerateFakeTeamResponse(TeamResponsePtr teamResponse,
                                                          LeagueConfigs config);

    // The 32-bit FNV-1a hash of the text's bytes.
    static std::uint32_t HashId(std::string_view id) noexcept;

private:
    friend class BotDataPeer;

    static std::shared_ptr<::Message::Services::Team::TeamRecords> GenerateTeamRecords(
        const std::optional<std::string>& teamGUID, const std::vector<HistoryEntry>& matchHistory,
        const std::vector<Summary>& seasonSummaries);
    // The longest run of entries whose viewpoint outcome is not LOSS.
    static std::int32_t CalculateBiggestWinStreakFromHistory(
        const std::vector<HistoryEntry>& matchHistory);
    // The sum of `amount` draws [rangeStart, rangeEnd) of a new generator of `seed`.
    static std::int64_t RandomRangeSum(std::uint32_t seed, std::int64_t amount,
                                       std::int32_t rangeStart, std::int32_t rangeEnd);

    static std::uint32_t HashOf(const std::optional<std::string>& id) noexcept {
        return id ? HashId(*id) : HashId(std::string_view());
    }
};

}  // namespace client_data::team::bots
