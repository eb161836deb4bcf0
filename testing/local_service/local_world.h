#pragma once
// The local service as a test's world: a LocalService on a temporary data
// folder with the default routings and the simulator address pointed at it
// and the push address at its push server (through a relay on the process's
// push port, which the client reads once), and a
// new device account signed in through the client's own requests
// (UserRequests::RequestCreateGameAccount, which starts the session) on a
// HeadlessLoop, with the session start's real reload steps bound. The
// service runs on the loop's clock, so a test moves both; time moves on only
// once the calls under way are answered.
//
// The default routings choose their host once per process, so every world
// of a process listens on the port the first one took. Made before anything
// reads the default routings or the push address; its end signs out and
// takes back what a sign-in leaves in process-wide state.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "testing/client_data/headless_loop.h"
#include "testing/fs/temporary_folder.h"
#include "testing/net/fault_relay.h"
#include "tools/local_service/local_service.h"

namespace test_kit::local_service {

// Made by a test's replacement while it holds a call's answer on purpose:
// time may move on meanwhile (a world lets the service answer every other
// call under way first, so that each is answered at the time it was sent).
class HeldCall {
public:
    HeldCall();
    ~HeldCall();
    HeldCall(const HeldCall&) = delete;
    HeldCall& operator=(const HeldCall&) = delete;
};

class LocalWorld {
public:
    // `options`' port and data folder are the world's own.
    explicit LocalWorld(tools::local_service::Options options = {});
    ~LocalWorld();
    LocalWorld(const LocalWorld&) = delete;
    LocalWorld& operator=(const LocalWorld&) = delete;

    tools::local_service::LocalService& Service() { return *service_; }
    // Whether the signed-in account's push connection has identified.
    bool PushConnected();
    client_data::HeadlessLoop& Loop() { return loop_; }
    const std::filesystem::path& DataFolder() const { return folder_.Path(); }
    // The signed-in account and its refresh token.
    const std::string& Account() const { return account_; }
    const std::string& RefreshToken() const { return refreshToken_; }

    // Stops the service and makes it again on the same folder and port, as
    // a second run of the command would.
    void Restart();

    // Drops everything the client holds and signs in again, as after a
    // restart of the client.
    void ReadAnew();
    // Serves the samples' configuration document `name` with `from`
    // replaced by `to` from now on (a test failure when it lacks `from`),
    // stamped later than the samples' so that a client holding them takes
    // it at its next read (ReadAnew).
    void ServeDocument(const std::string& name, const std::string& from, const std::string& to);
    // The same with each pair's first text replaced by its second, in order.
    void ServeDocument(const std::string& name, const std::vector<std::pair<std::string, std::string>>& replacements);
    // The samples' configuration document `name`.
    const tools::local_service::DocumentSample& SampleDocument(const std::string& name);

    // Whether no request of the client runs and no answer waits for the pump.
    static bool Idle();
    // Until every request sent has answered and `settled` holds (none:
    // always) for a few rounds in a row: an answer may send the next
    // request, and a group's answers come over several ticks. `round` runs
    // once a round after the pump's tick (an engine frame, say).
    void Settle(const std::function<void()>& round = {}, const std::function<bool()>& settled = {});

    // Runs a client request function with a callback of `Args` and waits
    // for the callback; its arguments.
    template <class... Args, class Request>
    std::tuple<std::decay_t<Args>...> Answer(Request request) {
        return client_data::AnswerOf<Args...>(loop_, std::move(request));
    }

private:
    void Start();

    client_data::HeadlessLoop loop_;
    fs::TemporaryFolder folder_;
    tools::local_service::Options options_;
    std::unique_ptr<tools::local_service::LocalService> service_;
    // In front of the service's push server; goes before it.
    std::unique_ptr<net::FaultRelay> pushRelay_;
    std::string account_;
    std::string refreshToken_;
    std::optional<tools::local_service::SampleSet> samples_;
};

}  // namespace test_kit::local_service
