// The ranking of a team's players for individual training and the coach
// pick built on it, end to end on the headless loop through the real club,
// player, team and inventory routings against the loopback services and the
// configuration double; manual device clock, server clock three hours ahead.
//
// Players are centre forwards with five skills whose weights there are
// STAMINA 1, SPEED 1, FINISHING 2, POSITIONING 1, PASSING 3: a player with
// all five unanalysed and below their maximum develops by 8. Goalkeepers
// weigh POSITIONING 10 and the others 1. At training level 1 three
// individual slots are unlocked.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/club_manager.h"
#include "client_data/facilities/training/recommended_players_training.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/registry/cache_manager.h"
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

namespace client_data::facilities {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using test_kit::client_data::Code;
using test_kit::player_data::Answer;
using test_kit::player_data::Member;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using R = TrainingRequests;
using RPT = RecommendedPlayersTraining;
using Target = TrainingCardTargetType;
using Skill = ::Enum::Services::Player::SkillType;
using Position = ::Enum::Services::Player::PlayingPosition;
using Role = ::Enum::Services::Player::Role;
namespace C = ::Message::Services::Club;
namespace P = ::Message::Services::Player;

// Skill lists in these tests are matched to this order by index, so changing it changes what every
// literal squad means.
const std::vector<Skill> SKILLS = {Skill::STAMINA, Skill::SPEED, Skill::FINISHING, Skill::POSITIONING, Skill::PASSING};

// One skill: its value and, when analysed, its maximum.
struct Value {
    // The defaults describe a skill that is not analysed, which counts as 1 x its weight. {40, 60}
    // is analysed and counts as 60 x its weight.
    double value = 40;
    std::optional<std::int32_t> max{};
};
// The five skills in SKILLS order.
using Skills = std::vector<Value>;
Skills All(Value value) { return Skills(SKILLS.size(), value); }
// The value equals the known maximum, so the skill cannot develop and is left out of the sum.
const Value AT_MAX{50, 50};

// An empty `{}` is a centre forward with five skills that are not analysed, worth 1 + 1 + 2 + 1 +
// 3 = 8. A list written out by hand needs all five values, because ServeTeam indexes it up to
// SKILLS.size().
struct Line {
    Skills skills = All({});
    Position position = Position::CENTER_FORWARD;
};

class RecommendationTest : public test_kit::inventory::InventoryTest {
protected:
    // Starts from cleared documents, since the parsed configuration is held statically and would
    // carry over from an earlier test. By default nobody has trained today, both recommendation
    // amounts are 0 and the assigned list is empty; a test then serves whatever it needs to
    // differ.
    void SetUp() override {
        InventoryTest::SetUp();
        ClearDocuments();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        clubConfig = test_kit::player_data::ClubWithFacilityValues();
        clubConfig->TrainingFacility->CycleLengthHours = 24;
        test_kit::player_data::AnswerClub(config, clubConfig);
        auto player = test_kit::player_data::SquadPlayerConfig();
        // The entries at 0 and 9 are replaced, so the two positions used for ranking have known
        // weights. The other positions keep what the squad configuration gives them, which the
        // missing weight case for CENTER_BACK relies on.
        auto& weights = *player->Skills->SkillWeights;
        weights[0] = test_kit::rules::WeightsEntry(Position::CENTER_FORWARD,
                                                   {{Skill::STAMINA, 1}, {Skill::SPEED, 1}, {Skill::FINISHING, 2},
                                                    {Skill::POSITIONING, 1}, {Skill::PASSING, 3}});
        weights[9] = test_kit::rules::WeightsEntry(Position::GOALKEEPER,
                                                   {{Skill::STAMINA, 1}, {Skill::SPEED, 1}, {Skill::FINISHING, 1},
                                                    {Skill::POSITIONING, 10}, {Skill::PASSING, 1}});
        // The same document is kept for Configs() and served as the configuration answer, so a
        // direct ranking and a coach pick calculate with equal weights.
        playerConfig = player;
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(player));
        ServeClient(0, 0);
        SignIn();
        ServeClub({});
        Clear();
    }
    // The workers run before the shared state is cleared. The assigned list and the documents are
    // static and would otherwise outlive this fixture.
    void TearDown() override {
        loop.RunWorkers();
        Clear();
        ClearDocuments();
        test_kit::player_data::ClearTranslationMap();
        InventoryTest::TearDown();
    }
    static void ClearDocuments() {
        ::Config::PlayerConfig::Clear();
        ::Config::ClubConfig::Clear();
        ::Config::ClientConfig::Clear();
    }
    // The assigned list is shared state, so the tests also reach it through its locking functions.
    static void Clear() {
        AssignedTrainingDataContainer::LockedAction([](R::Assigned& list) { list.clear(); });
    }

    // Replaces the whole response and clears the parsed document, so that a later read gets the
    // new amounts. The response is kept in `client` as well, because Configs() and
    // ClientDocument() build their documents from it.
    void ServeClient(std::uint32_t best, std::uint32_t developing) {
        client = std::make_shared<::Config::ClientConfigResponse>();
        client->Training = std::make_shared<::Config::ClientTrainingValues>();
        client->Training->IndividualRecommendBestPlayerAmount = best;
        client->Training->IndividualRecommendDevelopingPlayerAmount = developing;
        config.Answer<::Config::ClientConfig>(client);
        ::Config::ClientConfig::Clear();
    }
    // The squad "<me>-p<i>"; with `hold` the team's list waits for Release().
    void ServeTeam(const std::vector<Line>& players, bool hold = false) {
        std::vector<Member> members;
        for (const Line& player : players) {
            // Each shape captures its own copy of the line, so it does not depend on the loop
            // variable.
            members.push_back(Member{.shape = [player](P::PlayerResponse& record) {
                record.MainPlayingPosition = player.position;
                record.PlayerTraits = std::make_shared<std::vector<std::shared_ptr<P::PlayerTraitLevel>>>();
                record.StatusEffects = std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>();
                record.Skills = std::make_shared<std::vector<std::shared_ptr<P::Skill>>>();
                for (std::size_t i = 0; i < SKILLS.size(); ++i) {
                    auto skill = std::make_shared<P::Skill>();
                    skill->SkillType = SKILLS[i];
                    skill->Value = player.skills[i].value;
                    // MaximumKnown is what marks a skill as analysed. The maximum of 0 written for
                    // the others is a filler that goes with the flag being false.
                    skill->MaximumKnown = player.skills[i].max.has_value();
                    skill->Maximum = player.skills[i].max.value_or(0);
                    record.Skills->push_back(std::move(skill));
                }
            }});
        }
        // Serves the full squad in both modes. A held team then has just its owner list route
        // replaced by a reply that waits, built from the same members so that the records agree.
        test_kit::player_data::ServeSquad(service, Me(), members);
        if (!hold) return;
        std::vector<std::shared_ptr<P::PlayerResponse>> records;
        for (std::size_t i = 0; i < members.size(); ++i) {
            records.push_back(test_kit::player_data::MemberRecord(Squad(static_cast<int>(i)), Me(), members[i]));
        }
        test_kit::http::Reply reply = Answer(records);
        reply.hold = true;
        service.Route(test_kit::player_data::GetPlayerByOwnerPath(Me()), reply);
    }
    std::string Squad(int i) const { return Me() + "-p" + std::to_string(i); }
    // The user's owned training cards "<id>" of these types, in this order.
    void ServeCards(const std::vector<std::pair<std::string, TrainingCardType>>& cards) {
        // The order given here matters: cards of one skill are handed out from the front of their
        // list, so "k1" goes before "k2".
        test_kit::inventory::CardList owned;
        for (const auto& [id, type] : cards) {
            owned.push_back(Owned(test_kit::inventory::TrainingCard(id, static_cast<CardRarity>(1), type)));
        }
        ServeOwnedCards(owned);
    }
    // The user's club at training level 1 with an individual session of
    // each of `trained` today.
    void ServeClub(const std::vector<std::string>& trained) {
        auto record = test_kit::player_data::Club(Me(), {}, ServerTime::UtcNow());
        // Replaces the history with a new list that has one session for each identifier. The
        // identifiers need not belong to the squad: an outsider uses up a slot without making a
        // squad member unavailable.
        record->TrainingFacility->TrainingHistory = std::make_shared<std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>>();
        for (const auto& id : trained) {
            record->TrainingFacility->TrainingHistory->push_back(test_kit::player_data::TrainingSession(
                Target::PLAYER, test_kit::player_data::TrainedPlayers({id}), ServerTime::UtcNow()));
        }
        service.Route(test_kit::player_data::GetClubPath({Me()}), Answer(std::vector{record}));
        // Changing the route is not enough once the club has been read, since the cached record
        // would still answer.
        if (auto club = club::ClubManager::MyClub()) club->ClearCache();
    }

    // The order follows the Configs alias: translations, players, league, client, club. The
    // ranking reads the player document as Value2 and the club document as Value5, so arguments
    // must not trade places. The client document is built at each call, and so reflects the latest
    // ServeClient.
    RPT::Configs Configs() const {
        return RPT::Configs(test_kit::player_data::TranslationMap({}), playerConfig,
                            test_kit::player_data::FortnightLeague(), ::Config::ClientConfig::FromResponse(*client),
                            test_kit::player_data::ClubDocument(clubConfig));
    }
    // Runs the ranking directly, without the coach pick around it, and drives the loop until the
    // task has completed before taking its result.
    std::pair<RequestStatus, std::shared_ptr<RPT>> Recommend(RPT::PlayerSelector selector = {}) {
        auto computing = RPT::GetRecommendedTrainingsInTeam(Configs(), Me(), std::move(selector));
        EXPECT_TRUE(loop.WaitUntil([&computing] { return computing.IsCompleted(); }));
        return computing.Get();
    }
    common::swizzle::Swizzle<RPT::ClientDocument> ClientDocument() const {
        return common::swizzle::Swizzle<RPT::ClientDocument>(::Config::ClientConfig::FromResponse(*client));
    }
    // The players from the highest expected development down.
    static std::vector<std::string> Ranked(const RPT& ranking) {
        // Walks from the end in the same way as CreateTrainingPrioritiesDataContainer, so equal
        // sums come out with the earlier player first.
        std::vector<std::string> ids;
        for (auto it = ranking.recommendedPlayerTrainings.rbegin(); it != ranking.recommendedPlayerTrainings.rend(); ++it) {
            ids.push_back(it->second.playerAndSkills.Player().GUID());
        }
        return ids;
    }
    // Searches by identifier because the map is keyed by the sum. It returns a reference into the
    // ranking, so a card popped through it is gone for the other records too. An unknown
    // identifier reports a failure and yields the first record, which needs a ranking that is not
    // empty.
    RPT::RecommendedPlayerTraining& Of(RPT& ranking, const std::string& id) {
        for (auto& [sum, entry] : ranking.recommendedPlayerTrainings) {
            if (entry.playerAndSkills.Player().GUID() == id) return entry;
        }
        ADD_FAILURE() << id << " not ranked";
        return ranking.recommendedPlayerTrainings.begin()->second;
    }

    std::tuple<RequestStatus, R::Assigned> CoachPick(Role role) {
        return test_kit::client_data::TaggedAnswerOf<R::Assigned>(
            loop, "RequestCoachPickAssignedTrainings",
            [role](auto callback) { R::RequestCoachPickAssignedTrainings(role, callback); });
    }
    // Writes each assignment as "card>player", so that one comparison covers the pairing and the
    // order.
    static std::vector<std::string> Entries(const R::Assigned& list) {
        std::vector<std::string> entries;
        for (const auto& entry : list) entries.push_back(entry.Card().GUID() + ">" + entry.TargetGUID());
        return entries;
    }
    // Reads the shared list itself, as opposed to the list a request hands to its callback. The
    // coach pick tests compare both.
    static std::vector<std::string> Held() {
        return AssignedTrainingDataContainer::LockedFunc([](const R::Assigned& list) { return Entries(list); });
    }
    // Puts an entry straight into the shared list without a request, so a test can see whether a
    // coach pick replaces it or leaves it.
    void Assign(const std::string& card, const std::string& player) {
        AssignedTrainingDataContainer::LockedAction([&](R::Assigned& list) {
            list.emplace_back(TrainingCardDataContainer(TrainingPlayerConfigs(playerConfig), card, static_cast<CardRarity>(1),
                                                        TrainingCardType::SPEED),
                              player, Target::PLAYER);
        });
    }

    std::shared_ptr<const ::Config::PlayerConfig> playerConfig;
    std::shared_ptr<::Config::ClubConfigResponse> clubConfig;
    std::shared_ptr<::Config::ClientConfigResponse> client;
    test_kit::client_data::HeadlessLoop loop;
};

// ---- the ranking ----

TEST_F(RecommendationTest, ExpectedDevelopmentOrderAndCards) {
    ServeTeam({
        {{{40}, {40, 60}, AT_MAX, {40, 45}, {40}}},  // 1 + 60 + 45 + 3
        {All(AT_MAX)},                               // left out
        {},                                          // 8
        {},                                          // 8, after p2 from the end
        {{{40}, AT_MAX, AT_MAX, AT_MAX, AT_MAX}},    // only STAMINA, which general cards do not train
    });
    // Three cards are owned but one can be grouped, the SPEED card. The other two have general
    // types and are skipped.
    ServeCards({{"speed1", TrainingCardType::SPEED}, {"general", TrainingCardType::DEFAULT},
                {"basic", TrainingCardType::BASIC}});
    auto [status, ranking] = Recommend();
    ASSERT_TRUE(status.IsSuccess()) << Code(status);
    ASSERT_TRUE(ranking);
    // The sums are 109, 8, 8 and 1. Squad(1) has nothing left to develop and is missing, and of
    // the two players with 8 the earlier one comes first.
    EXPECT_THAT(Ranked(*ranking), ElementsAre(Squad(0), Squad(2), Squad(3), Squad(4)));

    auto& best = Of(*ranking, Squad(0));
    EXPECT_DOUBLE_EQ(best.expectedDevelopmentSum, 109);
    EXPECT_THAT(best.expectedDevelopmentPerSkillType,
                ElementsAre(std::pair(Skill::STAMINA, 1.0), std::pair(Skill::SPEED, 60.0),
                            std::pair(Skill::POSITIONING, 45.0), std::pair(Skill::PASSING, 3.0)))
        << "unanalysed 1 x weight, analysed maximum x weight, at maximum left out";
    ASSERT_EQ(ranking->trainingCardIdsBySkillType->size(), 1u) << "general cards are never grouped";
    EXPECT_TRUE(ranking->trainingCardIdsBySkillType->contains(Skill::SPEED));

    // He is ranked with a sum of 1, yet the map has no STAMINA list. Being ranked and having a
    // card are separate matters.
    auto& staminaOnly = Of(*ranking, Squad(4));
    EXPECT_FALSE(staminaOnly.HasTrainingCard());
    EXPECT_FALSE(staminaOnly.CanTrain());
    EXPECT_FALSE(staminaOnly.GetTrainingCard(false));

    // The one SPEED card goes to the first taker; the next still can train but finds none.
    auto& next = Of(*ranking, Squad(2));
    // Squad(2) and the best player look into the same map, so this peek must not use up the card
    // that the best player takes next.
    EXPECT_EQ(next.GetTrainingCard(false)->GetIdentifier(), "speed1") << "without pop it stays";
    // STAMINA comes first among his skills but has no cards, so the search moves on to SPEED.
    const auto taken = best.GetTrainingCard(true);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->GetIdentifier(), "speed1");
    // The SPEED list is now empty but still in the map, and HasTrainingCard() asks for the list,
    // not for its contents. Callers therefore have to check the pointer that GetTrainingCard
    // returns.
    EXPECT_TRUE(next.CanTrain());
    EXPECT_FALSE(next.GetTrainingCard(true));
}

TEST_F(RecommendationTest, EveryPlayerAtMaximum) {
    ServeTeam({{All(AT_MAX)}, {All(AT_MAX)}});
    ServeCards({{"speed1", TrainingCardType::SPEED}});
    // Amounts above 0 show that the lists below are empty because nobody is ranked, not because
    // nobody was asked for.
    ServeClient(2, 2);
    const auto [status, ranking] = Recommend();
    // A team without anyone to develop is a success with an empty ranking. The four lists exist
    // and can be dereferenced.
    ASSERT_TRUE(status.IsSuccess()) << Code(status);
    EXPECT_TRUE(ranking->recommendedPlayerTrainings.empty());
    const auto priorities = ranking->CreateTrainingPrioritiesDataContainer(ClientDocument());
    EXPECT_THAT(*priorities.RecommendedSortedBestPlayers(), IsEmpty());
    EXPECT_THAT(*priorities.RecommendedSortedDevelopingPlayers(), IsEmpty());
    EXPECT_THAT(*priorities.RemainingSortedPlayers(), IsEmpty());
    EXPECT_THAT(*priorities.UnavailableSortedPlayers(), IsEmpty());
}

TEST_F(RecommendationTest, AFailingStepEndsWithItsStatus) {
    ServeTeam({{}, {}, {}, {}});
    ServeCards({{"speed1", TrainingCardType::SPEED}});

    // The selector fails for the third player: the fourth is not asked.
    std::vector<std::string> asked;
    // The failing answer also carries `true`, so the test shows that the status is looked at
    // before the decision.
    const auto [selected, none] = Recommend([this, &asked](const RPT::PlayerPtr& player) {
        asked.push_back(*player->GetIdentifier());
        const bool fail = asked.size() == 3;
        // The flag is passed as a parameter and not captured. A coroutine copies its parameters
        // into its frame, whereas captures belong to the lambda object, a temporary that is gone
        // once the call expression ends.
        return [](bool failing) -> platform::async::Task<std::pair<RequestStatus, bool>> {
            co_return std::pair(failing ? RequestStatus::FromCode(static_cast<RequestStatusCode>(503)) : RequestStatus::SUCCESS,
                                true);
        }(fail);
    });
    EXPECT_EQ(Code(selected), 503);
    EXPECT_FALSE(none);
    EXPECT_THAT(asked, ElementsAre(Squad(0), Squad(1), Squad(2)));

    // The kept players only, in team order.
    const auto [kept, ranking] = Recommend([this](const RPT::PlayerPtr& player) {
        return [](bool keep) -> platform::async::Task<std::pair<RequestStatus, bool>> {
            co_return std::pair(RequestStatus::SUCCESS, keep);
        }(*player->GetIdentifier() != Squad(1));
    });
    ASSERT_TRUE(kept.IsSuccess());
    // All four players are worth 8, so what remains after the selector is the team order without
    // Squad(1).
    EXPECT_THAT(Ranked(*ranking), ElementsAre(Squad(0), Squad(2), Squad(3)));

    // A training card without its training part: its type cannot be read.
    auto broken = test_kit::inventory::TrainingCard("broken", static_cast<CardRarity>(1), TrainingCardType::SPEED);
    broken->Training = nullptr;
    // The readable card comes first and still does not save the result, because a single
    // unreadable type ends the grouping.
    ServeOwnedCards({Owned(test_kit::inventory::TrainingCard("speed2", static_cast<CardRarity>(1), TrainingCardType::SPEED)),
                     Owned(broken)});
    // The inventory was read by the calls above, so its cache has to go before the new cards are
    // seen.
    InventoryManager::MyInventory()->ClearCache();
    const auto [typeFailed, noCards] = Recommend();
    EXPECT_EQ(Code(typeFailed), 800);
    EXPECT_FALSE(noCards);

    // The club's facility cannot be read.
    service.Route(test_kit::player_data::GetClubPath({Me()}), test_kit::http::Reply{.status = 503});
    // The broken card is still being served. The expected 503 therefore also shows that the
    // facility is read before the cards, as the other order would give 800 again.
    club::ClubManager::MyClub()->ClearCache();
    EXPECT_EQ(Code(Recommend().first), 503);
}

// ---- the priorities ----

TEST_F(RecommendationTest, Priorities) {
    // With weights adding up to 8, c gives 72 x 8 = 576 and e gives 80 x 8 = 640. For d it is 90
    // for SPEED plus 7 for the other four skills, 97. By achieved skill the order is c, e, d, by
    // development it is e, c, d, so the two sorts can be told apart.
    ServeTeam({
        {All({60})},                                       // a: trained today; 8
        {{{30}, AT_MAX, AT_MAX, AT_MAX, AT_MAX}},          // b: no card for STAMINA; 1
        {All({70, 72})},                                   // c: best achieved, 576
        {{{40}, {40, 90}, {40}, {40}, {40}}},              // d: 97
        {All({55, 80})},                                   // e: most development, 640
    });
    // Both cards are SPEED cards, so a, c, d and e have a card list and b does not. Two cards are
    // enough for all of them, since the split asks for the list and takes nothing from it.
    ServeCards({{"speed1", TrainingCardType::SPEED}, {"speed2", TrainingCardType::SPEED}});
    ServeClub({Squad(0)});
    const std::string a = Squad(0), b = Squad(1), c = Squad(2), d = Squad(3), e = Squad(4);
    using Ids = std::vector<std::string>;
    // With amounts 2 and 1 the best are c and e, which leaves d as the developing player although
    // e has the higher development. With 1 and 0 the working list was sorted by achieved skill and
    // not sorted again, so e and d remain in that order. With 5 and 2 the first group takes all
    // three and the second finds nobody.
    const struct {
        const char* name;
        std::uint32_t best, developing;
        Ids bestList, developingList, remaining;
    } cases[] = {
        {"both amounts", 2, 1, {c, e}, {d}, {}},
        {"no best: the rest by development", 0, 1, {}, {e}, {c, d}},
        {"neither: the rest in development order", 0, 0, {}, {}, {e, c, d}},
        {"best only: the rest as that sort left it", 1, 0, {c}, {}, {e, d}},
        {"fewer available than the best amount", 5, 2, {c, e, d}, {}, {}},
    };
    const auto ids = [](const auto& players) {
        Ids list;
        for (const auto& player : *players) list.push_back(player.GUID());
        return list;
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ServeClient(row.best, row.developing);
        const auto [status, ranking] = Recommend();
        ASSERT_TRUE(status.IsSuccess()) << Code(status);
        const std::size_t ranked = ranking->recommendedPlayerTrainings.size();
        const auto priorities = ranking->CreateTrainingPrioritiesDataContainer(ClientDocument());
        // The same in every row, because the unavailable players are taken out before either
        // amount is applied. Here a comes before b through the higher achieved skill.
        EXPECT_EQ(ids(priorities.UnavailableSortedPlayers()), (Ids{a, b})) << "trained today or without a card";
        EXPECT_EQ(ids(priorities.RecommendedSortedBestPlayers()), row.bestList);
        EXPECT_EQ(ids(priorities.RecommendedSortedDevelopingPlayers()), row.developingList);
        EXPECT_EQ(ids(priorities.RemainingSortedPlayers()), row.remaining);
        // The split works on a list of pointers, so the ranking has as many players afterwards as
        // before.
        EXPECT_EQ(ranking->recommendedPlayerTrainings.size(), ranked) << "the ranking stays";
    }
}

// ---- the coach pick ----

TEST_F(RecommendationTest, CoachPick) {
    // Low POSITIONING keeps the goal out of a centre forward's GOOD positions.
    const Line forward{{{40}, {40}, {40}, {10}, {40}}};
    // With POSITIONING weighing 10, his sum is 90 x 10 + 4 = 904.
    const Line keeper{{{40}, {40}, {40}, {40, 90}, {40}}, Position::GOALKEEPER};
    // Each row gives a squad, who has trained, how many SPEED cards there are and which picks
    // should follow. In the first row three sessions use up the three slots, which is a success
    // with an empty list. In the second, the player at index 2 has the highest sum, 640, but has
    // trained and used one slot. The two left go to index 3 with 97 and index 1 with 67, and index
    // 0 with 8 gets none. In the last row both players have 8, and the earlier one takes the
    // single card.
    const struct {
        const char* name;
        std::vector<Line> squad;
        std::vector<std::string> trainedToday;  // squad indexes, or outsiders "x..."
        int cards;
        Role role;
        std::vector<std::string> picks;  // "card>squad index"
    } cases[] = {
        {"no slot left: earlier assignments gone", {{}, {}}, {"x0", "x1", "x2"}, 4, Role::DEFAULT, {}},
        {"more players than slots: highest first, the trained skipped",
         {{}, {{{40}, {40, 60}, {40}, {40}, {40}}}, {All({55, 80})}, {{{40}, {40, 90}, {40}, {40}, {40}}}},
         {"2"},
         4,
         Role::DEFAULT,
         {"k1>3", "k2>1"}},
        {"goalkeepers only", {forward, keeper, forward}, {}, 4, Role::GOALKEEPER, {"k1>1"}},
        {"no card for his skills", {{{{40}, AT_MAX, {40}, {40}, {40}}}, {}}, {}, 4, Role::DEFAULT, {"k1>1"}},
        {"one card for two: no card twice", {{}, {}}, {}, 1, Role::DEFAULT, {"k1>0"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows reuse the same player and card identifiers with different contents, so records
        // cached by one row must not answer in the next.
        network::cache::registry::CacheManager::ClearAllCaches();
        ServeTeam(row.squad);
        std::vector<std::string> trained;
        // Numbers become identifiers of the squad; names starting with "x" are passed on as they
        // are and match no player.
        for (const auto& id : row.trainedToday) trained.push_back(id[0] == 'x' ? id : Squad(std::stoi(id)));
        ServeClub(trained);
        std::vector<std::pair<std::string, TrainingCardType>> cards;
        for (int i = 1; i <= row.cards; ++i) cards.emplace_back("k" + std::to_string(i), TrainingCardType::SPEED);
        ServeCards(cards);
        Clear();
        // An assignment made before the request. It must not be in the list afterwards, not even
        // in the row that picks nobody.
        Assign("earlier", "someone");
        const auto [status, list] = CoachPick(row.role);
        ASSERT_TRUE(status.IsSuccess()) << Code(status);
        std::vector<std::string> expected;
        for (const auto& pick : row.picks) {
            // Turns "k1>3" into the card and the full player identifier, the form that Entries()
            // produces.
            expected.push_back(pick.substr(0, pick.find('>')) + ">" + Squad(std::stoi(pick.substr(pick.find('>') + 1))));
        }
        EXPECT_EQ(Entries(list), expected);
        EXPECT_EQ(Held(), expected) << "the list is exactly the picks";
    }
}

TEST_F(RecommendationTest, CoachPickFailuresLeaveTheList) {
    ServeTeam({{}, {}});
    ServeCards({{"k1", TrainingCardType::SPEED}, {"k2", TrainingCardType::SPEED}});
    // Stays in place through every step of this test, so each check shows that a failing pick has
    // not touched the shared list.
    Assign("earlier", "someone");

    // More individual sessions today than unlocked slots.
    ServeClub({"x0", "x1", "x2", "x3"});
    EXPECT_EQ(Code(std::get<0>(CoachPick(Role::DEFAULT))), 800);
    EXPECT_THAT(Held(), ElementsAre("earlier>someone"));

    // The facility cannot be read.
    service.Route(test_kit::player_data::GetClubPath({Me()}), test_kit::http::Reply{.status = 503});
    club::ClubManager::MyClub()->ClearCache();
    EXPECT_EQ(Code(std::get<0>(CoachPick(Role::DEFAULT))), 503);
    EXPECT_THAT(Held(), ElementsAre("earlier>someone"));
    // Makes the club readable again, which the next step needs: the facility is read before the
    // players, and its failure would hide the missing weight.
    ServeClub({});

    // A skill without a weight at the player's main position: no fallback.
    ServeTeam({{}, {.position = Position::CENTER_BACK}});
    // The pick must not work from a team list cached earlier, or it would see neither the
    // CENTER_BACK nor the missing weight.
    team::data::TeamManager::Teams()->GetOrCreate(Me())->Players()->ClearCache();
    // The first player could be ranked without trouble, yet the second one's missing weight fails
    // the whole pick and not just his own entry.
    EXPECT_EQ(Code(std::get<0>(CoachPick(Role::DEFAULT))), 800);
    EXPECT_THAT(Held(), ElementsAre("earlier>someone"));

    // Signed out.
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(Code(std::get<0>(CoachPick(Role::DEFAULT))), 401);
    EXPECT_THAT(Held(), ElementsAre("earlier>someone"));
}

TEST_F(RecommendationTest, CoachPickWithAFailingCardRecordPassesItsCode) {
    // The team's list is held; meanwhile the cached card goes and cannot be read again.
    ServeTeam({{}, {}}, true);
    ServeCards({{"k1", TrainingCardType::SPEED}, {"k2", TrainingCardType::SPEED}});
    Assign("earlier", "someone");
    const std::string ownerPath = test_kit::player_data::GetPlayerByOwnerPath(Me());
    test_kit::client_data::CallbackRecorder<RequestStatus, R::Assigned> recorder;
    // Started with a recorder and not through CoachPick(), because the test has to act while the
    // request is still running.
    R::RequestCoachPickAssignedTrainings(Role::DEFAULT, recorder.Callback());
    // The ranking groups the cards before it asks for the team, so once this path has been called
    // "k1" is already in the card map.
    ASSERT_TRUE(loop.WaitUntil([this, &ownerPath] { return Calls(ownerPath) == 1; }));
    // Both steps are needed: with the route alone the cached record would still answer, and with
    // the cache cleared alone the card would be read again successfully.
    service.Route(test_kit::inventory::GetCardPath({"k1"}), test_kit::http::Reply{.status = 503});
    InventoryManager::Cards()->GetOrCreate(std::string("k1"))->ClearCache();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&recorder] { return recorder.Count() > 0; }));
    // The code of the failed card read arrives as it is, not as the 800 that the other failures
    // give. The list handed over is empty while the shared one keeps its earlier entry.
    EXPECT_EQ(Code(std::get<0>(recorder.Calls()[0].arguments)), 503);
    EXPECT_THAT(std::get<1>(recorder.Calls()[0].arguments), IsEmpty());
    EXPECT_THAT(Held(), ElementsAre("earlier>someone"));
}

}  // namespace
}  // namespace client_data::facilities
