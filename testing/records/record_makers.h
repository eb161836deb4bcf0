#pragma once
// Makers of the small player-record entries that match reports and
// statistics blocks hold, a processed match report of such records, and a
// record list's counts as plain pairs.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "network/messages/match/report_classes.h"
#include "network/messages/player/record_parts.h"
#include "network/messages/player/records.h"

namespace test_kit::records {

using RecordType = ::Enum::Services::Player::PlayerRecordType;
using Slot = ::Enum::Services::Player::FormationSlot;
using Counted = std::vector<std::pair<RecordType, std::uint32_t>>;

std::shared_ptr<::Message::Services::Player::PlayerRecord> Record(RecordType type, std::uint32_t count);

std::shared_ptr<::Message::Services::Player::FormationSlotTime> SlotTime(Slot slot, double time);

// A shared list of records made from (type, count) pairs.
std::shared_ptr<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecord>>> Records(
    const Counted& counts);

// A processed report of one team: one player per entry of `players`, holding
// those records, and `fake` as the team's extra records.
std::shared_ptr<::Message::Services::Match::ProcessedMatchReportTeam> ProcessedReport(
    const std::vector<Counted>& players, const Counted& fake = {},
    ::Enum::Services::Match::MatchOutcome outcome = ::Enum::Services::Match::MatchOutcome::WIN);

// The (type, count) pairs of a list in order; absent elements are left out, an absent list is empty.
Counted Counts(const std::shared_ptr<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecord>>>& list);

}  // namespace test_kit::records
