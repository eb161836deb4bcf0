// The team information and emblem requests end to end: on the headless loop,
// through the request frame, against the loopback team, player and club
// services and the configuration double. One table over the per-team
// requests with their forms for the user's team, one over the user's-team
// requests, then the configuration answers, the percent rounding, the time
// to full energy and the emblem.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/player_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/team/team.h"
#include "network/config/team/team_document.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/club/facilities.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/squad.h"

namespace client_data::team::requests::test {
namespace {

using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::client_data::AnswerOf;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using test_kit::player_data::Member;
using Outcome = ::Enum::Services::Match::MatchOutcome;
using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;

using test_kit::client_data::CallerOf;

// ---- the answers as text: "<code> <values...>" ----

std::string Text(const std::optional<std::string>& text) { return text.value_or("-"); }
// Covers numbers, booleans and enums. An enum goes through a 64-bit integer, and the unary plus
// promotes small types, so that a one-byte value prints as a number and not as a character: false
// gives "0".
template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
std::string Text(T value) {
    std::ostringstream out;
    out << +static_cast<std::conditional_t<std::is_enum_v<T>, std::int64_t, T>>(value);
    return out.str();
}
// Ticks make the comparison exact. The default date prints as "0", which tells an answer without a
// date from one that gives now.
std::string Text(const DateTime& time) { return std::to_string(time.Ticks()); }
// An absent colour prints as "-", so the default record reads "0 - - -" and cannot be confused
// with empty strings.
std::string Text(const containers::TeamJerseyDataContainer& jersey) {
    return Text(jersey.JerseyPattern) + " " + Text(jersey.PrimaryColor) + " " + Text(jersey.SecondaryColor) + " " +
           Text(jersey.TertiaryColor);
}
std::string Text(const containers::TeamEmblemDataContainer& emblem) {
    return Text(emblem.Shape) + " " + Text(emblem.Symbol) + " " + Text(emblem.MainColor) + " " + Text(emblem.BorderColor);
}
std::string Text(const containers::TeamAverageSkillDataContainer& average) {
    return Text(average.AverageSkill.AchievedSkill()) + " " + Text(average.AverageSkill.ProgressToNextSkill()) + " " +
           Text(average.SkillTier.BorderColor());
}
// A null pointer and an empty list are kept apart, because the requests use both: "null" after a
// refused id or sign-in, "[]" after a failed read.
template <class E>
std::string Text(const std::shared_ptr<std::vector<E>>& values) {
    if (!values) return "null";
    std::string text = "[";
    for (std::size_t i = 0; i < values->size(); ++i) text += (i ? "," : "") + Text((*values)[i]);
    return text + "]";
}

// Runs `request` with a recording callback until it answers; its answer as text.
template <class... Values, class Request>
std::string AnswerText(HeadlessLoop& loop, Request request) {
    // The value types are named by the caller, because a generic callback does not reveal them.
    // The request's own type is deduced, so a function pointer and a lambda both fit.
    const auto answer = AnswerOf<RequestStatus, Values...>(loop, request);
    return std::apply(
        [](const RequestStatus& status, const auto&... values) {
            std::string text = std::to_string(static_cast<int>(status.Code()));
            ((text += " " + Text(values)), ...);
            return text;
        },
        answer);
}

// Sets up the configuration documents that the expected figures are worked out from and serves two
// kinds of team: a complete one and one whose reads fail. Tests serve a team under an id first and
// then ask, since records are cached by id. They drive the requests through `loop` and begin with
// nobody signed in.
class TeamRequestsTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        CachedDataTest::SetUp();
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        config.Answer<::Config::ClientConfig>(test_kit::player_data::ClientWithPreparation());
        auto club = test_kit::player_data::ClubWithFacilityValues();
        club->TrainingFacility->CycleLengthHours = 24;
        test_kit::player_data::AnswerClub(config, club);
        // Tiers by the whole achieved skill: 79 is silver, though its exact average may be gold.
        auto player = test_kit::player_data::SquadPlayerConfig();
        (*player->Skills->SkillTiers)[0]->SkillThreshold = 79.5;
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(player));
        config.Answer<::Config::SimulatorConfig>(
            ::Config::SimulatorConfig::GetResponseFromValue(test_kit::player_data::IdentityEnergySimulator()));
        auto team = std::make_shared<::Config::TeamConfigResponse>();
        team->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        // With three players counted, 88 + 81 + 70 = 239, which gives the expected 79 and a
        // remainder of 2, as 3 x 79 = 237. The exact 79.67 would pass the threshold of 79.5 set
        // above; the whole 79 does not.
        team->AverageSkill->BestPlayers = 3;
        // Two matches, as many as ServeMine stores, so the whole stored streak is expected back.
        team->MatchStreakLength = 2;
        // The four Clear calls that follow drop what earlier tests left in the document caches.
        // Without them a request could be answered from an old document and not from the answers
        // set here.
        config.Answer<::Config::TeamConfig>(team);
        ::Config::ClientConfig::Clear();
        ::Config::PlayerConfig::Clear();
        ::Config::SimulatorConfig::Clear();
        ::Config::TeamConfig::Clear();
    }
    void TearDown() override {
        // The signed-in id is static and would otherwise carry over into the next test, where the
        // signed-out checks would fail.
        callbacks::MyIdentifier::Clear();
        // Each request waits for what it started; the loop goes first.
        CachedDataTest::TearDown();
    }

    // The user's team: three in the field (one injured, a day left), one
    // injured on the bench, one academy player; a stored streak, jersey,
    // emblem, nationality and win streak; a club with one senior training.
    void ServeMine(const std::string& id) {
        // A member's energy and morale count as 1 where they are left out. The field players have
        // 0.5, 1 and 1 energy, the academy player among them, and the bench player stays out of
        // that average. Morale is averaged over all four, 3.5 / 4.
        test_kit::player_data::ServeSquad(
            service, id,
            {{.energy = 0.5, .morale = 0.5, .skill = 81},
             {.skill = 70, .academy = true},
             {.slot = ::Enum::Services::Player::FormationSlot::BENCH, .skill = 88, .injuryLeft = TimeSpan::FromHours(36)},
             {.skill = 60, .injuryLeft = TimeSpan::FromHours(24)}},
            false, {Outcome::WIN, Outcome::LOSS}, [](::Message::Services::Team::TeamResponse& team) {
                team.Nationality = ::Enum::Services::Player::Nationality::FRANCE;
                team.WinStreak = 4;
                team.Jersey = std::make_shared<::Message::Services::Team::JerseyData>();
                team.Jersey->Pattern = ::Enum::Services::Team::JerseyPattern::PATTERN_2;
                // Each colour has a text of its own, here and in the emblem, so two swapped fields
                // would show in the answer.
                team.Jersey->PrimaryColor = "J1";
                team.Jersey->SecondaryColor = "J2";
                team.Jersey->TertiaryColor = "J3";
                team.Emblem = std::make_shared<::Message::Services::Team::EmblemData>();
                team.Emblem->Shape = ::Enum::Services::Team::EmblemShape::SHAPE_3;
                team.Emblem->Symbol = static_cast<::Enum::Services::Team::EmblemSymbol>(7);
                team.Emblem->MainColor = "E1";
                team.Emblem->BorderColor = "E2";
            });
        // Just the senior training adds to the preparation. If the junior one counted as well, the
        // sum of 0.38 would be about 0.44 and the expected 38 would not hold.
        ServeClub(id, {Target::TEAM_SENIORS, Target::TEAM_JUNIORS});
    }
    void ServeClub(const std::string& id, const std::vector<Target>& targets) {
        test_kit::player_data::ServeClubWithTrainings(service, id, targets);
    }
    // A team whose record, players and club all answer 503.
    void ServeGone(const std::string& id) {
        // The requests read different sources: the name needs the team record, the time to full
        // energy the players, the preparation the club too. All three have to fail for one id to
        // serve each row.
        service.Route(test_kit::player_data::GetTeamPath({id}), Reply{.status = 503});
        service.Route(test_kit::player_data::GetPlayerByOwnerPath(id), Reply{.status = 503});
        service.Route(test_kit::player_data::GetClubPath({id}), Reply{.status = 503});
    }
    // Counts the records in the shared map. Other calls add to it, so a test compares two counts
    // and does not expect a fixed number.
    std::size_t TeamsHeld() const { return data::TeamManager::Teams()->GetAll().size(); }

    HeadlessLoop loop;
};

// ---------------------------------------------------------------------------
// One team, and its form for the user's team.

TEST_F(TeamRequestsTest, EachPerTeamRequestAnswersItsReadAndItsChecks) {
    const std::string me = Id("me");
    const std::string gone = Id("gone");
    ServeMine(me);
    ServeGone(gone);
    // These texts are made before a request runs and are compared to the tick, so the test relies
    // on the clock standing still. The twelve hours belong to the player with half his energy
    // missing; the others are full.
    const std::string twelveHours = Text(DateTime::UtcNow() + TimeSpan::FromHours(12));
    const std::string now = Text(DateTime::UtcNow());

    using InTeamCall = std::function<std::string(HeadlessLoop&, TeamInfoRequests::TeamId)>;
    using MyCall = std::function<std::string(HeadlessLoop&)>;
    // One row holds a request's two forms and its expected texts. `mine` and `gone` include the
    // status code, while `defaults` holds just the values, because the loop puts 400 or 401 in
    // front of it.
    struct Row {
        const char* tag;
        InTeamCall inTeam;
        MyCall my;  // empty: no form for the user's team
        std::string mine;
        std::string gone;
        std::string defaults;  // the values after a 400 or a 401
    };
    // The value types are deduced from the signature of the request, so a row names them nowhere.
    // The wrapper hides them behind one function type, which lets requests with different answers
    // share a table.
    const auto inTeam = []<class... V>(void (*request)(TeamInfoRequests::TeamId, std::function<void(RequestStatus, V...)>)) {
        return InTeamCall([request](HeadlessLoop& loop, TeamInfoRequests::TeamId id) {
            return AnswerText<V...>(loop, [&](auto callback) { request(std::move(id), std::move(callback)); });
        });
    };
    const auto my = []<class... V>(void (*request)(std::function<void(RequestStatus, V...)>)) {
        return MyCall([request](HeadlessLoop& loop) { return AnswerText<V...>(loop, request); });
    };
    // For the failing team the time row expects now, because the sum is still made after a failed
    // read. The default date "0" belongs to the refusals, where no reader runs.
    const std::vector<Row> rows{
        {"RequestGetTeamJerseyInTeam", inTeam(&TeamInfoRequests::RequestGetTeamJerseyInTeam), my(&TeamInfoRequests::RequestGetTeamJersey),
         "200 2 J1 J2 J3", "503 0 - - -", "0 - - -"},
        {"RequestGetTeamNameInTeam", inTeam(&TeamInfoRequests::RequestGetTeamNameInTeam), my(&TeamInfoRequests::RequestGetTeamName),
         "200 Team " + me, "503 -", "-"},
        {"RequestGetTeamAverageSkillInTeam", inTeam(&TeamInfoRequests::RequestGetTeamAverageSkillInTeam),
         my(&TeamInfoRequests::RequestGetTeamAverageSkill), "200 79 2 silver", "503 0 0 -", "0 0 -"},
        {"RequestGetNationalityInTeam", inTeam(&TeamInfoRequests::RequestGetNationalityInTeam), my(&TeamInfoRequests::RequestGetNationality),
         "200 " + Text(::Enum::Services::Player::Nationality::FRANCE), "503 0", "0"},
        {"RequestGetWinStreakInTeam", inTeam(&TeamInfoRequests::RequestGetWinStreakInTeam), my(&TeamInfoRequests::RequestGetWinStreak), "200 4",
         "503 0", "0"},
        {"RequestGetMatchStreakInTeam", inTeam(&TeamInfoRequests::RequestGetMatchStreakInTeam), my(&TeamInfoRequests::RequestGetMatchStreak),
         "200 [0,1]", "503 []", "null"},
        // (0.5 + 1 + 1) / 3 x 0.25 + 3.5 / 4 x 0.125 + no injury part + one senior training 0.0625: 0.38.
        {"RequestGetPreparationInTeam", inTeam(&TeamInfoRequests::RequestGetPreparationInTeam), my(&TeamInfoRequests::RequestGetPreparation),
         "200 38", "503 0", "0"},
        {"RequestGetTimeToMaxEnergyInTeam", inTeam(&TeamInfoRequests::RequestGetTimeToMaxEnergyInTeam),
         my(&TeamInfoRequests::RequestGetTimeToMaxEnergy), "200 " + twelveHours, "503 " + now, "0"},
        {"RequestIsBotInTeam", inTeam(&TeamInfoRequests::RequestIsBotInTeam), {}, "200 0", "503 0", "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        // The previous row ended signed in as the user, so the id has to go before the signed-out
        // check.
        callbacks::MyIdentifier::Clear();
        // An empty function object tests false, which skips the row without a form for the user's
        // team.
        if (row.my) {
            EXPECT_EQ(row.my(loop), "401 " + row.defaults) << "signed out";
        }
        const std::size_t held = TeamsHeld();
        // Absent and empty are different values of the optional, and both must be refused in the
        // same way.
        for (const TeamInfoRequests::TeamId& empty : {TeamInfoRequests::TeamId(), TeamInfoRequests::TeamId("")}) {
            EXPECT_EQ(row.inTeam(loop, empty), "400 " + row.defaults);
        }
        // This has to stand before the next two calls, since asking for a real id does make a
        // record.
        EXPECT_EQ(TeamsHeld(), held) << "no team record made for an empty id";
        EXPECT_EQ(row.inTeam(loop, me), row.mine);
        EXPECT_EQ(row.inTeam(loop, gone), row.gone);
        if (row.my) {
            // The user's form is expected to give the same text as the call with the id above,
            // since it forwards to the same request.
            callbacks::MyIdentifier::Set(me);
            EXPECT_EQ(row.my(loop), row.mine) << "the user's team";
        }
    }
}

TEST_F(TeamRequestsTest, TheChecksAnswerUnderTheirTagsAndATwinUnderItsOwn) {
    const std::string id = Id("empty");
    // An empty squad is served for the second half of the test. The first two calls do not reach
    // it, as they are refused before a team is looked up.
    test_kit::player_data::ServeSquad(service, id, {});
    const auto [signedOut, none] =
        AnswerOf<RequestStatus, std::optional<std::string>>(loop, &TeamInfoRequests::RequestGetTeamName);
    EXPECT_EQ(CallerOf(signedOut), "My");
    const auto [badId, empty] = AnswerOf<RequestStatus, std::optional<std::string>>(
        loop, [](auto callback) { TeamInfoRequests::RequestGetTeamNameInTeam("", std::move(callback)); });
    EXPECT_EQ(CallerOf(badId), "RequestGetTeamNameInTeam");

    // A team without players: the smallest duration leaves the dates, which fails the twin.
    callbacks::MyIdentifier::Set(id);
    const auto [failed, time] = AnswerOf<RequestStatus, DateTime>(loop, &TeamInfoRequests::RequestGetTimeToMaxEnergy);
    EXPECT_EQ(failed.Code(), RequestStatus::FAIL.Code());
    // The reader raised before it had a date to give, so the failure answer carries the default
    // one.
    EXPECT_EQ(time, DateTime());
    EXPECT_EQ(CallerOf(failed), "RequestGetTimeToMaxEnergyInTeam");
}

// ---------------------------------------------------------------------------
// The user's team.

TEST_F(TeamRequestsTest, TheUsersTeamRequestsCheckTheSignInInsideTheirTask) {
    const std::string me = Id("me");
    ServeMine(me);
    struct Row {
        const char* tag;
        std::function<std::string(HeadlessLoop&)> call;
        std::string mine;
        std::string defaults;
    };
    // Wraps the requests that answer a single whole number. The one with two figures has a lambda
    // of its own in the table, because its callback has a different type.
    const auto one = [](void (*request)(TeamInfoRequests::IntCallback)) {
        return [request](HeadlessLoop& loop) { return AnswerText<std::int32_t>(loop, request); };
    };
    // The bench player's injury separates the counts. The plain count and the one with the bench
    // give 2; the active lineup and the count with days give 1, for the field player alone. His 24
    // hours left make the one day.
    const std::vector<Row> rows{
        {"RequestGetInjuriesCount", one(&TeamInfoRequests::RequestGetInjuriesCount), "200 2", "0"},
        {"RequestGetInjuriesAndInjuryDaysCount",
         [](HeadlessLoop& loop) { return AnswerText<std::int32_t, std::int32_t>(loop, &TeamInfoRequests::RequestGetInjuriesAndInjuryDaysCount); },
         "200 1 1", "0 0"},
        {"RequestGetInjuryCountInLineupWithBench", one(&TeamInfoRequests::RequestGetInjuryCountInLineupWithBench), "200 2", "0"},
        {"RequestGetInjuryCountInActiveLineup", one(&TeamInfoRequests::RequestGetInjuryCountInActiveLineup), "200 1", "0"},
        {"RequestGetAcademyPlayerCount", one(&TeamInfoRequests::RequestGetAcademyPlayerCount), "200 1", "0"},
        // (0.5 + 1 + 1) / 3
        {"RequestGetTeamAverageEnergy", one(&TeamInfoRequests::RequestGetTeamAverageEnergy), "200 83", "0"},
        // 3.5 / 4 = 0.875, half to even
        {"RequestGetTeamAverageMorale", one(&TeamInfoRequests::RequestGetTeamAverageMorale), "200 88", "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        // Signed out first, then signed in, for each row. The id set by the row before would
        // otherwise answer this one.
        callbacks::MyIdentifier::Clear();
        EXPECT_EQ(row.call(loop), "401 " + row.defaults);
        callbacks::MyIdentifier::Set(me);
        EXPECT_EQ(row.call(loop), row.mine);
    }
    // The table's energy row has already fetched the player configuration. The cache is emptied so
    // that the next request has to fetch it again, which makes the order of fetch and sign-in
    // check visible.
    callbacks::MyIdentifier::Clear();
    ::Config::PlayerConfig::Clear();
    const auto playerConfigReads = [&] {
        std::size_t reads = 0;
        for (const auto& request : config.Service().Requests()) {
            if (request.target.find(::Config::PlayerConfig::PATH) != std::string::npos) ++reads;
        }
        return reads;
    };
    // The service keeps all its requests, including those of the table, so the test compares the
    // count before and after.
    const std::size_t before = playerConfigReads();
    const auto [status, energy] = AnswerOf<RequestStatus, std::int32_t>(loop, &TeamInfoRequests::RequestGetTeamAverageEnergy);
    EXPECT_EQ(CallerOf(status), "RequestGetTeamAverageEnergy") << "from inside the task, not under My";
    EXPECT_EQ(playerConfigReads(), before + 1) << "after the player configuration was fetched";
}

// ---------------------------------------------------------------------------
// Configuration, rounding.

TEST_F(TeamRequestsTest, ConfigurationSharesAndFiguresRoundHalvesToEven) {
    ::Config::ClientConfig::Clear();
    // Both shares are exact in binary, so times 100 they are true halves: 12.5 and 37.5. Rounding
    // halves up would give 13 and 38, rounding them down 12 and 37. The pair 12 and 38 fits just
    // the even rule.
    config.Answer<::Config::ClientConfig>(test_kit::player_data::ClientWithPreparation(
        {.energy = 0.5, .morale = 0, .freeTraining = 0.125, .extraTraining = 0.375, .injury = 0}));
    EXPECT_EQ(AnswerText<std::shared_ptr<std::vector<std::int32_t>>>(loop, &TeamInfoRequests::RequestGetConfigDailyTrainingPreparationAmount),
              "200 [12,38]");
    EXPECT_EQ(AnswerText<std::int32_t>(loop, &TeamInfoRequests::RequestGetFreeTrainingPreparation), "200 12");
    EXPECT_EQ(AnswerText<std::int32_t>(loop, &TeamInfoRequests::RequestGetExtraTrainingPreparation), "200 38");
    EXPECT_EQ(AnswerText<std::uint32_t>(loop, &TeamInfoRequests::RequestGetConfigTeamSkillUpReward), "200 0");

    struct Row {
        double fraction;
        std::string percent;
    };
    int index = 0;
    // The same two halves go through the figures read from a team, which reach the rounding by
    // another path than the configuration shares.
    for (const Row& row : {Row{0.125, "12"}, Row{0.375, "38"}}) {
        SCOPED_TRACE(row.fraction);
        // A fresh id for each row, because a team's record is cached and the second row would
        // otherwise read the first row's figures.
        const std::string id = Id("t" + std::to_string(index++));
        // Preparation: energy x 0.5 and nothing else.
        test_kit::player_data::ServeSquad(service, id, {{.energy = row.fraction * 2, .morale = row.fraction}});
        ServeClub(id, {});
        EXPECT_EQ(AnswerText<std::int32_t>(loop, [&](auto callback) { TeamInfoRequests::RequestGetPreparationInTeam(id, callback); }),
                  "200 " + row.percent);
        callbacks::MyIdentifier::Set(id);
        EXPECT_EQ(AnswerText<std::int32_t>(loop, &TeamInfoRequests::RequestGetTeamAverageMorale), "200 " + row.percent);
        // The average energy needs a team whose energy is the fraction itself, while the team
        // above has twice that. The other letter keeps the two ids apart.
        const std::string energyId = Id("e" + std::to_string(index));
        test_kit::player_data::ServeSquad(service, energyId, {{.energy = row.fraction}});
        callbacks::MyIdentifier::Set(energyId);
        EXPECT_EQ(AnswerText<std::int32_t>(loop, &TeamInfoRequests::RequestGetTeamAverageEnergy), "200 " + row.percent);
    }
}

TEST_F(TeamRequestsTest, AConfigurationThatCannotBeFetchedAnswersItsStatusWithoutTheBody) {
    // SetUp emptied the cache of this document, so the request really has to fetch it and meets
    // the failure.
    config.Reply<::Config::PlayerConfig>(Reply{.status = 503});
    const std::string id = Id("t1");
    // The date is the default "0" here, while a failed team read gives now: without its settings
    // the body that adds the clock never starts.
    EXPECT_EQ(AnswerText<DateTime>(loop, [&](auto callback) { TeamInfoRequests::RequestGetTimeToMaxEnergyInTeam(id, callback); }), "503 0");
    // The counts are unsigned, so a sum of zero means that neither the team nor its players were
    // asked for.
    EXPECT_EQ(Calls(test_kit::player_data::GetTeamPath({id})) + Calls(test_kit::player_data::GetPlayerByOwnerPath(id)), 0u);
}

// ---------------------------------------------------------------------------
// The emblem.

TEST_F(TeamRequestsTest, TheEmblemIsAnsweredAsReadWithoutAnyCheckOfTheId) {
    const std::string me = Id("me");
    ServeMine(me);
    ServeGone(Id("gone"));
    using Emblem = containers::TeamEmblemDataContainer;
    // The id is copied into the call, so one helper serves several ids. It takes an optional, as
    // the request itself does.
    const auto inTeam = [&](std::optional<std::string> id) {
        return AnswerText<Emblem>(loop, [&](auto callback) { TeamEmblemRequests::RequestTeamEmblemInTeam(id, callback); });
    };
    EXPECT_EQ(inTeam(me), "200 3 7 E1 E2");
    EXPECT_EQ(inTeam(Id("gone")), "503 0 0 - -") << "the failure with the default record";
    // This has to run before the id is set below. 800 is the code of FAIL, given by the frame
    // because the body raised before queueing anything.
    EXPECT_EQ(AnswerText<Emblem>(loop, &TeamEmblemRequests::RequestTeamEmblem), "800 0 0 - -")
        << "signed out: the map refuses the absent key";
    callbacks::MyIdentifier::Set(me);
    EXPECT_EQ(AnswerText<Emblem>(loop, &TeamEmblemRequests::RequestTeamEmblem), "200 3 7 E1 E2");
}

}  // namespace
}  // namespace client_data::team::requests::test
