/*
 * Scripts the service and configuration answers that the qualification requests read, then runs
 * those requests and hands back what their callbacks receive. SetUp prepares the documents, the
 * user's own team and the current league tracker but does not sign in; a test does that through
 * SignInWith, which also serves the opponents. Matches and packs are built by the static makers,
 * and packs are served separately. The team and pack routes are keyed by the exact list of
 * identifiers, so what a test serves has to line up with what the request asks for in one call.
 */
#pragma once
// The fixture of the qualification request tests: the signed-in user "me"
// playing in the onboarding league "Q" ("Qualifier") with its league tracker
// current, an account document naming a pack per configured round, and
// makers of the rounds, the bot opponents, their finished matches and the
// reward packs as the services answer them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/onboarding/qualification/qualification_requests.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/team/team_document.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/game_account_routing.h"
#include "testing/inventory/pack_records.h"
#include "testing/league/league_makers.h"
#include "testing/league/tracked_league_makers.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/session/request_test.h"

namespace client_data::onboarding::test {

namespace GA = ::Message::Services::GameAccount;
namespace Team = ::Message::Services::Team;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::session::CallerOf;
using CurrencyType = ::Enum::Services::GameAccount::PaymentCurrencyType;

inline const std::string ME = "me";
inline const std::string TRACKER_PATH = "/api/leaguematchmaker/getcurrentleaguetracker";
inline const std::string CLAIM_PATH =
    network::routing::CallPath<network::routing::GameAccountRouting>("ClaimNextOnboardingMatchReward") + "/";

// One round of the game account.
struct ScriptedRound {
    // Only the opponent is required. The defaults describe a round that has no match yet and whose
    // reward is neither achieved nor claimed, so ScriptedRound("b1") is an untouched round.
    ScriptedRound(std::string opponent, std::optional<std::string> match = std::nullopt, bool achieved = false,
                  bool claimed = false)
        : opponent(std::move(opponent)), match(std::move(match)), achieved(achieved), claimed(claimed) {}

    std::string opponent;
    // Empty while the round has no match; otherwise the match's identifier, copied unchanged into
    // the account's round.
    std::optional<std::string> match;
    bool achieved;
    bool claimed;
};

// Holds the scripted state for one test. The current league and the inventory live in static
// holders outside the fixture, which is why TearDown has to clear them.
class QualificationRequestsTest : public test_kit::session::RequestTest {
protected:
    using Rounds = QualificationRequests::RoundList;

    void SetUp() override {
        // Three packs make three configured rounds. A test that needs another number can call
        // AnswerDocuments with its own list.
        AnswerDocuments({"p1", "p2", "p3"});
        auto teamConfig = std::make_shared<::Config::TeamConfigResponse>();
        teamConfig->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        teamConfig->AverageSkill->BestPlayers = 11;
        services.Config().Answer<::Config::TeamConfig>(teamConfig);
        services.Config().Answer<::Config::ChallengeConfig>(std::make_shared<::Config::ChallengeConfigResponse>());
        // Also serves the user's own team, because the team record has to name the league chosen
        // here.
        AnswerLeague(true);
        services.Cluster().Route(TRACKER_PATH,
                                 test_kit::player_data::Answer(std::vector{test_kit::league::LeagueTracker("t", 1, 0, false)}));
        // Installs an entry for the user as the current league directly, in addition to the route
        // above that answers the tracker call.
        league::LeagueTrackerCurrentData::CurrentLeague(network::cache::entry::MakeEntry<league::LeagueTrackerCurrentData>(ME));
    }
    void TearDown() override {
        // Both holders are static and outlive the fixture object, so without this reset the next
        // test would start with this one's league entry or inventory.
        league::LeagueTrackerCurrentData::CurrentLeague(nullptr);
        inventory::InventoryManager::MyInventory(nullptr);
    }

    // Day-long seasons of hourly rounds from the start. With an onboarding
    // league the user plays in "Q" ("Qualifier"); without one in the void
    // league "V1" ("Void"), the onboarding league "X" not being listed.
    void AnswerLeague(bool withOnboarding) {
        auto league = std::make_shared<::Config::LeagueConfigResponse>();
        // Seasons is written through without being created here, so the response has to come with
        // one already, unlike Leagues and VoidLeagues, which are made below. Rounds of 60 minutes
        // times 23 give 1380 minutes, or 23 hours, of rounds per season.
        league->Seasons->StartTime = test_kit::session::kStart;
        league->Seasons->RoundLengthMinutes = 60;
        league->Seasons->SeasonLengthRounds = 23;
        league->Leagues = std::make_shared<std::vector<std::shared_ptr<::Config::LeagueValues>>>(
            std::vector{test_kit::league::LeagueDefinition(withOnboarding ? "Q" : "V1", withOnboarding ? "Qualifier" : "Void", 1)});
        // The list exists in both cases and is merely empty with an onboarding league, so readers
        // find an empty list rather than null.
        league->VoidLeagues = std::make_shared<std::vector<std::shared_ptr<::Config::LeagueMatchMaker::VoidLeagueTrackerValues>>>();
        if (!withOnboarding) {
            auto entry = std::make_shared<::Config::LeagueMatchMaker::VoidLeagueTrackerValues>();
            // Must equal the identifier of the league defined above; the shared "V1" is what ties
            // the void entry to the listed league.
            entry->LeagueIdentifier = "V1";
            league->VoidLeagues->push_back(std::move(entry));
        }
        league->OnboardingLeague = withOnboarding ? "Q" : "X";
        services.Config().Answer<::Config::LeagueConfig>(league);
        // Has to be set before the next line, since MyTeamRecord copies it into the team's
        // CurrentId. In the other order the user would be served as a member of the previously
        // chosen league.
        myLeague_ = withOnboarding ? "Q" : "V1";
        ServeTeams({MyTeamRecord()});
    }

    // The account document's configured rounds, one per pack id.
    void AnswerDocuments(const std::vector<std::string>& packs) {
        auto account = std::make_shared<::Config::AccountConfigResponse>();
        account->Onboarding = std::make_shared<::Config::OnboardingValues>();
        account->Onboarding->LeagueMatches =
            std::make_shared<std::vector<std::shared_ptr<::Config::OnboardingLeagueMatchValues>>>();
        // Rounds are appended in the order of `packs`, so with "p1", "p2", "p3" the second
        // configured round rewards "p2". An empty list gives a document with no configured rounds.
        for (const auto& pack : packs) {
            auto values = std::make_shared<::Config::OnboardingLeagueMatchValues>();
            values->PackReward = pack;
            account->Onboarding->LeagueMatches->push_back(std::move(values));
        }
        services.Config().Answer<::Config::AccountConfig>(account);
    }

    // Turns the scripted rounds into the account's own rounds, in the same order. The account from
    // GameAccountAnswer must already carry an Onboarding object with a LeagueMatches list, because
    // rounds are appended to it without creating either.
    static std::shared_ptr<GA::GameAccountResponse> Account(const std::vector<ScriptedRound>& rounds) {
        auto account = test_kit::session::GameAccountAnswer(ME);
        for (const auto& scripted : rounds) {
            auto round = std::make_shared<GA::OnboardingLeagueMatchData>();
            round->Opponent = scripted.opponent;
            round->Match = scripted.match;
            round->RewardAchieved = scripted.achieved;
            round->RewardClaimed = scripted.claimed;
            account->Onboarding->LeagueMatches->push_back(std::move(round));
        }
        return account;
    }

    // Reads myLeague_ at the moment of the call, so a record made before AnswerLeague switches the
    // league still names the old one. The timestamp is the server time at that same moment.
    std::shared_ptr<Team::TeamResponse> MyTeamRecord() const {
        auto team = test_kit::player_data::Team(ME, "My Team");
        team->League = std::make_shared<Team::TeamLeagueData>();
        team->League->CurrentId = myLeague_;
        team->Timestamp = network::core::time::ServerTime::UtcNow();
        return team;
    }
    // A bot named "<id> FC" with an emblem of shape `shape`.
    static std::shared_ptr<Team::TeamResponse> Bot(const std::string& id, std::int32_t shape = 1) {
        // The bot data is created but left empty. The identifier also feeds the name and the main
        // color: "b1" becomes "b1 FC" with "#b1", so a test can tell from the emblem which
        // opponent it came from.
        auto team = test_kit::player_data::Team(id, id + " FC");
        team->Bot = std::make_shared<Team::BotTeamData>();
        team->Emblem = std::make_shared<Team::EmblemData>();
        team->Emblem->Shape = static_cast<::Enum::Services::Team::EmblemShape>(shape);
        team->Emblem->MainColor = "#" + id;
        team->Timestamp = network::core::time::ServerTime::UtcNow();
        return team;
    }
    // The one-call read of the teams, and each team's (empty) squad.
    void ServeTeams(const std::vector<std::shared_ptr<Team::TeamResponse>>& teams) {
        // The identifiers are gathered in the order of `teams` and form the path of the combined
        // read, so serving two bots together does not register a route for each alone. Every team
        // must have its Identifier set, as it is dereferenced unchecked. The squad routes, by
        // contrast, are registered per team.
        std::vector<std::string> ids;
        for (const auto& team : teams) {
            ids.push_back(*team->Identifier);
            services.Cluster().Route(test_kit::player_data::GetPlayerByOwnerPath(*team->Identifier),
                                     test_kit::player_data::Answer(std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>{}));
        }
        services.Cluster().Route(test_kit::player_data::GetTeamPath(ids), test_kit::player_data::Answer(teams));
    }
    // Signs in with `rounds` against bots served in one read.
    void SignInWith(const std::vector<ScriptedRound>& rounds) {
        // The bots follow the order of the rounds and are not deduplicated, so an opponent named
        // in two rounds appears twice in the path of the combined read. The user's own team is not
        // part of this read; AnswerLeague serves it separately.
        SignIn(ME, Account(rounds));
        std::vector<std::shared_ptr<Team::TeamResponse>> bots;
        for (const auto& round : rounds) bots.push_back(Bot(round.opponent));
        ServeTeams(bots);
    }
    // A finished match of the user at home scoring `home` against `away`.
    static std::shared_ptr<::Message::Services::Match::MatchResponse> Finished(const std::string& id,
                                                                               const std::string& opponent,
                                                                               std::uint32_t home, std::uint32_t away) {
        // The record is only returned, not routed, so a test has to serve it itself. `home`
        // belongs to the user and `away` to the opponent: Finished("m1", "b1", 3, 1) is a match
        // the user won 3 to 1. The sides and the score must name the same two teams, hence both
        // are filled from ME and `opponent`.
        auto match = test_kit::match_data::MatchRecord(id, ::Enum::Services::Match::MatchState::FORWARD_RESULT,
                                                       network::core::time::ServerTime::UtcNow());
        test_kit::match_data::SetSides(*match, ME, opponent);
        match->MatchResult = test_kit::match_data::Score(ME, home, opponent, away);
        return match;
    }
    // The one-call read of `packs`.
    void ServePacks(const std::vector<std::shared_ptr<::Message::Services::InventoryItem::PackResponse>>& packs) {
        // As with the teams, the path is built from all identifiers in the given order, so the
        // packs of one request belong in one call. Each pack needs its Identifier set.
        std::vector<std::string> ids;
        for (const auto& pack : packs) ids.push_back(*pack->Identifier);
        services.Cluster().Route(test_kit::inventory::GetPackPath(ids), test_kit::player_data::Answer(packs));
    }
    static std::shared_ptr<::Message::Services::InventoryItem::PackResponse> CoinPack(const std::string& id,
                                                                                   std::uint32_t coins) {
        // Holds a single coin resource, the form that the round container turns into a COINS
        // reward: 500 coins show as COINS with amount 500.
        auto pack = test_kit::inventory::Pack(id);
        test_kit::inventory::AddResource(*pack, test_kit::inventory::Resource(CurrencyType::COIN_ABSOLUTE, coins));
        return pack;
    }

    // Wraps the callback interface: Answer passes a callback to the lambda, which starts the
    // request, and the callback's arguments come back as a tuple. Sign in and register the routes
    // before calling, since the request starts right here.
    std::tuple<RequestStatus, Rounds> GetRounds() {
        return Answer<RequestStatus, Rounds>([](QualificationRequests::RoundsCallback callback) {
            QualificationRequests::RequestGetQualificationRounds(std::move(callback));
        });
    }
    // The identifier is optional, so a test should look at the status and the value separately.
    std::tuple<RequestStatus, std::optional<std::string>> GetNextMatch() {
        return Answer<RequestStatus, std::optional<std::string>>([](QualificationRequests::MatchIdCallback callback) {
            QualificationRequests::RequestGetNextQualificationMatch(std::move(callback));
        });
    }
    RequestStatus Claim() {
        // The callback carries nothing but a status, so the one-element tuple is unpacked here and
        // tests can compare the status directly.
        return std::get<0>(Answer<RequestStatus>([](QualificationRequests::StatusCallback callback) {
            QualificationRequests::RequestClaimNextQualificationMatchReward(std::move(callback));
        }));
    }

    // The league that MyTeamRecord reports for the user. It is changed by AnswerLeague, which
    // keeps it in step with the league document.
    std::string myLeague_ = "Q";
};

}  // namespace client_data::onboarding::test
