/*
 * Advances a cup's bracket in place: winners are written into matches, and a reported match's
 * winner is passed on to a slot of the following round. CupTrackerData drives this through
 * CupRound, which places entries and decides started and reported from its matches, while CupMatch
 * derives the opposing team by comparing identifiers. No current round is stored; it is worked out
 * from which matches have a MatchId, so assigning those ids is what moves the tracker forward.
 * FinishRound settles open matches but does not fill the next round, which is left to ReportMatch
 * or the AddEntry calls.
 */
#include "network/messages/challenge_match_maker/cup_records.h"

#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "network/messages/hand_written_desc.h"
#include "platform/errors/errors.h"

namespace Message::Services::ChallengeMatchMaker {

using ::common::logging::Logger;
using ::network::messages::HandWrittenDesc;

namespace {

// The text of an identifier in a log line; an absent one is empty.
std::string_view Text(const std::optional<std::string>& id) { return id ? std::string_view(*id) : std::string_view(); }

// Stricter than the round-level tests, which look only at whether an identifier is present, so an
// empty WinnerId closes a match for CupRound yet names no loser.
bool Filled(const std::optional<std::string>& id) { return id && !id->empty(); }

template <class E>
std::size_t SizeOf(const ::common::reflection::Array<E>& array) {
    // Giving an absent array size 0 makes every index out of range, so bounds checks built on this
    // also cover the null case.
    return array ? array->size() : 0;
}

}  // namespace

// ---- CupMatch ----

bool CupMatch::Reported() const { return Filled(WinnerId); }

CupMatch::Id CupMatch::AwayId() const { return HomeId == TeamFirst ? TeamSecond : TeamFirst; }

// Only TeamFirst is compared, so a WinnerId that matches neither team yields TeamFirst as the
// loser.
CupMatch::Id CupMatch::LoserId() const {
    if (!Filled(WinnerId)) return std::nullopt;
    return WinnerId == TeamFirst ? TeamSecond : TeamFirst;
}

const ::common::reflection::ClassDesc& CupMatch::Desc() {
    return HandWrittenDesc<CupMatch, CupMatchBase>("CupMatch");
}

// ---- CupRound ----

bool CupRound::Started() const {
    if (!Matches) return false;
    for (const auto& match : *Matches) {
        if (match && match->MatchId) return true;
    }
    return false;
}

bool CupRound::Reported() const {
    if (!Matches) return true;
    for (const auto& match : *Matches) {
        if (match && !match->WinnerId) return false;
    }
    return true;
}

// Slots are counted, not distinct identifiers: two matches with one slot still open give 3.
std::int32_t CupRound::CountEntries() const {
    std::int32_t count = 0;
    if (!Matches) return count;
    for (const auto& match : *Matches) {
        if (!match) continue;
        count += (match->TeamFirst ? 1 : 0) + (match->TeamSecond ? 1 : 0);
    }
    return count;
}

bool CupRound::ContainsEntry(const Id& id) const {
    if (!Matches) return false;
    for (const auto& match : *Matches) {
        if (match && (match->TeamFirst == id || match->TeamSecond == id)) return true;
    }
    return false;
}

bool CupRound::AddEntries(const Ids& ids) {
    const std::size_t count = SizeOf(ids);
    const std::size_t expected = 2 * SizeOf(Matches);
    if (count != expected) {
        Logger::LogError("Cannot add {0} entries to round, expected {1} entries", count, expected);
        return false;
    }
    bool all = true;
    // Index 5 goes to match 2, second slot. AddEntry stands left of && so that an earlier failure
    // cannot short-circuit the remaining placements.
    for (std::size_t i = 0; i < count; ++i) {
        // Within the round, so the index fits: 2 x matches entries.
        all = AddEntry((*ids)[i], static_cast<std::int32_t>(i / 2), i % 2 == 0) && all;
    }
    return all;
}

// Matches 4 and 5 of the previous round both feed match 2 here, 4 into the first slot and 5 into
// the second.
bool CupRound::AddEntry(const Id& id, std::int32_t previousMatchIndex) {
    return AddEntry(id, previousMatchIndex / 2, previousMatchIndex % 2 == 0);
}

bool CupRound::AddEntry(const Id& id, std::int32_t matchIndex, bool isFirst) {
    if (matchIndex < 0 || static_cast<std::size_t>(matchIndex) >= SizeOf(Matches)) {
        Logger::LogError("Cannot add entry {0} at match {1}: out of range", Text(id), matchIndex);
        return false;
    }
    const auto& match = (*Matches)[static_cast<std::size_t>(matchIndex)];
    if (!match) throw ::platform::errors::MakeArgumentNullError("Matches[" + std::to_string(matchIndex) + "]");
    // Bound by reference, so the assignment below changes the match itself.
    Id& slot = isFirst ? match->TeamFirst : match->TeamSecond;
    // Openness means absent: an empty string already occupies the slot, and placing an absent id
    // succeeds but leaves it open.
    if (!slot) {
        slot = id;
        return true;
    }
    // Makes placement repeatable, so reporting the same result twice does not count as a conflict.
    if (slot == id) {
        Logger::LogInfo("Entry {0} already added to cup round", Text(id));
        return true;
    }
    Logger::LogError(isFirst ? "Cannot add entry {0} at match {1} first {2}: slot already taken by {3}"
                             : "Cannot add entry {0} at match {1} second {2}: slot already taken by {3}",
                     Text(id), matchIndex, isFirst, Text(slot));
    return false;
}

// The four arrays are replaced, not appended to. winners and losers are indexed by match, while
// newWinners and newLosers hold just the defaulted ones: with three matches and only match 1
// unreported, the sizes are 3, 3, 1 and 1.
bool CupRound::FinishRound(Ids& winners, Ids& losers, Ids& newWinners, Ids& newLosers) {
    const std::size_t count = SizeOf(Matches);
    winners = std::make_shared<std::vector<Id>>(count);
    losers = std::make_shared<std::vector<Id>>(count);
    newWinners = std::make_shared<std::vector<Id>>();
    newLosers = std::make_shared<std::vector<Id>>();
    bool noDefault = true;
    for (std::size_t k = 0; k < count; ++k) {
        const auto& match = (*Matches)[k];
        // The entry at k stays absent, which keeps later positions aligned with Matches.
        if (!match) continue;
        if (!match->WinnerId) {
            Logger::LogWarning("Cup match {0} has no reported winner: defaulting to home team {1}", Text(match->MatchId),
                               Text(match->HomeId));
            // Must precede the LoserId call below, which returns none until a winner is set. There
            // is no fallback to TeamFirst here, so an absent HomeId leaves the match without a
            // winner.
            match->WinnerId = match->HomeId;
            newWinners->push_back(match->HomeId);
            newLosers->push_back(match->AwayId());
            noDefault = false;
        }
        (*winners)[k] = match->WinnerId;
        (*losers)[k] = match->LoserId();
    }
    return noDefault;
}

const ::common::reflection::ClassDesc& CupRound::Desc() {
    return HandWrittenDesc<CupRound, CupRoundBase>("CupRound");
}

// ---- CupTrackerData ----

std::int32_t CupTrackerData::CurrentRoundIndex() const {
    if (!Rounds) return -1;
    const std::size_t count = Rounds->size();
    for (std::size_t r = 0; r < count; ++r) {
        const auto& round = (*Rounds)[r];
        // The scan stops at the first gap: if rounds 0 and 1 have started and 2 has not, the
        // result is 1, even if round 3 has started.
        if (!round || !round->Started()) return static_cast<std::int32_t>(r) - 1;
    }
    return static_cast<std::int32_t>(count) - 1;
}

std::shared_ptr<CupRound> CupTrackerData::LatestStartedRound(std::int32_t& index) const {
    index = CurrentRoundIndex();
    // A round returned here is non-null and has Matches, because CurrentRoundIndex only passes
    // rounds whose Started is true; callers rely on this.
    return index < 0 ? nullptr : (*Rounds)[static_cast<std::size_t>(index)];
}

std::shared_ptr<CupRound> CupTrackerData::LatestStartedRound() const {
    std::int32_t index = 0;
    return LatestStartedRound(index);
}

bool CupTrackerData::ReportMatch(const Id& matchId, const Id& winnerId, std::int32_t roundIndex) {
    const std::size_t rounds = SizeOf(Rounds);
    if (roundIndex < 0 || static_cast<std::size_t>(roundIndex) >= rounds) return false;
    const auto& round = (*Rounds)[static_cast<std::size_t>(roundIndex)];
    if (!round || !round->Matches) return false;
    const auto& matches = *round->Matches;
    for (std::size_t k = 0; k < matches.size(); ++k) {
        const auto& match = matches[k];
        if (!match || match->MatchId != matchId) continue;
        if (winnerId) {
            // Replaces any earlier winner of this match, whereas a next-round slot that is already
            // filled keeps its entry, as AddEntry never overwrites.
            match->WinnerId = winnerId;
        } else {
            match->WinnerId = match->HomeId ? match->HomeId : match->TeamFirst;
            Logger::LogWarning("Cup match {0} reported without winner: defaulting to home team {1}",
                               Text(match->MatchId), Text(match->WinnerId));
        }
        const std::size_t next = static_cast<std::size_t>(roundIndex) + 1;
        // The last round has no successor, so its result is only recorded. Otherwise match 3 of
        // this round feeds match 1 of the next, second slot.
        if (next < rounds && (*Rounds)[next]) {
            // Positions within a round fit: the round's matches are counted in 32 bits.
            (*Rounds)[next]->AddEntry(match->WinnerId, static_cast<std::int32_t>(k));
        }
        return true;
    }
    return false;
}

bool CupTrackerData::IsEntryActive(const Id& userId) const {
    std::int32_t index = 0;
    const auto round = LatestStartedRound(index);
    if (!round) {
        if (!Entries) return false;
        for (const auto& entry : *Entries) {
            if (entry && entry->Identifier == userId) return true;
        }
        return false;
    }
    // Matches needs no null check, since a started round has it. The first match holding userId
    // decides the answer.
    for (const auto& match : *round->Matches) {
        if (!match || (match->TeamFirst != userId && match->TeamSecond != userId)) continue;
        if (!match->WinnerId) return true;
        // With three rounds, a winner in round 1 is still active (2 < 3), but the winner of round
        // 2 is not (3 < 3 fails), as nothing is left to play.
        return match->WinnerId == userId && static_cast<std::size_t>(index) + 1 < Rounds->size();
    }
    return false;
}

bool CupTrackerData::HasFinalWinner() const {
    std::int32_t index = 0;
    const auto round = LatestStartedRound(index);
    // Testing round first matters: it is null when Rounds is absent, and the && then stops before
    // Rounds is dereferenced.
    return round && static_cast<std::size_t>(index) + 1 == Rounds->size() && round->Reported();
}

const ::common::reflection::ClassDesc& CupTrackerData::Desc() {
    return HandWrittenDesc<CupTrackerData, CupTrackerDataBase>("CupTrackerData");
}

}  // namespace Message::Services::ChallengeMatchMaker
