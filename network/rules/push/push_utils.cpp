/*
 * Converts push messages to bytes and back, and builds the queue settings that bound how many
 * undelivered messages are kept and for how long. Decoding runs in three steps: it repairs the
 * UTF-8, checks that the text starts an object, and parses it. The queue factories all end in one
 * helper that fills a new settings object, and those for matches first derive the lifetime from
 * the configuration documents. Nothing is kept between calls, but the identifier list is shared
 * with the caller, not copied.
 */
#include "network/rules/push/push_utils.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string_view>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/match/match_extensions.h"
#include "network/config/match/simulator_extensions.h"
#include "platform/errors/errors.h"
#include "platform/text/utf.h"
#include "platform/time/time_span.h"

namespace network::rules {

namespace {

using core::push::PushRequest;
using core::push::PushRequestQueue;
using platform::time::TimeSpan;

// A null ids pointer is stored as it is and means that the identifiers are absent, which differs
// from an empty list.
PushUtils::Queue Settings(PushUtils::Ids ids, std::int32_t maxCount, std::int32_t maxLifetimeMinutes) {
    auto queue = std::make_shared<PushRequestQueue>();
    queue->Identifiers = std::move(ids);
    queue->MaxCount = maxCount;
    queue->MaxLifetimeMinutes = maxLifetimeMinutes;
    return queue;
}

// Whole minutes, truncated toward zero; an absurd configuration saturates.
std::int32_t WholeMinutes(TimeSpan duration) {
    // Integer division drops the started minute: 95.9 minutes become 95, and anything under one
    // minute becomes 0.
    const std::int64_t minutes = duration.Ticks() / TimeSpan::kTicksPerMinute;
    // The clamp works on 64 bits before the cast; casting first would wrap a huge duration into an
    // arbitrary, possibly negative, lifetime.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(minutes, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

PushUtils::Queue LongestMatch(const PushUtils::SimulatorShared& simulator, double mainMatchDurationRealMinutes) {
    // Must come before the next statement, which dereferences the pointer.
    if (!simulator) throw platform::errors::MakeArgumentNullError("config");
    const TimeSpan longest =
        Config::SimulatorExtensions::MaxTotalMatchDuration(simulator->ExpectedTime, mainMatchDurationRealMinutes);
    return Settings(nullptr, 1, WholeMinutes(longest));
}

// Takes the main match length from the match document by challenge type, then follows the same
// path as a match start.
PushUtils::Queue LongestChallengeMatch(const common::swizzle::Swizzle<PushUtils::SimulatorShared, PushUtils::Match>& config,
                                       Enum::Services::Match::ChallengeType challengeType) {
    const PushUtils::Match match = Config::MatchConfigExtensions::MatchConfig(config);
    // MatchTiming is read while the arguments of LongestMatch are evaluated, so the check there
    // would come too late for this document.
    if (!match) throw platform::errors::MakeArgumentNullError("config");
    return LongestMatch(Config::SimulatorSharedConfigExtensions::SimulatorSharedConfig(config),
                        Config::MatchExtensions::ChallengeMainMatchDurationRealMinutes(match->MatchTiming, challengeType));
}

// Malformed sequences become U+FFFD.
std::string Utf8Text(std::span<const std::uint8_t> bytes) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string text;
    // Just a starting size: a malformed byte grows to the three bytes of U+FFFD, so the text can
    // end up longer than the input.
    text.reserve(raw.size());
    // NextCodePoint moves this position forward itself; the loop ends when it reports that nothing
    // is left.
    std::size_t pos = 0;
    char32_t cp = 0;
    while (platform::text::NextCodePoint(raw, pos, cp)) platform::text::AppendUtf8(text, cp);
    return text;
}

bool StartsAnObject(std::string_view text) {
    // Skips the four whitespace characters of JSON. Empty or blank text finds nothing and counts
    // as no object.
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    return first != std::string_view::npos && text[first] == '{';
}

}  // namespace

PushUtils::Bytes PushUtils::EncodePushRequest(const PushRequest& request) {
    const std::string text = common::json::Serializer::Serialize(request);
    // Each char is converted to an unsigned byte, so the non-ASCII bytes of the text keep their
    // bit patterns.
    return Bytes(text.begin(), text.end());
}

std::shared_ptr<PushRequest> PushUtils::DecodePushRequest(std::span<const std::uint8_t> bytes) {
    const std::string text = Utf8Text(bytes);
    // The lenient reader would take the first object out of a top-level array.
    if (!StartsAnObject(text)) return nullptr;
    // Errors derived from std::exception, such as a field of the wrong type, end as a null result,
    // so callers have to test the pointer.
    try {
        return common::json::Deserializer::Deserialize<PushRequest>(text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

PushUtils::Queue PushUtils::CreateDefaultQueueSettings(Ids ids) {
    return Settings(std::move(ids), DEFAULT_QUEUE_MAX_SIZE, DEFAULT_QUEUE_LIFETIME);
}

// Differs from the default settings in the count alone, 1 instead of 0; the lifetime is 0 in both.
PushUtils::Queue PushUtils::CreateSingletonQueueSettings(Ids ids) { return Settings(std::move(ids), 1, 0); }

PushUtils::Queue PushUtils::CreateGameCurrencyChangeQueueSettings() { return CreateSingletonQueueSettings(nullptr); }
PushUtils::Queue PushUtils::CreateAccountExperienceChangeQueueSettings() {
    return CreateSingletonQueueSettings(nullptr);
}
PushUtils::Queue PushUtils::CreateShopChangeQueueSettings() { return CreateSingletonQueueSettings(nullptr); }
PushUtils::Queue PushUtils::CreateChatChangeQueueSettings() { return CreateSingletonQueueSettings(nullptr); }
PushUtils::Queue PushUtils::CreateSocialGroupChangeQueueSettings() { return CreateSingletonQueueSettings(nullptr); }

PushUtils::Queue PushUtils::CreateCupLobbyUpdatedQueueSettings(Ids ids) {
    return CreateSingletonQueueSettings(std::move(ids));
}
PushUtils::Queue PushUtils::CreateRewardTrackProgressQueueSettings(Ids ids) {
    return CreateSingletonQueueSettings(std::move(ids));
}
PushUtils::Queue PushUtils::CreatePlayerTransferAuctionChangeQueueSettings(Ids ids) {
    return CreateSingletonQueueSettings(std::move(ids));
}
PushUtils::Queue PushUtils::CreateSocialRequestQueueSettings(Ids ids) {
    return CreateSingletonQueueSettings(std::move(ids));
}

PushUtils::Queue PushUtils::CreateMatchStartingQueueSettings(const common::swizzle::Swizzle<SimulatorShared>& config,
                                                             double mainMatchDurationRealMinutes) {
    return LongestMatch(Config::SimulatorSharedConfigExtensions::SimulatorSharedConfig(config),
                        mainMatchDurationRealMinutes);
}

// Yields the same settings as the aborted variant below for the same documents and challenge type.
PushUtils::Queue PushUtils::CreateChallengeMatchFoundQueueSettings(
    const common::swizzle::Swizzle<SimulatorShared, Match>& config, Enum::Services::Match::ChallengeType challengeType) {
    return LongestChallengeMatch(config, challengeType);
}

PushUtils::Queue PushUtils::CreateChallengeQueueAbortedQueueSettings(
    const common::swizzle::Swizzle<SimulatorShared, Match>& config, Enum::Services::Match::ChallengeType challengeType) {
    return LongestChallengeMatch(config, challengeType);
}

}  // namespace network::rules
