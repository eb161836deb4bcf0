#pragma once
// UserData: the client's cached copy of one game account, an entry of the
// response cache keyed by the account id, with the reads the client derives
// from it (balances, the affordability check, the transaction log, the
// sponsor-pack claim rate, the onboarding state and rows). UserManager
// (user_manager.h) keeps one per account id.
//
// A stored account stays valid until the end of the current league season
// plus the configured padding, on the server clock.
//
// The signed-in user's entry raises OnUserUpdated at every store and, once a
// stored account shows the onboarding completed or the tutorial active,
// listens for finished matches: a finished league match clears the entry,
// refetches it in the background, raises the tutorial refresh and stops
// listening until the next such store. "The signed-in user's entry" means
// the entry whose id equals the signed-in id; the store hook never reads the
// user map.
//
// Locks: the store hook and the refresh listener run under the cache lock
// (the hook adds the entry to the match-finish list from there, cache lock
// before list lock); OnEvent runs under both, raised by the match record's
// store hook. None of them waits.
//
// Reads run on workers. The plain read gives the status and the account,
// absent on failure; the safe read an empty account in place of a missing
// one. CheckCanAfford, GetQualificationPromotionAwailable and
// GetBotLeaderboardEntry read the signed-in user's entry whatever entry they
// are called on; while nobody is signed in they answer HttpUnauthorized (401).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/user/data/data_containers.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/entry/cached_response.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/league/league_document.h"
#include "network/messages/game_account/currency_transaction_query.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/messages/game_account/tutorial.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::user {

class UserData final
    : public network::cache::dynamic_data::DynamicDataId<Message::Services::GameAccount::GameAccountResponse>,
      public client_data::match::finish::IMatchFinishListener {
    using Base = network::cache::dynamic_data::DynamicDataId<Message::Services::GameAccount::GameAccountResponse>;

public:
    using GameAccountResponse = Message::Services::GameAccount::GameAccountResponse;
    using RequestStatus = network::core::status::RequestStatus;
    template <class T>
    using Task = platform::async::Task<T>;
    template <class T>
    using StatusAnd = std::pair<RequestStatus, T>;
    using TransactionList =
        common::reflection::List<std::shared_ptr<Message::Services::GameAccount::CurrencyTransactionResponse>>;
    using TutorialLoops = common::reflection::List<std::shared_ptr<Message::Services::GameAccount::TutorialLoop>>;
    using LeaderboardRow = std::shared_ptr<Message::Services::Leaderboard::LeaderboardEntryResponse>;
    using Text = std::optional<std::string>;
    using ClubRecord = common::swizzle::Swizzle<std::shared_ptr<const Config::ClubConfig>>;
    using SponsorRecord =
        common::swizzle::Swizzle<std::shared_ptr<const Config::ClubConfig>, std::shared_ptr<const Config::ShopConfig>>;
    using LeagueRecord = common::swizzle::Swizzle<std::shared_ptr<const Config::LeagueConfig>>;
    using RewardTrackRecord = RewardTrackAbortDataContainer::RewardTrackRecord;

    // Listens to its entry's stores and raises OnTutorialRefresh when the
    // stored tutorial loops differ from those of the store before; the first
    // stored list and a store without loops raise nothing.
    class TutorialRefreshListener final : public network::cache::entry::ICachedResponseListener<GameAccountResponse> {
    public:
        // Stays registered (true) always.
        bool OnResponseCached(network::cache::entry::CachedResponse<GameAccountResponse>& entry,
                              const ResponsePtr& response) override;

        // Equal lengths and, position by position, equal Type and State
        // (FollowUpMissionResolved is not compared); absent lists equal only
        // each other, and so do absent loops.
        static bool TutorialLoopsAreEqual(const TutorialLoops& a, const TutorialLoops& b);

        // Raises OnTutorialRefresh now, or at a later local UTC time.
        void TriggerRefresh();
        void TriggerRefresh(platform::time::DateTime localUtcTime);

    private:
        TutorialLoops lastTutorialLoops_;  // written under the cache lock only
    };

    UserData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> id);

    // Created and registered on this entry by the constructor. Setting
    // another moves the registration to it; none raises ArgumentNullError.
    std::shared_ptr<TutorialRefreshListener> TutorialRefresher() const;
    void SetTutorialRefresher(std::shared_ptr<TutorialRefreshListener> refresher);

    // A finished match: nothing for a match other than a league match (stays
    // registered); a league match clears and refetches the entry, raises
    // the tutorial refresh and answers true, which drops the listener.
    bool OnEvent(const client_data::match::finish::MatchFinishEvent& match) override;

    // The query with this entry's id, sent to the game-account service: its
    // status and the transactions in the order received (none on failure).
    // An absent query raises ArgumentNullError in the task.
    Task<StatusAnd<TransactionList>> GetTransactionLogAsync(
        std::shared_ptr<Message::Services::GameAccount::CurrencyTransactionQuery> request);
    // The boardroom's log: every cash and coin transaction up to the server's
    // now, at most the configured length; FAIL without a request when that
    // length is 0.
    Task<StatusAnd<TransactionList>> GetTransactionLogAsync(ClubRecord config);
    // The share of possible sponsor packs claimed in the configured window
    // of days, at most 1: FAIL, 0 without a request for a window of 0 days,
    // the query's failure, FAIL, 0 after the query for a pack interval of 0.
    // When no pack is possible in the window: 1 with a claim, else 0.
    Task<StatusAnd<float>> GetSponsorPackClaimRate(SponsorRecord config);

    // Safe reads.
    Task<StatusAnd<std::int64_t>> GetCashAsync();
    Task<StatusAnd<std::int64_t>> GetCoinsAsync();
    Task<StatusAnd<UserInfoDataContainer>> GetUserInfoDataContainerAsync();
    Task<StatusAnd<bool>> IsOnboarding();

    // Creates a maker account with these details and links it to this game
    // account; the password travels as Base64 of its ASCII bytes. A
    // successful answer goes to the maker-account map unless a logout has
    // cleared the caches since the call started. The call's status.
    Task<RequestStatus> LinkNewVKDAccountAsync(std::string firstName, std::string lastName, std::string email,
                                               std::string password);

    // Plain read; a failed read or no account gives the empty offer.
    Task<StatusAnd<RewardTrackAbortDataContainer>> GetRewardTrackAbortDataContainerAsync(RewardTrackRecord config);

    // The signed-in user's coins (or cash) against `cost`: the read's failure,
    // InsufficientCoins (703) or InsufficientCash (702) with
    // "currency_amount" the missing amount (saturated to 64 bits), or
    // SUCCESS (an equal balance is enough).
    Task<RequestStatus> CheckCanAfford(bool coins, std::int64_t cost);

    // Plain reads: the user's row in the onboarding league; the onboarding
    // data and its challenge (absent without them, with the read's status).
    Task<StatusAnd<LeaderboardRow>> GetOnboardingEntry(LeagueRecord config);
    Task<StatusAnd<std::shared_ptr<Message::Services::GameAccount::OnboardingData>>> GetOnboardingData();
    Task<StatusAnd<std::shared_ptr<Message::Services::GameAccount::OnboardingChallengeData>>>
    GetOnboardingChallengeData();

    // Of the signed-in user's onboarding league matches, every reward
    // achieved and exactly one left to claim; false without matches or on
    // failure, with the onboarding read's status.
    Task<StatusAnd<bool>> GetQualificationPromotionAwailable();

    // The row of a bot in the signed-in user's onboarding league: the
    // onboarding bot row when it is the opponent of an onboarding match (the
    // first such), else the plain bot row; SUCCESS, or the read's failure and
    // no row.
    static Task<StatusAnd<LeaderboardRow>> GetBotLeaderboardEntry(LeagueRecord config, Text botId, Text botName);

protected:
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override;
    GetResponseByRequestData DefaultComm() const override;
    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;

private:
    std::shared_ptr<UserData> Self();
    // This entry's id is the signed-in id.
    bool IsMyUser() const;

    static Task<StatusAnd<std::int64_t>> ReadBalance(std::shared_ptr<UserData> self, bool coins);
    static Task<StatusAnd<UserInfoDataContainer>> ReadUserInfo(std::shared_ptr<UserData> self);
    static Task<StatusAnd<bool>> ReadIsOnboarding(std::shared_ptr<UserData> self);
    static Task<StatusAnd<RewardTrackAbortDataContainer>> ReadAbortOffer(std::shared_ptr<UserData> self,
                                                                         RewardTrackRecord config);
    static Task<StatusAnd<LeaderboardRow>> ReadOnboardingEntry(std::shared_ptr<UserData> self, LeagueRecord config);
    static Task<StatusAnd<std::shared_ptr<Message::Services::GameAccount::OnboardingData>>> ReadOnboardingData(
        std::shared_ptr<UserData> self);
    static Task<StatusAnd<std::shared_ptr<Message::Services::GameAccount::OnboardingChallengeData>>>
    ReadOnboardingChallengeData(std::shared_ptr<UserData> self);
    static Task<RequestStatus> LinkNewVKDAccount(std::string id, std::string firstName, std::string lastName,
                                                 std::string email, std::string password);
    static Task<StatusAnd<TransactionList>> QueryTransactions(
        std::string id, std::shared_ptr<Message::Services::GameAccount::CurrencyTransactionQuery> request);
    static Task<StatusAnd<TransactionList>> BoardroomLog(std::string id, ClubRecord config);
    static Task<StatusAnd<float>> SponsorClaimRate(std::string id, SponsorRecord config);
    static Task<RequestStatus> CanAfford(bool coins, std::int64_t cost);
    static Task<StatusAnd<bool>> QualificationPromotion();
    static Task<ConditionData> SeasonExpiry(ResponsePtr response);

    std::shared_ptr<TutorialRefreshListener> tutorialRefresher_;  // guarded by the cache lock
};

}  // namespace client_data::user

KLD_CACHE_ID_DATA(extern, ::Message::Services::GameAccount::GameAccountResponse);
