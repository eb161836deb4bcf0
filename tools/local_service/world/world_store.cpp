/*
 * Keeps one world of records per account, in memory and, when a data folder is given, as one JSON
 * file per class beside a manifest. The store loads all worlds when it is constructed; Begin then
 * hands out a transaction that holds its world's lock until it is destroyed. Changes are staged in
 * the transaction and reach the files first and the memory second, in Commit. Peek reads one
 * committed record without waiting for a transaction. Records are copied on the way in and out, so
 * no caller holds a pointer into a world.
 */
#include "tools/local_service/world/world_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <atomic>
#include <exception>
#include <utility>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/message/network_message.h"
#include "network/core/message/network_response.h"
#include "platform/errors/errors.h"
#include "platform/fs/file_system.h"
#include "platform/time/time_span.h"
#include "tools/local_service/world/json_check.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service::world {
namespace {

namespace fs = std::filesystem;
using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
using platform::time::DateTime;
using platform::time::TimeSpan;

// Only the service's user reads a world.
constexpr fs::perms kFilePermissions = fs::perms::owner_read | fs::perms::owner_write;
// The owner needs the execute bit as well, since a folder cannot be entered without it.
constexpr fs::perms kFolderPermissions = fs::perms::owner_all;
constexpr std::string_view kClassFileEnding = ".json";

// The manifest of a world.
class WorldManifest final : public common::reflection::Described {
public:
    // Stays 0 if the file has no "format" entry; LoadWorld accepts nothing but the store's
    // FORMAT_VERSION.
    std::int32_t Format = 0;
    std::optional<std::string> Protocol;
    std::optional<std::string> Account;
    DateTime Created;
    // Absent in a manifest written before worlds kept their seed: the default.
    std::uint32_t Seed = WorldStore::DEFAULT_SEED;
    // The account asked for its deletion: the folder goes at the next start.
    bool Deleted = false;

    // The description is made once, on first use, and deliberately never freed, so references to
    // it stay valid until the process ends.
    static const ClassDesc& Desc() {
        static const ClassDesc& desc = *new ClassDesc(ClassBuilder<WorldManifest>("WorldManifest")
                                                          .DataContract()
                                                          .Member<&WorldManifest::Format>("Format", "format")
                                                          .Member<&WorldManifest::Protocol>("Protocol", "protocol")
                                                          .Member<&WorldManifest::Account>("Account", "account")
                                                          .Member<&WorldManifest::Created>("Created", "created")
                                                          .Member<&WorldManifest::Seed>("Seed", "seed")
                                                          .Member<&WorldManifest::Deleted>("Deleted", "deleted",
                                                                                           {.emit_default = false})
                                                          .Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The version written into manifests and compared with those of manifests and record files on
// loading; a world of another version is refused, not converted.
std::string LocalProtocol() { return network::core::message::NetworkMessageBase::LocalVersion().ToString(); }

std::string ReadStoreText(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = platform::fs::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// The file is replaced as a whole, so a write that is cut short leaves the former text in place.
void WriteText(const fs::path& path, std::string_view text) {
    platform::fs::WriteFileAtomic(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        platform::fs::WriteMode::Replace, kFilePermissions);
}

// The account id becomes a folder name, so dots and path separators are kept out: "a-1_B" passes,
// while "a.b", "a/b" and the empty string do not. The length may reach 128 characters.
bool ValidAccount(std::string_view account) {
    return !account.empty() && account.size() <= 128 &&
           std::all_of(account.begin(), account.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                      c == '_';
           });
}

// Writes every field anew, so a caller that only marks a deletion must pass the world's own
// creation time and seed or they would be lost.
void WriteManifest(const fs::path& folder, const std::string& account, DateTime created, std::uint32_t seed,
                   bool deleted) {
    WorldManifest manifest;
    manifest.Format = WorldStore::FORMAT_VERSION;
    manifest.Protocol = LocalProtocol();
    manifest.Account = account;
    manifest.Created = created;
    manifest.Seed = seed;
    manifest.Deleted = deleted;
    WriteText(folder / WorldStore::MANIFEST, common::json::Serializer::Serialize(manifest));
}

// Gives the time to stamp on a record so that it is later than the one it replaces, even if the
// clock stands still or goes back. With 10:00:00.005 stored and the same time as now, the result
// is 10:00:00.006. A new record, or one that is no NetworkResponse, just gets now.
DateTime StampAfter(DateTime now, const RecordPtr& previous) {
    const auto* before = dynamic_cast<const network::core::message::NetworkResponse*>(previous.get());
    if (before == nullptr || now > before->Timestamp) return now;
    // The wire keeps milliseconds: a later write must differ there.
    return before->Timestamp + TimeSpan::FromMilliseconds(1);
}

}  // namespace

WorldError::WorldError(const fs::path& file, std::string_view problem)
    : std::runtime_error("Local service: " + file.string() + ": " + std::string(problem) +
                         "; start with --reset-world to begin a new world") {}

// One account's world. A transaction takes `lock` for its whole life and, while committing,
// `committing` on top; Peek takes `committing` alone. The records, owners and texts of a class are
// replaced together, so they have to agree whenever `committing` is free.
struct WorldStore::World {
    std::mutex lock;  // held by a transaction for its whole run
    // Held while a commit replaces `records`, so a Peek from another
    // account's request reads them whole.
    mutable std::mutex committing;
    std::string account;
    DateTime created;
    std::uint32_t seed = WorldStore::DEFAULT_SEED;
    std::optional<fs::path> folder;
    // Set by a commit (holding `lock`), read without it.
    std::atomic<bool> deleted{false};
    // class -> id -> record; a stored record is never changed, only replaced.
    std::map<std::string, std::map<std::string, RecordPtr>, std::less<>> records;
    // class -> owner -> ids.
    std::map<std::string, std::map<std::string, std::set<std::string>, std::less<>>, std::less<>> owners;
    // class -> the text its file holds now.
    std::map<std::string, std::string, std::less<>> texts;

    // Builds the owner index of one class from scratch, so it must run after each change to that
    // class's records. Records without an owner are left out and are therefore not found by
    // OwnedBy.
    void Index(const std::string& type) {
        auto& index = owners[type];
        index.clear();
        for (const auto& [id, record] : records[type]) {
            if (auto owner = OwnerOf(*record)) index[*owner].insert(id);
        }
    }
};

// Member order matters here: members are destroyed in reverse, so `hold` unlocks the mutex before
// `world` lets go of the object that contains it.
struct Transaction::State {
    const WorldStore* store;
    std::shared_ptr<WorldStore::World> world;
    std::unique_lock<std::mutex> hold;
};

Transaction::Transaction(std::unique_ptr<State> state) : state_(std::move(state)) {}
// After a move the source has no state, and calling its accessors would dereference null.
Transaction::Transaction(Transaction&&) noexcept = default;
Transaction& Transaction::operator=(Transaction&&) noexcept = default;
// Ending a transaction without Commit drops what was staged; in either case the world's lock is
// released here. These members are defined after State because destroying it needs the complete
// type.
Transaction::~Transaction() = default;

const std::string& Transaction::Account() const { return state_->world->account; }
DateTime Transaction::Created() const { return state_->world->created; }
std::uint32_t Transaction::Seed() const { return state_->world->seed; }

// Gives the committed records of a class, or null if the world has none. No `committing` lock is
// needed: only a commit changes the map, and that takes a transaction, which is this one as long
// as it holds the world.
const std::map<std::string, RecordPtr>* Transaction::Stored(std::string_view type) const {
    const auto found = state_->world->records.find(type);
    return found == state_->world->records.end() ? nullptr : &found->second;
}

// Looks at the staged changes first, so a transaction sees its own writes. The result is a copy:
// changing it has no effect until it is passed to Put.
RecordPtr Transaction::Find(const ClassDesc& type, std::string_view id) const {
    if (const auto staged = staged_.find(type.Name()); staged != staged_.end()) {
        if (const auto record = staged->second.find(id); record != staged->second.end()) {
            // A staged null means removed, and the search must stop here; going on to the stored
            // records would bring the old one back.
            return record->second ? Copy(*record->second) : nullptr;
        }
    }
    const auto* stored = Stored(type.Name());
    if (stored == nullptr) return nullptr;
    const auto record = stored->find(std::string(id));
    return record == stored->end() ? nullptr : Copy(*record->second);
}

// Reads the committed record only, so a staged Put or Remove does not alter the answer until it is
// committed. Empty if there is no such record or its class carries no timestamp.
std::optional<DateTime> Transaction::Stamp(const ClassDesc& type, std::string_view id) const {
    const auto* stored = Stored(type.Name());
    if (stored == nullptr) return std::nullopt;
    const auto record = stored->find(std::string(id));
    if (record == stored->end()) return std::nullopt;
    const auto* response = dynamic_cast<const network::core::message::NetworkResponse*>(record->second.get());
    return response ? std::optional<DateTime>(response->Timestamp) : std::nullopt;
}

// Lays the staged changes over the stored records in id order, which is the order of text: "x-10"
// comes before "x-2".
std::vector<RecordPtr> Transaction::All(const ClassDesc& type) const {
    std::map<std::string, RecordPtr, std::less<>> merged;
    if (const auto* stored = Stored(type.Name())) merged.insert(stored->begin(), stored->end());
    if (const auto staged = staged_.find(type.Name()); staged != staged_.end()) {
        // A removal overwrites the stored entry with null here and is then skipped below. Only
        // pointers are merged; the copies are made for the records that remain.
        for (const auto& [id, record] : staged->second) merged[id] = record;
    }
    std::vector<RecordPtr> out;
    for (const auto& [id, record] : merged) {
        if (record) out.push_back(Copy(*record));
    }
    return out;
}

// Starts from the committed owner index and corrects it with the staged changes, since the index
// knows nothing of them before the commit.
std::vector<RecordPtr> Transaction::OwnedBy(const ClassDesc& type, std::string_view owner) const {
    std::set<std::string, std::less<>> ids;
    const WorldStore::World& world = *state_->world;
    if (const auto index = world.owners.find(type.Name()); index != world.owners.end()) {
        if (const auto found = index->second.find(owner); found != index->second.end()) ids.insert(found->second.begin(), found->second.end());
    }
    const auto staged = staged_.find(type.Name());
    if (staged != staged_.end()) {
        for (const auto& [id, record] : staged->second) {
            if (record && OwnerOf(*record) == owner) {
                ids.insert(id);
            } else {
                // Covers both a removal and a staged record that now belongs to someone else; the
                // index may still list either under the former owner.
                ids.erase(id);
            }
        }
    }
    std::vector<RecordPtr> out;
    for (const std::string& id : ids) {
        if (RecordPtr record = Find(type, id)) out.push_back(std::move(record));
    }
    return out;
}

// Stages a copy, so later changes to the caller's record do not count. A second Put of the same id
// replaces the first, and a Put after Remove brings the id back. A class unknown to the store or a
// missing id throws at once, before the commit can touch a file.
void Transaction::Put(const Record& record) {
    const ClassDesc& type = record.GetClassDesc();
    if (state_->store->ClassNamed(type.Name()) == nullptr) {
        throw std::invalid_argument(std::string(type.Name()) + " is no record class of the store");
    }
    const std::optional<std::string> id = IdOf(record);
    if (!id || id->empty()) throw std::invalid_argument("a " + std::string(type.Name()) + " without id");
    staged_[std::string(type.Name())][*id] = Copy(record);
}

void Transaction::Remove(const ClassDesc& type, std::string_view id) {
    // Null marks the removal; erasing the staged entry instead would leave the stored record
    // visible.
    staged_[std::string(type.Name())][std::string(id)] = nullptr;
}

// Works in three steps: build all new contents and texts, write the files, then replace the maps
// in memory. An exception in either of the first two leaves the world in memory as it was. The
// staged changes are cleared only at the end.
void Transaction::Commit(DateTime now) {
    WorldStore::World& world = *state_->world;
    if (deleted_) {
        // What else was staged goes with the world.
        if (world.folder) WriteManifest(*world.folder, world.account, world.created, world.seed, true);
        // Set after the manifest is written, so a failed write leaves the world alive. The folder
        // itself stays until LoadWorld meets the mark at the next start.
        world.deleted = true;
        staged_.clear();
        return;
    }
    if (staged_.empty()) return;
    // The new contents and texts of every changed class, made before anything is written.
    std::map<std::string, std::map<std::string, RecordPtr>, std::less<>> contents;
    std::map<std::string, std::string, std::less<>> texts;
    for (auto& [type, changes] : staged_) {
        std::map<std::string, RecordPtr> records;
        // Copies the map of pointers, not the records, so the stored map stays untouched until
        // everything has been written.
        if (const auto* stored = Stored(type)) records = *stored;
        for (auto& [id, record] : changes) {
            const auto previous = records.find(id);
            if (!record) {
                if (previous != records.end()) records.erase(previous);
                continue;
            }
            if (auto* response = dynamic_cast<network::core::message::NetworkResponse*>(record.get())) {
                // The stamp goes on the staged copy; the stored record serves only to make the new
                // time later than its own.
                response->Timestamp = StampAfter(now, previous == records.end() ? nullptr : previous->second);
            }
            records[id] = record;
        }
        if (world.folder) {
            std::vector<RecordPtr> list;
            for (const auto& [id, record] : records) list.push_back(record);
            // A file holds all records of its class, so one changed record means writing the full
            // list again.
            texts[type] = state_->store->ClassNamed(type)->write(list);
        }
        contents[type] = std::move(records);
    }
    if (world.folder) {
        std::vector<std::string> written;
        try {
            for (const auto& [type, text] : texts) {
                WriteText(*world.folder / (type + std::string(kClassFileEnding)), text);
                // Noted only after the write has succeeded, so the handler below restores just the
                // files that were really replaced.
                written.push_back(type);
            }
        } catch (...) {
            // Best effort: the files already replaced get their old text back.
            for (const std::string& type : written) {
                const fs::path path = *world.folder / (type + std::string(kClassFileEnding));
                try {
                    // The text kept from loading or from the last commit is the old content. A
                    // class without one had no file before, so its new file is removed instead.
                    if (const auto old = world.texts.find(type); old != world.texts.end()) {
                        WriteText(path, old->second);
                    } else {
                        platform::fs::RemoveFile(path);
                    }
                } catch (const std::exception&) {
                }
            }
            // The caller gets the first error; failures while restoring are swallowed above so
            // that they do not hide it.
            throw;
        }
    }
    // Taken only now, after the slow file writes, so a Peek waits no longer than the replacement
    // of the maps takes.
    std::lock_guard committing(world.committing);
    for (auto& [type, records] : contents) {
        world.records[type] = std::move(records);
        world.Index(type);
        if (auto text = texts.find(type); text != texts.end()) world.texts[type] = std::move(text->second);
    }
    staged_.clear();
}

// Below this folder each account has "accounts/<account>", which holds the manifest and one file
// per class.
fs::path WorldStore::ServiceFolder(const fs::path& dataFolder) { return dataFolder / "local-service"; }

// Needs a data folder; Load and Create call it only after checking that there is one.
fs::path WorldStore::AccountsFolder() const { return ServiceFolder(*dataFolder_) / "accounts"; }

WorldStore::WorldStore(std::optional<fs::path> dataFolder, std::vector<const MessageClass*> classes,
                       std::uint32_t newWorldSeed)
    : dataFolder_(std::move(dataFolder)), newWorldSeed_(newWorldSeed) {
    // Must come before Load, which looks up the class of every record file here. The store keeps
    // the bare pointers, so the classes have to outlive it.
    for (const MessageClass* type : classes) classes_.emplace(std::string(type->Name()), type);
    if (dataFolder_) Load();
}

WorldStore::~WorldStore() = default;

const MessageClass* WorldStore::ClassNamed(std::string_view name) const {
    const auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : found->second;
}

// Loads every account folder into a local map and installs it at the end. One world that does not
// load throws out of the constructor, so the store does not start with some accounts left out.
void WorldStore::Load() {
    const fs::path accounts = AccountsFolder();
    std::error_code error;
    // On a first start the folder does not exist yet, which simply means no accounts.
    if (!fs::exists(accounts, error)) return;
    std::map<std::string, std::shared_ptr<World>, std::less<>> loaded;
    for (fs::directory_iterator it(accounts, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (!it->is_directory(kind)) continue;
        std::shared_ptr<World> world = LoadWorld(it->path());
        // Null stands for a deleted account whose folder has just been removed.
        if (!world) continue;
        loaded.emplace(world->account, std::move(world));
    }
    // Both a failed opening and a failed step end the loop with `error` set, so without this check
    // a partial listing would pass for a complete one.
    if (error) throw WorldError(accounts, "cannot be listed: " + error.message());
    std::lock_guard lock(mutex_);
    worlds_ = std::move(loaded);
}

// Reads the manifest first and the record files only once it has been accepted. Each problem
// becomes a WorldError that names the file. Nothing is repaired or skipped, since a later commit
// would write the class file back without the records that were left out.
std::shared_ptr<WorldStore::World> WorldStore::LoadWorld(const fs::path& folder) {
    const auto readText = [](const fs::path& path) {
        std::string text;
        try {
            text = ReadStoreText(path);
        } catch (const std::exception& e) {
            throw WorldError(path, std::string("cannot be read: ") + e.what());
        }
        // The reader takes a cut text as far as it goes.
        if (auto problem = JsonProblem(text)) throw WorldError(path, "does not read: " + *problem);
        return text;
    };
    auto world = std::make_shared<World>();
    world->folder = folder;
    const fs::path manifestPath = folder / MANIFEST;
    std::shared_ptr<WorldManifest> manifest;
    try {
        // readText already throws a WorldError with the path; the first handler passes it on
        // unchanged so that it is not wrapped a second time.
        manifest = common::json::Deserializer::Deserialize<WorldManifest>(readText(manifestPath));
    } catch (const WorldError&) {
        throw;
    } catch (const std::exception& e) {
        throw WorldError(manifestPath, std::string("does not read: ") + e.what());
    }
    if (!manifest) throw WorldError(manifestPath, "holds no manifest");
    if (manifest->Format != FORMAT_VERSION) {
        throw WorldError(manifestPath, "of format " + std::to_string(manifest->Format) + ", not " +
                                           std::to_string(FORMAT_VERSION));
    }
    if (manifest->Protocol != LocalProtocol()) {
        throw WorldError(manifestPath, "of protocol version " + manifest->Protocol.value_or("(none)") + ", not " +
                                           LocalProtocol());
    }
    // The folder name and the manifest must agree, so a folder copied under another name is
    // refused. A manifest without an account differs from any name, so the dereference on the
    // right is not reached for it.
    if (manifest->Account != folder.filename().string() || !ValidAccount(*manifest->Account)) {
        throw WorldError(manifestPath, "names the account " + manifest->Account.value_or("(none)") + ", not " +
                                           folder.filename().string());
    }
    // Checked before the record files are read, so a deleted world goes even if one of them is
    // damaged.
    if (manifest->Deleted) {
        std::error_code removal;
        fs::remove_all(folder, removal);
        if (removal) throw WorldError(folder, "of a deleted account cannot be removed: " + removal.message());
        return nullptr;
    }
    world->account = *manifest->Account;
    world->created = manifest->Created;
    world->seed = manifest->Seed;

    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        // The temporary files of writes cut short, and the manifest.
        if (name.starts_with('.') || name == MANIFEST) continue;
        if (!name.ends_with(kClassFileEnding)) throw WorldError(path, "is no record file");
        // "TeamResponse.json" has 17 characters, and taking off the 5 of the ending leaves the
        // class name "TeamResponse".
        const std::string type = name.substr(0, name.size() - kClassFileEnding.size());
        const MessageClass* messageClass = ClassNamed(type);
        if (messageClass == nullptr) throw WorldError(path, "holds no record class of this service");
        const std::string text = readText(path);
        std::optional<AnyEnvelope> envelope;
        try {
            envelope = messageClass->read(text);
        } catch (const std::exception& e) {
            throw WorldError(path, std::string("does not read: ") + e.what());
        }
        if (!envelope || !envelope->hasContent) throw WorldError(path, "holds no envelope of records");
        if (envelope->version != LocalProtocol()) {
            throw WorldError(path, "of protocol version " + envelope->version.value_or("(none)") + ", not " +
                                       LocalProtocol());
        }
        auto& records = world->records[type];
        for (const RecordPtr& record : envelope->content) {
            if (!record) throw WorldError(path, "holds a null record");
            const std::optional<std::string> id = IdOf(*record);
            if (!id || id->empty()) throw WorldError(path, "holds a record without id");
            // emplace does not overwrite, so a repeated id is reported instead of one record
            // silently hiding the other.
            if (!records.emplace(*id, record).second) throw WorldError(path, "holds the id " + *id + " twice");
        }
        world->Index(type);
        // The text is kept as read, so that a failing commit can put exactly this content back.
        world->texts[type] = text;
    }
    if (error) throw WorldError(folder, "cannot be listed: " + error.message());
    return world;
}

bool WorldStore::Exists(std::string_view account) const {
    std::lock_guard lock(mutex_);
    const auto found = worlds_.find(account);
    // A deleted world stays in the map until the restart, so being listed is not enough to exist.
    return found != worlds_.end() && !found->second->deleted;
}

std::vector<std::string> WorldStore::Accounts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [account, world] : worlds_) {
        if (!world->deleted) out.push_back(account);
    }
    return out;
}

// Returns false if the id is taken, which includes an account deleted since the start, because its
// entry and folder are still there. An id that is not valid throws instead.
bool WorldStore::Create(const std::string& account, DateTime created) {
    if (!ValidAccount(account)) throw std::invalid_argument("not an account id: " + account);
    auto world = std::make_shared<World>();
    world->account = account;
    world->created = created;
    world->seed = newWorldSeed_;
    std::lock_guard lock(mutex_);
    if (worlds_.count(account) != 0) return false;
    if (dataFolder_) {
        world->folder = AccountsFolder() / account;
        platform::fs::CreateDirectories(*world->folder, kFolderPermissions);
        // Written before the world enters the map, so an account whose manifest could not be
        // stored is not offered to requests.
        WriteManifest(*world->folder, account, created, newWorldSeed_, false);
    }
    worlds_.emplace(account, std::move(world));
    return true;
}

// Returns nothing for an unknown or deleted account, and otherwise blocks until the world is free.
// The lock is not recursive: a thread must end its transaction on an account before it begins
// another on the same one.
std::optional<Transaction> WorldStore::Begin(std::string_view account) {
    std::shared_ptr<World> world;
    {
        std::lock_guard lock(mutex_);
        const auto found = worlds_.find(account);
        if (found == worlds_.end()) return std::nullopt;
        // The shared pointer keeps the world alive after mutex_ is released. Waiting for a busy
        // world while holding mutex_ would block requests for all other accounts too.
        world = found->second;
    }
    auto state = std::make_unique<Transaction::State>();
    state->store = this;
    state->hold = std::unique_lock(world->lock);
    // Deleted while this request waited for it.
    if (world->deleted) return std::nullopt;
    state->world = std::move(world);
    return Transaction(std::move(state));
}

// Reads the last committed record without the world's `lock`, so it can be called during a
// transaction, even one on the same account. Staged changes are not visible to it.
RecordPtr WorldStore::Peek(std::string_view account, const ClassDesc& type, std::string_view id) const {
    std::shared_ptr<World> world;
    {
        std::lock_guard lock(mutex_);
        const auto found = worlds_.find(account);
        if (found == worlds_.end() || found->second->deleted) return nullptr;
        world = found->second;
    }
    std::lock_guard committing(world->committing);
    const auto records = world->records.find(type.Name());
    if (records == world->records.end()) return nullptr;
    const auto record = records->second.find(std::string(id));
    return record == records->second.end() ? nullptr : Copy(*record->second);
}

// Begins at the number of records of the class plus one, staged ones included, and counts up past
// ids in use. With "a-pack-2" and "a-pack-3" left, the count is 2, so 3 is tried, found taken, and
// 4 is returned. The id is not reserved: until a record is Put under it, a second call gives the
// same one.
std::string FreeId(const Transaction& world, const common::reflection::ClassDesc& type, std::string_view kind) {
    for (std::size_t n = world.All(type).size() + 1;; ++n) {
        std::string id = world.Account() + "-" + std::string(kind) + "-" + std::to_string(n);
        if (!world.Find(type, id)) return id;
    }
}

// The same key gives the same id in every run, always 24 lowercase hex digits: 16 from the first
// pass and the lower 8 of the second. An empty key skips the loop and yields the offsets
// themselves, "cbf29ce484222325cbf29ce4".
std::string ProtocolId(std::string_view key) {
    // Two FNV-1a passes with different offsets give the 96 bits.
    const auto hash = [&](std::uint64_t offset) {
        std::uint64_t value = offset;
        for (const char c : key) {
            // Without the cast, a byte above 0x7f would be negative where char is signed and would
            // flip the upper bits too, giving other ids on other platforms.
            value ^= static_cast<unsigned char>(c);
            value *= 0x100000001b3ULL;
        }
        return value;
    };
    const std::uint64_t high = hash(0xcbf29ce484222325ULL);
    const std::uint64_t low = hash(0x84222325cbf29ce4ULL);
    // Room for the 24 digits and the closing null.
    char text[25];
    std::snprintf(text, sizeof text, "%016llx%08llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low & 0xffffffffULL));
    return text;
}

}  // namespace tools::local_service::world
