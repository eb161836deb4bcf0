/*
 * Answers the academy requests: slots, academy record, players, recruit lists, signing and
 * contract days. Each public method packs its arguments into a body and passes it to
 * runner::RunRequest together with the settings it needs; the body then receives the loaded
 * documents. Most bodies are coroutines that read the user's data, check each status and put the
 * result on the callback queue under the request's tag. A failed check has already queued the
 * callback, so the code after it only returns; queueing again would answer twice.
 */
#include "client_data/facilities/academy/academy_requests.h"

#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/club/club_manager.h"
#include "client_data/club/my_club.h"
#include "client_data/runner/request_run.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/player/extensions/player_record_extensions.h"
#include "client_data/player/extensions/player_rules_extensions.h"
#include "client_data/team/data/my_team.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/card/card_document.h"
#include "network/config/club/academy_values.h"
#include "network/config/club/checked_reads.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::facilities {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using player::data::PlayerData;
using player::data::PlayerManager;
using team::data::TeamManager;
using R = AcademyRequests;
using RequestStatus = R::RequestStatus;
using PlayerPtr = std::shared_ptr<PlayerData>;
namespace Checked = ::Config::CheckedReads;
namespace Extensions = player::extensions;

using TranslationDocument = std::shared_ptr<const ::Config::TranslationMapDataResult>;
using LeagueDocument = std::shared_ptr<const ::Config::LeagueConfig>;
using CardDocument = std::shared_ptr<const ::Config::CardConfig>;
using ClubOnly = common::swizzle::Swizzle<ClubDocument>;
using PlayerOnly = common::swizzle::Swizzle<PlayerDocument>;
using SignConfigs = common::swizzle::Swizzle<TranslationDocument, ClubDocument, PlayerDocument, LeagueDocument>;
using InfoConfigs = common::swizzle::Swizzle<ClubDocument, PlayerDocument, LeagueDocument, CardDocument>;

// Tags that go with each queued callback. They are string literals, so the views stay valid in
// coroutines that finish long after the call.
constexpr std::string_view SLOT_UNLOCK_LEVELS = "RequestGetAcademySlotUnlockLevels";
constexpr std::string_view ACADEMY_PLAYERS = "RequestGetAcademyPlayers";
constexpr std::string_view SIGN_RECRUIT = "RequestSignAcademyRecruit";
constexpr std::string_view SIGN_DRAFT_RECRUIT = "RequestSignDraftAcademyRecruit";
constexpr std::string_view ACADEMY_INFO = "RequestGetAcademyInfo";
constexpr std::string_view RECRUIT_LIST = "RequestGetRecruitableAcademyPlayerList";
constexpr std::string_view CONTRACT_DAYS = "RequestGetAcademyPlayersContractPrePostDays";

// ---- the settings, in the order each request names them ----

auto ClubSettings() { return RequestFactory::Swizzle::Create(::Config::ClubConfig::Request()); }
auto PlayerSettings() { return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request()); }
// The order must match SignConfigs, because documents are read by position: Sign takes the club
// settings from Value2.
auto SignSettings() {
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::ClubConfig::Request(), ::Config::PlayerConfig::Request(),
                                           ::Config::LeagueConfig::Request());
}
// The club settings come first here, so AcademyInfo reads them from Value1.
auto InfoSettings() {
    return RequestFactory::Swizzle::Create(::Config::ClubConfig::Request(), ::Config::PlayerConfig::Request(),
                                           ::Config::LeagueConfig::Request(), ::Config::CardConfig::Request());
}
// Player settings come before club settings, the order in which AcademyRecruitConfigs receives
// them.
auto RecruitSettings() {
    return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::ClubConfig::Request());
}

// Checks the document and then its section, each under its own name. The result refers into the
// document, so config must outlive its use.
const ::Config::AcademyFacilityValues& AcademySection(const ClubDocument& config) {
    return Checked::Need(Checked::Need(config, "ClubConfig").AcademyFacility, "ClubConfig.AcademyFacility");
}

// The user's academy record; a failed read has queued the callback.
template <class Callback>
Task<std::optional<AcademyFacility>> ReadMyAcademy(Callback callback, std::string_view tag) {
    // Kept in a named local, so the task lives in this coroutine's frame until it has been read.
    Task<std::pair<RequestStatus, club::ClubData::AcademyFacility>> reading = club::RequireMyClub()->GetAcademyFacility();
    const std::pair<RequestStatus, club::ClubData::AcademyFacility> read = co_await reading;
    // An empty result tells the caller that the callback is already queued and that it must stop.
    if (!Validator::Validate(read.first, callback, tag)) co_return std::nullopt;
    // A success status without a record is treated as an error and not as an empty academy.
    if (!read.second) throw platform::errors::MakeArgumentNullError("AcademyFacility");
    co_return AcademyFacility(read.second);
}

// ---- slots and the academy record ----

std::vector<AcademySlotDataContainer> Slots(const ::Config::AcademyFacilityValues& section, std::uint32_t level) {
    // Each level names a position in the MaxAcademyPlayers table, and the table gives the number
    // of places. Slots are added until that number is reached, each marked with the level that
    // first provides it. With positions 0, 0, 1 and a table of 2, 5, level 1 gives two slots,
    // level 2 adds none and level 3 adds three, so five slots carry unlock levels 1, 1, 3, 3, 3.
    std::vector<AcademySlotDataContainer> slots;
    const auto& levels = Checked::Need(section.FacilityLevels, "ClubConfig.AcademyFacility.FacilityLevels");
    // Below every valid position, so that position 0 at the first level counts as new.
    std::int64_t highest = -1;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::int64_t position =
            Checked::RecordAt(section.FacilityLevels, static_cast<std::int64_t>(i), "ClubConfig.AcademyFacility.FacilityLevels")
                ->MaxAcademyPlayers;
        // A level that repeats or lowers the position brings no new places.
        if (position <= highest) continue;
        highest = position;
        const std::int64_t places = Checked::At(section.MaxAcademyPlayers, position, "ClubConfig.AcademyFacility.MaxAcademyPlayers");
        // Levels count from 1 and the list from 0. The loop below adds only the missing slots;
        // those from earlier levels keep their lower unlock level.
        const auto unlockLevel = static_cast<std::int32_t>(i + 1);
        while (static_cast<std::int64_t>(slots.size()) < places) slots.emplace_back(unlockLevel, level);
    }
    return slots;
}

AcademyInfoDataContainer Info(const ClubDocument& config, const AcademyFacility& academy) {
    const ::Config::AcademyFacilityValues& section = AcademySection(config);
    // Widened before the subtraction, so level 0 gives -1 and does not wrap to a large unsigned
    // number.
    const std::int64_t levelIndex = std::int64_t{academy->FacilityLevel} - 1;
    const std::int64_t position =
        Checked::RecordAt(section.FacilityLevels, levelIndex, "ClubConfig.AcademyFacility.FacilityLevels")->MaxAcademyPlayers;
    // The same two steps as in Slots: the level's record gives a position, and the table at that
    // position gives the number of places. Level 3 with position 1 in a table of 2, 5 allows five
    // players.
    const std::int32_t maxPlayers = Checked::At(section.MaxAcademyPlayers, position, "ClubConfig.AcademyFacility.MaxAcademyPlayers");
    auto lists = std::make_shared<std::map<std::uint32_t, AcademyRecruitListDataContainer>>();
    // Missing recruit lists count as none and give an empty map, while a missing academy section
    // is an error.
    const std::size_t count = section.RecruitLists ? section.RecruitLists->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        // The key and the container's own index are the same number, the position in the settings.
        lists->emplace(index, AcademyRecruitListDataContainer(index, config, academy));
    }
    return AcademyInfoDataContainer(maxPlayers, std::move(lists));
}

// Takes its arguments by value because it suspends: they must live in its frame and not depend on
// the lambda that started it.
Task<> SlotUnlockLevels(R::Callback<std::vector<AcademySlotDataContainer>> callback, ClubOnly config) {
    Task<std::optional<AcademyFacility>> reading = ReadMyAcademy(callback, SLOT_UNLOCK_LEVELS);
    const std::optional<AcademyFacility> academy = co_await reading;
    if (!academy) co_return;
    CallbackQueue::Enqueue(callback, SLOT_UNLOCK_LEVELS, RequestStatus::SUCCESS,
                           Slots(AcademySection(config.Value1()), (*academy)->FacilityLevel));
}

Task<> AcademyInfo(R::Callback<AcademyInfoDataContainer> callback, InfoConfigs config) {
    Task<std::optional<AcademyFacility>> reading = ReadMyAcademy(callback, ACADEMY_INFO);
    const std::optional<AcademyFacility> academy = co_await reading;
    if (!academy) co_return;
    CallbackQueue::Enqueue(callback, ACADEMY_INFO, RequestStatus::SUCCESS, Info(config.Value1(), *academy));
}

// ---- the players in the academy ----

Task<> AcademyPlayers(R::Callback<std::vector<AcademyEntryDataContainer>> callback, PlayerOnly config, std::string me) {
    // Uses the user id captured when the request was made, so a later change of user does not
    // redirect the read.
    const std::shared_ptr<team::data::TeamData> team = TeamManager::Teams()->GetOrCreate(me);
    Task<player::data::OwnedPlayerData::ItemsResult> loading = team->Players()->GetItemsAsync(true, true);
    const player::data::OwnedPlayerData::ItemsResult items = co_await loading;
    if (!Validator::Validate(items.first, callback, ACADEMY_PLAYERS)) co_return;
    std::vector<AcademyEntryDataContainer> entries;
    // A success without a list is answered with an empty result.
    if (items.second) {
        // Players are handled one after another, which keeps the entries in the order of the
        // loaded items.
        for (const PlayerPtr& player : *items.second) {
            Task<std::pair<RequestStatus, bool>> asking = player->IsAcademyPlayer();
            const std::pair<RequestStatus, bool> academy = co_await asking;
            // The first failed read ends the whole request with its status. Entries collected so
            // far are dropped, so a caller never gets a partial list.
            if (!Validator::Validate(academy.first, callback, ACADEMY_PLAYERS)) co_return;
            // The team's list also holds players outside the academy; these are left out without
            // an error.
            if (!academy.second) continue;
            Extensions::Read<AcademyEntryDataContainer> building =
                Extensions::GetAcademyEntryDataContainerAsync(player, Extensions::AcademyEntryConfigs(config));
            std::pair<RequestStatus, AcademyEntryDataContainer> built = co_await building;
            if (!Validator::Validate(built.first, callback, ACADEMY_PLAYERS)) co_return;
            entries.push_back(std::move(built.second));
        }
    }
    CallbackQueue::Enqueue(callback, ACADEMY_PLAYERS, RequestStatus::SUCCESS, std::move(entries));
}

// ---- the recruit lists ----

Task<> RecruitPlayers(R::Callback<std::vector<AcademyRecruitDataContainer>> callback, AcademyRecruitConfigs config,
                   R::RecruitListSelector selector) {
    // Checked in the body, once the settings are there, and before RequireMyTeam, which needs a
    // user.
    if (!Validator::IsLoggedIn(callback, RECRUIT_LIST)) co_return;
    const std::shared_ptr<team::data::TeamData> team = team::data::RequireMyTeam();
    using Lists = player::data::OwnedRecruitableAcademyPlayerListData;
    Task<Lists::ItemsResult> loading = team->RecruitablePlayer()->GetItemsAsync(true, true);
    const Lists::ItemsResult items = co_await loading;
    if (!Validator::Validate(items.first, callback, RECRUIT_LIST)) co_return;

    // Gathers the lists whose response is in the cache, in item order. Null entries and entries
    // without a response are passed over, so the selector never sees a null.
    std::vector<R::RecruitList> lists;
    if (items.second) {
        for (const auto& entry : *items.second) {
            std::shared_ptr<player::data::RecruitableAcademyPlayerListStringResponse> list;
            if (entry && entry->TryGetCachedResponse(list) && list) lists.push_back(std::move(list));
        }
    }
    // The selector may be given an empty vector and answers null when nothing fits.
    const R::RecruitList chosen = selector(lists);
    // No matching list is reported as NotFound and not as an empty success, so callers can tell it
    // from a list without players.
    if (!Validator::Validate(chosen != nullptr, callback, RequestStatusCode::NotFound, RECRUIT_LIST)) co_return;

    const std::vector<PlayerPtr> players = PlayerManager::Players()->GetOrCreateMany(chosen->PlayerGUIDs());
    // Starts one read per player and gathers the results under a single status. The span and the
    // captured config refer to locals of this coroutine, which must stay alive until the await
    // below has finished.
    Task<std::pair<RequestStatus, std::vector<AcademyRecruitDataContainer>>> building = PlayerData::GetValuesParallelAsync(
        std::span<const PlayerPtr>(players),
        [&config](const PlayerPtr& player) { return Extensions::GetAcademyRecruitDataContainerAsync(player, config); });
    std::pair<RequestStatus, std::vector<AcademyRecruitDataContainer>> built = co_await building;
    // One status stands for all the players, so a failure delivers no recruits at all.
    if (!Validator::Validate(built.first, callback, RECRUIT_LIST)) co_return;
    CallbackQueue::Enqueue(callback, RECRUIT_LIST, RequestStatus::SUCCESS, std::move(built.second));
}

// Takes the last list as the highest without comparing ListIndex, so the result follows the order
// of the cached items. An empty vector gives null, which RecruitPlayers reports as NotFound.
R::RecruitList HighestList(const std::vector<R::RecruitList>& lists) { return lists.empty() ? nullptr : lists.back(); }

// ---- signing ----

Task<> Sign(R::StatusCallback callback, std::string_view tag, SignConfigs config, std::string me, std::string playerGUID,
            std::optional<std::string> draftCardGUID) {
    // Read before the first suspension. If it were read after signing, a cache clear during the
    // request would go unnoticed and the changes below would hit the next user's data.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    const PlayerPtr player = PlayerManager::Players()->GetOrCreate(playerGUID);
    // The draft card is optional: an empty value signs an ordinary recruit, a filled one names the
    // card used for it.
    Task<RequestStatus> signing =
        Extensions::SignAcademyRecruit(player, Extensions::ClubConfigs(config.Value2()), me, draftCardGUID);
    const RequestStatus status = co_await signing;
    // A failed signing leaves the cached cards and the club as they were.
    if (!Validator::Validate(status, callback, tag)) co_return;
    // A logout since the start leaves no card map or club of this user to change.
    CacheManager::StoreUnlessClearedSince(generation, [&draftCardGUID] {
        // The card is spent once signing succeeds, so it is taken out of the cached inventory. An
        // ordinary recruit has no card to remove.
        if (draftCardGUID) inventory::InventoryManager::Cards()->TryRemove(std::vector<std::string>{*draftCardGUID});
        // There may be no club at this point, and then there is nothing to refresh.
        if (const std::shared_ptr<club::ClubData> club = club::ClubManager::MyClub()) club->RefreshCache();
    });
    // Queued after the cache changes, so a callback that reads the cards no longer finds the spent
    // one. It is also queued when a clear made the block above skip its changes, because the
    // signing itself succeeded.
    CallbackQueue::Enqueue(callback, tag, status);
}

// The common path of both signing requests; they differ only in the tag and the draft card.
void RunSign(R::StatusCallback callback, std::string_view tag, std::string playerGUID,
             std::optional<std::string> draftCardGUID) {
    std::optional<std::string> me;
    // Fills in the user id on success. The check runs before any settings are requested, so
    // without a login the request ends here.
    if (!Validator::IsLoggedIn(me, callback, tag)) return;
    // The body takes its own copy of the callback, since the original is moved into RunRequest
    // below. This copy has to be made first.
    auto body = [callback, tag, me = *me, playerGUID = std::move(playerGUID),
                 draftCardGUID = std::move(draftCardGUID)](const SignConfigs& config) {
        // Sign receives copies of the captured values, so it can go on after this lambda is gone.
        return Sign(callback, tag, config, me, playerGUID, draftCardGUID);
    };
    runner::RunRequest(std::move(callback), tag, SignSettings(), std::move(body));
}

}  // namespace

void R::RequestGetAcademySlotUnlockLevels(Callback<std::vector<AcademySlotDataContainer>> callback) {
    // Copies the callback before the next statement moves it away. The other requests here follow
    // the same order.
    auto body = [callback](const ClubOnly& config) { return SlotUnlockLevels(callback, config); };
    runner::RunRequest(std::move(callback), SLOT_UNLOCK_LEVELS, ClubSettings(), std::move(body));
}

void R::RequestGetAcademyPlayers(Callback<std::vector<AcademyEntryDataContainer>> callback) {
    std::optional<std::string> me;
    // The id is captured now, so the players returned belong to the user who asked.
    if (!Validator::IsLoggedIn(me, callback, ACADEMY_PLAYERS)) return;
    auto body = [callback, me = *me](const PlayerOnly& config) { return AcademyPlayers(callback, config, me); };
    runner::RunRequest(std::move(callback), ACADEMY_PLAYERS, PlayerSettings(), std::move(body));
}

void R::RequestSignAcademyRecruit(std::string playerGUID, StatusCallback callback) {
    // No draft card, so the signing leaves the cached inventory alone.
    RunSign(std::move(callback), SIGN_RECRUIT, std::move(playerGUID), std::nullopt);
}

void R::RequestSignDraftAcademyRecruit(std::string playerGUID, std::string draftCardGUID, StatusCallback callback) {
    RunSign(std::move(callback), SIGN_DRAFT_RECRUIT, std::move(playerGUID), std::move(draftCardGUID));
}

void R::RequestGetAcademyInfo(Callback<AcademyInfoDataContainer> callback) {
    // Checked before the settings are requested, so a missing login costs no reads.
    if (!Validator::IsLoggedIn(callback, ACADEMY_INFO)) return;
    auto body = [callback](const InfoConfigs& config) { return AcademyInfo(callback, config); };
    runner::RunRequest(std::move(callback), ACADEMY_INFO, InfoSettings(), std::move(body));
}

void R::RequestGetRecruitableAcademyPlayerList(RecruitListSelector selector,
                                               Callback<std::vector<AcademyRecruitDataContainer>> callback) {
    // The selector is moved into the body and runs only after the recruit lists have been loaded,
    // so whatever it captures must last until then.
    auto body = [callback, selector = std::move(selector)](const AcademyRecruitConfigs& config) {
        return RecruitPlayers(callback, config, selector);
    };
    runner::RunRequest(std::move(callback), RECRUIT_LIST, RecruitSettings(), std::move(body));
}

void R::RequestGetRecruitableAvademyPlayersListByIndex(std::int32_t listIndex,
                                                       Callback<std::vector<AcademyRecruitDataContainer>> callback) {
    // Signed: a negative index matches no list.
    RecruitListSelector selector = [listIndex](const std::vector<RecruitList>& lists) -> RecruitList {
        // The first list with a matching index wins.
        for (const RecruitList& list : lists) {
            // Both sides are widened to 64 bits. In a 32-bit unsigned comparison -1 would equal
            // 4294967295; here the two stay different.
            if (std::int64_t{list->ListIndex} == std::int64_t{listIndex}) return list;
        }
        // Null becomes a NotFound answer in RecruitPlayers.
        return nullptr;
    };
    RequestGetRecruitableAcademyPlayerList(std::move(selector), std::move(callback));
}

void R::RequestGetHighestRecruitableAcademyPlayersList(Callback<std::vector<AcademyRecruitDataContainer>> callback) {
    // Built once and copied into each request. It holds no state, so requests can share it.
    static const RecruitListSelector highest = HighestList;
    RequestGetRecruitableAcademyPlayerList(highest, std::move(callback));
}

void R::RequestGetAcademyPlayersContractPrePostDays(Callback<ContractDays> callback) {
    // Not a coroutine: the answer comes from the club settings alone, so nothing is awaited and
    // the callback is queued before the body returns.
    auto body = [callback](const ClubOnly& config) {
        if (!Validator::IsLoggedIn(callback, CONTRACT_DAYS)) return;
        const ::Config::AcademyFacilityValues& section = AcademySection(config.Value1());
        // The days during the contract come first and the days after it second, as the two values
        // are told apart by position.
        CallbackQueue::Enqueue(callback, CONTRACT_DAYS, RequestStatus::SUCCESS,
                               ContractDays(section.AcademyContractDurationDays, section.PostAcademyContractDurationDays));
    };
    runner::RunRequest(std::move(callback), CONTRACT_DAYS, ClubSettings(), std::move(body));
}

}  // namespace client_data::facilities
