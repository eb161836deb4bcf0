/*
 * Builds the request groups and runs the tasks that renew a session's configuration, user data,
 * league and diagnostics, and binds them as the steps the session calls. The two group builders
 * change cached state at once and return a group that the caller still has to send. The league
 * step reads the tracker entry that the user-data reload installs, so it comes after it. The data
 * is reached through static holders that a logout or another reload can change at any moment, so
 * each function works on its own shared_ptr and raises an error when a required holder is empty.
 */
#include "client_data/session/reload/session_reload_steps.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "client_data/account/cache/account_manager.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/club/club_data.h"
#include "client_data/club/club_manager.h"
#include "client_data/club/player_transfer_auction_data.h"
#include "client_data/club/scout_data.h"
#include "client_data/diagnostics/diagnostics_manager.h"
#include "client_data/diagnostics_report/diagnostics_report.h"
#include "client_data/facilities/training_records/team_development.h"
#include "client_data/inbox/inbox_manager.h"
#include "client_data/inbox/inbox_message_data.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/match/cache/last_finished_league_match_data.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/onboarding/tutorial/user_tutorial_loops.h"
#include "client_data/player/data/owned_player_data.h"
#include "client_data/player/data/player_data.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/social/friends/friend_list_data.h"
#include "client_data/social/groups/social_league_manager.h"
#include "client_data/social/manager/social_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/logging/logger.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/card/card_document.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/pack_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/economy/ticket_document.h"
#include "network/config/league/leaderboard_document.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_document.h"
#include "network/config/match/match_maker_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/public_document.h"
#include "network/config/platform/translation_document.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/social/social_document.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/config.h"
#include "network/core/reports/slack_report.h"
#include "network/core/requests/request_factory.h"
#include "platform/errors/errors.h"
#include "platform/time/time_span.h"

namespace client_data::session {

namespace {

using common::logging::Logger;
using network::cache::entry::MakeEntry;
using network::core::status::RequestStatus;
using onboarding::TutorialLoopState;
using onboarding::TutorialLoopType;

// A holder the step cannot do without; a logout in between leaves none.
template <class T>
std::shared_ptr<T> Held(std::shared_ptr<T> holder, std::string_view name) {
    // Naming the holder in the error tells which one was missing when a step looks up several.
    // Otherwise the pointer is passed on, so a call can be chained to it and the object lives at
    // least until that statement ends.
    if (!holder) throw platform::errors::InvalidOperationError(std::string(name) + " is not set");
    return holder;
}

// A reload makes the session's own entries anew; the entry it replaces is
// no longer reachable through the session, so it leaves the cache registry
// and the item maps it listens to, which would otherwise keep one more of
// each (and its record) per sign-in.
void Retire(const std::shared_ptr<network::cache::entry::CacheEntry>& replaced) {
    // Empty when there was nothing to replace, as on the first reload.
    if (replaced) replaced->Retire();
}

// Clears every variant of each document, in the order given.
template <class... Documents>
void ClearAll() {
    (Documents::Clear(), ...);
}

// Adds each document's plain request, in the order given.
template <class... Documents>
void RequestAll(network::core::requests::RequestGroup& group) {
    (group.Add(Documents::Request()), ...);
}

// Loops in any other state are left alone by the tutorial reset.
bool Resettable(TutorialLoopState state) {
    return state == TutorialLoopState::ACTIVE || state == TutorialLoopState::FORCED_ACTIVE;
}

}  // namespace

// Clears twenty-one documents and the translation map, then builds a group of twenty document
// requests plus the map, 21 members. The clearing happens here and not on sending, so a group that
// is dropped still leaves the caches empty.
std::shared_ptr<SessionReloadSteps::RequestGroup> SessionReloadSteps::ReloadSettings() {
    using namespace ::Config;
    // Done before the requests are created, so that the reload fetches documents anew even if they
    // were cached. Documents not named here, such as MiscConfig, stay cached.
    ClearAll<AccountConfig, CardConfig, ChallengeConfig, ClientConfig, ClubConfig, PublicConfig, InboxConfig,
             LeaderboardConfig, LeagueConfig, MatchConfig, MatchMakerConfig, PackConfig, PlayerConfig,
             RewardTrackConfig, ShopConfig, SimulatorConfig, SocialConfig, TeamConfig, TicketConfig,
             TranslationConfig, RegionConfig>();
    // The map has a cache of its own, which clearing TranslationConfig does not name.
    translation::TranslationManager::Translation().Cache().Clear();

    // SimulatorConfig is left to its first use.
    auto group = std::make_shared<RequestGroup>(BATCH_SIZE);
    // The order decides which requests run together. With batches of four, the first is Account,
    // Card, Challenge and Client, and the next starts only when all four have ended. A document
    // added here belongs in the clearing list above as well.
    RequestAll<AccountConfig, CardConfig, ChallengeConfig, ClientConfig, ClubConfig, PublicConfig, InboxConfig,
               LeaderboardConfig, LeagueConfig, MatchConfig, MatchMakerConfig, PackConfig, PlayerConfig,
               RewardTrackConfig, ShopConfig, SocialConfig, TeamConfig, TicketConfig, TranslationConfig,
               RegionConfig>(*group);
    // As member 21 after five full batches, the map is requested alone, when TranslationConfig,
    // the nineteenth member, has already ended.
    group->Add(translation::TranslationManager::Translation().Get());
    return group;
}

// Replaces the session's own entries with new ones keyed by userId, retires the old ones and
// returns the unsent group: 13 members, or 17 for a set-up account. A required holder that is
// empty raises InvalidOperationError, and by then the new entries are already installed.
std::shared_ptr<SessionReloadSteps::RequestGroup> SessionReloadSteps::ReloadUserData(std::string userId,
                                                                                     bool accountIsSetup) {
    using challenge::trackers::ChallengeManager;
    using challenge::trackers::OwnedChallengeData;
    using inventory::InventoryManager;
    using league::LeagueTrackerCurrentData;
    using shop::ShopData;

    // The old entries are picked up first because the setters below overwrite the holders, after
    // which they could no longer be found to be retired.
    const auto previousShop = ShopData::MyShop();
    const auto previousChallenges = ChallengeManager::MyChallenges();
    const auto previousInbox = inbox::InboxManager::MyInbox();
    const auto previousInventory = InventoryManager::MyInventory();
    const auto previousLastMatch = match::cache::LastFinishedLeagueMatchData::MyLastFinishedLeagueMatch();
    const auto previousLeague = LeagueTrackerCurrentData::CurrentLeague();

    // userId is copied into each entry and not moved, as the lines after this one need it too.
    ShopData::MyShop(MakeEntry<ShopData>(userId));
    ChallengeManager::SetMyChallenges(MakeEntry<OwnedChallengeData>(userId));
    inbox::InboxManager::SetMyInbox(MakeEntry<inbox::InboxMessageUserData>(userId));
    // Not an entry itself but the owner of two, the cards and the packs. That is why it is made
    // without MakeEntry and why its lists are retired one by one below.
    InventoryManager::MyInventory(std::make_shared<InventoryManager>(userId));
    match::cache::LastFinishedLeagueMatchData::Setup(userId);
    LeagueTrackerCurrentData::CurrentLeague(MakeEntry<LeagueTrackerCurrentData>(userId));

    // Retiring waits until all replacements are in place, so code that asks a holder from here on
    // gets a new entry and not one that has left the registry.
    Retire(previousShop);
    Retire(previousChallenges);
    Retire(previousInbox);
    if (previousInventory) {
        Retire(previousInventory->OwnedCards());
        Retire(previousInventory->OwnedPacks());
    }
    Retire(previousLastMatch);
    Retire(previousLeague);

    // Read back once: another reload may replace them while this one builds.
    const auto club = Held(club::ClubManager::MyClub(), "ClubManager::MyClub");
    const auto team = Held(team::data::TeamManager::MyTeam(), "TeamManager::MyTeam");
    const auto friends = Held(social::manager::SocialManager::MyFriends(), "SocialManager::MyFriends");
    const auto inventory = Held(InventoryManager::MyInventory(), "InventoryManager::MyInventory");

    auto group = std::make_shared<RequestGroup>(BATCH_SIZE);
    // An ensure request sends nothing when the account is already cached, unlike the refresh
    // requests that follow, which fetch again.
    group->Add(Held(account::AccountManager::MyAccount(), "AccountManager::MyAccount")->EnsureCacheRequest());
    group->Add(club->RefreshCacheRequest());
    group->Add(team->RefreshCacheRequest());
    group->Add(Held(social::groups::SocialLeagueManager::MyUser(), "SocialLeagueManager::MyUser")
                   ->RefreshCacheRequest());
    group->Add(friends->RefreshCacheRequest());
    group->Add(inventory->OwnedCards()->RefreshCacheRequest());
    group->Add(inventory->OwnedPacks()->RefreshCacheRequest());
    group->Add(Held(rewards::cache::RewardManager::MyRewardTracks(), "RewardManager::MyRewardTracks")
                   ->RefreshCacheRequest());
    // Scouts and both auction lists belong to the club entry, so they are taken from the same club
    // object as the refresh above, even if the holder has changed since.
    group->Add(club->Scouts()->RefreshCacheRequest());
    group->Add(club->BidAuctions()->RefreshCacheRequest());
    group->Add(club->OwnedAuctions()->RefreshCacheRequest());
    group->Add(friends->MatchRequests()->RefreshCacheRequest());
    // The thirteenth member. For a new account it forms the last batch alone, since 13 is three
    // batches of four and one more.
    group->Add(Held(LeagueTrackerCurrentData::CurrentLeague(), "LeagueTrackerCurrentData::CurrentLeague")
                   ->RefreshCacheRequest());
    // For a new account the shop, inbox and challenge entries were still installed above; they are
    // just not requested by this group. With the four extra members the batches are 4, 4, 4, 4 and
    // 1.
    if (accountIsSetup) {
        group->Add(Held(ShopData::MyShop(), "ShopData::MyShop")->RefreshCacheRequest());
        group->Add(Held(inbox::InboxManager::MyInbox(), "InboxManager::MyInbox")->RefreshCacheRequest());
        group->Add(team->Players()->RefreshCacheRequest());
        group->Add(Held(ChallengeManager::MyChallenges(), "ChallengeManager::MyChallenges")->RefreshCacheRequest());
    }
    return group;
}

// Resolves the tracked league first and then fetches the unfinished matches. The arguments are
// taken by value because a coroutine can outlive the caller's variables.
SessionReloadSteps::Task<> SessionReloadSteps::ReloadLeagueAndUpcomingMatch(LeagueSettings config, std::string myId) {
    // This local pointer keeps the tracker alive while the task is suspended, even if a reload
    // replaces it meanwhile.
    const auto tracker =
        Held(league::LeagueTrackerCurrentData::CurrentLeague(), "LeagueTrackerCurrentData::CurrentLeague");
    // Only for the caches it fills.
    auto resolving = tracker->GetTrackedLeague(std::move(config), std::move(myId));
    (void)co_await resolving;

    // Looked up only after the wait above, so it is the holder as it stands now. A logout during
    // that wait raises here.
    const auto matches = Held(match::cache::MatchManager::MyUnfinishedMatches(), "MatchManager::MyUnfinishedMatches");
    // A refresh, so the matches are requested on each run, while a tracker and team that are
    // already cached cause no request. The local keeps the request alive until its send has ended.
    const auto refresh = matches->RefreshCacheRequest();
    auto refreshing = refresh->SendAsync();
    co_await refreshing;
}

// Decides two things separately for the account: whether reports go to Slack, and whether requests
// are captured. Both branches of each decision set the state explicitly, so settings from an
// earlier sign-in do not carry over.
SessionReloadSteps::Task<> SessionReloadSteps::SetupDiagnostics(std::string gameAccountId) {
    using diagnostics::DiagnosticsManager;
    using diagnostics::DiagnosticsState;
    using UserState = ::Enum::Services::Config::DiagnosticsUserState;
    using network::core::reports::SlackReport;

    auto fetching = network::core::requests::RequestFactory::Swizzle::Create(::Config::PublicConfig::Request(),
                                                                            ::Config::LeagueConfig::Request());
    const auto [status, documents] = co_await fetching;

    std::shared_ptr<::Config::UserDiagnosticsValues> section;
    std::shared_ptr<::Config::DiagnosticsUser> entry;
    // A failed fetch or a missing document leaves the section empty, and an empty section leads to
    // the disabled branch of both decisions below.
    if (!status.IsFail() && documents.Value1() != nullptr) section = documents.Value1()->UserDiagnostics;
    if (section != nullptr && section->Users != nullptr) {
        const auto& users = *section->Users;
        // Tolerates empty list slots. If an id is listed twice, the first entry wins; an id that
        // is not listed leaves `entry` empty.
        const auto found = std::find_if(users.begin(), users.end(), [&](const auto& user) {
            return user != nullptr && user->UserId == gameAccountId;
        });
        if (found != users.end()) entry = *found;
    }

    // The global switch is enough for an account without an entry of its own. With the switch off,
    // the account needs an entry whose own flag is set.
    const bool reports =
        section != nullptr && (section->EnableSlackReportGlobally || (entry != nullptr && entry->SlackReportEnabled));
    if (reports) {
        const std::string source = "User " + gameAccountId;
        // The channel stays empty both for an account without an entry, reached through the global
        // switch, and for an entry that names none.
        SlackReport::Enable(true, source, entry != nullptr ? entry->SlackChannel.value_or(std::string()) : "",
                            section->SlackApiKey.value_or(std::string()));
        Logger::LogInfo("SlackReporting enabled as {0}", source);
    } else {
        SlackReport::Disable();
        Logger::LogInfo("SlackReporting disabled as User {0}", gameAccountId);
    }

    if (entry != nullptr && entry->RequestDiagnosticsState != UserState::DISABLED) {
        // Only the background state gives the passive mode; the remaining enabled state gives the
        // active one. The same flag goes on to the report setup.
        const bool background = entry->RequestDiagnosticsState == UserState::ENABLED_IN_BACKGROUND;
        DiagnosticsManager::SetStateUser(background ? DiagnosticsState::ENABLED_PASSIVE
                                                    : DiagnosticsState::ENABLED_ACTIVE);
        DiagnosticsManager::SetCapturing(true);
        diagnostics_report::DiagnosticsReport::Setup(
            background, platform::time::TimeSpan::FromMilliseconds(entry->RequestBackgroundReportThresholdMilliseconds));
    } else {
        DiagnosticsManager::SetStateUser(DiagnosticsState::DISABLED);
        // Enabled() is asked after the user state has been switched off, so its answer no longer
        // counts this user in and capturing follows what is left.
        DiagnosticsManager::SetCapturing(DiagnosticsManager::Enabled());
    }
}

// Undoes what the running tutorial loops had changed: the arena level and the player analyses. The
// holders come in by value so they live across the waits. An empty club or player list is an error
// only once a loop needs it.
SessionReloadSteps::Task<> SessionReloadSteps::ResetTutorialObjectsAsync(
    TutorialSettings settings, std::shared_ptr<user::UserData> user, std::shared_ptr<club::ClubData> club,
    std::shared_ptr<player::data::OwnedPlayerData> players) {
    auto reading = onboarding::UserTutorialLoops::GetTutorialLoopsAsync(std::move(user), std::move(settings), false);
    const auto [status, loops] = co_await reading;
    // The test is on the list and not on the status, since the list is what the code below goes
    // through.
    if (loops == nullptr) throw platform::errors::InvalidOperationError("The tutorial loops could not be read");

    // One call after another; their statuses are not read.
    for (const onboarding::TutorialLoopDataContainer& loop : *loops) {
        if (!Resettable(loop.State())) continue;
        if (loop.Type() == TutorialLoopType::UPGRADE_ARENA) {
            // Called only for its check, so its result is dropped. It sits inside the branch
            // because the club does not matter unless an arena loop is being reset.
            Held(club, "club");
            // Sets the arena back to level 1.
            auto resetting = club->ResetFacilityLevelAsync(club::FacilityType::ARENA, 1);
            (void)co_await resetting;
        } else if (loop.Type() == TutorialLoopType::ANALYZE_PLAYER) {
            Held(players, "players");
            auto listing = players->GetItemsAsync(true, true);
            const auto [listed, owned] = co_await listing;
            // Ends the whole reset. Loops handled before this one stay reset, as nothing is rolled
            // back.
            if (owned == nullptr) throw platform::errors::InvalidOperationError("The player list could not be read");
            const auto list = owned;
            for (const auto& player : *list) {
                // A list slot may be empty, and one such slot must not keep the other players from
                // being handled.
                if (player == nullptr) continue;
                // Each cancel ends before the next begins, so only one is under way at a time. It
                // is tried on every player, without first asking whether an analysis is running.
                auto cancelling = player->TryCancelAnalysisAsync();
                (void)co_await cancelling;
            }
        }
    }
}

// Connects the session to the steps in this file. The functions capture nothing and look up their
// holders when called, so binding may happen before anyone has signed in.
void BindSessionSteps() {
    // Every call binds the same steps, so binding again changes nothing.
    SessionSteps::Slots slots;
    slots.reloadSettings = [] { return SessionReloadSteps::ReloadSettings(); };
    slots.setupDiagnostics = [](std::string id) { return SessionReloadSteps::SetupDiagnostics(std::move(id)); };
    // Installs the new collection before starting its fetch, so readers already find the entry
    // that is being filled. The step does not wait for that fetch, which lets it run beside the
    // user-data group.
    slots.replaceAliases = [](std::string id) {
        auto aliases = std::make_shared<team::aliases::TeamAliasCollectionData>(std::move(id));
        team::data::TeamManager::SetAliases(aliases);
        aliases->RefreshCache();
    };
    slots.reloadUserData = [](std::string id, bool accountIsSetup) {
        return SessionReloadSteps::ReloadUserData(std::move(id), accountIsSetup);
    };
    slots.reloadLeagueAndUpcomingMatch = [](LeagueSettings config, std::string id) {
        return SessionReloadSteps::ReloadLeagueAndUpcomingMatch(std::move(config), std::move(id));
    };
    // A plain function and not a coroutine, so a missing holder raises straight from the call,
    // before a task exists. The user is checked first, then the club, then the team.
    slots.resetTutorialObjects = [](TutorialSettings settings) {
        auto user = Held(user::UserManager::MyUser(), "UserManager::MyUser");
        auto club = Held(club::ClubManager::MyClub(), "ClubManager::MyClub");
        auto team = Held(team::data::TeamManager::MyTeam(), "TeamManager::MyTeam");
        // The team is needed only for its player list, which is handed on as a pointer of its own.
        return SessionReloadSteps::ResetTutorialObjectsAsync(std::move(settings), std::move(user), std::move(club),
                                                             team->Players());
    };
    // An empty optional stands for no training, so a later TryGetLatestPerformedTraining returns
    // false.
    slots.clearLatestPerformedTraining = [] { facilities::TeamDevelopmentDataContainer::SetLatestPerformedTraining(std::nullopt); };
    slots.clearRewardTracksCache = [] {
        // Without a holder there is nothing to clear, so this is no error here, unlike in the
        // reload steps. Nothing is requested either; the next read fetches the tracks.
        if (const auto tracks = rewards::cache::RewardManager::MyRewardTracks()) tracks->ClearCache();
    };
    (void)SessionSteps::Bind(std::move(slots));
}

}  // namespace client_data::session
