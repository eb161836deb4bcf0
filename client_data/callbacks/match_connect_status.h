#pragma once
// The result of a live-match connection. Defined here, below the live-match
// layer, because the callback queue gives failed callbacks its default.

#include <cstdint>

namespace client_data::callbacks {

enum class MatchConnectStatus : std::int32_t {
    CONNECT_SUCCESS = 0,
    DISCONNECT_SUCCESS_MATCH_COMPLETED_SUCCESSFULLY = 100,
    DISCONNECT_SUCCESS_MATCH_COMPLETED_WITH_ERROR = 101,
    DISCONNECT_SUCCESS_CONNECT_ATTEMPT_CANCELLED = 102,
    DISCONNECT_FAILED_PRE_CONNECT_DATA = 150,
    DISCONNECT_FAILED_CONNECT = 151,
};

}  // namespace client_data::callbacks
