/*
 * Keeps a player's counts per record type and playing time per formation slot, and derives sums,
 * ratios and leaderboard values from them. Reads go through the counting methods, which treat an
 * absent list as zero and skip null entries, so the ratio methods need no checks of their own for
 * those. Writes go through the two methods that add one entry, which merge by key and sort on
 * insertion. Both forms of Add build on these: one changes the object in place, the other works on
 * a separate copy.
 */
#include "network/messages/player/player_records.h"

#include <algorithm>

namespace Message::Services::Player {

namespace {
using LeaderboardType = ::Enum::Services::Player::SeasonRecordsLeaderboardType;
}  // namespace

// Both lists start empty but not null, so a caller can append to them directly.
std::shared_ptr<PlayerRecords> PlayerRecords::Create() {
    auto records = std::make_shared<PlayerRecords>();
    records->Records = std::make_shared<std::vector<std::shared_ptr<PlayerRecord>>>();
    records->FormationSlotTimes = std::make_shared<std::vector<std::shared_ptr<FormationSlotTime>>>();
    return records;
}

std::uint32_t PlayerRecords::CountRecord(RecordType type) const { return CountRecords(std::vector<RecordType>{type}); }

// Sums every matching entry instead of stopping at the first, because the list may hold several
// entries of one type. A type repeated in the argument does not count twice, since each entry is
// tested once.
std::uint32_t PlayerRecords::CountRecords(const std::vector<RecordType>& types) const {
    std::uint32_t sum = 0;
    if (!Records) return sum;
    for (const auto& record : *Records) {
        if (record && std::find(types.begin(), types.end(), record->Type) != types.end()) sum += record->Count;
    }
    return sum;
}

std::uint32_t PlayerRecords::CountRecords(const std::vector<std::shared_ptr<PlayerRecord>>& records) {
    std::uint32_t sum = 0;
    for (const auto& record : records) {
        if (record) sum += record->Count;
    }
    return sum;
}

double PlayerRecords::CountTime(const std::vector<Slot>& slots) const {
    double sum = 0;
    if (!FormationSlotTimes) return sum;
    for (const auto& time : *FormationSlotTimes) {
        if (time && std::find(slots.begin(), slots.end(), time->Slot) != slots.end()) sum += time->Time;
    }
    return sum;
}

double PlayerRecords::CalculateRatioRecord(RecordType dividend, RecordType divisor) const {
    const std::uint32_t d = CountRecord(divisor);
    // The cast forces floating-point division: 3 over 2 gives 1.5, where integers would give 1. A
    // zero divisor yields 0.0.
    return d == 0 ? 0.0 : static_cast<double>(CountRecord(dividend)) / d;
}

// The divisor is successes plus fails, not fails alone: 3 successes and 1 fail give 3 / 4 = 0.75.
// With neither recorded the result is 0.0.
double PlayerRecords::CalculateSuccessRatioRecord(RecordType successes, RecordType fails) const {
    const std::uint32_t s = CountRecord(successes);
    const std::uint32_t total = s + CountRecord(fails);
    return total == 0 ? 0.0 : static_cast<double>(s) / total;
}

double PlayerRecords::CalculateRatioRecord(double dividend, double divisor) {
    // Testing for greater than zero also sends negative and NaN divisors to 0.0.
    return divisor > 0 ? dividend / divisor : 0.0;
}

double PlayerRecords::RatingAvg() const { return GamesActiveIn == 0 ? 0.0 : RatingSum / GamesActiveIn; }

double PlayerRecords::GoalkeeperSaveRate() const {
    return CalculateSuccessRatioRecord(RecordType::GOALKEEPER_SHOT_BLOCKED, RecordType::GOALKEEPER_SHOT_CONCEDED);
}

double PlayerRecords::SumActiveTime() const {
    double sum = 0;
    if (!FormationSlotTimes) return sum;
    for (const auto& time : *FormationSlotTimes) {
        if (time) sum += time->Time;
    }
    return sum;
}

double PlayerRecords::SumGoalkeeperTime() const { return CountTime({Slot::GOALKEEPER}); }

std::vector<double> PlayerRecords::RecordsLeaderboardQueryFields() const {
    std::vector<double> fields;
    // Each entry of Values yields exactly one field, so a field's position matches its type's
    // position there. The default case pushes 0 to keep later fields from shifting.
    for (const auto type : ::Enum::Services::Player::SeasonRecordsLeaderboardTypeExtensions::Values) {
        switch (type) {
            case LeaderboardType::PLAYER_RATING: fields.push_back(RatingAvg()); break;
            case LeaderboardType::GOALKEEPER_RATING: fields.push_back(GoalkeeperSaveRate()); break;
            case LeaderboardType::GOALS: fields.push_back(CountRecord(RecordType::SHOT_SUCCESS)); break;
            case LeaderboardType::ASSISTS: fields.push_back(CountRecord(RecordType::ASSIST_MADE)); break;
            default: fields.push_back(0); break;
        }
    }
    return fields;
}

// Raises the first entry of this type, or inserts a new one. Only an insertion needs the sort, as
// changing a count leaves the order by type intact.
void PlayerRecords::AddRecord(RecordType type, std::uint32_t count) {
    if (!Records) Records = std::make_shared<std::vector<std::shared_ptr<PlayerRecord>>>();
    for (const auto& record : *Records) {
        if (record && record->Type == type) {
            record->Count += count;
            return;
        }
    }
    auto record = std::make_shared<PlayerRecord>();
    record->Type = type;
    record->Count = count;
    Records->push_back(std::move(record));
    // Stable, so records of one type that did not come in through here keep their order; absent
    // elements go last.
    std::stable_sort(Records->begin(), Records->end(), [](const auto& a, const auto& b) {
        // Two absent elements compare as equal, which keeps this a valid strict ordering, and
        // neither pointer is dereferenced unless both are set.
        if (!a || !b) return a && !b;
        return static_cast<std::int32_t>(a->Type) < static_cast<std::int32_t>(b->Type);
    });
}

void PlayerRecords::AddFormationSlotTime(const FormationSlotTime& otherFst) {
    if (!FormationSlotTimes) FormationSlotTimes = std::make_shared<std::vector<std::shared_ptr<FormationSlotTime>>>();
    for (const auto& time : *FormationSlotTimes) {
        if (time && time->Slot == otherFst.Slot) {
            time->Time += otherFst.Time;
            return;
        }
    }
    // Stores a new element, so later additions to this slot do not change the caller's object.
    FormationSlotTimes->push_back(std::make_shared<FormationSlotTime>(otherFst));
    std::stable_sort(FormationSlotTimes->begin(), FormationSlotTimes->end(), [](const auto& a, const auto& b) {
        if (!a || !b) return a && !b;
        return static_cast<std::int32_t>(a->Slot) < static_cast<std::int32_t>(b->Slot);
    });
}

// Merges in place. A null argument or one of another type leaves the object unchanged.
PlayerRecords& PlayerRecords::Add(const ::network::core::message::IAddable* other) {
    const auto* records = dynamic_cast<const PlayerRecords*>(other);
    if (!records) return *this;
    // Copies first, so adding a block to itself adds what it held before.
    const auto otherRecords = records->Records ? *records->Records : std::vector<std::shared_ptr<PlayerRecord>>{};
    std::vector<FormationSlotTime> otherTimes;
    if (records->FormationSlotTimes) {
        for (const auto& time : *records->FormationSlotTimes) {
            if (time) otherTimes.push_back(*time);
        }
    }
    // The list copied above still shares its elements with the source, so the values themselves
    // are copied here before any count changes.
    std::vector<PlayerRecord> counts;
    for (const auto& record : otherRecords) {
        if (record) counts.push_back(*record);
    }
    const std::uint32_t games = records->GamesActiveIn;
    const double rating = records->RatingSum;
    // Ensures both lists exist after a merge, even when the other side has no entries to add.
    if (!Records) Records = std::make_shared<std::vector<std::shared_ptr<PlayerRecord>>>();
    if (!FormationSlotTimes) FormationSlotTimes = std::make_shared<std::vector<std::shared_ptr<FormationSlotTime>>>();
    for (const auto& record : counts) AddRecord(record);
    for (const auto& time : otherTimes) AddFormationSlotTime(time);
    GamesActiveIn += games;
    // Sums are merged rather than averages, so each game keeps equal weight: 14 over 2 games plus
    // 10 over 1 game gives 24 / 3 = 8, not the 8.5 from averaging 7 and 10.
    RatingSum += rating;
    return *this;
}

std::shared_ptr<::network::core::message::IAddable> PlayerRecords::Add(
    const ::network::core::message::IAddable& other) const {
    // This copy still points to the same lists as the source, so they must be replaced before the
    // merge below.
    auto sum = std::make_shared<PlayerRecords>(*this);
    // The sum's lists and elements are its own, so this block stays as it was.
    if (Records) {
        sum->Records = std::make_shared<std::vector<std::shared_ptr<PlayerRecord>>>();
        for (const auto& record : *Records) {
            sum->Records->push_back(record ? std::make_shared<PlayerRecord>(*record) : nullptr);
        }
    }
    if (FormationSlotTimes) {
        sum->FormationSlotTimes = std::make_shared<std::vector<std::shared_ptr<FormationSlotTime>>>();
        for (const auto& time : *FormationSlotTimes) {
            sum->FormationSlotTimes->push_back(time ? std::make_shared<FormationSlotTime>(*time) : nullptr);
        }
    }
    // Passing a pointer selects the in-place overload. If the argument is of another type, the
    // result is simply a copy of this object.
    sum->Add(&other);
    return sum;
}

const ::common::reflection::ClassDesc& PlayerRecords::Desc() {
    // Built once, on the first call. The object is held by reference and not destroyed at exit, so
    // the returned reference stays usable during static destruction.
    static const ::common::reflection::ClassDesc& desc = *new ::common::reflection::ClassDesc(
        ::common::reflection::ClassBuilder<PlayerRecords>("PlayerRecords").DataContract().Base<PlayerRecordsBase>().Build());
    return desc;
}

}  // namespace Message::Services::Player
