/*
 * Registers the rules that make, sign in, change, look up and delete maker accounts, each tied to
 * one game account. AddAccountRules builds one Shared, holding the setup and the account
 * directory, and every registered rule keeps it alive through a shared pointer. A rule checks the
 * fields of its request first, then asks the directory, and answers with a record, a bare success
 * or a failure code. Names and addresses go through the refusal helpers, passwords through
 * PasswordOf and Proven, and outgoing records through Response. Lookups hand out copies, so a
 * change takes effect only once it is given back with Replace.
 */
#include "tools/local_service/rules/account/account_rules.h"

#include <openssl/rand.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "network/config/translation/config_utils.h"
#include "network/core/messages/shared.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/team/team_response.h"
#include "network/messages/vkd_account/account.h"
#include "network/messages/vkd_account/sign_in.h"
#include "platform/text/utf.h"
#include "tools/local_service/rules/account/maker_accounts.h"
#include "tools/local_service/rules/account/passwords.h"
#include "tools/local_service/rules/account/profanity_rules.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
namespace vkd = ::Message::Services::VKDAccount;
namespace game = ::Message::Services::GameAccount;

// The game name of this game's linked accounts, which the client keys its cache by.
constexpr std::string_view kGameName = "ZBM";

// The state behind all account rules. There is one instance per AddAccountRules call, so every
// rule sees the same directory and the lock inside it covers them all.
struct Shared {
    Shared(AccountSetup s, std::optional<std::filesystem::path> file, MakerAccounts::GameAccountExists exists)
        : setup(std::move(s)), accounts(std::move(file), std::move(exists)) {}

    AccountSetup setup;
    MakerAccounts accounts;

    // The log function may be unset, and calling an empty std::function throws, so it is tested
    // first.
    void Say(const std::string& line) const {
        if (setup.log) setup.log(line);
    }
};

// The cast is unchecked: T must be the request type of the call the rule is registered for. `at`
// throws when the call carries no request. The reference points into the context and must not
// outlive it.
template <class T>
const T& RequestOf(const CallContext& context) {
    return static_cast<const T&>(*context.requests.at(0));
}

// An absent text and an empty one count as the same thing throughout these rules.
bool Empty(const std::optional<std::string>& text) { return !text || text->empty(); }

// Twelve random bytes become 24 lower-case hex digits, high half first: the byte 0xA7 adds "a" and
// then "7". When the generator reports a failure this throws, so no id is built from unfilled
// bytes.
std::string NewMakerId() {
    unsigned char bytes[12];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a maker-account id");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (const unsigned char b : bytes) {
        id += kDigits[b >> 4];
        id += kDigits[b & 15];
    }
    return id;
}

// Null when there is no public document or when it has no validation part; callers then skip the
// document's limits. The pointer is borrowed from `setup` and valid only as long as that holds the
// document.
const ::Config::AccountValidationValues* Validation(const AccountSetup& setup) {
    return setup.publicConfig ? setup.publicConfig->AccountValidation.get() : nullptr;
}

// A name the client would refuse: too long, of a forbidden pattern, profane.
// A limit or pattern the public document leaves out (the samples' are
// empty) is not applied: an empty pattern would forbid every name.
std::optional<RequestStatusCode> NameRefusal(const std::string& name, const AccountSetup& setup) {
    const auto* values = Validation(setup);
    // The length counts UTF-16 units, not the bytes of the UTF-8 text: "é" is two bytes but counts
    // 1, and an emoji outside the basic plane counts 2. A name of exactly the maximum length
    // passes.
    if (values && values->NameStringMaxLength != 0 && platform::text::Utf16Length(name) > values->NameStringMaxLength) {
        return RequestStatusCode::StringLengthViolation;
    }
    if (values && values->RegexValues && !values->RegexValues->NameStringRegex.value_or("").empty()) {
        if (const auto pattern = ::Config::ConfigUtils::RegexValidateName(setup.publicConfig, name); pattern.IsFail())
            return pattern.Code();
    }
    // This check needs no public document, so it holds even where no length or pattern applies.
    if (Profane(name)) return RequestStatusCode::ProfanityFilterViolation;
    return std::nullopt;
}

// Without a pattern of the document an address needs at least the form
// "local@domain" without blanks, so no account is made with an address no
// mail could reach.
bool PlainAddress(std::string_view email) {
    // "a@b" passes; "@b", "a@", "a@b@c" and "a b@c" do not. The test for a missing "@" comes
    // before `at + 1`, which would wrap around to 0 for npos.
    const std::size_t at = email.find('@');
    if (at == 0 || at == std::string_view::npos || at + 1 == email.size()) return false;
    if (email.find('@', at + 1) != std::string_view::npos) return false;
    return email.find_first_of(" \t\r\n") == std::string_view::npos;
}

// Gives the code an address is refused with, or none when it may be used. It does not look whether
// another account has the address; LinkNew does that.
std::optional<RequestStatusCode> EmailRefusal(const std::string& email, const AccountSetup& setup) {
    const auto* values = Validation(setup);
    if (values && values->EmailStringMaxLength != 0 && platform::text::Utf16Length(email) > values->EmailStringMaxLength) {
        return RequestStatusCode::StringLengthViolation;
    }
    if (values && values->RegexValues && !values->RegexValues->EmailStringRegex.value_or("").empty()) {
        if (const auto form = ::Config::ConfigUtils::RegexValidateEmail(setup.publicConfig, email); form.IsFail())
            return form.Code();
        // A pattern in the document decides alone; PlainAddress stands in only where there is
        // none.
        return std::nullopt;
    }
    if (!PlainAddress(email)) return RequestStatusCode::RegexViolation;
    return std::nullopt;
}

// The password of a request, decoded; none for an absent, empty or non-Base64 one.
std::optional<std::vector<std::uint8_t>> PasswordOf(const std::optional<std::string>& base64) {
    std::vector<std::uint8_t> bytes;
    // The order counts: the optional is read only once it is known to hold text, and the decoded
    // bytes are tested last, for a text that decodes to nothing.
    if (Empty(base64) || !Passwords::Decode(*base64, bytes) || bytes.empty()) return std::nullopt;
    return bytes;
}

// The record of `account`; of another user's account only its names and
// its link, as the client reads them of any team's manager.
template <class T = vkd::VKDAccountResponse>
std::shared_ptr<T> Response(const MakerAccount& account, bool own, platform::time::DateTime now) {
    // T is the plain account record or, for a sign-in, the one that also carries a refresh token;
    // both take the same account fields.
    auto record = std::make_shared<T>();
    record->Identifier = account.id;
    record->Timestamp = now;
    record->FirstName = account.firstName;
    record->LastName = account.lastName;
    auto link = std::make_shared<vkd::LinkedGameAccount>();
    link->GameName = std::string(kGameName);
    link->GameAccountIdentifier = account.gameAccount;
    // The constructor's 1 is a count: the list holds exactly one link, as a maker account belongs
    // to one game account.
    record->LinkedGameAccounts = std::make_shared<std::vector<std::shared_ptr<vkd::LinkedGameAccount>>>(1, link);
    if (own) {
        record->Email = account.email;
        record->HasPassword = true;
        // An empty list rather than an absent one: the owner is told that nothing is pending.
        record->PendingExternalRewards = std::make_shared<std::vector<std::optional<std::string>>>();
    }
    return record;
}

// The account a pair of address and password proves; none for a wrong pair,
// which takes as long as a right one.
std::optional<MakerAccount> Proven(const Shared& shared, const std::string& email, const std::vector<std::uint8_t>& password) {
    // The result is a copy. A caller that changes it, as LinkDiscord does, must hand it back with
    // Replace.
    std::optional<MakerAccount> account = shared.accounts.ByEmail(email);
    if (!account) {
        // An unknown address has no hash to compare with, so the same kind of work is done on the
        // given password before the refusal.
        Passwords::Waste(password);
        return std::nullopt;
    }
    if (!Passwords::Matches(password, account->password)) return std::nullopt;
    return account;
}

// The checks run from the caller's right to link, through names, address and password, to the
// address being free. The first that fails decides the code, so a profane name with a bad address
// answers for the name. Hashing waits until all of them have passed, as it is slow by design.
RuleAnswer LinkNew(CallContext& context, Shared& shared) {
    const auto& request = RequestOf<game::VKDAccountLinkNewRequest>(context);
    if (Empty(request.Identifier) || !request.NewVKDAccount) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    if (*request.Identifier != *context.account) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const vkd::VKDAccountGameAccountRequest& fresh = *request.NewVKDAccount;
    if (shared.accounts.ByGameAccount(*context.account)) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    for (const auto* name : {&fresh.FirstName, &fresh.LastName}) {
        // Names are optional: an absent or empty one is skipped here and stored as it came.
        if (Empty(*name)) continue;
        if (const auto refusal = NameRefusal(**name, shared.setup)) return RuleAnswer::Fail(*refusal);
    }
    if (Empty(fresh.Email)) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    if (const auto refusal = EmailRefusal(*fresh.Email, shared.setup)) return RuleAnswer::Fail(*refusal);
    const std::optional<std::vector<std::uint8_t>> password = PasswordOf(fresh.Password);
    if (!password) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    // An early answer that spares the hashing for an address already taken; the result of Add
    // below is what decides.
    if (shared.accounts.ByEmail(*fresh.Email)) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);

    MakerAccount account;
    account.id = NewMakerId();
    account.gameAccount = *context.account;
    account.firstName = fresh.FirstName;
    account.lastName = fresh.LastName;
    account.email = *fresh.Email;
    account.password = Passwords::Hash(*password);
    // Checked again under the directory's lock: another request may have taken the address meanwhile.
    if (shared.accounts.Add(account) != MakerAccounts::Added::Yes) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    return RuleAnswer{RequestStatusCode::HttpOK, {Response(account, true, context.now)}};
}

// A missing field or a password that does not decode is 400, before any lookup. A well-formed pair
// that proves nothing is 401, the same for an unknown address and a wrong password.
RuleAnswer EmailLogin(CallContext& context, const Shared& shared) {
    const auto& request = RequestOf<vkd::VKDAccountEmailLoginRequest>(context);
    const std::optional<std::vector<std::uint8_t>> password = PasswordOf(request.Password);
    if (Empty(request.Email) || !password) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    const std::optional<MakerAccount> account = Proven(shared, *request.Email, *password);
    if (!account) return RuleAnswer::Fail(RequestStatusCode::HttpUnauthorized);
    auto answer = Response<vkd::VKDAccountRefreshTokenResponse>(*account, true, context.now);
    answer->RefreshToken = std::make_shared<::Message::Shared::TokenResponse>();
    // The token is issued for the game account, not the maker account's own id, since the game's
    // calls run as the game account. It expires `refreshLifetime` after the time of this call.
    answer->RefreshToken->Token =
        shared.setup.tokens.Issue(account->gameAccount, true, context.now + shared.setup.refreshLifetime);
    return RuleAnswer{RequestStatusCode::HttpOK, {std::move(answer)}};
}

// The request names the maker account by its id, and the current password is the proof. An unknown
// id and a wrong password both answer 401, and both do password work first.
RuleAnswer PasswordChange(CallContext& context, Shared& shared) {
    const auto& request = RequestOf<vkd::VKDAccountPasswordChangeRequest>(context);
    const std::optional<std::vector<std::uint8_t>> current = PasswordOf(request.CurrentPassword);
    const std::optional<std::vector<std::uint8_t>> next = PasswordOf(request.Password);
    if (Empty(request.Identifier) || !current || !next) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    std::optional<MakerAccount> account = shared.accounts.ById(*request.Identifier);
    if (!account) {
        Passwords::Waste(*current);
        return RuleAnswer::Fail(RequestStatusCode::HttpUnauthorized);
    }
    if (!Passwords::Matches(*current, account->password)) return RuleAnswer::Fail(RequestStatusCode::HttpUnauthorized);
    account->password = Passwords::Hash(*next);
    // The whole record goes back into the directory with only its password changed; names, address
    // and link stay as they were read.
    shared.accounts.Replace(*account);
    return RuleAnswer{};
}

// Nothing is changed here; the only effect is a line in the log. That line names the call and the
// maker account's id but not the address asked for.
RuleAnswer PasswordReset(CallContext& context, const Shared& shared) {
    const auto& request = RequestOf<vkd::VKDAccountPasswordResetRequest>(context);
    if (Empty(request.Email)) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    // The same answer whether an account has the address or not.
    const std::string name = context.call.FullName();
    if (const std::optional<MakerAccount> account = shared.accounts.ByEmail(*request.Email)) {
        shared.Say("Local service: " + name + ": a password-reset mail would be sent for the maker account " +
                   account->id + " (no mail leaves this machine)");
    } else {
        shared.Say("Local service: " + name + ": no maker account has that address; no mail would be sent");
    }
    return RuleAnswer{};
}

// Uses the same request type as EmailLogin but also requires the DiscordUsername field, which a
// sign-in ignores. No token is issued; the proven account is stored again with the name.
RuleAnswer LinkDiscord(CallContext& context, Shared& shared) {
    const auto& request = RequestOf<vkd::VKDAccountEmailLoginRequest>(context);
    const std::optional<std::vector<std::uint8_t>> password = PasswordOf(request.Password);
    if (Empty(request.Email) || !password || Empty(request.DiscordUsername))
        return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    std::optional<MakerAccount> account = Proven(shared, *request.Email, *password);
    if (!account) return RuleAnswer::Fail(RequestStatusCode::HttpUnauthorized);
    account->discordUsername = request.DiscordUsername;
    shared.accounts.Replace(*account);
    return RuleAnswer{};
}

// The accounts of the ids as `find` finds them, each once; 704 for none.
template <class Find>
RuleAnswer Accounts(const CallContext& context, Find find) {
    // Repeats are found by the maker account's id, not by the id asked for. For A, A and an
    // unknown X the answer holds one record and X is passed over; only when nothing at all is
    // found does the call fail.
    RuleAnswer answer;
    std::vector<std::string> seen;
    for (const std::string& id : context.ids) {
        const std::optional<MakerAccount> account = find(id);
        if (!account || std::find(seen.begin(), seen.end(), account->id) != seen.end()) continue;
        seen.push_back(account->id);
        // Ownership is judged for each account, so one answer can hold the caller's full record
        // beside others with names only.
        answer.records.push_back(Response(*account, account->gameAccount == *context.account, context.now));
    }
    if (answer.records.empty()) return RuleAnswer::Fail(RequestStatusCode::NotFound);
    return answer;
}

// Stores nothing: the link is made in LinkNew, and this only confirms it by answering the account.
// An unknown maker account is NotFound, before the check whether it is the caller's.
RuleAnswer LinkGameAccount(CallContext& context, const Shared& shared) {
    const auto& request = RequestOf<vkd::VKDAccountGameAccountLinkRequest>(context);
    if (Empty(request.Identifier) || Empty(request.GameAccountToLink)) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    const std::optional<MakerAccount> account = shared.accounts.ById(*request.Identifier);
    if (!account) return RuleAnswer::Fail(RequestStatusCode::NotFound);
    if (account->gameAccount != *context.account || *request.GameAccountToLink != *context.account) {
        return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    }
    return RuleAnswer{RequestStatusCode::HttpOK, {Response(*account, true, context.now)}};
}

RuleAnswer ClaimPending(CallContext& context, const Shared& shared) {
    if (context.ids.at(0) != *context.account) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    if (!shared.accounts.ByGameAccount(*context.account)) return RuleAnswer::Fail(RequestStatusCode::NotFound);
    // Nothing waits: this machine has no account platform to reward.
    return RuleAnswer{};
}

// The maker account goes first, which frees its address and ends sign-ins with it. Should that
// step throw, the world is not marked as deleted. A caller without a maker account gets the same
// answer.
RuleAnswer DeleteAccounts(CallContext& context, Shared& shared) {
    if (context.ids.at(0) != *context.account) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    shared.accounts.RemoveGameAccount(*context.account);
    context.world->MarkDeleted();
    return RuleAnswer{};
}

// Lends the comparison used for addresses to team names, so both ignore case by the same rule.
bool SameIgnoringCase(std::string_view a, std::string_view b) { return SameEmail(a, b); }

// Looks through the team of every account in the store and goes on only when exactly one has the
// name. None is NotFound and two or more are a conflict, since picking one would sign the caller
// in to an arbitrary account.
RuleAnswer DebugLogin(CallContext& context, const Shared& shared) {
    using Team = ::Message::Services::Team::TeamResponse;
    const std::string& name = context.ids.at(0);
    std::vector<std::string> found;
    for (const std::string& account : context.store.Accounts()) {
        // Read without waiting: another request may hold that world.
        const auto team = std::dynamic_pointer_cast<Team>(context.store.Peek(account, Team::Desc(), account));
        // The cast gives null when there is no such record or it is of another type; that account
        // is then passed over, as is a team without a unique name.
        if (team && team->UniqueName && SameIgnoringCase(*team->UniqueName, name)) found.push_back(account);
    }
    if (found.empty()) return RuleAnswer::Fail(RequestStatusCode::NotFound);
    if (found.size() > 1) return RuleAnswer::Fail(RequestStatusCode::HttpConflict);
    // A password guards that account: a team's name must not open it.
    if (shared.accounts.ByGameAccount(found.front())) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    auto token = std::make_shared<::Message::Shared::TokenResponse>();
    token->Timestamp = context.now;
    token->Token = shared.setup.tokens.Issue(found.front(), true, context.now + shared.setup.refreshLifetime);
    return RuleAnswer{RequestStatusCode::HttpOK, {std::move(token)}};
}

}  // namespace

// The existence check handed to the directory keeps a reference to `store`, and `setup` holds one
// to the token keeper. Both are used on later calls, long after this function has returned.
void AddAccountRules(calls::RuleSet& rules, world::WorldStore& store, AccountSetup setup) {
    // Stays empty for a store without a data folder, and the directory then gets no file to read
    // or write.
    std::optional<std::filesystem::path> file;
    if (store.DataFolder()) file = MakerAccounts::File(*store.DataFolder());
    auto shared = std::make_shared<Shared>(std::move(setup), std::move(file),
                                           [&store](const std::string& account) { return store.Exists(account); });
    // Each registered closure copies the shared pointer, so the state lives as long as any of the
    // rules. `rules` is held by reference, which is enough as this helper is used only inside this
    // function.
    const auto add = [&rules, shared](std::string_view routing, std::string_view call,
                                      RuleAnswer (*rule)(CallContext&, Shared&)) {
        rules.Add(routing, call, [shared, rule](CallContext& context) { return rule(context, *shared); });
    };
    add("GameAccountRouting", "LinkNewVKDAccount", &LinkNew);
    add("GameAccountRouting", "UserRequestDeleteAccounts", &DeleteAccounts);
    // EmailLogin takes a const Shared, and a pointer to such a function does not convert to the
    // pointer type `add` expects. A lambda without captures does, so rules of that kind are
    // wrapped in one.
    add("VKDAccountRouting", "EmailLogin", [](CallContext& c, Shared& s) { return EmailLogin(c, s); });
    add("VKDAccountRouting", "PasswordChange", &PasswordChange);
    add("VKDAccountRouting", "PasswordReset", [](CallContext& c, Shared& s) { return PasswordReset(c, s); });
    add("VKDAccountRouting", "LinkDiscordUsername", &LinkDiscord);
    add("VKDAccountRouting", "GetVKDAccount", [](CallContext& c, Shared& s) {
        // Capturing `s` by reference is enough here: Accounts runs the finder before it returns
        // and does not keep it.
        return Accounts(c, [&s](const std::string& id) { return s.accounts.ById(id); });
    });
    add("VKDAccountRouting", "GetVKDAccountByGameAccount", [](CallContext& c, Shared& s) {
        return Accounts(c, [&s](const std::string& id) { return s.accounts.ByGameAccount(id); });
    });
    add("VKDAccountRouting", "VKDAccountExistsByEmail", [](CallContext& c, Shared& s) {
        // The status alone is the answer; no record is sent with it, so the caller learns nothing
        // of the account but that it exists.
        return s.accounts.ByEmail(c.ids.at(0)) ? RuleAnswer{} : RuleAnswer::Fail(RequestStatusCode::NotFound);
    });
    add("VKDAccountRouting", "GetTotalVKDAccountAmount", [](CallContext&, Shared& s) {
        auto count = std::make_shared<vkd::Int>();
        count->Value = static_cast<std::int32_t>(s.accounts.Count());
        return RuleAnswer{RequestStatusCode::HttpOK, {std::move(count)}};
    });
    add("VKDAccountRouting", "LinkGameAccount", [](CallContext& c, Shared& s) { return LinkGameAccount(c, s); });
    add("VKDAccountRouting", "ClaimPendingExternalRewards", [](CallContext& c, Shared& s) { return ClaimPending(c, s); });
    add("TeamRouting", "DebugLoginWithTeamName", [](CallContext& c, Shared& s) { return DebugLogin(c, s); });
}

}  // namespace tools::local_service::rules
