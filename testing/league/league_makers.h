#pragma once
// Ladders and league documents as league-data tests script them.
//
// The sample documents: season 1 starts at kSeasonStart, rounds of 60
// minutes, kSeasonLength rounds a season (plus one round between seasons).
// A league's base salary is 10^BaseTeamSkill (salary coefficient 10, base 0),
// cash is rounded to two significant figures, and the placement bonus curve
// runs from 10 salaries for the first place to 1 for the last.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/contract.h"
#include "network/config/player/player_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/config/values/curves.h"
#include "network/messages/league_match_maker/league_kind_values.h"
#include "network/messages/league_match_maker/league_tracker_values.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"

namespace test_kit::league {

namespace LMM = ::Message::Services::LeagueMatchMaker;
using Tracker = std::shared_ptr<LMM::LeagueTrackerValues>;
using Ladder = std::shared_ptr<std::vector<Tracker>>;

// ---- ladder entries ----

std::shared_ptr<LMM::GroupLeagueTrackerValues> GroupEntry(const std::string& id, std::uint32_t demotions,
                                                                 std::uint32_t groups = 1);

std::shared_ptr<LMM::VoidLeagueTrackerValues> VoidEntry(const std::string& id, std::uint32_t demotions,
                                                               std::uint32_t promotions);

std::shared_ptr<LMM::QualificationLeagueTrackerValues> QualificationEntry(const std::string& id);

// The ladder of the entries, highest league first.
Ladder MakeLadder(std::vector<Tracker> entries);

// ---- league documents ----

constexpr std::uint32_t kSeasonLength = 10;
inline const platform::time::DateTime kSeasonStart =
    platform::time::DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);

// A placement curve of 9x + 1 over x in [0, 1].
std::shared_ptr<::Config::ConfigPolynomial> PlacementCurve();

struct BonusSample {
    std::uint32_t coins;
    std::optional<std::string> descriptionKey;  // no link when absent
};

// A league definition: colours "<id>1111" and "<id>2222" cut to six
// characters, base salary 10^skill.
std::shared_ptr<::Config::LeagueValues> LeagueDefinition(const std::string& id, const std::string& name,
                                                                std::uint32_t skill, std::uint32_t startSalaries = 1,
                                                                std::uint32_t firstPromotionBonus = 0,
                                                                std::vector<BonusSample> bonuses = {});

// The documents a league record reads. The league document starts with the
// calendar, no leagues, no void leagues and no onboarding league.
struct LeagueDocuments {
    LeagueDocuments() {
        league->Seasons = messages::New<::Config::SeasonValues>([](auto& s) {
            s.StartTime = kSeasonStart;
            s.RoundLengthMinutes = 60;
            s.SeasonLengthRounds = kSeasonLength;
        });
        league->Leagues = messages::Vec<std::shared_ptr<::Config::LeagueValues>>({});
        league->VoidLeagues = messages::Vec<std::shared_ptr<::Config::LeagueMatchMaker::VoidLeagueTrackerValues>>({});
        player->Salary = messages::New<::Config::SalaryValues>([](auto& s) {
            s.SalaryBase = 0;
            s.SalaryCoefficient = 10;
            s.SalaryMultiplier = 1;
        });
        account->Transactions = messages::New<::Config::CurrencyTransactionValues>([](auto& t) {
            t.Payments = messages::New<::Config::PaymentValues>([](auto& p) {
                p.DefaultRounding = messages::New<::Config::GameAccount::RoundingValues>([](auto& r) {
                    r.SignificantFigures = 2;
                    r.Multiplier = 1;
                });
            });
        });
    }

    LeagueDocuments& AddLeague(std::shared_ptr<::Config::LeagueValues> definition) {
        league->Leagues->push_back(std::move(definition));
        return *this;
    }
    // Listed as a void league of the document (the definition is added apart).
    LeagueDocuments& AddVoidLeague(const std::string& id, std::uint32_t demotions, std::uint32_t promotions) {
        league->VoidLeagues->push_back(messages::New<::Config::LeagueMatchMaker::VoidLeagueTrackerValues>([&](auto& l) {
            l.LeagueIdentifier = id;
            l.DemotionAmount = demotions;
            l.PromotionAmount = promotions;
        }));
        return *this;
    }
    LeagueDocuments& SetOnboardingLeague(const std::string& id) {
        league->OnboardingLeague = id;
        return *this;
    }

    std::shared_ptr<const ::Config::TranslationMapDataResult> translations;
    std::shared_ptr<::Config::LeagueConfig> league = std::make_shared<::Config::LeagueConfig>();
    std::shared_ptr<::Config::PlayerConfig> player = std::make_shared<::Config::PlayerConfig>();
    std::shared_ptr<::Config::AccountConfig> account = std::make_shared<::Config::AccountConfig>();
};

}  // namespace test_kit::league
