/*
 * Gives a blitz challenge its leaderboard and later reads the users back from it. SetupLeaderboard
 * works out the iteration and the leaderboard id, stores both in the tracker data and returns a
 * group request for that board. GetUsers relies on the stored id, so the data has to go through
 * SetupLeaderboard first. Type CHALLENGE and group 0 must stay the same in both, or GetUsers would
 * ask for a different board.
 */
#include "network/message_rules/challenge_match_maker/blitz_tracker_data_extensions.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/routing/services/leaderboard_routing.h"
#include "platform/errors/errors.h"

namespace Message::Services::ChallengeMatchMaker::BlitzTrackerDataExtensions {

namespace Lb = ::Message::Services::Leaderboard;
using ::Enum::Services::Leaderboard::LeaderboardType;

namespace {

// Returns a reference without sharing ownership, so the pointer passed in must keep the object
// alive while the reference is used.
template <class T>
T& Present(const std::shared_ptr<T>& value, const char* name) {
    if (!value) throw ::platform::errors::MakeArgumentNullError(name);
    return *value;
}

}  // namespace

std::shared_ptr<Lb::GroupLeaderboardRequest> SetupLeaderboard(
    const std::shared_ptr<BlitzTrackerData>& data, const std::shared_ptr<const ::Config::ChallengeConfig>& config,
    const std::shared_ptr<const ::Config::BlitzChallenge>& challenge) {
    BlitzTrackerData& blitz = Present(data, "data");
    const ::Config::BlitzChallenge& definition = Present(challenge, "challenge");
    std::optional<::network::core::time::RepeatingTimeInterval> interval;
    if (definition.Activation && definition.Activation->Repeating &&
        ::Config::ChallengeExtensions::TryGetStartInterval(definition.Activation, interval)) {
        // config is checked only on this path, so a challenge that does not repeat may come with a
        // null one.
        const std::uint32_t bufferSize = Present(config, "config").BlitzLeaderboardBufferSize;
        const std::int32_t iteration = interval->GetCurrentIntervalCount();
        // Boards are reused in a ring: with a buffer of 5, iterations 7 and 12 both get slot 2. A
        // size of 0 uses the iteration itself, which also avoids dividing by zero. Both operands
        // are 64-bit because int32 % uint32 would be computed unsigned.
        const std::int64_t slot = bufferSize == 0 ? iteration : std::int64_t{iteration} % std::int64_t{bufferSize};
        blitz.Iteration = iteration;
        blitz.Leaderboard = definition.Identifier.value_or("") + std::string(BlitzTrackerData::LEADERBOARD_ID_SEPARATOR) +
                            std::to_string(slot);
    } else {
        blitz.Iteration = 0;
        blitz.Leaderboard = definition.Identifier;
    }
    auto request = std::make_shared<Lb::GroupLeaderboardRequest>();
    request->Identifier = blitz.Leaderboard;
    request->Type = LeaderboardType::CHALLENGE;
    request->Group = 0;
    return request;
}

::platform::async::Task<Users> GetUsers(std::shared_ptr<const BlitzTrackerData> data) {
    auto request = std::make_shared<Lb::TopLeaderboardRequest>();
    request->Identifier = Present(data, "data").Leaderboard;
    request->Type = LeaderboardType::CHALLENGE;
    request->Group = 0;
    request->TopEntriesCount = -1;
    const auto routing = ::network::routing::LeaderboardRouting::Default();
    if (!routing) throw ::platform::errors::InvalidOperationError("No leaderboard service is set up.");
    const auto first = routing->GetLeaderboard(request, std::nullopt)->First();
    const auto [status, answer] = co_await first->SendUnwrapAsync();
    // A failed request gives an empty, non-null list and a log line, whereas a successful answer
    // without entries throws.
    if (!status.IsSuccess()) {
        ::common::logging::Logger::LogError("Cannot give challenge rewards: Can't get entries");
        co_return std::make_shared<std::vector<std::optional<std::string>>>();
    }
    if (!answer || !answer->TopEntries) {
        throw ::platform::errors::InvalidOperationError("The leaderboard answer has no top entries.");
    }
    auto users = std::make_shared<std::vector<std::optional<std::string>>>();
    users->reserve(answer->TopEntries->size());
    for (const auto& entry : *answer->TopEntries) {
        if (!entry) throw ::platform::errors::InvalidOperationError("The leaderboard answer has an absent entry.");
        users->push_back(entry->Identifier);
    }
    co_return users;
}

}  // namespace Message::Services::ChallengeMatchMaker::BlitzTrackerDataExtensions
