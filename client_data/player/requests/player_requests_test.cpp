// The player and skill requests end to end: on the headless loop, through
// the request frame, against the loopback player service and the
// configuration double. Every answer is checked for its thread (the test's,
// the main thread) and its tag.
// The field, position and configuration getters and the skills.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/player/requests/player_requests_fixture.h"

namespace client_data::player::requests::test {
namespace {

// ---------------------------------------------------------------------------
// Field getters

TEST_F(PlayerRequestsTest, FieldGettersReadTheirFieldRoundedAndCounted) {
    using Shape = std::function<void(PlayerResponse&)>;
    // Each pair in counts becomes a record of its own, so one type may appear twice in the list.
    // The game points row depends on that: taking just the first match would give 1, and adding
    // the missed shots would give 7.
    const auto records = [](std::uint32_t games, double sum, std::vector<std::pair<RecordType, std::uint32_t>> counts) {
        // Captures by copy because the shape is stored in the table and runs long after the
        // arguments of this call are gone.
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
    // Answers are compared as text, "status value", so getters of integers, floats and optional
    // strings fit one table. ask receives the fixture as an argument because the lambdas that
    // build it do not capture the test.
    struct Row {
        const char* name;
        Shape shape;
        std::function<std::string(PlayerRequestsTest&, const std::string&)> ask;
        std::string expected;
    };
    const auto morale = [](double value) { return Shape([value](PlayerResponse& p) { p.Morale = value; }); };
    // Takes a plain function pointer and returns the closure that asks through it. Every field
    // getter answers under the shared FIELD_TAG, not under a tag of its own name.
    const auto asInt = [](void (*request)(R::Id, R::Callback<std::int32_t>)) {
        return [request](PlayerRequestsTest& test, const std::string& id) {
            const auto [status, value] = test.Ask<std::int32_t>(std::string(R::FIELD_TAG),
                                                                [&](auto callback) { request(id, callback); });
            return std::to_string(Code(status)) + " " + std::to_string(value);
        };
    };
    // Three decimals keep an unrounded rating visible: 7.25 would print as 7.250, while the
    // expected rounded value prints as 7.200.
    const auto rating = [](PlayerRequestsTest& test, const std::string& id) {
        const auto [status, value] =
            test.Ask<float>(std::string(R::FIELD_TAG), [&](auto callback) { R::RequestGetPlayerRating(id, callback); });
        char text[32];
        std::snprintf(text, sizeof text, "%d %.3f", Code(status), static_cast<double>(value));
        return std::string(text);
    };
    // A missing string prints as "null", so it cannot be mistaken for an empty one in the
    // comparison.
    const auto text = [](void (*request)(R::Id, R::Callback<std::optional<std::string>>)) {
        return [request](PlayerRequestsTest& test, const std::string& id) {
            const auto [status, value] = test.Ask<std::optional<std::string>>(
                std::string(R::FIELD_TAG), [&](auto callback) { request(id, callback); });
            return std::to_string(Code(status)) + " " + value.value_or("null");
        };
    };
    // The rounded inputs are exact in binary, so they are true ties. Morale is scaled by 100:
    // 0.125 gives 12.5 and goes to 12, 0.375 gives 37.5 and goes to 38; rounding half up would
    // give 13 for the first. The rating is RatingSum over GamesActiveIn to one decimal: 29 / 4 =
    // 7.25 goes to 7.2 and 31 / 4 = 7.75 to 7.8. With no games the answer is 0, not the result of
    // a division by zero.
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
        // A fresh id per row keeps the record that one row leaves in the player cache from
        // answering the next row with the wrong shape.
        const std::string id = Id("p" + std::to_string(i++));
        Served(id, row.shape);
        EXPECT_EQ(row.ask(*this, id), row.expected) << row.name;
    }
}

// The expected lists come from GetPlayingPositions on the same player and document, so the test
// pins that the getters return that result unchanged, order included, and not which positions it
// holds.
TEST_F(PlayerRequestsTest, PositionGettersKeepTheComfortsOrderAndAverageSkillIsTheMainPositions) {
    const std::string id = Id("p");
    const auto player = Served(id);
    const ::Message::Services::Player::PlayerResponseExtensions::PlayerConfigRecord document(playerConfig);
    for (const auto& [level, request] :
         {std::pair{::Enum::Services::Player::ComfortLevel::GOOD, &R::RequestGetPlayerPlayingPositions},
          std::pair{::Enum::Services::Player::ComfortLevel::NEUTRAL, &R::RequestGetPlayerSuboptimalPlayingPositions}}) {
        // Copied out of the structured binding because some compilers do not let a lambda capture
        // a binding.
        const auto fn = request;
        const auto [status, positions] = Ask<std::vector<PlayingPosition>>(
            std::string(R::FIELD_TAG), [&](auto callback) { fn(id, callback); });
        EXPECT_EQ(Code(status), 200);
        const auto expected = ::Message::Services::Player::PlayerResponseExtensions::GetPlayingPositions(
            player, document, level);
        // Guards the comparison below: two empty lists would be equal and prove nothing.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(positions, expected);
    }
    const auto [status, average] = Ask<R::AverageSkillDataContainer>(
        std::string(R::FIELD_TAG), [&](auto callback) { R::RequestGetPlayerAverageSkill(id, callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(average.AchievedSkill(), 60) << "CENTER_FORWARD's profile skill";
    // Three requests have run by now, two for positions and one for the average, and they share a
    // single read of the player.
    EXPECT_EQ(PlayerReads({id}), 1u) << "one fetch while the record is valid";
}

TEST_F(PlayerRequestsTest, FieldGetterValidatesItsIdAndPassesAFailedFetchOn) {
    // An empty id: 400 and null at once, no task, no tracker entry, no record.
    test_kit::client_data::FrameEventRecorder tracking;
    (void)tracking.Deliver();  // whatever earlier requests left queued
    // The recorder is used directly, without Ask, so that the test can look at the workers, the
    // frame and the tracker one by one between the request and its answer.
    CallbackRecorder<RequestStatus, std::optional<std::string>> recorder;
    R::RequestGetPlayerFirstName(std::string(), recorder.Callback());
    // Has to come before the frame: it shows that the request itself queued no work.
    EXPECT_EQ(loop.RunWorkers(), 0u) << "no task";
    loop.Frame();
    EXPECT_EQ(tracking.Deliver(), std::vector<std::string>{}) << "no tracker entry";
    // Counted after a worker pass and a frame, so a second, late call would show up as 2. It is an
    // ASSERT because the next line indexes the first call.
    ASSERT_EQ(recorder.Count(), 1u);
    const auto call = recorder.Calls()[0];
    EXPECT_EQ(Code(std::get<0>(call.arguments)), 400);
    // The status names the shared field request as its caller, not RequestGetPlayerFirstName,
    // because the field getters go through one common path.
    EXPECT_EQ(CallerOf(std::get<0>(call.arguments)), "RequestGetPlayerField");
    EXPECT_EQ(std::get<1>(call.arguments), std::nullopt);
    EXPECT_EQ(call.thread, std::this_thread::get_id());
    // The id is checked before the player cache is touched; otherwise a record under the empty id
    // would stay behind.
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
    // The route is for this id alone, so the players served earlier in the test are not affected.
    service.Route(test_kit::player_data::GetPlayerPath({gone}), Reply{.status = 503});
    const auto [failed, age] = Ask<std::int32_t>("RequestGetPlayerField", [&](auto c) { R::RequestGetPlayerAge(gone, c); });
    EXPECT_EQ(Code(failed), 503);
    // The 0 is the default of the value type and not an age; callers have to look at the status to
    // tell the two apart.
    EXPECT_EQ(age, 0);

    // A record without Records: the rating's selector raises, FAIL.
    const std::string bare = Id("bare");
    // The fetch itself succeeds here. The failure arises later, when the rating is read from the
    // player, and it must still end in a callback with 800 and the default value instead of an
    // exception leaving the request.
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

    // Unlike the field getters, which answer an empty id with 400, this request answers 800. It
    // still hands over a usable container with an empty GUID.
    const auto [empty, none] =
        Ask<R::PlayerDataContainer>("RequestGetPlayer", [&](auto c) { R::RequestGetPlayer(std::string(), c); });
    EXPECT_EQ(Code(empty), 800);
    EXPECT_EQ(none.GUID(), "");
    // The one record belongs to the player fetched above.
    EXPECT_EQ(data::PlayerManager::Players()->GetAll().size(), 1u) << "no record for the empty id";
}

// Each document change follows the same order: set the new answer, then Clear() the document, then
// ask. Asking without the clear could give the values of a document read earlier.
TEST_F(PlayerRequestsTest, ConfigurationGettersReadTheDocuments) {
    auto client = std::make_shared<::Config::ClientConfigResponse>();
    client->Training = std::make_shared<::Config::ClientTrainingValues>();
    client->Training->IndividualSkillRecommendThreshold = 6;
    // The answer is in place before the clear below, so the next read of the client configuration
    // finds the threshold of 6.
    config.Answer<::Config::ClientConfig>(client);
    ::Config::ClientConfig::Clear();

    const auto seasons = Ask<std::int32_t>("RequestGetConfigDefaultContractLengthSeasons",
                                           [](auto c) { R::RequestGetConfigDefaultContractLengthSeasons(c); });
    EXPECT_EQ(Code(std::get<0>(seasons)), 200);
    EXPECT_EQ(std::get<1>(seasons), 2);
    const auto days = Ask<std::int32_t>("RequestGetConfigDefaultContractLengthDays",
                                        [](auto c) { R::RequestGetConfigDefaultContractLengthDays(std::nullopt, c); });
    EXPECT_EQ(Code(std::get<0>(days)), 200);
    // The default length of 2 seasons times one day per season.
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
    // The length is still 2 seasons. Rounded to whole days it would be 0, so the 1 shows the lower
    // bound.
    EXPECT_EQ(std::get<1>(shortDays), 1);

    // A document failing with 503: 503, no body.
    config.Reply<::Config::PlayerConfig>(Reply{.status = 503});
    ::Config::PlayerConfig::Clear();
    // The default length comes from PlayerConfig, so the failure of that document reaches this
    // getter even though the other documents can still be read.
    const auto failed = Ask<std::int32_t>("RequestGetConfigDefaultContractLengthSeasons",
                                          [](auto c) { R::RequestGetConfigDefaultContractLengthSeasons(c); });
    EXPECT_EQ(Code(std::get<0>(failed)), 503);
    EXPECT_EQ(std::get<1>(failed), 0);
}

TEST_F(PlayerRequestsTest, TraitDefinitionsFilterAndOrderButTheSingularFindsAnyLevel) {
    // The list is not in level order and holds a negative level. The plural getter must drop
    // INJURY at -1 and put SALARY at 0 before MATCH_PERFORMANCE at 2, so its answer differs from
    // the document both in content and in order.
    playerConfig->PlayerGeneration->TraitTypeLevelList->assign(
        {test_kit::player_data::detail::TraitType(TraitType::MATCH_PERFORMANCE, 2, {0.1}),
         test_kit::player_data::detail::TraitType(TraitType::INJURY, -1, {0.3}),
         test_kit::player_data::detail::TraitType(TraitType::SALARY, 0, {0.4})});
    // Needed after every edit of playerConfig, so that the requests work with the changed
    // document.
    ServePlayerConfig();

    const auto [status, traits] = Ask<std::vector<R::PlayerTraitDataContainer>>(
        "RequestGetPlayerTraitDefinitions", [](auto c) { R::RequestGetPlayerTraitDefinitions(c); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_EQ(traits.size(), 2u);
    EXPECT_EQ(traits[0].TraitType(), TraitType::SALARY) << "level 0 first";
    EXPECT_EQ(traits[1].TraitType(), TraitType::MATCH_PERFORMANCE);

    // INJURY was left out of the list above because of its level -1; a lookup by type applies no
    // such filter.
    const auto [found, injury] = Ask<R::PlayerTraitDataContainer>(
        "RequestGetPlayerTraitDefinition", [](auto c) { R::RequestGetPlayerTraitDefinition(TraitType::INJURY, c); });
    EXPECT_EQ(Code(found), 200);
    EXPECT_EQ(injury.TraitType(), TraitType::INJURY);

    // PSYCHE is not in the document. The answer is 704 with a default container whose level list
    // exists and is empty, so callers can walk it without a null check.
    const auto [missing, none] = Ask<R::PlayerTraitDataContainer>(
        "RequestGetPlayerTraitDefinition", [](auto c) { R::RequestGetPlayerTraitDefinition(TraitType::PSYCHE, c); });
    EXPECT_EQ(Code(missing), 704);
    EXPECT_TRUE(none.TraitLevels()->empty());
}

// ---------------------------------------------------------------------------
// Skill reads and skill configuration

TEST_F(PlayerRequestsTest, SkillReadsNeedACachedPlayerAndAnswerFromHisMap) {
    const std::string id = Id("p");
    // Makes the player available from the service but does not put him in the cache, which is the
    // state the first request needs.
    Served(id);
    // Known only to the service: 704, nothing sent.
    const auto [uncached, skill] = Ask<S::SkillDataContainer>(
        "RequestPlayerSkill", [&](auto c) { S::RequestPlayerSkill(id, SkillType::STAMINA, c); });
    EXPECT_EQ(Code(uncached), 704);
    // The skill request does not fetch a missing player; whoever calls it has to make sure that he
    // was loaded before.
    EXPECT_EQ(PlayerReads({id}), 0u);

    (void)data::PlayerManager::Players()->GetOrCreate(std::optional<std::string>(id));
    // The same request as above now succeeds, because the player has a record in the manager.
    const auto [one, stamina] = Ask<S::SkillDataContainer>(
        "RequestPlayerSkill", [&](auto c) { S::RequestPlayerSkill(id, SkillType::STAMINA, c); });
    EXPECT_EQ(Code(one), 200);
    EXPECT_EQ(stamina.GetSkillType(), SkillType::STAMINA);

    // 999 is no key of the player's skill map. A skill missing from a cached player gives 800,
    // while a player missing from the cache gave 704.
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
    // Creating the record led to the single read; all skill requests after it were answered from
    // that record.
    EXPECT_EQ(PlayerReads({id}), 1u);

    // A player whose skills hold none of a category.
    const std::string few = Id("few");
    // Only the first skill is kept, so the player has skills in exactly one category.
    const auto fewSkills = Served(few, [](PlayerResponse& p) { p.Skills->resize(1); });
    (void)data::PlayerManager::Players()->GetOrCreate(std::optional<std::string>(few));
    // Picks a category that the remaining skill does not belong to: MENTALITY if it is a FITNESS
    // skill, otherwise FITNESS. The test therefore does not depend on which skill comes first.
    const SkillCategory other = S::SkillDataContainer::GetSkillCategory((*fewSkills->Skills)[0]->SkillType) ==
                                        SkillCategory::FITNESS
                                    ? SkillCategory::MENTALITY
                                    : SkillCategory::FITNESS;
    const auto [none, noSkills] = Ask<std::vector<S::SkillDataContainer>>(
        "RequestCategoryPlayerSkills", [&](auto c) { S::RequestCategoryPlayerSkills(few, other, c); });
    // An empty category is a success with an empty list, unlike the single skill that is missing,
    // which fails with 800.
    EXPECT_EQ(Code(none), 200);
    EXPECT_TRUE(noSkills.empty());
}

// The threshold is inclusive when one position is asked for and exclusive when the mean over a
// role is compared. PASSING at exactly 50 sits on that edge; HEADING at 60 is above it in both
// cases.
TEST_F(PlayerRequestsTest, SkillConfigurationCountsTheThresholdAsThePartSays) {
    using P = PlayingPosition;
    playerConfig->Skills->RelevantSkillWeightThreshold = 50;
    auto& weights = *playerConfig->Skills->SkillWeights;
    // Drops the weights the document came with, so that only the three entries added below can
    // contribute to the answers.
    weights.clear();
    // Defenders: the three back positions; PASSING weighs 50 at each, so
    // its mean for the role is exactly the threshold.
    for (const P position : {P::CENTER_BACK, P::FULL_BACK, P::WING_BACK}) {
        // Mean over the three positions: PASSING (50 + 50 + 50) / 3 = 50, HEADING (60 + 60 + 60) /
        // 3 = 60.
        weights.push_back(test_kit::rules::WeightsEntry(position, {{SkillType::PASSING, 50}, {SkillType::HEADING, 60}}));
    }
    ServePlayerConfig();

    const auto [position, atPosition] = Ask<std::vector<SkillType>>(
        "RequestGetConfigSkillTypesRelatedToPlayingPosition",
        [](auto c) { S::RequestGetConfigSkillTypesRelatedToPlayingPosition(P::FULL_BACK, c); });
    EXPECT_EQ(Code(position), 200);
    // PASSING weighs 50 against a threshold of 50 and is listed. The comparison also fixes the
    // order, which is that of the weights entry.
    EXPECT_EQ(atPosition, (std::vector<SkillType>{SkillType::PASSING, SkillType::HEADING})) << "at the threshold counts";

    const auto [role, forRole] = Ask<std::vector<SkillType>>(
        "RequestGetConfigSkillTypesRelatedToRole", [](auto c) { S::RequestGetConfigSkillTypesRelatedToRole(Role::DEFENDER, c); });
    EXPECT_EQ(Code(role), 200);
    std::vector<SkillType> perPosition;
    // Six entries, PASSING and HEADING three times over. The role answer joins the lists of its
    // positions and does not remove duplicates, so callers that need distinct skills have to do
    // that themselves.
    for (int i = 0; i < 3; ++i) perPosition.insert(perPosition.end(), {SkillType::PASSING, SkillType::HEADING});
    EXPECT_EQ(forRole, perPosition) << "once per position of the role";

    const auto [heading, headingRoles] = Ask<std::vector<Role>>(
        "RequestGetConfigRolesRelatedToSkillType", [](auto c) { S::RequestGetConfigRolesRelatedToSkillType(SkillType::HEADING, c); });
    EXPECT_EQ(Code(heading), 200);
    // HEADING's mean of 60 is above 50. The role appears once, although three of its positions
    // carry the skill.
    EXPECT_EQ(headingRoles, std::vector<Role>{Role::DEFENDER});

    const auto [passing, passingRoles] = Ask<std::vector<Role>>(
        "RequestGetConfigRolesRelatedToSkillType", [](auto c) { S::RequestGetConfigRolesRelatedToSkillType(SkillType::PASSING, c); });
    // 50 > 50 is false, so no role is left, and having no role is reported as 902 with an empty
    // list instead of a success.
    EXPECT_EQ(Code(passing), 902) << "a mean exactly at the threshold is not listed";
    EXPECT_TRUE(passingRoles.empty());
}

}  // namespace
}  // namespace client_data::player::requests::test
