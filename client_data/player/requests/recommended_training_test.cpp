// The recommended-training requests of PlayerRequests: the card selection as
// a pure function over small skill maps, then end to end on the headless
// loop against the loopback player, team, club and inventory services and
// the configuration double.
//
// Weights: a centre forward weighs STAMINA, SPEED, FINISHING and PASSING 1
// each, a centre back DRIBBLING, a goalkeeper POSITIONING; so those four
// matter to attackers, DRIBBLING to defenders, POSITIONING to goalkeepers.
// The recommend threshold is 5.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/club_manager.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/player/requests/player_requests.h"
#include "network/config/platform/client.h"
#include "network/config/platform/client_document.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"
#include "testing/rules/rule_fixtures.h"

namespace client_data::player::requests::test {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using test_kit::client_data::Code;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using R = PlayerRequests;
using Skill = ::Enum::Services::Player::SkillType;
using Position = ::Enum::Services::Player::PlayingPosition;
using CardType = ::Enum::Services::InventoryItem::TrainingCardType;
using Card = R::TrainingCardDataContainer;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
namespace P = ::Message::Services::Player;

// One skill: its value and, when analysed, its maximum.
struct Value {
    Skill type;
    // The default lets a row name only the skill when its value does not matter.
    double value = 40;
    // Left empty, the skill counts as unanalysed; a maximum equal to the value makes it a skill
    // that is fully trained.
    std::optional<std::int32_t> max{};
};

// The message keeps "unknown" apart from a real maximum through MaximumKnown; the 0 written to
// Maximum in that case is only a filler.
std::shared_ptr<P::Skill> Message(const Value& v) {
    auto skill = std::make_shared<P::Skill>();
    skill->SkillType = v.type;
    skill->Value = v.value;
    skill->MaximumKnown = v.max.has_value();
    skill->Maximum = v.max.value_or(0);
    return skill;
}

// Starts from the squad configuration and replaces just the entries at 0 and 6, so the remaining
// positions keep the weights they had. Both entries must already exist, because they are assigned
// by index.
std::shared_ptr<::Config::PlayerConfig> WeightedConfig() {
    auto config = test_kit::player_data::SquadPlayerConfig();
    auto& weights = *config->Skills->SkillWeights;
    weights[0] = test_kit::rules::WeightsEntry(Position::CENTER_FORWARD,
                                               {{Skill::STAMINA, 1}, {Skill::SPEED, 1}, {Skill::FINISHING, 1}, {Skill::PASSING, 1}});
    weights[6] = test_kit::rules::WeightsEntry(Position::CENTER_BACK, {{Skill::DRIBBLING, 1}});
    return config;
}

// The two amounts limit how many players the best and the developing group may recommend. They
// default to 0 because only the test of the team groups needs one of them.
std::shared_ptr<::Config::ClientConfigResponse> Client(std::uint32_t threshold, std::uint32_t best = 0,
                                                       std::uint32_t developing = 0) {
    auto client = std::make_shared<::Config::ClientConfigResponse>();
    client->Training = std::make_shared<::Config::ClientTrainingValues>();
    client->Training->IndividualSkillRecommendThreshold = threshold;
    client->Training->IndividualRecommendBestPlayerAmount = best;
    client->Training->IndividualRecommendDevelopingPlayerAmount = developing;
    return client;
}

// ---- the selection over a skill map ----

TEST(RecommendedTrainingCardSelection, RanksTheSkillsAndTakesTheFirstFittingCard) {
    const std::shared_ptr<const ::Config::PlayerConfig> player = WeightedConfig();
    const R::SelectionConfigs config(::Config::ClientConfig::FromResponse(*Client(5)), player);
    // All cards share one rarity, since the selection looks only at their type and order.
    const auto card = [&player](const std::string& id, CardType type) {
        return Card(R::PlayerConfigs(player), id, static_cast<CardRarity>(1), type);
    };
    const std::vector<Position> forward{Position::CENTER_FORWARD};
    // Each row isolates one rule of the ranking. In the row about a skill no position needs,
    // DRIBBLING has a gap of 80 and SPEED a gap of 1, yet SPEED is chosen because a centre forward
    // needs it. With no positions listed, the same two skills come out the other way round.
    const struct {
        const char* name;
        std::vector<Value> skills;
        std::vector<Position> positions;
        std::vector<std::pair<std::string, CardType>> cards;
        std::string chosen;  // empty: 704
    } cases[] = {
        {"all at maximum", {{Skill::SPEED, 50, 50}}, forward, {{"s", CardType::SPEED}}, ""},
        {"no fitting card", {{Skill::SPEED}}, forward, {{"d", CardType::DRIBBLING}}, ""},
        {"equal rank: the larger gap", {{Skill::SPEED, 40, 50}, {Skill::FINISHING, 40, 60}}, forward,
         {{"s", CardType::SPEED}, {"f", CardType::FINISHING}}, "f"},
        {"equal gaps: the lower value", {{Skill::SPEED, 40, 50}, {Skill::FINISHING, 30, 40}}, forward,
         {{"s", CardType::SPEED}, {"f", CardType::FINISHING}}, "f"},
        {"unanalysed as the threshold: above a gap of 4", {{Skill::SPEED}, {Skill::FINISHING, 40, 44}}, forward,
         {{"s", CardType::SPEED}, {"f", CardType::FINISHING}}, "s"},
        {"unanalysed as the threshold: below a gap of 6", {{Skill::SPEED}, {Skill::FINISHING, 40, 46}}, forward,
         {{"s", CardType::SPEED}, {"f", CardType::FINISHING}}, "f"},
        {"a skill no GOOD position needs comes last", {{Skill::SPEED, 40, 41}, {Skill::DRIBBLING, 10, 90}}, forward,
         {{"d", CardType::DRIBBLING}, {"s", CardType::SPEED}}, "s"},
        {"the first position decides", {{Skill::SPEED, 40, 90}, {Skill::DRIBBLING, 40, 41}},
         {Position::CENTER_BACK, Position::CENTER_FORWARD}, {{"s", CardType::SPEED}, {"d", CardType::DRIBBLING}}, "d"},
        {"no GOOD position: gap and value alone", {{Skill::SPEED, 40, 41}, {Skill::DRIBBLING, 10, 90}}, {},
         {{"s", CardType::SPEED}, {"d", CardType::DRIBBLING}}, "d"},
        {"a gap below the threshold is no filter", {{Skill::SPEED, 40, 41}}, forward, {{"s", CardType::SPEED}}, "s"},
        {"the best skill without a card: the next", {{Skill::FINISHING, 40, 90}, {Skill::SPEED, 40, 41}}, forward,
         {{"s", CardType::SPEED}}, "s"},
        {"two fitting cards: the earlier", {{Skill::SPEED}}, forward, {{"s2", CardType::SPEED}, {"s1", CardType::SPEED}},
         "s2"},
        {"no general card for STAMINA", {{Skill::STAMINA}}, forward, {{"b", CardType::BASIC}, {"g", CardType::DEFAULT}}, ""},
        {"a stamina card for STAMINA", {{Skill::STAMINA}}, forward, {{"b", CardType::BASIC}, {"st", CardType::STAMINA}},
         "st"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The map orders skills by their type, so the order in which a row lists them has no
        // effect; the order of the cards does, as they go into a vector.
        auto skills = std::make_shared<std::map<Skill, containers::SkillDataContainer>>();
        for (const Value& v : row.skills) skills->emplace(v.type, containers::SkillDataContainer(*Message(v)));
        std::vector<Card> cards;
        for (const auto& [id, type] : row.cards) cards.push_back(card(id, type));
        // Calls the synchronous overload directly, so no loop, service or sign-in is involved.
        const auto [status, chosen] = R::SelectRecommendedTrainingCardForPlayer(config, cards, skills, row.positions);
        EXPECT_EQ(Code(status), row.chosen.empty() ? 704 : 200);
        EXPECT_EQ(chosen.GUID(), row.chosen);
    }
}

TEST(RecommendedTrainingCardSelection, SortBySkillsToGain) {
    // An entry is index, skills to gain, potential difference. The 7 goes first in spite of its
    // difference of 0, and the two entries with 5 are then ordered by 3 before 1.
    std::vector<R::SkillsToGainEntry> entries{{0, 5, 1}, {1, 5, 3}, {2, 7, 0}};
    R::SortRecommendedTrainingsBySkillsToGain(entries);
    EXPECT_THAT(entries, ElementsAre(R::SkillsToGainEntry{2, 7, 0}, R::SkillsToGainEntry{1, 5, 3},
                                     R::SkillsToGainEntry{0, 5, 1}));
}

// ---- end to end ----

class RecommendedTrainingTest : public test_kit::inventory::InventoryTest {
protected:
    // The configuration caches are static and may hold documents of an earlier test, so they are
    // cleared before new answers are set up. The base set-up has to run first, because service and
    // config belong to that fixture.
    void SetUp() override {
        InventoryTest::SetUp();
        ::Config::PlayerConfig::Clear();
        ::Config::ClientConfig::Clear();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        clubConfig = test_kit::player_data::ClubWithFacilityValues();
        clubConfig->TrainingFacility->CycleLengthHours = 24;
        test_kit::player_data::AnswerClub(config, clubConfig);
        // The same object is kept for Configs(), so the direct calls and the served requests work
        // with equal weights.
        playerConfig = WeightedConfig();
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(playerConfig));
        ServeClient(Client(5));
        SignIn();
        // Starts with an empty training history; a test that needs trained players serves the club
        // again.
        ServeClub({});
    }
    void TearDown() override {
        // Remaining work is run before anything is cleared, so that no worker touches the shared
        // list or the configuration in the middle of the cleanup.
        loop.RunWorkers();
        // The planned trainings are shared by the whole process; an entry left behind would hide a
        // card from the next test.
        facilities::AssignedTrainingDataContainer::LockedAction([](auto& list) { list.clear(); });
        ::Config::PlayerConfig::Clear();
        test_kit::player_data::ClearTranslationMap();
        InventoryTest::TearDown();
    }
    // Sets the member, the served answer and the cache together. Without the Clear, a document
    // loaded earlier would stay in use and the new threshold would have no effect.
    void ServeClient(std::shared_ptr<::Config::ClientConfigResponse> document) {
        client = std::move(document);
        config.Answer<::Config::ClientConfig>(client);
        ::Config::ClientConfig::Clear();
    }
    // The squad "<me>-p<i>" of centre forwards with these skills.
    void ServeTeam(const std::vector<std::vector<Value>>& players) {
        std::vector<test_kit::player_data::Member> members;
        for (const auto& skills : players) {
            // Each shape holds its own copy of the skills, so it does not depend on the loop
            // variable when ServeSquad applies it.
            members.push_back({.shape = [skills](P::PlayerResponse& record) {
                // The skills are replaced, not extended, and traits and status effects are
                // emptied, so that the numbers a test expects follow from its own values alone.
                record.Skills = std::make_shared<std::vector<std::shared_ptr<P::Skill>>>();
                record.PlayerTraits = std::make_shared<std::vector<std::shared_ptr<P::PlayerTraitLevel>>>();
                record.StatusEffects = std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>();
                for (const Value& v : skills) record.Skills->push_back(Message(v));
            }});
        }
        test_kit::player_data::ServeSquad(service, Me(), members);
    }
    // Has to match the GUIDs that ServeSquad gives its members, counted from 0 in the order they
    // were served.
    std::string Squad(int i) const { return Me() + "-p" + std::to_string(i); }
    // The order of the list is kept in what the service is given, and every card belongs to the
    // signed-in user through Owned.
    void ServeCards(const std::vector<std::pair<std::string, CardType>>& cards) {
        test_kit::inventory::CardList owned;
        for (const auto& [id, type] : cards) {
            owned.push_back(Owned(test_kit::inventory::TrainingCard(id, static_cast<CardRarity>(1), type)));
        }
        ServeOwnedCards(owned);
    }
    // Gives each listed player a session of their own, stamped with the current server time so
    // that it falls on today.
    void ServeClub(const std::vector<std::string>& trained) {
        namespace C = ::Message::Services::Club;
        auto record = test_kit::player_data::Club(Me(), {}, ServerTime::UtcNow());
        record->TrainingFacility->TrainingHistory = std::make_shared<std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>>();
        for (const auto& id : trained) {
            record->TrainingFacility->TrainingHistory->push_back(test_kit::player_data::TrainingSession(
                facilities::TrainingCardTargetType::PLAYER, test_kit::player_data::TrainedPlayers({id}), ServerTime::UtcNow()));
        }
        service.Route(test_kit::player_data::GetClubPath({Me()}), test_kit::player_data::Answer(std::vector{record}));
        // A new route alone would not be noticed while the club still holds its earlier answer.
        // The check covers the case where there is no own club yet.
        if (auto club = club::ClubManager::MyClub()) club->ClearCache();
    }
    // Builds the five configurations by hand in the same order that RecommendationSettings uses,
    // so the ranking can be called without the runner. It reads the current members, so
    // ServeClient must come before it.
    R::RecommendationConfigs Configs() const {
        return R::RecommendationConfigs(test_kit::player_data::TranslationMap({}), playerConfig,
                                        test_kit::player_data::FortnightLeague(),
                                        ::Config::ClientConfig::FromResponse(*client),
                                        test_kit::player_data::ClubDocument(clubConfig));
    }
    // Starts the coroutine directly and turns the loop until it has finished; only then may the
    // result be taken. There is no request around it, hence no tag and no callback.
    R::SkillsToGainRanking SkillsToGain() {
        auto ranking = R::GetRecommendedTrainingAllPlayersInTeam(Configs(), Me());
        EXPECT_TRUE(loop.WaitUntil([&ranking] { return ranking.IsCompleted(); }));
        return ranking.Get();
    }
    template <class... Values, class Request>
    std::tuple<RequestStatus, Values...> Ask(std::string_view tag, Request request) {
        // Waits for the answer that carries the given tag, so the tag has to match the one the
        // request uses. The status comes first in the tuple and the values follow.
        return test_kit::client_data::TaggedAnswerOf<Values...>(loop, tag, std::move(request));
    }
    // Dereferences the list without a check, so it also relies on a failed answer carrying empty
    // groups and not null ones.
    static std::vector<std::string> Ids(const R::PlayerTrainingPrioritiesDataContainer::Players& players) {
        std::vector<std::string> ids;
        for (const auto& player : *players) ids.push_back(player.GUID());
        return ids;
    }

    // Also used to build cards and the direct configurations.
    std::shared_ptr<::Config::PlayerConfig> playerConfig;
    std::shared_ptr<::Config::ClubConfigResponse> clubConfig;
    // The document served last; ServeClient replaces it.
    std::shared_ptr<::Config::ClientConfigResponse> client;
    // Drives the asynchronous work of these tests; nothing completes unless a test turns it.
    test_kit::client_data::HeadlessLoop loop;
};

TEST_F(RecommendedTrainingTest, TheCardRequestPassesOverPlannedCardsAndPassesTheSelectionOn) {
    // Both skills matter to a centre forward, so the gap decides: 50 for FINISHING against 1 for
    // SPEED.
    ServeTeam({{{Skill::SPEED, 40, 41}, {Skill::FINISHING, 40, 90}}});
    ServeCards({{"finishing", CardType::FINISHING}, {"speed", CardType::SPEED}});
    const auto ask = [this](const std::string& id) {
        return Ask<Card>("RequestGetRecommendedTrainingCardForPlayer",
                         [id](auto c) { R::RequestGetRecommendedTrainingCardForPlayer(id, c); });
    };
    EXPECT_EQ(std::get<1>(ask(Squad(0))).GUID(), "finishing");

    // The only card of the best skill is planned: the next skill's card.
    const auto planned = Card(R::PlayerConfigs(playerConfig), "finishing", static_cast<CardRarity>(1), CardType::FINISHING);
    // Plans the card under the same GUID as the owned one, because the request compares GUIDs and
    // not objects.
    facilities::AssignedTrainingDataContainer::LockedAction(
        [&](auto& list) { list.emplace_back(planned, Squad(0), facilities::TrainingCardTargetType::PLAYER); });
    // FINISHING still ranks first but has no card left, so the selection moves on to SPEED and
    // still answers with success.
    const auto [status, card] = ask(Squad(0));
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(card.GUID(), "speed");
    EXPECT_EQ(facilities::AssignedTrainingDataContainer::LockedFunc([](const auto& list) { return list.size(); }), 1u)
        << "the shared list stays";

    // A failed read: its full status and the empty card.
    service.Route(test_kit::player_data::GetPlayerPath({Me() + "-gone"}), test_kit::http::Reply{.status = 503});
    // The player's skills are the first read, so its failure reaches the callback before positions
    // or cards are asked for.
    const auto [failed, none] = ask(Me() + "-gone");
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(none.GUID(), "");
}

TEST_F(RecommendedTrainingTest, TheTeamRequestAnswersTheClubsGroups) {
    // p1 trained today; p0 has the better achieved skill, p2 the larger development.
    ServeTeam({{{Skill::SPEED, 70, 72}, {Skill::FINISHING, 70, 72}, {Skill::PASSING, 70, 72}},
               {{Skill::SPEED}, {Skill::FINISHING}, {Skill::PASSING}},
               {{Skill::SPEED, 40, 99}, {Skill::FINISHING, 40, 99}, {Skill::PASSING, 40, 99}}});
    ServeCards({{"speed", CardType::SPEED}});
    ServeClub({Squad(1)});
    // Room for one best player and no developing one, so a player who would fit the second group
    // has to appear among the remaining ones.
    ServeClient(Client(5, 1, 0));
    const auto ask = [this] {
        return Ask<R::PlayerTrainingPrioritiesDataContainer>(
            "RequestGetRecommendedTrainingAllPlayersInTeam",
            [this](auto c) { R::RequestGetRecommendedTrainingAllPlayersInTeam(Me(), c); });
    };
    const auto [status, groups] = ask();
    ASSERT_EQ(Code(status), 200);
    // p0 takes the single place for its higher achieved skill. p2 has 59 points to gain in each
    // skill but no developing place is open, and p1 is unavailable because of today's session.
    EXPECT_THAT(Ids(groups.RecommendedSortedBestPlayers()), ElementsAre(Squad(0)));
    EXPECT_THAT(Ids(groups.RecommendedSortedDevelopingPlayers()), IsEmpty());
    EXPECT_THAT(Ids(groups.RemainingSortedPlayers()), ElementsAre(Squad(2)));
    EXPECT_THAT(Ids(groups.UnavailableSortedPlayers()), ElementsAre(Squad(1)));

    // A failed step: its code and four empty groups.
    service.Route(test_kit::player_data::GetClubPath({Me()}), test_kit::http::Reply{.status = 503});
    // Without this the club would answer from its cache and the 503 would never be seen.
    club::ClubManager::MyClub()->ClearCache();
    const auto [failed, empty] = ask();
    EXPECT_EQ(Code(failed), 503);
    EXPECT_THAT(Ids(empty.RecommendedSortedBestPlayers()), IsEmpty());
    EXPECT_THAT(Ids(empty.RecommendedSortedDevelopingPlayers()), IsEmpty());
    EXPECT_THAT(Ids(empty.RemainingSortedPlayers()), IsEmpty());
    EXPECT_THAT(Ids(empty.UnavailableSortedPlayers()), IsEmpty());

    // The own-team form signed out.
    callbacks::MyIdentifier::Clear();
    // Waits for the tag "My" because the request ends while resolving the own id and never reaches
    // the team request with its own tag.
    const auto [signedOut, none] = Ask<R::PlayerTrainingPrioritiesDataContainer>(
        "My", [](auto c) { R::RequestGetRecommendedTrainingAllPlayersInMyTeam(c); });
    EXPECT_EQ(Code(signedOut), 401);
}

TEST_F(RecommendedTrainingTest, SkillsToGain) {
    ServeTeam({
        // 10 from SPEED; FINISHING's 2 is below the threshold; PASSING unanalysed.
        {{Skill::SPEED, 40, 50}, {Skill::FINISHING, 40, 42}, {Skill::PASSING}},
        // All unanalysed.
        {{Skill::SPEED}, {Skill::FINISHING}, {Skill::PASSING}},
        // SPEED's 5 is the threshold; STAMINA has only general cards, PASSING none.
        {{Skill::STAMINA, 40, 60}, {Skill::SPEED, 40, 45}, {Skill::PASSING, 40, 60}},
    });
    // SPEED and FINISHING have a card each. The two general cards must add nothing, which the
    // STAMINA gap of the third player shows.
    ServeCards({{"speed", CardType::SPEED}, {"finishing", CardType::FINISHING}, {"basic", CardType::BASIC},
                {"general", CardType::DEFAULT}});
    ServeClub({Squad(1)});
    const auto [status, containers, ranking, trained] = SkillsToGain();
    ASSERT_EQ(Code(status), 200);
    ASSERT_EQ(containers.size(), 3u);
    // The containers keep the order of the squad, which the indices in the ranking rely on.
    EXPECT_EQ(containers[2].Player().GUID(), Squad(2));
    ASSERT_EQ(ranking.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The ranking is checked before any sorting, so entry i must still point at container i.
        EXPECT_EQ(std::get<0>(ranking[i]), i) << "in array order";
        const auto& player = containers[static_cast<std::size_t>(i)].Player();
        // Worked out from the container itself, so the check does not depend on how the squad's
        // average or potential is calculated.
        EXPECT_EQ(std::get<2>(ranking[i]), player.PotentialSkill().Min().Potential() - player.AverageSkill().AchievedSkill());
    }
    // SPEED gives 50 - 40 = 10; the 2 of FINISHING is dropped although a card is owned.
    EXPECT_EQ(std::get<1>(ranking[0]), 10);
    EXPECT_EQ(std::get<1>(ranking[1]), 0);
    // Only SPEED counts, with 45 - 40 = 5. The gaps of 20 in STAMINA and PASSING are large enough
    // but have no card for their skill.
    EXPECT_EQ(std::get<1>(ranking[2]), 5);
    EXPECT_THAT(trained, ElementsAre(Squad(1)));

    // A threshold beyond the signed range: no gap reaches it.
    ServeClient(Client(4000000000u));
    // Narrowed to a signed 32-bit number, 4000000000 would turn into -294967296 and every gap
    // would pass. All three players still get an entry, each with 0.
    const auto beyond = SkillsToGain();
    ASSERT_EQ(std::get<2>(beyond).size(), 3u);
    for (const auto& entry : std::get<2>(beyond)) EXPECT_EQ(std::get<1>(entry), 0);

    // The first failing read ends it with empty values.
    service.Route(test_kit::inventory::GET_CARD_BY_OWNER_PATH + Me(), test_kit::http::Reply{.status = 503});
    // The cards were already read above, so the cache has to go for the failing route to be asked.
    InventoryManager::MyInventory()->ClearCache();
    // Players and club still load here and only the cards fail, yet the containers already
    // converted are not handed out.
    const auto [failed, noContainers, noRanking, noneTrained] = SkillsToGain();
    EXPECT_EQ(Code(failed), 503);
    EXPECT_THAT(noContainers, IsEmpty());
    EXPECT_THAT(noRanking, IsEmpty());
    EXPECT_THAT(noneTrained, IsEmpty());
}

}  // namespace
}  // namespace client_data::player::requests::test
