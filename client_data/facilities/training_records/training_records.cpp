/*
 * Turns training messages and configuration into plain value records that keep their own copies of
 * what they show. Conversion happens in the constructors: slot counts come from the shared
 * facility rules, energy and time are converted for display, and trigger texts are looked up once.
 * The assigned trainings are the exception, being one mutable process-wide list behind a lock,
 * which registers for clearing on first use. A slot record can be built from an entry of that
 * list, from a performed session or from a bare target.
 */
#include "client_data/facilities/training_records/training_records.h"

#include "client_data/translation/translation_manager.h"
#include "client_data/values/value_converter.h"
#include "common/extensions/saturating.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/club/training_rules.h"

namespace client_data::facilities {

namespace Rules = ::Message::Services::Club::TrainingFacilityDataExtensions;

// ---- facility level ----

TrainingFacilityLevelDataContainer::TrainingFacilityLevelDataContainer(
    const TrainingClubConfigs& config, const std::shared_ptr<const TrainingFacilityData>& facility) {
    const auto counts = [&config, &facility](TrainingCardTargetType target, std::int32_t& all, std::int32_t& free,
                                             std::int32_t& locked) {
        // The three numbers come from separate rules and need not add up. With 4 slots in all, 1
        // free and 2 locked, the fourth is unlocked but not a free one.
        all = Rules::GetTotalSlots(facility, config, target);
        free = Rules::GetTotalFreeSlots(facility, config, target);
        locked = Rules::GetTotalLockedSlots(facility, config, target);
    };
    counts(TrainingCardTargetType::TEAM_SENIORS, teamSlots_, teamSlotsFree_, teamSlotsLocked_);
    counts(TrainingCardTargetType::TEAM_JUNIORS, academySlots_, academySlotsFree_, academySlotsLocked_);
    counts(TrainingCardTargetType::PLAYER, individualSlots_, individualSlotsFree_, individualSlotsLocked_);
}

// ---- assigned trainings ----

namespace {

// Empties the list at a logout's clearing pass (under the cache lock).
class AssignedTrainingsCache final : public network::cache::registry::ICache {
public:
    // Runs with the cache lock already held and then takes the list's lock, so code inside a list
    // action must never go the other way round. Only the entries go; the list and its mutex stay
    // usable.
    void ClearCache() override {
        AssignedTrainingDataContainer::LockedAction([](AssignedTrainingDataContainer::List& list) { list.clear(); });
    }
};

}  // namespace

AssignedTrainingDataContainer::State& AssignedTrainingDataContainer::Assigned() {
    // Never destroyed: the cache registry may clear it until the process ends.
    static State* const state = [] {
        // The static's initializer runs once even when threads race, so the list is registered
        // once. LockedFunc calls this before it takes the list's mutex, which keeps registration
        // outside that lock and preserves the order cache lock first, list lock second.
        auto* made = new State();
        network::cache::registry::CacheManager::Register(std::make_shared<AssignedTrainingsCache>());
        return made;
    }();
    return *state;
}

// Gives callers a non-template entry to LockedFunc for work without a result. An empty function
// throws std::bad_function_call, and the lock is released on the way out.
void AssignedTrainingDataContainer::LockedAction(const std::function<void(List&)>& action) {
    LockedFunc([&action](List& list) { action(list); });
}

// ---- slots ----

namespace {

TrainingCardDataContainer SessionCard(const TrainingPlayerConfigs& config, const TrainingSessionSnapshot& session) {
    return TrainingCardDataContainer(config, std::string(), session.CardRarity, session.CardType);
}

// The tests run left to right, so front() is never called on an empty list. Only the first place
// counts: {"p1", "p2"} gives "p1", and an absent first entry gives no player even if a second
// follows.
std::optional<std::string> FirstTrainedPlayer(const TrainingSessionSnapshot& session) {
    if (!session.TrainedPlayers || session.TrainedPlayers->empty() || !session.TrainedPlayers->front()) {
        return std::nullopt;
    }
    return session.TrainedPlayers->front()->Identifier;
}

}  // namespace

TrainingSlotDataContainer::TrainingSlotDataContainer(const TrainingPlayerConfigs& config,
                                                     const TrainingSessionSnapshot& session, std::int64_t cost,
                                                     bool isLocked, std::int32_t unlockLevel)
    : targetType_(session.TargetType),
      cost_(cost),
      isLocked_(isLocked),
      unlockLevel_(unlockLevel),
      isOccupied_(true),
      isCompleted_(true),
      card_(SessionCard(config, session)),
      playerGUID_(FirstTrainedPlayer(session)) {}

// The GUID is copied as it is, so an assignment made with "" yields a present but empty string,
// not nullopt. Readers must not take a present value as proof of a named player.
TrainingSlotDataContainer::TrainingSlotDataContainer(const AssignedTrainingDataContainer& assigned, std::int64_t cost,
                                                     bool isLocked, std::int32_t unlockLevel)
    : targetType_(assigned.TargetType()),
      cost_(cost),
      isLocked_(isLocked),
      unlockLevel_(unlockLevel),
      isOccupied_(true),
      isCompleted_(false),
      card_(assigned.Card()),
      playerGUID_(assigned.TargetGUID()) {}

TrainingSlotDataContainer::TrainingSlotDataContainer(TrainingCardTargetType targetType, std::int64_t cost,
                                                     bool isLocked, std::int32_t unlockLevel)
    : targetType_(targetType),
      cost_(cost),
      isLocked_(isLocked),
      unlockLevel_(unlockLevel),
      isOccupied_(false),
      isCompleted_(false) {}

// ---- log entries ----

TrainingLogEntryDataContainer::TrainingLogEntryDataContainer(const TrainingPlayerConfigs& config, std::int32_t index,
                                                             const TrainingSessionSnapshot& session)
    : TrainingLogEntryDataContainer(config, index, session.CardType, session.TargetType, session.CardRarity,
                                    static_cast<float>(session.TotalSkillDifference),
                                    values::ValueConverter::ToIntRange100Floor(session.AverageEnergyDifference),
                                    network::core::time::ServerTime::ToLocalUtc(session.Timestamp)) {}

// Stores its values as given: the energy must already be in hundredths and the time on the
// device's clock. The session constructor converts both before delegating here.
TrainingLogEntryDataContainer::TrainingLogEntryDataContainer(const TrainingPlayerConfigs& config, std::int32_t index,
                                                             TrainingCardType trainingCardType,
                                                             TrainingCardTargetType targetType, CardRarity rarityUsed,
                                                             float skillDifference, std::int32_t energyDifference,
                                                             platform::time::DateTime trainingDateTime)
    : index_(index),
      card_(config, std::string(), rarityUsed, trainingCardType),
      targetType_(targetType),
      skillDifference_(skillDifference),
      energyDifference_(energyDifference),
      trainingDateTime_(trainingDateTime) {}

TrainingLogEntryDataContainer::Entries TrainingLogEntryDataContainer::CreateMany(const TrainingPlayerConfigs& config,
                                                                                 const History& trainingHistory,
                                                                                 const Filter& filter) {
    if (!trainingHistory) return nullptr;
    std::vector<TrainingLogEntryDataContainer> entries;
    entries.reserve(trainingHistory->size());
    for (std::size_t i = 0; i < trainingHistory->size(); ++i) {
        const std::shared_ptr<TrainingSessionSnapshot>& session = (*trainingHistory)[i];
        // The null check comes first because the filter takes a reference to the session.
        if (!session || (filter && !filter(*session))) continue;
        // The index is the position in the history, not in the result. If only the second and
        // fifth of five sessions are kept, the entries carry 1 and 4.
        entries.emplace_back(config, common::extensions::SaturateCast<std::int32_t>(i), *session);
    }
    // A history whose sessions are all dropped still gives a list, an empty one; null is kept for
    // an absent history.
    return std::make_shared<const std::vector<TrainingLogEntryDataContainer>>(std::move(entries));
}

// ---- daily challenge progress ----

TrainingRewardTrackProgressDataContainer::TrainingRewardTrackProgressDataContainer(
    const TrainingTranslations& config, const ::Message::Services::RewardTrack::RewardTrackTriggerChange& change)
    : count_(common::extensions::SaturateCast<std::int32_t>(change.Count)) {
    // The count is already set at this point, so without translations the record still carries it,
    // with an empty text.
    const std::shared_ptr<const ::Config::TranslationMapDataResult>& translations = config.Value1();
    if (!translations) return;
    // The trigger's link alone: a trigger without a text shows none rather
    // than its enumeration name.
    const auto& document = translations->Configs().Value2();
    const auto* section = document && document->Enum ? document->Enum->RewardTrackTriggerType.get() : nullptr;
    // The language is read now and the text stored, so a later language change leaves existing
    // records as they are.
    text_ = translations->GetEnumTextSafe(section ? section->RewardTrackTriggerType : nullptr, change.TriggerType,
                                          translation::TranslationSettings::CurrentLanguage(),
                                          [](auto) { return std::string(); });
}

// The text of b is dropped, so the order of the arguments matters. The sum is made in 64 bits, as
// 2147483647 + 5 would overflow an int32 before it could be saturated.
TrainingRewardTrackProgressDataContainer TrainingRewardTrackProgressDataContainer::Combine(
    const TrainingRewardTrackProgressDataContainer& a, const TrainingRewardTrackProgressDataContainer& b) {
    return TrainingRewardTrackProgressDataContainer(
        a.text_, common::extensions::SaturateCast<std::int32_t>(static_cast<std::int64_t>(a.count_) + b.count_));
}

}  // namespace client_data::facilities
