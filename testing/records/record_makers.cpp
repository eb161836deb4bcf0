/*
 * Turns (type, count) pairs into the nested record messages of match reports, and back again.
 * Record makes one entry, Records a list of them, and ProcessedReport uses Records for both the
 * team and its players. Counts goes the other way, so a test can compare a record list with plain
 * pairs.
 */
#include "testing/records/record_makers.h"

namespace test_kit::records {

std::shared_ptr<::Message::Services::Player::PlayerRecord> Record(RecordType type,
                                                                  std::uint32_t count) {
    auto record = std::make_shared<::Message::Services::Player::PlayerRecord>();
    record->Type = type;
    record->Count = count;
    return record;
}

std::shared_ptr<::Message::Services::Player::FormationSlotTime> SlotTime(Slot slot, double time) {
    auto entry = std::make_shared<::Message::Services::Player::FormationSlotTime>();
    entry->Slot = slot;
    entry->Time = time;
    return entry;
}

// Keeps order and duplicates: a type given twice gives two records, not a sum. Counts on the
// result returns the same pairs.
std::shared_ptr<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecord>>> Records(
    const Counted& counts) {
    auto list =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecord>>>();
    for (const auto& [type, count] : counts) list->push_back(Record(type, count));
    return list;
}

std::shared_ptr<::Message::Services::Match::ProcessedMatchReportTeam> ProcessedReport(
    const std::vector<Counted>& players, const Counted& fake,
    ::Enum::Services::Match::MatchOutcome outcome) {
    using namespace ::Message::Services::Match;
    auto team = std::make_shared<ProcessedMatchReportTeam>();
    team->Outcome = outcome;
    team->Records = std::make_shared<TeamMatchRecords>();
    team->Records->FakeRecords = Records(fake);
    // Created before the loop, so a report without players holds an empty list and not null.
    team->Players = std::make_shared<std::vector<std::shared_ptr<ProcessedMatchReportPlayer>>>();
    for (const auto& counts : players) {
        auto player = std::make_shared<ProcessedMatchReportPlayer>();
        player->Records = std::make_shared<PlayerMatchRecords>();
        // The outer Records is the player's record block and the inner one its list. An empty
        // entry in `players` still adds a player, with an empty list.
        player->Records->Records = Records(counts);
        team->Players->push_back(player);
    }
    return team;
}

Counted Counts(
    const std::shared_ptr<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecord>>>&
        list) {
    Counted counts;
    // A null list and an empty one both give no pairs, so a test that must tell them apart has to
    // check the pointer itself.
    if (!list)
        return counts;
    for (const auto& record : *list) {
        if (record)
            counts.emplace_back(record->Type, record->Count);
    }
    return counts;
}

}  // namespace test_kit::records
