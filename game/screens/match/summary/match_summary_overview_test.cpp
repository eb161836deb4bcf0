// The match summary's overview tab over a signed-in account's local world:
// the summary's scene built by its builder and opened as a popup, the data
// layer answering from the local service (routes replaced per test), a
// recording status policy, recorded analytics and a scripted rewarded video.

#include "game/screens/match/summary/match_summary_overview_data_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/team/requests/team_info_requests.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/match/summary/match_summary_world_fixture.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/guided_content/tutorial/tutorial_state.h"
#include "game/screens/match/summary/match_summary_data_controller.h"
#include "game/screens/match/summary/match_summary_scene.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/styling/color_scheme.h"
#include "game/toolkit/styling/styler.h"
#include "game/views/match/summary/match_summary_widgets.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_response.h"
#include "network/messages/player/player_response.h"
#include "network/messages/shop/shop.h"
#include "network/messages/team/team_response.h"
#include "platform/text/format.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/game/scripted_rewarded_video.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/development_makers.h"
#include "testing/player_data/player_config.h"
#include "tools/local_service/world/seed.h"

namespace game::screens::match::summary {
namespace {

namespace M = ::Message::Services::Match;
namespace Players = ::Message::Services::Player;
namespace Items = ::Message::Services::InventoryItem;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using platform::time::DateTime;
using platform::time::TimeSpan;
using shell::localization::LocalizationManager;
using toolkit::styling::ProgressBarBigSchemes;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using Overview = MatchSummaryOverviewDataController;
using test::MatchSummaryWorldTest;
using test::Opening;
using test::Refusal;

// Seeded bots of the account's league.
using test::OPPONENT;
// A second bot, so that a match can be stored in which the user's team plays on neither side.
const std::string OTHER_BOT = "bot-team-03";
// These are head counts, not percentages: the attendance bar is expected to stand at 1200 with a
// maximum of 5000.
constexpr std::uint32_t ATTENDANCE = 1200;
constexpr std::uint32_t MAX_ATTENDANCE = 5000;

std::string Term(const char* key) { return LocalizationManager::Term(key); }


// Shared ground for the overview's tests. A test shapes the account's world, stores a played
// match, replaces service routes where it needs to, opens the summary for the match's id and then
// reads the widgets through the controller's handles. Both controllers are looked up once and used
// across several openings in one test.
class MatchSummaryOverviewTest : public MatchSummaryWorldTest {
public:
    services::analytics::AnalyticsRecorder analytics;
    // Registered among the managers so that the screen can name the arena; `ArenaOf` asks the same
    // object, so expected and shown names come from one source.
    shell::references::TranslationReferenceManager& translations =
        *managers.AddComponent<shell::references::TranslationReferenceManager>();
    Overview* overview = nullptr;
    MatchSummaryDataController* root = nullptr;

    MatchSummaryOverviewTest() {
        // The scenes have to be loaded before the lookups below, which search them for the
        // components.
        LoadScenes();
        overview = test_kit::engine::FindComponent<Overview>(engine.Engine(), "MATCH_SUMMARY:Root");
        root = test_kit::engine::FindComponent<MatchSummaryDataController>(engine.Engine(), "MATCH_SUMMARY:Root");
        // Drops what loading the scenes logged, so `Logged` answers for the test's own steps.
        test_kit::logging::LogCapture::Instance().Clear();
    }

    // Every player rested and content, none injured; the ad boost with
    // `adUses` of `adMaxUses` left.
    void ShapeWorld(std::uint32_t adUses = 2, std::uint32_t adMaxUses = 3) {
        // The ASSERT macros return from this helper and not from the calling test, which runs on
        // with the failure recorded.
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        const DateTime now = DateTime::UtcNow();
        for (const auto& record : changes->OwnedBy(Players::PlayerResponse::Desc(), world.Account())) {
            auto& player = dynamic_cast<Players::PlayerResponse&>(*record);
            // Energy and morale are shares, so 1.0 is shown as 100%.
            player.Energy = 1.0F;
            player.Morale = 1.0F;
            // An empty list, not a null one, stands for a player without injuries.
            player.StatusEffects = std::make_shared<std::vector<std::shared_ptr<Players::StatusEffectData>>>();
            changes->Put(player);
        }
        const auto shopRecord = changes->Find(::Message::Services::Shop::ShopResponse::Desc(), world.Account());
        ASSERT_TRUE(shopRecord);
        auto& shop = dynamic_cast<::Message::Services::Shop::ShopResponse&>(*shopRecord);
        shop.AdTeamEnergyBoost = std::make_shared<::Message::Services::Shop::AdTeamEnergyBoostData>();
        shop.AdTeamEnergyBoost->RemainingUses = adUses;
        shop.AdTeamEnergyBoost->MaxUses = adMaxUses;
        // The restock lies a day ahead, so the uses set here are not due to be refilled while a
        // test runs.
        shop.AdTeamEnergyBoost->NextRestock = now + TimeSpan::FromDays(1);
        changes->Put(shop);
        // The order matters: commit the changes, let go of the change set, and only then have the
        // world read anew, so that the next opening meets the stored records. `Store` ends in the
        // same way.
        changes->Commit(now);
        changes.reset();
        world.ReadAnew();
    }

    // A played match between `home` and `away` with the home arena's
    // attendance; a challenge of `challengeType`. The id.
    // With `developed`, one of the user's players gained skill in it.
    std::string Store(MatchType type, ChallengeType challengeType = ChallengeType::BLITZ, const std::string& home = {},
                      const std::string& away = OPPONENT, bool developed = false) {
        // A running number keeps the ids apart, as in "played-1" and "played-2", so a test that
        // opens several matches in a loop doesn't meet an earlier one again.
        const std::string id = "played-" + std::to_string(++stored);
        // An empty `home` stands for the user's own team, which most tests want.
        const std::string homeTeam = home.empty() ? world.Account() : home;
        auto changes = world.Service().Store().Begin(world.Account());
        EXPECT_TRUE(changes);
        // ASSERT macros can't be used in a function that returns a value, so the failure is
        // recorded above and the function leaves by hand.
        if (!changes) return id;
        const auto team = [&](const std::string& teamId) {
            // Gives null when the record isn't a team, as the cast yields null instead of
            // throwing.
            return std::dynamic_pointer_cast<::Message::Services::Team::TeamResponse>(
                changes->Find(::Message::Services::Team::TeamResponse::Desc(), teamId));
        };
        using namespace test_kit::match_data;
        auto match = MatchRecord(id, MatchState::RECEIVED_RESULT,
                                 tools::local_service::world::SeedBaseTime() + TimeSpan::FromDays(1), 90, type);
        SetSides(*match, homeTeam, away);
        // The start record has to exist before the earnings can be hung on its home side below.
        match->MatchStart = Start(team(homeTeam), team(away));
        auto earnings = ::Message::Services::Club::MatchEarnings::CreateInitialized();
        earnings->TotalTicketsSold = ATTENDANCE;
        earnings->TotalTicketsMax = MAX_ATTENDANCE;
        // Just the home side gets earnings, because the overview shows the home arena's audience.
        // The tests read these two numbers back in the attendance text and bar.
        match->MatchStart->TeamHome->Earnings = earnings;
        // Different goals for the two sides, 2 and 1, so that swapped score labels would be
        // noticed.
        match->MatchResult = Score(homeTeam, 2, away, 1);
        if (developed) {
            const auto squad = changes->OwnedBy(Players::PlayerResponse::Desc(), world.Account());
            EXPECT_FALSE(squad.empty());
            if (!squad.empty()) {
                auto report = std::make_shared<M::ProcessedMatchReportPlayer>();
                // The report has to carry the id of a player in the account's squad; the first one
                // will do. The gain of 0.5 in a skill is what makes that player count as
                // developed.
                report->Identifier = dynamic_cast<Players::PlayerResponse&>(*squad.front()).Identifier;
                report->SkillChanges = test_kit::player_data::SkillChanges(test_kit::player_data::FirstSkills({0.5}));
                match->MatchResult->TeamHome->Players->push_back(std::move(report));
            }
        }
        if (type == MatchType::LEAGUE) match->League = LeagueRound(1, std::string("league-1"));
        // `challengeType` matters for a challenge alone. A league match ignores it, and callers
        // pass it there just to reach the parameters after it.
        if (type == MatchType::CHALLENGE) {
            match->Challenge = std::make_shared<M::ChallengeData>();
            match->Challenge->Challenge = std::make_shared<M::Challenge>();
            match->Challenge->Challenge->Identifier = "challenge-" + id;
            match->Challenge->Challenge->Type = challengeType;
        }
        changes->Put(*match);
        changes->Commit(DateTime::UtcNow());
        changes.reset();
        world.ReadAnew();
        return id;
    }


    // The team boost as the service answers it: the boost stored, nothing changed.
    void ServeBoosts() {
        // Answers the boost with empty lists, not null ones, so the call succeeds while no card is
        // used and no player changes. A test can then tell the effects of a successful boost apart
        // from changes in the players' values.
        world.Service().Replace("POST", "/api/inventoryitem/boostteam", [this](const tools::local_service::Request&) {
            auto answer = std::make_shared<Items::TeamBoostResponse>();
            answer->Identifier = world.Account();
            answer->Timestamp = DateTime::UtcNow();
            answer->UsedCards = std::make_shared<std::vector<std::optional<std::string>>>();
            answer->BoostedPlayers = std::make_shared<std::vector<std::shared_ptr<Players::PlayerResponse>>>();
            const tools::local_service::world::RecordPtr records[] = {answer};
            return tools::local_service::Answer{
                .status = 200, .headers = {}, .body = tools::local_service::world::WriteEnvelopeOf<Items::TeamBoostResponse>(records)};
        });
    }

    // False for an unset handle as well as for an object that is inactive itself or lies under an
    // inactive parent, so a false result doesn't tell which of these is the reason.
    static bool Shown(const engine::Handle<engine::SceneObject>& object) {
        return object && object->IsActiveInHierarchy();
    }
    // The same for a widget or view, judged by the object it sits on. Handles to scene objects
    // take the overload above, which is preferred because it isn't a template.
    template <class T>
    static bool Shown(const engine::Handle<T>& part) {
        return part && part->Object().IsActiveInHierarchy();
    }
    static std::string TextOf(const engine::Handle<engine::TextLabel>& label) { return label ? label->Text() : "<none>"; }
    std::string EnergyValue() const { return TextOf(overview->teamStatusContainer->energy.valueText); }
    // Needs both halves of the switch. An offer lying over a team status that is still visible
    // doesn't count as shown.
    bool OfferShown() const { return Shown(overview->adContainer) && !Shown(overview->teamStatusContainer); }
    std::size_t EventsNamed(const std::string& name) const {
        return static_cast<std::size_t>(std::count_if(analytics.Events().begin(), analytics.Events().end(),
                                                      [&](const auto& event) { return event.name == name; }));
    }
    // Searches what was captured since the last `Clear`, so a check that a line is absent is worth
    // no more than the clearing before it.
    static bool Logged(const std::string& line) { return test_kit::logging::LogCapture::Instance().AnyContains(line); }
    std::string ArenaOf(const std::string& teamName) const {
        return teamName + " " + translations.GetString(::Enum::Services::Club::FacilityType::ARENA);
    }
    // Gives "1200 <color=#FFFFFF>/ 5000</color>": the sold tickets keep the label's own colour,
    // which `SetColors` changes, while the capacity stays white.
    std::string AttendanceLine() const {
        return std::to_string(ATTENDANCE) + " <color=#FFFFFF>/ " + std::to_string(MAX_ATTENDANCE) + "</color>";
    }
    // Asks for the name through the client's own request and waits for the callback, so the
    // expectation doesn't repeat a seeded name. A failed request is reported and gives an empty
    // name.
    std::string TeamName(const std::string& team) {
        auto [status, name] = world.Answer<RequestStatus, std::optional<std::string>>([team](auto callback) {
            client_data::team::requests::TeamInfoRequests::RequestGetTeamNameInTeam(team, callback);
        });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return name.value_or(std::string());
    }
};

TEST_F(MatchSummaryOverviewTest, AnotherTeamsMatchShowsTheScoreAndTheHomeArenasAudienceOnly) {
    ASSERT_NE(overview, nullptr);
    // A video is ready and uses are left, so the absence of an offer below can't be put down to
    // either of them.
    test_kit::game::ScopedRewardedVideo video(true);
    ShapeWorld();
    // Both sides are bots and the viewpoint is the home bot, so this is a match without the user's
    // team.
    Open(Store(MatchType::LEAGUE, ChallengeType::BLITZ, OPPONENT, OTHER_BOT), {.viewpoint = OPPONENT});
    ASSERT_TRUE(screens.transitions.CurrentSceneType() == SceneType::MATCH_SUMMARY);
    EXPECT_EQ(TextOf(overview->homeTeamScoreText), "2");
    EXPECT_EQ(TextOf(overview->awayTeamScoreText), "1");
    // A bot has no arena of its own: its name and the facility's.
    EXPECT_EQ(TextOf(overview->arenaNameText), ArenaOf(TeamName(OPPONENT)));
    EXPECT_EQ(TextOf(overview->attendanceText), AttendanceLine());
    EXPECT_FLOAT_EQ(overview->attendanceBar->MaxValue(), static_cast<float>(MAX_ATTENDANCE));
    EXPECT_FLOAT_EQ(overview->attendanceBar->Value(), static_cast<float>(ATTENDANCE));
    EXPECT_FALSE(Shown(overview->teamStatusParent));
    EXPECT_FALSE(Shown(overview->adContainer));
    // Not even the availability of a video may be asked for here, which is stricter than the offer
    // staying hidden.
    EXPECT_EQ(video->checks, 0) << "no offer outside the challenge mode";
    EXPECT_EQ(Refusals(), 0U);
}

// A challenge watched live would normally fill the whole tab, so whatever stays empty or hidden
// here does so because the result failed.
TEST_F(MatchSummaryOverviewTest, AFailedResultGoesThroughThePolicyAndLeavesTheOverviewAsTheSceneMadeIt) {
    test_kit::game::ScopedRewardedVideo video(true);
    ShapeWorld();
    const std::string id = Store(MatchType::CHALLENGE);
    // The route contains the match's id, so it can be replaced only after the match is stored.
    world.Service().Replace("GET", "/api/match/getmatch/" + id, [](const tools::local_service::Request&) { return Refusal(); });
    Open(id, {.watchedLive = true});
    ASSERT_TRUE(screens.transitions.CurrentSceneType() == SceneType::MATCH_SUMMARY);
    // At least one, since the test doesn't fix how many requests meet the refusing route.
    EXPECT_GE(Refusals(), 1U);
    // Empty text and not "0": the labels have not been touched, and a failed load must not look
    // like a goalless match.
    EXPECT_EQ(TextOf(overview->homeTeamScoreText), "");
    EXPECT_EQ(TextOf(overview->awayTeamScoreText), "");
    EXPECT_EQ(TextOf(overview->arenaNameText), "");
    EXPECT_EQ(TextOf(overview->attendanceText), "");
    EXPECT_FALSE(Shown(overview->teamStatusParent));
    EXPECT_FALSE(Shown(overview->adContainer));
    EXPECT_EQ(EnergyValue(), "");
}

TEST_F(MatchSummaryOverviewTest, ABlitzWatchedLiveFillsTheOverviewWithTheTeamStatus) {
    // No video ready: the team status stays in view.
    test_kit::game::ScopedRewardedVideo video(false);
    ShapeWorld();
    Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
    ASSERT_TRUE(screens.transitions.CurrentSceneType() == SceneType::MATCH_SUMMARY);
    EXPECT_EQ(TextOf(overview->homeTeamScoreText), "2");
    EXPECT_EQ(TextOf(overview->awayTeamScoreText), "1");
    EXPECT_FALSE(TextOf(overview->arenaNameText).empty());
    EXPECT_EQ(TextOf(overview->attendanceText), AttendanceLine());
    ASSERT_TRUE(Shown(overview->teamStatusParent));
    EXPECT_TRUE(Shown(overview->teamStatusContainer));
    EXPECT_FALSE(Shown(overview->adContainer));
    // The availability was asked for and answered with no. This shows that the offer was
    // considered, unlike in a match outside the challenge mode.
    EXPECT_GE(video->checks, 1);
    const std::int32_t preparation = Preparation();
    for (const auto& text : overview->preparationTexts) {
        EXPECT_EQ(TextOf(text), Term("general/preparation") + " " + std::to_string(preparation) + "%");
    }
    // The preparation bar holds the percentage itself, matching the scene's maximum of 100.
    EXPECT_FLOAT_EQ(overview->preparationBar->Value(), static_cast<float>(preparation));
    ASSERT_NE(overview->preparationBarStyler->CurrentScheme(), nullptr);
    // The energy share of 1.0 that `ShapeWorld` gives the players comes out as 100%. The colour
    // tag is left open, so the comparison has to leave it open too.
    EXPECT_EQ(EnergyValue(), Term("general/energy") + " <color=#28C07D>100%");

    // The colours reach the attendance, not the away side.
    const engine::Color home{0.2F, 0.4F, 0.6F, 1.0F};
    // The two colours differ in every channel but alpha, so taking the away colour by mistake
    // would show.
    overview->SetColors(home, engine::Color{0.9F, 0.1F, 0.1F, 1.0F});
    EXPECT_EQ(overview->attendanceText->GetColor(), home);
    EXPECT_EQ(overview->attendanceBarFill->GetColor(), home);
    EXPECT_EQ(Refusals(), 0U);
}

// Runs over the edges of the thresholds: 49 is the last low value and 50 the first medium one, 99
// is the last high value, and 100 lies above the high threshold and gets the scheme for full
// preparation.
TEST_F(MatchSummaryOverviewTest, ThePreparationPicksTheBarsColourScheme) {
    struct Case {
        double share;
        std::int32_t preparation;
        toolkit::styling::SchemeId scheme;
    };
    const Case cases[] = {
        {0.49, 49, ProgressBarBigSchemes::ColorSchemes::Preparation_Low},
        {0.50, 50, ProgressBarBigSchemes::ColorSchemes::Preparation_Medium},
        {0.99, 99, ProgressBarBigSchemes::ColorSchemes::Preparation_High},
        {1.00, 100, ProgressBarBigSchemes::ColorSchemes::Preparation_Max},
    };
    test_kit::game::ScopedRewardedVideo video(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preparation);
        // Served before the summary opens, because the bar is filled during the opening.
        ServePreparation(c.share);
        ShapeWorld();
        // Checks the ground for the case first: should the share not arrive as the expected
        // percentage, the test stops here and doesn't report a wrong scheme.
        ASSERT_EQ(Preparation(), c.preparation);
        Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
        const toolkit::styling::ColorScheme* scheme = overview->preparationBarStyler->CurrentScheme();
        ASSERT_NE(scheme, nullptr);
        // A scheme is identified by catalogue and name together, so both are compared.
        EXPECT_EQ(scheme->catalogue, c.scheme.catalogue);
        EXPECT_EQ(scheme->name, c.scheme.name);
        EXPECT_FLOAT_EQ(overview->preparationBar->Value(), static_cast<float>(c.preparation));
        // Closes the summary so that the next case opens it afresh with its own preparation.
        CloseAll();
    }
    EXPECT_EQ(Refusals(), 0U);
}

// The first case meets both conditions and each of the others takes away just one, so a failure
// points at the condition that was not respected.
TEST_F(MatchSummaryOverviewTest, TheAdvertIsOfferedOnlyWithUsesLeftAndAVideoReady) {
    struct Case {
        const char* name;
        std::uint32_t uses;
        bool ready;
        bool offered;
    };
    const Case cases[] = {
        {"uses left, a video ready", 2, true, true},
        {"no uses left", 0, true, false},
        {"no video ready", 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so one case's readiness ends before the next begins.
        test_kit::game::ScopedRewardedVideo video(c.ready);
        ShapeWorld(c.uses, 3);
        Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
        EXPECT_EQ(OfferShown(), c.offered);
        // Offer and team status share one place, so exactly one of them must be visible in every
        // case.
        EXPECT_EQ(Shown(overview->teamStatusContainer), !c.offered);
        if (c.offered) {
            // The text puts the uses left before the maximum: 2 of 3 becomes "2/3" in the
            // localised phrase.
            EXPECT_EQ(TextOf(overview->availableText),
                      toolkit::basics::StringExtensions::InsertParameters(Term("ads/x_available"), std::string("2/3")));
        }
        CloseAll();
    }
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(MatchSummaryOverviewTest, AfterARewardedVideoTheBoostIsClaimedAndTheOfferNeverComesBack) {
    test_kit::game::ScopedRewardedVideo video(true);
    // Starts with all three uses, so that some remain after the claim and the offer staying away
    // later can't be explained by a lack of them.
    ShapeWorld(3, 3);
    Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
    ASSERT_TRUE(OfferShown());
    overview->PlayAd();
    // The video's outcome and the claim arrive through callbacks, so the screen is left to settle
    // before anything is checked.
    Settle();
    // Compares the whole list, which proves that the video was asked for once and with the
    // placement meant for challenges.
    ASSERT_EQ(video->placements, std::vector<std::string>{"AfterChallengeGame"});
    EXPECT_TRUE(overview->AdClosed());
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(Shown(overview->teamStatusContainer));
    // The error popup belongs to a video that failed; a rewarded one must not open it.
    EXPECT_NE(screens.transitions.CurrentSceneType(), SceneType::GENERIC_POPUP);
    // Uses remain and a video is ready, yet the status refresh keeps it closed.
    overview->SetupTeamStatus();
    Settle();
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(Refusals(), 0U);
}

// Separates the two things that usually happen together: the offer counts as closed once the video
// has been rewarded, while its panel goes away only after a successful claim or by the user's own
// press.
TEST_F(MatchSummaryOverviewTest, AFailedClaimAfterARewardedVideoLeavesTheOfferOpenButNeverOffersItAgain) {
    test_kit::game::ScopedRewardedVideo video(true);
    ShapeWorld(2, 3);
    world.Service().Replace("POST", "/api/shop/claimadteamenergyboost",
                            [](const tools::local_service::Request&) { return Refusal(); });
    Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
    ASSERT_TRUE(OfferShown());
    overview->PlayAd();
    Settle();
    EXPECT_GE(Refusals(), 1U);
    // The flag is set although the claim was refused, and it is what keeps later refreshes from
    // offering another video.
    EXPECT_TRUE(overview->AdClosed());
    EXPECT_TRUE(OfferShown()) << "open until the user closes it";
    // Closing takes effect at once, so no settling is needed before the check.
    overview->CloseAdOffer();
    EXPECT_FALSE(OfferShown());
    // Uses are left and a video is still ready, so the flag alone holds the offer back here.
    overview->SetupTeamStatus();
    Settle();
    EXPECT_FALSE(OfferShown());
}

// The two ways a video can fail: it never starts, or it starts and ends without a reward. Both
// must lead to the same popup and the same closed offer.
TEST_F(MatchSummaryOverviewTest, AVideoNotShownOrNotFinishedOpensTheErrorPopupAndClosesTheOffer) {
    struct Case {
        const char* name;
        bool shown;
        bool rewarded;
    };
    for (const Case& c : {Case{"not shown", false, false}, Case{"not finished", true, false}}) {
        SCOPED_TRACE(c.name);
        test_kit::game::ScopedRewardedVideo video(true);
        // The script is set before `PlayAd`, which acts on it. The video still reports itself as
        // ready, otherwise there would be no offer to press.
        video->shown = c.shown;
        video->rewarded = c.rewarded;
        ShapeWorld(2, 3);
        Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
        ASSERT_TRUE(OfferShown());
        overview->PlayAd();
        Settle();
        ASSERT_TRUE(screens.transitions.CurrentSceneType() == SceneType::GENERIC_POPUP);
        EXPECT_EQ(screens.TopSettings().Top.Title, Term("error/header/something_went_wrong"));
        // The message is looked for among all of the popup's texts, so the test doesn't depend on
        // where the popup places it.
        const auto texts = shell::popups::PopupScreens::TextsOf(screens.TopSettings());
        EXPECT_NE(std::find(texts.begin(), texts.end(), Term("error/content/please_try_again")), texts.end());
        EXPECT_TRUE(overview->AdClosed());
        // Unlike a refused claim, a failed video takes the panel away by itself and brings the
        // boosts back.
        EXPECT_FALSE(OfferShown());
        EXPECT_TRUE(Shown(overview->teamStatusContainer));
        // Closes the popup along with the summary, so the second case doesn't start underneath it.
        CloseAll();
    }
}

TEST_F(MatchSummaryOverviewTest, ATeamBoostInACupChallengeRunsThePlayAgainCheck) {
    // Without a video there is no offer, and the boost buttons stay in view.
    test_kit::game::ScopedRewardedVideo video(false);
    ShapeWorld();
    ServeBoosts();
    int boosted = 0;
    // The callback counts into a local variable, so the subscription is ended at the bottom of the
    // test, before that variable goes out of scope.
    const auto token = events.OnSuccessfulBooster.Subscribe([&boosted] { ++boosted; });
    Open(Store(MatchType::CHALLENGE, ChallengeType::CUP), {.watchedLive = true});
    ASSERT_TRUE(Shown(overview->teamStatusParent));
    // The starting point the test depends on: were the button visible already, finding it after
    // the boost would prove nothing.
    ASSERT_FALSE(Shown(root->playAgainButton)) << "a cup offers no play-again by itself";
    overview->BoostAllPlayersEnergy();
    Settle();
    EXPECT_TRUE(Logged("Match Summary - Use Booster Attempt"));
    EXPECT_TRUE(Logged("Match Summary - Use Booster Succeeded"));
    EXPECT_TRUE(Shown(root->playAgainButton));
    EXPECT_EQ(boosted, 1);
    // Must hold before the search below, whose result is dereferenced without a further check.
    ASSERT_EQ(EventsNamed("booster_useBooster"), 1U);
    const auto event = std::find_if(analytics.Events().begin(), analytics.Events().end(),
                                    [](const auto& e) { return e.name == "booster_useBooster"; });
    services::analytics::AnalyticsEvent expected;
    {
        // A second recorder catches one event logged directly, which serves as the expected value.
        // The inner scope ends it before the comparison, and the whole event is compared, so a
        // wrong booster type or a wrong target would fail too.
        services::analytics::AnalyticsRecorder alone;
        services::analytics::AnalyticsManager::LogUseBoosterEvent(Overview::BoosterCardType::ENERGY, true);
        ASSERT_EQ(alone.Events().size(), 1U);
        expected = alone.Events().front();
    }
    EXPECT_EQ(*event, expected) << "an energy booster on the whole team";
    EXPECT_EQ(Refusals(), 0U);
    events.OnSuccessfulBooster.Unsubscribe(token);
}

// The counterpart of the test above with the same cup challenge: with the boost refused, none of
// the effects seen there may appear.
TEST_F(MatchSummaryOverviewTest, AFailedBoostIsLoggedAndLeavesTheTeamStatusAsItWas) {
    test_kit::game::ScopedRewardedVideo video(false);
    ShapeWorld();
    world.Service().Replace("POST", "/api/inventoryitem/boostteam",
                            [](const tools::local_service::Request&) { return Refusal(); });
    Open(Store(MatchType::CHALLENGE, ChallengeType::CUP), {.watchedLive = true});
    const std::string before = EnergyValue();
    // Makes sure the team status was filled, so that an unchanged text means more than two empty
    // strings being equal.
    ASSERT_FALSE(before.empty());
    overview->BoostAllPlayersMorale();
    Settle();
    EXPECT_GE(Refusals(), 1U);
    EXPECT_TRUE(Logged("Match Summary - Use Booster Failed"));
    // Relies on the log having been cleared when the fixture was built.
    EXPECT_FALSE(Logged("Match Summary - Use Booster Succeeded"));
    EXPECT_EQ(EnergyValue(), before);
    EXPECT_FALSE(Shown(root->playAgainButton));
    EXPECT_EQ(EventsNamed("booster_useBooster"), 0U);
}

// No opener reaches it, but a challenge marked as a missed league match
// closes through the challenge branch, which asks for the development.
TEST_F(MatchSummaryOverviewTest, AMissedMatchClosingAsAChallengeOpensTheDevelopmentWhenSomebodyDeveloped) {
    // Once is enough for both cases: the development comes from the stored match's report, not
    // from the players' own records.
    ShapeWorld();
    struct Case {
        const char* name;
        bool developed;
    };
    for (const Case& c : {Case{"nobody developed", false}, Case{"one player developed", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases write to the same log, so it is emptied for each one; otherwise a line from
        // the first could satisfy a check in the second.
        test_kit::logging::LogCapture::Instance().Clear();
        const std::string id = Store(MatchType::CHALLENGE, ChallengeType::BLITZ, {}, OPPONENT, c.developed);
        Open(id, {.missedLeague = true});
        // Confirms that closing will go through the challenge branch, although the summary was
        // opened as a missed league match.
        ASSERT_EQ(root->GetMatchType(), MatchType::CHALLENGE);
        root->Close();
        Settle();
        EXPECT_FALSE(screens.transitions.IsInTransition());
        if (!c.developed) {
            EXPECT_TRUE(Logged("Match Summary - No Player Development"));
            EXPECT_NE(screens.transitions.CurrentSceneType(), SceneType::MATCH_RESULT);
            // Nothing was opened and the summary has closed itself, so there is no screen left to
            // clean up before the next case.
            continue;
        }
        EXPECT_TRUE(Logged("Match Summary - Opening Player Development ID " + id));
        ASSERT_TRUE(screens.transitions.CurrentSceneType() == SceneType::MATCH_RESULT);
        // The development screen is on top of the stack, so its context is the last one.
        const auto& context = screens.transitions.Stack().back().dataContext;
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(context->ID(), id);
        // Starts as true so that the false expected below can come only from the context and not
        // from the variable's initial value.
        bool watched = true;
        EXPECT_TRUE(context->TryGet(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), watched));
        EXPECT_FALSE(watched);
        CloseAll();
    }
}

// ---- the tutorials ----

class MatchSummaryOverviewTutorialTest : public MatchSummaryOverviewTest {
protected:
    using TutorialLoopType = guided_content::tutorial::TutorialLoopType;
    using SubState = framework::core::identifiers::UniqueIdentifier<>;

    // Runs before the base fixture's members are destroyed, so the highlighter drops its callbacks
    // while the engine and the screens they may refer to still exist.
    ~MatchSummaryOverviewTutorialTest() override { highlighter.CloseAndResetCallbacks(); }

    // The loop forced active at `step`.
    void Activate(TutorialLoopType type, const SubState& step) {
        // Sets up the loop, looks it up, activates it and only then chooses the step, so the loop
        // stands at `step` and not at the one it would begin with.
        tutorials.SetupState(type, guided_content::tutorial::TutorialLoopState::FORCED_ACTIVE, false, 0);
        guided_content::tutorial::TutorialState* loop = nullptr;
        ASSERT_TRUE(tutorials.TryGetTutorialState(type, loop));
        loop->Activate();
        loop->SubStateIndex = loop->GetIndexOfSubState(step);
    }
    void Refresh() {
        overview->TriggerTutorialStateRefresh();
        // The highlight doesn't have to be there right after the refresh, so the engine is given a
        // few frames.
        engine.RunFrames(10);
    }
    std::string Tooltip() {
        const engine::SceneObject* text = engine.BaseScene().Find("Highlighter/Overlay/Tooltip/Text");
        return text != nullptr ? text->GetComponent<engine::TextLabel>()->Text() : "<none>";
    }

    // Members of this class are made after the base constructor has run, so both the manager and
    // the highlighter join scenes that are already loaded.
    guided_content::tutorial::TutorialManager& tutorials =
        *managers.AddComponent<guided_content::tutorial::TutorialManager>();
    guided_content::tutorial::Highlighter& highlighter =
        *engine.BaseScene().CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();
};

TEST_F(MatchSummaryOverviewTutorialTest, TheOrderCheckFinishesOnceAndTheAttendanceStepHighlightsTheArena) {
    using Second = framework::core::identifiers::TutorialStateIdentifiers::ExplainMatchSecondSummary;
    ShapeWorld();
    Open(Store(MatchType::LEAGUE), {.watchedLive = true});
    // A refresh with no loop active comes first, to show that the later highlight is due to the
    // tutorial and not to the opening of the screen.
    Refresh();
    EXPECT_FALSE(highlighter.IsHighlighting()) << "no tutorial runs";
    EXPECT_EQ(overview->CurrentTutorial(), Overview::NO_TUTORIAL);

    Activate(TutorialLoopType::EXPLAIN_MATCH_SECOND_SUMMARY, Second::ORDER_CHECK());
    Refresh();
    EXPECT_EQ(overview->CurrentTutorial(), 0);
    // Finishing the check moved the loop on to the attendance.
    if (!highlighter.IsHighlighting()) Refresh();
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(Tooltip(), Term("tutorial/new/explain_second_match_summary/attendees"));

    // Leaving the screen puts the number back from 0 to -1, so the next visit doesn't start with
    // this one's tutorial.
    overview->TriggerTransitionedFrom();
    EXPECT_EQ(overview->CurrentTutorial(), Overview::NO_TUTORIAL) << "reset when the screen is left";
}

TEST_F(MatchSummaryOverviewTutorialTest, TheEnergyDrainStepHighlightsTheTeamStatusOfAChallenge) {
    using First = framework::core::identifiers::TutorialStateIdentifiers::ExplainMatchSummary;
    // With an offer in its place the team status would be hidden, and this step would have nothing
    // to highlight.
    test_kit::game::ScopedRewardedVideo video(false);
    ShapeWorld();
    Open(Store(MatchType::CHALLENGE), {.watchedLive = true});
    ASSERT_TRUE(Shown(overview->teamStatusContainer));
    // Goes straight to the energy step, so the steps before it in the loop don't have to be played
    // through.
    Activate(TutorialLoopType::EXPLAIN_MATCH_SUMMARY, First::ENERGY_DRAIN());
    Refresh();
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(Tooltip(), Term("tutorial/new/explain_first_match_summary/energy"));
}

}  // namespace
}  // namespace game::screens::match::summary
