#pragma once
// DynamicDataOwnerResponse<TEntry>: an owner's list of entries as a cache
// response. Made on the client only, never serialised; its timestamp is its
// construction time, like every response's, and its Identifier the owner id.
// The list holds the very entry objects and is never changed once made: a
// change of the list is a new response.

#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "network/core/message/network_response.h"

namespace network::cache::owner_group {

template <class TEntry>
class DynamicDataOwnerResponse : public network::core::message::NetworkDatabaseResponse {
public:
    using EntryPtr = std::shared_ptr<TEntry>;
    // Read-only; null when absent.
    using OwnedList = std::shared_ptr<const std::vector<EntryPtr>>;

    // A new empty list, no identifier.
    DynamicDataOwnerResponse() : owned(std::make_shared<const std::vector<EntryPtr>>()) {}
    // `list` itself, not a copy.
    DynamicDataOwnerResponse(OwnedList list, std::optional<std::string> identifier) : owned(std::move(list)) {
        Identifier = std::move(identifier);
    }

    static std::shared_ptr<DynamicDataOwnerResponse> CreateFromList(OwnedList list,
                                                                    std::optional<std::string> identifier) {
        return std::make_shared<DynamicDataOwnerResponse>(std::move(list), std::move(identifier));
    }
    // A new list of the elements of `source`, in order.
    template <std::ranges::input_range R>
    static std::shared_ptr<DynamicDataOwnerResponse> CreateFromCopy(const R& source,
                                                                    std::optional<std::string> identifier) {
        auto list = std::make_shared<std::vector<EntryPtr>>(std::ranges::begin(source), std::ranges::end(source));
        return CreateFromList(std::move(list), std::move(identifier));
    }

    OwnedList owned;
};

}  // namespace network::cache::owner_group
