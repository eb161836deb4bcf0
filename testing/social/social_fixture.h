#pragma once
// The fixture of the social caches' tests: the social, social-league, team,
// player and maker-account services on the program's loopback double behind
// the default routings, the configuration double with a signed-in token
// user, the headless loop on a manual clock whose server clock runs ahead,
// no configured expiry, and English as the language of texts.
//
// The maps live for the whole process; the fixture clears every cache,
// takes the group and team records off the match-finish list, empties the
// maps, the visit and the documents afterwards, so a repeated test starts as
// the first run did.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/task.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/client_data/headless_loop.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/http/service_double.h"
#include "testing/player_data/service_fixture.h"
#include "testing/player_data/service_texts.h"

namespace test_kit::social {

// The loop's start on the device clock.
inline const platform::time::DateTime kStart =
    platform::time::DateTime::FromCivil(2024, 3, 1, 10, 0, 0, 0, platform::time::DateTimeKind::Utc);

class SocialTest : public player_data::ServiceTest {
protected:
    // The server clock runs three hours ahead of the device clock.
    static inline const platform::time::TimeSpan SERVER_OFFSET = platform::time::TimeSpan::FromHours(3);

    SocialTest();
    ~SocialTest() override;
    void SetUp() override;
    void TearDown() override;

    // Runs the loop until `task` has completed, then what it started (the
    // validity of what was stored, refreshes), and its result.
    template <class T>
    T Await(const platform::async::Task<T>& task) {
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        Settle();
        return task.Get();
    }
    // Drains the loop's workers.
    void Settle() { loop.RunWorkers(); }

    // The records at `path` in one envelope.
    template <class T>
    void Serve(const std::string& path, const std::vector<std::shared_ptr<T>>& records) {
        service.Route(path, player_data::Answer(records));
    }
    // A refusal of our own at `path`: a 200 exchange with the service status `code`.
    void Refuse(const std::string& path, int code);

    client_data::HeadlessLoop loop{kStart};
    cache::FakeDataExpirationSource expirations;
    config::ConfigServiceDouble config;
    std::unique_ptr<config::ConfigUser> user = config::ConfigUser::SignedIn("tok", "tags");
};

}  // namespace test_kit::social
