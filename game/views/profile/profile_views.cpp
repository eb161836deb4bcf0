/*
 * Writes match results, squad members, tokens and season figures into the scene parts of the
 * profile's views. In a match row the two container overloads only unpack their data and end in
 * the long overload, which sets texts, colours and the tap listener. That listener runs later, on
 * its own copies of the strings, and opens the match summary popup. The profile button passes its
 * outcomes on to the form strip, whose slots are all written through one helper. The season in
 * progress hands its countdown a formatter and an end time moved to the server clock.
 */
#include "game/views/profile/profile_views.h"

#include <utility>

#include "client_data/league/records/league_data_container.h"
#include "client_data/league/records/league_records.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "common/logging/logger.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/league/league_emblem.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/team/jersey/team_emblem.h"
#include "network/config/match/match_extensions.h"
#include "network/core/time/server_time.h"
#include "network/messages/vkd_account/account.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::profile {

using game::toolkit::basics::SetText;

using common::logging::Logger;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using shell::localization::LocalizationManager;
using toolkit::basics::TextWidgetExtensions;

namespace {

// Gives one side of a match row a single colour, however many graphics the scene lists for it. An
// empty list paints nothing.
void Paint(const std::vector<engine::Handle<engine::Image>>& graphics, const engine::Color& color) {
    for (const auto& graphic : graphics) {
        if (engine::Image* image = graphic.Get()) image->SetColor(color);
    }
}

}  // namespace

// ---- form strip ----

void RecentMatchesWidget::SetMatches(const std::vector<MatchOutcome>& recentMatches) {
    // The loop runs over the slots, not the outcomes, so surplus outcomes are dropped and spare
    // slots are cleared. With five slots and three outcomes, slots 0 to 2 take the outcomes and 3
    // and 4 turn empty.
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        if (i < recentMatches.size()) {
            SetOutcome(i, recentMatches[i]);
        } else {
            SetEmpty(i);
        }
    }
}

// Pairs each outcome with its colour and its localized short term. The index is not checked here
// because Show does that for both lists.
void RecentMatchesWidget::SetOutcome(std::size_t i, MatchOutcome outcome) {
    switch (outcome) {
        case MatchOutcome::WIN: Show(i, winColor, LocalizationManager::Term(WIN_TERM)); break;
        case MatchOutcome::LOSS: Show(i, lossColor, LocalizationManager::Term(LOSS_TERM)); break;
        case MatchOutcome::TIE: Show(i, tieColor, LocalizationManager::Term(DRAW_TERM)); break;
        default: break;
    }
}

// The empty string matters as much as the colour: it removes the letter an earlier set-up left in
// the slot.
void RecentMatchesWidget::SetEmpty(std::size_t i) { Show(i, emptyColor, std::string()); }

// The two lists are wired separately in the scene, so each is checked against its own length. A
// slot with a background but no text still gets its colour.
void RecentMatchesWidget::Show(std::size_t i, const engine::Color& color, std::string text) {
    if (i < backgrounds.size()) {
        if (engine::Image* image = backgrounds[i].Get()) image->SetColor(color);
    }
    if (i < textMeshes.size()) SetText(textMeshes[i], std::move(text));
}

// ---- profile button ----

void ProfileButtonWidget::Refresh(const TeamEmblemDataContainer& emblemData, const std::string& teamName,
                                  const client_data::player::containers::AverageSkillDataContainer& teamAverage,
                                  const std::vector<MatchOutcome>& recentMatches, std::int32_t trophyAmount,
                                  std::int32_t externalItemAmount, const std::optional<std::string>& oauthIdentifier) {
    if (team::TeamEmblem* view = emblem.Get()) view->ApplyEmblem(emblemData);
    SetText(teamNameText, teamName);
    SetText(trophiesText, platform::text::Format("{0}", trophyAmount));
    SetText(teamAverageText, platform::text::Format("{0}", teamAverage.AchievedSkill()));
    // Both counts become float before the division, so the quotient keeps its fraction: 30 of 100
    // steps gives 0.3.
    toolkit::progress::ImageFill::Set(teamAverageProgressRadial.Get(),
                                      static_cast<float>(teamAverage.ProgressToNextSkill()) /
                                          static_cast<float>(teamAverage.StepsRequiredForSkillup()));
    if (RecentMatchesWidget* form = recentMatchesWidget.Get()) form->SetMatches(recentMatches);
    // An identifier that is present but empty counts as absent. Only the root is switched; the
    // amount below is written even while it is hidden.
    if (engine::SceneObject* items = externalItemsRoot.Get()) {
        items->SetActive(oauthIdentifier.has_value() && !oauthIdentifier->empty());
    }
    SetText(externalItemsText, platform::text::Format("{0}", externalItemAmount));
}

// ---- match history ----

std::string MatchHistoryObject::ChangeText(std::int32_t change) {
    // Zero has to go first, since the next line only tells positive from the rest. A negative
    // number brings its own minus sign, so just the positive ones need a sign added.
    if (change == 0) return "-";
    return platform::text::Format(change > 0 ? "+{0}" : "{0}", change);
}

void MatchHistoryObject::SetMatch(const client_data::match::records::MatchHistoryEntryDataContainer& match,
                                  const std::string& viewpointUserGUID) {
    const auto& home = match.HomeTeam();
    const auto& away = match.AwayTeam();
    // A missing GUID travels on as an empty string. If the entry has details the tap stays wired,
    // and the listener then logs an error instead of opening a popup.
    SetMatch(home.Name(), home.Emblem(), home.GamePoints(), home.LeaguePointChange(), away.Name(), away.Emblem(),
             away.GamePoints(), away.LeaguePointChange(), match.StartTime(), false, match.HasDetails(),
             match.MatchGUID().value_or(""), viewpointUserGUID);
}

void MatchHistoryObject::SetMatch(const client_data::match::records::RoundMatchDataContainer& match,
                                  const std::string& viewpointUserGUID) {
    // One flag decides both arguments below: before RECEIVED_RESULT the match is unfinished and
    // has no summary, from that state on it has scores and a summary.
    const bool finished = ::Config::MatchExtensions::HasReachedState(match.MatchState(),
                                                                     ::Enum::Services::Match::MatchState::RECEIVED_RESULT);
    // The two zeros are the point changes, which ChangeText turns into "-" on both sides.
    SetMatch(match.HomeTeamName().value_or(""), match.HomeTeamEmblem(), match.HomeTeamGamePoints(), 0,
             match.AwayTeamName().value_or(""), match.AwayTeamEmblem(), match.AwayTeamGamePoints(), 0,
             match.StartTime(), !finished, finished, match.MatchGUID().value_or(""), viewpointUserGUID);
}

// Both other overloads end here. The visible parts come first and the button last, because a row
// without a button returns early.
void MatchHistoryObject::SetMatch(const std::string& homeName, const TeamEmblemDataContainer& homeEmblem,
                                  std::int32_t homeGoals, std::int32_t homeChange, const std::string& awayName,
                                  const TeamEmblemDataContainer& awayEmblem, std::int32_t awayGoals,
                                  std::int32_t awayChange, DateTime startTime, bool unfinished, bool allowMatchSummary,
                                  const std::string& matchGUID, const std::string& viewpointUserGUID) {
    SetText(homeTeamNameText, homeName);
    SetText(awayTeamNameText, awayName);
    if (team::TeamEmblem* view = homeTeamEmblem.Get()) view->ApplyEmblem(homeEmblem);
    if (team::TeamEmblem* view = awayTeamEmblem.Get()) view->ApplyEmblem(awayEmblem);
    // Local time is taken before the day is picked, so the date is the viewer's: 23:30 UTC reads
    // as the next day at UTC+2.
    SetText(dateText, shell::formats::DateFormats::MonthDay(startTime.ToLocalTime()));
    SetText(homeChangeText, ChangeText(homeChange));
    SetText(awayChangeText, ChangeText(awayChange));

    // Starting both sides in the draw colour covers an unfinished match and a tie without a branch
    // of their own. A 2:1 then recolours home as win and away as loss.
    engine::Color homeColor = drawColor;
    engine::Color awayColor = drawColor;
    if (!unfinished) {
        SetText(homeScoreText, platform::text::Format("{0}", homeGoals));
        SetText(awayScoreText, platform::text::Format("{0}", awayGoals));
        if (homeGoals > awayGoals) {
            homeColor = winColor;
            awayColor = lossColor;
        } else if (homeGoals < awayGoals) {
            homeColor = lossColor;
            awayColor = winColor;
        }
    }
    Paint(homeGraphics, homeColor);
    Paint(awayGraphics, awayColor);

    toolkit::buttons::PressReleasableAnimatedButton* tap = button.Get();
    if (tap == nullptr) return;
    if (!allowMatchSummary) {
        // The empty callback displaces the listener of the row's previous match. Without it, a
        // reused row would still open that match's summary.
        toolkit::basics::UiEventExtensions::RefreshListener(tap->buttonCallback, {});
        return;
    }
    // The strings are captured by value because the tap comes long after the references passed in
    // may have ended. The view itself is not captured.
    toolkit::basics::UiEventExtensions::RefreshListener(
        tap->buttonCallback, [homeName, awayName, matchGUID, viewpointUserGUID] {
            // Logged ahead of the GUID check, so a tap that fails still leaves the two team names
            // next to the error.
            Logger::LogInfo("Entering match summary for match between " + homeName + " and " + awayName +
                            ", matchGUID: " + matchGUID);
            if (matchGUID.empty()) {
                Logger::LogError(NO_GUID_ERROR);
                return;
            }
            // The manager is looked up at the tap, not at set-up, so the row keeps no hold on it.
            // If there is none, the tap does nothing more.
            const auto transitions = shell::scenes::TransitionManager::Instance();
            shell::scenes::TransitionManager* manager = transitions.Get();
            if (manager == nullptr) return;
            // The match GUID becomes the context's ID, while the viewpoint user goes in under its
            // own key.
            auto context = std::make_shared<DataContext>(matchGUID);
            context->Add(DataContextIdentifiers::MatchSummary::VIEWPOINT_USER_GUID(), viewpointUserGUID);
            manager->OpenPopup(framework::core::scene_type::SceneType::MATCH_SUMMARY, std::move(context));
        });
}

// ---- squad member ----

void ProfilePlayer::Setup(const client_data::player::containers::PlayerDataContainer& player,
                          const TeamEmblemDataContainer& emblem,
                          const client_data::team::containers::TeamJerseyDataContainer& jersey) {
    SetText(playerNameText, shell::text::StringUtilities::ShortName(player));
    // The card takes the jersey before the emblem, the reverse of this method's own parameter
    // order.
    if (player::PlayerEmblem* card = playerEmblem.Get()) card->Setup(player, jersey, emblem, true);
    if (player::PlayerBackground* view = background.Get()) view->ApplyPlayer(player);
}

// ---- tokens ----

void ProfileTokens::Setup(const Tokens& tokens) {
    // A null list and an empty one are treated alike: count 0, no texts, amount hidden.
    const std::size_t count = tokens != nullptr ? tokens->size() : 0;
    // Stays null when there is no token, when the first one is null or when it has no type; header
    // and description are then blanked. The pointer is borrowed from the token list and used only
    // within this call.
    const ::Message::Services::VKDAccount::ExternalItemType* type = nullptr;
    if (count > 0 && tokens->front() != nullptr) type = tokens->front()->ItemType.get();
    SetText(headerText, type != nullptr ? type->Title.value_or("") : std::string());
    SetText(descriptionText, type != nullptr ? type->Description2.value_or("") : std::string());
    // A single token needs no number, so the amount appears from two on. Its text is written in
    // either case.
    if (engine::SceneObject* root = amountRoot.Get()) root->SetActive(count >= 2);
    SetText(amountText, platform::text::Format("{0}", count));
}

// ---- season history ----

void SeasonHistoryObject::SetSeason(const client_data::league::LeagueSeasonSummaryDataContainer& season) {
    if (facilities::LocalizedLabel* label = seasonLocalize.Get()) {
        // The suffix must be in place before Localize builds the text from term and suffix. It is
        // assigned, not appended, so a reused row does not collect season numbers.
        label->suffix = platform::text::Format(" {0}", season.LeagueSeasonNumber());
        label->Localize();
    }
    SetText(leagueNameText, season.LeagueName());
    SetText(winText, platform::text::Format("{0}", season.LeagueWins()));
    SetText(lossText, platform::text::Format("{0}", season.LeagueLosses()));
    SetText(drawText, platform::text::Format("{0}", season.LeagueDraws()));
    SetText(pointsAmountText, platform::text::Format("{0}", season.LeaguePointsEarned()));
    SetText(positionText, season.Placement() < 1 ? std::string("-") : platform::text::Format("{0}", season.Placement()));
    if (engine::Image* image = backgroundImage.Get()) {
        image->SetColor(toolkit::color::ColorUtilities::HexToColor(season.LeaguePrimaryColorHex()));
    }
}

std::string SeasonHistoryObjectInProgress::RemainingText(platform::time::TimeSpan remaining) {
    return shell::text::StringUtilities::GetTimeSpanString(remaining, false, " ");
}

void SeasonHistoryObjectInProgress::SetSeason(const client_data::league::LeagueDataContainer& league,
                                              std::int32_t placement, DateTime endTime) {
    SetText(positionText, platform::text::Format("{0}", placement));
    if (league::LeagueEmblem* badge = leagueEmblem.Get()) badge->Setup(league);
    if (toolkit::timer_display::TimerDisplay* countdown = timer.Get()) {
        // Set before the timer starts, so that the first text already has this format.
        countdown->FormatFunction = RemainingText;
        // The countdown counts on the server clock; the league keeps the end on the device's.
        countdown->StartTimer(network::core::time::ServerTime::ToServerUtc(endTime));
    }
    if (toolkit::gradient::GradientEffect* gradient = backgroundGradient.Get()) {
        gradient->SetGradient(league.LeagueColorGradient());
    }
}

}  // namespace game::views::profile
