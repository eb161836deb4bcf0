#pragma once
// Runs a request for the signed-in account.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "client_data/callbacks/validator.h"

namespace client_data::callbacks {

class RequestUtils {
public:
    RequestUtils() = delete;

    // My(request, own arguments..., callback): zero to three own arguments,
    // then a callback taking a status and zero to three results. Signed in,
    // calls request(identifier, own arguments..., callback) at once on this
    // thread; signed out, the callback gets 401 with "caller" = "My" and
    // default results, and the request is not called.
    template <class Request, class... Rest>
        requires(sizeof...(Rest) >= 1 && sizeof...(Rest) <= 4)
    static void My(Request&& request, Rest&&... rest) {
        auto arguments = std::forward_as_tuple(std::forward<Rest>(rest)...);
        CallWithIdentifier(std::forward<Request>(request), arguments, std::make_index_sequence<sizeof...(Rest) - 1>{});
    }

private:
    template <class F>
    struct IsStatusCallback : std::false_type {};
    template <class S, class... Results>
        requires(std::is_same_v<std::decay_t<S>, RequestStatus> && sizeof...(Results) <= 3)
    struct IsStatusCallback<std::function<void(S, Results...)>> : std::true_type {};

    template <class Request, class Arguments, std::size_t... Own>
    static void CallWithIdentifier(Request&& request, Arguments& arguments, std::index_sequence<Own...>) {
        constexpr std::size_t kLast = std::tuple_size_v<Arguments> - 1;
        auto&& callback = std::get<kLast>(arguments);
        using Callback = std::remove_cvref_t<decltype(callback)>;
        static_assert(IsStatusCallback<Callback>::value,
                      "the last argument is a std::function taking a RequestStatus and up to three results");
        std::optional<std::string> identifier;
        if (!Validator::IsLoggedIn(identifier, static_cast<const Callback&>(callback), "My")) return;
        std::invoke(std::forward<Request>(request), std::move(*identifier),
                    std::forward<std::tuple_element_t<Own, Arguments>>(std::get<Own>(arguments))...,
                    std::forward<std::tuple_element_t<kLast, Arguments>>(callback));
    }
};

}  // namespace client_data::callbacks
