#pragma once
// The fixture of tests of the player, team, loan, club, auction and scouting caches against the
// loopback services: a manual clock whose server clock runs ahead, a
// data-expiration source that configures nothing, ids of their own per test
// run, and player records as the service sends them.
//
// The maps live for the whole process; the fixture clears every cache,
// empties the maps and takes the team records off the match-finish list
// afterwards, so a repeated test starts as the first run did.
//
// A stored record computes its validity in the background, on the default
// pool, and may read the club or league document there. The fixture waits
// for the pool's jobs at the end of each test; a test waits for what its
// stores fetch in the background (a read after the store does). The
// configuration service and its signed-in user are made once per test
// program, so that no such read meets a torn-down service; each test starts
// with no configuration routes and neither document held.
//
// The bodies live in cached_data_fixture.cpp, so that a test file does not
// compile the maps' clean-up again.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "network/core/time/server_time.h"
#include "network/messages/player/player_response.h"
#include "platform/time/clock.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/cache/pool_drain.h"
#include "testing/config/config_service_double.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_fixture.h"
#include "testing/player_data/service_texts.h"
#include "testing/time/civil_time.h"

namespace test_kit::player_data {

using PlayerList = std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>;

// Removes every entry of `map`.
template <class Map>
void EmptyMap(const std::shared_ptr<Map>& map) {
    const auto entries = map->GetAll();
    std::vector<std::remove_cvref_t<decltype(entries.front()->Key())>> keys;
    for (const auto& entry : entries) keys.push_back(entry->Key());
    map->TryRemove(keys);
}

class CachedDataTest : public ServiceTest {
protected:
    // The server clock runs three hours ahead of the device clock.
    static inline const platform::time::TimeSpan SERVER_OFFSET = platform::time::TimeSpan::FromHours(3);

    void SetUp() override;
    void TearDown() override;

    // `name` made unique to this run of the test.
    std::string Id(std::string_view name) const { return std::string(name) + "-" + std::to_string(run_); }

    // A player as the service sends it, stamped now on the server clock.
    std::shared_ptr<::Message::Services::Player::PlayerResponse> Player(std::string_view id,
                                                                       std::optional<std::string> owner,
                                                                       double energy = 0.5);

    // Serves `players` at the one-call read of their ids.
    void ServePlayers(const PlayerList& players);
    std::size_t PlayerReads(const std::vector<std::string>& ids) const;

    // The alias answers of the user `me`: team "t1" is "Uno" of FRANCE, whose
    // players are named Jean Dupont.
    void ServeAliases(const std::string& me);
    // Those aliases as the current collection, read on this thread (a test
    // on a headless loop reads them through the loop instead).
    void UseAliases(const std::string& me);

    // The program's configuration service, its user signed in.
    static config::ConfigServiceDouble& Config();

    config::ConfigServiceDouble& config = Config();
    platform::time::ManualClock clock{time::Utc(2024, 3, 1, 10, 0, 0)};
    platform::time::ScopedClockOverride clockOverride{clock};
    cache::FakeDataExpirationSource expirations;

private:
    static inline std::uint64_t runs_ = 0;
    const std::uint64_t run_ = ++runs_;
};

}  // namespace test_kit::player_data
