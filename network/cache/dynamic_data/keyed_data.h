#pragma once
// The two forms every keyed entry derives from:
// - DynamicDataId<TResponse>: keyed by a text id, which is also the request
//   data; TResponse is a NetworkDatabaseResponse whose Identifier answers it.
// - DynamicDataRequest<TRequest, TResponse, TKey>: keyed by a key value that
//   builds the request message once; every fetch passes that same message.
// Both may start an immediate first read (GetSafeResponseAsync, detached)
// once construction has ended; derived classes ask for it through the
// requestImmediately argument.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "network/cache/dynamic_data/dynamic_data.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"

namespace network::cache::dynamic_data {

// What a key value offers: a validity test, the request message for the
// key (a new one per call) and the reverse step, which fills a
// default-made key from a response. Keys are values: default-constructible,
// copied into their entry, compared field by field and hashable.
template <class TKey, class TRequest, class TResponse>
concept IDynamicDataMapKey =
    std::default_initializable<TKey> && std::copy_constructible<TKey> && std::equality_comparable<TKey> &&
    requires(TKey key, const TKey& constKey, const std::shared_ptr<TResponse>& response) {
        { constKey.Valid() } -> std::convertible_to<bool>;
        { constKey.ToRequest() } -> std::convertible_to<std::shared_ptr<TRequest>>;
        key.FromResponse(response);
        { std::hash<TKey>{}(constKey) } -> std::convertible_to<std::size_t>;
    };

template <std::derived_from<network::core::message::NetworkDatabaseResponse> TResponse>
class DynamicDataId : public DynamicData<TResponse, std::string, std::string> {
    using Base = DynamicData<TResponse, std::string, std::string>;

public:
    using typename Base::GetResponseByRequestData;
    using typename Base::ResponsePtr;

    // The id once construction has set it; before (while an initial
    // response is stored), the held response's Identifier.
    std::optional<std::string> GetIdentifier() const final {
        if (this->KeySet()) return this->RequestData();
        const ResponsePtr response = this->Response();
        if (!response) return std::nullopt;
        return response->Identifier;
    }

protected:
    DynamicDataId(const EntryConstruction& c, std::optional<std::string> identifier, bool requestImmediately = false)
        : DynamicDataId(c, std::move(identifier), GetResponseByRequestData(), requestImmediately) {}
    DynamicDataId(const EntryConstruction& c, std::optional<std::string> identifier, GetResponseByRequestData comm,
                  bool requestImmediately)
        : Base(c, std::move(identifier), std::move(comm)) {
        if (requestImmediately) this->RequestImmediatelyAfterConstruction();
    }
    DynamicDataId(const EntryConstruction& c, std::optional<std::string> identifier, ResponsePtr response,
                  GetResponseByRequestData comm)
        : Base(c, std::move(identifier), std::move(response), std::move(comm)) {}

    // Non-empty; blanks count.
    bool KeyValid(const std::string& id) const override { return !id.empty(); }
    std::string KeyToRequestData(const std::string& id) const override { return id; }
    // Exact text; an absent response has no identifier.
    bool RequestDataMatchesResponse(const std::string& id, const ResponsePtr& response) const override {
        return response && response->Identifier && *response->Identifier == id;
    }
};

template <class TRequest, class TResponse, class TKey>
    requires std::derived_from<TRequest, network::core::message::NetworkRequest> &&
             IDynamicDataMapKey<TKey, TRequest, TResponse>
class DynamicDataRequest : public DynamicData<TResponse, std::shared_ptr<TRequest>, TKey> {
    using Base = DynamicData<TResponse, std::shared_ptr<TRequest>, TKey>;

public:
    using typename Base::GetResponseByRequestData;
    using typename Base::ResponsePtr;

    // The request message's Identifier when it is a database request that
    // has one; otherwise the held response's.
    std::optional<std::string> GetIdentifier() const final {
        if (this->KeySet()) {
            if constexpr (std::derived_from<TRequest, network::core::message::NetworkDatabaseRequest>) {
                if (this->RequestData() && this->RequestData()->Identifier) return this->RequestData()->Identifier;
            } else if (const auto* request = dynamic_cast<const network::core::message::NetworkDatabaseRequest*>(
                           this->RequestData().get());
                       request && request->Identifier) {
                return request->Identifier;
            }
        }
        return Base::GetIdentifier();
    }

protected:
    DynamicDataRequest(const EntryConstruction& c, TKey key, GetResponseByRequestData comm = {},
                       bool requestImmediately = false)
        : Base(c, std::move(key), std::move(comm)) {
        if (requestImmediately) this->RequestImmediatelyAfterConstruction();
    }
    DynamicDataRequest(const EntryConstruction& c, TKey key, ResponsePtr response, GetResponseByRequestData comm)
        : Base(c, std::move(key), std::move(response), std::move(comm)) {}

    bool KeyValid(const TKey& key) const override { return key.Valid(); }
    std::shared_ptr<TRequest> KeyToRequestData(const TKey& key) const override { return key.ToRequest(); }
};

}  // namespace network::cache::dynamic_data
