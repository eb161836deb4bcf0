/*
 * Answers the ClubRouting calls that start, finish and reset facility upgrades, rename the arena
 * and reset training, and lists running upgrades to the service clock. A handler loads the
 * caller's own club, checks the request, charges the wallet where the call has a price, changes
 * the record in place and puts it back. A running upgrade exists only as fields of its facility.
 * It is completed by FinishUpgrade, reached through the paid call or through the clock's piece,
 * whichever comes first; the other then finds no active upgrade and changes nothing.
 */
#include "tools/local_service/rules/club/club_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "network/message_rules/club/facility_rules.h"
#include "network/message_rules/club/training_rules.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/facility_data.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
using platform::time::DateTime;
using ::Message::Services::Club::ClubResponse;
using ::Message::Services::Club::FacilityDataBase;
using FacilityType = ::Enum::Services::Club::FacilityType;
namespace Facilities = ::Message::Services::Club::FacilityDataBaseExtensions;
namespace club = ::Message::Services::Club;

// LowestUnlockedLevel and the clock source walk this list, so a type missing here would neither
// count toward the level limit nor have its upgrade finished by the clock. A type added here also
// needs its case in FacilityOf.
constexpr std::array kFacilityTypes{FacilityType::ARENA, FacilityType::TRAINING, FacilityType::ACADEMY,
                                    FacilityType::BOARDROOM, FacilityType::TRANSFER};

// Hands out the record's own pointer, so a change made through it changes the record, which the
// caller must still Put. Null for a type without a case or a facility the club lacks.
std::shared_ptr<FacilityDataBase> FacilityOf(const ClubResponse& record, FacilityType type) {
    switch (type) {
        case FacilityType::ARENA: return record.ArenaFacility;
        case FacilityType::TRAINING: return record.TrainingFacility;
        case FacilityType::ACADEMY: return record.AcademyFacility;
        case FacilityType::BOARDROOM: return record.BoardroomFacility;
        case FacilityType::TRANSFER: return record.TransferFacility;
        default: return nullptr;
    }
}

std::shared_ptr<ClubResponse> ClubOf(const world::Transaction& world, std::string_view id) {
    // The cast passes a missing record on as null, so callers have one null check to make.
    return std::dynamic_pointer_cast<ClubResponse>(world.Find(ClubResponse::Desc(), id));
}

RuleAnswer Answered(std::shared_ptr<ClubResponse> record, calls::RequestStatusCode code = calls::RequestStatusCode::HttpOK) {
    return RuleAnswer{code, {std::move(record)}};
}

void StopUpgrade(FacilityDataBase& facility) {
    facility.ActiveUpgrade = false;
    // -1 stands for no running sub-upgrade. The finished list is left alone, because the arena's
    // progress must outlast the single sub-upgrade; the start and end times also stay, so
    // ActiveUpgrade alone tells whether an upgrade runs.
    facility.ActiveSubUpgradeIndex = -1;
}

bool IsArena(const FacilityDataBase& facility) { return dynamic_cast<const club::ArenaFacilityData*>(&facility); }

RewardTrackTriggerType CompletedTrigger(const FacilityDataBase& facility) {
    if (IsArena(facility)) return RewardTrackTriggerType::COMPLETE_ARENA_SUBUPGRADE;
    if (dynamic_cast<const club::TrainingFacilityData*>(&facility)) return RewardTrackTriggerType::COMPLETE_TRAINING_UPGRADE;
    if (dynamic_cast<const club::AcademyFacilityData*>(&facility)) return RewardTrackTriggerType::COMPLETE_ACADEMY_UPGRADE;
    if (dynamic_cast<const club::BoardroomFacilityData*>(&facility)) return RewardTrackTriggerType::COMPLETE_BOARDROOM_UPGRADE;
    // Whatever matches none of the classes above is reported as the transfer facility, so a new
    // facility class needs its own line before this one.
    return RewardTrackTriggerType::COMPLETE_TRANSFER_UPGRADE;
}

// The running upgrade's end: a plain facility rises; the arena keeps the
// finished sub-upgrade and rises once its level has them all.
void FinishUpgrade(world::Transaction& world, const std::shared_ptr<FacilityDataBase>& facility,
                   const club::ClubRecord& config, const Activities& activities, bool early, DateTime now) {
    // Finished early by the user's own call, or by the clock.
    if (early)
        activities.Report(world, CompletedTrigger(*facility), 1, now);
    else
        activities.ReportAndPush(world, CompletedTrigger(*facility), 1, now);
    if (IsArena(*facility)) {
        const std::uint32_t building = Facilities::GetNextFacilityLevel(facility, config);
        if (!facility->FinishedSubUpgradeIndices)
            facility->FinishedSubUpgradeIndices = std::make_shared<std::vector<std::int32_t>>();
        auto& finished = *facility->FinishedSubUpgradeIndices;
        // The size of this list is compared with the number needed, so an index entered twice
        // would raise the level too early.
        if (std::find(finished.begin(), finished.end(), facility->ActiveSubUpgradeIndex) == finished.end())
            finished.push_back(facility->ActiveSubUpgradeIndex);
        const std::int32_t needed = Facilities::GetNumSubUpgradeIndices(facility, config, building);
        // With three sub-upgrades needed and 0 and 2 finished, ending 1 makes the size three: the
        // arena takes the new level and the list empties for the next one. With only 0 finished,
        // ending 1 leaves the level as it is.
        if (static_cast<std::int32_t>(finished.size()) >= needed) {
            facility->FacilityLevel = building;
            finished.clear();
        }
    } else {
        facility->FacilityLevel = Facilities::GetNextFacilityLevel(facility, config);
    }
    // Has to follow the arena branch, which still reads ActiveSubUpgradeIndex.
    StopUpgrade(*facility);
    facility->PreviousUpgradeFinishedActive = early;
}

// The lowest level of the club's unlocked facilities.
std::uint32_t LowestUnlockedLevel(const ClubResponse& record) {
    // Stays at the maximum when no facility is unlocked. StartFacilityUpgrade refuses a locked
    // facility before it asks, so at least one level counts there and adding the allowed
    // difference does not start from this value.
    std::uint32_t lowest = UINT32_MAX;
    for (const FacilityType type : kFacilityTypes) {
        const auto facility = FacilityOf(record, type);
        if (facility && facility->Unlocked()) lowest = std::min(lowest, facility->FacilityLevel);
    }
    return lowest;
}

template <class T>
const T& RequestAt(const CallContext& context) {
    // The cast is unchecked: T must be the request type of the route the handler is added for. A
    // call without a request throws from at().
    return static_cast<const T&>(*context.requests.at(0));
}

// The account's own club by the request's id; none for another's.
std::shared_ptr<ClubResponse> OwnClub(const CallContext& context, const std::optional<std::string>& id) {
    // Equality with an account that is set also proves that id holds a value, which makes the
    // dereference below valid. Clubs are stored under their account's id.
    if (!context.world || !context.account || id != context.account) return nullptr;
    return ClubOf(*context.world, *id);
}

TransactionLabel StartLabel(const FacilityDataBase& facility) {
    return IsArena(facility) ? TransactionLabel::START_ARENA_UPGRADE : TransactionLabel::START_FACILITY_UPGRADE;
}

TransactionLabel FinishLabel(const FacilityDataBase& facility) {
    return IsArena(facility) ? TransactionLabel::FINISH_ARENA_UPGRADE : TransactionLabel::FINISH_FACILITY_UPGRADE;
}

std::string TypeName(FacilityType type) {
    return ::Enum::Services::Club::FacilityTypeExtensions::ToStringFormatted(type).ToString();
}

}  // namespace

void AddClubRules(calls::RuleSet& rules, ServiceClock& clock, std::shared_ptr<const ::Config::ClubConfig> document,
                  Activities activities) {
    // The handlers and the clock source live on after this function returns, so they capture what
    // they use by value; the shared pointer keeps the document alive for them.
    const club::ClubRecord config(document);

    rules.Add("ClubRouting", "StartFacilityUpgrade", [config, document](CallContext& context) {
        const auto& request = RequestAt<club::UpgradeFacilityRequest>(context);
        auto record = OwnClub(context, request.Identifier);
        if (!record) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
        const auto facility = FacilityOf(*record, request.Facility);
        if (!facility) return RuleAnswer::Fail(calls::RequestStatusCode::HttpBadRequest);
        // Asked of the whole club, not of the requested facility: one running upgrade blocks a
        // start anywhere else.
        if (record->HasActiveUpgrade()) return RuleAnswer::Fail(calls::RequestStatusCode::AlreadyExists);
        if (!facility->Unlocked() || Facilities::IsFacilityMaxLevel(facility, config))
            return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
        const std::uint32_t next = Facilities::GetNextFacilityLevel(facility, config);
        if (!Facilities::HasSubUpgradeIndex(facility, config, next, request.SubUpgradeIndex) ||
            facility->HasFinishedSubUpgradeIndex(request.SubUpgradeIndex)) {
            return RuleAnswer::Fail(calls::RequestStatusCode::HttpBadRequest);
        }
        // 0, also used when the document has no upgrade section, turns the limit off. With a
        // difference of 2 and a lowest unlocked level of 3, an upgrade to 5 may start and one to 6
        // is refused. The facility itself counts among the unlocked ones.
        const std::uint32_t difference = document->Upgrades ? document->Upgrades->FacilityLevelDifferenceMax : 0;
        if (difference > 0 && next > LowestUnlockedLevel(*record) + difference)
            return RuleAnswer::Fail(calls::RequestStatusCode::InsufficientSpace);
        Wallet wallet(*context.world, *context.account, context.now);
        // Charged after the last check and before the first change to the facility, so a refused
        // request costs nothing and a failed charge starts nothing.
        const auto code = wallet.Charge(Currency::CASH, Facilities::GetUpgradeCost(facility, config, next, request.SubUpgradeIndex),
                                        StartLabel(*facility), TypeName(request.Facility));
        if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
        facility->ActiveUpgrade = true;
        facility->ActiveSubUpgradeIndex = request.SubUpgradeIndex;
        facility->ActiveUpgradeStart = context.now;
        // The end is fixed at the start and stored with the club, and the clock source uses it as
        // the due time without working out the duration again.
        facility->ActiveUpgradeEnd = context.now + Facilities::GetUpgradeDuration(facility, config, next, request.SubUpgradeIndex);
        context.world->Put(*record);
        return Answered(std::move(record));
    });

    rules.Add("ClubRouting", "FinishFacilityUpgrade", [config, activities](CallContext& context) {
        auto record = OwnClub(context, context.ids.at(0));
        if (!record) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
        const auto facility = record->GetActiveUpgradeFacility();
        // Also the answer when the clock has finished the upgrade before the call arrived; it
        // comes before the wallet, so nothing is charged.
        if (!facility) return Answered(std::move(record), calls::RequestStatusCode::NoChange);
        Wallet wallet(*context.world, *context.account, context.now);
        const auto code = wallet.Charge(Currency::COIN, Facilities::GetActiveUpgradeFinishCost(facility, config),
                                        FinishLabel(*facility));
        if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
        FinishUpgrade(*context.world, facility, config, activities, true, context.now);
        // FinishUpgrade changes the facility only in memory; storing it is left to its caller,
        // here and in the clock's piece.
        context.world->Put(*record);
        return Answered(std::move(record));
    });

    rules.Add("ClubRouting", "ResetFacility", [config](CallContext& context) {
        const auto& request = RequestAt<club::FacilityLevelRequest>(context);
        auto record = OwnClub(context, request.Identifier);
        if (!record) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
        const auto facility = FacilityOf(*record, request.Facility);
        if (!facility) return RuleAnswer::Fail(calls::RequestStatusCode::HttpBadRequest);
        // The maximum itself is accepted. Lower levels are too, so this call can take a facility
        // down as well as up.
        if (request.FacilityLevel > Facilities::GetMaxFacilityLevel(facility, config))
            return RuleAnswer::Fail(calls::RequestStatusCode::HttpBadRequest);
        facility->FacilityLevel = request.FacilityLevel;
        // The running upgrade is ended without FinishUpgrade, so no trigger is reported, and the
        // clock source no longer lists it. Sub-upgrades finished toward the old next level are
        // cleared with it, or they would count toward the new one.
        StopUpgrade(*facility);
        if (facility->FinishedSubUpgradeIndices) facility->FinishedSubUpgradeIndices->clear();
        context.world->Put(*record);
        return Answered(std::move(record));
    });

    rules.Add("ClubRouting", "RenameArena", [document](CallContext& context) {
        const auto& request = RequestAt<club::ArenaRenameRequest>(context);
        auto record = OwnClub(context, request.Identifier);
        if (!record || !record->ArenaFacility) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
        // Compared before the wallet is touched, so keeping the same name is free.
        if (record->ArenaFacility->ArenaName == request.NewArenaName)
            return Answered(std::move(record), calls::RequestStatusCode::NoChange);
        // Without an arena section in the document the price is 0.
        const std::uint32_t cost = document->ArenaFacility ? document->ArenaFacility->RenameCoinCost : 0;
        Wallet wallet(*context.world, *context.account, context.now);
        const auto code = wallet.Charge(Currency::COIN, cost, TransactionLabel::RENAME_ARENA);
        if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
        record->ArenaFacility->ArenaName = request.NewArenaName;
        context.world->Put(*record);
        return Answered(std::move(record));
    });

    rules.Add("ClubRouting", "DebugResetTraining", [config](CallContext& context) {
        auto record = OwnClub(context, context.ids.at(0));
        if (!record) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
        if (record->TrainingFacility)
            ::Message::Services::Club::TrainingFacilityDataExtensions::RemoveSessionsInCurrentCycle(record->TrainingFacility,
                                                                                                   config);
        context.world->Put(*record);
        return Answered(std::move(record));
    });

    clock.AddSource([config, activities](const world::Transaction& world) {
        std::vector<DueWork> work;
        const auto record = ClubOf(world, world.Account());
        if (!record) return work;
        for (const FacilityType type : kFacilityTypes) {
            const auto facility = FacilityOf(*record, type);
            // Upgrades are listed whether due or not; the clock compares the end time with its
            // own.
            if (!facility || !facility->ActiveUpgrade) continue;
            work.push_back({"facility-upgrade/" + TypeName(type), facility->ActiveUpgradeEnd,
                            [config, activities, type](world::Transaction& w, DateTime time) {
                                // Loads the club again from the transaction it is given and
                                // captures only the type, so it works on the record as it stands
                                // when the piece runs.
                                auto current = ClubOf(w, w.Account());
                                const auto running = current ? FacilityOf(*current, type) : nullptr;
                                if (!running || !running->ActiveUpgrade) return;
                                // time is the upgrade's end, not the moment of the pass: one that
                                // ended at noon while the service was down is reported as of noon,
                                // also after a retry.
                                FinishUpgrade(w, running, config, activities, false, time);
                                // Storing the cleared ActiveUpgrade is what takes the piece off
                                // the source's next listing.
                                w.Put(*current);
                            }});
        }
        return work;
    });
}

}  // namespace tools::local_service::rules
