#pragma once
// RequestFactory: fetching up to five things at once and getting them back as
// one status and one Swizzle record of the responses, in argument order.
//
//   auto [status, record] = co_await RequestFactory::Swizzle::Create(getTeam, getPlayers);
//
// A failure gives the status of the first failing request in argument order
// and a record of default values (null handles), never the responses of the
// requests that succeeded.

#include <memory>
#include <tuple>
#include <utility>

#include "common/swizzle/swizzle.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_group.h"
#include "network/core/values/ref_value.h"

namespace network::core::requests {

class RequestFactory {
public:
    RequestFactory() = delete;

    struct Swizzle {
        template <class... T>
        using Record = common::swizzle::Swizzle<T...>;
        template <class... T>
        using Holder = std::shared_ptr<values::RefValue<Record<T...>>>;

        // One request: sends it with its follow-ups and yields its own status
        // (204 stays 204) with its response, or default values on failure; a
        // request that is not NOT_SENT fails the task with "Cannot send request
        // multiple times". Two to five: sends them as one group (unsent ones
        // together, already sent ones used as they are, follow-ups afterwards
        // in argument order) and yields the group's status (SUCCESS when all
        // succeeded) with the responses.
        template <class... T>
        requires(sizeof...(T) >= 1 && sizeof...(T) <= 5) static Task<std::pair<
            RequestStatus, Record<T...>>> Create(std::shared_ptr<requests::Request<T>>... gets) {
            if constexpr (sizeof...(T) == 1) {
                return CreateOne(std::move(gets)...);
            } else {
                return CreateMany(std::move(gets)...);
            }
        }

        // The same as an unsent request: its send awaits Create and yields a
        // new holder of the record on success, null on failure.
        template <class... T>
        requires(sizeof...(T) >= 1 && sizeof...(T) <= 5) static std::shared_ptr<requests::Request<
            Holder<T...>>> Request(std::shared_ptr<requests::Request<T>>... gets) {
            return std::make_shared<requests::Request<Holder<T...>>>(
                [gets...] { return SendRecord(gets...); });
        }

    private:
        template <class T>
        static Task<std::pair<RequestStatus, Record<T>>> CreateOne(
            std::shared_ptr<requests::Request<T>> get) {
            std::shared_ptr<requests::Request<T>> sent = co_await get->SendAsync();
            RequestStatus status = sent->Code();
            if (status.IsFail())
                co_return std::pair<RequestStatus, Record<T>>(std::move(status), Record<T>());
            co_return std::pair<RequestStatus, Record<T>>(std::move(status),
                                                          Record<T>(sent->Response()));
        }

        template <class... T>
        static Task<std::pair<RequestStatus, Record<T...>>> CreateMany(
            std::shared_ptr<requests::Request<T>>... gets) {
            auto group = std::make_shared<RequestGroup>();
            (group->Add(gets), ...);
            co_await group->SendAsync();
            RequestStatus status = group->Code();
            if (status.IsFail())
                co_return std::pair<RequestStatus, Record<T...>>(std::move(status), Record<T...>());
            co_return std::pair<RequestStatus, Record<T...>>(std::move(status),
                                                             Record<T...>(gets->Response()...));
        }

        template <class... T>
        static Task<std::pair<RequestStatus, Holder<T...>>> SendRecord(
            std::shared_ptr<requests::Request<T>>... gets) {
            auto [status, record] = co_await Create(std::move(gets)...);
            Holder<T...> holder;
            if (status.IsSuccess())
                holder = values::RefValue<Record<T...>>::Create(std::move(record));
            co_return std::pair<RequestStatus, Holder<T...>>(std::move(status), std::move(holder));
        }
    };

private:
    friend struct RequestFactoryTestPeer;

    struct Combine {
        // Awaits the running tasks in argument order (an error ends it there)
        // and joins their statuses left to right with RequestStatus::Combine;
        // the values come back whatever the status.
        template <class... T>
        requires(sizeof...(T) >= 2 && sizeof...(T) <= 4) static Task<std::pair<
            RequestStatus, std::tuple<T...>>> Create(Task<std::pair<RequestStatus, T>>... gets) {
            // A braced list is evaluated left to right.
            std::tuple<std::pair<RequestStatus, T>...> pairs{(co_await gets)...};
            RequestStatus status = std::get<0>(pairs).first;
            std::apply([&status](const auto&,
                                 const auto&... rest) { ((status = status + rest.first), ...); },
                       pairs);
            std::tuple<T...> values = std::apply(
                [](auto&... p) { return std::tuple<T...>(std::move(p.second)...); }, pairs);
            co_return std::pair<RequestStatus, std::tuple<T...>>(std::move(status),
                                                                 std::move(values));
        }
    };
};

}  // namespace network::core::requests
