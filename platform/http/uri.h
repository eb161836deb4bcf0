#pragma once
// Reference resolution of URIs by the generic syntax (scheme, authority, path,
// query, fragment), with dot-segment removal, as every standard client does it.

#include <optional>
#include <string>
#include <string_view>

namespace platform::http {

// True when `uri` starts with a well-formed scheme followed by ":".
bool IsAbsoluteUri(std::string_view uri) noexcept;

// `reference` resolved against the absolute address `base` (strict form: a
// reference with the base's own scheme is not made relative). nullopt when
// `base` has no scheme.
std::optional<std::string> ResolveUri(std::string_view base, std::string_view reference);

// Where an absolute URI goes: its scheme and host in lower case, the host
// without user information, port or the brackets of an IPv6 address.
struct UriTarget {
    std::string scheme;
    std::string host;
};
// nullopt without a scheme or an authority.
std::optional<UriTarget> TargetOf(std::string_view uri);

// `uri` without the user information of its authority ("user:password@"),
// unchanged when it has none.
std::string WithoutUserInfo(std::string_view uri);
// The same; `uri` itself is handed back when it has none.
std::string WithoutUserInfo(std::string&& uri);

}  // namespace platform::http
