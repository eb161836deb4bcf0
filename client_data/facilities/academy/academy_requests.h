#pragma once
// The academy face of the data layer towards the screens: the player slots,
// the academy with its recruit lists, a recruit list's players, the players
// already in the academy, signing a recruit and the academy contract
// lengths. Static requests that answer once, on the main thread, with a
// status first; each runs its body as a tracked task after the documents it
// needs (a failed fetch answers that failure and runs no body). An error in
// a body (a level or table position outside the club document, nobody
// signed in where the user's club is read) answers FAIL with default
// results.
//
// Default results: empty lists, empty records, 0.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/player/data/recruitable_academy_player_lists.h"
#include "network/core/status/request_status.h"

namespace client_data::facilities {

class AcademyRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    template <class T>
    using Callback = std::function<void(RequestStatus, T)>;
    using StatusCallback = std::function<void(RequestStatus)>;
    using RecruitList = std::shared_ptr<const player::data::RecruitableAcademyPlayerListStringResponse>;
    // Picks one of a team's recruit lists (given in the group's order); null
    // picks none.
    using RecruitListSelector = std::function<RecruitList(const std::vector<RecruitList>&)>;
    // Academy days, then post-academy days.
    using ContractDays = std::pair<std::uint32_t, std::uint32_t>;

    AcademyRequests() = delete;

    // Slot k is the (k+1)-th academy place, from the first level whose
    // table value exceeds k; only level entries whose table position rises
    // add places. No sign-in check: signed out answers FAIL.
    static void RequestGetAcademySlotUnlockLevels(Callback<std::vector<AcademySlotDataContainer>> callback);
    // The JUNIOR players of the user's team in the team's order; the first
    // failing read ends the request with its status.
    static void RequestGetAcademyPlayers(Callback<std::vector<AcademyEntryDataContainer>> callback);
    // Signs the recruit for coins (703 with "currency_amount" when short) /
    // with the draft card. On success the card leaves the card map and the
    // user's club record is fetched anew, unless a logout came in between;
    // a failure leaves both as they were.
    static void RequestSignAcademyRecruit(std::string playerGUID, StatusCallback callback);
    static void RequestSignDraftAcademyRecruit(std::string playerGUID, std::string draftCardGUID,
                                               StatusCallback callback);
    // The places of the academy's level and every configured recruit list;
    // a level without a configured entry (0 included) answers FAIL.
    static void RequestGetAcademyInfo(Callback<AcademyInfoDataContainer> callback);
    // The players of the list `selector` picks from the user's team's lists,
    // in list order; NotFound when it picks none.
    static void RequestGetRecruitableAcademyPlayerList(RecruitListSelector selector,
                                                       Callback<std::vector<AcademyRecruitDataContainer>> callback);
    // The first list of index `listIndex` (a negative index matches none).
    // The name is the one the screens call.
    static void RequestGetRecruitableAvademyPlayersListByIndex(
        std::int32_t listIndex, Callback<std::vector<AcademyRecruitDataContainer>> callback);
    // The team's last list.
    static void RequestGetHighestRecruitableAcademyPlayersList(
        Callback<std::vector<AcademyRecruitDataContainer>> callback);
    static void RequestGetAcademyPlayersContractPrePostDays(Callback<ContractDays> callback);
};

}  // namespace client_data::facilities
