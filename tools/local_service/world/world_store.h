#pragma once
// The local service's store: one world per account, each the records of that
// account's game (objects of their message classes), keyed by class and id
// and indexed by owner (OwnerOf).
//
// Kept per data folder in <data folder>/local-service/accounts/<id>/: one
// file per record class, "<class>.json", holding an envelope of its records
// in id order, and the manifest "world.json" (format version, protocol
// version, account, creation time, the seed of its draws). Every file is replaced whole through a
// temporary file in the same folder, synced, then renamed over the old one,
// so a reader finds the old file or the new one. Without a data folder the
// worlds live in memory only.
//
// A request works on its account's world as one transaction (Begin): it
// reads copies, stages its changes, and Commit stores them together, files
// first; a transaction that ends without Commit (a rule that raised) leaves
// nothing behind. A world marked deleted (MarkDeleted) is gone for every
// later request at once, and its folder goes at the next start. A transaction holds its world for its whole run, so two
// requests of one account run one after the other and neither loses the
// other's change; requests of different accounts run side by side.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/reflection/class_desc.h"
#include "platform/time/date_time.h"
#include "tools/local_service/world/message_class.h"

namespace tools::local_service::world {

// A stored world that cannot be used; what() is the whole line:
// "Local service: <file>: <what is wrong>; start with --reset-world to begin a new world".
class WorldError : public std::runtime_error {
public:
    WorldError(const std::filesystem::path& file, std::string_view problem);
};

class WorldStore;

// One request's work on one world; see the top of this file. Movable, not copyable.
class Transaction {
public:
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;
    ~Transaction();

    const std::string& Account() const;
    platform::time::DateTime Created() const;
    // The seed of the world's draws (bots, packs, spins), kept for its whole life.
    std::uint32_t Seed() const;

    // A copy of the record of `type` with that id, as this transaction sees
    // it (its own changes included); null when there is none.
    RecordPtr Find(const common::reflection::ClassDesc& type, std::string_view id) const;
    // The "ts" of the committed record of `type` with that id; none when
    // there is none (or its class has no ts).
    std::optional<platform::time::DateTime> Stamp(const common::reflection::ClassDesc& type, std::string_view id) const;
    // Copies of every record of `type`, in id order.
    std::vector<RecordPtr> All(const common::reflection::ClassDesc& type) const;
    // Copies of the records of `type` whose owner (OwnerOf) is `owner`, in id order.
    std::vector<RecordPtr> OwnedBy(const common::reflection::ClassDesc& type, std::string_view owner) const;

    // Stages a copy of `record` (a record class of the store, with an id;
    // std::invalid_argument otherwise) to replace the stored one.
    void Put(const Record& record);
    void Remove(const common::reflection::ClassDesc& type, std::string_view id);
    // Stages the end of the whole world: at Commit its manifest says so, and
    // from then on Exists is false, Accounts leaves it out and Begin and
    // Peek find nothing; the next store on the data folder removes its folder.
    void MarkDeleted() { deleted_ = true; }
    bool Changed() const { return !staged_.empty() || deleted_; }

    // Stores what was staged: each put record's "ts" becomes `now`, or 1 ms
    // after the ts it had when `now` is not later; then the changed class
    // files are written and the world in memory follows. A failed write
    // raises platform::errors::IOError and leaves the world in memory and the
    // files as they were (the files already replaced are written back). The
    // transaction stays open; a second Commit stores only later changes.
    void Commit(platform::time::DateTime now);

private:
    friend class WorldStore;
    struct State;
    explicit Transaction(std::unique_ptr<State> state);

    const std::map<std::string, RecordPtr>* Stored(std::string_view type) const;
    // Staged changes of a class: id -> the new record, or null when removed.
    std::map<std::string, std::map<std::string, RecordPtr, std::less<>>, std::less<>> staged_;
    bool deleted_ = false;
    std::unique_ptr<State> state_;
};

class WorldStore {
public:
    static constexpr int FORMAT_VERSION = 1;
    static constexpr std::string_view MANIFEST = "world.json";
    // The seed of a world whose manifest names none (one stored before worlds kept their seed).
    static constexpr std::uint32_t DEFAULT_SEED = 0;

    // <data folder>/local-service: everything the local service keeps there.
    static std::filesystem::path ServiceFolder(const std::filesystem::path& dataFolder);

    // `dataFolder` none: in memory. `classes`: the record classes a world may
    // hold (distinct names). Reads every stored world first; WorldError at
    // the first file that does not read, is of another format or protocol
    // version, or names another account, with nothing changed. A world
    // created from now on draws from `newWorldSeed`; a stored one keeps the
    // seed of its manifest. The folder of a world marked deleted is removed
    // (WorldError when it cannot be).
    WorldStore(std::optional<std::filesystem::path> dataFolder, std::vector<const MessageClass*> classes,
               std::uint32_t newWorldSeed = DEFAULT_SEED);
    ~WorldStore();
    WorldStore(const WorldStore&) = delete;
    WorldStore& operator=(const WorldStore&) = delete;

    const std::optional<std::filesystem::path>& DataFolder() const { return dataFolder_; }
    const MessageClass* ClassNamed(std::string_view name) const;

    bool Exists(std::string_view account) const;
    std::vector<std::string> Accounts() const;
    // A new empty world for `account` (an id of letters, digits, '-' and
    // '_'; std::invalid_argument otherwise), its manifest written; false when
    // the account has one. IOError when the manifest cannot be written.
    bool Create(const std::string& account, platform::time::DateTime created);
    // A transaction on the account's world, which it holds until it ends
    // (waiting while another holds it); none for an unknown account.
    std::optional<Transaction> Begin(std::string_view account);
    // A copy of the committed record of `type` with that id in the account's
    // world, without waiting for a transaction that holds it: for a rule that
    // reads other accounts while it holds its own. Null when there is none.
    RecordPtr Peek(std::string_view account, const common::reflection::ClassDesc& type, std::string_view id) const;

private:
    friend class Transaction;
    struct World;

    void Load();
    // Null for a world marked deleted, whose folder it removes.
    std::shared_ptr<World> LoadWorld(const std::filesystem::path& folder);
    std::filesystem::path AccountsFolder() const;

    const std::optional<std::filesystem::path> dataFolder_;
    const std::uint32_t newWorldSeed_;
    std::map<std::string, const MessageClass*, std::less<>> classes_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<World>, std::less<>> worlds_;  // guarded by mutex_
};

// An identifier for a new record of `type` in the account's world:
// "<account>-<kind>-<n>", n the first from the count of such records + 1 that
// none of them holds.
std::string FreeId(const Transaction& world, const common::reflection::ClassDesc& type, std::string_view kind);
// A player id in the protocol's form (24 lower-case hex digits) made from
// `key`: the same key gives the same id, so a rule's draw can be repeated.
std::string ProtocolId(std::string_view key);

}  // namespace tools::local_service::world
