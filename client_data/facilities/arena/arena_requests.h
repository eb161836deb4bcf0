#pragma once
// The arena screen's requests: the arena's name and its renaming with the
// rename price, the four arena figures (comfort and supporter endorsements in
// whole percent, truncated; capacity and revenue rounded half to even), the
// built value of one upgrade type, the next upgrade step, and any team's
// arena name. Everything but the rename is derived on the client from the
// cached club record and the club document.
//
// Each request runs as a tracked task named after it and answers once on the
// main thread, with a status first. A failed club read answers its status
// code alone with an empty result (no name, 0, the empty record), never a
// figure of a missing record. None checks the sign-in itself: with nobody
// signed in there is no club of the user's, and the answer is FAIL.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client_data/facilities/arena/arena_records.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "network/core/status/request_status.h"

namespace client_data::facilities {

class ArenaRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    template <class... T>
    using Callback = std::function<void(RequestStatus, T...)>;
    using NameCallback = Callback<std::optional<std::string>>;

    ArenaRequests() = delete;

    static void RequestGetArenaName(NameCallback callback);
    // Renames the user's arena through its club record; the service's status.
    static void RequestSetArenaName(std::string newArenaName, Callback<> callback);
    // The configured coin price, whatever the club record.
    static void RequestGetArenaRenameCost(Callback<std::int64_t> callback);

    static void RequestGetArenaComfort(Callback<std::int32_t> callback);
    static void RequestGetSupporterEndorsements(Callback<std::int32_t> callback);
    static void RequestGetArenaCapacity(Callback<std::int32_t> callback);
    static void RequestGetArenaRevenue(Callback<std::int32_t> callback);
    static void RequestGetTotalValue(ArenaUpgradeType arenaUpgradeType, Callback<std::int32_t> callback);

    // The step at the upgrade's sub-upgrade index in the arena's next level;
    // FAIL and the empty record when that level has none there (also while
    // the arena is locked or at its last configured level).
    static void RequestGetArenaUpgrade(FacilityUpgradeDataContainer arenaUpgrade,
                                       Callback<ArenaUpgradeDataContainer> callback);

    // The arena name of any team; none with SUCCESS for a bot team, whose
    // club is not read. The first failure of the bot check and the read.
    static void RequestGetArenaNameInTeam(std::string teamGUID, NameCallback callback);
};

}  // namespace client_data::facilities
