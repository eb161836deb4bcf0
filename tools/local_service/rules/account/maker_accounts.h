#pragma once
// The maker accounts of a data folder: each with the one game account it
// belongs to, its names and e-mail address, and its password as a salted
// hash (passwords.h). E-mail addresses are unique among them, compared
// without regard to case.
//
// Kept in <data folder>/local-service/maker_accounts.json, readable by its
// owner only and replaced whole on every change (through a temporary file);
// without a data folder in memory. An account whose game account is gone
// (deleted) counts no longer, and is dropped from the file at the next start.
//
// Safe from any thread. It takes no lock of the store's worlds, so a rule
// holding its own world may use it.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/local_service/rules/account/passwords.h"

namespace tools::local_service::rules {

struct MakerAccount {
    std::string id;           // the maker-account id
    std::string gameAccount;  // the game account of this game linked to it
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::string email;
    PasswordHash password;
    std::optional<std::string> discordUsername;
};

class MakerAccounts {
public:
    using GameAccountExists = std::function<bool(const std::string&)>;
    enum class Added { Yes, EmailTaken, GameAccountTaken };

    // <data folder>/local-service/maker_accounts.json.
    static std::filesystem::path File(const std::filesystem::path& dataFolder);

    // Reads `file` (none: in memory; a missing file: no accounts), dropping
    // the accounts whose game account `exists` denies. world::WorldError
    // when the file does not read.
    MakerAccounts(std::optional<std::filesystem::path> file, GameAccountExists exists);

    std::optional<MakerAccount> ByEmail(std::string_view email) const;
    std::optional<MakerAccount> ById(std::string_view id) const;
    std::optional<MakerAccount> ByGameAccount(std::string_view gameAccount) const;
    std::size_t Count() const;

    // Adds `account` (its id new) unless its e-mail address or its game
    // account has one already. A failed write raises and changes nothing.
    Added Add(MakerAccount account);
    // Replaces the account of the same id (nothing when there is none).
    void Replace(const MakerAccount& account);
    // Drops the account of `gameAccount`, if any.
    void RemoveGameAccount(std::string_view gameAccount);

private:
    // The accounts that count; the caller holds mutex_.
    const MakerAccount* Find(const std::function<bool(const MakerAccount&)>& which) const;
    void Store(std::vector<MakerAccount> accounts);

    const std::optional<std::filesystem::path> file_;
    const GameAccountExists exists_;
    mutable std::mutex mutex_;
    std::vector<MakerAccount> accounts_;  // guarded by mutex_
};

// Whether two e-mail addresses are the same, ignoring the case of ASCII letters.
bool SameEmail(std::string_view a, std::string_view b);

}  // namespace tools::local_service::rules
