/*
 * Turns a status into text by one switch over the enumerators.
 */
#include "network/link/rpc/msg_status.h"

namespace KLDMatchProtocol {

std::string ToString(MsgStatus value) {
    // There is no default label, so a compiler can warn when a new enumerator has no name here.
    switch (value) {
        case MsgStatus::NONE:
            return "NONE";
        case MsgStatus::SUCCESS:
            return "SUCCESS";
        case MsgStatus::FAIL_NOT_CONNECTED:
            return "FAIL_NOT_CONNECTED";
        case MsgStatus::FAIL_BUFFER_FULL:
            return "FAIL_BUFFER_FULL";
        case MsgStatus::FAIL_DISCONNECT:
            return "FAIL_DISCONNECT";
        case MsgStatus::FAIL_TIMEOUT:
            return "FAIL_TIMEOUT";
        case MsgStatus::FAIL_NOT_IMPLEMENTED:
            return "FAIL_NOT_IMPLEMENTED";
        case MsgStatus::FAIL_CORRUPT_MESSAGE:
            return "FAIL_CORRUPT_MESSAGE";
        case MsgStatus::FAIL_INVALID_MESSAGE:
            return "FAIL_INVALID_MESSAGE";
    }
    // A value that matches no case, such as one cast from 42, comes back as its decimal text.
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace KLDMatchProtocol
