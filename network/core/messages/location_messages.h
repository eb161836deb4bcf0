#pragma once
// The replies of the public-IP and geo-IP lookup web services. Written from
// their descriptions with every key, under the keys those services use; they
// carry no "ts", so Timestamp keeps the time the reply was read.

#include <memory>
#include <optional>
#include <string>

#include "common/reflection/class_desc.h"
#include "network/core/message/network_response.h"

namespace Message::Shared {

class IpAddressResponse : public network::core::message::NetworkResponse {
public:
    std::optional<std::string> IpAddress;  // "ip"

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

class GeoInfoResponse : public network::core::message::NetworkResponse {
public:
    class LocationInfo : public network::core::message::NetworkMessageContent {
    public:
        std::optional<std::string> CountryCode;  // "country"
        std::optional<std::string> RegionName;   // "region"
        std::optional<std::string> CityName;     // "city"
        double Latitude = 0;                     // "lat"
        double Longitude = 0;                    // "lng"
        std::optional<std::string> PostalCode;   // "postalCode"
        std::optional<std::string> TimeZone;     // "timezone"

        static const common::reflection::ClassDesc& Desc();
        const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
    };

    std::optional<std::string> IpAddress;  // "ip"
    std::shared_ptr<LocationInfo> Location;  // "location"

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Shared
