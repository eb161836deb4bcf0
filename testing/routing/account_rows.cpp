// The conformance rows of the config, game-account, maker-account,
// asset-storage, push and inbox services.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/message/network_response.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/row_vocabulary.h"

namespace test_kit::routing {
using namespace rows;

namespace {

template <class T>
common::reflection::Array<std::shared_ptr<T>> Two() {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(
        std::vector<std::shared_ptr<T>>{std::make_shared<T>(), std::make_shared<T>()});
}

}  // namespace

std::vector<ConformanceRow<services::ConfigRouting>> ConfigRoutingRows(const SampleIds&) {
    namespace C = ::Message::Services::Config;
    using R = services::ConfigRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto bare = ClassOf<network::core::message::NetworkResponse>();
    // The environment's id is the client's version, not a record's.
    return {
        {"Ping", call([](const R& r) { return r.Ping(); }), "GET", "/api/config/ping", none, N, ResultKind::One, {},
         true, true, false, nullptr, bare},
        {"Status", call([](const R& r) { return r.Status(); }), "GET", "/api/config/status", none, N, ResultKind::One,
         {}, true, true, true, nullptr, bare},
        {"GetSettingsEnvironment", call([](const R& r) { return r.GetSettingsEnvironment("1.2.0"); }), "GET",
         "/api/config/getsettingsenvironment/1.2.0", none, N, ResultKind::One, {}, true, true, false, nullptr,
         ClassOf<C::SettingsEnvironmentResponse>()},
        {"GetTranslation", call([](const R& r) { return r.GetTranslation(Made<C::TranslationRequest>()); }), "POST",
         "/api/config/gettranslation", 1, N, ResultKind::Many, {}, true, false, true,
         ClassOf<C::TranslationRequest>(), ClassOf<C::TranslationEntryResponse>()},
        {"CreateDiagnosticsEvent",
         call([](const R& r) { return r.CreateDiagnosticsEvent(Made<C::DiagnosticsEventRequest>()); }), "POST",
         "/api/config/creatediagnosticsevent", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<C::DiagnosticsEventRequest>(), ClassOf<C::DiagnosticsEventResponse>()},
    };
}

std::vector<ConformanceRow<services::GameAccountRouting>> GameAccountRoutingRows(const SampleIds& ids) {
    namespace G = ::Message::Services::GameAccount;
    namespace V = ::Message::Services::VKDAccount;
    using R = services::GameAccountRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto game = ClassOf<G::GameAccountResponse>();
    const auto claim = ClassOf<G::OnboardingRewardClaimResponse>();
    const auto transaction = ClassOf<G::CurrencyTransactionResponse>();
    return {
        {"GetGameAccount", call([ids](const R& r) { return r.GetGameAccount(ids.List({"u1", "u2"}), true); }), "GET",
         "/api/gameaccount/getgameaccount/" + ids.Path({"u1", "u2"}) + "?nomodifications=true", none, B,
         ResultKind::Many, {}, true, true, true, nullptr, game},
        {"UserRequestDeleteAccounts", call([ids](const R& r) { return r.UserRequestDeleteAccounts(ids("g1")); }),
         "PATCH", "/api/gameaccount/userrequestdeleteaccounts/" + ids.Path("g1"), none, B, ResultKind::Status},
        {"CreateGameAccount", call([](const R& r) { return r.CreateGameAccount(); }), "POST",
         "/api/gameaccount/creategameaccount", none, N, ResultKind::One, {}, true, false, true, nullptr,
         ClassOf<G::GameAccountTokensResponse>()},
        {"LinkNewVKDAccount", call([](const R& r) { return r.LinkNewVKDAccount(Made<G::VKDAccountLinkNewRequest>()); }),
         "POST", "/api/gameaccount/linknewvkdaccount", 1, B, ResultKind::One, {Code::HttpForbidden}, false, false, true,
         ClassOf<G::VKDAccountLinkNewRequest>(), ClassOf<V::VKDAccountResponse>()},
        {"ReportPreferredSimulatorCluster",
         call([](const R& r) {
             return r.ReportPreferredSimulatorCluster(Made<G::GameAccountPreferredSimulatorClusterRequest>());
         }),
         "POST", "/api/gameaccount/reportpreferredsimulatorcluster", 1, B, ResultKind::Status, {}, true, true, true,
         ClassOf<G::GameAccountPreferredSimulatorClusterRequest>()},
        {"SetTutorialLoop", call([](const R& r) { return r.SetTutorialLoop(Made<G::TutorialLoopRequest>()); }), "POST",
         "/api/gameaccount/settutorialloop", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<G::TutorialLoopRequest>(), game},
        {"ClaimNotificationEnable", call([ids](const R& r) { return r.ClaimNotificationEnable(ids("g1")); }), "POST",
         "/api/gameaccount/claimnotificationenable/" + ids.Path("g1"), none, B, ResultKind::One, {}, true, true, true,
         nullptr, game},
        {"ClaimNextOnboardingLoginReward",
         call([ids](const R& r) { return r.ClaimNextOnboardingLoginReward(ids("g1")); }), "POST",
         "/api/gameaccount/claimnextonboardingloginreward/" + ids.Path("g1"), none, B, ResultKind::One, {}, true, true,
         true, nullptr, claim},
        {"ClaimNextOnboardingMatchReward",
         call([ids](const R& r) { return r.ClaimNextOnboardingMatchReward(ids("g1")); }), "POST",
         "/api/gameaccount/claimnextonboardingmatchreward/" + ids.Path("g1"), none, B, ResultKind::One, {}, true, true,
         true, nullptr, claim},
        {"StartOnboardingChallenge", call([ids](const R& r) { return r.StartOnboardingChallenge(ids("g1")); }), "POST",
         "/api/gameaccount/startonboardingchallenge/" + ids.Path("g1"), none, B, ResultKind::One, {}, true, true, true,
         nullptr, game},
        {"ClaimOnboardingChallengeReward",
         call([](const R& r) { return r.ClaimOnboardingChallengeReward(Made<G::OnboardingChallengeRewardRequest>()); }),
         "POST", "/api/gameaccount/claimonboardingchallengereward", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<G::OnboardingChallengeRewardRequest>(), game},
        {"GetCurrencyTransaction",
         call([ids](const R& r) {
             return r.GetCurrencyTransaction(std::make_shared<std::vector<std::string>>(std::vector<std::string>{ids("t1"), ids("t2")}));
         }),
         "GET", "/api/gameaccount/getcurrencytransaction/" + ids.Path({"t1", "t2"}), none, B, ResultKind::Many, {},
         true, true, true, nullptr, transaction},
        {"QueryCurrencyTransactions",
         call([](const R& r) { return r.QueryCurrencyTransactions(Made<G::CurrencyTransactionQuery>()); }), "POST",
         "/api/gameaccount/querycurrencytransactions", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<G::CurrencyTransactionQuery>(), transaction},
        {"RedeemPromoCode", call([](const R& r) { return r.RedeemPromoCode(Made<G::PromoCodeRequest>()); }), "POST",
         "/api/gameaccount/redeempromocode", 1, B, ResultKind::One, {}, false, true, true, ClassOf<G::PromoCodeRequest>(),
         ClassOf<G::PromoCodeResponse>()},
        {"RequestClientAccessToken",
         call([](const R& r) { return r.RequestClientAccessToken(Made<G::ClientAccessTokenRequest>()); }), "POST",
         "/api/gameaccount/requestclientaccesstoken", 1, TokenKind::Refresh, ResultKind::One, {}, true, false, true,
         ClassOf<G::ClientAccessTokenRequest>(), ClassOf<V::TokensResponse>()},
        {"DebugGiveCurrency", call([](const R& r) { return r.DebugGiveCurrency(Made<G::PaymentRequestSimple>()); }),
         "POST", "/api/gameaccount/debuggivecurrency", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<G::PaymentRequestSimple>(), transaction},
    };
}

std::vector<ConformanceRow<services::VKDAccountRouting>> VKDAccountRoutingRows(const SampleIds& ids) {
    namespace V = ::Message::Services::VKDAccount;
    using R = services::VKDAccountRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto account = ClassOf<V::VKDAccountResponse>();
    const auto signedIn = ClassOf<V::VKDAccountRefreshTokenResponse>();
    const auto items = ClassOf<V::ExternalItemResponse>();
    return {
        {"GetVKDAccount", call([ids](const R& r) { return r.GetVKDAccount(ids.List({"m1", "m2"})); }), "GET",
         "/api/vkdaccount/getvkdaccount/" + ids.Path({"m1", "m2"}), none, B, ResultKind::Many, {Code::NotFound}, true,
         false, true, nullptr, account},
        {"VKDAccountExistsByEmail", call([](const R& r) { return r.VKDAccountExistsByEmail("a b@example.com"); }),
         "GET", "/api/vkdaccount/vkdaccountexistsbyemail/a%20b%40example.com", none, B, ResultKind::Status},
        {"GetTotalVKDAccountAmount", call([](const R& r) { return r.GetTotalVKDAccountAmount(); }), "GET",
         "/api/vkdaccount/gettotalvkdaccountamount", none, N, ResultKind::One, {}, true, true, true, nullptr,
         ClassOf<V::Int>()},
        {"LinkOAuth", call([](const R& r) { return r.LinkOAuth(Made<V::OAuthAuthenticationRequest>()); }), "POST",
         "/api/vkdaccount/linkoauth", 1, B, ResultKind::Status, {}, false, true, true,
         ClassOf<V::OAuthAuthenticationRequest>()},
        {"LinkGameAccount",
         call([](const R& r) { return r.LinkGameAccount(Made<V::VKDAccountGameAccountLinkRequest>()); }), "POST",
         "/api/vkdaccount/linkgameaccount", 1, B, ResultKind::One, {}, true, false, true,
         ClassOf<V::VKDAccountGameAccountLinkRequest>(), account},
        {"GetVKDAccountByGameAccount",
         call([ids](const R& r) { return r.GetVKDAccountByGameAccount(ids.One("g1")); }), "GET",
         "/api/vkdaccount/getvkdaccountbygameaccount/" + ids.Path("g1"), none, B, ResultKind::Many, {Code::NotFound},
         true, false, true, nullptr, account},
        {"EmailLogin", call([](const R& r) { return r.EmailLogin(Made<V::VKDAccountEmailLoginRequest>()); }), "POST",
         "/api/vkdaccount/emaillogin", 1, N, ResultKind::One, {}, false, false, true,
         ClassOf<V::VKDAccountEmailLoginRequest>(), signedIn},
        {"AddGameCenter", call([](const R& r) { return r.AddGameCenter(Made<V::GameCenterAuthenticationRequest>()); }),
         "POST", "/api/vkdaccount/addgamecenter", 1, B, ResultKind::One, {}, false, false, true,
         ClassOf<V::GameCenterAuthenticationRequest>(), account},
        {"LoginWithGameCenter",
         call([](const R& r) { return r.LoginWithGameCenter(Made<V::GameCenterAuthenticationRequest>()); }), "POST",
         "/api/vkdaccount/loginwithgamecenter", 1, N, ResultKind::One, {}, false, false, true,
         ClassOf<V::GameCenterAuthenticationRequest>(), signedIn},
        {"AddPlayServices",
         call([](const R& r) { return r.AddPlayServices(Made<V::PlayServicesAuthenticationRequest>()); }), "POST",
         "/api/vkdaccount/addplayservices", 1, B, ResultKind::One, {}, false, false, true,
         ClassOf<V::PlayServicesAuthenticationRequest>(), account},
        {"LoginWithPlayServices",
         call([](const R& r) { return r.LoginWithPlayServices(Made<V::PlayServicesAuthenticationRequest>()); }), "POST",
         "/api/vkdaccount/loginwithplayservices", 1, N, ResultKind::One, {}, false, false, true,
         ClassOf<V::PlayServicesAuthenticationRequest>(), signedIn},
        {"PasswordReset", call([](const R& r) { return r.PasswordReset(Made<V::VKDAccountPasswordResetRequest>()); }),
         "POST", "/api/vkdaccount/passwordreset", 1, N, ResultKind::Status, {}, false, true, true,
         ClassOf<V::VKDAccountPasswordResetRequest>()},
        {"PasswordChange",
         call([](const R& r) { return r.PasswordChange(Made<V::VKDAccountPasswordChangeRequest>()); }), "POST",
         "/api/vkdaccount/passwordchange", 1, N, ResultKind::Status, {}, false, true, true,
         ClassOf<V::VKDAccountPasswordChangeRequest>()},
        {"LinkDiscordUsername",
         call([](const R& r) { return r.LinkDiscordUsername(Made<V::VKDAccountEmailLoginRequest>()); }), "POST",
         "/api/vkdaccount/linkdiscordusername", 1, N, ResultKind::Status, {}, false, true, true,
         ClassOf<V::VKDAccountEmailLoginRequest>()},
        {"ProfanityCheck", call([](const R& r) { return r.ProfanityCheck(Made<V::ProfanityReportRequest>()); }), "POST",
         "/api/vkdaccount/profanitycheck", 1, B, ResultKind::Status, {Code::HttpForbidden}, true, true, true,
         ClassOf<V::ProfanityReportRequest>()},
        {"GetExternalItems", call([ids](const R& r) { return r.GetExternalItems(ids("g1")); }), "GET",
         "/api/vkdaccount/getexternalitems/" + ids.Path("g1"), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         items},
        {"GetExternalShopItems", call([](const R& r) { return r.GetExternalShopItems(); }), "GET",
         "/api/vkdaccount/getexternalshopitems", none, B, ResultKind::Many, {}, true, true, true, nullptr, items},
        {"ClaimPendingExternalRewards", call([ids](const R& r) { return r.ClaimPendingExternalRewards(ids("g1")); }),
         "POST", "/api/vkdaccount/claimpendingexternalrewards/" + ids.Path("g1"), none, B, ResultKind::Status},
    };
}

std::vector<ConformanceRow<services::AssetStorageRouting>> AssetStorageRoutingRows(const SampleIds&) {
    namespace A = ::Message::Services::AssetStorage;
    using R = services::AssetStorageRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto data = ClassOf<A::AssetDataResponse>();
    return {
        {"GetAsset", call([](const R& r) { return r.GetAsset(Made<A::AssetRequest>()); }), "POST",
         "/api/assetstorage/getasset", 1, B, ResultKind::Many, {}, true, false, true, ClassOf<A::AssetRequest>(), data},
        {"GetAssetInFolder", call([](const R& r) { return r.GetAssetInFolder(Two<A::AssetRequest>()); }), "POST",
         "/api/assetstorage/getassetinfolder", 2, B, ResultKind::Many, {}, true, false, true,
         ClassOf<A::AssetRequest>(), data},
        {"GetAssetList", call([](const R& r) { return r.GetAssetList(Made<A::AssetListRequest>()); }), "POST",
         "/api/assetstorage/getassetlist", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<A::AssetListRequest>(), ClassOf<A::AssetMetaResponse>()},
    };
}

std::vector<ConformanceRow<services::PushRouting>> PushRoutingRows(const SampleIds&) {
    namespace Pu = ::Message::Services::Push;
    using R = services::PushRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    return {
        {"PatchDeviceToken", call([](const R& r) { return r.PatchDeviceToken(Two<Pu::DeviceTokenRequest>()); }),
         "PATCH", "/api/push/patchdevicetoken", 2, B, ResultKind::Many, {}, false, false, true,
         ClassOf<Pu::DeviceTokenRequest>(), ClassOf<Pu::DeviceTokenResponse>()},
        {"GetUserActivity", call([](const R& r) { return r.GetUserActivity(Made<Pu::ActiveUserRequest>()); }), "POST",
         "/api/push/getuseractivity", 1, B, ResultKind::One, {}, true, true, true, ClassOf<Pu::ActiveUserRequest>(),
         ClassOf<Pu::ActiveUserResponse>()},
    };
}

std::vector<ConformanceRow<services::InboxRouting>> InboxRoutingRows(const SampleIds& ids) {
    namespace I = ::Message::Services::Inbox;
    using R = services::InboxRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto message = ClassOf<I::InboxMessageResponse>();
    return {
        {"GetInboxMessage",
         call([ids](const R& r) {
             return r.GetInboxMessage(std::make_shared<std::vector<std::string>>(std::vector<std::string>{ids("m1"), ids("m2")}));
         }),
         "GET", "/api/inbox/getinboxmessage/" + ids.Path({"m1", "m2"}), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, message},
        {"GetInboxMessageByUser", call([ids](const R& r) { return r.GetInboxMessageByUser(ids("u1")); }), "GET",
         "/api/inbox/getinboxmessagebyuser/" + ids.Path("u1"), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         message},
        {"RemoveInboxMessageForUser",
         call([](const R& r) { return r.RemoveInboxMessageForUser(Made<I::InboxMessageUserStateRemoveRequest>()); }),
         "POST", "/api/inbox/removeinboxmessageforuser", 1, B, ResultKind::Status, {}, true, true, true,
         ClassOf<I::InboxMessageUserStateRemoveRequest>()},
    };
}

}  // namespace test_kit::routing
