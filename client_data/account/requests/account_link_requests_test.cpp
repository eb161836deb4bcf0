// The requests on the signed-in user's maker account, end to end: pre-checks,
// linking logins, its facts, the password, the OAuth link and its refreshes,
// shortened names, validation, pending rewards and the external items.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/account/cache/account_manager.h"
#include "client_data/account/requests/account_requests_test_fixture.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/translation/translation_manager.h"
#include "common/containers/encoding.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/public_document.h"
#include "network/messages/vkd_account/sign_in.h"
#include "client_data/team/data/team_manager.h"
#include "network/core/requests/request_group.h"
#include "platform/async/run.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"

namespace client_data::account::test {
namespace {

namespace V = Message::Services::VKDAccount;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const std::string kAddGameCenter = "/api/vkdaccount/addgamecenter";
const std::string kAddPlayServices = "/api/vkdaccount/addplayservices";
const std::string kPasswordReset = "/api/vkdaccount/passwordreset";
const std::string kPasswordChange = "/api/vkdaccount/passwordchange";
const std::string kLinkOAuth = "/api/vkdaccount/linkoauth";
const std::string kDelete = "/api/gameaccount/userrequestdeleteaccounts/";
const std::string kClaim = "/api/vkdaccount/claimpendingexternalrewards/";
const std::string kProfanity = "/api/vkdaccount/profanitycheck";
const std::string kExternalItems = "/api/vkdaccount/getexternalitems/";
const std::string kStoreProducts = "/api/vkdaccount/getexternalshopitems";

using Maker = std::shared_ptr<VKDAccountResponse>;

Maker MakerOf(const std::string& gameAccountId, const std::function<void(VKDAccountResponse&)>& fill = {}) {
    Maker account = test_kit::session::MakerAccount("m-" + gameAccountId, gameAccountId);
    if (fill) fill(*account);
    return account;
}
Reply MakerReply(const Maker& account) { return SignInServices::Envelope(account); }

std::shared_ptr<V::ExternalItemResponse> Item(const std::string& id, const std::string& type) {
    auto item = std::make_shared<V::ExternalItemResponse>();
    item->Id = id;
    item->ItemType = std::make_shared<V::ExternalItemType>();
    item->ItemType->Id = type;
    return item;
}
Reply ItemsReply(std::vector<std::shared_ptr<V::ExternalItemResponse>> items) {
    return SignInServices::Envelope(std::move(items));
}
std::vector<std::string> IdsOf(const AccountRequests::Items& items) {
    std::vector<std::string> ids;
    if (items) {
        for (const auto& item : *items) ids.push_back(item->Id.value_or(""));
    }
    return ids;
}

bool MakerCached(const std::string& gameAccountId) {
    AccountDataMap::EntryPtr entry;
    AccountDataMap::ResponsePtr held;
    return AccountManager::Accounts()->TryGet(gameAccountId, entry) && entry->TryGetCachedResponse(held);
}

class LinkRequestsTest : public AccountRequestsTest {
protected:
    LinkRequestsTest() { ForgetExternalItems(); }
    ~LinkRequestsTest() override {
        ForgetExternalItems();
        Config::PublicConfig::Clear();
        translation::TranslationSettings::SetCurrentLanguage(Enum::Shared::TranslationLanguage::NONE);
    }
    static void ForgetExternalItems() {
        AccountManager::ExternalItems()->Invalidate("A");
        AccountManager::StoreProducts()->Invalidate(std::string());
    }

    // Signed in as "A", whose maker account the service answers as `maker` (or as `reply`).
    void SignInWithMaker(const Maker& maker) { SignInWithMaker(MakerReply(maker)); }
    void SignInWithMaker(Reply reply) {
        SignIn("A");
        services.Cluster().Route(kByGameAccount + "A", std::move(reply));
    }
    // The account configuration with its external values.
    void AnswerAccountConfig(std::optional<std::string> tokenItemId, bool testEnvironment = false) {
        Config::AccountConfig::Clear();
        auto response = std::make_shared<Config::AccountConfigResponse>();
        response->External = std::make_shared<Config::ExternalValues>();
        response->External->TokenItemId = std::move(tokenItemId);
        response->External->TestEnvironment = testEnvironment;
        services.Config().Answer<Config::AccountConfig>(response);
    }
    void FailAccountConfig() {
        Config::AccountConfig::Clear();
        services.Config().Reply<Config::AccountConfig>(Reply{.status = 500});
    }

    RequestStatus Status(const std::function<void(AccountRequests::StatusCallback)>& request) {
        return std::get<0>(Answer<RequestStatus>(request));
    }
    template <class T>
    std::tuple<RequestStatus, T> Value(const std::function<void(std::function<void(RequestStatus, T)>)>& request) {
        return Answer<RequestStatus, T>(request);
    }
    std::size_t Sent(const std::string& path) const { return services.RequestsAt(path).size(); }
};

TEST_F(LinkRequestsTest, PreChecksRefuseWithoutSendingAnything) {
    const auto requests = services.Cluster().RequestCount();
    EXPECT_EQ(Status([](auto callback) { AccountRequests::RequestAddPlayServices("", std::move(callback)); }).Code(),
              RequestStatusCode::HttpBadRequest);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                ElementsAre("RequestAddPlayServices received invalid argument authCode: "));

    const struct {
        const char* name;
        std::function<void(AccountRequests::StatusCallback)> request;
    } signedOut[] = {
        {"RequestUserDeleteAccounts", [](auto callback) { AccountRequests::RequestUserDeleteAccounts(callback); }},
        {"RequestChangePassword",
         [](auto callback) { AccountRequests::RequestChangePassword("old", "new", callback); }},
        {"RequestLinkOAuthIdentifier",
         [](auto callback) { AccountRequests::RequestLinkOAuthIdentifier("jwt", callback); }},
    };
    for (const auto& c : signedOut) {
        const RequestStatus status = Status(c.request);
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpUnauthorized) << c.name;
        EXPECT_EQ(CallerOf(status), c.name);
    }

    const struct {
        const char* name;
        std::function<void(AccountRequests::TextCallback)> request;
    } emptyIds[] = {
        {"an empty id", [](auto callback) { AccountRequests::RequestGetShortenedFullNameInTeam("", callback); }},
        {"my name signed out", [](auto callback) { AccountRequests::RequestGetMyShortenedFullName(callback); }},
    };
    for (const auto& c : emptyIds) {
        const auto [status, name] = Value<std::string>(c.request);
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpBadRequest) << c.name;
        EXPECT_EQ(CallerOf(status), "RequestGetShortenedFullNameInTeam") << c.name;
        EXPECT_EQ(name, "") << c.name;
    }
    EXPECT_EQ(services.Cluster().RequestCount(), requests);
}

TEST_F(LinkRequestsTest, GameCenterAndPlayGamesLinkThroughTheUsersMakerAccount) {
    const struct {
        const char* name;
        std::string path;
        std::function<void(AccountRequests::StatusCallback)> request;
    } links[] = {
        {"Game Center", kAddGameCenter,
         [](auto callback) {
             AccountRequests::RequestAddGameCenter("gc", "bundle", "https://keys.example/k", "salt", "sig", 7u,
                                                   callback);
         }},
        {"Play Games", kAddPlayServices,
         [](auto callback) { AccountRequests::RequestAddPlayServices("code", callback); }},
    };
    const struct {
        const char* name;
        Reply maker;
        std::optional<Reply> link;
        int code;
    } outcomes[] = {
        {"linked", MakerReply(MakerOf("A")), MakerReply(MakerOf("A")), 200},
        {"refused", MakerReply(MakerOf("A")), Reply{.status = 403}, 403},
        {"no maker-account id", Reply{.status = 503}, std::nullopt, 503},
    };
    for (const auto& link : links) {
        for (const auto& outcome : outcomes) {
            SCOPED_TRACE(std::string(link.name) + ", " + outcome.name);
            SignInWithMaker(outcome.maker);
            if (outcome.link) services.Cluster().Route(link.path, *outcome.link);
            const std::size_t before = Sent(link.path);
            const RequestStatus status = Status(link.request);
            EXPECT_EQ(static_cast<int>(status.Code()), outcome.code);
            EXPECT_EQ(Sent(link.path) - before, outcome.link ? 1u : 0u);
            session::SessionManager::Logout();
        }
    }
}

TEST_F(LinkRequestsTest, FieldRequestsReadTheMakerAccountAndGiveDefaultsOnAFailedRead) {
    const Maker maker = MakerOf("A", [](VKDAccountResponse& a) {
        a.HasAppleGameCenterConnected = true;
        a.HasGooglePlayServicesConnected = true;
        a.OauthIdentifier = "oauth-1";
        a.Email = "a@example.com";
    });
    const struct {
        const char* name;
        Reply reply;
        int code;
    } reads[] = {{"read", MakerReply(maker), 200}, {"failed", Reply{.status = 503}, 503}};
    for (const auto& read : reads) {
        SCOPED_TRACE(read.name);
        SignInWithMaker(read.reply);
        const bool ok = read.code == 200;
        const auto [gcStatus, gc] = Value<bool>([](auto callback) {
            AccountRequests::RequestHasAppleGameCenterConnected(callback);
        });
        const auto [gpStatus, gp] = Value<bool>([](auto callback) {
            AccountRequests::RequestHasGooglePlayServicesConnected(callback);
        });
        const auto [oauthStatus, oauth] =
            Value<std::string>([](auto callback) { AccountRequests::RequestOAuthIdentifier(callback); });
        const auto [emailStatus, email] =
            Value<std::string>([](auto callback) { AccountRequests::RequestGetMyEmail(callback); });
        for (const RequestStatus& status : {gcStatus, gpStatus, oauthStatus, emailStatus}) {
            EXPECT_EQ(static_cast<int>(status.Code()), read.code);
        }
        EXPECT_EQ(CallerOf(gcStatus), "RequestHasAppleGameCenterConnected");
        EXPECT_EQ(CallerOf(emailStatus), "RequestGetMyEmail");
        EXPECT_EQ(gc, ok);
        EXPECT_EQ(gp, ok);
        EXPECT_EQ(oauth, ok ? "oauth-1" : "");
        EXPECT_EQ(email, ok ? "a@example.com" : "");
        session::SessionManager::Logout();
    }
}

TEST_F(LinkRequestsTest, PasswordResetAndChangeSendWhatTheServiceNeedsWithoutAToken) {
    translation::TranslationSettings::SetCurrentLanguage(Enum::Shared::TranslationLanguage::GERMAN);
    services.Cluster().Route(kPasswordReset, Reply{});
    EXPECT_EQ(Status([](auto callback) { AccountRequests::RequestResetPassword("a@example.com", callback); }),
              RequestStatus::SUCCESS);
    const auto reset = SentContent<V::VKDAccountPasswordResetRequest>(services.RequestsAt(kPasswordReset).back().body);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->Email, "a@example.com");
    EXPECT_EQ(reset->Language, Enum::Shared::TranslationLanguage::GERMAN);
    EXPECT_FALSE(services.RequestsAt(kPasswordReset).back().Has("Authorization"));

    const struct {
        const char* name;
        Reply maker;
        std::string id;
    } reads[] = {{"id read", MakerReply(MakerOf("A")), "m-A"}, {"id read failed", Reply{.status = 503}, ""}};
    services.Cluster().Route(kPasswordChange, Reply{.status = 403});
    for (const auto& read : reads) {
        SCOPED_TRACE(read.name);
        SignInWithMaker(read.maker);
        EXPECT_EQ(Status([](auto callback) { AccountRequests::RequestChangePassword("old-pw", "new-pw", callback); })
                      .Code(),
                  RequestStatusCode::HttpForbidden);
        const auto sent = services.RequestsAt(kPasswordChange).back();
        const auto change = SentContent<V::VKDAccountPasswordChangeRequest>(sent.body);
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->Identifier.value_or(""), read.id);
        EXPECT_EQ(change->CurrentPassword, common::containers::Encoding::EncodeBase64("old-pw"));
        EXPECT_EQ(change->Password, common::containers::Encoding::EncodeBase64("new-pw"));
        EXPECT_FALSE(sent.Has("Authorization"));
        session::SessionManager::Logout();
    }
}

TEST_F(LinkRequestsTest, AnOAuthLinkRefreshesTheMakerAccountAndTheTeamsPlayersOnlyOnSuccess) {
    const std::string players = test_kit::player_data::GetPlayerByOwnerPath("A");
    const struct {
        const char* name;
        Reply link;
        int code;
        bool refreshed;
    } cases[] = {{"linked", Reply{}, 200, true}, {"refused", Reply{.status = 403}, 403, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SignInWithMaker(MakerOf("A"));
        services.Cluster().Route(kLinkOAuth, c.link);
        const std::size_t makerFetches = Sent(kByGameAccount + "A");
        const std::size_t playerFetches = Sent(players);
        const RequestStatus status =
            Status([](auto callback) { AccountRequests::RequestLinkOAuthIdentifier("jwt-1", callback); });
        EXPECT_EQ(static_cast<int>(status.Code()), c.code);
        const auto link = SentContent<V::OAuthAuthenticationRequest>(services.RequestsAt(kLinkOAuth).back().body);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->Identifier, "m-A");
        EXPECT_EQ(link->JwtToken, "jwt-1");
        if (c.refreshed) {
            // The identifier read fetched the account once; the refresh fetches it again.
            EXPECT_TRUE(loop.WaitUntil([&] {
                return Sent(kByGameAccount + "A") >= makerFetches + 2 && Sent(players) > playerFetches;
            }));
        } else {
            EXPECT_TRUE(MakerCached("A"));
            loop.Frame();
            EXPECT_EQ(Sent(kByGameAccount + "A"), makerFetches + 1);
            EXPECT_EQ(Sent(players), playerFetches);
        }
        session::SessionManager::Logout();
    }
}

TEST_F(LinkRequestsTest, AnOAuthAnswerAfterALogoutRefreshesNothingOfTheNextUser) {
    SignInWithMaker(MakerOf("A"));
    services.Cluster().Route(kLinkOAuth, Reply{.hold = true});
    CallbackRecorder<RequestStatus> answers;
    AccountRequests::RequestLinkOAuthIdentifier("jwt-1", answers.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return services.Cluster().InFlight() == 1; }));

    // The next user signs in meanwhile, with the maker account and the team's players at hand.
    ASSERT_EQ(session::SessionManager::Logout(), RequestStatus::SUCCESS);
    SignIn("B");
    services.Cluster().Route(kByGameAccount + "B", MakerReply(MakerOf("B")));
    services.Cluster().Route(test_kit::player_data::GetPlayerByOwnerPath("B"),
                             test_kit::player_data::Answer(std::vector{test_kit::player_data::Player("p1", "B", "Al", "Bo")}));
    const auto maker = AccountManager::MyAccount();
    const auto players = team::data::TeamManager::MyTeam()->Players();
    auto reading = platform::async::Run([maker, players] {
        auto group = std::make_shared<network::core::requests::RequestGroup>();
        group->Add(maker->RefreshCacheRequest());
        group->Add(players->RefreshCacheRequest());
        return group->SendAsync();
    });
    ASSERT_TRUE(loop.WaitUntil([&] { return reading.IsCompleted(); }));
    std::shared_ptr<network::cache::owner_group::DynamicDataOwnerResponse<player::data::PlayerData>> held;
    ASSERT_TRUE(MakerCached("B"));
    ASSERT_TRUE(players->TryGetCachedResponse(held));

    services.Cluster().Release(1);
    ASSERT_TRUE(loop.WaitUntil([&] { return answers.Count() == 1; }));
    EXPECT_EQ(std::get<0>(answers.Calls().front().arguments), RequestStatus::SUCCESS);
    // A refresh clears the record at once, before it fetches.
    EXPECT_TRUE(MakerCached("B"));
    EXPECT_TRUE(players->TryGetCachedResponse(held));
}

TEST_F(LinkRequestsTest, ShortenedNamesComeFromTheGameAccountsMakerAccount) {
    SignIn("A");
    services.Cluster().Route(kByGameAccount + "A", MakerReply(MakerOf("A", [](VKDAccountResponse& a) {
                                 a.FirstName = "anna";
                                 a.LastName = "smith";
                             })));
    services.Cluster().Route(kByGameAccount + "T", Reply{.status = 503});
    services.Cluster().Route(kByGameAccount + "N", Reply{.headers = {{"KLD-Status", "704"}}, .body = R"({"c":[]})"});
    const struct {
        const char* name;
        std::function<void(AccountRequests::TextCallback)> request;
        int code;
        std::string text;
    } cases[] = {
        {"mine", [](auto callback) { AccountRequests::RequestGetMyShortenedFullName(callback); }, 200, "A. Smith"},
        {"in a team", [](auto callback) { AccountRequests::RequestGetShortenedFullNameInTeam("A", callback); }, 200,
         "A. Smith"},
        {"without a maker account",
         [](auto callback) { AccountRequests::RequestGetShortenedFullNameInTeam("N", callback); }, 704, ""},
        {"a failed fetch", [](auto callback) { AccountRequests::RequestGetShortenedFullNameInTeam("T", callback); },
         503, ""},
    };
    for (const auto& c : cases) {
        const auto [status, text] = Value<std::string>(c.request);
        EXPECT_EQ(static_cast<int>(status.Code()), c.code) << c.name;
        EXPECT_EQ(CallerOf(status), "RequestGetShortenedFullNameInTeam") << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

class ValidationTest : public LinkRequestsTest {
protected:
    // The profanity check takes the signed-in user's access token.
    ValidationTest() {
        AnswerPublicConfig();
        SignIn("A");
    }
    // Names of at most 10 units without "bad", addresses of at most 16 in the plain form.
    void AnswerPublicConfig() {
        Config::PublicConfig::Clear();
        auto values = std::make_shared<Config::AccountValidationValues>();
        values->NameStringMaxLength = 10;
        values->EmailStringMaxLength = 16;
        values->RegexValues->NameStringRegex = "bad";
        values->RegexValues->EmailStringRegex = "^[a-z]+@[a-z]+\\.[a-z]+$";
        auto response = std::make_shared<Config::PublicConfigResponse>();
        response->AccountValidation = values;
        services.Config().Answer<Config::PublicConfig>(response);
    }
    void AnswerProfanity(int status) {
        services.Cluster().Route(kProfanity, Reply{.status = status, .body = status == 200 ? R"({"c":[{}],"v":null})" : ""});
    }
};

TEST_F(ValidationTest, TheThreeChecksRunInTurnAndATooLongNameIsNotSentToTheProfanityCheck) {
    const struct {
        const char* name;
        std::string first, last, email;
        int profanity;
        std::vector<int> codes;
        std::vector<std::string> checked;
    } cases[] = {
        {"all valid", "anna", "smith", "a@b.se", 200, {200, 200, 200}, {"anna", "smith"}},
        {"a too long last name", "anna", "abcdefghijk", "a@b.se", 200, {200, 711, 200}, {"anna"}},
        {"a forbidden name and an address out of form", "badger", "smith", "A@B", 200, {710, 200, 710}, {"smith"}},
        {"refused by the profanity check", "anna", "smith", "a@b.se", 403, {712, 712, 200}, {"anna", "smith"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerProfanity(c.profanity);
        const std::size_t before = Sent(kProfanity);
        const auto [first, last, email] = Answer<RequestStatus, RequestStatus, RequestStatus>(
            [&](AccountRequests::ValidationCallback callback) {
                AccountRequests::RequestAccountInformationValidation(c.first, c.last, c.email, callback);
            });
        EXPECT_EQ(std::vector<int>({static_cast<int>(first.Code()), static_cast<int>(last.Code()),
                                    static_cast<int>(email.Code())}),
                  c.codes);
        EXPECT_EQ(CallerOf(first), "RequestAccountInformationValidation");
        const auto sent = services.RequestsAt(kProfanity);
        ASSERT_EQ(sent.size() - before, c.checked.size());
        for (std::size_t i = 0; i < c.checked.size(); ++i) {
            EXPECT_THAT(sent[before + i].body, HasSubstr("\"" + c.checked[i] + "\""));
        }
    }
}

TEST_F(ValidationTest, TheSingleChecksAndAnUnavailableConfiguration) {
    const auto name = [this](std::string text) {
        return static_cast<int>(Status([&](auto callback) {
                                    AccountRequests::RequestAccountNameStringValidation(text, callback);
                                }).Code());
    };
    const auto email = [this](std::string text) {
        return static_cast<int>(
            Status([&](auto callback) { AccountRequests::RequestAccountEmailValidation(text, callback); }).Code());
    };
    AnswerProfanity(200);
    EXPECT_EQ(name("anna"), 200);
    EXPECT_EQ(name("abcdefghijk"), 711);
    EXPECT_EQ(email("a@b.se"), 200);
    EXPECT_EQ(email("not an address"), 710);
    AnswerProfanity(403);
    EXPECT_EQ(name("anna"), 712);

    Config::PublicConfig::Clear();
    services.Config().Reply<Config::PublicConfig>(Reply{.status = 500});
    const std::size_t before = Sent(kProfanity);
    EXPECT_EQ(name("anna"), 800);
    EXPECT_EQ(email("a@b.se"), 800);
    EXPECT_EQ(Sent(kProfanity), before);
}

TEST_F(LinkRequestsTest, PendingRewardsAreClaimedOnlyWithAnOAuthLogin) {
    services.Cluster().Route(kClaim + "A", Reply{.status = 409});
    const struct {
        const char* name;
        Reply maker;
        int code;
        std::size_t claims;
    } cases[] = {
        {"no OAuth login", MakerReply(MakerOf("A")), 200, 0},
        {"an OAuth login", MakerReply(MakerOf("A", [](VKDAccountResponse& a) { a.OauthIdentifier = "o"; })), 409, 1},
        {"a failed read", Reply{.status = 503}, 503, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SignInWithMaker(c.maker);
        const std::size_t before = Sent(kClaim + "A");
        const RequestStatus status = Status([](auto callback) { AccountRequests::RequestClaimPendingRewards(callback); });
        EXPECT_EQ(static_cast<int>(status.Code()), c.code);
        EXPECT_EQ(CallerOf(status), "RequestClaimPendingRewards");
        EXPECT_EQ(Sent(kClaim + "A") - before, c.claims);
        session::SessionManager::Logout();
    }
}

TEST_F(LinkRequestsTest, ExternalTokensAreTheItemsOfTheTokenType) {
    const Maker linked = MakerOf("A", [](VKDAccountResponse& a) { a.OauthIdentifier = "o"; });
    const struct {
        const char* name;
        bool config;
        Reply maker;
        Reply items;
        int code;
        std::optional<std::vector<std::string>> ids;
    } cases[] = {
        {"tokens", true, MakerReply(linked), ItemsReply({Item("t1", "token"), Item("p1", "pack"), Item("t2", "token")}),
         200, std::vector<std::string>{"t1", "t2"}},
        {"no maker account", true, Reply{.headers = {{"KLD-Status", "704"}}, .body = R"({"c":[]})"}, Reply{}, 200,
         std::vector<std::string>{}},
        {"no OAuth login", true, MakerReply(MakerOf("A")), Reply{}, 200, std::vector<std::string>{}},
        {"the items not read", true, MakerReply(linked), Reply{.status = 502}, 502, std::vector<std::string>{}},
        {"the OAuth read failed", true, Reply{.status = 503}, Reply{}, 503, std::vector<std::string>{}},
        {"no account configuration", false, MakerReply(linked), Reply{}, 500, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.config) {
            AnswerAccountConfig("token");
        } else {
            FailAccountConfig();
        }
        SignInWithMaker(c.maker);
        ForgetExternalItems();
        services.Cluster().Route(kExternalItems + "A", c.items);
        const auto [status, items] = Value<AccountRequests::Items>(
            [](auto callback) { AccountRequests::RequestGetMyExternalTokens(callback); });
        EXPECT_EQ(static_cast<int>(status.Code()), c.code);
        EXPECT_EQ(CallerOf(status), "RequestGetMyExternalTokens");
        if (c.ids) {
            ASSERT_NE(items, nullptr);
            EXPECT_EQ(IdsOf(items), *c.ids);
        } else {
            EXPECT_EQ(items, nullptr);
        }
        session::SessionManager::Logout();
    }
}

TEST_F(LinkRequestsTest, TheTestEnvironmentFlagAndTheStoreProducts) {
    SignIn("A");  // the store's products are read with the access token
    services.Cluster().Route(kStoreProducts, ItemsReply({Item("s1", "pack"), Item("s2", "coins")}));
    for (const bool flag : {true, false}) {
        AnswerAccountConfig("token", flag);
        const auto [status, used] =
            Value<bool>([](auto callback) { AccountRequests::RequestShouldUseExternalTestEnvironment(callback); });
        EXPECT_EQ(status, RequestStatus::SUCCESS);
        EXPECT_EQ(used, flag);
        const auto [productsStatus, products] =
            Value<AccountRequests::Items>([](auto callback) { AccountRequests::RequestGetStoreProducts(callback); });
        EXPECT_EQ(productsStatus, RequestStatus::SUCCESS);
        EXPECT_EQ(IdsOf(products), std::vector<std::string>({"s1", "s2"}));
    }
    FailAccountConfig();
    ForgetExternalItems();
    const auto [status, used] =
        Value<bool>([](auto callback) { AccountRequests::RequestShouldUseExternalTestEnvironment(callback); });
    EXPECT_EQ(static_cast<int>(status.Code()), 500);
    EXPECT_FALSE(used);
    const auto [productsStatus, products] =
        Value<AccountRequests::Items>([](auto callback) { AccountRequests::RequestGetStoreProducts(callback); });
    EXPECT_EQ(productsStatus, RequestStatus::SUCCESS);
    EXPECT_EQ(CallerOf(productsStatus), "RequestGetStoreProducts");
    EXPECT_EQ(IdsOf(products), std::vector<std::string>({"s1", "s2"}));
}

TEST_F(LinkRequestsTest, DeletingTheAccountsKeepsTheUserSignedIn) {
    SignIn("A");
    services.Cluster().Route(kDelete + "A", Reply{});
    EXPECT_EQ(Status([](auto callback) { AccountRequests::RequestUserDeleteAccounts(callback); }),
              RequestStatus::SUCCESS);
    EXPECT_EQ(Sent(kDelete + "A"), 1u);
    EXPECT_EQ(services.RequestsAt(kDelete + "A").front().method, "PATCH");
    EXPECT_EQ(Signedin(), "A");
}

}  // namespace
}  // namespace client_data::account::test
