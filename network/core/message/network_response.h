#pragma once
// The bases of every response class: the time it was made ("ts"), the record
// identifier ("id") and the A/B tags of configuration responses ("abtags");
// and VersionResponse, the one response written from its description.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "network/core/message/network_message_content.h"
#include "platform/time/date_time.h"
#include "platform/version/version.h"

namespace network::core::message {

class NetworkResponse : public NetworkMessageContent {
public:
    static constexpr std::string_view TIMESTAMP_ID = "ts";

    platform::time::DateTime Timestamp;

    // Timestamp = now (UTC, from the current clock).
    NetworkResponse();

    // Always "ts": the timestamp in UTC as "MMddyyyyHHmmssfff"; returns 1.
    std::int32_t SerializeJson(common::json::SerializationContainer& container) const override;

    // b when a's Timestamp is earlier than b's, otherwise a (a on a tie);
    // the present one when the other is absent.
    template <std::derived_from<NetworkResponse> T>
    static std::shared_ptr<T> Newest(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        if (!a || !b)
            return a ? a : b;
        return a->Timestamp < b->Timestamp ? b : a;
    }

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

class NetworkDatabaseResponse : public DatabaseItemOf<NetworkResponse> {
public:
    NetworkDatabaseResponse() = default;

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Base of the configuration documents' responses; "abtags" travels only
// through the description.
class NetworkConfigResponse : public NetworkDatabaseResponse {
public:
    common::reflection::Array<std::optional<std::string>> ABTags;

    NetworkConfigResponse() = default;

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// A protocol version as a service states it. Written from its description:
// "majorversion", "minorversion", "patchversion", then "id", then "ts".
class VersionResponse : public NetworkDatabaseResponse {
public:
    std::int32_t MajorVersion = 0;
    std::int32_t MinorVersion = 0;
    std::int32_t PatchVersion = 0;

    VersionResponse() = default;

    // major.minor.patch, each negative part raised to 0.
    platform::version::Version ToVersion() const;
    // A new response (fresh Timestamp) with major, minor and the build as the
    // patch version (0 when the build is undefined).
    static std::shared_ptr<VersionResponse> FromVersion(const platform::version::Version& version);

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace network::core::message
