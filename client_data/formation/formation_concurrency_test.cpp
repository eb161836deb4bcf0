// Line-up changes of one team started together on the real pool: two swaps and
// a role change whose answers, held by the player service, are let go one by
// one (in whatever order the held answers wake) or all at once. The answers overlap in their players, so some stores
// meet a newer record and some an older one, whatever the order; every
// player must end with his newest record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/formation/formation_fixture.h"
#include "client_data/formation/formation_requests.h"
#include "client_data/pump/data_layer_pump.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/headless_loop.h"
#include "testing/http/service_double.h"

namespace client_data::formation::test {
namespace {

using test_kit::client_data::CallbackRecorder;
using test_kit::http::Reply;
using test_kit::player_data::CHANGE_FORMATION_PATH;
using R = FormationRequests;
using Role = ::Enum::Services::Player::SpecialFormationSlot;
using platform::time::TimeSpan;

class FormationConcurrencyTest : public FormationTest {
protected:
    void SetUp() override {
        FormationTest::SetUp();
        // On the server clock the fixture has just set.
        base = network::core::time::ServerTime::UtcNow();
    }
    // Player `name` as an answer holds him: `seconds` after `base` on the server clock.
    std::shared_ptr<PlayerResponse> Version(const std::string& name, Slot slot, int seconds) {
        auto player = Player(name, Id("me"));
        player->FormationSlot = slot;
        player->Timestamp = base + TimeSpan::FromSeconds(seconds);
        return player;
    }
    // An answer of `players` that waits for the double's release.
    static Reply HeldAnswer(const test_kit::player_data::PlayerList& players) {
        Reply reply = test_kit::player_data::Answer(players);
        reply.hold = true;
        return reply;
    }

    platform::time::DateTime base;
};

TEST_F(FormationConcurrencyTest, TwoSwapsAndARoleAnsweredInAnyOrderLeaveEveryPlayerWithHisNewestRecord) {
    const Slot left = static_cast<Slot>(110);
    const Slot right = static_cast<Slot>(111);
    for (const bool oneByOne : {true, false}) {
        SCOPED_TRACE(oneByOne ? "answered one by one" : "answered at once");
        const std::string round = oneByOne ? "1" : "2";
        const std::string a = "a" + round, b = "b" + round, c = "c" + round;
        Cache(a, left);
        Cache(b, Slot::BENCH);
        Cache(c, Slot::GOALKEEPER);
        // Answers go out in arrival order, whichever request arrived; the
        // newest records of a, b and c are in different answers.
        auto captain = Version(c, left, 3);
        captain->SpecialFormationSlots = std::make_shared<std::vector<Role>>(1, Role::TEAM_CAPTAIN);
        service.Reset();
        service.Route(CHANGE_FORMATION_PATH,
                      std::vector{HeldAnswer({Version(a, Slot::GOALKEEPER, 3), Version(b, Slot::BENCH, 1)}),
                                  HeldAnswer({Version(a, left, 1), Version(b, right, 3), Version(c, Slot::GOALKEEPER, 1)}),
                                  HeldAnswer({captain, Version(a, Slot::BENCH, 2)})});

        // The process's pool (four workers at least), which the transport's
        // completions also reach after the answers: a pool of the test's own
        // would go while they still post to it.
        pump::DataLayerPump pump;
        CallbackRecorder<RequestStatus> answers;
        R::RequestSwapTeamFormationSlots(answers.Callback(), Id(a), left, Id(c), Slot::GOALKEEPER);
        R::RequestSwapTeamFormationSlots(answers.Callback(), Id(b), Slot::BENCH, "", right);
        R::RequestSetSpecialTeamFormationSlot(answers.Callback(), Id(c), Role::TEAM_CAPTAIN);
        // The transport runs two exchanges at once; the third waits for one to end.
        ASSERT_TRUE(service.WaitForInFlight(2));
        if (oneByOne) {
            for (std::size_t answered = 1; answered <= 3; ++answered) {
                ASSERT_TRUE(service.WaitForInFlight(answered < 3 ? 2 : 1));
                service.Release(1);
                ASSERT_TRUE(test_kit::client_data::TickUntil(pump, [&] { return answers.Count() >= answered; }));
            }
        } else {
            service.Release(3);
            ASSERT_TRUE(test_kit::client_data::TickUntil(pump, [&] { return answers.Count() >= 3; }));
        }
        for (const auto& call : answers.Calls()) EXPECT_EQ(static_cast<int>(std::get<0>(call.arguments).Code()), 200);
        EXPECT_EQ(Calls(CHANGE_FORMATION_PATH), 3u);

        EXPECT_EQ(CachedSlot(a), Slot::GOALKEEPER);
        EXPECT_EQ(CachedSlot(b), right);
        EXPECT_EQ(CachedSlot(c), left);
        const auto heldC = Held(c);
        ASSERT_NE(heldC, nullptr);
        ASSERT_NE(heldC->SpecialFormationSlots, nullptr);
        EXPECT_EQ(*heldC->SpecialFormationSlots, std::vector<Role>{Role::TEAM_CAPTAIN});
        for (const std::string& name : {a, b, c}) EXPECT_EQ(Held(name)->Timestamp, base + TimeSpan::FromSeconds(3)) << name;
    }
}

}  // namespace
}  // namespace client_data::formation::test
