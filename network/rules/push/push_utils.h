#pragma once
// What travels on the push channel: the byte form of a push message, the two
// control buffers the client sends, and the queue settings a service attaches
// to each kind of push message so that the push server keeps undelivered
// messages in a bounded way.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/match/match_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/core/enums/match.h"
#include "network/core/push/push_request.h"

namespace network::rules {

class PushUtils {
public:
    PushUtils() = delete;

    using Bytes = std::vector<std::uint8_t>;
    using Ids = common::reflection::Array<std::optional<std::string>>;
    using Queue = std::shared_ptr<core::push::PushRequestQueue>;
    using SimulatorShared = std::shared_ptr<const Config::SimulatorSharedConfig>;
    using Match = std::shared_ptr<const Config::MatchConfig>;

    static constexpr std::int32_t DEFAULT_QUEUE_MAX_SIZE = 0;
    static constexpr std::int32_t DEFAULT_QUEUE_LIFETIME = 0;

    // Keep-alive; a failed send is also how the client notices a dropped
    // connection.
    static constexpr std::array<std::uint8_t, 4> TCP_KEEP_ALIVE_CHECK_BUFFER{0x00, 0x01, 0x00, 0x01};
    // Asks the push server to deliver what it holds queued for the user.
    static constexpr std::array<std::uint8_t, 8> REFRESH_MESSAGE_QUEUE_BUFFER{0x01, 0x02, 0x03, 0x04,
                                                                              0x01, 0x02, 0x03, 0x04};

    // The UTF-8 of the writer's JSON text; no length prefix or framing: one
    // packet body is one push message.
    static Bytes EncodePushRequest(const core::push::PushRequest& request);
    // The push message the bytes hold, read as UTF-8 (malformed bytes become
    // U+FFFD). None for bytes that are not a JSON object or that the reader
    // refuses: the bytes come from a peer, and the receive loop drops a body
    // that decodes to nothing rather than end.
    static std::shared_ptr<core::push::PushRequest> DecodePushRequest(std::span<const std::uint8_t> bytes);

    static Queue CreateDefaultQueueSettings(Ids ids);
    // MaxCount 1, MaxLifetimeMinutes 0.
    static Queue CreateSingletonQueueSettings(Ids ids);

    // Singletons without identifiers (Identifiers absent).
    static Queue CreateGameCurrencyChangeQueueSettings();
    static Queue CreateAccountExperienceChangeQueueSettings();
    static Queue CreateShopChangeQueueSettings();
    static Queue CreateChatChangeQueueSettings();
    static Queue CreateSocialGroupChangeQueueSettings();

    // Singletons with the given identifiers.
    static Queue CreateCupLobbyUpdatedQueueSettings(Ids ids);
    static Queue CreateRewardTrackProgressQueueSettings(Ids ids);
    static Queue CreatePlayerTransferAuctionChangeQueueSettings(Ids ids);
    static Queue CreateSocialRequestQueueSettings(Ids ids);

    // No identifiers, MaxCount 1 and a lifetime of the longest possible match
    // in whole minutes (SimulatorExtensions::MaxTotalMatchDuration of the
    // shared simulator document's ExpectedTime): for a match start of the
    // given main-match length, for a challenge of its type's length in the
    // match document's MatchTiming. An absent document or section raises
    // ArgumentNullError, an unusable length ArgumentOutOfRangeError.
    static Queue CreateMatchStartingQueueSettings(const common::swizzle::Swizzle<SimulatorShared>& config,
                                                  double mainMatchDurationRealMinutes);
    static Queue CreateChallengeMatchFoundQueueSettings(const common::swizzle::Swizzle<SimulatorShared, Match>& config,
                                                        Enum::Services::Match::ChallengeType challengeType);
    static Queue CreateChallengeQueueAbortedQueueSettings(
        const common::swizzle::Swizzle<SimulatorShared, Match>& config,
        Enum::Services::Match::ChallengeType challengeType);
};

}  // namespace network::rules
