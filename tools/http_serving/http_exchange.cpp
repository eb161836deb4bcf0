/*
 * Turns the bytes of one connection into requests and builds the text of answers.
 * RequestReader::Next collects bytes in a buffer until a whole head is there, parses it, waits for
 * the announced body and then removes exactly that request. Bytes beyond it stay in the buffer for
 * the next call, which is how pipelined requests work. AnswerText is independent of the reader and
 * keeps no state.
 */
#include "tools/http_serving/http_exchange.h"

#include <algorithm>
#include <charconv>

namespace tools::http_serving {
namespace {

// Maps ASCII letters only and ignores the locale, which suits header names.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // A character to keep was found above, so the search from the end finds one too.
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
    // Sizes are compared first, so std::equal can't run past the end of `b`.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::vector<std::string> Request::Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const Header& header : headers) {
        if (SameName(header.name, name)) values.push_back(header.value);
    }
    return values;
}

RequestReader::Outcome RequestReader::Next(Request& request) {
    std::size_t headEnd;
    // A complete head left over from an earlier read is found at once, without waiting on the
    // stream.
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
        if (buffer_.size() > kMaxHead || !stream_.ReadMore(buffer_, idle_)) return Outcome::End;
    }

    request = Request{};
    // This view points into buffer_, so it must not be used once the buffer grows or is erased
    // below.
    const std::string_view head(buffer_.data(), headEnd);
    const std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    // The target lies between the first and the last space: in "GET /b HTTP/1.1" these are at 3
    // and 6, which gives "/b". A single space makes both equal and ends the connection.
    const std::size_t sp1 = requestLine.find(' ');
    const std::size_t sp2 = requestLine.rfind(' ');
    if (sp1 == std::string_view::npos || sp2 == sp1) return Outcome::End;
    request.method = requestLine.substr(0, sp1);
    request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    request.closeAfter_ = requestLine.substr(sp2 + 1) != "HTTP/1.1";
    std::size_t contentLength = 0;
    bool chunked = false;
    for (std::size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2; pos < head.size();) {
        std::size_t next = head.find("\r\n", pos);
        if (next == std::string_view::npos) next = head.size();
        const std::string_view line = head.substr(pos, next - pos);
        pos = next + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        Header header{std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))};
        if (SameName(header.name, "Content-Length") &&
            std::from_chars(header.value.data(), header.value.data() + header.value.size(), contentLength).ec !=
                std::errc{}) {
            // A length that can't be read or doesn't fit is pushed over the limit, so it is
            // refused below instead of counting as no body.
            contentLength = kMaxBody + 1;
        }
        if (SameName(header.name, "Transfer-Encoding")) chunked = true;
        if (SameName(header.name, "Connection") && SameName(header.value, "close")) request.closeAfter_ = true;
        request.headers.push_back(std::move(header));
    }
    // Decided before the body is awaited, so a refused body is not collected. The limit also keeps
    // the sum below small.
    if (chunked || contentLength > kMaxBody) return Outcome::Unsupported;
    const std::size_t total = headEnd + 4 + contentLength;
    while (buffer_.size() < total) {
        if (!stream_.ReadMore(buffer_, idle_)) return Outcome::End;
    }
    // The body is copied out before the erase removes it from the buffer.
    request.body = buffer_.substr(headEnd + 4, contentLength);
    buffer_.erase(0, total);
    return Outcome::Request;
}

std::string_view ReasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 413: return "Payload Too Large";
        case 426: return "Upgrade Required";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

std::string AnswerText(int status, const std::vector<Header>& headers, std::string_view body) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(ReasonPhrase(status)) + "\r\n";
    bool sized = false;
    for (const Header& header : headers) {
        out += header.name + ": " + header.value + "\r\n";
        sized = sized || SameName(header.name, "Content-Length") || SameName(header.name, "Transfer-Encoding");
    }
    // On a connection that stays open, the peer needs the length to know where the body ends.
    if (!sized) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    out += "\r\n";
    out += body;
    return out;
}

}  // namespace tools::http_serving
