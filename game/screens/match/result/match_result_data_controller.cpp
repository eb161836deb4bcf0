/*
 * Fills the screens shown after a match: the result page, the player development page and the
 * skill rows on it. Both pages raise a load counter in LoadContent, and callbacks that write to a
 * page compare the value they captured with the current one, so late answers to an earlier load
 * are dropped. On the result page, the outcome picks the layout for a win, loss or draw, and the
 * match type then picks the competition block. The development page takes one player and hands
 * each updated skill to a row, which holds its count-up back until the page container has left
 * page 0 and then runs it in OnUpdate.
 */
#include "game/screens/match/result/match_result_data_controller.h"

#include <cmath>
#include <utility>

#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/facilities/training_records/team_development.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "common/logging/logger.h"
#include "engine/loop/frame_loop.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/league/league_emblem.h"
#include "game/views/match/device_layout/match_layout_controller.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/team/jersey/team_emblem.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "network/messages/player/record_counting.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::match::result {
namespace {

using common::logging::Logger;
using framework::core::app_events::EventManager;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using live_match::match::LiveMatch;
using network::core::status::RequestStatus;
using platform::text::Format;
using services::preferences::PreferenceUtilities;
using shell::localization::LocalizationManager;
using toolkit::color::ColorUtilities;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using MatchType = ::Enum::Services::Match::MatchType;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using Records = ::Message::Services::Player::IPlayerRecordCollectionExtensions;
using Summary = client_data::match::requests::MatchSummaryRequests;
using Matches = client_data::match::requests::MatchRequests;
using Challenges = client_data::challenge::requests::ChallengeRequests;
namespace records = client_data::match::records;

using game::toolkit::basics::Show;
using game::toolkit::basics::SetText;

// A missing context counts as not watched live.
bool WatchedLive(const std::shared_ptr<DataContext>& context) {
    bool live = false;
    if (context) context->TryGet(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), live);
    return live;
}
// Gives an empty string when there is no context; OpenMatchSummaryPopup tests for exactly that
// before it opens anything.
std::string MatchId(const std::shared_ptr<DataContext>& context) { return context ? context->ID() : std::string(); }

// The weights add up to 1, so channels between 0 and 1 give a result between 0 and 1. Green counts
// most: pure green gives 0.587, pure blue only 0.114.
float Luminance(const engine::Color& color) { return 0.299F * color.r + 0.587F * color.g + 0.114F * color.b; }

}  // namespace

// ---- result page ----

MatchResultDataController::MatchResultDataController() = default;
MatchResultDataController::~MatchResultDataController() = default;

void MatchResultDataController::SceneEnabled() {
    if (auto* layout = Object().GetComponent<views::match::DeviceSpecificMatchLayoutController>()) {
        layout->SetupDeviceSpecificLayout();
    }
}

// The flag is passed straight on: true shows the listed objects and false hides them, whatever the
// list's name suggests.
void MatchResultDataController::ShowObjectsToHide(bool shown) {
    for (const auto& object : objectsToHide) Show(object, shown);
}

void MatchResultDataController::LoadContent() {
    // Raised before anything else. If the page loads again while load 1 still waits for answers,
    // load_ becomes 2 and the callbacks of load 1 return without touching the page.
    const std::uint64_t load = ++load_;
    if (const auto events = EventManager::Instance()) events->OnMatchUpdate.Trigger();
    shell::pages::ContentPageRoot* pages = contentPageRoot.Get();
    // A match that was not watched live skips the result page: the container goes straight to page
    // 1, the development page, and this controller sends no requests.
    if (!WatchedLive(DataContext())) {
        if (pages != nullptr) pages->SetPage(1);
        ShowObjectsToHide(true);
        Show(particlesRoot, false);
        return;
    }
    if (pages != nullptr) pages->SetToStartPage();
    // From here on the page is put back to an empty state, so nothing from an earlier load shows
    // while the requests run. SetupCompetition's callbacks show these objects again once the
    // competition's name has been set.
    ShowObjectsToHide(false);
    Show(particlesRoot, false);
    // Must be set before SetupReward and the requests below, which all pass it as an argument.
    matchGUID_ = MatchId(DataContext());
    // Stays false until the development request at the end succeeds with at least one player.
    // Pressing Next before that opens the summary instead of the development page.
    playerDevelopment_ = false;
    SetText(competitionText, "");
    SetText(resultText, "");
    Show(leagueEmblem, false);
    Show(challengeIcon, false);
    Show(socialLeagueObject, false);
    Show(homeTeamBand, false);

    SetupTeams();
    SetupReward();

    const auto self = engine::Handle<MatchResultDataController>(*this);
    const auto group = ActiveRequestGroup();
    // The results reach the callback as its parameters in the order the requests are added, so the
    // two orders must be changed together.
    group->AddRequest(&Summary::RequestGetMatchResult, {}, matchGUID_);
    group->AddRequest(&Summary::RequestGetMatchOutcome, {}, matchGUID_);
    group->AddRequest(&Summary::RequestGetMatchType, {}, matchGUID_);
    group->StartHandledRequests(
        [self, load](records::MatchResultDataContainer result, MatchOutcome outcome, MatchType matchType) {
            MatchResultDataController* live = self.Get();
            // Two separate guards: the handle is null once the controller is gone, and the counter
            // differs once the page has been loaded again.
            if (live == nullptr || load != live->load_) return;
            // Each score is counted from one team's records against the other's, so the two calls
            // differ only in the order of their arguments.
            SetText(live->homeTeamScoreText,
                    std::to_string(Records::CountGamePointsVs(result.TeamHome(), result.TeamAway())));
            SetText(live->awayTeamScoreText,
                    std::to_string(Records::CountGamePointsVs(result.TeamAway(), result.TeamHome())));
            switch (outcome) {
                case MatchOutcome::WIN:
                    SetText(live->resultText, LocalizationManager::Term("general/win"));
                    Show(live->particlesRoot, true);
                    live->SetupWin();
                    break;
                case MatchOutcome::LOSS:
                    SetText(live->resultText, LocalizationManager::Term("general/loss"));
                    live->SetupLoss();
                    break;
                case MatchOutcome::TIE:
                    SetText(live->resultText, LocalizationManager::Term("general/tie"));
                    live->SetupDraw();
                    break;
            }
            // Runs after the outcome switch, whatever the outcome was. The enum travels as a plain
            // integer and is cast back inside.
            live->SetupCompetition(static_cast<std::int32_t>(matchType));
        });

    Logger::LogInfo("Player Development - ID {0}", matchGUID_);
    // The callback receives the status itself, so a failed request ends the same way as an empty
    // list: playerDevelopment_ stays false and only a log line is written.
    UnhandledDataRequest(
        &Summary::RequestGetTeamDevelopment,
        [this, load](RequestStatus status, client_data::facilities::TeamDevelopmentDataContainer development) {
            if (load != load_) return;
            const auto& players = development.PlayerDevelopments();
            const std::size_t count = players ? players->size() : 0;
            if (status.IsSuccess() && count > 0) {
                Logger::LogInfo("Match Result - There were {0} Player Developments", count);
                playerDevelopment_ = true;
            } else {
                Logger::LogInfo("Match Result - There were no Player Developments");
            }
        },
        matchGUID_);
}

// Names and emblems come directly from LiveMatch without a request, so they are in place before
// any answer arrives.
void MatchResultDataController::SetupTeams() {
    SetText(homeTeamNameText, LiveMatch::HomeTeam().Name());
    SetText(awayTeamNameText, LiveMatch::AwayTeam().Name());
    if (auto* emblem = homeTeamEmblem.Get()) emblem->ApplyEmblem(LiveMatch::HomeTeam().Emblem());
    if (auto* emblem = awayTeamEmblem.Get()) emblem->ApplyEmblem(LiveMatch::AwayTeam().Emblem());
}

// Sends three independent requests. Each callback fills its own part of the page, so the answers
// may arrive in any order.
void MatchResultDataController::SetupReward() {
    const std::uint64_t load = load_;
    UnhandledDataRequest(
        &Matches::RequestGetUpcomingMatchFromGUID,
        [this, load](RequestStatus, records::UpcomingMatchDataContainer match) {
            // The points block is hidden for qualification matches and shown for the rest.
            if (load == load_) Show(pointsEarnedObject, !match.IsQualification());
        },
        matchGUID_);
    UnhandledDataRequest(
        &Summary::RequestGetMatchPoints,
        [this, load](RequestStatus, records::MatchPointsDataContainer points) {
            if (load != load_) return;
            const std::int32_t value = points.PointsFromOutcome().Value();
            // Only values from 1 up get a plus sign, since a negative number brings its own: 3
            // becomes "+3", 0 stays "0" and -2 stays "-2".
            SetText(pointsEarnedText, value < 1 ? std::to_string(value) : Format("+{0}", value));
            const std::int32_t social = points.SocialLeagueGroupPoints();
            Logger::LogInfo("Match Result - Social Points: {0}", social);
            // LoadContent has hidden this block, so with 0 or fewer social points it simply stays
            // hidden.
            if (social >= 1) {
                SetText(socialLeaguePointsEarnedText, Format("+{0}", social));
                Show(socialLeagueObject, true);
            }
        },
        matchGUID_);
    DataRequest(
        &Summary::RequestGetMatchEarnings,
        [this, load](records::MatchEarningsDataContainer earnings) {
            if (load == load_) SetText(incomeEarnedText, Format("+{0}", earnings.IncomeTotal()));
        },
        {}, matchGUID_, LiveMatch::UsersTeam().GUID());
}

// Colours a band with the team's main colour. A missing image makes the call do nothing.
void MatchResultDataController::SetBand(const engine::Handle<engine::Image>& band,
                                        const live_match::team::LiveTeam& team) const {
    engine::Image* image = band.Get();
    if (image == nullptr) return;
    engine::Color color = ColorUtilities::HexToColor(team.Emblem().MainColor.value_or(""));
    // A colour that is too dark is replaced by one fixed colour, not lightened. A dark blue of (0,
    // 0, 0.2) has a luminance of 0.0228 and is replaced whenever the limit is higher than that.
    if (Luminance(color) < BAND_COLOR_DARKNESS_LIMIT) color = ColorUtilities::HexToColor(DARKEST_BAND_COLOR);
    image->SetColor(color);
}

// A decided match shows one team only. The home band and the winning emblem serve whichever team
// won, here the user's, even if it played away.
void MatchResultDataController::SetupWin() {
    if (auto* emblem = winningTeamEmblem.Get()) emblem->ApplyEmblem(LiveMatch::UsersTeam().Emblem());
    SetBand(homeTeamBand, LiveMatch::UsersTeam());
    Show(homeTeamBand, true);
    Show(awayTeamBand, false);
    Show(awayTeamEmblemContainer, false);
}

// Same layout as for a win, but the opponent's emblem and colour fill the single band.
void MatchResultDataController::SetupLoss() {
    if (auto* emblem = winningTeamEmblem.Get()) emblem->ApplyEmblem(LiveMatch::OpponentsTeam().Emblem());
    SetBand(homeTeamBand, LiveMatch::OpponentsTeam());
    Show(homeTeamBand, true);
    Show(awayTeamBand, false);
    Show(awayTeamEmblemContainer, false);
}

// A draw has no winner, so the two emblem slots are used by side: the winning slot holds the home
// team and the losing slot the away team, each with its own band.
void MatchResultDataController::SetupDraw() {
    if (auto* emblem = winningTeamEmblem.Get()) emblem->ApplyEmblem(LiveMatch::HomeTeam().Emblem());
    SetBand(homeTeamBand, LiveMatch::HomeTeam());
    if (auto* emblem = losingTeamEmblem.Get()) emblem->ApplyEmblem(LiveMatch::AwayTeam().Emblem());
    SetBand(awayTeamBand, LiveMatch::AwayTeam());
    Show(homeTeamBand, true);
    Show(awayTeamBand, true);
    // Has to be switched on explicitly, because a win or loss shown earlier on this page would
    // have left it hidden.
    Show(awayTeamEmblemContainer, true);
}

// A challenge needs up to two rounds of requests, first its id and type, then its details. A
// league match records its start time and loads the league. Both paths show objectsToHide only
// when their text is ready.
void MatchResultDataController::SetupCompetition(std::int32_t matchTypeValue) {
    const std::uint64_t load = load_;
    const auto self = engine::Handle<MatchResultDataController>(*this);
    const auto matchType = static_cast<MatchType>(matchTypeValue);
    if (matchType == MatchType::CHALLENGE) {
        const auto group = ActiveRequestGroup();
        group->AddRequest(&Summary::RequestMatchChallengeID, {}, matchGUID_);
        group->AddRequest(&Summary::RequestGetChallengeTypeOfMatch, {}, matchGUID_);
        group->StartHandledRequests([self, load](std::optional<std::string> challengeId, ChallengeType type) {
            MatchResultDataController* live = self.Get();
            if (live == nullptr || load != live->load_) return;
            // A challenge between friends gets a general title and no trophy icon, so the request
            // for the challenge's details is skipped.
            if (type == ChallengeType::FRIEND) {
                SetText(live->competitionText, LocalizationManager::Term("social/challenge_friend"));
                Show(live->challengeIcon, false);
                live->ShowObjectsToHide(true);
                return;
            }
            live->DataRequest(
                &Challenges::RequestGetChallenge,
                [live, load](client_data::challenge::records::ChallengeInfoDataContainer challenge) {
                    if (load != live->load_) return;
                    const auto& display = challenge.Display();
                    // The display data can be null; the title is then empty and the icon's image
                    // is not updated.
                    SetText(live->competitionText, display ? display->Title() : std::string());
                    if (engine::Image* icon = live->challengeIcon.Get()) {
                        if (display) toolkit::extensions::VKDExtensions::UpdateImage(display->TrophyIcon(), icon);
                        icon->Object().SetActive(true);
                    }
                    live->ShowObjectsToHide(true);
                },
                {}, challengeId);
        });
        return;
    }
    // For the remaining match types the competition text stays empty, as LoadContent set it.
    if (matchType != MatchType::LEAGUE) return;
    // This callback captures nothing and changes no part of the page, so it needs no load check.
    UnhandledDataRequest(
        &Matches::RequestGetMatchStartTime,
        [](RequestStatus, platform::time::DateTime startTime) {
            const auto& key = PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME();
            // The stored time only moves forward. With 18:00 stored, a match that began at 16:00
            // changes nothing, while one from 20:00 replaces it; if nothing is stored yet, any
            // start time is written.
            if (!PreferenceUtilities::IsPreferenceInitiated(key) || PreferenceUtilities::GetPreference(key) < startTime) {
                PreferenceUtilities::SetPreference(key, startTime);
            }
        },
        matchGUID_, false, false);
    DataRequest(
        &client_data::league::LeagueRequests::RequestGetLeagueInMyTeam,
        [this, load](client_data::league::LeagueDataContainer league) {
            if (load != load_) return;
            SetText(competitionText, league.LeagueName().value_or(""));
            // The emblem is set up before its object is switched on, so it does not appear with
            // old content.
            if (auto* emblem = leagueEmblem.Get()) {
                emblem->Setup(league);
                emblem->Object().SetActive(true);
            }
            ShowObjectsToHide(true);
        },
        {});
}

// Goes to page 1 only if there is development to show, a page container exists and page 1 is not
// already open. In every other case it opens the summary, so with development loaded the first
// press turns the page and the second opens the popup.
void MatchResultDataController::NextButtonPressed() {
    const shell::pages::ContentPageRoot* pages = contentPageRoot.Get();
    const bool onDevelopmentPage = pages != nullptr && pages->CurrentPage() == 1;
    if (!onDevelopmentPage && playerDevelopment_ && pages != nullptr) {
        contentPageRoot->GoToPage(1);
        return;
    }
    OpenMatchSummaryPopup();
}

void MatchResultDataController::OpenMatchSummaryPopup() {
    Logger::LogInfo("Match Result - Opening Match Summary");
    // The live teams' callbacks are cleared before the screen is left, and this happens even when
    // the popup cannot be opened. Null entries are skipped.
    for (live_match::team::LiveTeam* team : LiveMatch::AllTeams()) {
        if (team != nullptr) team->ClearCallbacks();
    }
    const auto transitions = shell::scenes::TransitionManager::Instance();
    // Without a match id there is nothing to open a summary for, so all popups are closed instead.
    if (matchGUID_.empty()) {
        Logger::LogError("Tried to open match summary with GUID null");
        if (transitions) transitions->CloseAllPopups();
        return;
    }
    // The popup gets a fresh context holding the match id and the live flag, the same two values
    // that WatchedLive and MatchId read from a context.
    auto context = std::make_shared<framework::core::identifiers::DataContext>(matchGUID_);
    context->Add(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), true);
    if (transitions) transitions->OpenPopup(framework::core::scene_type::SceneType::MATCH_SUMMARY, context);
    ShowObjectsToHide(false);
}

// ---- development page ----

MatchPlayerDevelopmentDataController::MatchPlayerDevelopmentDataController() = default;
MatchPlayerDevelopmentDataController::~MatchPlayerDevelopmentDataController() = default;

// The page has two looks. After a live match it shows the match info and the continue button;
// otherwise it shows the spacer, the background and a close button. Each object belongs to exactly
// one of them.
void MatchPlayerDevelopmentDataController::LoadContent() {
    const std::uint64_t load = ++load_;
    matchGUID_ = MatchId(DataContext());
    const bool live = WatchedLive(DataContext());
    Show(matchInfoObject, live);
    Show(continueButton, live);
    Show(spacerObject, !live);
    Show(background, !live);
    Show(closeButton, !live);
    UnhandledDataRequest(
        &Summary::RequestGetTeamDevelopment,
        [this, load](RequestStatus status, client_data::facilities::TeamDevelopmentDataContainer development) {
            if (load != load_) return;
            const auto& players = development.PlayerDevelopments();
            // A failed request or an empty list leaves the player's part of the page untouched.
            if (status.IsSuccess() && players && !players->empty()) SetupPlayerDevelopment(development);
        },
        matchGUID_);
}

// Waits for both the jersey and the emblem, because the player card needs the two together. The
// early return also guards the call to front() below.
void MatchPlayerDevelopmentDataController::SetupPlayerDevelopment(
    const client_data::facilities::TeamDevelopmentDataContainer& teamDevelopment) {
    const auto& players = teamDevelopment.PlayerDevelopments();
    if (!players || players->empty()) return;
    const std::uint64_t load = load_;
    const auto self = engine::Handle<MatchPlayerDevelopmentDataController>(*this);
    const auto group = ActiveRequestGroup();
    group->AddRequest(&client_data::team::requests::TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&client_data::team::requests::TeamEmblemRequests::RequestTeamEmblem, {});
    // Only the first player who improved is shown.
    group->StartHandledRequests([self, load, player = players->front()](
                                    client_data::team::containers::TeamJerseyDataContainer jersey,
                                    client_data::team::containers::TeamEmblemDataContainer emblem) {
        // The player was copied into this callback, because the list belongs to a container passed
        // by reference that may be gone by the time the answers arrive.
        MatchPlayerDevelopmentDataController* live = self.Get();
        if (live == nullptr || load != live->load_) return;
        if (engine::Image* image = live->band.Get()) image->SetColor(ColorUtilities::HexToColor(jersey.PrimaryColor.value_or("")));
        // A null skill list counts as zero skills, which switches every row off below.
        const std::size_t skills = player.UpdatedSkills() ? player.UpdatedSkills()->size() : 0;
        Logger::LogInfo("Player Development - {0} developed {1} skills", player.LastName(), skills);
        if (auto* card = live->playerEmblem.Get()) card->Setup(player, jersey, emblem);
        SetText(live->playerNameText, player.FirstName() + " " + player.LastName());
        // The number of rows is fixed by the scene. With four rows and two skills, rows 0 and 1
        // are filled and rows 2 and 3 are switched off; skills beyond the last row are not shown.
        for (std::size_t i = 0; i < live->playerDevelopmentUpdatedSkills.size(); ++i) {
            MatchResultPlayerDevelopmentUpdatedSkill* row = live->playerDevelopmentUpdatedSkills[i].Get();
            if (row == nullptr) continue;
            // Must come before Setup, because RunAnimation reads the row's active flag to decide
            // whether the count-up may start.
            row->Object().SetActive(i < skills);
            if (i < skills) {
                const auto& development = (*player.UpdatedSkills())[i];
                row->Setup(development.PreviousSkill(), development.UpdatedSkill());
            }
        }
    });
}

void MatchPlayerDevelopmentDataController::Close() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

// ---- skill row ----

void MatchResultPlayerDevelopmentUpdatedSkill::Setup(const client_data::player::containers::SkillDataContainer& previousSkill,
                                                     const client_data::player::containers::SkillDataContainer& updatedSkill) {
    const std::int32_t previous = previousSkill.Value();
    const std::int32_t updated = updatedSkill.Value();
    if (const auto translations = shell::references::TranslationReferenceManager::Instance(); !translations.IsEmpty()) {
        SetText(skillNameText, translations->GetString(updatedSkill.GetSkillType()));
    }
    SetText(updatedSkillValueText, std::to_string(previous));
    SetText(skillIncreaseText, Format("+{0}", updated - previous));
    if (auto* bar = previousSkillValueBar.Get()) bar->SetValue(static_cast<float>(previous));
    if (auto* bar = updatedSkillValueBar.Get()) bar->SetValue(static_cast<float>(previous));
    // Stops a count-up left from an earlier call, so OnUpdate cannot overwrite the values just
    // set.
    animating_ = false;
    RunAnimation(previous, updated);
}

// Checks whether the row may start and schedules one action that either starts the count-up or
// calls this method again. The check is made before scheduling, so a page turned in between is
// noticed only on the next round.
void MatchResultPlayerDevelopmentUpdatedSkill::RunAnimation(std::int32_t startValue, std::int32_t endValue) {
    const auto events = EventManager::Instance();
    // Without the event manager nothing is scheduled, and the row keeps showing the old value.
    if (!events) return;
    const shell::pages::ContentPageRoot* pages = contentPageRoot.Get();
    // The row's own flag: the page container hides the pages it does not show.
    const bool start = Object().IsActiveSelf() && pages != nullptr && pages->CurrentPage() > 0;
    const auto self = engine::Handle<MatchResultPlayerDevelopmentUpdatedSkill>(*this);
    events->InvokeLocalAction(
        [self, start, startValue, endValue] {
            MatchResultPlayerDevelopmentUpdatedSkill* row = self.Get();
            // Ends the repeated checks once the row is gone or switched off, for instance when a
            // later load has fewer skills.
            if (row == nullptr || !row->Object().IsActiveSelf()) return;
            if (start) {
                row->Animation(startValue, endValue);
            } else {
                row->RunAnimation(startValue, endValue);
            }
        },
        CHECK_SECONDS);
}

namespace {
// At least two digits, as "07".
std::string TwoDigits(float value) {
    // Rounds first and pads the digits without the sign, so the zero goes after the minus: 6.5
    // gives "07", -3 gives "-03" and 100 stays "100".
    const long rounded = std::lround(value);
    std::string text = std::to_string(rounded < 0 ? -rounded : rounded);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return rounded < 0 ? "-" + text : text;
}
}  // namespace

// Only records the start, the target and the flag; OnUpdate does the moving from the next time it
// runs.
void MatchResultPlayerDevelopmentUpdatedSkill::Animation(std::int32_t startValue, std::int32_t endValue) {
    current_ = static_cast<float>(startValue);
    end_ = endValue;
    animating_ = true;
}

// Moves by elapsed time, so the speed does not depend on the frame rate. With steps of 0.8 from 60
// to 63, the text reads "61", "62" and "62" for 60.8, 61.6 and 62.4; the next step passes 63 and
// falls through to the end.
void MatchResultPlayerDevelopmentUpdatedSkill::OnUpdate() {
    if (!animating_) return;
    if (current_ < static_cast<float>(end_)) {
        current_ += static_cast<float>(Loop().FrameTime().TotalSeconds()) * ANIMATION_SPEED;
        if (current_ < static_cast<float>(end_)) {
            if (auto* bar = updatedSkillValueBar.Get()) bar->SetValue(current_);
            SetText(updatedSkillValueText, TwoDigits(current_));
            return;
        }
    }
    // Also reached at once when the target is not above the start, so going from 60 to 58 jumps
    // there without counting. Writing the target itself, not current_, keeps an overshoot such as
    // 63.2 off the bar.
    animating_ = false;
    if (auto* bar = updatedSkillValueBar.Get()) bar->SetValue(static_cast<float>(end_));
    SetText(updatedSkillValueText, TwoDigits(static_cast<float>(end_)));
}

}  // namespace game::screens::match::result
