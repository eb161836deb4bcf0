// The match result popup built by its scene builder on a headless engine
// under the shell's scene handling and transition managers, with the live
// match's two teams seated and its requests scripted; the central status
// policy is a recording one.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/facilities/training_records/team_development.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/player/containers/development_data_container.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/match/result/match_result_data_controller.h"
#include "game/screens/match/result/match_result_requests.h"
#include "game/screens/match/result/match_result_scene.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "network/config/team/team_document.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/config/translation_samples.h"
#include "testing/league/league_makers.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace game::screens::match::result {
namespace {

namespace containers = client_data::player::containers;
namespace records = client_data::match::records;
using client_data::facilities::TeamDevelopmentDataContainer;
using engine::SceneObject;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using live_match::match::LiveMatch;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using services::preferences::PreferenceUtilities;
using shell::localization::LocalizationManager;
using toolkit::color::ColorUtilities;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using MatchType = ::Enum::Services::Match::MatchType;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using SkillType = ::Enum::Services::Player::SkillType;
using Id = MatchResultRequests::Id;
using test_kit::game::ScriptedRequest;

const std::string ROOT = "MATCH_RESULT:Root/";
const std::string RESULT_PAGE = ROOT + "Pages/ResultPage/";
const std::string DEVELOPMENT_PAGE = ROOT + "Pages/DevelopmentPage/";
const std::string MATCH = "match-1";
// A match of neither kind: no competition line.
constexpr auto NEITHER = static_cast<::Enum::Services::Match::MatchType>(9);

// Every request of the popup, scripted.
struct ScriptedMatchResultRequests {
    ScriptedRequest<records::MatchResultDataContainer, Id> result{"RequestGetMatchResult"};
    ScriptedRequest<MatchOutcome, Id> outcome{"RequestGetMatchOutcome"};
    ScriptedRequest<MatchType, Id> matchType{"RequestGetMatchType"};
    ScriptedRequest<TeamDevelopmentDataContainer, Id> development{"RequestGetTeamDevelopment"};
    ScriptedRequest<Id, Id> challengeId{"RequestMatchChallengeID"};
    ScriptedRequest<ChallengeType, Id> challengeType{"RequestGetChallengeTypeOfMatch"};
    ScriptedRequest<records::MatchPointsDataContainer, Id> points{"RequestGetMatchPoints"};
    ScriptedRequest<records::MatchEarningsDataContainer, Id, Id> earnings{"RequestGetMatchEarnings"};
    ScriptedRequest<records::UpcomingMatchDataContainer, Id> upcoming{"RequestGetUpcomingMatchFromGUID"};
    ScriptedRequest<platform::time::DateTime, Id, bool, bool> startTime{"RequestGetMatchStartTime"};
    ScriptedRequest<client_data::league::LeagueDataContainer> league{"RequestGetLeagueInMyTeam"};
    ScriptedRequest<client_data::challenge::records::ChallengeInfoDataContainer, std::optional<std::string>> challenge{
        "RequestGetChallenge"};
    ScriptedRequest<client_data::team::containers::TeamJerseyDataContainer> jersey{"RequestGetTeamJersey"};
    ScriptedRequest<client_data::team::containers::TeamEmblemDataContainer> emblem{"RequestTeamEmblem"};

    ScriptedMatchResultRequests() {
        auto set = std::make_shared<MatchResultRequests>();
        set->RequestGetMatchResult = result;
        set->RequestGetMatchOutcome = outcome;
        set->RequestGetMatchType = matchType;
        set->RequestGetTeamDevelopment = development;
        set->RequestMatchChallengeID = challengeId;
        set->RequestGetChallengeTypeOfMatch = challengeType;
        set->RequestGetMatchPoints = points;
        set->RequestGetMatchEarnings = earnings;
        set->RequestGetUpcomingMatchFromGUID = upcoming;
        set->RequestGetMatchStartTime = startTime;
        set->RequestGetLeagueInMyTeam = league;
        set->RequestGetChallenge = challenge;
        set->RequestGetTeamJersey = jersey;
        set->RequestTeamEmblem = emblem;
        previous_ = MatchResultRequestsBinding::Bind(std::move(set));
    }
    ~ScriptedMatchResultRequests() { MatchResultRequestsBinding::Bind(previous_); }

private:
    std::shared_ptr<const MatchResultRequests> previous_;
};

// A player whose first `gains` skills rose by their gain to `value`.
containers::PlayerDevelopmentDataContainer Development(const std::string& lastName, double value,
                                                       const std::vector<double>& gains) {
    auto skills = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::Skill>>>();
    std::vector<std::pair<SkillType, double>> changes;
    for (const auto& [category, types] : containers::SkillDataContainer::SkillDictionary()) {
        for (const SkillType type : types) {
            auto skill = std::make_shared<::Message::Services::Player::Skill>();
            skill->SkillType = type;
            skill->Value = value;
            skills->push_back(std::move(skill));
            if (changes.size() < gains.size()) changes.emplace_back(type, gains[changes.size()]);
        }
    }
    return containers::PlayerDevelopmentDataContainer(
        containers::PlayerDocumentConfig(test_kit::player_data::ContainerPlayerConfig()), lastName + "-id", "Ann",
        lastName, 7, nullptr, skills, test_kit::player_data::SkillChanges(changes),
        ::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER, false, 0.0F,
        containers::PlayerDevelopmentType::TRAINING, {});
}

TeamDevelopmentDataContainer Team(std::vector<containers::PlayerDevelopmentDataContainer> players) {
    auto config = std::make_shared<::Config::TeamConfig>();
    config->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    config->AverageSkill->BestPlayers = 20;
    auto squad = std::make_shared<std::vector<client_data::facilities::DevelopmentPlayerSkill>>();
    for (const auto& player : players) squad->emplace_back(player.GUID(), 60);
    return TeamDevelopmentDataContainer::Combined(
        client_data::facilities::DevelopmentTeamConfigs(config),
        {std::make_shared<const std::vector<containers::PlayerDevelopmentDataContainer>>(std::move(players))}, squad,
        nullptr);
}

// Points of a league match won for `value` outcome points.
records::MatchPointsDataContainer Points(std::int32_t value) {
    test_kit::match_data::PointDocuments documents;
    documents.league->Points = test_kit::match_data::OutcomeTable({{MatchOutcome::WIN, value}});
    const auto report = test_kit::match_data::Report("me", MatchOutcome::WIN, 1);
    return records::MatchPointsDataContainer(documents.Configs(), *report, MatchType::LEAGUE, std::nullopt);
}

records::MatchResultDataContainer Score(std::uint32_t home, std::uint32_t away) {
    const auto team = [](const std::string& id) {
        auto record = std::make_shared<::Message::Services::Team::TeamResponse>();
        record->Identifier = id;
        return record;
    };
    return records::MatchResultDataContainer(false, test_kit::match_data::Start(team("home"), team("away")),
                                             test_kit::match_data::Score("home", home, "away", away));
}

// The user's league "Premier", as the data layer builds it.
client_data::league::LeagueDataContainer League() {
    test_kit::league::LeagueDocuments documents;
    documents.translations = test_kit::config::TranslationMap({});
    documents.AddLeague(test_kit::league::LeagueDefinition("P", "Premier", 1));
    const auto ladder = test_kit::league::MakeLadder({test_kit::league::GroupEntry("P", 3)});
    return client_data::league::LeagueDataContainer(
        {documents.translations, documents.league, documents.player, documents.account},
        documents.league->Leagues->front(), ladder, 0);
}

records::UpcomingMatchDataContainer Upcoming(bool qualification) {
    return records::UpcomingMatchDataContainer(MATCH, {}, true, MatchType::LEAGUE, false, qualification, 1, 10, {}, {},
                                               {}, 0, {}, 0, {}, 0, 0, {}, {}, {}, {}, {}, {});
}

class MatchResultTest : public ::testing::Test {
public:
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {SceneType::MATCH_SUMMARY}, {}, {SceneType::MATCH_RESULT}};
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::ScopedPreferenceStore preferences;
    ScriptedMatchResultRequests requests;
    MatchResultDataController* result = nullptr;
    MatchPlayerDevelopmentDataController* development = nullptr;
    int setups = 0;

    static void SetupTeam(live_match::team::LiveTeam& team, const std::string& guid, const std::string& name,
                          const std::string& color) {
        client_data::team::containers::TeamEmblemDataContainer emblem;
        emblem.MainColor = color;
        team.Setup(live_match::team::LiveTeam::SetupArgs(
            guid, name, test_kit::player_data::StrengthTactics(),
            [] { return std::vector<client_data::match::live::LivePlayerDataContainer>(); }, {}, emblem, nullptr));
    }
    // Main colours of the two teams' emblems; "me" plays at home.
    void Seat(const std::string& homeColor = "2060C0", const std::string& awayColor = "C02020") {
        for (auto* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        LiveMatch::ClearTeams();
        LiveMatch::SetIsUserHomeTeam(true);
        SetupTeam(LiveMatch::UsersTeam(), "me", "My Club", homeColor);
        SetupTeam(LiveMatch::OpponentsTeam(), "them", "Their Club", awayColor);
        LiveMatch::UsersTeam().RegisterTeamSetupCallback([this](const std::string&) { ++setups; });
    }

    MatchResultTest() {
        managers.AddComponent<LocalizationManager>();
        managers.AddComponent<shell::references::TranslationReferenceManager>();
        Seat();
        engine.Engine().RegisterScene("MATCH_RESULT", BuildMatchResultScene);
        const auto load = engine.Engine().LoadSceneAdditive("MATCH_RESULT");
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        result = test_kit::engine::FindComponent<MatchResultDataController>(engine.Engine(), "MATCH_RESULT:Root");
        development =
            test_kit::engine::FindComponent<MatchPlayerDevelopmentDataController>(engine.Engine(), "MATCH_RESULT:Root");
        log.Clear();
    }
    ~MatchResultTest() override {
        for (auto* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        LiveMatch::ClearTeams();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame();
            loop.Pump().Tick();
        }
    }
    void Deliver() { Run(3); }
    void Settle() {
        ASSERT_TRUE(engine.RunUntil([&] {
            loop.Pump().Tick();
            return !screens.transitions.IsInTransition();
        }));
    }
    void Open(bool watchedLive, const std::string& id = MATCH) {
        auto context = id.empty() ? std::make_shared<DataContext>() : std::make_shared<DataContext>(id);
        if (watchedLive) context->Add(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), true);
        screens.transitions.OpenPopup(SceneType::MATCH_RESULT, std::move(context));
        Deliver();
    }
    // Both pages ask for the development.
    void AnswerDevelopments(RequestStatus status, const TeamDevelopmentDataContainer& team = {}) {
        for (std::size_t i = 0; i < requests.development.CallCount(); ++i) requests.development.Answer(i, status, team);
        Deliver();
    }
    // Answers the page's remaining requests, so that the opening ends.
    void Finish() {
        for (std::size_t i = 0; i < requests.development.CallCount(); ++i) {
            requests.development.Answer(i, RequestStatus(RequestStatusCode::NotFound));
        }
        Deliver();
        Settle();
    }
    void CloseAll() {
        Finish();
        screens.transitions.CloseAllPopups();
        Settle();
    }
    template <class Request>
    void Last(const Request& request, RequestStatus status, typename Request::Result answer = {}) {
        ASSERT_GT(request.CallCount(), 0U) << "never asked";
        request.Answer(request.CallCount() - 1, std::move(status), std::move(answer));
    }
    // The result group and the reward line.
    void AnswerResult(records::MatchResultDataContainer score, MatchOutcome outcome, MatchType type,
                      records::MatchPointsDataContainer points = Points(3), bool qualification = false) {
        Last(requests.result, RequestStatus::SUCCESS, std::move(score));
        Last(requests.outcome, RequestStatus::SUCCESS, outcome);
        Last(requests.matchType, RequestStatus::SUCCESS, type);
        Last(requests.points, RequestStatus::SUCCESS, std::move(points));
        Last(requests.upcoming, RequestStatus::SUCCESS, Upcoming(qualification));
        Last(requests.earnings, RequestStatus::SUCCESS,
             records::MatchEarningsDataContainer(0, 0, 0, 0, 0, 0, 0, 0, 0, 1500));
        Deliver();
    }
    std::string TextOf(const std::string& path) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), path);
        return text != nullptr ? text->Text() : "<none>";
    }
    bool Shown(const std::string& path) {
        const SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        return object != nullptr && object->IsActiveSelf();
    }
    engine::Color ColorOf(const std::string& path) {
        const auto* image = test_kit::engine::FindComponent<engine::Image>(engine.Engine(), path);
        return image != nullptr ? image->GetColor() : engine::Color{};
    }
    int Page() const { return result->contentPageRoot->CurrentPage(); }
    std::vector<std::string> Stack() { return screens.Stack(); }
    bool ObjectsToHideShown() {
        return Shown(RESULT_PAGE + "Competition") && Shown(RESULT_PAGE + "Rewards");
    }
    MatchResultPlayerDevelopmentUpdatedSkill& Row(int index) {
        return *result->Object().GetScene().Find("Root")->Find("Pages/DevelopmentPage/Skills/Skill" + std::to_string(index))
                    ->GetComponent<MatchResultPlayerDevelopmentUpdatedSkill>();
    }
};

// ---- the result page ----

TEST_F(MatchResultTest, OutcomeDecidesTheWinnerDisplay) {
    const struct {
        const char* name;
        std::string opponentColor;
        std::uint32_t home, away;
        MatchOutcome outcome;
        const char* term;
        engine::Color homeBand;
        bool awayShown, particles;
        engine::Color awayBand;
    } cases[] = {
        {"win: the user's colour", "C02020", 2, 1, MatchOutcome::WIN, "general/win", ColorUtilities::HexToColor("2060C0"),
         false, true, {}},
        {"tie: both bands and emblems", "C02020", 1, 1, MatchOutcome::TIE, "general/tie",
         ColorUtilities::HexToColor("2060C0"), true, false, ColorUtilities::HexToColor("C02020")},
        {"loss to a dark opponent: the darkest band", "101010", 0, 3, MatchOutcome::LOSS, "general/loss",
         ColorUtilities::HexToColor("333333"), false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seat("2060C0", c.opponentColor);
        Open(true);
        EXPECT_EQ(Page(), 0);
        EXPECT_FALSE(Shown(RESULT_PAGE + "Winner/HomeBand"));
        AnswerResult(Score(c.home, c.away), c.outcome, NEITHER);
        EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/HomeScore"), std::to_string(c.home));
        EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/AwayScore"), std::to_string(c.away));
        EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/HomeName"), "My Club");
        EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/AwayName"), "Their Club");
        EXPECT_EQ(TextOf(RESULT_PAGE + "Winner/Result"), LocalizationManager::Term(c.term));
        EXPECT_TRUE(Shown(RESULT_PAGE + "Winner/HomeBand"));
        EXPECT_EQ(ColorOf(RESULT_PAGE + "Winner/HomeBand"), c.homeBand);
        EXPECT_EQ(Shown(RESULT_PAGE + "Winner/AwayBand"), c.awayShown);
        EXPECT_EQ(Shown(RESULT_PAGE + "Winner/LosingEmblemContainer"), c.awayShown);
        if (c.awayShown) {
            EXPECT_EQ(ColorOf(RESULT_PAGE + "Winner/AwayBand"), c.awayBand);
        }
        EXPECT_EQ(Shown(RESULT_PAGE + "Particles"), c.particles);
        const std::string winner = c.outcome == MatchOutcome::LOSS ? c.opponentColor : "2060C0";
        EXPECT_EQ(ColorOf(RESULT_PAGE + "Winner/WinningEmblem/Background"), ColorUtilities::HexToColor(winner));
        if (c.awayShown) {
            EXPECT_EQ(ColorOf(RESULT_PAGE + "Winner/LosingEmblemContainer/LosingEmblem/Background"),
                      ColorUtilities::HexToColor(c.opponentColor));
        }
        CloseAll();
    }
}

TEST_F(MatchResultTest, RewardLineShowsPointsSocialPointsAndIncome) {
    const struct {
        const char* name;
        std::int32_t points;
        bool qualification;
        const char* text;
    } cases[] = {{"no points", 0, false, "0"},
                 {"a gain", 3, false, "+3"},
                 {"a loss", -2, false, "-2"},
                 {"a qualification match: no points object", 3, true, "+3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(true);
        AnswerResult(Score(1, 0), MatchOutcome::WIN, NEITHER, Points(c.points), c.qualification);
        EXPECT_EQ(TextOf(RESULT_PAGE + "Rewards/Points/Value"), c.text);
        EXPECT_EQ(Shown(RESULT_PAGE + "Rewards/Points"), !c.qualification);
        EXPECT_EQ(TextOf(RESULT_PAGE + "Rewards/Income"), "+1500");
        // Social-league points of 0 keep their object hidden.
        EXPECT_FALSE(Shown(RESULT_PAGE + "Rewards/SocialLeague"));
        EXPECT_EQ(requests.earnings.Calls().back().arguments, std::make_tuple(Id(MATCH), Id("me")));
        CloseAll();
    }
}

TEST_F(MatchResultTest, CompetitionLineByMatchType) {
    using platform::time::DateTime;
    using platform::time::TimeSpan;
    const auto& seen = PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME();
    const DateTime stored = DateTime::UtcNow();
    const struct {
        const char* name;
        MatchType type;
        ChallengeType challenge;
        std::optional<DateTime> before;
        DateTime start;
        std::string text;
        bool icon, badge;
        std::optional<DateTime> after;
    } cases[] = {
        {"friend challenge: no icon", MatchType::CHALLENGE, ChallengeType::FRIEND, {}, {},
         LocalizationManager::Term("social/challenge_friend"), false, false, {}},
        {"another challenge: its title and icon", MatchType::CHALLENGE, ChallengeType::CUP, {}, {}, "", true, false, {}},
        {"league match, first seen: stored", MatchType::LEAGUE, {}, {}, stored, League().LeagueName().value_or("?"),
         false, true, stored},
        {"league match after a later one: kept", MatchType::LEAGUE, {}, stored, stored - TimeSpan::FromDays(7),
         League().LeagueName().value_or("?"), false, true, stored},
        {"league match after an earlier one: stored", MatchType::LEAGUE, {}, stored - TimeSpan::FromDays(7), stored,
         League().LeagueName().value_or("?"), false, true, stored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceUtilities::RemovePreference(seen);
        if (c.before) PreferenceUtilities::SetPreference(seen, *c.before);
        Open(true);
        AnswerResult(Score(1, 0), MatchOutcome::WIN, c.type);
        EXPECT_FALSE(ObjectsToHideShown());
        if (c.type == MatchType::CHALLENGE) {
            Last(requests.challengeId, RequestStatus::SUCCESS, Id("cup-1"));
            Last(requests.challengeType, RequestStatus::SUCCESS, c.challenge);
            Deliver();
            if (c.challenge != ChallengeType::FRIEND) {
                ASSERT_GT(requests.challenge.CallCount(), 0U);
                EXPECT_EQ(std::get<0>(requests.challenge.Calls().back().arguments), std::optional<std::string>("cup-1"));
                Last(requests.challenge, RequestStatus::SUCCESS);
                Deliver();
            }
        } else {
            EXPECT_EQ(requests.startTime.Calls().back().arguments, std::make_tuple(Id(MATCH), false, false));
            Last(requests.startTime, RequestStatus::SUCCESS, c.start);
            Last(requests.league, RequestStatus::SUCCESS, League());
            Deliver();
            EXPECT_EQ(PreferenceUtilities::GetPreference(seen), *c.after);
            EXPECT_NE(c.text, "");
        }
        EXPECT_EQ(TextOf(RESULT_PAGE + "Competition/Name"), c.text);
        EXPECT_EQ(Shown(RESULT_PAGE + "Competition/ChallengeIcon"), c.icon);
        EXPECT_EQ(Shown(RESULT_PAGE + "Competition/LeagueEmblem"), c.badge);
        EXPECT_TRUE(ObjectsToHideShown());
        CloseAll();
    }
}

// ---- the development page ----

TEST_F(MatchResultTest, DevelopmentPageFillsOneRowPerImprovedSkillAndCountsUpOnceShown) {
    Open(true);
    AnswerResult(Score(1, 0), MatchOutcome::WIN, NEITHER);
    const TeamDevelopmentDataContainer team = Team({Development("First", 43, {2, 1, 3}), Development("Second", 50, {5})});
    const auto& skills = *team.PlayerDevelopments()->front().UpdatedSkills();
    ASSERT_EQ(skills.size(), 3U);
    ASSERT_EQ(skills[0].PreviousSkill().Value(), 41);
    ASSERT_EQ(skills[0].UpdatedSkill().Value(), 43);
    // Both pages' development requests answer.
    for (std::size_t i = 0; i < requests.development.CallCount(); ++i) {
        requests.development.Answer(i, RequestStatus::SUCCESS, team);
    }
    Deliver();
    EXPECT_TRUE(result->HasPlayerDevelopment());
    Last(requests.jersey, RequestStatus::SUCCESS,
         client_data::team::containers::TeamJerseyDataContainer({}, std::string("00FF00"), std::nullopt, std::nullopt));
    Last(requests.emblem, RequestStatus::SUCCESS);
    Deliver();
    Settle();
    // Only the first development.
    EXPECT_EQ(TextOf(DEVELOPMENT_PAGE + "PlayerName"), "Ann First");
    EXPECT_EQ(ColorOf(DEVELOPMENT_PAGE + "Band"), ColorUtilities::HexToColor("00FF00"));
    for (int i = 0; i < SKILL_ROWS; ++i) EXPECT_EQ(Row(i).Object().IsActiveSelf(), i < 3) << i;
    MatchResultPlayerDevelopmentUpdatedSkill& row = Row(0);
    EXPECT_EQ(row.skillIncreaseText->Text(), "+2");
    EXPECT_EQ(row.updatedSkillValueText->Text(), "41");
    EXPECT_EQ(row.previousSkillValueBar->Value(), 41.0F);
    EXPECT_EQ(row.updatedSkillValueBar->Value(), 41.0F);

    // While the result page shows, nothing counts.
    Run(90);
    EXPECT_EQ(row.updatedSkillValueBar->Value(), 41.0F);
    EXPECT_FALSE(row.IsAnimating());

    result->NextButtonPressed();
    Settle();
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(Shown(DEVELOPMENT_PAGE + "ContinueButton"));
    EXPECT_TRUE(Shown(DEVELOPMENT_PAGE + "MatchInfo"));
    EXPECT_FALSE(Shown(DEVELOPMENT_PAGE + "CloseButton"));
    // Within half a second (and a frame) of the page's arrival the rows start
    // counting, at 25 a second.
    for (int i = 0; i < 100 && result->contentPageRoot->IsSliding(); ++i) Run(1);
    ASSERT_FALSE(result->contentPageRoot->IsSliding());
    const double frame = test_kit::engine::HeadlessEngine::DEFAULT_FRAME.TotalSeconds();
    int frames = 0;
    while (!row.IsAnimating() && frames * frame <= 0.5 + frame) {
        Run(1);
        ++frames;
    }
    ASSERT_TRUE(row.IsAnimating());
    Run(1);
    EXPECT_GT(row.updatedSkillValueBar->Value(), 41.0F);
    EXPECT_LT(row.updatedSkillValueBar->Value(), 43.0F);
    EXPECT_EQ(row.previousSkillValueBar->Value(), 41.0F);
    Run(120);
    EXPECT_FALSE(row.IsAnimating());
    EXPECT_EQ(row.updatedSkillValueBar->Value(), 43.0F);
    EXPECT_EQ(row.updatedSkillValueText->Text(), "43");
    EXPECT_EQ(Row(2).skillIncreaseText->Text(), "+3");
}

TEST_F(MatchResultTest, SingleDigitValuesArePaddedOnceCounted) {
    Open(true);
    AnswerResult(Score(1, 0), MatchOutcome::WIN, NEITHER);
    Finish();
    MatchResultPlayerDevelopmentUpdatedSkill& row = Row(0);
    result->contentPageRoot->SetPage(1);
    const TeamDevelopmentDataContainer team = Team({Development("Low", 7, {2})});
    const auto& skill = team.PlayerDevelopments()->front().UpdatedSkills()->front();
    row.Setup(skill.PreviousSkill(), skill.UpdatedSkill());
    EXPECT_EQ(row.updatedSkillValueText->Text(), "5");
    Run(120);
    EXPECT_EQ(row.updatedSkillValueText->Text(), "07");
}

TEST_F(MatchResultTest, ADevelopmentAnsweredAfterThePressDoesNotChangeIt) {
    Open(true);
    AnswerResult(Score(1, 0), MatchOutcome::WIN, NEITHER);
    result->NextButtonPressed();
    EXPECT_EQ(Page(), 0);
    const TeamDevelopmentDataContainer team = Team({Development("Late", 43, {2})});
    for (std::size_t i = 0; i < requests.development.CallCount(); ++i) {
        requests.development.Answer(i, RequestStatus::SUCCESS, team);
    }
    Deliver();
    Last(requests.jersey, RequestStatus::SUCCESS);
    Last(requests.emblem, RequestStatus::SUCCESS);
    Deliver();
    Settle();
    EXPECT_TRUE(result->HasPlayerDevelopment());
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Stack().back(), "MATCH_SUMMARY");
}

TEST_F(MatchResultTest, DevelopmentOnlyModeShowsThePageAndCloses) {
    Open(false);
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(ObjectsToHideShown());
    EXPECT_FALSE(Shown(RESULT_PAGE + "Particles"));
    EXPECT_EQ(requests.result.CallCount(), 0U);
    EXPECT_TRUE(Shown(DEVELOPMENT_PAGE + "CloseButton"));
    EXPECT_TRUE(Shown(DEVELOPMENT_PAGE + "Background"));
    EXPECT_TRUE(Shown(DEVELOPMENT_PAGE + "Spacer"));
    EXPECT_FALSE(Shown(DEVELOPMENT_PAGE + "ContinueButton"));
    EXPECT_FALSE(Shown(DEVELOPMENT_PAGE + "MatchInfo"));
    Last(requests.development, RequestStatus::SUCCESS, Team({Development("Only", 43, {2})}));
    Deliver();
    Last(requests.jersey, RequestStatus::SUCCESS);
    Last(requests.emblem, RequestStatus::SUCCESS);
    Deliver();
    Settle();
    EXPECT_EQ(TextOf(DEVELOPMENT_PAGE + "PlayerName"), "Ann Only");
    development->Close();
    Settle();
    EXPECT_EQ(Stack().back(), "HOME");
}

// ---- going on ----

TEST_F(MatchResultTest, GoingOnOpensTheSummaryWithItsContextAndDropsTheLiveListeners) {
    Open(true);
    AnswerResult(Score(1, 0), MatchOutcome::WIN, NEITHER);
    AnswerDevelopments(RequestStatus(RequestStatusCode::NotFound));
    Settle();
    EXPECT_TRUE(log.AnyContains("Match Result - There were no Player Developments"));
    SetupTeam(LiveMatch::UsersTeam(), "me", "My Club", "2060C0");
    Deliver();
    EXPECT_EQ(setups, 1);
    result->NextButtonPressed();
    Settle();
    ASSERT_EQ(Stack().back(), "MATCH_SUMMARY");
    const auto& context = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ID(), MATCH);
    bool watched = false;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), watched));
    EXPECT_TRUE(watched);
    EXPECT_FALSE(ObjectsToHideShown());
    // The listener registered before is gone.
    setups = 0;
    SetupTeam(LiveMatch::UsersTeam(), "me", "My Club", "2060C0");
    Deliver();
    EXPECT_EQ(setups, 0);
}

TEST_F(MatchResultTest, AnEmptyMatchIdLogsAndClosesEveryPopup) {
    Open(true, "");
    AnswerResult(Score(1, 0), MatchOutcome::WIN, NEITHER);
    Finish();
    ASSERT_EQ(Stack().back(), "MATCH_RESULT");
    result->OpenMatchSummaryPopup();
    Settle();
    EXPECT_TRUE(log.AnyContains("Tried to open match summary with GUID null"));
    EXPECT_EQ(Stack().back(), "HOME");
}

// ---- what the player sees ----

TEST_F(MatchResultTest, NoDevelopmentsTheButtonGoesStraightToTheSummary) {
    Open(true);
    AnswerResult(Score(0, 0), MatchOutcome::TIE, NEITHER);
    AnswerDevelopments(RequestStatus::SUCCESS, TeamDevelopmentDataContainer());
    Settle();
    EXPECT_FALSE(result->HasPlayerDevelopment());
    result->NextButtonPressed();
    Settle();
    EXPECT_EQ(Stack().back(), "MATCH_SUMMARY");
}

TEST_F(MatchResultTest, AFailedResultLeavesScoresAndCompetitionEmptyWhileTheRestFills) {
    Open(true);
    Last(requests.result, RequestStatus(RequestStatusCode::HttpInternalServerError));
    Last(requests.outcome, RequestStatus::SUCCESS, MatchOutcome::WIN);
    Last(requests.matchType, RequestStatus::SUCCESS, MatchType::LEAGUE);
    Last(requests.points, RequestStatus::SUCCESS, Points(3));
    Last(requests.upcoming, RequestStatus::SUCCESS, Upcoming(false));
    Last(requests.earnings, RequestStatus::SUCCESS, records::MatchEarningsDataContainer(0, 0, 0, 0, 0, 0, 0, 0, 0, 900));
    Deliver();
    ASSERT_FALSE(policy.Calls().empty());
    bool reported = false;
    for (const auto& call : policy.Calls()) reported = reported || !call.status.IsSuccess();
    EXPECT_TRUE(reported);
    EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/HomeScore"), "");
    EXPECT_EQ(TextOf(RESULT_PAGE + "Winner/Result"), "");
    EXPECT_EQ(TextOf(RESULT_PAGE + "Competition/Name"), "");
    EXPECT_FALSE(Shown(RESULT_PAGE + "Winner/HomeBand"));
    EXPECT_EQ(requests.league.CallCount(), 0U);
    EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/HomeName"), "My Club");
    EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/AwayName"), "Their Club");
    EXPECT_EQ(ColorOf(RESULT_PAGE + "Teams/HomeEmblem/Background"), ColorUtilities::HexToColor("2060C0"));
    EXPECT_EQ(ColorOf(RESULT_PAGE + "Teams/AwayEmblem/Background"), ColorUtilities::HexToColor("C02020"));
    EXPECT_EQ(TextOf(RESULT_PAGE + "Rewards/Points/Value"), "+3");
    EXPECT_EQ(TextOf(RESULT_PAGE + "Rewards/Income"), "+900");
}

TEST_F(MatchResultTest, AWatchedLeagueWinThroughBothPagesToTheSummary) {
    Open(true);
    AnswerResult(Score(3, 1), MatchOutcome::WIN, MatchType::LEAGUE);
    Last(requests.startTime, RequestStatus::SUCCESS, platform::time::DateTime::UtcNow());
    Last(requests.league, RequestStatus::SUCCESS);
    const TeamDevelopmentDataContainer team = Team({Development("Star", 43, {2})});
    for (std::size_t i = 0; i < requests.development.CallCount(); ++i) {
        requests.development.Answer(i, RequestStatus::SUCCESS, team);
    }
    Deliver();
    Last(requests.jersey, RequestStatus::SUCCESS);
    Last(requests.emblem, RequestStatus::SUCCESS);
    Deliver();
    EXPECT_EQ(TextOf(RESULT_PAGE + "Teams/HomeScore"), "3");
    EXPECT_EQ(TextOf(RESULT_PAGE + "Winner/Result"), LocalizationManager::Term("general/win"));
    EXPECT_TRUE(Shown(RESULT_PAGE + "Competition/LeagueEmblem"));
    EXPECT_TRUE(ObjectsToHideShown());
    Settle();
    result->NextButtonPressed();
    Settle();
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(Stack().back(), "MATCH_RESULT");
    result->NextButtonPressed();
    Settle();
    EXPECT_EQ(Stack().back(), "MATCH_SUMMARY");
}

}  // namespace
}  // namespace game::screens::match::result
