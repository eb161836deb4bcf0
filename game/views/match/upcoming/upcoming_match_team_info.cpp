/*
 * Fills one team block from data the screen passes in and drives its search and reveal animation.
 * The user's side is complete when its set-up returns, while the opponent's manager name and level
 * arrive later through two chained requests. Each set-up or reset raises a shared counter, and the
 * answers compare it with the value they started from before touching a widget. During a search,
 * animation events step an index through the search emblems until the real one replaces them. Card
 * and analysis calls are passed on to the card panel and the values widget.
 */
#include "game/views/match/upcoming/upcoming_match_team_info.h"

#include <utility>

#include "client_data/account/requests/account_requests.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_trophy_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_system.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/home/upcoming_match_views.h"
#include "game/views/profile/profile_views.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::match::upcoming {

using game::toolkit::basics::Show;
using game::toolkit::basics::SetText;

namespace {

using client_data::account::AccountRequests;
using client_data::rewards::requests::RewardRequests;
using engine::SceneObject;
using network::core::status::RequestStatus;

}  // namespace

void UpcomingMatchTeamInfo::ResetState() {
    // Raised even without an animator, so that answers still on their way for the old opponent are
    // dropped.
    ++setups_;
    if (auto* animation = animator.Get()) animation->Rebind();
}

void UpcomingMatchTeamInfo::SetTrigger(const char* trigger) {
    if (auto* animation = animator.Get()) animation->SetTrigger(trigger);
}

void UpcomingMatchTeamInfo::SetRank(const LeagueDataContainer& league, std::int32_t leagueRank) {
    // The band is built from the scene's three colours at each call, so it holds no state of its
    // own; the limits between the colours come from the league group.
    const RankBand band{promotionColor, defaultColor, demotionColor};
    const engine::Color color = band.ColorOf(league.LeagueGrouped(), leagueRank);
    if (auto* image = rankBackground.Get()) image->SetColor(color);
    SetText(rankValueText, std::to_string(leagueRank) + shell::text::StringUtilities::GetRankSuffix(leagueRank));
}

void UpcomingMatchTeamInfo::SetManager(const std::string& name, std::int32_t level, float progress) {
    SetText(managerNameText, name);
    SetText(managerLevelText, std::to_string(level));
    toolkit::progress::ImageFill::Set(experienceProgressFillImage.Get(), progress);
}

void UpcomingMatchTeamInfo::SetupForUsersTeam(const LeagueDataContainer& myLeague, std::int32_t leagueRank,
                                              const TeamEmblemDataContainer& emblem, const std::string& teamName,
                                              const RecentMatches& recentMatches,
                                              const std::string& shortenedFullName,
                                              const ManagerLevelProgress& progress, const Trophies& trophies) {
    // This set-up sends no requests, but a block that showed an opponent before may still have
    // some open. Without the new count their answers would overwrite the user's name and level.
    ++setups_;
    SetRank(myLeague, leagueRank);
    SetManager(shortenedFullName, progress.AchievedLevel(), progress.ProgressToNextLevel());
    SetText(teamNameText, teamName);
    if (auto* shown = teamEmblem.Get()) {
        shown->ApplyEmblem(emblem);
        // SetupSearchState may have hidden the emblem, and no reveal event is awaited on this
        // path, so it is switched on here.
        shown->Object().SetActive(true);
    }
    if (auto* recent = recentMatchesWidget.Get()) recent->SetMatches(recentMatches);
    Show(button, true);
    if (auto* displayer = trophyDisplayer.Get()) displayer->SetupTrophies(trophies);
}

void UpcomingMatchTeamInfo::SetupForOpponentsTeam(const std::string& guid, const LeagueDataContainer& league,
                                                  std::int32_t leagueRank, const TeamEmblemDataContainer& emblem,
                                                  const std::string& teamName, const RecentMatches& recentMatches,
                                                  bool isLeagueMatch, bool previouslyRevealed,
                                                  const Trophies& trophies) {
    // The number is kept for this set-up's callbacks; the member itself moves on with the next
    // set-up or reset.
    const std::uint64_t setup = ++setups_;
    // An earlier reveal outranks the match kind: a league match already revealed fires
    // InstantReveal, not QuickReveal.
    SetTrigger(previouslyRevealed ? SHOW_ALREADY_REVEALED_OPPONENT_ANIMATION_TRIGGER
               : isLeagueMatch    ? FOUND_OPPONENT_LEAGUE_ANIMATION_TRIGGER
                                  : FOUND_OPPONENT_ANIMATION_TRIGGER);
    SetRank(league, leagueRank);
    SetText(teamNameText, teamName);
    // Shown by the reveal's animation event.
    if (auto* shown = teamEmblem.Get()) shown->ApplyEmblem(emblem);
    if (auto* recent = recentMatchesWidget.Get()) recent->SetMatches(recentMatches);

    // The callbacks hold a handle, not this, because the block can be destroyed before an answer
    // comes.
    const engine::Handle<UpcomingMatchTeamInfo> self(*this);
    // Gives the block only while it lives and no later set-up or reset has happened. If set-up 4
    // sends a request and ResetState then raises the count to 5, the answer finds 5 instead of 4
    // and gets null. The handle is tested first, so a dead block is not read.
    const auto current = [self, setup]() -> UpcomingMatchTeamInfo* {
        return self && self->setups_ == setup ? self.Get() : nullptr;
    };
    // The name is asked for first because its outcome decides whose level is requested next. Both
    // levels of callback check the block again, as it can change between the two answers.
    AccountRequests::RequestGetShortenedFullNameInTeam(
        guid, [current, guid](RequestStatus status, std::string name) {
            UpcomingMatchTeamInfo* named = current();
            if (named == nullptr) return;
            if (status.IsSuccess()) {
                // The name appears without waiting for the level; SetManager writes it again
                // together with the level later.
                SetText(named->managerNameText, name);
                RewardRequests::RequestGetManagerLevelProgress(
                    guid, [current, name](RequestStatus levelStatus, ManagerLevelProgress progress) {
                        UpcomingMatchTeamInfo* me = current();
                        if (me == nullptr) return;
                        const bool read = levelStatus.IsSuccess();
                        // A failed read falls back to level 1 with an empty bar; the name stays,
                        // since it was read successfully.
                        me->SetManager(name, read ? progress.AchievedLevel() : 1,
                                       read ? progress.ProgressToNextLevel() : 0.0F);
                    });
                return;
            }
            // A team without a manager account: the user's own level stands in.
            RewardRequests::RequestGetMyManagerLevelProgress(
                [current](RequestStatus levelStatus, ManagerLevelProgress progress) {
                    UpcomingMatchTeamInfo* me = current();
                    if (me == nullptr) return;
                    // The bar stays at 0 even when the level was read, because the progress
                    // belongs to the user and not to this team. The empty name also clears one
                    // left by an earlier opponent.
                    me->SetManager(std::string(), levelStatus.IsSuccess() ? progress.AchievedLevel() : 1, 0.0F);
                });
        });
    if (auto* displayer = trophyDisplayer.Get()) displayer->SetupTrophies(trophies);
}

void UpcomingMatchTeamInfo::EnableButton(bool enable) { Show(button, enable); }

void UpcomingMatchTeamInfo::SetupSearchState() {
    // With the real emblem and the search emblems all off, no emblem shows until the first switch
    // event turns one on.
    Show(teamEmblem, false);
    for (const auto& emblem : searchEmblems) Show(emblem, false);
}

void UpcomingMatchTeamInfo::StartSearchAnimation() {
    // The trophies come back in OnTriggerSwitchToCorrectOpponentEmblem, together with the real
    // emblem.
    Show(trophyDisplayer, false);
    SetTrigger(SEARCH_OPPONENT_ANIMATION_TRIGGER);
    // Without an event manager the trigger is still set, but no assumed find is queued.
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->InvokeLocalAction(engine::ActionKey::Bind(*this, &UpcomingMatchTeamInfo::AssumeFoundOpponent),
                                  TIME_BEFORE_ASSUMED_FOUND_OPPONENT);
    }
}

void UpcomingMatchTeamInfo::AssumeFoundOpponent() { SetTrigger(FOUND_OPPONENT_ANIMATION_TRIGGER); }

void UpcomingMatchTeamInfo::RefreshMatchCards(const MatchCardSelection& matchCardSelection) {
    SelectedMatchCardsPanel* panel = selectedMatchCardsPanel.Get();
    if (panel == nullptr) return;
    // The callback keeps a handle to the panel so that it can check the panel is still alive when
    // it runs. Refresh calls it right after switching the cards off, before the slot answer
    // arrives.
    const engine::Handle<SelectedMatchCardsPanel> handle(*panel);
    panel->Refresh(matchCardSelection, [handle] {
        // The cards just hidden leave the layout: rebuild it now, not at the frame's end.
        if (SelectedMatchCardsPanel* alive = handle.Get()) {
            if (auto* rect = alive->Object().GetComponent<engine::LayoutRect>()) engine::RebuildNow(*rect);
        }
    });
}

void UpcomingMatchTeamInfo::SetAnalysisState(AnalysisState analysisState) {
    if (auto* values = teamValuesWidget.Get()) values->SetAnalysingMode(analysisState);
    Show(currentlyAnalysingButtonContent, analysisState == AnalysisState::IN_PROGRESS);
    Show(finishedAnalysingButtonContent, analysisState == AnalysisState::CLAIMABLE);
    // Only a claimed analysis uncovers the cards. NOT_STARTED also ends in the else branch: both
    // button contents are off and the slots are covered.
    if (analysisState == AnalysisState::CLAIMED) {
        ShowMatchCards();
    } else {
        HideMatchCards(analysisState);
    }
}

void UpcomingMatchTeamInfo::ShowMatchCards() {
    if (auto* panel = selectedMatchCardsPanel.Get()) panel->Show();
}

void UpcomingMatchTeamInfo::HideMatchCards(AnalysisState analysisState) {
    if (auto* panel = selectedMatchCardsPanel.Get()) panel->Hide(analysisState);
}

// The list is taken by value because the emblems use it up: they share this copy, while the
// caller's own list keeps its colours. A missing emblem takes no colour.
void UpcomingMatchTeamInfo::RandomizeSearchEmblems(std::vector<std::string> availableColors) {
    for (const auto& emblem : searchEmblems) {
        if (auto* alive = emblem.Get()) alive->ApplyRandomEmblem(&availableColors);
    }
}

void UpcomingMatchTeamInfo::HideShownSearchEmblem() {
    // The emblem list is scene data and may be empty, in which case even the starting index 0 is
    // out of range.
    if (currentSearchEmblemIndex_ < 0 || std::size_t(currentSearchEmblemIndex_) >= searchEmblems.size()) return;
    Show(searchEmblems[std::size_t(currentSearchEmblemIndex_)], false);
}

void UpcomingMatchTeamInfo::OnTriggerSwitchPreviewEmblem() {
    if (searchEmblems.empty()) return;
    // The old emblem must be hidden before the index moves, since the index is the only record of
    // which one is showing.
    HideShownSearchEmblem();
    // With three emblems the index runs 0, 1, 2, 0. It starts at 0 and is raised before showing,
    // so the first event shows emblem 1. A new search does not reset it and goes on from the last
    // position.
    currentSearchEmblemIndex_ = int((std::size_t(currentSearchEmblemIndex_) + 1) % searchEmblems.size());
    Show(searchEmblems[std::size_t(currentSearchEmblemIndex_)], true);
}

void UpcomingMatchTeamInfo::OnTriggerSwitchToCorrectOpponentEmblem() {
    // The index is left as it is; hiding the same emblem again later does no harm.
    HideShownSearchEmblem();
    Show(teamEmblem, true);
    Show(trophyDisplayer, true);
}

}  // namespace game::views::match::upcoming
