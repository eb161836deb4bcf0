#pragma once
// A TCP port of 127.0.0.1 bound but not listening, so connections to it are
// refused for as long as the object holds it: the push address of the local
// form, where the push client's failure must change nothing else.

#include <string>

namespace game::app {

class RefusingPort {
public:
    // std::system_error when no port can be bound.
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int Port() const noexcept { return port_; }
    // "tcp://127.0.0.1:<port>".
    std::string Uri() const { return "tcp://127.0.0.1:" + std::to_string(port_); }
    // "http://127.0.0.1:<port>/".
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_;
    int port_ = 0;
};

}  // namespace game::app
