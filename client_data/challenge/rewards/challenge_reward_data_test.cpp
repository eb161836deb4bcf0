/*
 * Checks how configured rewards become ChallengeRewardData, against pack reads answered by a fake
 * service. The fixture serves packs with a known card range and builds rewards from coins, pack,
 * custom amount and icon. One test runs a table of field combinations through the single
 * conversion; the other converts a list and compares both the results and the order of the
 * requests that reached the service.
 */
#include "client_data/challenge/rewards/challenge_reward_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/inventory/inventory_fixture.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_records.h"
#include "testing/player_data/service_texts.h"

namespace client_data::challenge::rewards {
namespace {

using test_kit::http::Reply;
using test_kit::player_data::Answer;
namespace kit = test_kit::inventory;
using Type = ChallengeRewardType;

class ChallengeRewardTest : public kit::InventoryTest {
protected:
    // Pack `id` giving 3 to 5 cards, served at its read.
    std::string ServePack(const std::string& name) {
        auto pack = kit::Pack(Id(name));
        // One group of 3 to 5 cards, so the range read from the pack has the minimum 3, which is
        // the value the CARDS expectations use.
        pack->Cards = std::make_shared<
            std::vector<std::shared_ptr<::Message::Services::InventoryItem::PackCards>>>(
            1, kit::Group(3, 5));
        service.Route(kit::GetPackPath({*pack->Identifier}), Answer(kit::PackList{pack}));
        return *pack->Identifier;
    }

    // The icon is set whatever the custom amount is. The rows that expect COINS or CARDS with an
    // empty link therefore also check that the icon is dropped for those kinds.
    static std::shared_ptr<::Config::ResourceReward> Reward(
        std::int32_t coins, std::optional<std::string> pack, std::int32_t customAmount,
        std::optional<std::string> icon = "icons/trophy") {
        auto reward = std::make_shared<::Config::ResourceReward>();
        reward->Coins = coins;
        reward->Pack = std::move(pack);
        reward->CustomAmount = customAmount;
        reward->CustomIcon = std::make_shared<::Config::AssetStorage::AssetLink>();
        reward->CustomIcon->Path = std::move(icon);
        return reward;
    }
    // Get() waits for the coroutine to end, so the tests can compare plain values.
    static ChallengeRewardData Read(std::shared_ptr<::Config::ResourceReward> reward) {
        return ChallengeEnumsExtensions::GetSingleTypeReward(std::move(reward)).Get();
    }
};

TEST_F(ChallengeRewardTest, OneKindIsChosenByPrecedence) {
    const std::string pack = ServePack("pack");
    const std::string broken = Id("broken");
    // The failing read must not fall through to coins: the last row has 500 coins beside this pack
    // and still expects CARDS with 0.
    service.Route(kit::GetPackPath({broken}), Reply{.status = 503});
    const asset_links::AssetLinkDataContainer icon(std::optional<std::string>("icons/trophy"));
    struct Row {
        const char* name;
        std::shared_ptr<::Config::ResourceReward> reward;
        ChallengeRewardData expected;
    };
    // Rows that set two kinds at once fix the precedence. With 500 coins and custom amount 2 the
    // result is CUSTOM 2; with 500 coins, the pack and custom amount 0 it is CARDS 3.
    const std::vector<Row> rows{
        {"absent", nullptr, {}},
        {"nothing set", Reward(0, std::nullopt, 0), {}},
        {"custom over coins", Reward(500, std::nullopt, 2), {Type::CUSTOM, 2, icon}},
        {"custom over a pack", Reward(0, pack, 1), {Type::CUSTOM, 1, icon}},
        {"a pack over coins", Reward(500, pack, 0), {Type::CARDS, 3, {}}},
        {"custom amount 0 is no custom", Reward(0, std::nullopt, 0, "icons/x"), {}},
        {"negative custom amount falls to coins",
         Reward(7, std::nullopt, -3),
         {Type::COINS, 7, {}}},
        {"an empty pack id is no pack", Reward(9, std::string(), 0), {Type::COINS, 9, {}}},
        {"negative coins", Reward(-40, std::nullopt, 0), {Type::COINS, -40, {}}},
        {"a pack that cannot be read", Reward(500, broken, 0), {Type::CARDS, 0, {}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Read(row.reward), row.expected);
    }
}

TEST_F(ChallengeRewardTest, ReadRewardsKeepsTheListOrderAndReadsPacksOneAfterAnother) {
    const std::string first = ServePack("first");
    const std::string second = ServePack("second");
    auto rewards = std::make_shared<::Config::ChallengeRewards>();
    // The pack served second is listed first, so list order differs from the order in which the
    // routes were set up.
    rewards->ResourceRewards =
        std::make_shared<std::vector<std::shared_ptr<::Config::ResourceReward>>>(
            std::vector<std::shared_ptr<::Config::ResourceReward>>{
                Reward(0, second, 0), Reward(100, std::nullopt, 0), Reward(0, first, 0)});
    const std::vector<ChallengeRewardData> read =
        ChallengeEnumsExtensions::ReadRewards(rewards).Get();
    EXPECT_EQ(read, (std::vector<ChallengeRewardData>{
                        {Type::CARDS, 3, {}}, {Type::COINS, 100, {}}, {Type::CARDS, 3, {}}}));
    // Both packs give 3 cards, so the results alone cannot show which was read first; the request
    // log can. It also shows that the coins reward between them caused no request.
    std::vector<std::string> targets;
    for (const auto& request : service.Requests()) targets.push_back(request.target);
    EXPECT_EQ(targets,
              (std::vector<std::string>{kit::GetPackPath({second}), kit::GetPackPath({first})}));

    // An empty list and absent rewards both give an empty result.
    rewards->ResourceRewards->clear();
    EXPECT_TRUE(ChallengeEnumsExtensions::ReadRewards(rewards).Get().empty());
    EXPECT_TRUE(ChallengeEnumsExtensions::ReadRewards(nullptr).Get().empty());
}

}  // namespace
}  // namespace client_data::challenge::rewards
