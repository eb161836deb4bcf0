#pragma once
// The team records of a match, the processed team and player reports, the
// completion request and the match result over their generated bases, with
// the rules that need no configuration. Texts and look-ups name the
// generated bases.
//
// Reports that a rule expects validated but that are not make nothing up:
// an absent team, players array, player, record list or record is skipped,
// and counts of 32-bit values are summed unsigned, so they wrap.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "network/messages/match/reports.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/skills.h"

namespace Message::Services::Match {

// Records of a team in a match; a new one has an empty fake-record list.
class TeamMatchRecords : public TeamMatchRecordsBase {
public:
    TeamMatchRecords() = default;

    // Adds `count` to the first fake record of `type`, appended with count 0
    // first when there is none (an absent list is created).
    void AddFakeRecord(::Enum::Services::Player::PlayerRecordType type, std::uint32_t count);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One player's report after processing.
class ProcessedMatchReportPlayer : public ProcessedMatchReportPlayerBase {
public:
    using SkillChangeArray = ::common::reflection::Array<std::shared_ptr<::Message::Services::Player::SkillChange>>;

    ProcessedMatchReportPlayer() = default;

    // Identifier, EnergyDifference, Records and MatchAbilityTriggerDataUpdates
    // of `player` (the last two as the same objects) with `skillChanges`.
    static std::shared_ptr<ProcessedMatchReportPlayer> CreateFrom(const MatchReportPlayer& player,
                                                                  SkillChangeArray skillChanges);
    // Service side: sets SkillChanges.
    void Populate(SkillChangeArray skillChanges);

    // The time on field slots (any slot but NONE and BENCH).
    double GetTotalMatchTime() const;
    // Some time on a field slot.
    bool HasPlayed() const;
    // Some entry on NONE or BENCH; logs at information level whether the
    // player was benched. Played and benched both hold for a substitute.
    bool HasBeenBenched() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One team's report after processing; a new one has an empty bonus list.
// As a record collection it yields every player's records, players in
// order, then the team's fake records: the same objects, not copies.
class ProcessedMatchReportTeam : public ProcessedMatchReportTeamBase,
                                 public ::Message::Services::Player::IPlayerRecordCollection {
public:
    using SkillChangeList =
        ::common::reflection::List<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>>;

    ProcessedMatchReportTeam() = default;

    // Identifier, Outcome, Records, UsedCards and ChangedTactics of `team`
    // (Records and UsedCards as the same objects), then Populate.
    static std::shared_ptr<ProcessedMatchReportTeam> CreateFrom(const RawMatchReportTeam& team,
                                                                const SkillChangeList& playerSkillChanges);
    // Service side: Players becomes the processed raw players, each with the
    // skill changes of the first entry of its Identifier, and
    // MostValuablePlayer the first of the best-rated players who ended on the
    // field (of all players when nobody did); with no players (an absent
    // array included) it is left as it was.
    void Populate(const RawMatchReportTeam& team, const SkillChangeList& playerSkillChanges);

    ::common::reflection::List<std::shared_ptr<::Message::Services::Player::PlayerRecord>> AllRecords()
        const override;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The completion of a match; Identifier names the match.
class CompleteMatchRequest : public CompleteMatchRequestBase {
public:
    CompleteMatchRequest() = default;

    // A new array: TeamHome, then TeamAway (absent sides kept absent).
    ::common::reflection::Array<std::shared_ptr<RawMatchReportTeam>> Teams() const;
    // Cleans every player's records in place: records whose count has the
    // highest bit set are logged at error level by type name and removed;
    // then a player with active time gets GamesActiveIn 1, one without it
    // RatingSum 0.
    void Process();

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The result of a finished match. The default constructor is the reader's
// (members absent, as the text has them); Create gives the empty result.
class MatchResult : public MatchResultBase {
public:
    using Outcome = ::Enum::Services::Match::MatchOutcome;

    MatchResult() = default;
    // TeamHome and TeamAway processed from the raw reports; Events absent for
    // the caller to fill.
    MatchResult(const RawMatchReportTeam& teamHome, const RawMatchReportTeam& teamAway,
                const ProcessedMatchReportTeam::SkillChangeList& skillChanges);
    // Both teams new and empty; Events absent.
    static std::shared_ptr<MatchResult> Create();

    // The outcome of the team with this id, home team first; WIN (the zero
    // value) for an id of neither.
    Outcome GetTeamMatchOutcome(std::string_view teamId) const;
    // False for an id of neither team.
    bool IsTeamWinner(std::string_view teamId) const;
    // The home team if it won, else the away team if it won; false and none otherwise.
    bool TryGetWinnerTeam(std::shared_ptr<ProcessedMatchReportTeam>& winner) const;
    // A new result reduced to team totals: each team a copy whose records are
    // a copy holding its fake records plus its players' records summed by
    // type (in the order each type first occurs), with no players and no
    // contributions. Events is the same array. This result stays unchanged.
    std::shared_ptr<MatchResult> ToLeagueResult() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Match
