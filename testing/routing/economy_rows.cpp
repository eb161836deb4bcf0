// The conformance rows of the inventory-item, reward-track, shop, challenge
// match-maker, league match-maker and leaderboard services.

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/row_vocabulary.h"

namespace test_kit::routing {
using namespace rows;

std::vector<ConformanceRow<services::InventoryItemRouting>> InventoryItemRoutingRows(const SampleIds& ids) {
    namespace I = ::Message::Services::InventoryItem;
    using R = services::InventoryItemRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto card = ClassOf<I::CardResponse>();
    const auto pack = ClassOf<I::PackResponse>();
    const auto player = ClassOf<::Message::Services::Player::PlayerResponse>();
    return {
        {"GetCard", call([ids](const R& r) { return r.GetCard(ids.List({"c1", "c/2"})); }), "GET",
         "/api/inventoryitem/getcard/" + ids.Path({"c1", "c/2"}), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, card},
        {"GetCardByOwner", call([ids](const R& r) { return r.GetCardByOwner(ids.One("o1")); }), "GET",
         "/api/inventoryitem/getcardbyowner/" + ids.Path("o1"), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, card},
        // One answer for the whole list.
        {"SellCard", call([ids](const R& r) { return r.SellCard(ids.List({"c1", "c2"})); }), "POST",
         "/api/inventoryitem/sellcard/" + ids.Path({"c1", "c2"}), none, B, ResultKind::One, {}, true, true, true,
         nullptr, ClassOf<network::core::message::NetworkDatabaseResponse>()},
        {"UseBoosterCard", call([](const R& r) { return r.UseBoosterCard(std::make_shared<I::BoosterCardUseRequest>()); }),
         "POST", "/api/inventoryitem/useboostercard", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<I::BoosterCardUseRequest>(), ClassOf<I::BoosterCardUseResponse>()},
        {"UseSpecialAbilityCard",
         call([](const R& r) { return r.UseSpecialAbilityCard(std::make_shared<I::SpecialAbilityCardUseRequest>()); }),
         "POST", "/api/inventoryitem/usespecialabilitycard", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<I::SpecialAbilityCardUseRequest>(), player},
        // 604 is a success code in the list.
        {"BoostTeam", call([](const R& r) { return r.BoostTeam(std::make_shared<I::TeamBoostRequest>()); }), "POST",
         "/api/inventoryitem/boostteam", 1, B, ResultKind::One, {Code::NoChange}, true, true, true,
         ClassOf<I::TeamBoostRequest>(), ClassOf<I::TeamBoostResponse>()},
        {"UseDraftCard", call([](const R& r) { return r.UseDraftCard(std::make_shared<I::DraftCardUseRequest>()); }),
         "POST", "/api/inventoryitem/usedraftcard", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<I::DraftCardUseRequest>(), player},
        {"MergeDraftCard", call([](const R& r) { return r.MergeDraftCard(std::make_shared<I::DraftCardMergeRequest>()); }),
         "POST", "/api/inventoryitem/mergedraftcard", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<I::DraftCardMergeRequest>(), card},
        {"GetPack", call([ids](const R& r) { return r.GetPack(ids.List({"p1", "p2"})); }), "GET",
         "/api/inventoryitem/getpack/" + ids.Path({"p1", "p2"}), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, pack},
        {"GetPackByOwner", call([ids](const R& r) { return r.GetPackByOwner(ids.List({"o1"})); }), "GET",
         "/api/inventoryitem/getpackbyowner/" + ids.Path("o1"), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, pack},
        {"OpenPack", call([ids](const R& r) { return r.OpenPack(ids("p?1")); }), "POST",
         "/api/inventoryitem/openpack/" + ids.Path("p?1"), none, B, ResultKind::One,
         {Code::InsufficientSpace, Code::InsufficientCash, Code::InsufficientCoins}, true, true, true, nullptr,
         ClassOf<I::PackOpenResponse>()},
        {"GetMatchCardEffect",
         call([](const R& r) { return r.GetMatchCardEffect(std::make_shared<I::MatchCardEffectRequest>()); }), "POST",
         "/api/inventoryitem/getmatchcardeffect", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<I::MatchCardEffectRequest>(), ClassOf<I::MatchCardEffectResponse>()},
        {"GetTrainingCardEffect",
         call([](const R& r) {
             auto requests = std::make_shared<std::vector<std::shared_ptr<I::TrainingCardEffectRequest>>>();
             requests->push_back(std::make_shared<I::TrainingCardEffectRequest>());
             requests->push_back(std::make_shared<I::TrainingCardEffectRequest>());
             return r.GetTrainingCardEffect(requests);
         }),
         "POST", "/api/inventoryitem/gettrainingcardeffect", 2, B, ResultKind::Many, {}, true, true, true,
         ClassOf<I::TrainingCardEffectRequest>(), ClassOf<I::TrainingCardEffectResponse>()},
    };
}

std::vector<ConformanceRow<services::RewardTrackRouting>> RewardTrackRoutingRows(const SampleIds& ids) {
    namespace RT = ::Message::Services::RewardTrack;
    using R = services::RewardTrackRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto track = ClassOf<RT::RewardTrackResponse>();
    const auto spinner = ClassOf<RT::RewardSpinnerResponse>();
    return {
        {"GetRewardTrack", call([ids](const R& r) { return r.GetRewardTrack(ids.List({"r1", "r%2"})); }), "GET",
         "/api/rewardtrack/getrewardtrack/" + ids.Path({"r1", "r%2"}), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, track},
        {"GetRewardTrackByOwner", call([ids](const R& r) { return r.GetRewardTrackByOwner(ids.One("o1")); }), "GET",
         "/api/rewardtrack/getrewardtrackbyowner/" + ids.Path("o1"), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, track},
        {"BuyoutSeasonPassLevel",
         call([](const R& r) {
             return r.BuyoutSeasonPassLevel(std::make_shared<network::core::message::NetworkDatabaseRequest>());
         }),
         "POST", "/api/rewardtrack/buyoutseasonpasslevel", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<network::core::message::NetworkDatabaseRequest>(), track},
        {"AbortRewardTrack",
         call([](const R& r) { return r.AbortRewardTrack(std::make_shared<RT::RewardTrackAbortPaymentRequest>()); }),
         "POST", "/api/rewardtrack/abortrewardtrack", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<RT::RewardTrackAbortPaymentRequest>(), track},
        {"GetManagerLevelProgress", call([ids](const R& r) { return r.GetManagerLevelProgress(ids.List({"u1", "u2"})); }),
         "GET", "/api/rewardtrack/getmanagerlevelprogress/" + ids.Path({"u1", "u2"}), none, B, ResultKind::Many, {},
         true, true, true, nullptr, ClassOf<RT::ManagerLevelProgressResponse>()},
        {"ClaimReward", call([](const R& r) { return r.ClaimReward(std::make_shared<RT::RewardClaimRequest>()); }), "POST",
         "/api/rewardtrack/claimreward", 1, B, ResultKind::One, {Code::InsufficientSpace}, true, true, true,
         ClassOf<RT::RewardClaimRequest>(), ClassOf<RT::RewardClaimResponse>()},
        {"GetRewardSpinner", call([ids](const R& r) { return r.GetRewardSpinner(ids.List({"s1"})); }), "GET",
         "/api/rewardtrack/getrewardspinner/" + ids.Path("s1"), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, spinner},
        {"GetRewardSpinnerByOwner", call([ids](const R& r) { return r.GetRewardSpinnerByOwner(ids.List({"o 1"})); }),
         "GET", "/api/rewardtrack/getrewardspinnerbyowner/" + ids.Path("o 1"), none, B, ResultKind::Many, {}, true,
         true, true, nullptr, spinner},
        {"DebugResetRewardTrack", call([ids](const R& r) { return r.DebugResetRewardTrack(ids("r1")); }), "POST",
         "/api/rewardtrack/debugresetrewardtrack/" + ids.Path("r1"), none, B, ResultKind::One, {Code::NotFound}, true,
         true, true, nullptr, track},
        {"DebugResetRewardSpinner", call([ids](const R& r) { return r.DebugResetRewardSpinner(ids("s,1")); }), "POST",
         "/api/rewardtrack/debugresetrewardspinner/" + ids.Path("s,1"), none, B, ResultKind::One, {Code::NotFound},
         true, true, true, nullptr, spinner},
    };
}

std::vector<ConformanceRow<services::ShopRouting>> ShopRoutingRows(const SampleIds& ids) {
    namespace S = ::Message::Services::Shop;
    using R = services::ShopRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto Purchase = [] { return std::make_shared<S::PurchaseRequest>(); };
    const auto purchase = ClassOf<S::PurchaseRequest>();
    const auto base = ClassOf<network::core::message::NetworkDatabaseResponse>();
    const std::vector<Code> noChange = {Code::NoChange};
    // The purchase calls keep their requests, which may carry a store receipt, out of the log.
    return {
        {"GetShop", call([ids](const R& r) { return r.GetShop(ids("u/1")); }), "GET",
         "/api/shop/getshop/" + ids.Path("u/1"), none, B, ResultKind::One, {}, true, true, true, nullptr,
         ClassOf<S::ShopResponse>()},
        {"PurchaseGeneric", call([Purchase](const R& r) { return r.PurchaseGeneric(Purchase()); }), "POST",
         "/api/shop/purchasegeneric", 1, B, ResultKind::One, noChange, false, true, true, purchase,
         ClassOf<S::GenericPurchaseResponse>()},
        {"PurchaseCash", call([Purchase](const R& r) { return r.PurchaseCash(Purchase()); }), "POST",
         "/api/shop/purchasecash", 1, B, ResultKind::One, noChange, false, true, true, purchase, base},
        {"PurchaseCoins", call([Purchase](const R& r) { return r.PurchaseCoins(Purchase()); }), "POST",
         "/api/shop/purchasecoins", 1, B, ResultKind::One, noChange, false, true, true, purchase, base},
        {"PurchasePass", call([Purchase](const R& r) { return r.PurchasePass(Purchase()); }), "POST",
         "/api/shop/purchasepass", 1, B, ResultKind::One, noChange, false, true, true, purchase,
         ClassOf<::Message::Services::RewardTrack::RewardTrackResponse>()},
        {"PurchasePack", call([Purchase](const R& r) { return r.PurchasePack(Purchase()); }), "POST",
         "/api/shop/purchasepack", 1, B, ResultKind::One, noChange, false, true, true, purchase,
         ClassOf<::Message::Services::InventoryItem::PackResponse>()},
        {"PurchaseDeal", call([Purchase](const R& r) { return r.PurchaseDeal(Purchase()); }), "POST",
         "/api/shop/purchasedeal", 1, B, ResultKind::One, noChange, false, true, true, purchase,
         ClassOf<::Message::Services::InventoryItem::PackOpenResponse>()},
        {"PurchaseOffer", call([Purchase](const R& r) { return r.PurchaseOffer(Purchase()); }), "POST",
         "/api/shop/purchaseoffer", 1, B, ResultKind::One, noChange, false, true, true, purchase,
         ClassOf<S::OfferPurchaseResponse>()},
        {"ClaimAdTeamEnergyBoost",
         call([](const R& r) { return r.ClaimAdTeamEnergyBoost(std::make_shared<S::TeamEnergyBoostAdClaimRequest>()); }),
         "POST", "/api/shop/claimadteamenergyboost", 1, B, ResultKind::One, noChange, true, true, true,
         ClassOf<S::TeamEnergyBoostAdClaimRequest>(), ClassOf<S::TeamEnergyBoostAdClaimResponse>()},
        {"ExchangeCoinToCash",
         call([](const R& r) { return r.ExchangeCoinToCash(std::make_shared<S::CurrencyExchangeRequest>()); }), "POST",
         "/api/shop/exchangecointocash", 1, B, ResultKind::One, noChange, true, true, true,
         ClassOf<S::CurrencyExchangeRequest>(), base},
    };
}

std::vector<ConformanceRow<services::ChallengeMatchMakerRouting>> ChallengeMatchMakerRoutingRows(const SampleIds& ids) {
    namespace Ch = ::Message::Services::ChallengeMatchMaker;
    using R = services::ChallengeMatchMakerRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto tracker = ClassOf<Ch::ChallengeTrackerResponse>();
    return {
        {"GetChallengeTracker", call([ids](const R& r) { return r.GetChallengeTracker(ids.List({"t1", "t2"})); }), "GET",
         "/api/challengematchmaker/getchallengetracker/" + ids.Path({"t1", "t2"}), none, B, ResultKind::Many, {}, true,
         true, true, nullptr, tracker},
        {"GetChallengeTrackersByUser", call([ids](const R& r) { return r.GetChallengeTrackersByUser(ids("u/1")); }),
         "GET", "/api/challengematchmaker/getchallengetrackersbyuser/" + ids.Path("u/1"), none, B, ResultKind::Many,
         {}, true, true, true, nullptr, tracker},
        {"GetUpcomingChallengeTrackersByUser",
         call([ids](const R& r) { return r.GetUpcomingChallengeTrackersByUser(ids("u1")); }), "GET",
         "/api/challengematchmaker/getupcomingchallengetrackersbyuser/" + ids.Path("u1"), none, B, ResultKind::Many,
         {}, true, true, true, nullptr, tracker},
        {"GetAllActiveTrackers", call([](const R& r) { return r.GetAllActiveTrackers(); }), "GET",
         "/api/challengematchmaker/getallactivetrackers", none, B, ResultKind::Many, {}, true, true, true, nullptr,
         tracker},
        {"JoinChallengeMatchMaker",
         call([](const R& r) { return r.JoinChallengeMatchMaker(std::make_shared<Ch::ChallengeQueueRequest>()); }),
         "POST", "/api/challengematchmaker/joinchallengematchmaker", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<Ch::ChallengeQueueRequest>(), ClassOf<Ch::ChallengeQueueResponse>()},
        {"LeaveChallengeMatchMaker", call([ids](const R& r) { return r.LeaveChallengeMatchMaker(ids("u1")); }),
         "DELETE", "/api/challengematchmaker/leavechallengematchmaker/" + ids.Path("u1"), none, B, ResultKind::Status},
        {"GetAllChallengeQueues",
         call([](const R& r) { return r.GetAllChallengeQueues(std::make_shared<Ch::ChallengeQueueInfoRequest>()); }),
         "POST", "/api/challengematchmaker/getallchallengequeues", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Ch::ChallengeQueueInfoRequest>(), ClassOf<Ch::ChallengeQueueInfoResponse>()},
        {"GetBotTeamsBySkill",
         call([](const R& r) { return r.GetBotTeamsBySkill(std::make_shared<Ch::SkillRangeRequest>()); }), "POST",
         "/api/challengematchmaker/getbotteamsbyskill", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Ch::SkillRangeRequest>(), ClassOf<::Message::Services::Team::TeamResponse>()},
    };
}

std::vector<ConformanceRow<services::LeagueMatchMakerRouting>> LeagueMatchMakerRoutingRows(const SampleIds& ids) {
    namespace Lg = ::Message::Services::LeagueMatchMaker;
    using R = services::LeagueMatchMakerRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto tracker = ClassOf<Lg::LeagueTrackerResponse>();
    return {
        {"GetLeagueTracker",
         call([](const R& r) {
             auto requests = std::make_shared<std::list<std::shared_ptr<Lg::LeagueTrackerGetRequest>>>();
             requests->push_back(std::make_shared<Lg::LeagueTrackerGetRequest>());
             requests->push_back(std::make_shared<Lg::LeagueTrackerGetRequest>());
             return r.GetLeagueTracker(requests);
         }),
         "POST", "/api/leaguematchmaker/getleaguetracker", 2, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Lg::LeagueTrackerGetRequest>(), tracker},
        {"GetCurrentLeagueTracker", call([](const R& r) { return r.GetCurrentLeagueTracker(); }), "GET",
         "/api/leaguematchmaker/getcurrentleaguetracker", none, B, ResultKind::One, {}, true, true, true, nullptr,
         tracker},
        {"GetTrackedGroupLeague",
         call([](const R& r) { return r.GetTrackedGroupLeague(std::make_shared<Lg::TrackedGroupLeagueGetGroupRequest>()); }),
         "POST", "/api/leaguematchmaker/gettrackedgroupleague", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Lg::TrackedGroupLeagueGetGroupRequest>(), ClassOf<Lg::TrackedGroupLeagueResponse>()},
        {"GetTrackedVoidLeague",
         call([](const R& r) { return r.GetTrackedVoidLeague(std::make_shared<Lg::TrackedVoidLeagueGetVoidRequest>()); }),
         "POST", "/api/leaguematchmaker/gettrackedvoidleague", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Lg::TrackedVoidLeagueGetVoidRequest>(), ClassOf<Lg::TrackedVoidLeagueResponse>()},
        {"GetLeagueStats", call([ids](const R& r) { return r.GetLeagueStats(ids.One("l 1")); }), "GET",
         "/api/leaguematchmaker/getleaguestats/" + ids.Path("l 1"), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, ClassOf<Lg::LeagueStatsResponse>()},
    };
}

std::vector<ConformanceRow<services::LeaderboardRouting>> LeaderboardRoutingRows(const SampleIds&) {
    namespace Lb = ::Message::Services::Leaderboard;
    using R = services::LeaderboardRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    return {
        {"GetLeaderboard",
         call([](const R& r) { return r.GetLeaderboard(std::make_shared<Lb::TopLeaderboardRequest>(), "points"); }),
         "POST", "/api/leaderboard/getleaderboard?sortfieldid=points", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<Lb::TopLeaderboardRequest>(), ClassOf<Lb::TopLeaderboardResponse>()},
        {"GetLeaderboardEntry",
         call([](const R& r) {
             auto requests = std::make_shared<std::vector<std::shared_ptr<Lb::UserLeaderboardRequest>>>();
             requests->push_back(std::make_shared<Lb::UserLeaderboardRequest>());
             requests->push_back(std::make_shared<Lb::UserLeaderboardRequest>());
             return r.GetLeaderboardEntry(requests, true);
         }),
         "POST", "/api/leaderboard/getleaderboardentry?skipentrycountvalidation=true", 2, B, ResultKind::Many, {}, true,
         true, true, ClassOf<Lb::UserLeaderboardRequest>(), ClassOf<Lb::LeaderboardEntryResponse>()},
    };
}

}  // namespace test_kit::routing
