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

inline std::shared_ptr<::Message::Services::Player::PlayerRecord> Record(RecordType type, std::uint32_t count) {
    auto record = std::make_shared<::Message::Services::Player::PlayerRecord>();
    record->Type = type;
    record->Count = count;
    return record;
}

inline std::shared_ptr<::Message::Services::Player::FormationSlotTime> SlotTime(Slot slot, double time) {
    auto entry = std::make_shared<::Message::Services::Player::FormationSlotTime>();
    entry->Slot = slot;
    entry->Time = time;
    return entry;
}

// A shared list of records made from (type, count) pairs.
inline std::shared_ptr<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecord>>> Records(
    const Counted& counts) {
    auto list = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecord>>>();
    for (const auto& [type, count] : counts) list->push_back(Record(type, count));
    return list;
}

// A processed report of one team: one player per entry of `players`, holding
// those records, and `fake` as the team's extra records.
inline std::shared_ptr<::Message::Services::Match::ProcessedMatchReportTeam> ProcessedReport(
    const std::vector<Counted>& players, const Counted& fake = {},
    ::Enum::Services::Match::MatchOutcome outcome = ::Enum::Services::Match::MatchOutcome::WIN) {
    using namespace ::Message::Services::Match;
    auto team = std::make_shared<ProcessedMatchReportTeam>();
    team->Outcome = outcome;
    team->Records = std::make_shared<TeamMatchRecords>();
    team->Records->FakeRecords = Records(fake);
    team->Players = std::make_shared<std::vector<std::shared_ptr<ProcessedMatchReportPlayer>>>();
    for (const auto& counts : players) {
        auto player = std::make_shared<ProcessedMatchReportPlayer>();
        player->Records = std::make_shared<PlayerMatchRecords>();
        player->Records->Records = Records(counts);
        team->Players->push_back(player);
    }
    return team;
}

// The (type, count) pairs of a list in order; absent elements are left out, an absent list is empty.
inline Counted Counts(const std::shared_ptr<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecord>>>& list) {
    Counted counts;
    if (!list) return counts;
    for (const auto& record : *list) {
        if (record) counts.emplace_back(record->Type, record->Count);
    }
    return counts;
}

}  // namespace test_kit::records
