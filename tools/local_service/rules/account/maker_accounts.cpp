/*
 * Keeps maker accounts, each tied to a game account, in memory and, if a path is given, in a JSON
 * file. Loading goes from the file through AccountsFile and AccountEntry to MakerAccount, and
 * saving goes the same way back. Lookups pass over an account whose game account is gone, so it is
 * hidden even before its entry is erased. Changes are made to a copy of the list under mutex_ and
 * handed to Store, which writes the file first and then takes over the list.
 */
#include "tools/local_service/rules/account/maker_accounts.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/reflection/class_desc.h"
#include "platform/fs/file_system.h"
#include "platform/text/base64.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::rules {
namespace {

namespace fs = std::filesystem;
using common::reflection::Array;
using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;

// Write puts this number in the file and Read refuses any other. AccountsFile starts at 0, so a
// format that was never set does not pass.
constexpr std::int32_t kFormat = 1;

// One account as the file holds it; salt and hash in Base64.
struct AccountEntry final : common::reflection::Described {
    // The strings are optional so that Read can tell a missing value from an empty one. It insists
    // on id, game account, email, salt and hash; the names and the Discord name may be absent.
    std::optional<std::string> Id;
    std::optional<std::string> GameAccount;
    std::optional<std::string> FirstName;
    std::optional<std::string> LastName;
    std::optional<std::string> Email;
    std::optional<std::string> Salt;
    std::optional<std::string> Hash;
    std::uint32_t Iterations = 0;
    std::optional<std::string> DiscordUsername;

    static const ClassDesc& Desc() {
        // Built once on first use and never destroyed, so the reference stays good even while
        // other statics are torn down at exit.
        static const ClassDesc& desc = *new ClassDesc(
            ClassBuilder<AccountEntry>("MakerAccountEntry")
                .DataContract()
                .Member<&AccountEntry::Id>("Id", "id")
                .Member<&AccountEntry::GameAccount>("GameAccount", "gameaccount")
                .Member<&AccountEntry::FirstName>("FirstName", "firstname")
                .Member<&AccountEntry::LastName>("LastName", "lastname")
                .Member<&AccountEntry::Email>("Email", "email")
                .Member<&AccountEntry::Salt>("Salt", "salt", {.secret = true})
                .Member<&AccountEntry::Hash>("Hash", "hash", {.secret = true})
                .Member<&AccountEntry::Iterations>("Iterations", "iterations")
                .Member<&AccountEntry::DiscordUsername>("DiscordUsername", "discordusername", {.emit_default = false})
                .Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

struct AccountsFile final : common::reflection::Described {
    std::int32_t Format = 0;
    Array<std::shared_ptr<AccountEntry>> Accounts;

    static const ClassDesc& Desc() {
        static const ClassDesc& desc = *new ClassDesc(ClassBuilder<AccountsFile>("MakerAccountsFile")
                                                          .DataContract()
                                                          .Member<&AccountsFile::Format>("Format", "format")
                                                          .Member<&AccountsFile::Accounts>("Accounts", "accounts")
                                                          .Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Salt and hash are raw bytes, which a JSON string cannot carry as they are. The bytes 1, 2, 3
// become "AQID".
std::string Text(const std::vector<std::uint8_t>& bytes) { return platform::text::EncodeBase64(bytes); }

std::string Write(const std::vector<MakerAccount>& accounts) {
    AccountsFile file;
    file.Format = kFormat;
    // The list is made even for no accounts, since the loop pushes through this pointer and a new
    // AccountsFile has none.
    file.Accounts = std::make_shared<std::vector<std::shared_ptr<AccountEntry>>>();
    for (const MakerAccount& account : accounts) {
        auto entry = std::make_shared<AccountEntry>();
        entry->Id = account.id;
        entry->GameAccount = account.gameAccount;
        entry->FirstName = account.firstName;
        entry->LastName = account.lastName;
        entry->Email = account.email;
        entry->Salt = Text(account.password.salt);
        entry->Hash = Text(account.password.hash);
        entry->Iterations = account.password.iterations;
        entry->DiscordUsername = account.discordUsername;
        file.Accounts->push_back(std::move(entry));
    }
    return common::json::Serializer::Serialize(file);
}

// Gives back the whole list or throws; a file problem found here comes out as a WorldError with
// the path.
std::vector<MakerAccount> Read(const fs::path& path) {
    std::shared_ptr<AccountsFile> file;
    try {
        const std::vector<std::uint8_t> bytes = platform::fs::ReadFile(path);
        file = common::json::Deserializer::Deserialize<AccountsFile>(std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception& e) {
        throw world::WorldError(path, std::string("does not read: ") + e.what());
    }
    if (!file || file->Format != kFormat) throw world::WorldError(path, "holds no maker accounts of this service");
    std::vector<MakerAccount> accounts;
    // A file of the right format without a list counts as having no accounts.
    if (!file->Accounts) return accounts;
    for (const auto& entry : *file->Accounts) {
        // One incomplete entry refuses the whole file. Were it skipped instead, the next Store
        // would write the list without it and the account would be lost.
        if (!entry || !entry->Id || !entry->GameAccount || !entry->Email || !entry->Salt || !entry->Hash) {
            throw world::WorldError(path, "holds an incomplete maker account");
        }
        MakerAccount account;
        account.id = *entry->Id;
        account.gameAccount = *entry->GameAccount;
        account.firstName = entry->FirstName;
        account.lastName = entry->LastName;
        account.email = *entry->Email;
        try {
            account.password.salt = platform::text::DecodeBase64(*entry->Salt);
            account.password.hash = platform::text::DecodeBase64(*entry->Hash);
        } catch (const std::exception&) {
            throw world::WorldError(path, "holds a password hash that does not read");
        }
        account.password.iterations = entry->Iterations;
        account.discordUsername = entry->DiscordUsername;
        accounts.push_back(std::move(account));
    }
    return accounts;
}

// Changes ASCII letters only, whatever the locale: 'Q' is 81 - 65 + 97 = 113, 'q'. Other bytes
// stay as they are, so accented letters in different case remain different.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameEmail(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has, and would run past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

fs::path MakerAccounts::File(const fs::path& dataFolder) {
    return world::WorldStore::ServiceFolder(dataFolder) / "maker_accounts.json";
}

// Without a path the accounts live in memory only; with a path to no file the list starts empty
// and the first Store creates the file. Errors from Read leave the constructor, so no object
// exists over an unreadable file.
MakerAccounts::MakerAccounts(std::optional<fs::path> file, GameAccountExists exists)
    : file_(std::move(file)), exists_(std::move(exists)) {
    if (!file_ || !platform::fs::Exists(*file_)) return;
    std::vector<MakerAccount> accounts = Read(*file_);
    const std::size_t before = accounts.size();
    std::erase_if(accounts, [this](const MakerAccount& account) { return !exists_(account.gameAccount); });
    std::lock_guard lock(mutex_);
    // The file is rewritten only if entries were dropped: of five read with one game account gone,
    // four are stored. Otherwise the list is taken over and the file stays untouched.
    if (accounts.size() != before) {
        Store(std::move(accounts));
    } else {
        accounts_ = std::move(accounts);
    }
}

// The caller must hold mutex_, and the pointer is good only until Store replaces accounts_; the
// public lookups therefore return copies. exists_ is asked only about entries that match, and a
// match whose game account is gone does not end the search.
const MakerAccount* MakerAccounts::Find(const std::function<bool(const MakerAccount&)>& which) const {
    for (const MakerAccount& account : accounts_) {
        if (which(account) && exists_(account.gameAccount)) return &account;
    }
    return nullptr;
}

// The caller must hold mutex_. The file is written before accounts_ changes, so if writing throws,
// memory keeps the old list.
void MakerAccounts::Store(std::vector<MakerAccount> accounts) {
    if (file_) {
        // The text needs a name of its own because the span below only points into it.
        const std::string text = Write(accounts);
        // Owner-only rights are asked for on folder and file, as the file holds salts and password
        // hashes.
        platform::fs::CreateDirectories(file_->parent_path(), fs::perms::owner_all);
        platform::fs::WriteFileAtomic(*file_,
                                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                      platform::fs::WriteMode::Replace, fs::perms::owner_read | fs::perms::owner_write);
    }
    accounts_ = std::move(accounts);
}

std::optional<MakerAccount> MakerAccounts::ByEmail(std::string_view email) const {
    std::lock_guard lock(mutex_);
    const MakerAccount* found = Find([&](const MakerAccount& a) { return SameEmail(a.email, email); });
    return found ? std::optional<MakerAccount>(*found) : std::nullopt;
}

std::optional<MakerAccount> MakerAccounts::ById(std::string_view id) const {
    std::lock_guard lock(mutex_);
    const MakerAccount* found = Find([&](const MakerAccount& a) { return a.id == id; });
    return found ? std::optional<MakerAccount>(*found) : std::nullopt;
}

std::optional<MakerAccount> MakerAccounts::ByGameAccount(std::string_view gameAccount) const {
    std::lock_guard lock(mutex_);
    const MakerAccount* found = Find([&](const MakerAccount& a) { return a.gameAccount == gameAccount; });
    return found ? std::optional<MakerAccount>(*found) : std::nullopt;
}

// Can be lower than the number of stored entries, because those of deleted game accounts are left
// out.
std::size_t MakerAccounts::Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(accounts_.begin(), accounts_.end(), [this](const MakerAccount& a) { return exists_(a.gameAccount); }));
}

// The lock covers both checks and the store, so two calls at once cannot both take the same
// address. If game account and email both clash, the game account is reported.
MakerAccounts::Added MakerAccounts::Add(MakerAccount account) {
    std::lock_guard lock(mutex_);
    if (Find([&](const MakerAccount& a) { return a.gameAccount == account.gameAccount; })) return Added::GameAccountTaken;
    if (Find([&](const MakerAccount& a) { return SameEmail(a.email, account.email); })) return Added::EmailTaken;
    // Find passes over entries of deleted game accounts, so they must leave the copy here. With A
    // live and B's game account deleted, adding C under B's email leaves A and C.
    std::vector<MakerAccount> accounts = accounts_;
    // An account of a deleted game account leaves its address free.
    std::erase_if(accounts, [&](const MakerAccount& a) { return a.gameAccount == account.gameAccount || !exists_(a.gameAccount); });
    // Moved only now, since the erase above still reads account.gameAccount.
    accounts.push_back(std::move(account));
    Store(std::move(accounts));
    return Added::Yes;
}

// Matches by id in the raw list, without asking exists_. An unknown id changes nothing, writes
// nothing and is not reported.
void MakerAccounts::Replace(const MakerAccount& account) {
    std::lock_guard lock(mutex_);
    std::vector<MakerAccount> accounts = accounts_;
    bool found = false;
    for (MakerAccount& stored : accounts) {
        if (stored.id == account.id) {
            stored = account;
            found = true;
        }
    }
    if (found) Store(std::move(accounts));
}

// Searches the raw list rather than using Find, so it works whether or not the game account still
// exists. If nothing matches, the file is not rewritten.
void MakerAccounts::RemoveGameAccount(std::string_view gameAccount) {
    std::lock_guard lock(mutex_);
    std::vector<MakerAccount> accounts = accounts_;
    if (std::erase_if(accounts, [&](const MakerAccount& a) { return a.gameAccount == gameAccount; }) == 0) return;
    Store(std::move(accounts));
}

}  // namespace tools::local_service::rules
