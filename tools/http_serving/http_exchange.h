#pragma once
// HTTP/1.1 on one connection, server side: requests read one after another
// (bodies sized by Content-Length only) and answers written whole.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/http_serving/loopback_server.h"

namespace tools::http_serving {

struct Header {
    std::string name;
    std::string value;
    friend bool operator==(const Header&, const Header&) = default;
};

// Header names compare without case.
bool SameName(std::string_view a, std::string_view b);

struct Request {
    std::string method;
    std::string target;
    std::vector<Header> headers;  // in the order received
    std::string body;

    // Values of `name` (case-insensitive), in order.
    std::vector<std::string> Values(std::string_view name) const;
    bool Has(std::string_view name) const { return !Values(name).empty(); }
    // The target without its query.
    std::string_view Path() const { return std::string_view(target).substr(0, target.find('?')); }
    // Whether the connection ends after the answer (HTTP/1.0 or "Connection: close").
    bool CloseAfter() const { return closeAfter_; }

private:
    friend class RequestReader;
    bool closeAfter_ = false;
};

// Reads the requests of one connection in turn.
class RequestReader {
public:
    enum class Outcome {
        Request,      // one was read
        End,          // the peer left, an error, idle too long, stopping, or a request line that is no HTTP
        Unsupported,  // a chunked or oversized body: answer kNotImplemented and end
    };
    static constexpr std::size_t kMaxHead = 64 * 1024;
    static constexpr std::size_t kMaxBody = 16 * 1024 * 1024;

    // Gives up after `idle` without bytes.
    RequestReader(ByteStream& stream, std::chrono::milliseconds idle) : stream_(stream), idle_(idle) {}

    Outcome Next(Request& request);

private:
    ByteStream& stream_;
    const std::chrono::milliseconds idle_;
    std::string buffer_;
};

// The answer to a request the reader does not support; the connection ends after it.
inline constexpr std::string_view kNotImplemented =
    "HTTP/1.1 501 Not Implemented\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// "OK" for 200 and the like; "Status" for codes without a phrase here.
std::string_view ReasonPhrase(int status);

// A whole answer: status line, `headers` in order (repeats kept) and `body`;
// Content-Length is added unless a header sets it or Transfer-Encoding.
std::string AnswerText(int status, const std::vector<Header>& headers, std::string_view body);

}  // namespace tools::http_serving
