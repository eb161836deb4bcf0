#pragma once
// What the reward-cache tests share: the cached-data fixture (the loopback
// services behind the default routings, a manual clock whose server clock
// runs three hours ahead, no configured expiry) with the reward-track
// document served by the config service double, track and spinner records
// served and stored, and the owner's team in a league. The reward maps, the
// user map and the documents are emptied after each test, so a repeated test
// starts as the first run did.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/pack_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/team/team_document.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "testing/cache/pool_drain.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/reward_data/reward_service.h"
#include "testing/time/civil_time.h"

namespace client_data::rewards::cache::test {

using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using RewardTrackConfigDocument = std::shared_ptr<::Config::RewardTrackConfig>;
using TrackPtr = std::shared_ptr<RewardTrackResponse>;
using SpinnerPtr = std::shared_ptr<RewardSpinnerResponse>;
using SetType = ::Enum::Services::RewardTrack::RewardTrackActivationSetType;
namespace kit = test_kit::reward_data;

inline int CodeOf(const RequestStatus& status) { return static_cast<int>(status.Code()); }

// The server's time in the track tests and their tracks' expiry: the 60-minute
// periods anchored at 12:00 run from 10:00 to 11:00 now.
inline const DateTime kServerNow = test_kit::time::Utc(2024, 3, 1, 10, 30);
inline const DateTime kExpiry = test_kit::time::Utc(2024, 3, 1, 12, 0);

class RewardCacheTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        CachedDataTest::SetUp();
        ClearDocuments();
    }
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
        test_kit::player_data::EmptyMap(RewardManager::OwnedRewardTracks());
        test_kit::player_data::EmptyMap(RewardManager::RewardTracks());
        test_kit::player_data::EmptyMap(RewardManager::RewardSpinners());
        test_kit::player_data::EmptyMap(user::UserManager::Users());
        ClearDocuments();
    }
    static void ClearDocuments() {
        ::Config::RewardTrackConfig::Clear();
        ::Config::TeamConfig::Clear();
        ::Config::PackConfig::Clear();
        ::Config::AccountConfig::Clear();
    }

    // Moves the device clock so that the server clock reads `server`.
    void SetServerNow(DateTime server) { clock.SetUtcNow(server - SERVER_OFFSET); }

    // The document as the config service sends it, and how often it was asked for.
    void ServeDocument(const RewardTrackConfigDocument& document) {
        auto answer = std::make_shared<::Config::RewardTrackConfigResponse>();
        answer->Definitions = document->Definitions;
        config.Answer<::Config::RewardTrackConfig>(answer);
    }
    std::size_t DocumentRequests() const { return config.RequestsFor<::Config::RewardTrackConfig>().size(); }

    void ServeTrack(const TrackPtr& track) {
        service.Route(kit::GetRewardTrackPath({*track->Identifier}), test_kit::player_data::Answer(std::vector{track}));
    }
    std::size_t TrackReads(const std::string& id) const { return Calls(kit::GetRewardTrackPath({id})); }
    void ServeSpinner(const SpinnerPtr& spinner) {
        service.Route(kit::GetRewardSpinnerPath({*spinner->Identifier}),
                      test_kit::player_data::Answer(std::vector{spinner}));
    }
    std::size_t SpinnerReads(const std::string& id) const { return Calls(kit::GetRewardSpinnerPath({id})); }

    // Stores `record` through its map, stamped now on the server clock, and
    // waits for its validity.
    std::shared_ptr<RewardTrackData> Store(const TrackPtr& record) {
        record->Timestamp = ServerTime::UtcNow();
        auto entry = RewardManager::RewardTracks()->AddOrRefreshData(record);
        test_kit::cache::DrainDefaultPool();
        return entry;
    }
    std::shared_ptr<RewardSpinnerData> Store(const SpinnerPtr& record) {
        record->Timestamp = ServerTime::UtcNow();
        auto entry = RewardManager::RewardSpinners()->AddOrRefreshData(record);
        test_kit::cache::DrainDefaultPool();
        return entry;
    }
    template <class Entry>
    static auto Held(const std::shared_ptr<Entry>& entry) {
        decltype(entry->Response()) held;
        return entry->TryGetCachedResponse(held) ? held : nullptr;
    }

    // The team of `owner` in league `leagueId`, served; its seasons are configured.
    void ServeTeam(const std::string& owner, const std::string& leagueId) {
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        auto team = test_kit::player_data::Team(owner, "Uno");
        team->League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
        team->League->CurrentId = leagueId;
        service.Route(test_kit::player_data::GetTeamPath({owner}), test_kit::player_data::Answer(std::vector{team}));
    }
};

}  // namespace client_data::rewards::cache::test
