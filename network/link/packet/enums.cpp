/*
 * Turns the packet link's enum values into text. Each ToString switch returns from its matching
 * case and has no default, so a value that names no member, such as one cast from a raw integer,
 * leaves the switch and is printed as a number. Without a default, compilers can also warn when a
 * new member lacks a case.
 */
#include "network/link/packet/enums.h"

namespace network::link::packet {
namespace {

template <class E>
std::string Number(E value) {
    // The enums have int32_t underneath, so the cast loses nothing; LogType 9 gives "9".
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace

std::string ToString(Channel value) {
    switch (value) {
        case Channel::NONE:
            return "NONE";
        case Channel::RELIABLE:
            return "RELIABLE";
        case Channel::UNRELIABLE:
            return "UNRELIABLE";
    }
    return Number(value);
}

std::string ToString(LogType value) {
    switch (value) {
        case LogType::INFORMATION:
            return "INFORMATION";
        case LogType::ERROR:
            return "ERROR";
        case LogType::DEBUG:
            return "DEBUG";
    }
    return Number(value);
}

std::string ToString(Enums::SendResult value) {
    using SendResult = Enums::SendResult;
    switch (value) {
        case SendResult::SUCCESS:
            return "SUCCESS";
        case SendResult::FAIL_NOT_CONNECTED:
            return "FAIL_NOT_CONNECTED";
        case SendResult::FAIL_BUFFER_FULL:
            return "FAIL_BUFFER_FULL";
        case SendResult::FAIL_ERROR:
            return "FAIL_ERROR";
    }
    return Number(value);
}

std::string ToString(ServerClientEvents value) {
    switch (value) {
        case ServerClientEvents::NONE:
            return "NONE";
        case ServerClientEvents::CONNECT:
            return "CONNECT";
        case ServerClientEvents::DISCONNECT:
            return "DISCONNECT";
    }
    return Number(value);
}

}  // namespace network::link::packet
