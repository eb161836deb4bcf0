#pragma once
// The fixture of the login and notification reward tests: the user "me"
// signed in against the sign-in services, the user's team with one player
// served, the team and pack documents answered, and makers of the reward
// section, of accounts with their reward progress, of pack records and of
// the claim answers. Server time starts at the loop's start; a test moves
// the device clock to the time it needs.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/onboarding/rewards/user_daily_rewards.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/config/economy/pack_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/time/server_time.h"
#include "network/messages/game_account/game_account.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/async/run.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/request_answers.h"
#include "testing/inventory/pack_opening.h"
#include "testing/inventory/pack_records.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"
#include "testing/session/request_test.h"
#include "testing/shop/shop_records.h"

namespace client_data::onboarding::test {

namespace GA = ::Message::Services::GameAccount;
using network::core::status::RequestStatus;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using AccountPtr = std::shared_ptr<GA::GameAccountResponse>;

inline const std::string ME = "me";
inline const std::string CLAIM_LOGIN_PATH =
    network::routing::CallPath<network::routing::GameAccountRouting>("ClaimNextOnboardingLoginReward") + "/" + ME;
inline const std::string CLAIM_NOTIFICATIONS_PATH =
    network::routing::CallPath<network::routing::GameAccountRouting>("ClaimNotificationEnable") + "/" + ME;
inline const std::string SHOP_PATH = "/api/shop/getshop/" + ME;

using test_kit::client_data::Code;

// The account document with a login reward of one stage per pack id ("" for
// none) and the notification reward of 25 coins.
inline std::shared_ptr<::Config::AccountConfigResponse> RewardDocument(std::uint32_t intervalMinutes,
                                                                      std::uint32_t expireMinutes,
                                                                      const std::vector<std::string>& packs) {
    auto document = std::make_shared<::Config::AccountConfigResponse>();
    document->Onboarding = std::make_shared<::Config::OnboardingValues>();
    document->Onboarding->EnableNotificationsCoinReward = 25;
    auto& reward = document->Onboarding->NewUserLoginReward;
    reward = std::make_shared<::Config::NewUserLoginRewardValues>();
    reward->StageIntervalMinutes = intervalMinutes;
    reward->ExpireTimeMinutes = expireMinutes;
    reward->Stages = std::make_shared<std::vector<std::shared_ptr<::Config::NewUserLoginRewardStage>>>();
    for (const std::string& pack : packs) {
        auto stage = std::make_shared<::Config::NewUserLoginRewardStage>();
        stage->PackReward = pack;
        reward->Stages->push_back(std::move(stage));
    }
    return document;
}
inline AccountSettings SettingsOf(const std::shared_ptr<::Config::AccountConfigResponse>& document) {
    return AccountSettings(std::shared_ptr<const ::Config::AccountConfig>(::Config::AccountConfig::FromResponse(*document)));
}

// The account of "me" with this progress and creation date.
inline AccountPtr RewardAccount(std::int32_t nextStage, DateTime lastClaim, DateTime created, std::int64_t coins = 0) {
    auto account = test_kit::session::GameAccountAnswer(ME, coins);
    account->CreationDate = created;
    account->Onboarding->LoginRewardNextStage = nextStage;
    account->Onboarding->LoginRewardLastClaimDate = lastClaim;
    return account;
}

class DailyRewardsTest : public test_kit::session::RequestTest {
protected:
    void SetUp() override {
        auto team = std::make_shared<::Config::TeamConfigResponse>();
        team->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        team->AverageSkill->BestPlayers = 1;
        services.Config().Answer<::Config::TeamConfig>(team);
        // Player records with skill weights, as the team's average skill needs.
        services.Config().Answer<::Config::PlayerConfig>(
            ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::ContainerPlayerConfig()));
        services.Config().Answer<::Config::PackConfig>(std::make_shared<::Config::PackConfigResponse>());
        services.Config().Answer<::Config::AccountConfig>(RewardDocument(60, 7 * 24 * 60, {"", "", ""}));
        test_kit::player_data::ServeSquad(services.Cluster(), ME, {{}});
        SignIn(ME, RewardAccount(0, DateTime(), ServerTime::UtcNow()));
    }
    void TearDown() override {
        shop::ShopData::MyShop(nullptr);
        inventory::InventoryManager::MyInventory(nullptr);
    }

    // The result of the task `start` makes on a worker.
    template <class Start>
    auto Await(Start start) {
        auto task = platform::async::Run(std::move(start));
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        return task.Get();
    }

    static std::shared_ptr<user::UserData> Me() { return user::UserManager::MyUser(); }
    // The next read of the user's account meets `account`.
    void UseAccount(const AccountPtr& account) {
        services.AnswerAccount(account);
        Me()->ClearCache();
    }
    // The device clock (and with it the server clock) at `now`.
    void At(DateTime now) { loop.Clock().SetUtcNow(now); }

    PackSettings FetchPackSettings() {
        const auto fetched = Await([] {
            using network::core::requests::RequestFactory;
            return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                                   ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(),
                                                   ::Config::TeamConfig::Request(), ::Config::PackConfig::Request());
        });
        EXPECT_TRUE(fetched.first.IsSuccess()) << Code(fetched.first);
        return fetched.second;
    }

    // Packs of these ids, served at the one read of `asked`.
    void ServePacks(const std::vector<std::string>& asked, const std::vector<std::string>& served) {
        test_kit::inventory::PackList packs;
        for (const std::string& id : served) packs.push_back(test_kit::inventory::Pack(id));
        services.Cluster().Route(test_kit::inventory::GetPackPath(asked), test_kit::player_data::Answer(packs));
    }

    // The claim's answer: the account after it with `coins`, and pack
    // `pack` opened giving 50 coins and `players`.
    static Reply ClaimAnswer(std::int64_t coins, const std::string& pack, std::vector<std::string> players = {}) {
        auto answer = std::make_shared<GA::OnboardingRewardClaimResponse>();
        answer->Account = RewardAccount(1, ServerTime::UtcNow(), ServerTime::UtcNow(), coins);
        answer->PackOpen = test_kit::inventory::PackOpen(pack, {}, 0, 50, std::move(players));
        return test_kit::session::SignInServices::Envelope(answer);
    }
    static std::int64_t StoredCoins() {
        AccountPtr stored;
        return Me() && Me()->TryGetCachedResponse(stored) && stored ? stored->Coins : -1;
    }

    // The user's shop holding these offers, read from the service.
    void ServeShop(std::vector<std::shared_ptr<::Message::Services::Shop::Offer>> offers) {
        auto record = test_kit::shop::ShopOf(ME, ServerTime::UtcNow() + TimeSpan::FromDays(1), ServerTime::UtcNow());
        record->OffersState = ::Enum::Services::Shop::ShopState::ENABLED;
        record->Offers = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Shop::Offer>>>(std::move(offers));
        services.Cluster().Route(SHOP_PATH, test_kit::session::SignInServices::Envelope(record));
        UseShop();
    }
    void UseShop() {
        shop::ShopData::MyShop(network::cache::entry::MakeEntry<shop::ShopData>(std::optional<std::string>(ME)));
    }
};

}  // namespace client_data::onboarding::test
