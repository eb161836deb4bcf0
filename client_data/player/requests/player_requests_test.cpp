// The player and skill requests end to end: on the headless loop, through
// the request frame, against the loopback player service and the
// configuration double. Every answer is checked for its thread (the test's,
// the main thread) and its tag.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/account_document.h"
#include "network/messages/game_account/game_account.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/player/requests/skill_requests.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/client.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/contract.h"
#include "network/config/player/player_document.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/contract_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/translation_map.h"
#include "testing/player_data/squad.h"
#include "testing/rules/rule_fixtures.h"

namespace client_data::player::requests::test {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using R = PlayerRequests;
using S = SkillRequests;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using PlayingPosition = ::Enum::Services::Player::PlayingPosition;
using SkillType = ::Enum::Services::Player::SkillType;
using TraitType = ::Enum::Services::Player::PlayerTraitType;
using RecordType = ::Enum::Services::Player::PlayerRecordType;

class PlayerRequestsTest : public test_kit::player_data::CachedDataTest {
public:
    void SetUp() override {
        CachedDataTest::SetUp();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        playerConfig = test_kit::player_data::ContainerPlayerConfig();
        playerConfig->Contract = test_kit::player_data::RenewableContract();
        playerConfig->Contract->MatchRefillCost = 4000000000u;
        ServePlayerConfig();
    }
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        loop.RunWorkers();
        test_kit::cache::DrainDefaultPool();
        test_kit::client_data::ForgetUsers();
        ::Config::AccountConfig::Clear();
        test_kit::player_data::ClearTranslationMap();
        ::Config::PlayerConfig::Clear();
        CachedDataTest::TearDown();
    }

    // Serves playerConfig as it is now; the next request fetches it anew.
    void ServePlayerConfig() {
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(playerConfig));
        ::Config::PlayerConfig::Clear();
    }

    // A servable player with skills, shaped further by `shape`.
    std::shared_ptr<PlayerResponse> Served(const std::string& id,
                                           const std::function<void(PlayerResponse&)>& shape = {}) {
        auto player = Player(id, Id("team"));
        player->Identifier = id;
        test_kit::player_data::GiveSkills(*player, {60, 61, 62, 63, 64, 65, 66, 67, 68, 70},
                                          PlayingPosition::CENTER_FORWARD);
        player->Records = ::Message::Services::Player::PlayerRecords::Create();
        if (shape) shape(*player);
        ServePlayers({player});
        return player;
    }

    // The one answer of `request`, on this thread under `tag`.
    template <class... Values, class Request>
    std::tuple<RequestStatus, Values...> Ask(const std::string& tag, Request request) {
        return test_kit::client_data::TaggedAnswerOf<Values...>(loop, tag, std::move(request));
    }

    // Signs `id` in with `cash` held.
    void SignIn(const std::string& id, std::int64_t cash) {
        config.Answer<::Config::AccountConfig>(std::make_shared<::Config::AccountConfigResponse>());
        callbacks::MyIdentifier::Set(id);
        auto account = std::make_shared<::Message::Services::GameAccount::GameAccountResponse>();
        account->Identifier = id;
        account->Cash = cash;
        ASSERT_TRUE(user::UserManager::MyUser()->TrySetCache(account));
        test_kit::cache::DrainDefaultPool();
    }
    // The cached response of player `id`, or null.
    static std::shared_ptr<PlayerResponse> Cached(const std::string& id) {
        std::shared_ptr<data::PlayerData> player;
        std::shared_ptr<PlayerResponse> response;
        if (!data::PlayerManager::Players()->TryGet(id, player) || !player->TryGetCachedResponse(response)) return nullptr;
        return response;
    }
    // Caches `id` as the service sends it.
    std::shared_ptr<PlayerResponse> CacheServed(const std::string& id, const std::function<void(PlayerResponse&)>& shape = {}) {
        auto player = Served(id, shape);
        const auto [status, name] =
            Ask<std::optional<std::string>>("RequestGetPlayerField", [&](auto c) { R::RequestGetPlayerFirstName(id, c); });
        EXPECT_EQ(Code(status), 200);
        return player;
    }
    // A squad member with every list the player record needs, his main
    // position's average `skill`, then `more`.
    static test_kit::player_data::Member Full(double skill = 50, const std::function<void(PlayerResponse&)>& more = {}) {
        return test_kit::player_data::Member{.shape = [skill, more](PlayerResponse& p) {
            std::array<double, 10> averages;
            averages.fill(skill - 10);
            averages[0] = skill;
            test_kit::player_data::GiveSkills(p, averages, PlayingPosition::CENTER_FORWARD);
            p.Records = ::Message::Services::Player::PlayerRecords::Create();
            if (more) more(p);
        }};
    }
    // The names of the containers in order.
    static std::vector<std::string> Guids(const std::vector<R::PlayerDataContainer>& players) {
        std::vector<std::string> ids;
        for (const auto& player : players) ids.push_back(player.GUID());
        return ids;
    }

    std::shared_ptr<::Config::PlayerConfig> playerConfig;
    HeadlessLoop loop;
};

// ---------------------------------------------------------------------------
// Field getters

TEST_F(PlayerRequestsTest, FieldGettersReadTheirFieldRoundedAndCounted) {
    using Shape = std::function<void(PlayerResponse&)>;
    const auto records = [](std::uint32_t games, double sum, std::vector<std::pair<RecordType, std::uint32_t>> counts) {
        return Shape([=](PlayerResponse& p) {
            p.Records->GamesActiveIn = games;
            p.Records->RatingSum = sum;
            for (const auto& [type, count] : counts) {
                auto record = std::make_shared<::Message::Services::Player::PlayerRecord>();
                record->Type = type;
                record->Count = count;
                p.Records->Records->push_back(std::move(record));
            }
        });
    };
    struct Row {
        const char* name;
        Shape shape;
        std::function<std::string(PlayerRequestsTest&, const std::string&)> ask;
        std::string expected;
    };
    const auto morale = [](double value) { return Shape([value](PlayerResponse& p) { p.Morale = value; }); };
    const auto asInt = [](void (*request)(R::Id, R::Callback<std::int32_t>)) {
        return [request](PlayerRequestsTest& test, const std::string& id) {
            const auto [status, value] = test.Ask<std::int32_t>(std::string(R::FIELD_TAG),
                                                                [&](auto callback) { request(id, callback); });
            return std::to_string(Code(status)) + " " + std::to_string(value);
        };
    };
    const auto rating = [](PlayerRequestsTest& test, const std::string& id) {
        const auto [status, value] =
            test.Ask<float>(std::string(R::FIELD_TAG), [&](auto callback) { R::RequestGetPlayerRating(id, callback); });
        char text[32];
        std::snprintf(text, sizeof text, "%d %.3f", Code(status), static_cast<double>(value));
        return std::string(text);
    };
    const auto text = [](void (*request)(R::Id, R::Callback<std::optional<std::string>>)) {
        return [request](PlayerRequestsTest& test, const std::string& id) {
            const auto [status, value] = test.Ask<std::optional<std::string>>(
                std::string(R::FIELD_TAG), [&](auto callback) { request(id, callback); });
            return std::to_string(Code(status)) + " " + value.value_or("null");
        };
    };
    const std::vector<Row> rows = {
        {"morale 0.125 rounds down to even", morale(0.125), asInt(R::RequestGetPlayerMorale), "200 12"},
        {"morale 0.375 rounds up to even", morale(0.375), asInt(R::RequestGetPlayerMorale), "200 38"},
        {"no games rate 0", records(0, 0, {}), rating, "200 0.000"},
        {"7.25 rates 7.2", records(4, 29, {}), rating, "200 7.200"},
        {"7.75 rates 7.8", records(4, 31, {}), rating, "200 7.800"},
        {"game points count shots that scored",
         records(2, 0, {{RecordType::SHOT_SUCCESS, 1}, {RecordType::SHOT_MISSED, 5}, {RecordType::SHOT_SUCCESS, 1}}),
         asInt(R::RequestGetPlayerGamePoints), "200 2"},
        {"games played", records(9, 0, {}), asInt(R::RequestGetPlayerGamesPlayed), "200 9"},
        {"age", Shape([](PlayerResponse& p) { p.Age = 23; }), asInt(R::RequestGetPlayerAge), "200 23"},
        {"jersey", Shape([](PlayerResponse& p) { p.JerseyNumber = 7; }), asInt(R::RequestGetPlayerJerseyNumber), "200 7"},
        {"first name", Shape(), text(R::RequestGetPlayerFirstName), "200 John"},
        {"last name", Shape(), text(R::RequestGetPlayerLastName), "200 Smith"},
        {"owner", Shape([](PlayerResponse& p) { p.Owner = "club-9"; }), text(R::RequestGetPlayerTeamGUID), "200 club-9"},
    };
    int i = 0;
    for (const Row& row : rows) {
        const std::string id = Id("p" + std::to_string(i++));
        Served(id, row.shape);
        EXPECT_EQ(row.ask(*this, id), row.expected) << row.name;
    }
}

TEST_F(PlayerRequestsTest, PositionGettersKeepTheComfortsOrderAndAverageSkillIsTheMainPositions) {
    const std::string id = Id("p");
    const auto player = Served(id);
    const ::Message::Services::Player::PlayerResponseExtensions::PlayerConfigRecord document(playerConfig);
    for (const auto& [level, request] :
         {std::pair{::Enum::Services::Player::ComfortLevel::GOOD, &R::RequestGetPlayerPlayingPositions},
          std::pair{::Enum::Services::Player::ComfortLevel::NEUTRAL, &R::RequestGetPlayerSuboptimalPlayingPositions}}) {
        const auto fn = request;
        const auto [status, positions] = Ask<std::vector<PlayingPosition>>(
            std::string(R::FIELD_TAG), [&](auto callback) { fn(id, callback); });
        EXPECT_EQ(Code(status), 200);
        const auto expected = ::Message::Services::Player::PlayerResponseExtensions::GetPlayingPositions(
            player, document, level);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(positions, expected);
    }
    const auto [status, average] = Ask<R::AverageSkillDataContainer>(
        std::string(R::FIELD_TAG), [&](auto callback) { R::RequestGetPlayerAverageSkill(id, callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(average.AchievedSkill(), 60) << "CENTER_FORWARD's profile skill";
    EXPECT_EQ(PlayerReads({id}), 1u) << "one fetch while the record is valid";
}

TEST_F(PlayerRequestsTest, FieldGetterValidatesItsIdAndPassesAFailedFetchOn) {
    // An empty id: 400 and null at once, no task, no tracker entry, no record.
    test_kit::client_data::FrameEventRecorder tracking;
    (void)tracking.Deliver();  // whatever earlier requests left queued
    CallbackRecorder<RequestStatus, std::optional<std::string>> recorder;
    R::RequestGetPlayerFirstName(std::string(), recorder.Callback());
    EXPECT_EQ(loop.RunWorkers(), 0u) << "no task";
    loop.Frame();
    EXPECT_EQ(tracking.Deliver(), std::vector<std::string>{}) << "no tracker entry";
    ASSERT_EQ(recorder.Count(), 1u);
    const auto call = recorder.Calls()[0];
    EXPECT_EQ(Code(std::get<0>(call.arguments)), 400);
    EXPECT_EQ(CallerOf(std::get<0>(call.arguments)), "RequestGetPlayerField");
    EXPECT_EQ(std::get<1>(call.arguments), std::nullopt);
    EXPECT_EQ(call.thread, std::this_thread::get_id());
    EXPECT_TRUE(data::PlayerManager::Players()->GetAll().empty());

    // Two getters share one fetch.
    const std::string id = Id("shared");
    Served(id);
    (void)Ask<std::optional<std::string>>("RequestGetPlayerField", [&](auto c) { R::RequestGetPlayerFirstName(id, c); });
    const auto [status, last] =
        Ask<std::optional<std::string>>("RequestGetPlayerField", [&](auto c) { R::RequestGetPlayerLastName(id, c); });
    EXPECT_EQ(last, "Smith");
    EXPECT_EQ(PlayerReads({id}), 1u);

    // A failed fetch: its status and the default value.
    const std::string gone = Id("gone");
    service.Route(test_kit::player_data::GetPlayerPath({gone}), Reply{.status = 503});
    const auto [failed, age] = Ask<std::int32_t>("RequestGetPlayerField", [&](auto c) { R::RequestGetPlayerAge(gone, c); });
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(age, 0);

    // A record without Records: the rating's selector raises, FAIL.
    const std::string bare = Id("bare");
    Served(bare, [](PlayerResponse& p) { p.Records = nullptr; });
    const auto [broken, rating] = Ask<float>("RequestGetPlayerField", [&](auto c) { R::RequestGetPlayerRating(bare, c); });
    EXPECT_EQ(Code(broken), 800);
    EXPECT_EQ(rating, 0.0f);
}

// ---------------------------------------------------------------------------
// The whole player, configuration, traits

TEST_F(PlayerRequestsTest, GetPlayerGivesTheContainerAndAnEmptyIdFails) {
    const std::string id = Id("p");
    Served(id);
    const auto [status, player] =
        Ask<R::PlayerDataContainer>("RequestGetPlayer", [&](auto c) { R::RequestGetPlayer(id, c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(player.GUID(), id);

    const auto [empty, none] =
        Ask<R::PlayerDataContainer>("RequestGetPlayer", [&](auto c) { R::RequestGetPlayer(std::string(), c); });
    EXPECT_EQ(Code(empty), 800);
    EXPECT_EQ(none.GUID(), "");
    EXPECT_EQ(data::PlayerManager::Players()->GetAll().size(), 1u) << "no record for the empty id";
}

TEST_F(PlayerRequestsTest, ConfigurationGettersReadTheDocuments) {
    auto client = std::make_shared<::Config::ClientConfigResponse>();
    client->Training = std::make_shared<::Config::ClientTrainingValues>();
    client->Training->IndividualSkillRecommendThreshold = 6;
    config.Answer<::Config::ClientConfig>(client);
    ::Config::ClientConfig::Clear();

    const auto seasons = Ask<std::int32_t>("RequestGetConfigDefaultContractLengthSeasons",
                                           [](auto c) { R::RequestGetConfigDefaultContractLengthSeasons(c); });
    EXPECT_EQ(Code(std::get<0>(seasons)), 200);
    EXPECT_EQ(std::get<1>(seasons), 2);
    const auto days = Ask<std::int32_t>("RequestGetConfigDefaultContractLengthDays",
                                        [](auto c) { R::RequestGetConfigDefaultContractLengthDays(std::nullopt, c); });
    EXPECT_EQ(Code(std::get<0>(days)), 200);
    EXPECT_EQ(std::get<1>(days), 2) << "two day-long seasons";
    const auto threshold = Ask<std::int32_t>("RequestGetConfigIndividualSkillRecommendThreshold",
                                             [](auto c) { R::RequestGetConfigIndividualSkillRecommendThreshold(c); });
    EXPECT_EQ(Code(std::get<0>(threshold)), 200);
    EXPECT_EQ(std::get<1>(threshold), 6);

    // Seasons of five hours: two are less than half a day, still one day.
    test_kit::player_data::AnswerSeasons(config, {.startTime = platform::time::DateTime::UtcNow(),
                                                  .roundLengthMinutes = 60, .seasonLengthRounds = 4});
    ::Config::LeagueConfig::Clear();
    const auto shortDays = Ask<std::int32_t>("RequestGetConfigDefaultContractLengthDays",
                                             [](auto c) { R::RequestGetConfigDefaultContractLengthDays(std::nullopt, c); });
    EXPECT_EQ(std::get<1>(shortDays), 1);

    // A document failing with 503: 503, no body.
    config.Reply<::Config::PlayerConfig>(Reply{.status = 503});
    ::Config::PlayerConfig::Clear();
    const auto failed = Ask<std::int32_t>("RequestGetConfigDefaultContractLengthSeasons",
                                          [](auto c) { R::RequestGetConfigDefaultContractLengthSeasons(c); });
    EXPECT_EQ(Code(std::get<0>(failed)), 503);
    EXPECT_EQ(std::get<1>(failed), 0);
}

TEST_F(PlayerRequestsTest, TraitDefinitionsFilterAndOrderButTheSingularFindsAnyLevel) {
    playerConfig->PlayerGeneration->TraitTypeLevelList->assign(
        {test_kit::player_data::detail::TraitType(TraitType::MATCH_PERFORMANCE, 2, {0.1}),
         test_kit::player_data::detail::TraitType(TraitType::INJURY, -1, {0.3}),
         test_kit::player_data::detail::TraitType(TraitType::SALARY, 0, {0.4})});
    ServePlayerConfig();

    const auto [status, traits] = Ask<std::vector<R::PlayerTraitDataContainer>>(
        "RequestGetPlayerTraitDefinitions", [](auto c) { R::RequestGetPlayerTraitDefinitions(c); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_EQ(traits.size(), 2u);
    EXPECT_EQ(traits[0].TraitType(), TraitType::SALARY) << "level 0 first";
    EXPECT_EQ(traits[1].TraitType(), TraitType::MATCH_PERFORMANCE);

    const auto [found, injury] = Ask<R::PlayerTraitDataContainer>(
        "RequestGetPlayerTraitDefinition", [](auto c) { R::RequestGetPlayerTraitDefinition(TraitType::INJURY, c); });
    EXPECT_EQ(Code(found), 200);
    EXPECT_EQ(injury.TraitType(), TraitType::INJURY);

    const auto [missing, none] = Ask<R::PlayerTraitDataContainer>(
        "RequestGetPlayerTraitDefinition", [](auto c) { R::RequestGetPlayerTraitDefinition(TraitType::PSYCHE, c); });
    EXPECT_EQ(Code(missing), 704);
    EXPECT_TRUE(none.TraitLevels()->empty());
}

// ---------------------------------------------------------------------------
// Skill reads and skill configuration

TEST_F(PlayerRequestsTest, SkillReadsNeedACachedPlayerAndAnswerFromHisMap) {
    const std::string id = Id("p");
    Served(id);
    // Known only to the service: 704, nothing sent.
    const auto [uncached, skill] = Ask<S::SkillDataContainer>(
        "RequestPlayerSkill", [&](auto c) { S::RequestPlayerSkill(id, SkillType::STAMINA, c); });
    EXPECT_EQ(Code(uncached), 704);
    EXPECT_EQ(PlayerReads({id}), 0u);

    (void)data::PlayerManager::Players()->GetOrCreate(std::optional<std::string>(id));
    const auto [one, stamina] = Ask<S::SkillDataContainer>(
        "RequestPlayerSkill", [&](auto c) { S::RequestPlayerSkill(id, SkillType::STAMINA, c); });
    EXPECT_EQ(Code(one), 200);
    EXPECT_EQ(stamina.GetSkillType(), SkillType::STAMINA);

    const auto [missing, empty] = Ask<S::SkillDataContainer>(
        "RequestPlayerSkill", [&](auto c) { S::RequestPlayerSkill(id, static_cast<SkillType>(999), c); });
    EXPECT_EQ(Code(missing), 800);
    EXPECT_EQ(empty.GetSkillType(), SkillType{});

    const auto [all, skills] =
        Ask<std::vector<S::SkillDataContainer>>("RequestAllPlayerSkills", [&](auto c) { S::RequestAllPlayerSkills(id, c); });
    EXPECT_EQ(Code(all), 200);
    EXPECT_EQ(skills.size(), 20u);

    const auto [category, fitness] = Ask<std::vector<S::SkillDataContainer>>(
        "RequestCategoryPlayerSkills", [&](auto c) { S::RequestCategoryPlayerSkills(id, SkillCategory::FITNESS, c); });
    EXPECT_EQ(Code(category), 200);
    EXPECT_FALSE(fitness.empty());
    for (const auto& entry : fitness) EXPECT_EQ(entry.Category(), SkillCategory::FITNESS);
    EXPECT_EQ(PlayerReads({id}), 1u);

    // A player whose skills hold none of a category.
    const std::string few = Id("few");
    const auto fewSkills = Served(few, [](PlayerResponse& p) { p.Skills->resize(1); });
    (void)data::PlayerManager::Players()->GetOrCreate(std::optional<std::string>(few));
    const SkillCategory other = S::SkillDataContainer::GetSkillCategory((*fewSkills->Skills)[0]->SkillType) ==
                                        SkillCategory::FITNESS
                                    ? SkillCategory::MENTALITY
                                    : SkillCategory::FITNESS;
    const auto [none, noSkills] = Ask<std::vector<S::SkillDataContainer>>(
        "RequestCategoryPlayerSkills", [&](auto c) { S::RequestCategoryPlayerSkills(few, other, c); });
    EXPECT_EQ(Code(none), 200);
    EXPECT_TRUE(noSkills.empty());
}

TEST_F(PlayerRequestsTest, SkillConfigurationCountsTheThresholdAsThePartSays) {
    using P = PlayingPosition;
    playerConfig->Skills->RelevantSkillWeightThreshold = 50;
    auto& weights = *playerConfig->Skills->SkillWeights;
    weights.clear();
    // Defenders: the three back positions; PASSING weighs 50 at each, so
    // its mean for the role is exactly the threshold.
    for (const P position : {P::CENTER_BACK, P::FULL_BACK, P::WING_BACK}) {
        weights.push_back(test_kit::rules::WeightsEntry(position, {{SkillType::PASSING, 50}, {SkillType::HEADING, 60}}));
    }
    ServePlayerConfig();

    const auto [position, atPosition] = Ask<std::vector<SkillType>>(
        "RequestGetConfigSkillTypesRelatedToPlayingPosition",
        [](auto c) { S::RequestGetConfigSkillTypesRelatedToPlayingPosition(P::FULL_BACK, c); });
    EXPECT_EQ(Code(position), 200);
    EXPECT_EQ(atPosition, (std::vector<SkillType>{SkillType::PASSING, SkillType::HEADING})) << "at the threshold counts";

    const auto [role, forRole] = Ask<std::vector<SkillType>>(
        "RequestGetConfigSkillTypesRelatedToRole", [](auto c) { S::RequestGetConfigSkillTypesRelatedToRole(Role::DEFENDER, c); });
    EXPECT_EQ(Code(role), 200);
    std::vector<SkillType> perPosition;
    for (int i = 0; i < 3; ++i) perPosition.insert(perPosition.end(), {SkillType::PASSING, SkillType::HEADING});
    EXPECT_EQ(forRole, perPosition) << "once per position of the role";

    const auto [heading, headingRoles] = Ask<std::vector<Role>>(
        "RequestGetConfigRolesRelatedToSkillType", [](auto c) { S::RequestGetConfigRolesRelatedToSkillType(SkillType::HEADING, c); });
    EXPECT_EQ(Code(heading), 200);
    EXPECT_EQ(headingRoles, std::vector<Role>{Role::DEFENDER});

    const auto [passing, passingRoles] = Ask<std::vector<Role>>(
        "RequestGetConfigRolesRelatedToSkillType", [](auto c) { S::RequestGetConfigRolesRelatedToSkillType(SkillType::PASSING, c); });
    EXPECT_EQ(Code(passing), 902) << "a mean exactly at the threshold is not listed";
    EXPECT_TRUE(passingRoles.empty());
}

// ---------------------------------------------------------------------------
// The squad of a team

TEST_F(PlayerRequestsTest, RosterFollowsTheOwnedListAndCombinesTheStatuses) {
    const std::string team = Id("team");
    test_kit::player_data::ServeSquad(service, team, {Full(40), Full(90), Full(70)});
    const auto [status, players] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(team, c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(Guids(players), (std::vector<std::string>{team + "-p0", team + "-p1", team + "-p2"}));

    // Conversions finishing out of order: the first member's loan answers last.
    const std::string late = Id("late");
    std::vector<test_kit::player_data::Member> members;
    for (int i = 0; i < 3; ++i) {
        const std::string loanId = late + "-loan" + std::to_string(i);
        members.push_back(Full(50, [loanId](PlayerResponse& p) {
            p.Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
            p.Contract->TransferLoan = loanId;
        }));
        auto loan = test_kit::player_data::Loan(loanId, late, late + "-p" + std::to_string(i));
        loan->Timestamp = network::core::time::ServerTime::UtcNow();
        Reply reply = test_kit::player_data::Answer(std::vector{loan});
        reply.delay = std::chrono::milliseconds(i == 0 ? 300 : 0);
        service.Route(test_kit::player_data::GetPlayerLoanPath({loanId}), reply);
    }
    test_kit::player_data::ServeSquad(service, late, members);
    const auto [lateStatus, latePlayers] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(late, c); });
    EXPECT_EQ(Code(lateStatus), 200);
    EXPECT_EQ(Guids(latePlayers), (std::vector<std::string>{late + "-p0", late + "-p1", late + "-p2"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Calls(test_kit::player_data::GetPlayerLoanPath({late + "-loan" + std::to_string(i)})), 1u);
        ASSERT_EQ(latePlayers.size(), 3u);
        EXPECT_EQ(latePlayers[static_cast<std::size_t>(i)].LoanGUID(), late + "-loan" + std::to_string(i));
    }

    // No players: success, an empty array, no bulk read.
    const std::string empty = Id("empty");
    test_kit::player_data::ServeSquad(service, empty, {});
    const std::size_t before = service.RequestCount();
    const auto [none, noPlayers] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(empty, c); });
    EXPECT_EQ(Code(none), 200);
    EXPECT_TRUE(noPlayers.empty());
    EXPECT_EQ(service.RequestCount() - before, 1u) << "the owner's list alone";

    // A team whose list fails: the list's status.
    const std::string gone = Id("gone");
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(gone), Reply{.status = 503});
    const auto [failed, nobody] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(gone, c); });
    EXPECT_EQ(Code(failed), 503);
    EXPECT_TRUE(nobody.empty());

    // Statistics of the same squad: in order, combined statuses.
    const auto [stats, records] = Ask<std::vector<R::PlayerStatDataContainer>>(
        "RequestGetStatsAllPlayersInTeam", [&](auto c) { R::RequestGetStatsAllPlayersInTeam(team, R::PlayerStatType::LIFETIME, c); });
    EXPECT_EQ(Code(stats), 200);
    EXPECT_EQ(records.size(), 3u);
    const auto [statsGone, noRecords] = Ask<std::vector<R::PlayerStatDataContainer>>(
        "RequestGetStatsAllPlayersInTeam", [&](auto c) { R::RequestGetStatsAllPlayersInTeam(gone, R::PlayerStatType::LIFETIME, c); });
    EXPECT_EQ(Code(statsGone), 503);
    EXPECT_TRUE(noRecords.empty());

    // Members that must be fetched again, whose bulk read fails: the group
    // gives no list, the callback its failing status and an empty array.
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<data::PlayerData> member;
        ASSERT_TRUE(data::PlayerManager::Players()->TryGet(team + "-p" + std::to_string(i), member));
        member->ClearCache();
    }
    service.Route(test_kit::player_data::GetPlayerPath({team + "-p0", team + "-p1", team + "-p2"}), Reply{.status = 503});
    const auto [bulkFailed, noMembers] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(team, c); });
    EXPECT_EQ(Code(bulkFailed), 503);
    EXPECT_TRUE(noMembers.empty());
    EXPECT_EQ(PlayerReads({team + "-p0", team + "-p1", team + "-p2"}), 1u);

    // A null id faults in the body.
    const auto [null, nothing] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(std::nullopt, c); });
    EXPECT_EQ(Code(null), 800);

}

TEST_F(PlayerRequestsTest, OwnTeamFormsNeedASignedInUser) {
    const auto [players, none] = Ask<std::vector<R::PlayerDataContainer>>(
        "My", [](auto c) { R::RequestGetAllPlayersInMyTeam(c); });
    EXPECT_EQ(Code(players), 401);
    const auto [loans, noLoans] =
        Ask<std::vector<R::PlayerDataContainer>>("My", [](auto c) { R::RequestGetAllPlayersOnLoanFromMyTeam(c); });
    EXPECT_EQ(Code(loans), 401);
    const auto [claimable, noIds] =
        Ask<std::vector<std::string>>("My", [](auto c) { R::RequestGetAllPlayersWithClaimableSpecialAbilityInMyTeam(c); });
    EXPECT_EQ(Code(claimable), 401);
    const auto [stats, noStats] = Ask<std::vector<R::PlayerStatDataContainer>>(
        "My", [](auto c) { R::RequestGetStatsAllPlayersInMyTeam(R::PlayerStatType::LIFETIME, c); });
    EXPECT_EQ(Code(stats), 401);
    EXPECT_EQ(service.RequestCount(), 0u);

    // Signed in: the user's own team.
    const std::string me = Id("me");
    test_kit::player_data::ServeSquad(service, me, {Full()});
    callbacks::MyIdentifier::Set(me);
    const auto [mine, squad] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [](auto c) { R::RequestGetAllPlayersInMyTeam(c); });
    EXPECT_EQ(Code(mine), 200);
    EXPECT_EQ(Guids(squad), std::vector<std::string>{me + "-p0"});
}

TEST_F(PlayerRequestsTest, LoansCountOnlySignedOnesWithAPlayer) {
    using State = ::Enum::Services::Club::TransferLoanState;
    const std::string team = Id("lender");
    const std::string lent = Id("lent");
    const auto loan = [&](const std::string& id, std::optional<std::string> player, State state) {
        auto made = test_kit::player_data::Loan(Id(id), team, std::move(player), state);
        made->Timestamp = network::core::time::ServerTime::UtcNow();
        return made;
    };
    const std::vector loans = {loan("open", Id("a"), State::OPEN),         loan("signed1", lent, State::SIGNED),
                               loan("expired", Id("b"), State::EXPIRED),   loan("ended", Id("c"), State::ENDED),
                               loan("noplayer", std::string(), State::SIGNED), loan("signed2", lent, State::SIGNED)};
    service.Route(test_kit::player_data::GetPlayerLoanByOwnerPath(team), test_kit::player_data::Answer(loans));
    // The group reads its live loans again in one call.
    service.Route(test_kit::player_data::GetPlayerLoanPath({Id("open"), Id("signed1"), Id("noplayer"), Id("signed2")}),
                  test_kit::player_data::Answer(std::vector{loans[0], loans[1], loans[4], loans[5]}));
    Served(lent);
    const auto [status, players] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersOnLoanFromTeam", [&](auto c) { R::RequestGetAllPlayersOnLoanFromTeam(team, c); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_EQ(Guids(players), (std::vector<std::string>{lent, lent}));
    EXPECT_EQ(players[0].FirstName(), players[1].FirstName());
    EXPECT_EQ(players[0].AverageSkill().UnconvertedSkillAverage(), players[1].AverageSkill().UnconvertedSkillAverage());
}

TEST_F(PlayerRequestsTest, ClaimableAbilitiesPassTheTeamSearchOn) {
    const std::string team = Id("team");
    const auto slot = [](std::uint32_t required) {
        return [required](PlayerResponse& p) {
            p.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>>(
                1, test_kit::player_data::UnclaimedSlot(required));
        };
    };
    test_kit::player_data::ServeSquad(service, team,
                                      {Full(50, slot(60)), Full(50, slot(40))});
    const auto [status, ids] = Ask<std::vector<std::string>>(
        "RequestGetAllPlayersWithClaimableSpecialAbilityInTeam",
        [&](auto c) { R::RequestGetAllPlayersWithClaimableSpecialAbilityInTeam(team, c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(ids, std::vector<std::string>{team + "-p1"});
}

// ---------------------------------------------------------------------------
// Contract, match allowance, conversion

TEST_F(PlayerRequestsTest, RenewalChecksTheLengthAndTheCashBeforeItCalls) {
    const std::string renewPath = "/api/player/renewplayercontract";
    auto& options = *playerConfig->Contract->RenewContractDurations;
    options[0]->ContractCostModifier = 0.25;  // one season, a day
    auto ten = std::make_shared<::Config::PlayerContractSeasonValues>();
    ten->DurationSeasons = 10;
    ten->ContractCostModifier = 0.5;
    options.push_back(ten);
    ServePlayerConfig();

    struct Row {
        const char* name;
        std::int32_t salary;
        std::uint32_t seasons;
        std::int64_t cash;
        int code;
        std::optional<std::int64_t> missing;
        bool calls;
    };
    const std::vector<Row> rows = {
        {"a length not offered", 100, 3, 1000000, 400, std::nullopt, false},
        {"1000 + 500 is one short", 100, 10, 1499, 702, 1, false},
        {"1000 + 500 paid", 100, 10, 1500, 200, std::nullopt, true},
        {"3 + 0.75 dropped, short", 3, 1, 2, 702, 1, false},
        {"3 + 0.75 dropped, paid", 3, 1, 3, 200, std::nullopt, true},
        {"no salary, no cost", 0, 10, 0, 200, std::nullopt, true},
    };
    int i = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string id = Id("renew" + std::to_string(i));
        SignIn(Id("me" + std::to_string(i++)), row.cash);
        CacheServed(id, [&](PlayerResponse& p) { p.DailySalary = row.salary; });
        auto renewed = Player(id, Id("team"));
        renewed->Identifier = id;
        renewed->JerseyNumber = 42;
        renewed->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromMinutes(1);
        service.Route(renewPath, test_kit::player_data::Answer(std::vector{renewed}));
        const std::size_t calls = Calls(renewPath);

        const auto [status] = Ask<>("RequestExtendContract", [&](auto c) { R::RequestExtendContract(id, row.seasons, c); });
        EXPECT_EQ(Code(status), row.code);
        std::int64_t missing = 0;
        EXPECT_EQ(status.TryGetValue("currency_amount", missing), row.missing.has_value());
        if (row.missing) {
            EXPECT_EQ(missing, *row.missing);
        }
        EXPECT_EQ(Calls(renewPath) - calls, row.calls ? 1u : 0u);
        if (row.calls) {
            EXPECT_NE(Bodies(renewPath).back().find("\"durationseasons\":" + std::to_string(row.seasons)), std::string::npos)
                << Bodies(renewPath).back();
        }
        ASSERT_NE(Cached(id), nullptr);
        EXPECT_EQ(Cached(id)->JerseyNumber, row.calls ? 42 : 0) << "the answer is stored";
    }
}

TEST_F(PlayerRequestsTest, RenewalRefusesAnOlderAnswerAndKeepsTheCacheOnFailure) {
    const std::string renewPath = "/api/player/renewplayercontract";
    SignIn(Id("me"), 1000000);
    const std::string id = Id("p");
    CacheServed(id, [](PlayerResponse& p) { p.DailySalary = 1; });
    auto older = Player(id, Id("team"));
    older->Identifier = id;
    older->JerseyNumber = 42;
    older->Timestamp = network::core::time::ServerTime::UtcNow() - platform::time::TimeSpan::FromHours(1);
    service.Route(renewPath, test_kit::player_data::Answer(std::vector{older}));
    const auto [status] = Ask<>("RequestExtendContract", [&](auto c) { R::RequestExtendContract(id, 2, c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(Cached(id)->JerseyNumber, 0) << "an older answer is refused";

    service.Route(renewPath, Reply{.status = 503});
    const auto before = Cached(id);
    const auto [failed] = Ask<>("RequestExtendContract", [&](auto c) { R::RequestExtendContract(id, 2, c); });
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(Cached(id), before);
}

TEST_F(PlayerRequestsTest, RenewalStoresTheAnswerWithTheUsersAliases) {
    const std::string me = Id("me");
    const std::string club = Id("club");
    SignIn(me, 1000000);
    service.Route(test_kit::player_data::GetTeamAliasPath(me),
                  test_kit::player_data::TeamAliasAnswer(me, {test_kit::player_data::Alias(club, std::nullopt,
                                                                                           ::Enum::Services::Player::Nationality::FRANCE)}));
    service.Route(test_kit::player_data::GET_PLAYER_NAME_ALIAS_PATH, test_kit::player_data::NameAliasAnswer({"Jean"}));
    const std::string id = Id("p");
    CacheServed(id, [](PlayerResponse& p) { p.DailySalary = 1; });
    team::data::TeamManager::SetAliases(std::make_shared<team::aliases::TeamAliasCollectionData>(me));

    auto renewed = Player(id, club);
    renewed->Identifier = id;
    renewed->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromMinutes(1);
    service.Route("/api/player/renewplayercontract", test_kit::player_data::Answer(std::vector{renewed}));
    const auto [status] = Ask<>("RequestExtendContract", [&](auto c) { R::RequestExtendContract(id, 2, c); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_NE(Cached(id), nullptr);
    EXPECT_EQ(Cached(id)->Nationality, ::Enum::Services::Player::Nationality::FRANCE) << "the owner's alias applied";
    team::data::TeamManager::SetAliases(nullptr);
}

TEST_F(PlayerRequestsTest, MatchesCostTheRefillAndATopUpOfAnUncachedPlayerStoresNothing) {
    const auto [status, cost] =
        Ask<std::int64_t>("RequestGetAddMatchesCost", [](auto c) { R::RequestGetAddMatchesCost(c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(cost, 4000000000LL) << "widened, not wrapped";

    const std::string id = Id("external");
    auto answer = Player(id, Id("team"));
    answer->Identifier = id;
    service.Route("/api/player/addmatchesexternalplayer/" + id, test_kit::player_data::Answer(std::vector{answer}));
    service.Route("/api/player/convertplayertoexternal/" + id, test_kit::player_data::Answer(std::vector{answer}));

    SignIn(Id("poor"), 3999999999LL);
    const auto [short_] = Ask<>("RequestAddMatches", [&](auto c) { R::RequestAddMatches(id, c); });
    EXPECT_EQ(Code(short_), 702);
    EXPECT_EQ(Calls("/api/player/addmatchesexternalplayer/" + id), 0u);

    SignIn(Id("rich"), 4000000000LL);
    const auto [added] = Ask<>("RequestAddMatches", [&](auto c) { R::RequestAddMatches(id, c); });
    EXPECT_EQ(Code(added), 200);
    EXPECT_EQ(Calls("/api/player/addmatchesexternalplayer/" + id), 1u);
    const auto [converted] = Ask<>("RequestConvertPlayer", [&](auto c) { R::RequestConvertPlayer(id, c); });
    EXPECT_EQ(Code(converted), 200);
    std::shared_ptr<data::PlayerData> none;
    EXPECT_FALSE(data::PlayerManager::Players()->TryGet(id, none)) << "no record is created";
}

TEST_F(PlayerRequestsTest, ConversionClearsTheSignedInRosterOnlyOnSuccess) {
    const std::string me = Id("me");
    test_kit::player_data::ServeSquad(service, me, {Full(), Full()});
    callbacks::MyIdentifier::Set(me);
    const std::string ownerList = test_kit::player_data::GetPlayerByOwnerPath(me);
    const auto roster = [&] {
        const auto [status, players] = Ask<std::vector<R::PlayerDataContainer>>(
            "RequestGetAllPlayersInTeam", [](auto c) { R::RequestGetAllPlayersInMyTeam(c); });
        EXPECT_EQ(Code(status), 200);
        return players.size();
    };
    EXPECT_EQ(roster(), 2u);
    EXPECT_EQ(Calls(ownerList), 1u);

    const std::string id = me + "-p0";
    const std::string convertPath = "/api/player/convertplayertoexternal/" + id;
    service.Route(convertPath, Reply{.status = 503});
    const auto [failed] = Ask<>("RequestConvertPlayer", [&](auto c) { R::RequestConvertPlayer(id, c); });
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(roster(), 2u);
    EXPECT_EQ(Calls(ownerList), 1u) << "a failed conversion clears nothing";

    auto answer = Player(id, Id("elsewhere"));
    Full().shape(*answer);
    answer->Identifier = id;
    answer->JerseyNumber = 42;
    answer->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromMinutes(1);
    service.Route(convertPath, test_kit::player_data::Answer(std::vector{answer}));
    const auto [converted] = Ask<>("RequestConvertPlayer", [&](auto c) { R::RequestConvertPlayer(id, c); });
    EXPECT_EQ(Code(converted), 200);
    EXPECT_EQ(Cached(id)->JerseyNumber, 42);
    (void)roster();
    EXPECT_EQ(Calls(ownerList), 2u) << "fetched again on the next read";

    // An answer arriving after a logout's clear is not stored.
    Reply held = test_kit::player_data::Answer(std::vector{answer});
    held.hold = true;
    service.Route(convertPath, held);
    CallbackRecorder<RequestStatus> recorder;
    R::RequestConvertPlayer(id, recorder.Callback());
    EXPECT_TRUE(test_kit::client_data::TickUntil(loop.Pump(), [&] { return service.InFlight() == 1; },
                                                 [&] { loop.RunWorkers(); }));
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Release();
    EXPECT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(Code(std::get<0>(recorder.Calls()[0].arguments)), 200);
    EXPECT_EQ(Cached(id), nullptr);
}

// ---------------------------------------------------------------------------
// Readers

TEST_F(PlayerRequestsTest, ReadersPassTheirBuildersOnUnderTheirOwnTags) {
    test_kit::player_data::AnswerClub(config, test_kit::player_data::ClubWithFacilityValues());
    const std::string id = Id("p");
    Served(id, [](PlayerResponse& p) {
        p.Owner = std::nullopt;
        p.Records->GamesActiveIn = 3;
        auto group = std::make_shared<::Message::Services::Player::PlayerRecordsGroup>();
        group->RecordsLeague = ::Message::Services::Player::PlayerRecords::Create();
        group->RecordsChallenge = ::Message::Services::Player::PlayerRecords::Create();
        group->RecordsLeague->GamesActiveIn = 2;
        group->RecordsChallenge->GamesActiveIn = 5;
        p.SeasonRecords = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecordsGroup>>>(1, group);
    });
    const auto stat = [&](const std::string& tag, auto request) {
        const auto [status, record] = Ask<R::PlayerStatDataContainer>(tag, request);
        EXPECT_EQ(Code(status), 200) << tag;
        return record.GamesPlayed();
    };
    const auto current = stat("RequestGetCurrentSeasonStats", [&](auto c) { R::RequestGetCurrentSeasonStats(id, c); });
    const auto lifetime = stat("RequestGetLifetimeStats", [&](auto c) { R::RequestGetLifetimeStats(id, c); });
    EXPECT_EQ(current, 7);
    EXPECT_EQ(lifetime, 3);
    EXPECT_EQ(stat("RequestGetStatsPlayer", [&](auto c) { R::RequestGetStatsPlayer(id, R::PlayerStatType::SEASONAL_ALL, c); }),
              current);
    EXPECT_EQ(stat("RequestGetStatsPlayer", [&](auto c) { R::RequestGetStatsPlayer(id, R::PlayerStatType::LIFETIME, c); }),
              lifetime);

    // Without a contract the contract builders answer 704, in full.
    const auto [contract, none] =
        Ask<R::PlayerContractDataContainer>("RequestGetContract", [&](auto c) { R::RequestGetContract(id, c); });
    EXPECT_EQ(Code(contract), 704);
    const auto [extend, noOffer] = Ask<R::PlayerContractExtendDataContainer>(
        "RequestGetContractExtend", [&](auto c) { R::RequestGetContractExtend(id, c); });
    EXPECT_EQ(Code(extend), 704);
    const auto [listing, noRange] = Ask<R::PlayerContractTransferListingDataContainer>(
        "RequestGetContractTransferListing", [&](auto c) { R::RequestGetContractTransferListing(id, c); });
    EXPECT_EQ(Code(listing), 704);
    const auto [history, noHistory] = Ask<std::vector<R::PlayerContractDataContainer>>(
        "RequestGetContractHistory", [&](auto c) { R::RequestGetContractHistory(id, c); });
    EXPECT_EQ(Code(history), 704);
    const auto [seasons, groups] = Ask<std::vector<R::PlayerStatDataContainer>>(
        "RequestGetAllSeasonalStats", [&](auto c) { R::RequestGetAllSeasonalStats(id, false, c); });
    EXPECT_EQ(Code(seasons), 200);
    EXPECT_EQ(groups.size(), 1u);
    const auto [rating, noEntries] = Ask<R::PlayerRatingHistoryDataContainer>(
        "RequestGetRatingHistory", [&](auto c) { R::RequestGetRatingHistory(id, c); });
    EXPECT_EQ(Code(rating), 200) << "a player without owner has no entries";
}

// ---------------------------------------------------------------------------
// The analysis and the readings over more than one field

// A squad member whose analysis runs (progress toward stage 1 ending in two
// hours on the server clock), named `firstName`.
test_kit::player_data::Member Analysing(std::string firstName) {
    return test_kit::player_data::Member{.shape = [firstName](PlayerResponse& p) {
        namespace P = ::Message::Services::Player;
        p.FirstName = firstName;
        p.Analysis = std::make_shared<P::AnalysisData>();
        p.Analysis->Progress = std::make_shared<P::AnalysisProgressData>();
        p.Analysis->Progress->TargetStage = 1;
        p.Analysis->Progress->End = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromHours(2);
    }};
}

TEST_F(PlayerRequestsTest, ThePlayerUnderAnalysisIsTheFirstAnalysingMemberInTheTeamsOrder) {
    const auto firstName = [this] {
        const auto [status, name] = Ask<R::Id>("RequestGetCurrentlyAnalysingPlayerFirstName",
                                               [](auto c) { R::RequestGetCurrentlyAnalysingPlayerFirstName(c); });
        return std::to_string(Code(status)) + " " + name.value_or("<none>");
    };
    test_kit::logging::LogCapture::Instance().Clear();
    EXPECT_EQ(firstName(), "800 <none>") << "without the user's team";
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
        "Can't get currently analysing player: MyTeam is null"));

    const std::string me = Id("me");
    SignIn(me, 0);
    test_kit::player_data::ServeSquad(service, me, {Full(), Analysing("Ann"), Analysing("Bea")});
    EXPECT_EQ(firstName(), "200 Ann");
    const auto [last, lastName] = Ask<R::Id>("RequestGetCurrentlyAnalysingPlayerLastName",
                                             [](auto c) { R::RequestGetCurrentlyAnalysingPlayerLastName(c); });
    EXPECT_EQ(lastName, "Smith");
    const auto [development, record] = Ask<R::PlayerAnalysisDataContainer>(
        "RequestGetCurrentlyAnalysingPlayerDevelopment", [](auto c) { R::RequestGetCurrentlyAnalysingPlayerDevelopment(c); });
    EXPECT_EQ(Code(development), 200);

    network::cache::registry::CacheManager::ClearAllCaches();
    SignIn(me, 0);
    test_kit::player_data::ServeSquad(service, me, {Full(), Full()});
    EXPECT_EQ(firstName(), "704 <none>") << "nobody is analysed";
    const std::size_t sent = service.Requests().size();
    const auto [finish] = Ask<>("RequestFinishAnalysis", [](auto c) { R::RequestFinishAnalysis(c); });
    EXPECT_EQ(Code(finish), 704);
    EXPECT_EQ(service.Requests().size(), sent) << "nothing is sent without a player under analysis";
}

TEST_F(PlayerRequestsTest, AMemberWhoseRecordCannotBeReadIsPassedOver) {
    // Analysing, but out of date as soon as stored: the list's bulk read
    // fetches him once more, then his own read fetches again and fails.
    const auto unreadable = [](std::string firstName) {
        test_kit::player_data::Member member = Analysing(std::move(firstName));
        const auto analysing = member.shape;
        member.shape = [analysing](PlayerResponse& p) {
            analysing(p);
            p.Timestamp = network::core::time::ServerTime::UtcNow() - platform::time::TimeSpan::FromHours(2);
            p.Analysis->Progress->End = network::core::time::ServerTime::UtcNow() - platform::time::TimeSpan::FromHours(1);
        };
        return member;
    };
    const struct {
        const char* name;
        std::vector<test_kit::player_data::Member> squad;
        std::size_t unreadableIndex;
        std::string answer;
    } cases[] = {
        {"another member is under analysis", {unreadable("Ann"), Analysing("Bea")}, 0, "200 Bea"},
        {"nobody else", {Full(), unreadable("Ann")}, 1, "704 <none>"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        network::cache::registry::CacheManager::ClearAllCaches();
        const std::string me = Id("me" + std::to_string(&row - cases));
        SignIn(me, 0);
        test_kit::player_data::ServeSquad(service, me, row.squad);
        const std::string id = me + "-p" + std::to_string(row.unreadableIndex);
        const std::string path = test_kit::player_data::GetPlayerPath({id});
        const auto stale = test_kit::player_data::MemberRecord(id, me, row.squad[row.unreadableIndex]);
        service.Route(path, std::vector<Reply>{test_kit::player_data::Answer(std::vector{stale}), Reply{.status = 503}});
        const auto [status, name] = Ask<R::Id>("RequestGetCurrentlyAnalysingPlayerFirstName",
                                               [](auto c) { R::RequestGetCurrentlyAnalysingPlayerFirstName(c); });
        EXPECT_EQ(std::to_string(Code(status)) + " " + name.value_or("<none>"), row.answer);
        EXPECT_EQ(Calls(path), 2u) << "the bulk read and his own";
    }
}

TEST_F(PlayerRequestsTest, EachActionSendsItsCallAndStoresTheAnsweredPlayer) {
    const std::string me = Id("me");
    SignIn(me, 0);
    test_kit::player_data::ServeSquad(service, me, {Analysing("Ann")});
    const std::string id = me + "-p0";
    struct Row {
        const char* tag;
        std::string path;
        std::function<void(R::StatusCallback)> request;
        std::vector<std::string> inBody;
    };
    const std::vector<Row> rows{
        {"RequestStartAnalysis", "/api/player/analyseplayer/" + id, [id](auto c) { R::RequestStartAnalysis(id, c); }, {}},
        {"RequestClaimAnalysisProgress", "/api/player/claimanalysisprogress/" + id,
         [id](auto c) { R::RequestClaimAnalysisProgress(id, c); }, {}},
        {"RequestFinishAnalysis", "/api/player/finishanalyseplayer/" + id, [](auto c) { R::RequestFinishAnalysis(c); }, {}},
        {"RequestClaimSpecialAbility", "/api/player/claimspecialability",
         [id](auto c) { R::RequestClaimSpecialAbility(id, 2, c); }, {"\"id\":\"" + id + "\"", "\"slotindex\":2"}},
        {"RequestFinishPlayingPositionRespec", "/api/player/respecplayingposition/" + id,
         [id](auto c) { R::RequestFinishPlayingPositionRespec(id, c); }, {}},
    };
    int jersey = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        // A refusal leaves the cached record as it was.
        service.Route(row.path, Reply{.status = 503});
        const std::shared_ptr<PlayerResponse> before = Cached(id);
        const auto [refused] = Ask<>(row.tag, row.request);
        EXPECT_EQ(Code(refused), 503);
        EXPECT_EQ(Cached(id), before);

        auto answer = test_kit::player_data::MemberRecord(id, me, Analysing("Ann"));
        answer->JerseyNumber = ++jersey;
        answer->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromMinutes(jersey);
        service.Route(row.path, test_kit::player_data::Answer(std::vector{answer}));
        const auto [done] = Ask<>(row.tag, row.request);
        EXPECT_EQ(Code(done), 200);
        ASSERT_NE(Cached(id), nullptr);
        EXPECT_EQ(Cached(id)->JerseyNumber, jersey) << "the answered record is stored";
        const std::vector<std::string> bodies = Bodies(row.path);
        ASSERT_FALSE(bodies.empty());
        for (const std::string& part : row.inBody) EXPECT_NE(bodies.back().find(part), std::string::npos) << bodies.back();
    }

    // An answer arriving after a logout's clear is not stored.
    const std::string other = Id("other");
    auto answer = test_kit::player_data::MemberRecord(other, me, Full());
    Reply held = test_kit::player_data::Answer(std::vector{answer});
    held.hold = true;
    service.Route("/api/player/analyseplayer/" + other, held);
    CallbackRecorder<RequestStatus> recorder;
    R::RequestStartAnalysis(other, recorder.Callback());
    EXPECT_TRUE(test_kit::client_data::TickUntil(loop.Pump(), [&] { return service.InFlight() == 1; },
                                                 [&] { loop.RunWorkers(); }));
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Release();
    EXPECT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    EXPECT_EQ(Cached(other), nullptr);
}

TEST_F(PlayerRequestsTest, TheFreeAnalysisIsRefusedSignedOutAndOtherwiseTheTeamsSearch) {
    const auto [signedOut, none] = Ask<R::Id>("RequestGetPlayerGUIDWithAvailableFreeAnalysis",
                                              [](auto c) { R::RequestGetPlayerGUIDWithAvailableFreeAnalysis(c); });
    EXPECT_EQ(Code(signedOut), 401);
    EXPECT_EQ(none, std::nullopt);

    const std::string me = Id("me");
    SignIn(me, 0);
    test_kit::player_data::Member free = Full(50, [](PlayerResponse& p) {
        namespace P = ::Message::Services::Player;
        p.Analysis = std::make_shared<P::AnalysisData>();
        p.Analysis->Special = std::make_shared<P::AnalysisSpecialData>();
        p.Analysis->Special->FreeAnalysis = true;
    });
    test_kit::player_data::ServeSquad(service, me, {Full(), free});
    const auto [status, id] = Ask<R::Id>("RequestGetPlayerGUIDWithAvailableFreeAnalysis",
                                         [](auto c) { R::RequestGetPlayerGUIDWithAvailableFreeAnalysis(c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(id, me + "-p1");
}

TEST_F(PlayerRequestsTest, TheEnergyInWholePercentRoundedHalfToEven) {
    struct Row {
        double energy;
        int percent;
    };
    for (const Row& row : {Row{1.0, 100}, Row{0.125, 12}, Row{0.135, 14}, Row{0.5, 50}}) {
        SCOPED_TRACE(row.energy);
        const std::string id = Id("p" + std::to_string(row.percent));
        Served(id, [&row](PlayerResponse& p) { p.Energy = row.energy; });
        const auto [status, percent] = Ask<std::int32_t>("RequestGetPlayerEnergy", [&](auto c) { R::RequestGetPlayerEnergy(id, c); });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(percent, row.percent);
    }
    const std::string missing = Id("missing");
    service.Route(test_kit::player_data::GetPlayerPath({missing}), Reply{.status = 503});
    const auto [failed, zero] =
        Ask<std::int32_t>("RequestGetPlayerEnergy", [&](auto c) { R::RequestGetPlayerEnergy(missing, c); });
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(zero, 0);
}

TEST_F(PlayerRequestsTest, ReadingsOverSeveralFieldsPassTheirReadsOn) {
    namespace P = ::Message::Services::Player;
    const std::string id = Id("p");
    Served(id, [](PlayerResponse& p) {
        auto effect = std::make_shared<P::StatusEffectData>();
        effect->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
        p.StatusEffects = std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>(1, effect);
        p.Contract = std::make_shared<P::PlayerContract>();
        p.Contract->ContractType = ::Enum::Services::Player::PlayerContractType::JUNIOR;
    });
    const auto [effects, list] = Ask<std::vector<R::StatusEffectDataContainer>>(
        "RequestGetPlayerStatusEffects", [&](auto c) { R::RequestGetPlayerStatusEffects(id, c); });
    EXPECT_EQ(Code(effects), 200);
    ASSERT_EQ(list.size(), 1u);
    const auto [academy, isAcademy] =
        Ask<bool>("RequestGetIsAcademyPlayer", [&](auto c) { R::RequestGetIsAcademyPlayer(id, c); });
    EXPECT_EQ(Code(academy), 200);
    EXPECT_TRUE(isAcademy) << "a junior contract";
    const auto [skills, map] = Ask<R::SkillMap>("RequestGetPlayerSkills", [&](auto c) { R::RequestGetPlayerSkills(id, c); });
    EXPECT_EQ(Code(skills), 200);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->empty());
    const auto [development, record] = Ask<R::PlayerAnalysisDataContainer>(
        "RequestGetPlayerDevelopment", [&](auto c) { R::RequestGetPlayerDevelopment(id, c); });
    EXPECT_EQ(Code(development), 200);

    const std::string plain = Id("plain");
    Served(plain);
    const auto [none, empty] = Ask<std::vector<R::StatusEffectDataContainer>>(
        "RequestGetPlayerStatusEffects", [&](auto c) { R::RequestGetPlayerStatusEffects(plain, c); });
    EXPECT_EQ(Code(none), 200);
    EXPECT_TRUE(empty.empty());
    const std::string missing = Id("missing");
    service.Route(test_kit::player_data::GetPlayerPath({missing}), Reply{.status = 503});
    const auto [failed, nothing] = Ask<std::vector<R::StatusEffectDataContainer>>(
        "RequestGetPlayerStatusEffects", [&](auto c) { R::RequestGetPlayerStatusEffects(missing, c); });
    EXPECT_EQ(Code(failed), 503);
    EXPECT_TRUE(nothing.empty());
}

TEST_F(PlayerRequestsTest, AJerseyOfTheOwnersTeamAndOfTheSignedInTeamForAPlayerWithoutOwner) {
    namespace T = ::Message::Services::Team;
    const std::string me = Id("me");
    const std::string owner = Id("owner");
    const auto serveTeam = [this](const std::string& teamId, const std::string& color) {
        auto team = test_kit::player_data::Team(teamId, "Team");
        team->Timestamp = network::core::time::ServerTime::UtcNow();
        team->Jersey = std::make_shared<T::JerseyData>();
        team->Jersey->PrimaryColor = color;
        service.Route(test_kit::player_data::GetTeamPath({teamId}), test_kit::player_data::Answer(std::vector{team}));
    };
    serveTeam(me, "#111111");
    serveTeam(owner, "#222222");
    const std::string owned = Id("owned");
    const std::string free = Id("free");
    Served(owned, [&owner](PlayerResponse& p) { p.Owner = owner; });
    Served(free, [](PlayerResponse& p) { p.Owner = ""; });
    SignIn(me, 0);
    struct Row {
        std::string player;
        int code;
        std::optional<std::string> color;
    };
    const std::string missing = Id("missing");
    service.Route(test_kit::player_data::GetPlayerPath({missing}), Reply{.status = 503});
    for (const Row& row : {Row{owned, 200, "#222222"}, Row{free, 200, "#111111"}, Row{missing, 503, std::nullopt}}) {
        SCOPED_TRACE(row.player);
        const auto [status, jersey] = Ask<team::containers::TeamJerseyDataContainer>(
            "RequestGetTeamJerseyOfPlayer", [&](auto c) { R::RequestGetTeamJerseyOfPlayer(row.player, c); });
        EXPECT_EQ(Code(status), row.code);
        EXPECT_EQ(jersey.PrimaryColor, row.color);
    }
    service.Route(test_kit::player_data::GetTeamPath({owner}), Reply{.status = 502});
    network::cache::registry::CacheManager::ClearAllCaches();
    SignIn(me, 0);
    Served(owned, [&owner](PlayerResponse& p) { p.Owner = owner; });
    const auto [failed, empty] = Ask<team::containers::TeamJerseyDataContainer>(
        "RequestGetTeamJerseyOfPlayer", [&](auto c) { R::RequestGetTeamJerseyOfPlayer(owned, c); });
    EXPECT_EQ(Code(failed), 502);
    EXPECT_EQ(empty, team::containers::TeamJerseyDataContainer());
}

}  // namespace
}  // namespace client_data::player::requests::test
