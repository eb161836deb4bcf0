#pragma once
// A cup's match slot, round and tracker data over their generated bases, with
// the rules that need no configuration: a slot's away team and loser, filling
// and closing a round, reporting results and moving winners on, the latest
// started round and whether a user is still in the cup. The rules that read
// the challenge document live in
// network/message_rules/challenge_match_maker/cup_extensions.h.
//
// Identifiers compare as exact strings, an absent one equal only to an absent
// one. An absent Matches, Rounds or Entries counts as empty and an absent
// element is passed over, except that placing an entry into an absent match
// raises ArgumentNullError. Problems are logged and reported through the
// results; every index is checked before it is read.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/reflection/type_info.h"
#include "network/messages/challenge_match_maker/cups.h"

namespace Message::Services::ChallengeMatchMaker {

// One match slot of a cup round.
class CupMatch : public CupMatchBase {
public:
    using Id = std::optional<std::string>;

    CupMatch() = default;

    // WinnerId is neither absent nor empty.
    bool Reported() const;
    // TeamSecond when HomeId equals TeamFirst, else TeamFirst.
    Id AwayId() const;
    // None while WinnerId is absent or empty; else TeamSecond when WinnerId
    // equals TeamFirst, otherwise TeamFirst.
    Id LoserId() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// One round of a cup.
class CupRound : public CupRoundBase {
public:
    using Id = std::optional<std::string>;
    using Ids = ::common::reflection::Array<Id>;

    CupRound() = default;

    // Some match has a MatchId.
    bool Started() const;
    // No match lacks a WinnerId (an empty one counts; so does an empty round).
    bool Reported() const;
    // The filled slots over all matches.
    std::int32_t CountEntries() const;
    // Some match holds id in either slot.
    bool ContainsEntry(const Id& id) const;

    // Exactly two identifiers per match, in slot order (first, second of
    // match 0, ...). A wrong count logs the ERROR "Cannot add {0} entries to
    // round, expected {1} entries" and changes nothing; otherwise every
    // identifier is placed, also after a failure, and the result is true when
    // all were.
    bool AddEntries(const Ids& ids);
    // The winner of the previous round's match previousMatchIndex: slot
    // (previousMatchIndex / 2, first when it is even), truncating.
    bool AddEntry(const Id& id, std::int32_t previousMatchIndex);
    // An open slot takes id (true); one already holding it logs the
    // INFORMATION "Entry {0} already added to cup round" (true); one held by
    // another stays and logs the ERROR "Cannot add entry {0} at match {1}
    // first|second {2}: slot already taken by {3}" (false). A match index
    // outside the round logs "Cannot add entry {0} at match {1}: out of
    // range" (false).
    bool AddEntry(const Id& id, std::int32_t matchIndex, bool isFirst);

    // Closes the round. winners and losers get each match's WinnerId and
    // LoserId (none for an absent match); a match without WinnerId first
    // takes its HomeId, with the WARNING "Cup match {0} has no reported
    // winner: defaulting to home team {1}", and adds HomeId to newWinners and
    // its AwayId to newLosers. True when no match needed that.
    bool FinishRound(Ids& winners, Ids& losers, Ids& newWinners, Ids& newLosers);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The data of one cup instance.
class CupTrackerData : public CupTrackerDataBase {
public:
    using Id = std::optional<std::string>;

    CupTrackerData() = default;

    // The round before the first one not Started, or the last one when all
    // have started; -1 without rounds or while round 0 has not started.
    std::int32_t CurrentRoundIndex() const;
    // Rounds[CurrentRoundIndex()], none when that is -1.
    std::shared_ptr<CupRound> LatestStartedRound(std::int32_t& index) const;
    std::shared_ptr<CupRound> LatestStartedRound() const;

    // The first match of round roundIndex with MatchId matchId takes the
    // winner and moves it into its slot of the next round, whose placement
    // result is not used. Without a winner the match's HomeId (TeamFirst when
    // HomeId is absent) wins, with the WARNING "Cup match {0} reported without
    // winner: defaulting to home team {1}". False, changing nothing, when the
    // round or the match does not exist.
    bool ReportMatch(const Id& matchId, const Id& winnerId, std::int32_t roundIndex);

    // Before any round starts: userId is one of Entries. Afterwards: userId
    // plays in the latest started round and either its match is unreported
    // or userId won it and a later round exists.
    bool IsEntryActive(const Id& userId) const;
    // The latest started round is the last one and every match of it has a
    // WinnerId.
    bool HasFinalWinner() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::ChallengeMatchMaker
