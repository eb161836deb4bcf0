/*
 * Builds the inputs for the onboarding board's tests in memory: a challenge document with the bot
 * settings and outcome points, and a list of bot teams. Document fills a fresh object graph on
 * each call, so a test may change its copy without touching another's. Config wraps that same
 * document as the record the bot row code takes, while the template form also fills a service
 * answer type with the same fields. Bots stands apart and produces the teams themselves.
 */
#pragma once
// The challenge documents and bot teams of the onboarding board's tests.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/leaderboards/onboarding_bot_rows.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/values/curves.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "network/routing/services/game_account_routing.h"

namespace client_data::challenge::leaderboards::onboarding_test {

using Outcome = ::Enum::Services::Match::MatchOutcome;

// Where the board asks for its bot teams, and where the user's account is read.
inline const std::string BOTS_PATH =
    network::routing::CallPath<network::routing::ChallengeMatchMakerRouting>("GetBotTeamsBySkill");
inline const std::string ACCOUNT_PATH =
    network::routing::CallPath<network::routing::GameAccountRouting>("GetGameAccount") + "/";

struct Points {
    std::int32_t win = 3;
    std::int32_t loss = 0;
    std::int32_t tie = 1;
    std::int32_t bonus = 0;
};

// A curve from `atZero` at x = 0 to `atOne` at x = 1 (straight), bots capped at
// `botsMax`, bots asked for with skills 300 to 700; the document itself, or
// (ChallengeConfigResponse) the service's answer of it.
template <class D = ::Config::ChallengeConfig>
std::shared_ptr<D> Document(double atZero, double atOne, Points points, std::int32_t botsMax = 0) {
    // D needs the members OnboardingChallenge and Points under these names, since the same
    // statements fill either type.
    auto document = std::make_shared<D>();
    document->OnboardingChallenge = std::make_shared<::Config::OnboardingChallenge>();
    document->OnboardingChallenge->BotTeamsMax = botsMax;
    document->OnboardingChallenge->BotTeamSkillRange =
        std::make_shared<::Config::ConfigMinMaxUInt>();
    document->OnboardingChallenge->BotTeamSkillRange->Min = 300;
    document->OnboardingChallenge->BotTeamSkillRange->Max = 700;
    auto curve = std::make_shared<::Config::ConfigPolynomial>();
    curve->RangeX = std::make_shared<::Config::ConfigMinMaxFloat>();
    curve->RangeX->Min = 0;
    curve->RangeX->Max = 1;
    curve->StartY = atZero;
    // The multiplier is the rise over the whole range, so a falling curve gets a negative one:
    // atZero 10 and atOne 4 give a start of 10 and a multiplier of -6.
    curve->Multiplier = atOne - atZero;
    // A single component of order 1 and weight 1 is what keeps the curve straight; at x = 0.5 the
    // example above lies at 7.
    auto component = std::make_shared<::Config::ConfigPolynomialComponent>();
    component->Order = 1;
    component->Weight = 1;
    curve->Components =
        std::make_shared<std::vector<std::shared_ptr<::Config::ConfigPolynomialComponent>>>(
            1, component);
    document->OnboardingChallenge->BotTeamPointsCurve = curve;
    document->Points = std::make_shared<::Config::BonusMatchPointValues>();
    document->Points->OutcomePoints =
        std::make_shared<std::vector<std::shared_ptr<::Config::OutcomePoints>>>();
    // All three outcomes get an entry even when worth 0, so a loss is listed with 0 points rather
    // than left out.
    for (const auto& [outcome, value] :
         std::vector<std::pair<Outcome, std::int32_t>>{{Outcome::WIN, points.win},
                                                       {Outcome::LOSS, points.loss},
                                                       {Outcome::TIE, points.tie}}) {
        auto entry = std::make_shared<::Config::OutcomePoints>();
        entry->Outcome = outcome;
        entry->Points = value;
        document->Points->OutcomePoints->push_back(entry);
    }
    // With a bonus of 0 the BonusPoints list is not assigned at all, which differs from a list
    // holding a zero entry.
    if (points.bonus != 0) {
        auto bonus = std::make_shared<::Config::BonusPoints>();
        bonus->Points = points.bonus;
        document->Points->BonusPoints =
            std::make_shared<std::vector<std::shared_ptr<::Config::BonusPoints>>>(1, bonus);
    }
    return document;
}

inline OnboardingBotRows::ChallengeRecord Config(double atZero, double atOne, Points points,
                                                 std::int32_t botsMax = 0) {
    return OnboardingBotRows::ChallengeRecord(
        std::shared_ptr<const ::Config::ChallengeConfig>(Document(atZero, atOne, points, botsMax)));
}

inline OnboardingBotRows::BotTeams Bots(std::size_t count) {
    OnboardingBotRows::BotTeams bots;
    for (std::size_t i = 0; i < count; ++i) {
        auto team = std::make_shared<::Message::Services::Team::TeamResponse>();
        team->Identifier = "bot-" + std::to_string(i);
        // Stepping by 7 through the alphabet keeps the names out of alphabetical order while the
        // ids count up: teams 0 to 4 are Bot A, H, O, V and C. As 7 and 26 share no factor, a
        // letter first repeats at team 26; the ids stay unique beyond that.
        team->TeamName = "Bot " + std::string(1, static_cast<char>('A' + (i * 7) % 26));
        bots.push_back(team);
    }
    return bots;
}
}  // namespace client_data::challenge::leaderboards::onboarding_test
