// The team record, trophies, strength, swap preview and name validation of
// the team requests end to end, on the headless loop against the loopback
// services and the configuration double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/team/requests/team_requests_fixture.h"

namespace client_data::team::requests::test {
namespace {

// ---------------------------------------------------------------------------
// One team.

TEST_F(TeamRequestTest, TheTeamRecordAndTheTrophiesComeFromTheTeamsEntry) {
    AnswerTeamConfig();
    test_kit::player_data::ServeEmptyTranslationMap(service, config);
    inventory::InventoryManager::MyInventory(std::make_shared<inventory::InventoryManager>(Id("me")));
    service.Route(OWNED_CARDS_PATH + Id("me"), Answer(std::vector<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>>{}));
    ServeMyTeam([](data::TeamResponse& team) {
        team.Trophies = std::make_shared<std::vector<std::shared_ptr<Team::TrophyData>>>();
        for (const char* id : {"cup", "promo_league_1", "league_promo_2", "shield"}) {
            auto trophy = std::make_shared<Team::TrophyData>();
            trophy->Identifier = id;
            team.Trophies->push_back(trophy);
        }
    });

    const auto [teamStatus, record] = AnswerOf<RequestStatus, records::TeamDataContainer>(*loop, &R::RequestGetMyTeam);
    EXPECT_TRUE(teamStatus.IsSuccess());
    EXPECT_EQ(record.TeamGUID(), Id("me"));
    EXPECT_EQ(record.TeamName(), "Name of me");

    const auto [trophyStatus, trophies] = AnswerOf<RequestStatus, R::Trophies>(*loop, &R::RequestGetMyTrophies);
    EXPECT_TRUE(trophyStatus.IsSuccess());
    ASSERT_NE(trophies, nullptr);
    std::vector<std::string> ids;
    for (const auto& trophy : *trophies) ids.push_back(trophy.Identifier() + " " + trophy.TrophyColorHex());
    EXPECT_THAT(ids, ElementsAre("cup #aa0000", "promo_league_1 ", "league_promo_2 ", "shield "))
        << "in order, with what the team document says of each";

    const auto count = [this](bool exclude) {
        return std::get<1>(AnswerOf<RequestStatus, std::int32_t>(
            *loop, [exclude](R::IntCallback c) { R::RequestGetMyTrophyAmount(exclude, c); }));
    };
    EXPECT_EQ(count(false), 4);
    EXPECT_EQ(count(true), 2) << "the prefix at the start and in the middle";

    // A team that cannot be read.
    const std::string other = Id("other");
    service.Route(test_kit::player_data::GetTeamPath({other}), Reply{.status = 503});
    const auto [failedTeam, empty] = AnswerOf<RequestStatus, records::TeamDataContainer>(
        *loop, [&other](R::TeamCallback c) { R::RequestGetTeam(other, c); });
    EXPECT_EQ(CodeOf(failedTeam), 503);
    EXPECT_EQ(empty.TeamGUID(), "");
    const auto [failedTrophies, none] = AnswerOf<RequestStatus, R::Trophies>(
        *loop, [&other](R::TrophiesCallback c) { R::RequestGetTrophiesInTeam(other, c); });
    EXPECT_EQ(CodeOf(failedTrophies), 503);
    EXPECT_EQ(none, nullptr);
    const auto [failedCount, zero] = AnswerOf<RequestStatus, std::int32_t>(
        *loop, [&other](R::IntCallback c) { R::RequestGetTrophyAmountInTeam(other, true, c); });
    EXPECT_EQ(CodeOf(failedCount), 503);
    EXPECT_EQ(zero, 0);
}

TEST_F(TeamRequestTest, TheStrengthAndTheSwapPreviewArePassedOn) {
    using P = ::Enum::Services::Player::PlayingPosition;
    AnswerTeamConfig();
    config.Answer<::Config::PlayerConfig>(test_kit::player_data::SquadPlayerConfig()->ToResponse());
    // 10 everywhere but `forward` as a centre forward.
    const auto at = [](Slot slot, double skill, double forward) {
        Member member;
        member.slot = slot;
        member.shape = [skill, forward](::Message::Services::Player::PlayerResponse& player) {
            std::array<double, 10> averages;
            averages.fill(skill);
            averages[static_cast<std::size_t>(P::CENTER_FORWARD) - 1] = forward;
            player.Skills = test_kit::rules::SkillsForAverages(averages);
        };
        return member;
    };
    const Slot keeper = test_kit::player_data::SlotsAt(P::GOALKEEPER, 1)[0];
    const Slot forward = test_kit::player_data::SlotsAt(P::CENTER_FORWARD, 1)[0];
    test_kit::player_data::ServeSquad(service, Id("me"), {at(keeper, 60, 60), at(forward, 70, 70), at(Slot::BENCH, 10, 80)},
                                      false, {}, [](data::TeamResponse& team) {
                                          team.Tactics = test_kit::player_data::StrengthTactics();
                                      });

    const auto [status, strength] =
        AnswerOf<RequestStatus, EstimatedTeamStrengthDataContainer>(*loop, &R::RequestMyEstimatedTeamStrength);
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(strength, EstimatedTeamStrengthDataContainer(70, 60));
    const std::string me = Id("me");
    const auto [swapStatus, swapped] = AnswerOf<RequestStatus, EstimatedTeamStrengthDataContainer>(
        *loop, [&me](R::StrengthCallback c) { R::RequestMyEstimatedTeamStrengthOnSwap(me + "-p2", me + "-p1", c); });
    EXPECT_TRUE(swapStatus.IsSuccess());
    EXPECT_EQ(swapped, EstimatedTeamStrengthDataContainer(80, 60));

    const std::string other = Id("other");
    service.Route(test_kit::player_data::GetTeamPath({other}), Reply{.status = 503});
    const auto [failed, zero] = AnswerOf<RequestStatus, EstimatedTeamStrengthDataContainer>(
        *loop, [&other](R::StrengthCallback c) { R::RequestEstimatedTeamStrengthInTeam(other, c); });
    EXPECT_EQ(CodeOf(failed), 503);
    EXPECT_EQ(zero, EstimatedTeamStrengthDataContainer(0, 0));
}

// ---------------------------------------------------------------------------
// Team names.

TEST_F(TeamRequestTest, TheNameValidationAnswersTheCodeOfTheFirstViolation) {
    AnswerTeamConfig();  // at most 12 units, no "bad"
    struct Row {
        const char* name;
        std::string teamName;
        Reply profanity;
        int code;
    };
    const Reply clean{.body = R"({"c":[{}],"v":null})"};
    const std::vector<Row> rows{
        {"acceptable", "Eagles", clean, 200},
        {"too long", "Eagles of the North", clean, 711},
        {"the pattern", "Badgers", clean, 710},
        {"profane", "Eagles", Reply{.status = 403}, 712},
        {"the profanity check fails", "Eagles", Reply{.status = 500}, 500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Route(PROFANITY_PATH, row.profanity);
        const auto [status] = AnswerOf<RequestStatus>(
            *loop, [&row](R::StatusCallback c) { R::RequestTeamNameValidation(row.teamName, c); });
        EXPECT_EQ(CodeOf(status), row.code);
    }

    ::Config::PublicConfig::Clear();
    config.Reply<::Config::PublicConfig>(Reply{.status = 503});
    const auto [unreadable] =
        AnswerOf<RequestStatus>(*loop, [](R::StatusCallback c) { R::RequestTeamNameValidation("Eagles", c); });
    EXPECT_EQ(CodeOf(unreadable), 800) << "a document of the check cannot be read";

    ::Config::TeamConfig::Clear();
    config.Reply<::Config::TeamConfig>(Reply{.status = 503});
    const auto [noTeamConfig] =
        AnswerOf<RequestStatus>(*loop, [](R::StatusCallback c) { R::RequestTeamNameValidation("Eagles", c); });
    EXPECT_EQ(CodeOf(noTeamConfig), 503) << "the team document fetched first";
}

TEST_F(TeamRequestTest, UniquenessWalksTheLoadedTeamsOnly) {
    AnswerTeamConfig();
    for (const auto& [name, unique] : std::vector<std::pair<std::string, std::string>>{{"me", "mine"}, {"t1", "Taken"}}) {
        auto team = TeamRecord(name);
        team->UniqueName = unique;
        service.Route(test_kit::player_data::GetTeamPath({Id(name)}), Answer(std::vector{team}));
        ASSERT_TRUE(Await(data::TeamManager::Teams()->GetOrCreate(Id(name))->HasResponseAsync()).IsSuccess());
    }
    const std::size_t loaded = service.RequestCount();
    const auto unique = [this](const std::string& name) {
        const auto [status, free] = AnswerOf<RequestStatus, bool>(
            *loop, [&name](R::BoolCallback c) { R::RequestIsTeamNameUnique(name, c); });
        return std::to_string(CodeOf(status)) + (free ? " free" : " taken");
    };
    EXPECT_EQ(unique("Taken"), "200 taken");
    EXPECT_EQ(unique("mine"), "200 taken") << "the user's own unique name";
    EXPECT_EQ(unique("taken"), "200 free") << "only the letter case differs";
    EXPECT_EQ(unique("Nobody's"), "200 free");
    EXPECT_EQ(service.RequestCount(), loaded) << "the service is not asked";

    const auto validated = [this](const std::string& name) {
        const auto [status, free] = AnswerOf<RequestStatus, bool>(
            *loop, [&name](R::BoolCallback c) { R::RequestUniqueTeamNameValidation(name, c); });
        return std::to_string(CodeOf(status)) + (free ? " free" : " taken");
    };
    EXPECT_EQ(validated("Taken"), "200 taken") << "taken but valid";
    EXPECT_EQ(validated("Eagles of the North"), "711 free") << "too long and unique";
    EXPECT_EQ(validated("Badgers"), "710 free");

    // A loaded entry whose unique name cannot be read.
    const std::string broken = Id("broken");
    service.Route(test_kit::player_data::GetTeamPath({broken}), Reply{.status = 503});
    (void)data::TeamManager::Teams()->GetOrCreate(broken);
    EXPECT_EQ(unique("Nobody's"), "800 free");
    EXPECT_EQ(validated("Nobody's"), "800 free") << "the uniqueness read's code";
}

}  // namespace
}  // namespace client_data::team::requests::test
