#pragma once
// The seed of a new account's world: the records of one prepared world (the
// user's game account, club, team and squad, a league with its bots, a
// market, a shop, social records, ...), committed as one envelope file per
// record class ("<class>.json", records in id order) and written by the
// world maker. The user's records carry the placeholder id "local-user" and
// every time is written relative to a fixed base time.
//
// A new account gets its own copy, relocated: the placeholder is replaced by
// the account's id in every text of every record (members of nested records
// and lists included), and every date-time moves by the time between the base
// time and the account's creation, so a seeded auction that ends two days
// after the base time ends two days after the creation. Times at the very
// ends of the range ("never", "for ever") stay where they are.

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "tools/local_service/world/message_class.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::world {

// The id of the user's records in the seed.
inline constexpr std::string_view SEED_ACCOUNT = "local-user";

// The time the seed's times are written against: 1 January 2027, 12:00 UTC.
platform::time::DateTime SeedBaseTime();

// The placeholder replaced by `account` in every text, and every date-time
// but the range's ends moved by `shift`, through the record's class
// description.
void Relocate(Record& record, std::string_view account, platform::time::TimeSpan shift);

// The seed of a draw tied to the record `id` of `account`'s world, whose
// seed is `worldSeed`: a hash of the id as the seed names it (the account put
// back to the placeholder), then of a world seed other than the default, so
// every account's copy of a seeded record draws alike in worlds of one seed
// and otherwise in worlds of another.
std::int32_t DrawSeed(std::string id, std::string_view account, std::uint32_t worldSeed);
// The same for a record of the transaction's world.
std::int32_t DrawSeed(const Transaction& world, std::string id);

class Seed {
public:
    // An empty seed: a new account's world starts without records.
    Seed() = default;

    // Reads every "<class>.json" of `folder`, each through the record class of
    // `store` of that name; WorldError for a file of no such class, one that
    // does not read or holds a record without an id or failing its
    // validation. A missing folder is an empty seed.
    static Seed Load(const std::filesystem::path& folder, const WorldStore& store);

    bool Empty() const { return records_.empty(); }
    // The records of a class, in id order; empty for a class the seed lacks.
    std::span<const RecordPtr> Of(std::string_view type) const;
    // Every class the seed holds, by name.
    const std::map<std::string, std::vector<RecordPtr>, std::less<>>& Classes() const { return records_; }

    // Stages a relocated copy of every record in `world`, for the account of
    // the transaction created at `created`.
    void CopyInto(Transaction& world, platform::time::DateTime created) const;

    // Writes `records` (any classes, each record with an id) as a seed in
    // `folder`, one file per class through `classes`, records in id order;
    // files of classes without records are not written. std::invalid_argument
    // for a record of a class not in `classes`.
    static void Write(const std::filesystem::path& folder, std::span<const RecordPtr> records,
                      std::span<const MessageClass* const> classes);

private:
    std::map<std::string, std::vector<RecordPtr>, std::less<>> records_;
};

}  // namespace tools::local_service::world
