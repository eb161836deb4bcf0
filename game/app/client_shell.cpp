/*
 * Builds the client's managers and scene table, then drives start-up to an exit code. Start
 * creates the managers, registers the scene builders and returns the shell. Run, started by
 * OnStart, loads the scenes the start needs and opens the loader with segments for screens,
 * sign-in and screen data. Meanwhile OnUpdate remembers a status that signed the player out, and
 * OnLateUpdate starts Decide once the load has ended. Decide turns the server status and the
 * sign-in's result into a call of Finish, whose first exit code stands and ends Run's wait.
 */
#include "game/app/client_shell.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "common/logging/logger.h"
#include "common/reflection/enum_desc.h"
#include "game/app/client_sign_in.h"
#include "game/app/exit_codes.h"
#include "game/app/status_board.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/screens/account/generic_popup/generic_popup_scene.h"
#include "game/screens/account/loader/loader_data_controller.h"
#include "game/screens/account/loader/loader_scene.h"
#include "game/screens/account/login/login_scene.h"
#include "game/screens/account/color_selection/color_selection_scene.h"
#include "game/screens/account/registration/registration_scene.h"
#include "game/screens/account/rename_club/rename_club_scene.h"
#include "game/screens/account/push_prompt/push_notification_prompt_scene.h"
#include "game/screens/account/settings/settings_scene.h"
#include "game/screens/league/league_scene.h"
#include "game/screens/home/home_scene.h"
#include "game/shell/bars/bottom_bar_data_controller.h"
#include "game/screens/challenge/challenge_scene.h"
#include "game/views/league/league_emblem.h"
#include "game/views/match/connection/match_network_manager.h"
#include "game/views/match/league_start/league_match_manager.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/state/match_manager.h"
#include "game/screens/match/preparation/preparation_scene.h"
#include "game/screens/match/card_selection/match_card_selection_scene.h"
#include "game/screens/match/opponent_info/match_opponent_info_scene.h"
#include "game/screens/match/upcoming/upcoming_match_scene.h"
#include "game/screens/match/summary/match_summary_scene.h"
#include "game/screens/squad/player_scenes.h"
#include "game/screens/squad/team_scene.h"
#include "game/screens/facilities_transfers/transfer_scenes.h"
#include "game/screens/facilities_transfers/academy_scenes.h"
#include "game/screens/facilities_transfers/boardroom_scene.h"
#include "game/screens/facilities_transfers/club_scene.h"
#include "game/screens/facilities_transfers/arena_scene.h"
#include "game/screens/facilities_transfers/facility_scenes.h"
#include "game/screens/facilities_transfers/place_bid_scene.h"
#include "game/screens/facilities_transfers/training_details_scene.h"
#include "game/screens/facilities_transfers/training_facility_scene.h"
#include "game/screens/match/live/match_scene.h"
#include "game/screens/match/result/match_result_scene.h"
#include "game/screens/social/social_popup_scenes.h"
#include "game/screens/inbox/inbox_scene.h"
#include "game/screens/profile/profile_scene.h"
#include "game/screens/rewards_shop_inventory/daily_reward_scenes.h"
#include "game/screens/rewards_shop_inventory/pack_opening_scene.h"
#include "game/screens/rewards_shop_inventory/season_pass_scenes.h"
#include "game/screens/rewards_shop_inventory/item_viewer_scene.h"
#include "game/screens/rewards_shop_inventory/inventory_scene.h"
#include "game/screens/rewards_shop_inventory/manager_level_scene.h"
#include "game/screens/social/social_scene.h"
#include "game/screens/rewards_shop_inventory/reward_scene.h"
#include "game/screens/rewards_shop_inventory/shop_scene.h"
#include "game/screens/rewards_shop_inventory/shop_offer_scene.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/keyboard/keyboard_input_manager.h"
#include "game/shell/loader/loader_segment.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "game/screens/guided_content/mission_progress/mission_progress_banner.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/triggered_content/triggered_content_manager.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/network_manager.h"
#include "game/services/oauth/oauth_manager.h"
#include "game/services/push_messaging/push_messaging_manager.h"
#include "game/services/sync/sync_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/sound/sound_manager.h"
#include "game/views/cards/card_templates.h"
#include "game/views/flying_cards/flying_cards_manager.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "platform/time/clock.h"

namespace game::app {
namespace {

using framework::core::controllers::SceneRoot;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::app_events::EventManager;
using screens::account::loader::LoaderDataController;
using shell::loader::LoaderSegment;
using shell::scenes::SceneHandlingManager;
using shell::scenes::TransitionManager;
using game::services::login::LoginManager;
using game::services::network::NetworkManager;
using game::services::network::ServerStatus;
using engine::Handle;
using engine::Routine;
using engine::Scene;
using engine::SceneObject;
using Segments = std::vector<std::shared_ptr<LoaderSegment>>;

// The text a scene is registered, looked up and loaded by. Registration in Start and the loads in
// Run and the screen segment must all go through it, or a load would ask for a name no builder is
// registered under.
std::string Name(SceneType sceneType) { return std::string(framework::core::scene_type::SceneName(sceneType)); }

// Looks the enumerator's name up in the reflection table. A value without an entry there falls
// back to its number, so an unlisted 99 reads "99" and the status line still says something.
std::string StatusName(ServerStatus status) {
    const auto* member =
        common::reflection::EnumTraits<ServerStatus>::Desc().FindByValue(static_cast<std::int32_t>(status));
    return member != nullptr ? std::string(member->name) : std::to_string(static_cast<int>(status));
}

// The application's first segment: the listed screens' scenes loaded
// additively; finished once the scene handling manager has registered all.
class ScreenSceneLoaderSegment final : public LoaderSegment {
public:
    // Each entry of `scenes` counts as one sub-segment. The engine is held by reference and must
    // outlive the segment.
    ScreenSceneLoaderSegment(engine::Engine& engine, std::vector<SceneType> scenes)
        : engine_(engine), scenes_(std::move(scenes)) {}

    std::string DisplayName() const override {
        return shell::localization::LocalizationManager::Term("loader/preloading_screens");
    }
    // The total the registered count is compared with. A scene type listed twice counts twice here
    // and in the count, so the two still meet; an empty list gives 0 and the segment finishes at
    // its first check.
    std::int32_t SubSegments() const override { return static_cast<std::int32_t>(scenes_.size()); }

protected:
    // Hands the routine a shared pointer to this segment. Load is static and takes it by value, so
    // the coroutine's own frame keeps the segment alive across its suspensions, even if the loader
    // lets go of it.
    Routine Sequence() override {
        return Load(std::static_pointer_cast<ScreenSceneLoaderSegment>(shared_from_this()));
    }

private:
    static Routine Load(std::shared_ptr<ScreenSceneLoaderSegment> self) {
        for (const SceneType sceneType : self->scenes_) {
            // Skips a scene that has its root registered, and one the engine knows by name but
            // whose root is not registered yet. Without the second test such a scene would be
            // loaded a second time.
            if (self->Registered(sceneType) || self->engine_.FindScene(Name(sceneType)) != nullptr) continue;
            self->engine_.LoadSceneAdditive(Name(sceneType));
        }
        // Polled until it returns true. Registration happens elsewhere, so the condition recounts
        // the whole list each time instead of keeping a tally.
        engine::WaitUntil allRegistered([self] {
            const auto registered = static_cast<std::int32_t>(
                std::count_if(self->scenes_.begin(), self->scenes_.end(),
                              [&](SceneType sceneType) { return self->Registered(sceneType); }));
            // Progress is reported only when the count has moved. With five scenes and two
            // registered, the first poll that sees them stores 2 and reports; later polls that
            // still see 2 stay silent until a third root appears.
            if (registered != self->CompletedSubSegments()) {
                self->SetCompletedSubSegments(registered);
                self->ReportProgress();
            }
            return registered == self->SubSegments();
        });
        co_await allRegistered;
        // Reached only once all the listed scenes have their roots. There is no time limit in this
        // segment: a scene that never registers is ended by the limit in ClientShell::Run.
        self->MarkFinished();
    }
    // False also while there is no scene handling manager, so the segment then keeps waiting
    // rather than taking the scenes as loaded.
    bool Registered(SceneType sceneType) const {
        const auto handling = SceneHandlingManager::Instance();
        return handling && handling->GetSceneRoot(sceneType);
    }

    engine::Engine& engine_;
    std::vector<SceneType> scenes_;
};

// A canvas over the whole screen, drawn in `sortOrder`.
SceneObject& OverlayCanvas(Scene& scene, const char* name, int sortOrder) {
    SceneObject& canvas = scene.CreateObject(name);
    canvas.AddComponent<engine::Canvas>()->SetSortOrder(sortOrder);
    // Anchors on opposite corners stretch the rectangle with its parent, and the zero size delta
    // adds no margin to it. Both are needed for the canvas to cover the full area.
    engine::LayoutRect::On(canvas).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    engine::LayoutRect::On(canvas).SetSizeDelta({0.0F, 0.0F});
    return canvas;
}

// A scene holding nothing but its root. Start uses it for preloaded screens without a builder: the
// root is what gets a scene registered, and the screen segment waits for that registration.
SceneRoot& AddRoot(Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    return *root.AddComponent<SceneRoot>();
}

// The generic popup's ball and coin headers: inactive templates in the base
// scene, which the popup copies.
void AddPopupHeaders(SceneObject& holder, shell::popups::GenericPopupDialogManager& popups) {
    SceneObject& templates = holder.CreateChild("PopupHeaders");
    // Switched off at the holder, before the headers are made, so both are inactive through their
    // parent and need no switch of their own.
    templates.SetActive(false);
    // Makes one header filling its parent and wraps it as a template. It captures the holder by
    // reference, which is fine as it is called only within this function.
    const auto header = [&templates](const char* name, const char* sprite) {
        SceneObject& object = templates.CreateChild(name);
        engine::LayoutRect::On(object).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        object.AddComponent<engine::Image>()->SetSpriteName(sprite);
        return shell::popups::PopupTemplate(object);
    };
    popups.ballHeaderTemplate = header("BallHeader", "popup/header_ball");
    popups.coinHeaderTemplate = header("CoinHeader", "popup/header_coin");
}

// The season-summary popup's header: an inactive template carrying the
// finished season's league emblem (its name; the images it leaves out are
// skipped).
shell::popups::PopupTemplate AddSeasonSummaryHeader(SceneObject& holder) {
    SceneObject& templates = holder.CreateChild("TriggeredContentTemplates");
    templates.SetActive(false);
    SceneObject& header = templates.CreateChild("SeasonSummaryHeader");
    engine::LayoutRect::On(header).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    auto& emblem = *header.AddComponent<views::league::LeagueEmblem>();
    // Only the name label is wired up; the emblem's other references stay as they were
    // constructed.
    emblem.nameText = engine::Handle<engine::TextLabel>(*header.CreateChild("Name").AddComponent<engine::TextLabel>());
    return shell::popups::PopupTemplate(header);
}

}  // namespace

// The order of the steps counts. Templates are built before the managers that take them, the
// managers exist before the end of this function looks them up through Instance(), and whatever is
// needed from `settings` is read or moved out before the shell takes it over. `settings.board`
// must not be null, as it is dereferenced here and whenever a line is added.
ClientShell& ClientShell::Start(engine::Engine& engine, ShellSettings settings) {
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    managers.AddComponent<EventManager>();
    managers.AddComponent<LoginManager>();
    managers.AddComponent<NetworkManager>(services::network::NetworkManagerSettings{
        .clientVersion = settings.clientVersion, .pump = settings.pump});
    managers.AddComponent<SceneHandlingManager>();
    managers.AddComponent<TransitionManager>();
    managers.AddComponent<shell::keyboard::KeyboardInputManager>();
    AddPopupHeaders(managers, *managers.AddComponent<shell::popups::GenericPopupDialogManager>());
    managers.AddComponent<shell::localization::LocalizationManager>();
    managers.AddComponent<shell::references::ImageReferenceManager>();
    // Holds the card templates under an inactive child. The tables are built from it first,
    // because the template manager receives them in its constructor.
    SceneObject& cardTemplates = managers.CreateChild("CardTemplates");
    cardTemplates.SetActive(false);
    managers.AddComponent<shell::references::TemplateReferenceManager>(
        views::cards::BuildCardTemplateTables(cardTemplates));
    managers.AddComponent<shell::references::TranslationReferenceManager>();
    managers.AddComponent<shell::sound::SoundManager>();
    managers.AddComponent<shell::generic_requests::GenericRequestManager>();
    managers.AddComponent<services::sync::SyncManager>(services::sync::SyncManager::Settings{settings.assetFolder});
    managers.AddComponent<screens::guided_content::tutorial::TutorialManager>();
    // The live match's managers: without them the match screen never connects.
    managers.AddComponent<views::match::MatchManager>();
    managers.AddComponent<views::match::MatchNetworkManager>();
    managers.AddComponent<views::match::overlay::MatchOverlayManager>();
    managers.AddComponent<views::match::LeagueMatchManager>();
    managers.AddComponent<screens::guided_content::triggered_content::TriggeredContentManager>(
        AddSeasonSummaryHeader(managers));
    managers.AddComponent<services::push_messaging::PushMessagingManager>();
    managers.AddComponent<services::oauth::OAuthManager>(
        services::oauth::OAuthManager::Settings{settings.accountPlatformGamePath});
    // The highlighter gets an object of its own in the base scene, not a place on the Managers
    // object.
    engine.BaseScene().CreateObject("Highlighter").AddComponent<screens::guided_content::tutorial::Highlighter>();
    views::flying_cards::BuildFlyingCardsManager(
        OverlayCanvas(engine.BaseScene(), "FlyingCardsCanvas", views::flying_cards::FlyingCardsManager::SORT_ORDER));
    namespace mission_progress = screens::guided_content::mission_progress;
    // Hidden above the top edge until a mission progresses.
    mission_progress::BuildMissionProgressNotification(
        OverlayCanvas(engine.BaseScene(), "MissionProgressCanvas", mission_progress::MISSION_PROGRESS_SORT_ORDER),
        {.startPosition = {0.0F, mission_progress::BANNER_HEIGHT}});
    // Created before the shell, which keeps a reference to it. It reads the board and the
    // new-account choice while `settings` is still whole; the move into the shell comes below.
    auto& signIn = *managers.AddComponent<ClientSignIn>(*settings.board, settings.newAccount);

    // Scenes supplied by the caller come first. try_emplace leaves an existing entry alone, so a
    // caller's builder for, say, HOME stays and the standard one further down is dropped. The map
    // is moved out here because the rest of `settings` goes to the shell next.
    std::map<SceneType, engine::Engine::SceneBuilder> scenes = std::move(settings.scenes);
    auto& shell = *managers.AddComponent<ClientShell>(std::move(settings), signIn);
    // The core scene subscription below captures this handle instead of a reference, so the
    // callback can ask whether the shell still exists.
    const Handle<ClientShell> handle(shell);
    scenes.try_emplace(SceneType::LOADER, [](Scene& scene) {
        screens::account::loader::BuildLoaderScene(scene, ClientShell::LoaderTipTerms());
    });
    scenes.try_emplace(SceneType::TOP_BAR, shell::top_bar::BuildTopBarScene);
    // Reads the package from the shell's settings, since the local `settings` has been moved from.
    // The capture is a copy, so the builder does not depend on the shell when the scene is built
    // later.
    scenes.try_emplace(SceneType::LOGIN, [package = shell.settings_.appPackageIdentifier](Scene& scene) {
        screens::account::login::BuildLoginScene(scene, package);
    });
    scenes.try_emplace(SceneType::REGISTRATION, screens::account::registration::BuildRegistrationScene);
    scenes.try_emplace(SceneType::COLOR_SELECTION,
                       [](Scene& scene) { screens::account::color_selection::BuildColorSelectionScene(scene); });
    scenes.try_emplace(SceneType::RENAME_CLUB,
                       [](Scene& scene) { screens::account::rename_club::BuildRenameClubScene(scene); });
    scenes.try_emplace(SceneType::GENERIC_POPUP,
                       [](Scene& scene) { screens::account::generic_popup::BuildGenericPopupScene(scene); });
    scenes.try_emplace(SceneType::PUSH_NOTIFICATION_PROMPT, screens::account::push_prompt::BuildPushNotificationPromptScene);
    // Copies the support address and version into the builder for the same reason as the login
    // scene. Inside the capture, `settings` names this new value and hides the function's
    // parameter.
    scenes.try_emplace(SceneType::SETTINGS,
                       [settings = screens::account::settings::SettingsSceneSettings{
                            shell.settings_.supportAddress, shell.settings_.clientVersion}](Scene& scene) {
                           screens::account::settings::BuildSettingsScene(scene, settings);
                       });
    scenes.try_emplace(SceneType::LEAGUE, screens::league::BuildLeagueScene);
    scenes.try_emplace(SceneType::CHALLENGE, screens::challenge::BuildChallengeScene);
    scenes.try_emplace(SceneType::PREPARATION, screens::match::preparation::BuildPreparationScene);
    scenes.try_emplace(SceneType::MATCH_CARD_SELECTION, screens::match::card_selection::BuildMatchCardSelectionScene);
    scenes.try_emplace(SceneType::MATCH_OPPONENT_INFO, screens::match::opponent_info::BuildMatchOpponentInfoScene);
    scenes.try_emplace(SceneType::UPCOMING_MATCH, screens::match::upcoming::BuildUpcomingMatchScene);
    scenes.try_emplace(SceneType::MATCH_SUMMARY, screens::match::summary::BuildMatchSummaryScene);
    scenes.try_emplace(SceneType::TEAM, screens::squad::BuildTeamScene);
    scenes.try_emplace(SceneType::PLAYER, screens::squad::BuildPlayerScene);
    scenes.try_emplace(SceneType::PLAYER_DETAILS, [](Scene& scene) { screens::squad::BuildPlayerDetailsScene(scene); });
    scenes.try_emplace(SceneType::PLAYER_TRAIT_INFO, screens::squad::BuildPlayerTraitInfoScene);
    scenes.try_emplace(SceneType::TRANSFER_FACILITY, screens::facilities_transfers::BuildTransferFacilityScene);
    scenes.try_emplace(SceneType::TRANSFER_SEARCH_FOR_PLAYERS, screens::facilities_transfers::BuildTransferSearchScene);
    scenes.try_emplace(SceneType::CLUB, screens::facilities_transfers::BuildClubScene);
    scenes.try_emplace(SceneType::TRAINING_FACILITY,
                       [](Scene& scene) { screens::facilities_transfers::BuildTrainingFacilityScene(scene); });
    scenes.try_emplace(SceneType::TRAINING_DETAILS, screens::facilities_transfers::BuildTrainingDetailsScene);
    scenes.try_emplace(SceneType::ARENA, screens::facilities_transfers::BuildArenaScene);
    scenes.try_emplace(SceneType::FACILITY_UPGRADE, screens::facilities_transfers::BuildFacilityUpgradeScene);
    scenes.try_emplace(SceneType::PLACE_BID, screens::facilities_transfers::BuildPlaceBidScene);
    scenes.try_emplace(SceneType::ACADEMY_FACILITY, screens::facilities_transfers::BuildAcademyFacilityScene);
    scenes.try_emplace(SceneType::ACADEMY_PLAYER_RECRUIT_WINDOW, screens::facilities_transfers::BuildAcademyPlayerRecruitScene);
    scenes.try_emplace(SceneType::BOARDROOM_FACILITY, screens::facilities_transfers::BuildBoardroomFacilityScene);
    scenes.try_emplace(SceneType::TRANSFER_SEND_SCOUT, screens::facilities_transfers::BuildTransferSendScoutScene);
    scenes.try_emplace(SceneType::MATCH_RESULT, screens::match::result::BuildMatchResultScene);
    scenes.try_emplace(SceneType::MATCH, screens::match::live::BuildMatchScene);
    scenes.try_emplace(SceneType::SOCIAL_DIALOG, screens::social::BuildSocialDialogScene);
    scenes.try_emplace(SceneType::SOCIAL_FRIEND_PANEL, screens::social::BuildSocialFriendPanelScene);
    scenes.try_emplace(SceneType::GIF_SELECTOR, screens::social::BuildGifSelectorScene);
    scenes.try_emplace(SceneType::SOCIAL, screens::social::BuildSocialScene);
    scenes.try_emplace(SceneType::INBOX, screens::inbox::BuildInboxScene);
    scenes.try_emplace(SceneType::PROFILE, screens::profile::BuildProfileScene);
    scenes.try_emplace(SceneType::PACK_OPENING, screens::rewards::BuildPackOpeningScene);
    scenes.try_emplace(SceneType::DAILY_LOGIN_REWARD, screens::rewards::BuildDailyLoginRewardScene);
    scenes.try_emplace(SceneType::SEASON_PASS, screens::rewards::BuildSeasonPassScene);
    scenes.try_emplace(SceneType::SEASON_PASS_DETAILS, screens::rewards::BuildSeasonPassDetailsScene);
    scenes.try_emplace(SceneType::DAILY_SPIN, screens::rewards::BuildDailySpinScene);
    scenes.try_emplace(SceneType::ITEM_VIEWER, screens::rewards::BuildItemViewerScene);
    scenes.try_emplace(SceneType::INVENTORY, screens::rewards::BuildInventoryScene);
    scenes.try_emplace(SceneType::MANAGER_LEVEL, screens::rewards::BuildManagerLevelScene);
    scenes.try_emplace(SceneType::HOME, screens::home::BuildHomeScene);
    scenes.try_emplace(SceneType::SHOP, screens::rewards::BuildShopScene);
    scenes.try_emplace(SceneType::SPECIAL_SHOP_OFFER, screens::rewards::BuildShopOfferScene);
    scenes.try_emplace(SceneType::REWARD, screens::rewards::BuildRewardScene);
    scenes.try_emplace(SceneType::BOTTOM_BAR, shell::bars::BuildBottomBarScene);
    // Must follow the builders above: it fills in only the preloaded screens that still have none.
    // Run earlier, its bare roots would take their places and try_emplace would then drop the real
    // screens.
    for (const SceneType sceneType : PRELOADED_SCREENS) {
        scenes.try_emplace(sceneType, [](Scene& scene) { AddRoot(scene); });
    }
    // Moves the builders into the engine, so the local map is spent afterwards. The scenes have to
    // be registered before Run asks the engine to load them by name.
    for (auto& [sceneType, builder] : scenes) engine.RegisterScene(Name(sceneType), std::move(builder));

    if (const auto events = EventManager::Instance()) {
        // Writes one board line for each change of the core scene, for example "Screen: " followed
        // by the name of LOGIN. Once the shell is gone the handle gives null and the callback does
        // nothing.
        events->OnCoreSceneChanged.Subscribe([handle](SceneType sceneType) {
            if (ClientShell* live = handle.Get()) live->settings_.board->AddLine("Screen: " + Name(sceneType));
        });
    }
    if (const auto handling = SceneHandlingManager::Instance()) {
        // The same list the screen segment loads. Run reads it back from the manager for the data
        // segment, so screens and data cover the same scenes unless something changes the list in
        // between.
        handling->PreloadedDataScenes.assign(std::begin(PRELOADED_SCREENS), std::end(PRELOADED_SCREENS));
    }
    return shell;
}

// Starts the routine that lasts until start-up has an outcome. OnUpdate and OnLateUpdate work
// beside it and share `signedOutBy_`, `decided_` and `outcome_` with it and Decide.
void ClientShell::OnStart() { StartRoutine(Run()); }

// Localization terms for the loading screen's tips, not the texts themselves. Static, so the
// loader scene's builder can call it without a shell.
std::vector<std::string> ClientShell::LoaderTipTerms() {
    return {"loader/tip_1", "loader/tip_2", "loader/tip_3", "loader/tip_4", "loader/tip_5"};
}

// Samples the server status until the decision is taken, after which the remembered value no
// longer changes.
void ClientShell::OnUpdate() {
    if (decided_) return;
    // The sign-out drops the sign-in's answer, and a later success reads the
    // status back to DEFAULT: the sign-out is what decides.
    const ServerStatus status = NetworkManager::CurrentServerStatus();
    // The member is only ever set, never cleared. If the status goes from MAINTENANCE back to
    // DEFAULT, MAINTENANCE stays remembered for Decide; if it goes from MAINTENANCE to
    // NEW_VERSION, the later one counts.
    if (status == ServerStatus::MAINTENANCE || status == ServerStatus::NEW_VERSION) signedOutBy_ = status;
}

// Watches for the end of the load and starts Decide at most once. It also stops when `outcome_` is
// set first, as when Run has timed out, so no decision is started after the end.
void ClientShell::OnLateUpdate() {
    if (decided_ || outcome_) return;
    const auto transitions = TransitionManager::Instance();
    const auto handling = SceneHandlingManager::Instance();
    if (!transitions || !handling) return;
    // The loader scene may not be registered yet, or may have no such controller. `loader` is then
    // null, which counts as a load that has not finished.
    const auto root = handling->GetSceneRoot(SceneType::LOADER);
    const auto* loader = root ? root->GetComponent<LoaderDataController>() : nullptr;
    const SceneType core = transitions->CoreSceneType();
    // Remembers that the loading screen has been the core scene. Without it, LOGIN as the core
    // scene before the loader opened would be taken for a load cut short by a sign-out.
    if (core == SceneType::LOADER) loaderOpened_ = true;
    const bool loadFinished = loader != nullptr && loader->IsLoadingFinished();
    // A sign-out during the load opens LOGIN, which hides the loading screen
    // and ends its load there.
    if (!loadFinished && !(loaderOpened_ && core == SceneType::LOGIN)) return;
    // Set before the routine starts, so the next frame cannot start a second one while Decide
    // waits for a scene. It also freezes the status remembered by OnUpdate.
    decided_ = true;
    // In the frame the loader routed: the status it read.
    StartRoutine(Decide(loadFinished, loader != nullptr ? loader->TargetTransitionScene() : SceneType::HOME));
}

// Loads what start-up needs, opens the loader and then waits for the outcome. It takes no decision
// on the sign-in itself: after the loader is opened, Decide sets the result and this routine only
// adds the time-out.
Routine ClientShell::Run() {
    // Taken once, so a single limit covers both waits below. With a limit of 60 seconds and scenes
    // that take 50 to register, 10 are left for the load and the decision. The monotonic clock
    // keeps changes of the system time out of it.
    const platform::time::TimeSpan start = platform::time::CurrentClock().Monotonic();
    const auto timedOut = [this, start] {
        // The limit is in whole seconds and is turned into ticks for the comparison. Reaching it
        // exactly counts as timed out, so a limit of 0 ends start-up with the time-out at the
        // first check.
        return platform::time::CurrentClock().Monotonic() - start >=
               platform::time::TimeSpan(settings_.timeoutSeconds * platform::time::TimeSpan::kTicksPerSecond);
    };
    const auto handling = SceneHandlingManager::Instance();
    const auto transitions = TransitionManager::Instance();
    // Nothing below works without these two managers, so start-up ends at once with an internal
    // error instead of running into the time limit.
    if (!handling || !transitions) {
        common::logging::Logger::LogError("Start-up - the scene handling and transition managers are missing");
        Finish(EXIT_INTERNAL_ERROR, "Internal error: start-up: the scene handling and transition managers are missing");
        co_return;
    }
    // Only asks for the scenes; the wait below checks that their roots are registered.
    handling->LoadStartupScenes();
    // The transition manager opens only loaded scenes, and a sign-out may
    // open LOGIN while the loader runs; the login screen opens REGISTRATION,
    // and any screen may open the generic popup or the push prompt.
    for (const SceneType sceneType : SHELL_SCENES) GetEngine().LoadSceneAdditive(Name(sceneType));
    // Ends when the shell's and the manager's own start-up scenes all have a root, when time is
    // up, or when the scene handling manager has gone. The reason is not kept, so the code after
    // the wait has to test again.
    engine::WaitUntil started([handling, timedOut] {
        const auto loaded = [&](SceneType sceneType) { return static_cast<bool>(handling->GetSceneRoot(sceneType)); };
        return timedOut() || !handling ||
               (std::all_of(std::begin(SHELL_SCENES), std::end(SHELL_SCENES), loaded) &&
                std::all_of(std::begin(SceneHandlingManager::STARTUP_SCENES),
                            std::end(SceneHandlingManager::STARTUP_SCENES), loaded));
    });
    co_await started;
    // After a time-out the loader is not opened. The wait further down then ends at once and the
    // time-out is reported there, in one place for both waits.
    if (transitions && !timedOut()) {
        // Listed in the order screens, sign-in, screen data. The vector is shared because it
        // travels to the loader inside the data context and outlives this block.
        auto segments = std::make_shared<Segments>();
        segments->push_back(std::make_shared<ScreenSceneLoaderSegment>(
            GetEngine(), std::vector<SceneType>(std::begin(PRELOADED_SCREENS), std::end(PRELOADED_SCREENS))));
        // Gives the segment a way to start the sign-in and to be told through `finished` when it
        // is over. The handle is checked at the moment of the call, since the sign-in object may
        // be gone by then.
        segments->push_back(std::make_shared<shell::loader::LoginLoaderSegment>(
            [signIn = Handle<ClientSignIn>(signIn_)](std::function<void()> finished) {
                if (ClientSignIn* live = signIn.Get()) live->Start(std::move(finished));
            }));
        segments->push_back(std::make_shared<shell::loader::SceneDataLoaderSegment>(
            handling ? handling->PreloadedDataScenes : std::vector<SceneType>()));
        auto context = std::make_shared<DataContext>();
        // HOME is the target asked for. OnLateUpdate later reads the target back from the loader's
        // controller and passes that to Decide, so a different target set there is respected.
        context->Add(DataContextIdentifiers::Loader::TARGET_TRANSITION_SCENE(), SceneType::HOME);
        context->Add(DataContextIdentifiers::Loader::LOADER_SEGMENTS(), std::move(segments));
        transitions->TransitionToScene(SceneType::LOADER, std::move(context));
    }
    // Finish sets `outcome_`, called from Decide in the usual course. The time limit is tested
    // here too, so a load or a scene change that never completes still ends the run.
    engine::WaitUntil decided([this, timedOut] { return outcome_.has_value() || timedOut(); });
    co_await decided;
    // No outcome after the wait means the time ran out. If Decide finished before this point, its
    // result is kept even when the limit has passed as well.
    if (!outcome_) {
        Finish(EXIT_TIMED_OUT,
               "Start-up failed: not finished after " + std::to_string(settings_.timeoutSeconds) + " seconds");
    }
}

// Picks the exit code: the server status first, then whether the load finished with a signed-in
// player. `target` is used only on that last, successful path, so the value passed for an
// unfinished load does not matter.
Routine ClientShell::Decide(bool loadFinished, SceneType target) {
    const auto transitions = TransitionManager::Instance();
    // Waits until the route's scene is the core scene.
    const auto opened = [transitions](SceneType sceneType) {
        return std::make_shared<engine::WaitUntil>(
            [transitions, sceneType] { return !transitions || transitions->CoreSceneType() == sceneType; });
    };

    // Read before the first suspension, so it is the status of the moment the decision was
    // started; the waits below do not read it again.
    ServerStatus status = NetworkManager::CurrentServerStatus();
    // A maintenance or new-version sign-out during the loading decides where
    // a later success read the status back to DEFAULT, or where a call the
    // sign-out left without a token was refused afterwards.
    if ((status == ServerStatus::DEFAULT || status == ServerStatus::UNAUTHORIZED) && signedOutBy_) status = *signedOutBy_;
    // Built after the remembered sign-out has replaced the status, so the text names the status
    // that decided. With UNAUTHORIZED now and MAINTENANCE remembered, the run ends with the
    // maintenance failure. CRITICAL_CONNECTION_ERROR is not replaced and keeps its own exit code.
    const std::string statusText = " (server status " + StatusName(status) + ", next screen LOGIN)";
    switch (status) {
        case ServerStatus::CRITICAL_CONNECTION_ERROR:
            // Finishes without waiting for a screen, and names the services' address because that
            // is what could not be reached.
            Finish(EXIT_UNREACHABLE, "Start-up failed: the services at " + settings_.clusterAddress +
                                         " cannot be reached (server status CRITICAL_CONNECTION_ERROR)");
            co_return;
        case ServerStatus::UNAUTHORIZED:
            Finish(EXIT_NOT_SIGNED_IN, "Start-up failed: the services refused the sign-in" + statusText);
            co_return;
        case ServerStatus::MAINTENANCE:
            {
                // Holds the result back until LOGIN is the core scene, so the "next screen LOGIN"
                // in the failure is true when it is written. The condition also ends if the
                // transition manager goes away, and the time limit in Run may finish start-up
                // first.
                auto login = opened(SceneType::LOGIN);
                co_await login;
            }
            Finish(EXIT_NOT_SIGNED_IN, "Start-up failed: the services are under maintenance" + statusText);
            co_return;
        case ServerStatus::NEW_VERSION:
            {
                auto login = opened(SceneType::LOGIN);
                co_await login;
            }
            Finish(EXIT_NOT_SIGNED_IN, "Start-up failed: a newer client version is required" + statusText);
            co_return;
        case ServerStatus::DEFAULT:
            break;
    }
    // Either the load was cut short by a sign-out or it finished without a signed-in player. Both
    // lead to LOGIN, which is awaited before the result is told.
    if (!loadFinished || !LoginManager::IsLoggedIn()) {
        {
            auto login = opened(SceneType::LOGIN);
            co_await login;
        }
        // Nobody was to be signed in: the login screen is where start-up ends.
        if (loadFinished && !signIn_.SignInCode()) {
            // A finished load with no sign-in code is a success: the same EXIT_READY as with a
            // player, but with LOGIN as the screen.
            settings_.board->AddLine("Start-up finished: ready (server status DEFAULT, next screen LOGIN)");
            Finish(EXIT_READY);
            co_return;
        }
        // The sign-in's code goes into the message, so a code of 500 reads "not signed in (status
        // 500)". The 0 stands for no code, which can occur here only when the load was cut short,
        // because a finished load without one has returned above.
        Finish(EXIT_NOT_SIGNED_IN, "Start-up failed: not signed in (status " +
                                       std::to_string(signIn_.SignInCode().value_or(0)) + ")" + statusText);
        co_return;
    }
    // The login manager raises the joint event only for a sign-in after the
    // loading, so it is raised here, where both have happened.
    if (const auto events = EventManager::Instance()) events->OnLoginAndLoadingCompleted.Trigger();
    {
        // Waits for the loader's target, which need not be HOME. The ready line and the exit code
        // follow only once that screen is the core scene.
        auto home = opened(target);
        co_await home;
    }
    settings_.board->AddLine("Start-up finished: ready (server status DEFAULT, next screen " + Name(target) + ")");
    Finish(EXIT_READY);
}

// The first call settles the run. If Run has recorded EXIT_TIMED_OUT while Decide still waits for
// LOGIN, Decide's later call changes nothing and its failure is not added to the board.
void ClientShell::Finish(int exitCode, const std::string& failure) {
    if (outcome_) return;
    // An empty text means success: nothing is added to the failures and only the exit code is
    // stored.
    if (!failure.empty()) settings_.board->AddFailure(failure);
    // Set last, after the failure is on the board. This value ends Run's second wait and stops
    // OnLateUpdate from starting a decision.
    outcome_ = exitCode;
}

}  // namespace game::app
