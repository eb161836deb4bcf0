/*
 * Answers questions about the club's training facility, keeps the shared list of assigned
 * trainings and performs trainings, with results going to callbacks through CallbackQueue under a
 * tag per request. A public method usually copies its callback into a body and hands that body to
 * the runner, along with settings for the config documents it reads. Bodies that must wait are
 * coroutines taking their arguments by value, so nothing they use depends on the runner's or the
 * caller's objects. A failed Validator check queues the failure itself, so the body returns right
 * after it. The assigned list is the state the requests share: it is touched only inside
 * LockedAction or LockedFunc, and waiting happens between locked steps, not within one.
 */
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/club/my_club.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/facilities/training/recommended_players_training.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/runner/request_run.h"
#include "common/extensions/saturating.h"
#include "network/config/card/card_document.h"
#include "network/config/card/card_kinds.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/message_rules/club/training_rules.h"
#include "network/messages/inventory_item/training_card_effects.h"
#include "network/rules/club/club_utils.h"
#include "network/rules/positions/player_utils.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::facilities {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::async::Task;
using platform::time::DateTime;
using R = TrainingRequests;
using RequestStatus = R::RequestStatus;
using Facility = club::ClubData::TrainingFacility;
using CardUse = ::Message::Services::InventoryItem::TrainingCardUseRequest;
using ClubDocument = std::shared_ptr<const ::Config::ClubConfig>;
using PlayerDocument = std::shared_ptr<const ::Config::PlayerConfig>;
using TeamDocument = std::shared_ptr<const ::Config::TeamConfig>;
using CardDocument = std::shared_ptr<const ::Config::CardConfig>;
using ClubAndPlayer = common::swizzle::Swizzle<ClubDocument, PlayerDocument>;
using GroupConfigs = common::swizzle::Swizzle<PlayerDocument, TeamDocument, ClubDocument, CardDocument>;
using AssignedConfigs = common::swizzle::Swizzle<PlayerDocument, TeamDocument, ClubDocument>;
namespace Rules = ::Message::Services::Club::TrainingFacilityDataExtensions;
namespace PlayerRules = ::Message::Services::Player::PlayerResponseExtensions;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using ComfortLevel = ::Enum::Services::Player::ComfortLevel;
using PlayingPosition = ::Enum::Services::Player::PlayingPosition;
using Role = ::Enum::Services::Player::Role;

// Each tag repeats the name of a public method and goes to the runner, the Validator and the
// CallbackQueue alike, so success and failure of one request carry the same name. Team and academy
// training have no tag of their own: both run through the group request and answer under its tag.
constexpr std::string_view SLOTS = "RequestGetTrainingSlots";
constexpr std::string_view COMPLETED_TODAY = "RequestGetTrainingsCompletedToday";
constexpr std::string_view TRAINED_TODAY = "RequestGetIndividualPlayersGUIDsTrainedToday";
constexpr std::string_view RAW_LOG = "RequestGetRawTrainingLog";
constexpr std::string_view SEGMENTED_LOG = "RequestGetSegmentedTrainingLog";
constexpr std::string_view FACILITY_LEVEL = "RequestGetTrainingFacilityLevel";
constexpr std::string_view TEAM_COST = "RequestGetTeamTrainingCoinCost";
constexpr std::string_view ACADEMY_COST = "RequestGetAcademyTrainingCoinCost";
constexpr std::string_view INDIVIDUAL_COST = "RequestGetIndividualTrainingCoinCost";
constexpr std::string_view RESET_TIME = "RequestGetTrainingResetTime";
constexpr std::string_view ADD_ASSIGNED = "RequestAddAssignedIndividualTraining";
constexpr std::string_view REMOVE_ASSIGNED = "RequestRemoveAssignedTraining";
constexpr std::string_view CLEAR_ASSIGNED = "RequestClearAssignedTrainings";
constexpr std::string_view GET_ASSIGNED = "RequestGetAssignedTrainings";
constexpr std::string_view COACH_PICK = "RequestCoachPickAssignedTrainings";
constexpr std::string_view TOTAL_COST = "RequestGetCurrentTotalAssignedTrainingCost";
constexpr std::string_view GROUP_TRAINING = "RequestPerformGroupTraining";
constexpr std::string_view ASSIGNED_TRAININGS = "RequestPerformAssignedTrainings";
constexpr std::string_view TRAINING_RESULT = "RequestGetTrainingResult";
constexpr std::string_view LATEST_TRAINING = "RequestGetLatestPerformedTraining";

auto ClubSettings() { return RequestFactory::Swizzle::Create(::Config::ClubConfig::Request()); }
auto PlayerSettings() { return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request()); }
// Documents reach the body as Value1, Value2 and so on in the order requested here. That order has
// to match the alias the body takes, here ClubAndPlayer, with the club as Value1 and the player
// config as Value2.
auto ClubAndPlayerSettings() {
    return RequestFactory::Swizzle::Create(::Config::ClubConfig::Request(), ::Config::PlayerConfig::Request());
}
// The club comes last here, so bodies taking AssignedConfigs read it as Value3, with the player
// config as Value1 and the team config as Value2. GroupSettings keeps the same three places and
// adds the card config as Value4.
auto AssignedSettings() {
    return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::TeamConfig::Request(),
                                           ::Config::ClubConfig::Request());
}
auto GroupSettings() {
    return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::TeamConfig::Request(),
                                           ::Config::ClubConfig::Request(), ::Config::CardConfig::Request());
}
// Must line up with RecommendedPlayersTraining::Configs. CoachPick relies on three of the places:
// the translation as Value1, the player config as Value2 and the club config as Value5.
auto CoachPickSettings() {
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(),
                                           ::Config::ClientConfig::Request(), ::Config::ClubConfig::Request());
}
// Puts the club first, unlike AssignedSettings, so the result request can pass Value1 to Value3
// straight on in the order TrainingResult takes them.
auto ResultSettings() {
    return RequestFactory::Swizzle::Create(::Config::ClubConfig::Request(), ::Config::PlayerConfig::Request(),
                                           ::Config::TeamConfig::Request());
}

using platform::errors::Need;

// Both the club document and its training section go through Need before use. The section is
// returned as a shared pointer, so it stays alive without the caller holding on to the club
// document.
std::shared_ptr<const ::Config::TrainingFacilityValues> Section(const ClubDocument& club) {
    const auto& section = Need(club, "ClubConfig").TrainingFacility;
    Need(section, "TrainingFacility");
    return section;
}

// The signed-in user's training facility; none after a failed read, which
// has queued the callback.
template <class... Args>
Task<std::optional<Facility>> ReadFacility(std::function<void(Args...)> callback, std::string_view tag) {
    Task<std::pair<RequestStatus, Facility>> reading = club::RequireMyClub()->GetTrainingFacility();
    std::pair<RequestStatus, Facility> read = co_await reading;
    // The failure is already queued when nullopt comes back. Callers must simply return then,
    // because queueing again would answer the same callback twice.
    if (!Validator::Validate(read.first, callback, tag)) co_return std::nullopt;
    co_return std::move(read.second);
}

// The category's price; KeyNotFoundError for a target without slots.
std::int64_t SlotPrice(const ClubDocument& club, TrainingCardTargetType target) {
    const auto category = network::rules::ClubUtils::CategoryByTarget(Section(club), target);
    // A target without a category is an error and not a price of zero: the throw leaves the
    // function before the caller can queue a success.
    if (!category) {
        throw platform::errors::KeyNotFoundError(
            "The given key '" + std::to_string(static_cast<std::int32_t>(target)) + "' was not present in the dictionary.");
    }
    return category->Cost;
}

// ---- views ----

Task<> SlotsOf(R::Callback<R::Slots> callback, ClubAndPlayer config, TrainingCardTargetType target) {
    Task<std::optional<Facility>> reading = ReadFacility(callback, SLOTS);
    const std::optional<Facility> facility = co_await reading;
    if (!facility) co_return;
    const TrainingClubConfigs club(config.Value1());
    // The total counts locked slots too, and the free count says how many slots cost nothing. The
    // unlock levels hold one entry per locked slot, which is how the number of locked slots is
    // found further down.
    const std::int32_t total = Rules::GetTotalSlots(*facility, club, target);
    const std::int32_t free = Rules::GetTotalFreeSlots(*facility, club, target);
    const auto unlockLevels = Rules::GetLockedSlotUnlockLevels(*facility, club, target);
    // Looked up even if all slots turn out to be free, so a target without a category throws here,
    // before an answer is queued.
    const std::int64_t price = SlotPrice(config.Value1(), target);
    std::vector<std::shared_ptr<TrainingSessionSnapshot>> sessions;
    // The cycle's sessions cover all target types, so they are narrowed to the requested one.
    // Otherwise a team session would take up a player slot in this view.
    const auto cycleSessions = Rules::GetSessionsInCurrentCycle(*facility, club);
    for (const auto& session : *cycleSessions) {
        if (session->TargetType == target) sessions.push_back(session);
    }
    // Sessions fill the slots from the oldest to the newest. The sort is stable, so sessions with
    // the same timestamp keep the order in which the facility lists them.
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const auto& a, const auto& b) { return a->Timestamp < b->Timestamp; });
    const TrainingPlayerConfigs player(config.Value2());
    const auto locked = static_cast<std::int32_t>(unlockLevels->size());
    // The slots are built and the answer is queued under the list's lock, after the facility read
    // is done. The view therefore shows one state of the assigned list, and its place in the queue
    // agrees with the order of changes to that list.
    AssignedTrainingDataContainer::LockedAction([&](const R::Assigned& assigned) {
        R::Slots slots;
        std::size_t used = 0;
        for (std::int32_t p = 0; p < total; ++p) {
            // Locked slots take the last positions, and j is the index into their unlock levels.
            // With total 5 and locked 2, position 2 gives -1 and is open, position 3 gives 0 and
            // position 4 gives 1, so these two take the first and second unlock level.
            const std::int32_t j = locked + p - total;
            const bool isLocked = j >= 0;
            const std::int32_t unlockLevel = isLocked ? (*unlockLevels)[static_cast<std::size_t>(j)] : 0;
            // The free slots are the first ones. With 1 free slot and a price of 50, position 0
            // costs 0 and position 1 costs 50, whether or not a session already fills it.
            const std::int64_t cost = p < free ? 0 : price;
            const auto position = static_cast<std::size_t>(p);
            // Performed sessions come first, then assigned trainings, then empty slots. With 4
            // player slots, 1 session and 2 assigned entries, position 0 shows the session, 1 and
            // 2 the entries and 3 stays empty. Entries beyond the total are not shown, and team
            // targets skip the assigned list altogether.
            if (position < sessions.size()) {
                slots.emplace_back(player, *sessions[position], cost, isLocked, unlockLevel);
            } else if (target == TrainingCardTargetType::PLAYER && used < assigned.size()) {
                slots.emplace_back(assigned[used++], cost, isLocked, unlockLevel);
            } else {
                slots.emplace_back(target, cost, isLocked, unlockLevel);
            }
        }
        CallbackQueue::Enqueue(callback, SLOTS, RequestStatus::SUCCESS, std::move(slots));
    });
}

Task<> CompletedToday(R::Callback<R::LogEntries> callback, ClubAndPlayer config) {
    Task<std::optional<Facility>> reading = ReadFacility(callback, COMPLETED_TODAY);
    const std::optional<Facility> facility = co_await reading;
    if (!facility) co_return;
    // Takes the same cycle as the slot view but keeps the sessions of all target types and leaves
    // them in the order given.
    const auto sessions = Rules::GetSessionsInCurrentCycle(*facility, TrainingClubConfigs(config.Value1()));
    CallbackQueue::Enqueue(callback, COMPLETED_TODAY, RequestStatus::SUCCESS,
                           TrainingLogEntryDataContainer::CreateMany(TrainingPlayerConfigs(config.Value2()), sessions));
}

Task<> TrainedToday(R::Callback<std::vector<std::string>> callback, TrainingClubConfigs config) {
    Task<std::optional<Facility>> reading = ReadFacility(callback, TRAINED_TODAY);
    const std::optional<Facility> facility = co_await reading;
    if (!facility) co_return;
    // The config was copied into this coroutine's frame, so it is still valid here although the
    // facility read may have suspended in between.
    CallbackQueue::Enqueue(callback, TRAINED_TODAY, RequestStatus::SUCCESS,
                           R::GetIndividualPlayersGUIDsTrainedToday(config, *facility));
}

// The whole history's entries; none, with FAIL queued, when the facility
// cannot be read or is missing. The configuration is the frame's own copy: a
// caller's temporary is gone once the facility read suspends.
template <class... Args>
Task<std::optional<R::LogEntries>> WholeLog(std::function<void(Args...)> callback, TrainingPlayerConfigs config,
                                            std::string_view tag) {
    Task<std::pair<RequestStatus, Facility>> reading = club::RequireMyClub()->GetTrainingFacility();
    const std::pair<RequestStatus, Facility> read = co_await reading;
    // Any failed read is reported as Fail, whatever code it came with. ReadFacility, in contrast,
    // passes the original status on, and it does not test whether the facility is present.
    if (!Validator::Validate(read.first.IsSuccess() && read.second, callback, RequestStatusCode::Fail, tag)) {
        co_return std::nullopt;
    }
    co_return TrainingLogEntryDataContainer::CreateMany(config, read.second->TrainingHistory);
}

Task<> RawLog(R::Callback<R::LogEntries> callback, TrainingPlayerConfigs config) {
    Task<std::optional<R::LogEntries>> reading = WholeLog(callback, config, RAW_LOG);
    const std::optional<R::LogEntries> entries = co_await reading;
    // The order of the two tests matters. Without entries WholeLog has already queued a failure,
    // so the short circuit avoids a second answer; a null list after a good read has not been
    // reported yet and becomes Fail here.
    if (!entries || !Validator::Validate(*entries != nullptr, callback, RequestStatusCode::Fail, RAW_LOG)) co_return;
    CallbackQueue::Enqueue(callback, RAW_LOG, RequestStatus::SUCCESS, *entries);
}

Task<> SegmentLog(R::Callback<R::SegmentedLog> callback, ClubAndPlayer config) {
    Task<std::optional<R::LogEntries>> reading = WholeLog(callback, TrainingPlayerConfigs(config.Value2()), SEGMENTED_LOG);
    const std::optional<R::LogEntries> entries = co_await reading;
    if (!entries) co_return;
    // The log is split at two moments: the start of the current cycle, and one cycle length before
    // it. With a 24 hour cycle that began today at 06:00, these are today 06:00 and yesterday
    // 06:00, in the time that ToLocalUtc yields.
    const auto section = Section(config.Value1());
    const auto cycle = network::rules::ClubUtils::Cycle(section);
    const DateTime reset = ServerTime::ToLocalUtc(cycle.CurrentIntervalStart());
    const DateTime before = reset - platform::time::TimeSpan::FromHours(section->CycleLengthHours);
    auto segments = std::make_shared<std::array<std::vector<TrainingLogEntryDataContainer>, 3>>();
    // A null history counts as an empty one here and gives three empty segments with SUCCESS,
    // while the raw log request answers Fail for it.
    if (*entries) {
        for (const auto& entry : **entries) {
            // Segment 0 is the current cycle, 1 the one before and 2 everything older. Both
            // comparisons are strict, so with limits of today and yesterday at 06:00, an entry
            // from 07:00 today goes to 0, one from exactly 06:00 today to 1 and one from exactly
            // 06:00 yesterday to 2. Within a segment the entries keep the log's order.
            const DateTime at = entry.TrainingDateTime();
            (*segments)[at > reset ? 0 : at > before ? 1 : 2].push_back(entry);
        }
    }
    CallbackQueue::Enqueue(callback, SEGMENTED_LOG, RequestStatus::SUCCESS, R::SegmentedLog(std::move(segments)));
}

Task<> FacilityLevel(R::Callback<TrainingFacilityLevelDataContainer> callback, TrainingClubConfigs config) {
    Task<std::optional<Facility>> reading = ReadFacility(callback, FACILITY_LEVEL);
    const std::optional<Facility> facility = co_await reading;
    if (!facility) co_return;
    CallbackQueue::Enqueue(callback, FACILITY_LEVEL, RequestStatus::SUCCESS,
                           TrainingFacilityLevelDataContainer(config, *facility));
}

// Shared by the three cost requests, which differ only in target and tag. The price comes from the
// config alone, so no facility is read and free slots are not taken into account. It is a 64-bit
// value and the callback takes 32 bits, hence the saturating cast instead of a plain narrowing.
void CoinCost(R::Callback<std::int32_t> callback, TrainingCardTargetType target, std::string_view tag) {
    auto body = [callback, target, tag](const TrainingClubConfigs& config) {
        CallbackQueue::Enqueue(callback, tag, RequestStatus::SUCCESS,
                               common::extensions::SaturateCast<std::int32_t>(SlotPrice(config.Value1(), target)));
    };
    // The body copied the callback before this move. Building the body after the move would leave
    // it with an emptied callback; the other requests that use the runner keep the same order.
    runner::RunRequest(std::move(callback), tag, ClubSettings(), std::move(body));
}

// ---- performing ----

TrainingRunConfigs RunConfigs(const ClubDocument& club, const PlayerDocument& player, const TeamDocument& team) {
    // Takes the documents as club, player, team, whereas the group and assigned bodies hold them
    // as player, team, club. That is why they pass Value3, Value1, Value2.
    return TrainingRunConfigs(club, player, team);
}

// The second argument becomes the user and the third the target. For a group training both are the
// signed-in team; for an assigned one the target comes from the list entry.
std::shared_ptr<CardUse> Use(std::string identifier, const std::string& team, std::string target,
                             TrainingCardTargetType targetType) {
    auto use = std::make_shared<CardUse>();
    use->Identifier = std::move(identifier);
    use->UserId = team;
    use->TargetId = std::move(target);
    use->TargetType = targetType;
    return use;
}

Task<> GroupTraining(R::Callback<TeamDevelopmentDataContainer> callback, GroupConfigs config, std::string me,
                     TrainingCardTargetType targetType) {
    // Both references point into the card document, which the config in this coroutine's frame
    // keeps alive. They are only used before the first wait.
    const auto& cards = Need(Need(config.Value4(), "CardConfig").TrainingCards, "TrainingCards");
    auto uses = std::make_shared<std::vector<std::shared_ptr<CardUse>>>();
    // A group training is a single card use: the config's basic training card, played by the team
    // on itself. If the config leaves the card unset, the identifier is an empty string. The
    // assigned list plays no part in this request.
    uses->push_back(Use(cards.BasicTrainingCard.value_or(std::string()), me, me, targetType));
    Task<ClubDataExtensions::Development> running = ClubDataExtensions::PerformTrainings(
        *club::RequireMyClub(), RunConfigs(config.Value3(), config.Value1(), config.Value2()), std::move(uses));
    ClubDataExtensions::Development run = co_await running;
    if (!Validator::Validate(run.first, callback, GROUP_TRAINING)) co_return;
    CallbackQueue::Enqueue(callback, GROUP_TRAINING, std::move(run.first), std::move(run.second));
}

Task<> AssignedTrainings(R::Callback<TeamDevelopmentDataContainer> callback, AssignedConfigs config, std::string me) {
    auto uses = std::make_shared<std::vector<std::shared_ptr<CardUse>>>();
    std::vector<std::string> sent;
    // Takes a snapshot of the list and lets go of the lock before the trainings are sent, so other
    // requests can change the list meanwhile. The card GUIDs are kept separately because the uses
    // are moved into the call. An empty list is not rejected here; it goes out as an empty set of
    // uses.
    AssignedTrainingDataContainer::LockedAction([&](const R::Assigned& assigned) {
        for (const auto& entry : assigned) {
            uses->push_back(Use(entry.Card().GUID(), me, entry.TargetGUID(), entry.TargetType()));
            sent.push_back(entry.Card().GUID());
        }
    });
    Task<ClubDataExtensions::Development> running = ClubDataExtensions::PerformTrainings(
        *club::RequireMyClub(), RunConfigs(config.Value3(), config.Value1(), config.Value2()), std::move(uses));
    ClubDataExtensions::Development run = co_await running;
    // On failure the assigned list stays as it is, so its entries can be sent again.
    if (!Validator::Validate(run.first, callback, ASSIGNED_TRAININGS)) co_return;
    // Only the cards that were sent are taken off. If the list held a and b at the snapshot and c
    // was added while the request ran, a and b go and c stays; clearing the whole list would lose
    // c. The success is queued under the same lock, so a list request queued later no longer shows
    // the sent cards.
    AssignedTrainingDataContainer::LockedAction([&](R::Assigned& assigned) {
        std::erase_if(assigned, [&sent](const AssignedTrainingDataContainer& entry) {
            return std::find(sent.begin(), sent.end(), entry.Card().GUID()) != sent.end();
        });
        CallbackQueue::Enqueue(callback, ASSIGNED_TRAININGS, std::move(run.first), std::move(run.second));
    });
}

// Keeps the players one of whose GOOD positions plays `role`.
RecommendedPlayersTraining::PlayerSelector RoleFilter(PlayerDocument config, Role role) {
    // The selector owns its copy of the player document, and the inner function copies it again,
    // so neither refers to anything in CoachPick's frame.
    return [config = std::move(config), role](const RecommendedPlayersTraining::PlayerPtr& player) {
        return player->GetResponseFieldAsync([config, role](const auto& response) {
            Need(response, "PlayerResponse");
            const auto positions =
                PlayerRules::GetPlayingPositions(response, TrainingPlayerConfigs(config), ComfortLevel::GOOD);
            // One matching position is enough. A player whose GOOD positions cover two roles
            // passes the filter for either of them, and one without GOOD positions passes for
            // none.
            return std::any_of(positions.begin(), positions.end(), [role](PlayingPosition position) {
                return network::rules::PlayerUtils::ToRole(position) == role;
            });
        });
    };
}

Task<> CoachPick(R::Callback<R::Assigned> callback, RecommendedPlayersTraining::Configs config, std::string me,
                 Role filteredRole) {
    Task<std::optional<Facility>> reading = ReadFacility(callback, COACH_PICK);
    const std::optional<Facility> facility = co_await reading;
    if (!facility) co_return;

    // Role::DEFAULT stands for all players: the filter then stays empty and is handed over that
    // way.
    RecommendedPlayersTraining::PlayerSelector filter;
    if (filteredRole != Role::DEFAULT) filter = RoleFilter(config.Value2(), filteredRole);
    Task<std::pair<RequestStatus, std::shared_ptr<RecommendedPlayersTraining>>> ranking =
        RecommendedPlayersTraining::GetRecommendedTrainingsInTeam(config, me, std::move(filter));
    const std::pair<RequestStatus, std::shared_ptr<RecommendedPlayersTraining>> ranked = co_await ranking;
    if (!Validator::Validate(ranked.first, callback, COACH_PICK)) co_return;

    // The number of picks is limited by the individual slots that are unlocked and still unused. A
    // target missing from the map counts as 0 slots, which leads to no picks and an emptied list
    // with SUCCESS, not to a failure.
    const auto remaining = Rules::GetRemainingUnlockedTrainingSlots(*facility, TrainingClubConfigs(config.Value5()));
    const auto individual = remaining.find(TrainingCardTargetType::PLAYER);
    const std::int32_t count = individual == remaining.end() ? 0 : individual->second;
    // This has to come before the loop: the count is cast to an unsigned type there, where -1
    // would become a huge number and lift the limit.
    if (!Validator::Validate(count >= 0, callback, RequestStatusCode::Fail, COACH_PICK)) co_return;

    const player::containers::PlayerConfigs cardConfig(config.Value1(), config.Value2());
    std::vector<std::pair<std::string, TrainingCardDataContainer>> picks;
    // Refers into the ranking object, which the pair above keeps alive through its shared pointer
    // while the loop suspends.
    auto& players = ranked.second->recommendedPlayerTrainings;
    // Walks the ranking from its back end until the slots are filled. Players who cannot train or
    // have no card are skipped without using up a slot: with 2 slots and an unfit player met
    // first, the next two suitable ones are picked.
    for (auto candidate = players.rbegin(); candidate != players.rend(); ++candidate) {
        if (picks.size() >= static_cast<std::size_t>(count)) break;
        auto& player = candidate->second;
        if (!player.CanTrain()) continue;
        const RecommendedPlayersTraining::Card card = player.GetTrainingCard(true);
        if (!card) continue;
        Task<std::pair<RequestStatus, inventory::CardData::Container>> building = card->GetCardDataContainerAsync(cardConfig);
        const std::pair<RequestStatus, inventory::CardData::Container> built = co_await building;
        // One card that fails to build ends the whole request. The list has not been touched yet,
        // so the former assignments remain.
        if (!Validator::Validate(built.first, callback, COACH_PICK)) co_return;
        // A container of another kind yields null from the cast, and the player is passed over
        // like one without a card.
        const auto training = std::dynamic_pointer_cast<const TrainingCardDataContainer>(built.second);
        if (!training) continue;
        picks.emplace_back(player.playerAndSkills.Player().GUID(), *training);
    }

    // The picks were gathered without the lock, since building them waits. Now they replace the
    // list in one step, including entries added while the ranking ran, so nobody sees it half
    // filled. The callback gets the list exactly as it stands after the change.
    AssignedTrainingDataContainer::LockedAction([&](R::Assigned& assigned) {
        assigned.clear();
        for (const auto& [player, card] : picks) assigned.emplace_back(card, player, TrainingCardTargetType::PLAYER);
        CallbackQueue::Enqueue(callback, COACH_PICK, RequestStatus::SUCCESS, assigned);
    });
}

Task<> TotalCost(R::Callback<std::int32_t> callback, TrainingClubConfigs config) {
    // Only the target types are needed for the cost, so they are copied out and the lock is
    // released before the calculation waits. The answer is the cost of the list at this moment;
    // later changes are not reflected in it.
    const auto targets = AssignedTrainingDataContainer::LockedFunc([](const R::Assigned& assigned) {
        std::vector<TrainingCardTargetType> copied;
        for (const auto& entry : assigned) copied.push_back(entry.TargetType());
        return copied;
    });
    Task<std::pair<RequestStatus, std::int32_t>> costing =
        ClubDataExtensions::CalculateTrainingCost(*club::RequireMyClub(), std::move(config), targets);
    std::pair<RequestStatus, std::int32_t> cost = co_await costing;
    // There is no separate failure path: status and amount go out together, so the callback must
    // look at the status before using the amount.
    CallbackQueue::Enqueue(callback, TOTAL_COST, std::move(cost.first), cost.second);
}

Task<> TrainingResult(R::Callback<TeamDevelopmentDataContainer> callback, ClubDocument club, PlayerDocument player, TeamDocument team,
                      std::int32_t index) {
    Task<ClubDataExtensions::Development> reading =
        ClubDataExtensions::GetTrainingResult(*club::RequireMyClub(), RunConfigs(club, player, team), index);
    ClubDataExtensions::Development result = co_await reading;
    // The skill-up event fires only for a successful result, and before the callback is queued.
    // The callback itself is queued in both cases, with whatever status and result came back.
    if (result.first.IsSuccess()) events::SubscribableEventManager::OnCheckTeamSkillUp().TriggerEvent();
    CallbackQueue::Enqueue(callback, TRAINING_RESULT, std::move(result.first), std::move(result.second));
}

// Starts a body that needs the signed-in team's id; 401 signed out.
template <class Callback, class Settings, class Body>
void RunSignedIn(Callback callback, std::string_view tag, Settings settings, Body body) {
    // The sign-in check runs before the request is handed to the runner. The id is read once here,
    // so the body works for this team even if it runs later.
    std::optional<std::string> me;
    if (!Validator::IsLoggedIn(me, callback, tag)) return;
    // The id moves into the run function, and the body sees it by reference. The bodies pass it on
    // to coroutines that take a string by value, which gives them a copy that outlasts this
    // function.
    auto run = [callback, body = std::move(body), me = std::move(*me)](const auto& config) {
        return body(callback, config, me);
    };
    runner::RunRequest(std::move(callback), tag, std::move(settings), std::move(run));
}

}  // namespace

// ---- views ----

void TrainingRequests::RequestGetTrainingSlots(TrainingCardTargetType trainingCardTargetType, Callback<Slots> callback) {
    auto body = [callback, trainingCardTargetType](const ClubAndPlayer& config) {
        return SlotsOf(callback, config, trainingCardTargetType);
    };
    runner::RunRequest(std::move(callback), SLOTS, ClubAndPlayerSettings(), std::move(body));
}

void TrainingRequests::RequestGetTrainingsCompletedToday(Callback<LogEntries> callback) {
    auto body = [callback](const ClubAndPlayer& config) { return CompletedToday(callback, config); };
    runner::RunRequest(std::move(callback), COMPLETED_TODAY, ClubAndPlayerSettings(), std::move(body));
}

void TrainingRequests::RequestGetIndividualPlayersGUIDsTrainedToday(Callback<std::vector<std::string>> callback) {
    auto body = [callback](const TrainingClubConfigs& config) { return TrainedToday(callback, config); };
    runner::RunRequest(std::move(callback), TRAINED_TODAY, ClubSettings(), std::move(body));
}

void TrainingRequests::RequestGetRawTrainingLog(Callback<LogEntries> callback) {
    auto body = [callback](const TrainingPlayerConfigs& config) { return RawLog(callback, config); };
    runner::RunRequest(std::move(callback), RAW_LOG, PlayerSettings(), std::move(body));
}

void TrainingRequests::RequestGetSegmentedTrainingLog(Callback<SegmentedLog> callback) {
    auto body = [callback](const ClubAndPlayer& config) { return SegmentLog(callback, config); };
    runner::RunRequest(std::move(callback), SEGMENTED_LOG, ClubAndPlayerSettings(), std::move(body));
}

void TrainingRequests::RequestGetTrainingFacilityLevel(Callback<TrainingFacilityLevelDataContainer> callback) {
    auto body = [callback](const TrainingClubConfigs& config) { return FacilityLevel(callback, config); };
    runner::RunRequest(std::move(callback), FACILITY_LEVEL, ClubSettings(), std::move(body));
}

// The three cost requests map to fixed targets: seniors for the team, juniors for the academy and
// PLAYER for individual training.
void TrainingRequests::RequestGetTeamTrainingCoinCost(Callback<std::int32_t> callback) {
    CoinCost(std::move(callback), TrainingCardTargetType::TEAM_SENIORS, TEAM_COST);
}

void TrainingRequests::RequestGetAcademyTrainingCoinCost(Callback<std::int32_t> callback) {
    CoinCost(std::move(callback), TrainingCardTargetType::TEAM_JUNIORS, ACADEMY_COST);
}

void TrainingRequests::RequestGetIndividualTrainingCoinCost(Callback<std::int32_t> callback) {
    CoinCost(std::move(callback), TrainingCardTargetType::PLAYER, INDIVIDUAL_COST);
}

void TrainingRequests::RequestGetTrainingResetTime(Callback<platform::time::DateTime> callback) {
    auto body = [callback](const TrainingClubConfigs& config) {
        // Uses the same cycle calculation as the segmented log, but its end instead of its start,
        // so the reset time is the moment at which today's sessions stop counting as the current
        // cycle.
        const auto cycle = network::rules::ClubUtils::Cycle(Section(config.Value1()));
        CallbackQueue::Enqueue(callback, RESET_TIME, RequestStatus::SUCCESS,
                               ServerTime::ToLocalUtc(cycle.CurrentIntervalEnd()));
    };
    runner::RunRequest(std::move(callback), RESET_TIME, ClubSettings(), std::move(body));
}

// ---- the assigned list ----

void TrainingRequests::RequestAddAssignedIndividualTraining(TrainingCardDataContainer card, std::string targetGUID,
                                                            TrainingCardTargetType targetType,
                                                            StatusCallback callback) {
    auto body = [callback, card = std::move(card), targetGUID = std::move(targetGUID), targetType] {
        // Test and insertion share one lock. If two requests bring the same card at once, the
        // second one sees the first one's entry, so one succeeds and the other is refused.
        AssignedTrainingDataContainer::LockedAction([&](Assigned& assigned) {
            const bool known = std::any_of(assigned.begin(), assigned.end(), [&card](const auto& entry) {
                return entry.Card().GUID() == card.GUID();
            });
            // A card already on the list is answered with NotFound, not Fail. The GUID alone
            // decides, so the same card is refused for another target too.
            if (!Validator::Validate(!known, callback, RequestStatusCode::NotFound, ADD_ASSIGNED)) return;
            assigned.emplace_back(card, targetGUID, targetType);
            CallbackQueue::Enqueue(callback, ADD_ASSIGNED, RequestStatus::SUCCESS);
        });
    };
    runner::RunRequest(std::move(callback), ADD_ASSIGNED, std::move(body));
}

void TrainingRequests::RequestRemoveAssignedTraining(std::string trainingCardGUID, StatusCallback callback) {
    auto body = [callback, trainingCardGUID = std::move(trainingCardGUID)] {
        AssignedTrainingDataContainer::LockedAction([&](Assigned& assigned) {
            // Removing a card that is not on the list is a failure: a second removal of the same
            // GUID answers Fail.
            const std::size_t removed = std::erase_if(
                assigned, [&trainingCardGUID](const auto& entry) { return entry.Card().GUID() == trainingCardGUID; });
            if (!Validator::Validate(removed > 0, callback, RequestStatusCode::Fail, REMOVE_ASSIGNED)) return;
            CallbackQueue::Enqueue(callback, REMOVE_ASSIGNED, RequestStatus::SUCCESS);
        });
    };
    runner::RunRequest(std::move(callback), REMOVE_ASSIGNED, std::move(body));
}

void TrainingRequests::RequestClearAssignedTrainings(StatusCallback callback) {
    // Runs directly on the caller's thread, without the runner, because it needs no documents.
    // Clearing an empty list succeeds as well.
    AssignedTrainingDataContainer::LockedAction([&callback](Assigned& assigned) {
        assigned.clear();
        CallbackQueue::Enqueue(callback, CLEAR_ASSIGNED, RequestStatus::SUCCESS);
    });
}

void TrainingRequests::RequestGetAssignedTrainings(Callback<Assigned> callback) {
    AssignedTrainingDataContainer::LockedAction([&callback](const Assigned& assigned) {
        // An empty list answers NotFound together with the empty list, so a caller must not take
        // that status for a failed read. Like clearing, this bypasses the runner.
        const RequestStatus status = assigned.empty() ? RequestStatus::FromCode(RequestStatusCode::NotFound)
                                                      : RequestStatus::SUCCESS;
        CallbackQueue::Enqueue(callback, GET_ASSIGNED, status, assigned);
    });
}

void TrainingRequests::RequestCoachPickAssignedTrainings(Role filteredRole, Callback<Assigned> callback) {
    // The chosen role is captured here and joins the id and the documents only when the body runs.
    RunSignedIn(std::move(callback), COACH_PICK, CoachPickSettings(),
                [filteredRole](const Callback<Assigned>& answer, const RecommendedPlayersTraining::Configs& config,
                               const std::string& me) { return CoachPick(answer, config, me, filteredRole); });
}

void TrainingRequests::RequestGetCurrentTotalAssignedTrainingCost(Callback<std::int32_t> callback) {
    // The body ignores the team's id; RunSignedIn is used for its sign-in check.
    RunSignedIn(std::move(callback), TOTAL_COST, ClubSettings(),
                [](const Callback<std::int32_t>& answer, const TrainingClubConfigs& config, const std::string&) {
                    return TotalCost(answer, config);
                });
}

// ---- performing ----

void TrainingRequests::RequestPerformTeamTraining(Callback<TeamDevelopmentDataContainer> callback) {
    RequestPerformGroupTraining(TrainingCardTargetType::TEAM_SENIORS, std::move(callback));
}

void TrainingRequests::RequestPerformAcademyTraining(Callback<TeamDevelopmentDataContainer> callback) {
    RequestPerformGroupTraining(TrainingCardTargetType::TEAM_JUNIORS, std::move(callback));
}

void TrainingRequests::RequestPerformGroupTraining(TrainingCardTargetType targetType,
                                                   Callback<TeamDevelopmentDataContainer> callback) {
    // The target type decides whose training it is, seniors or juniors, and ends up in the single
    // card use that GroupTraining sends.
    RunSignedIn(std::move(callback), GROUP_TRAINING, GroupSettings(),
                [targetType](const Callback<TeamDevelopmentDataContainer>& answer, const GroupConfigs& config, const std::string& me) {
                    return GroupTraining(answer, config, me, targetType);
                });
}

void TrainingRequests::RequestPerformAssignedTrainings(Callback<TeamDevelopmentDataContainer> callback) {
    // The cards are not fixed at this point: the list is read once the body runs, so entries added
    // before then are sent too.
    RunSignedIn(std::move(callback), ASSIGNED_TRAININGS, AssignedSettings(),
                [](const Callback<TeamDevelopmentDataContainer>& answer, const AssignedConfigs& config, const std::string& me) {
                    return AssignedTrainings(answer, config, me);
                });
}

void TrainingRequests::RequestGetTrainingResult(std::int32_t trainingHistoryIndex,
                                                Callback<TeamDevelopmentDataContainer> callback) {
    // Takes its config as a generic parameter, so the order of the values rests on ResultSettings
    // alone. The history index is passed on unchanged.
    auto body = [callback, trainingHistoryIndex](const auto& config) {
        return TrainingResult(callback, config.Value1(), config.Value2(), config.Value3(), trainingHistoryIndex);
    };
    runner::RunRequest(std::move(callback), TRAINING_RESULT, ResultSettings(), std::move(body));
}

void TrainingRequests::RequestGetLatestPerformedTraining(Callback<TeamDevelopmentDataContainer> callback) {
    auto body = [callback] {
        TeamDevelopmentDataContainer latest;
        // Reads a stored result without any documents or sign-in check. When none is stored, the
        // callback gets NotFound along with the object declared above, so the status has to be
        // checked first.
        const bool stored = TeamDevelopmentDataContainer::TryGetLatestPerformedTraining(latest);
        CallbackQueue::Enqueue(callback, LATEST_TRAINING,
                               stored ? RequestStatus::SUCCESS : RequestStatus::FromCode(RequestStatusCode::NotFound),
                               std::move(latest));
    };
    runner::RunRequest(std::move(callback), LATEST_TRAINING, std::move(body));
}

}  // namespace client_data::facilities
