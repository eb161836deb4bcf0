// Maker accounts through the client's own requests on a local world: made
// and linked, signed in with the e-mail address and only the right password,
// the password changed, the account deleted; no password in any log line or
// file of the data folder. The calls without a client caller, and the
// refusals, are sent to the service as any client could send them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client_data/account/requests/account_requests.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/push/client/push_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "network/cache/token/jwt_reader.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/push/push.h"
#include "network/messages/vkd_account/account.h"
#include "network/messages/vkd_account/sign_in.h"
#include "platform/text/base64.h"
#include "platform/time/clock.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/stored_records.h"
#include "testing/logging/log_capture.h"
#include "tools/local_service/rules/account/maker_accounts.h"
#include "tools/local_service/rules/account/passwords.h"

namespace tools::local_service::rules {
namespace {

using client_data::account::AccountRequests;
using client_data::user::UserRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::local_service::BodyOf;
using test_kit::local_service::LocalWorld;
namespace vkd = ::Message::Services::VKDAccount;
namespace game = ::Message::Services::GameAccount;
namespace push = ::Message::Services::Push;

// Written all in lower case. The tests also use this address with capitals, which must find the
// same account, and the password in lower case, which must not match.
constexpr const char* kEmail = "alex.morgan@example.com";
constexpr const char* kPassword = "Harbour-Lights-77";
constexpr const char* kNewPassword = "Second-Tide-93";

// Views the text's bytes without copying them and encodes them the way a password travels in a
// request: "pass" becomes "cGFzcw==".
std::string Base64(std::string_view text) {
    return platform::text::EncodeBase64(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The service's log lines, as --verbose would print them.
struct ServiceLog {
    // Guards `lines`, which the service may add to from a thread of its own while a test reads
    // them.
    std::mutex mutex;
    std::vector<std::string> lines;

    // The callback keeps a pointer to this object, so the log must outlive the service that gets
    // these options. The tests declare it before their LocalWorld for that reason.
    Options Attached() {
        Options options;
        options.log = [this](const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        };
        return options;
    }
    // Returns a copy made under the lock, so a test can walk through it while the service goes on
    // logging.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }
};

// What the tests look at in an answer. `code` is the KLD-Status header where the answer has one
// and the plain HTTP status otherwise, which is how codes such as 704 or 710 can be expected.
struct Sent {
    int code = 0;
    std::string body;
};

// A request as any client could send it, with `account`'s access token (none: without).
Sent Send(LocalWorld& world, const std::string& method, const std::string& target, std::string body = "",
          const std::optional<std::string>& account = std::nullopt) {
    Request request;
    request.method = method;
    request.target = target;
    request.body = std::move(body);
    if (account) request.headers.push_back({"Authorization", "Bearer " + world.Service().TokenFor(*account, false)});
    // The request goes straight to the service's dispatcher, without a socket and without the
    // client's own checks. That lets a test send what the client would refuse to send.
    const Answer answer = world.Service().Dispatcher().Dispatch(request);
    Sent sent{answer.status, answer.body};
    for (const auto& header : answer.headers)
        if (header.name == "KLD-Status") sent.code = std::stoi(header.value);
    return sent;
}

// The text of the first `"key":"..."` of a body.
std::string Field(const std::string& body, const std::string& key) {
    // A plain text search, not a JSON parser: it needs the key and value without blanks between
    // them and stops at the next quote, escaped or not. In {"id":"a1"} the key "id" is found at
    // index 1, the value starts at 7 and ends before 9, which gives "a1". A missing key gives an
    // empty text.
    const std::string start = "\"" + key + "\":\"";
    const std::size_t at = body.find(start);
    if (at == std::string::npos) return {};
    const std::size_t from = at + start.size();
    return body.substr(from, body.find('"', from) - from);
}

// Goes through the client's own request, so the client's checks and encoding run as well. It links
// the maker account to whichever game account is signed in at the moment.
RequestStatus Link(LocalWorld& world, const std::string& email, const std::string& password,
                   const std::string& first = "Alex", const std::string& last = "Morgan") {
    return std::get<0>(world.Answer<RequestStatus>([&](auto callback) {
        UserRequests::RequestCreateAndLinkNewVKDAccount(first, last, email, password, std::move(callback));
    }));
}

// A sign-in through the client. On success the client's current identifier changes too, which the
// tests read separately from the returned token.
std::pair<RequestStatus, std::optional<std::string>> Login(LocalWorld& world, const std::string& email,
                                                           const std::string& password) {
    const auto [status, token] = world.Answer<RequestStatus, std::optional<std::string>>([&](auto callback) {
        AccountRequests::RequestLoginWithEmail(email, password, client_data::session::BuildEnvironment::OTHER,
                                               std::move(callback));
    });
    return {status, token};
}

RequestStatus ChangePassword(LocalWorld& world, const std::string& current, const std::string& next) {
    return std::get<0>(world.Answer<RequestStatus>(
        [&](auto callback) { AccountRequests::RequestChangePassword(current, next, std::move(callback)); }));
}

// The game account a token names. An unreadable token or one without the claim gives an empty
// text, so the comparison in the test fails instead of the helper ending it.
std::string SubOf(const std::string& token) {
    network::cache::token::JwtReader reader;
    std::string sub;
    if (!network::cache::token::JwtReader::TryRead(token, reader) || !reader.TryGetClaim("sub", sub)) return {};
    return sub;
}

// Asks as the account itself. The result is empty when the account has no maker account, as the
// refused call's body has no such field; the tests use that to see whether one was made.
std::string MakerIdOf(LocalWorld& world, const std::string& account) {
    return Field(Send(world, "GET", "/api/vkdaccount/getvkdaccountbygameaccount/" + account, "", account).body, "id");
}

// Every file under `folder` that holds one of `texts`, as "<file>: <text>".
std::vector<std::string> FilesHolding(const std::filesystem::path& folder, const std::vector<std::string>& texts) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps the bytes as they are on disk. Only contents are searched, not file
        // names, and a file that holds two of the texts is listed twice.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& text : texts)
            if (content.find(text) != std::string::npos) found.push_back(entry.path().string() + ": " + text);
    }
    return found;
}

TEST(AccountRules, TheLinkedAccountSignsInAgainWithItsPasswordAndAfterAChangeOnlyWithTheNewOne) {
    ServiceLog log;
    LocalWorld world(log.Attached());
    // The capture is one instance for the whole process, so lines logged before this point are
    // dropped and the search further down covers this test alone.
    test_kit::logging::LogCapture::Instance().Clear();
    const RequestStatus linked = Link(world, kEmail, kPassword);
    ASSERT_TRUE(linked.IsSuccess()) << linked.ToString();

    // Linking leaves the client signed in. Logging out first means that an identifier seen later
    // can only come from the sign-in under test.
    AccountRequests::RequestLogout(false, false);
    ASSERT_FALSE(client_data::callbacks::MyIdentifier::Value().has_value());
    // A right address with a wrong password and an unknown address must give the same code, so the
    // answer does not tell which part was wrong.
    EXPECT_EQ(Login(world, kEmail, "harbour-lights-77").first.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(Login(world, "nobody@example.com", kPassword).first.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_FALSE(client_data::callbacks::MyIdentifier::Value().has_value());
    // The address in another case is the same address.
    const auto [signedIn, token] = Login(world, "Alex.Morgan@Example.com", kPassword);
    ASSERT_TRUE(signedIn.IsSuccess()) << signedIn.ToString();
    EXPECT_EQ(client_data::callbacks::MyIdentifier::Value(), world.Account());
    ASSERT_TRUE(token.has_value());
    // The token must name the game account, not the maker account, as the client goes on with the
    // game account's calls.
    EXPECT_EQ(SubOf(*token), world.Account());

    // The wrong current password comes first. The change after it then proves the old password
    // again, which shows that the refused attempt altered nothing.
    EXPECT_EQ(ChangePassword(world, kNewPassword, kNewPassword).Code(), RequestStatusCode::HttpUnauthorized);
    const RequestStatus changed = ChangePassword(world, kPassword, kNewPassword);
    ASSERT_TRUE(changed.IsSuccess()) << changed.ToString();
    AccountRequests::RequestLogout(false, false);
    // The change must replace the old password rather than add a second one that also works.
    EXPECT_EQ(Login(world, kEmail, kPassword).first.Code(), RequestStatusCode::HttpUnauthorized);
    const auto [again, againToken] = Login(world, kEmail, kNewPassword);
    ASSERT_TRUE(again.IsSuccess()) << again.ToString();
    EXPECT_EQ(client_data::callbacks::MyIdentifier::Value(), world.Account());

    // The passwords, as typed and as sent, and the tokens answered: in no line and no file.
    const std::vector<std::string> secrets = {kPassword,          kNewPassword,          Base64(kPassword),
                                              Base64(kNewPassword), token.value_or("?"), againToken.value_or("?")};
    // The client's captured lines and the service's own are put into one list, so both sides are
    // searched for the same texts.
    std::vector<std::string> lines = test_kit::logging::LogCapture::Instance().All();
    const std::vector<std::string> serviceLines = log.Lines();
    lines.insert(lines.end(), serviceLines.begin(), serviceLines.end());
    for (const std::string& line : lines) {
        for (const std::string& secret : secrets) EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr(secret)));
    }
    // The tokens are left out of this search; it covers the passwords, both plain and in Base64.
    EXPECT_THAT(FilesHolding(world.DataFolder(), {kPassword, kNewPassword, Base64(kPassword), Base64(kNewPassword)}),
                ::testing::IsEmpty());
    // The account is kept in the data folder: the next run signs it in too.
    world.Restart();
    // The logout makes the next sign-in depend on what the restarted service read from its data
    // folder, not on a session the client still holds.
    AccountRequests::RequestLogout(false, false);
    EXPECT_TRUE(Login(world, kEmail, kNewPassword).first.IsSuccess());
}

// Two game accounts on one service. An address can belong to one maker account only and a game
// account can have one only; each rule is tried from the second account.
TEST(AccountRules, AnAddressInUseIsRefusedToASecondAccount) {
    LocalWorld world;
    ASSERT_TRUE(Link(world, kEmail, kPassword).IsSuccess());
    // A second device account, signed in in place of the first.
    const auto [created, refresh] = world.Answer<RequestStatus, std::optional<std::string>>([](auto callback) {
        UserRequests::RequestCreateGameAccount(client_data::session::BuildEnvironment::OTHER, std::move(callback));
    });
    ASSERT_TRUE(created.IsSuccess()) << created.ToString();
    const std::string second = client_data::callbacks::MyIdentifier::Value().value_or("");
    // `world.Account()` still names the first account; the client's identifier now names the new
    // one. The checks below need the two to differ.
    ASSERT_NE(second, world.Account());
    // The same address in capitals is still taken. The link right after it succeeds for the same
    // caller, so the refusal has not left a half-made account behind.
    EXPECT_EQ(Link(world, "ALEX.MORGAN@example.com", "Other-Pass-1").Code(), RequestStatusCode::HttpForbidden);
    ASSERT_TRUE(Link(world, "sam.lee@example.com", "Other-Pass-1", "Sam", "Lee").IsSuccess());
    // A second maker account for the same game account is refused as well.
    EXPECT_EQ(Link(world, "sam.other@example.com", "Other-Pass-1", "Sam", "Lee").Code(), RequestStatusCode::HttpForbidden);

    AccountRequests::RequestLogout(false, false);
    // Each address must lead back to its own game account, which the token's claim shows: the
    // first to the world's account, the other to the second.
    const auto [first, firstToken] = Login(world, kEmail, kPassword);
    ASSERT_TRUE(first.IsSuccess()) << first.ToString();
    EXPECT_EQ(SubOf(firstToken.value_or("")), world.Account());
    AccountRequests::RequestLogout(false, false);
    const auto [other, otherToken] = Login(world, "sam.lee@example.com", "Other-Pass-1");
    ASSERT_TRUE(other.IsSuccess()) << other.ToString();
    EXPECT_EQ(SubOf(otherToken.value_or("")), second);
}

// Deletion has two stages. Tokens and the sign-in stop working at once, while the files stay until
// the service next starts and clears them.
TEST(AccountRules, ADeletedAccountIsRefusedAtOnceAndItsFolderGoesAtTheNextStart) {
    LocalWorld world;
    ASSERT_TRUE(Link(world, kEmail, kPassword).IsSuccess());
    const auto [deleted] = world.Answer<RequestStatus>(
        [](auto callback) { AccountRequests::RequestUserDeleteAccounts(std::move(callback)); });
    ASSERT_TRUE(deleted.IsSuccess()) << deleted.ToString();

    AccountRequests::RequestLogout(false, false);
    // Resuming uses the refresh token the world held from before the deletion. It must fail
    // because of the account it names, not because of its age.
    const auto [resumed] = world.Answer<RequestStatus>([&world](auto callback) {
        UserRequests::RequestResume(world.RefreshToken(), client_data::session::BuildEnvironment::OTHER,
                                    std::move(callback));
    });
    EXPECT_EQ(resumed.Code(), RequestStatusCode::HttpUnauthorized) << resumed.ToString();
    // The maker account is gone as well, so the right password meets an unknown address and gets
    // the code of a wrong pair.
    EXPECT_EQ(Login(world, kEmail, kPassword).first.Code(), RequestStatusCode::HttpUnauthorized);
    const std::filesystem::path folder = world.DataFolder() / "local-service" / "accounts" / world.Account();
    // The folder has to be there still; otherwise the check after the restart would prove nothing
    // about the start clearing it.
    EXPECT_TRUE(std::filesystem::exists(folder));

    world.Restart();
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(world.Service().Store().Exists(world.Account()));
    // Looks inside every remaining file, so a leftover mention in the maker accounts' file would
    // be found too, not just the missing folder.
    EXPECT_THAT(FilesHolding(world.DataFolder(), {kEmail, world.Account()}), ::testing::IsEmpty());
    // The address is free again.
    const auto [created, refresh] = world.Answer<RequestStatus, std::optional<std::string>>([](auto callback) {
        UserRequests::RequestCreateGameAccount(client_data::session::BuildEnvironment::OTHER, std::move(callback));
    });
    ASSERT_TRUE(created.IsSuccess()) << created.ToString();
    // The link is now made for the new game account; it would be refused with 403 if the old maker
    // account still held the address.
    EXPECT_TRUE(Link(world, kEmail, kPassword).IsSuccess());
}

// What LinkNewVKDAccount refuses, each leaving the game account without a maker account.
TEST(AccountRules, AMakerAccountIsMadeOnlyOfCheckedNamesAnAddressAndAPassword) {
    LocalWorld world;
    // One row is one request. An absent `id` stands for the caller's own account, and `password`
    // is the text as it travels, so a row can hold one that is not Base64 at all.
    struct Case {
        const char* what;
        std::optional<std::string> id;  // none: the caller's
        const char* first;
        const char* email;
        std::optional<std::string> password;  // as sent
        int code;
    };
    // The rows run in order on one world, and the order matters. All refusals come before "all
    // right", so each starts without a maker account, while "a second one" needs the account the
    // row before it made. A row with the profane name has a good address and password, so the code
    // can only come from the name; "%%%" does not decode and is treated like a missing password.
    const std::vector<Case> cases = {
        {"another game account", "bot-team-01", "Alex", kEmail, Base64(kPassword), 403},
        {"no address", std::nullopt, "Alex", "", Base64(kPassword), 400},
        {"no address form", std::nullopt, "Alex", "alex.example.com", Base64(kPassword), 710},
        {"blank in the address", std::nullopt, "Alex", "alex morgan@example.com", Base64(kPassword), 710},
        {"profane name", std::nullopt, "Damn", kEmail, Base64(kPassword), 712},
        {"no password", std::nullopt, "Alex", kEmail, std::nullopt, 400},
        {"empty password", std::nullopt, "Alex", kEmail, std::string(), 400},
        {"password not as sent", std::nullopt, "Alex", kEmail, std::string("%%%"), 400},
        {"all right", std::nullopt, "Alex", kEmail, Base64(kPassword), 200},
        {"a second one", std::nullopt, "Alex", "alex.second@example.com", Base64(kPassword), 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto account = std::make_shared<vkd::VKDAccountGameAccountRequest>();
        account->FirstName = c.first;
        account->LastName = "Morgan";
        account->Email = c.email;
        account->Password = c.password;
        auto request = std::make_shared<game::VKDAccountLinkNewRequest>();
        request->Identifier = c.id.value_or(world.Account());
        request->NewVKDAccount = account;
        EXPECT_EQ(Send(world, "POST", "/api/gameaccount/linknewvkdaccount", BodyOf(request), world.Account()).code, c.code);
        // Checks the state, not just the code. After a refusal such as 400 there must be no maker
        // account, so the id is expected to be empty. After the 200 it must be there. The last row
        // is refused with 403 but still finds the account made just before, hence the exception by
        // name.
        EXPECT_EQ(MakerIdOf(world, world.Account()).empty(), c.code != 200 && std::string(c.what) != "a second one");
    }
}

// The calls without a client caller, and the refusals, on a linked account.
TEST(AccountRules, TheOtherAccountCallsKeepAndReadTheDataFoldersAccounts) {
    // Declared ahead of the world, whose service writes into it until it is destroyed.
    ServiceLog log;
    LocalWorld world(log.Attached());
    ASSERT_TRUE(Link(world, kEmail, kPassword).IsSuccess());
    const std::string me = world.Account();
    // Read back through the service, as linking through the client gives only a status. The table
    // below needs this id to build its targets and bodies.
    const std::string maker = MakerIdOf(world, me);
    ASSERT_FALSE(maker.empty());

    // Serves both the sign-in and the Discord rows. A null `discord` leaves the field unset, and
    // an empty password encodes to an empty text, which the rule answers with 400.
    const auto login = [](const char* email, const std::string& password, const char* discord) {
        auto request = std::make_shared<vkd::VKDAccountEmailLoginRequest>();
        request->Email = email;
        request->Password = Base64(password);
        if (discord) request->DiscordUsername = discord;
        return BodyOf(request);
    };
    const auto link = [](const std::string& id, const std::string& gameAccount) {
        auto request = std::make_shared<vkd::VKDAccountGameAccountLinkRequest>();
        request->Identifier = id;
        request->GameAccountToLink = gameAccount;
        return BodyOf(request);
    };
    const auto reset = [](const char* email) {
        auto request = std::make_shared<vkd::VKDAccountPasswordResetRequest>();
        request->Email = email;
        return BodyOf(request);
    };
    // A patch names the fields it sets beside their values; here that is the user id alone. Giving
    // the user separately from the token lets a row ask for a device in another account's name.
    const auto device = [](const char* token, const char* user) {
        auto request = std::make_shared<push::DeviceTokenRequest>();
        request->Identifier = token;
        request->UserId = user;
        request->AddPatchOperationSet({std::string(push::DeviceTokenRequest::USER_ID_ID)});
        return test_kit::local_service::BodyOf(request);
    };
    const auto activity = [](platform::time::DateTime from, platform::time::DateTime to) {
        auto request = std::make_shared<push::ActiveUserRequest>();
        request->StartTime = from;
        request->EndTime = to;
        return BodyOf(request);
    };
    // Taken once, so all time windows of the table are measured from the same moment. The window
    // for current activity ends a minute later, to take in requests made while the table runs.
    const auto now = platform::time::CurrentClock().UtcNow();
    const auto minutes = [](double n) { return platform::time::TimeSpan::FromMinutes(n); };
    // `token` says whether the request is sent with the caller's access token or with none. An
    // empty `answerHolds` means that only the code is checked.
    struct Case {
        std::string what;
        std::string method;
        std::string target;
        std::string body;
        bool token;
        int code;
        std::string answerHolds;  // a text the answer's body holds
    };
    const std::string v = "/api/vkdaccount/";
    // The targets are percent-encoded as in a real request: %40 is "@" and %20 a blank. The rows
    // share one linked account, so the count is 1, and the bot's account has no maker account,
    // which gives 704. The debug sign-in to "local fc" does find the team in spite of the case,
    // but gets 403 because its account now has a password. Both reset rows answer 200, so only the
    // log below tells them apart.
    const std::vector<Case> cases = {
        {"own account by id", "GET", v + "getvkdaccount/" + maker, "", true, 200, kEmail},
        {"unknown account by id", "GET", v + "getvkdaccount/nobody", "", true, 704, ""},
        {"own account by game account", "GET", v + "getvkdaccountbygameaccount/" + me, "", true, 200, maker},
        {"a bot's account", "GET", v + "getvkdaccountbygameaccount/bot-team-01", "", true, 704, ""},
        {"address in use", "GET", v + "vkdaccountexistsbyemail/ALEX.MORGAN%40example.com", "", true, 200, ""},
        {"address not in use", "GET", v + "vkdaccountexistsbyemail/nobody%40example.com", "", true, 704, ""},
        {"count", "GET", v + "gettotalvkdaccountamount", "", false, 200, "\"value\":1"},
        {"link own game account", "POST", v + "linkgameaccount", link(maker, me), true, 200, kEmail},
        {"link another game account", "POST", v + "linkgameaccount", link(maker, "bot-team-01"), true, 403, ""},
        {"link to an unknown account", "POST", v + "linkgameaccount", link("nobody", me), true, 704, ""},
        {"discord name, right pair", "POST", v + "linkdiscordusername", login(kEmail, kPassword, "alex#1"), false, 200, ""},
        {"discord name, wrong pair", "POST", v + "linkdiscordusername", login(kEmail, "wrong", "alex#1"), false, 401, ""},
        {"claim own rewards", "POST", v + "claimpendingexternalrewards/" + me, "", true, 200, ""},
        {"claim another's rewards", "POST", v + "claimpendingexternalrewards/bot-team-01", "", true, 403, ""},
        {"reset, known address", "POST", v + "passwordreset", reset(kEmail), false, 200, ""},
        {"reset, unknown address", "POST", v + "passwordreset", reset("nobody@example.com"), false, 200, ""},
        {"reset, no address", "POST", v + "passwordreset", reset(""), false, 400, ""},
        {"sign-in without a password", "POST", v + "emaillogin", login(kEmail, "", nullptr), false, 400, ""},
        {"delete another account", "PATCH", "/api/gameaccount/userrequestdeleteaccounts/bot-team-01", "", true, 403, ""},
        {"own device", "PATCH", "/api/push/patchdevicetoken", device("device-1", me.c_str()), true, 200, "device-1"},
        {"a device for another user", "PATCH", "/api/push/patchdevicetoken", device("device-2", "bot-team-01"), true, 403, ""},
        {"activity now", "POST", "/api/push/getuseractivity", activity(now - minutes(60), now + minutes(1)), true, 200,
         "\"activeusercount\":1"},
        {"activity long ago", "POST", "/api/push/getuseractivity", activity(now - minutes(600), now - minutes(540)), true,
         200, ""},
        {"debug sign-in to an account with a password", "GET", "/api/team/debugloginwithteamname/local%20fc", "", false,
         403, ""},
        {"debug sign-in to no team", "GET", "/api/team/debugloginwithteamname/no-such-team", "", false, 704, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Sent sent = Send(world, c.method, c.target, c.body, c.token ? std::optional<std::string>(me) : std::nullopt);
        EXPECT_EQ(sent.code, c.code);
        if (!c.answerHolds.empty()) { EXPECT_THAT(sent.body, ::testing::HasSubstr(c.answerHolds)); }
    }
    // The table can only ask for a text that is present, so the absence of the count for the old
    // window is checked here. That window ends nine hours before now.
    EXPECT_THAT(Send(world, "POST", "/api/push/getuseractivity", activity(now - minutes(600), now - minutes(540)), me).body,
                ::testing::Not(::testing::HasSubstr("\"activeusercount\":1")));

    // What they kept: the device, and the reset's lines without the address.
    const auto stored = test_kit::local_service::Stored<push::DeviceTokenResponse>(world, "device-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->UserId, me);
    // The refused patch must not have stored a record on its way to the 403.
    EXPECT_FALSE(test_kit::local_service::Stored<push::DeviceTokenResponse>(world, "device-2"));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("a password-reset mail would be sent for the maker account " + maker)));
    EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("no maker account has that address")));
    // Both addresses used in the reset rows end in this text, so one search covers the known and
    // the unknown one.
    for (const std::string& line : lines) EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("@example.com")));
}

// Two client requests write to one record: the first ties the device to the account and the second
// sets the language. Checking the user after both shows that the language update left the earlier
// field in place.
TEST(AccountRules, TheClientsDeviceRecordIsKept) {
    LocalWorld world;
    const auto [refreshed] = world.Answer<RequestStatus>([](auto callback) {
        client_data::push::PushRequests::RequestRefreshPushIdentifiers("device-token-1", std::move(callback));
    });
    ASSERT_TRUE(refreshed.IsSuccess()) << refreshed.ToString();
    const auto [updated] = world.Answer<RequestStatus>([](auto callback) {
        client_data::push::PushRequests::RequestUpdatePushLanguage("device-token-1", Enum::Shared::TranslationLanguage::GERMAN,
                                                                   std::move(callback));
    });
    ASSERT_TRUE(updated.IsSuccess()) << updated.ToString();
    const auto stored = test_kit::local_service::Stored<push::DeviceTokenResponse>(world, "device-token-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->UserId, world.Account());
    EXPECT_EQ(stored->PushLanguage, Enum::Shared::TranslationLanguage::GERMAN);
}

// This world has no maker account, so the password guard of the debug sign-in does not apply and a
// token is given. The name is sent in capitals to show that case is ignored.
TEST(AccountRules, TheDebugSignInFindsTheOneAccountOfATeamsUniqueName) {
    LocalWorld world;
    const Sent found = Send(world, "GET", "/api/team/debugloginwithteamname/LOCAL%20FC");
    ASSERT_EQ(found.code, 200);
    // The token must name the account that owns the team, as nothing in the request named an
    // account.
    EXPECT_EQ(SubOf(Field(found.body, "token")), world.Account());
    // A second account of the same team name: which one is meant cannot be told.
    ASSERT_TRUE(std::get<0>(world.Answer<RequestStatus, std::optional<std::string>>([](auto callback) {
                    UserRequests::RequestCreateGameAccount(client_data::session::BuildEnvironment::OTHER,
                                                           std::move(callback));
                })).IsSuccess());
    // The new account's team has the same unique name, so the search that found one account before
    // now finds two and refuses to choose.
    EXPECT_EQ(Send(world, "GET", "/api/team/debugloginwithteamname/local%20fc").code, 409);
}

// One password hashed twice: two salts, two hashes, each matching it alone.
TEST(Passwords, EachHashHasASaltOfItsOwn) {
    // The two differ only in the case of the last letter, the smallest kind of difference a
    // comparison must still notice.
    const std::vector<std::uint8_t> password = {'p', 'a', 's', 's'};
    const std::vector<std::uint8_t> other = {'p', 'a', 's', 'S'};
    const PasswordHash first = Passwords::Hash(password);
    const PasswordHash second = Passwords::Hash(password);
    // Equal passwords must not give equal records, or the file would show which accounts share
    // one. The iteration count is kept with each hash, next to its salt.
    EXPECT_NE(first.salt, second.salt);
    EXPECT_NE(first.hash, second.hash);
    EXPECT_EQ(first.iterations, Passwords::ITERATIONS);
    EXPECT_TRUE(Passwords::Matches(password, first));
    EXPECT_TRUE(Passwords::Matches(password, second));
    EXPECT_FALSE(Passwords::Matches(other, first));
    // A record that was never filled must match no password, so an account without a hash cannot
    // be signed in to.
    EXPECT_FALSE(Passwords::Matches(password, PasswordHash{}));
}

// A broken file must stop the start with an error that names it. Starting with an empty directory
// instead would look as if all maker accounts were gone.
TEST(AccountRules, AMakerAccountsFileThatDoesNotReadRefusesTheStartNamingIt) {
    LocalWorld world;
    ASSERT_TRUE(Link(world, kEmail, kPassword).IsSuccess());
    const std::filesystem::path file = MakerAccounts::File(world.DataFolder());
    ASSERT_TRUE(std::filesystem::exists(file));
    // Masks the permissions down to the bits for other users of the machine, none of which may be
    // set on the file with the password hashes.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);
    // Cuts the JSON off in the middle of a record. The stream is a temporary that closes at the
    // end of this statement, so the text is on its way to the file before the restart reads it.
    std::ofstream(file, std::ios::trunc) << "{\"format\":1,\"accounts\":[{\"id\":";
    // Caught by hand rather than with EXPECT_THROW, since the message is checked too. A restart
    // that succeeds reaches ADD_FAILURE, and an exception of another type leaves the test and
    // fails it.
    try {
        world.Restart();
        ADD_FAILURE() << "the service started";
    } catch (const world::WorldError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(file.string()));
    }
}

}  // namespace
}  // namespace tools::local_service::rules
