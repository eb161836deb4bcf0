#pragma once
// The documents a salary-based payment is converted over: an account whose
// default rounding is chosen, and a league "gold" that pays a daily salary of
// 1024 (base team skill 10, SalaryBase 0, coefficient 2, multiplier 1).

#include <cstdint>
#include <memory>
#include <vector>

#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/contract.h"
#include "network/config/player/player_document.h"
#include "testing/rules/rule_fixtures.h"

namespace test_kit::rules {

// An account document whose default rounding is `figures` significant
// figures on a grid of `multiplier`.
std::shared_ptr<::Config::AccountConfig> AccountRounding(std::int32_t figures, std::uint32_t multiplier);

// The league "gold" with its daily salary of 1024; the account rounds to 2
// figures by default.
struct SalaryDocuments {
    std::shared_ptr<::Config::LeagueConfig> league = std::make_shared<::Config::LeagueConfig>();
    std::shared_ptr<::Config::PlayerConfig> player = EmptyConfig();
    std::shared_ptr<::Config::AccountConfig> account = AccountRounding(2, 1);

    SalaryDocuments() {
        auto gold = std::make_shared<::Config::LeagueValues>();
        gold->Identifier = "gold";
        gold->BaseTeamSkill = 10;
        league->Leagues = std::make_shared<std::vector<std::shared_ptr<::Config::LeagueValues>>>(
            std::vector<std::shared_ptr<::Config::LeagueValues>>{gold});
        player->Salary = std::make_shared<::Config::SalaryValues>();
        player->Salary->SalaryCoefficient = 2;
        player->Salary->SalaryMultiplier = 1;
    }
};

}  // namespace test_kit::rules
