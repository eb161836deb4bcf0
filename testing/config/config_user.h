#pragma once
// The user whose token and A/B tags the document accessors read: signed in
// with a token and tags, or nobody (the token cannot be had). Set up while
// the object lives; the previous set-up is restored afterwards.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "network/core/status/request_status.h"

namespace test_kit::config {

class ConfigUser {
public:
    using RequestStatus = network::core::status::RequestStatus;

    // A signed-in user whose access token is `token` with the A/B tags `tags`.
    static std::unique_ptr<ConfigUser> SignedIn(std::string token, std::optional<std::string> tags);
    // Nobody signed in: reading the token fails with `status`.
    static std::unique_ptr<ConfigUser> Nobody(RequestStatus status = network::core::status::RequestStatusCode::HttpUnauthorized);

    ~ConfigUser();
    ConfigUser(const ConfigUser&) = delete;
    ConfigUser& operator=(const ConfigUser&) = delete;

    // The tags the service gives the user from now on (as at a new sign-in).
    void SetTags(std::optional<std::string> tags);
    // Adds a constant tag (what a public document reads).
    void AddConstantTag(const std::string& tag);
    // How often the token was fetched so far.
    std::size_t TokenFetches() const;

private:
    struct Impl;
    explicit ConfigUser(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace test_kit::config
