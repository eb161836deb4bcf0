#pragma once
// The display record of one reward spinner: its segments as they stand at the
// user's streak, with their currency rewards and colours, and how far the
// streak is from the jackpot. An immutable value; it fetches nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/enums/game_account.h"
#include "network/rules/currency/game_account_utils.h"

namespace Config {
class RewardSpinnerDefinition;
class RewardSpinnerSegmentDefinition;
}  // namespace Config

namespace client_data::rewards::records {

class RewardSpinnerDataContainer {
public:
    using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
    // The league, player and account documents; the (club, league, player,
    // account) bundle of the reward requests converts to it.
    using ConversionConfig = ::network::rules::GameAccountUtils::ConversionConfig;

    // One segment of the wheel. Colours are the configuration's colour texts.
    class Segment {
    public:
        Segment() = default;
        Segment(GameCurrencyType rewardType, std::uint32_t rewardAmount, std::optional<std::string> textColor,
                std::optional<std::string> innerColor, std::optional<std::string> outerColor);
        // The definition's TextColor, CenterColor and EdgeColor; none without one.
        Segment(GameCurrencyType rewardType, std::uint32_t rewardAmount,
                const std::shared_ptr<const ::Config::RewardSpinnerSegmentDefinition>& definition);

        GameCurrencyType RewardType() const noexcept { return reward_type_; }
        std::int64_t RewardAmount() const noexcept { return reward_amount_; }
        const std::optional<std::string>& TextColor() const noexcept { return text_color_; }
        const std::optional<std::string>& InnerColor() const noexcept { return inner_color_; }
        const std::optional<std::string>& OuterColor() const noexcept { return outer_color_; }

        friend bool operator==(const Segment&, const Segment&) = default;

    private:
        GameCurrencyType reward_type_ = GameCurrencyType::COIN;
        std::int64_t reward_amount_ = 0;
        std::optional<std::string> text_color_;
        std::optional<std::string> inner_color_;
        std::optional<std::string> outer_color_;
    };

    RewardSpinnerDataContainer() = default;
    // Salary-based rewards are paid at the base salary of leagueId. An absent
    // definition, segment or reward raises ArgumentNullError; a segment whose
    // definition id has no segment definition raises KeyNotFoundError.
    RewardSpinnerDataContainer(const ConversionConfig& config,
                               const std::shared_ptr<const ::Config::RewardSpinnerDefinition>& spinnerDefinition,
                               const std::optional<std::string>& leagueId, std::int32_t streak);

    // The current streak.
    std::int32_t JackpotChance() const noexcept { return jackpot_chance_; }
    // One more than the highest streak at which some segment turns into a
    // jackpot (whatever the current streak); 1 when none ever does.
    std::int32_t JackpotMaxChance() const noexcept { return jackpot_max_chance_; }
    // In wheel order.
    const std::vector<Segment>& Segments() const noexcept { return segments_; }
    // COIN when any segment gives coins, else CASH.
    GameCurrencyType SpinnerType() const noexcept { return spinner_type_; }
    const std::optional<std::string>& DefinitionId() const noexcept { return definition_id_; }

    friend bool operator==(const RewardSpinnerDataContainer&, const RewardSpinnerDataContainer&) = default;

private:
    static GameCurrencyType GetSpinnerType(const std::vector<Segment>& segments);

    std::int32_t jackpot_chance_ = 0;
    std::int32_t jackpot_max_chance_ = 0;
    std::vector<Segment> segments_;
    GameCurrencyType spinner_type_ = GameCurrencyType::COIN;
    std::optional<std::string> definition_id_;
};

}  // namespace client_data::rewards::records
