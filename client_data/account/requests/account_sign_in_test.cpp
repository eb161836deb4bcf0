// The three sign-ins end to end: what each sends, the session it starts and
// for which platform, the answer to the callback, and what a refused call, a
// failed account check and an answer without this game's link leave behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/account/cache/account_manager.h"
#include "client_data/account/requests/account_requests_test_fixture.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/token/token_data.h"
#include "network/messages/vkd_account/sign_in.h"

namespace client_data::account::test {

namespace V = Message::Services::VKDAccount;
using network::cache::token::TokenData;
using session::BuildEnvironment;
using session::SessionManager;
using ::testing::HasSubstr;
using ::testing::Not;

// The secrets test takes back() as the Play Services sign-in and routes that path for it, so that
// entry must stay last.
std::vector<SignInForm> SignInForms() {
    return {
        {"RequestLoginWithEmail", test_kit::session::kEmailLogin,
         [](const Secrets& s, AccountRequests::TokenCallback callback) {
             // The address begins with a two-byte UTF-8 letter and must arrive unchanged, unlike
             // the password. OTHER differs from the platforms the other two sign-ins fix, so the
             // session check shows that the argument was passed on.
             AccountRequests::RequestLoginWithEmail("\xC3\xA5sa@example.com", s.password, BuildEnvironment::OTHER,
                                                    std::move(callback));
         },
         [](const std::string& body, const Secrets& s) {
             const auto sent = SentContent<V::VKDAccountEmailLoginRequest>(body);
             // A failed ASSERT leaves just this lambda; the calling test carries on with its next
             // statement.
             ASSERT_NE(sent, nullptr);
             EXPECT_EQ(sent->Email, "\xC3\xA5sa@example.com");
             // "p?ss": a letter outside ASCII is sent as "?".
             if (s.password == Secrets().password) {
                 // The literal fits the default password alone: "p?ss" is the bytes 70 3F 73 73,
                 // which give "cD9zcw==". With planted secrets this check is skipped, and the
                 // secrets test looks for the encoded password itself.
                 EXPECT_EQ(sent->Password, "cD9zcw==");
             }
             // Looked for in the raw text, since the parsed message would not show that the name
             // itself was left out.
             EXPECT_THAT(body, Not(HasSubstr("discordusername")));
         },
         BuildEnvironment::OTHER},
        {"RequestLoginWithGameCenter", test_kit::session::kGameCenterLogin,
         [](const Secrets& s, AccountRequests::TokenCallback callback) {
             // The timestamp is larger than 32 bits can hold (4294967295), so a narrowing on the
             // way would change the value checked below.
             AccountRequests::RequestLoginWithGameCenter("gc-7", "games.bundle", "https://keys.example/k", s.salt,
                                                         s.signature, 1700000000123u, std::move(callback));
         },
         [](const std::string& body, const Secrets& s) {
             const auto sent = SentContent<V::GameCenterAuthenticationRequest>(body);
             ASSERT_NE(sent, nullptr);
             EXPECT_EQ(sent->Identifier, std::nullopt);
             EXPECT_EQ(sent->AppleGameCenterId, "gc-7");
             EXPECT_EQ(sent->BundleId, "games.bundle");
             EXPECT_EQ(sent->PublicKeyUrl, "https://keys.example/k");
             // The salt must come through untouched, padding included; the removal of white space
             // applies to the signature.
             EXPECT_EQ(sent->Salt, s.salt);
             if (s.signature == Secrets().signature) {
                 // The default signature mixes spaces, a tab, CR, LF and the three-byte em space
                 // U+2003. All of them go while "+/=" stays, so stripping ASCII white space alone
                 // would not pass.
                 EXPECT_EQ(sent->Signature, "abc+/=defg");
             }
             EXPECT_EQ(sent->Timestamp, 1700000000123u);
         },
         BuildEnvironment::IOS},
        {"RequestLoginWithPlayServices", test_kit::session::kPlayServicesLogin,
         [](const Secrets& s, AccountRequests::TokenCallback callback) {
             AccountRequests::RequestLoginWithPlayServices(s.authCode, std::move(callback));
         },
         [](const std::string& body, const Secrets& s) {
             const auto sent = SentContent<V::PlayServicesAuthenticationRequest>(body);
             ASSERT_NE(sent, nullptr);
             EXPECT_EQ(sent->Identifier, std::nullopt);
             // The default code "4/0a b" contains a space, which has to survive.
             EXPECT_EQ(sent->AuthCode, s.authCode);
         },
         BuildEnvironment::ANDROID},
    };
}

namespace {

// An entry can be in the map without holding an answer, so both steps must succeed. The order
// matters too: `entry` is filled by TryGet and used only once that has returned true.
bool HoldsAccount(const std::string& id) {
    user::UserManager::UserMap::EntryPtr entry;
    user::UserManager::UserMap::ResponsePtr held;
    return user::UserManager::Users()->TryGet(id, entry) && entry->TryGetCachedResponse(held);
}

// The key is the game account's id, not the maker account's: SignedIn("B", ...) answers maker
// account "m-B", and the tests look it up here as "B".
bool HoldsMakerAccount(const std::string& id) {
    AccountDataMap::EntryPtr entry;
    AccountDataMap::ResponsePtr held;
    return AccountManager::Accounts()->TryGet(id, entry) && entry->TryGetCachedResponse(held);
}

TEST_F(AccountRequestsTest, ASignInSendsItsDataAndStartsTheLinkedAccountsSession) {
    const std::string token = RefreshTokenText("B");
    services.AnswerAccount(GameAccountAnswer("B"));
    for (const SignInForm& form : SignInForms()) {
        SCOPED_TRACE(form.name);
        // Recorded requests pile up on the service double, so the test compares with the count
        // before the call instead of expecting exactly one.
        const std::size_t sent = services.RequestsAt(form.path).size();
        services.Cluster().Route(std::string(form.path), SignedIn("B", token));

        // The answer arrives through the queued callback, after LoginAsync has waited for the
        // session start, so the session can be checked right away.
        const auto [status, answered] = SignInWith(form);
        EXPECT_EQ(status, RequestStatus::SUCCESS);
        EXPECT_EQ(CallerOf(status), form.name);
        EXPECT_EQ(answered, token);
        EXPECT_EQ(Signedin(), "B");
        EXPECT_EQ(SessionManager::CurrentBuildEnvironment(), form.environment);
        EXPECT_TRUE(HoldsMakerAccount("B"));
        EXPECT_EQ(TokenData::MyToken()->RefreshToken->CachedToken(), token);

        const auto requests = services.RequestsAt(form.path);
        ASSERT_EQ(requests.size(), sent + 1);
        form.checkBody(requests.back().body, Secrets());
        // Sent without an access token.
        EXPECT_FALSE(requests.back().Has("Authorization"));
        // Signing out lets the next form start with nobody signed in; otherwise the check for "B"
        // could be met by the session of the form before.
        SessionManager::Logout();
    }
}

TEST_F(AccountRequestsTest, ARefusedSignInAnswersItsStatusAndLeavesThePreviousSession) {
    const struct {
        const char* name;
        Reply reply;
        RequestStatusCode code;
    } refusals[] = {
        {"wrong password", Reply{.status = 401}, RequestStatusCode::HttpUnauthorized},
        {"unavailable", Reply{.status = 503}, static_cast<RequestStatusCode>(503)},
    };
    SignIn("A");
    const std::optional<std::string> previousToken = TokenData::MyToken()->RefreshToken->CachedToken();
    // Without a token here, the comparison after each refusal would pass with both sides empty and
    // prove nothing.
    ASSERT_TRUE(previousToken.has_value());
    for (const SignInForm& form : SignInForms()) {
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(std::string(form.name) + ", " + refusal.name);
            services.Cluster().Route(std::string(form.path), refusal.reply);
            const auto [status, answered] = SignInWith(form);
            EXPECT_EQ(status.Code(), refusal.code);
            EXPECT_EQ(CallerOf(status), form.name);
            EXPECT_EQ(answered, std::nullopt);
            EXPECT_EQ(Signedin(), "A");
            // OTHER is the platform of A's session. For Game Center and Play Services, whose
            // sessions would be IOS and ANDROID, this shows that no new session took over.
            EXPECT_EQ(SessionManager::CurrentBuildEnvironment(), BuildEnvironment::OTHER);
            EXPECT_TRUE(HoldsAccount("A"));
            EXPECT_FALSE(HoldsMakerAccount("B"));
            EXPECT_EQ(TokenData::MyToken()->RefreshToken->CachedToken(), previousToken);
        }
    }
}

TEST_F(AccountRequestsTest, ASignInWhoseAccountCheckFailsStillAnswersTheCallsSuccess) {
    const std::string token = RefreshTokenText("B");
    // The sign-in call itself succeeds, but the lookup of game account "B" answers 404, so the
    // failure falls inside the session start.
    services.AnswerAccount("B", Reply{.status = 404});
    for (const SignInForm& form : SignInForms()) {
        SCOPED_TRACE(form.name);
        services.Cluster().Route(std::string(form.path), SignedIn("B", token));
        const auto [status, answered] = SignInWith(form);
        // LoginAsync drops the outcome of the start and returns the status of the call, so a
        // caller must not read SUCCESS as proof that somebody is signed in.
        EXPECT_EQ(status, RequestStatus::SUCCESS);
        EXPECT_EQ(answered, token);
        EXPECT_EQ(Signedin(), std::nullopt);
    }
}

TEST_F(AccountRequestsTest, AnAnswerWithoutThisGamesLinkFailsAndSignsNobodyIn) {
    // The second argument plants a marker in the token, so that the check on the log below can
    // recognise a leak.
    const std::string token = RefreshTokenText("B", "not-for-the-log");
    for (const SignInForm& form : SignInForms()) {
        SCOPED_TRACE(form.name);
        // Cleared for each form, as the count of exactly one error would otherwise include those
        // of the forms before.
        LogCapture::Instance().Clear();
        // "OTHER" replaces the default linked game name, so the answer is complete but has no link
        // for this game.
        services.Cluster().Route(std::string(form.path), SignedIn("B", token, "OTHER"));
        const auto [status, answered] = SignInWith(form);
        EXPECT_EQ(status.Code(), RequestStatusCode::Fail);
        // In contrast to the 404 case above, the token is withheld and the status is Fail,
        // although the service accepted the sign-in.
        EXPECT_EQ(answered, std::nullopt);
        EXPECT_EQ(Signedin(), std::nullopt);
        const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors.front(), HasSubstr("no linked game account named ZBM"));
        EXPECT_THAT(errors.front(), Not(HasSubstr("not-for-the-log")));
    }
}

}  // namespace
}  // namespace client_data::account::test
