#pragma once
// The maker accounts of the data folder (maker_accounts.h) and the calls
// around them:
//
//   LinkNewVKDAccount   a maker account for the caller's game account: the
//                       names and the e-mail address checked as the client
//                       checks them (length, pattern, and for names the
//                       profanity list), a password that is not empty;
//                       403 for a game account that has one or an address
//                       another account uses
//   EmailLogin          that account with a refresh token of its game
//                       account; 401 for a wrong pair
//   PasswordChange      a new password for the account whose current one
//                       it proves (401 otherwise)
//   PasswordReset       200; no mail leaves the machine, the log says one
//                       would be sent
//   LinkDiscordUsername the name kept with the account the pair proves
//   GetVKDAccount, GetVKDAccountByGameAccount
//                       the accounts found (704 when none); another user's
//                       shows only its names
//   VKDAccountExistsByEmail  200, or 704 when no account has the address
//   LinkGameAccount     only the caller's own game account to the caller's
//                       maker account (403 otherwise): another one has its
//                       own sign-in
//   ClaimPendingExternalRewards  nothing waits here (no account platform)
//   UserRequestDeleteAccounts    the caller's world marked deleted and its
//                       maker account dropped: its tokens name no account
//                       from then on
//   DebugLoginWithTeamName  a refresh token of the account whose own team
//                       has that unique name (any case): 704 for none, 409
//                       for several; 403 for one with a password, which
//                       signs in with it
//
// No line of the log holds a password, a hash or a token. A password is
// read as the client sends it (Base64); a text that is not is refused (400),
// as is an empty address or password.

#include <functional>
#include <memory>
#include <string>

#include "network/config/platform/public_document.h"
#include "platform/time/time_span.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/calls/tokens.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::rules {

struct AccountSetup {
    const calls::TokenKeeper& tokens;
    // How long a refresh token of a sign-in holds.
    platform::time::TimeSpan refreshLifetime;
    std::shared_ptr<const ::Config::PublicConfig> publicConfig;
    // The service's log; may be empty.
    std::function<void(const std::string&)> log;
};

// `store` and `setup.tokens` outlive the rules. world::WorldError when the
// data folder's maker accounts do not read.
void AddAccountRules(calls::RuleSet& rules, world::WorldStore& store, AccountSetup setup);

}  // namespace tools::local_service::rules
