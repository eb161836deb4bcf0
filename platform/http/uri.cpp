#include "platform/http/uri.h"

namespace platform::http {
namespace {

struct UriParts {
    std::optional<std::string_view> scheme;
    std::optional<std::string_view> authority;
    std::string_view path;
    std::optional<std::string_view> query;
    std::optional<std::string_view> fragment;
};

bool IsAlpha(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSchemeChar(char c) noexcept {
    return IsAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Length of the scheme at the start of `s`, or 0 when there is none.
std::size_t SchemeLength(std::string_view s) noexcept {
    if (s.empty() || !IsAlpha(s[0])) return 0;
    std::size_t i = 1;
    while (i < s.size() && IsSchemeChar(s[i])) ++i;
    return i < s.size() && s[i] == ':' ? i : 0;
}

UriParts Split(std::string_view s) {
    UriParts parts;
    if (const std::size_t n = SchemeLength(s); n > 0) {
        parts.scheme = s.substr(0, n);
        s.remove_prefix(n + 1);
    }
    if (const std::size_t hash = s.find('#'); hash != std::string_view::npos) {
        parts.fragment = s.substr(hash + 1);
        s = s.substr(0, hash);
    }
    if (const std::size_t question = s.find('?'); question != std::string_view::npos) {
        parts.query = s.substr(question + 1);
        s = s.substr(0, question);
    }
    if (s.starts_with("//")) {
        s.remove_prefix(2);
        const std::size_t slash = s.find('/');
        parts.authority = s.substr(0, slash);
        s = slash == std::string_view::npos ? std::string_view{} : s.substr(slash);
    }
    parts.path = s;
    return parts;
}

// Drops "." and ".." segments, with ".." removing the segment before it.
std::string RemoveDotSegments(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    const auto dropLastSegment = [&out] {
        const std::size_t slash = out.rfind('/');
        out.erase(slash == std::string::npos ? 0 : slash);
    };
    while (!in.empty()) {
        if (in.starts_with("../")) {
            in.remove_prefix(3);
        } else if (in.starts_with("./")) {
            in.remove_prefix(2);
        } else if (in.starts_with("/./")) {
            in.remove_prefix(2);
        } else if (in == "/.") {
            in = "/";
        } else if (in.starts_with("/../")) {
            in.remove_prefix(3);
            dropLastSegment();
        } else if (in == "/..") {
            in = "/";
            dropLastSegment();
        } else if (in == "." || in == "..") {
            in = {};
        } else {
            const std::size_t next = in.find('/', 1);
            const std::string_view segment = in.substr(0, next);
            out += segment;
            in.remove_prefix(segment.size());
        }
    }
    return out;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

bool IsAbsoluteUri(std::string_view uri) noexcept { return SchemeLength(uri) > 0; }

std::optional<std::string> ResolveUri(std::string_view base, std::string_view reference) {
    const UriParts b = Split(base);
    if (!b.scheme) return std::nullopt;
    const UriParts r = Split(reference);

    std::string_view scheme = *b.scheme;
    std::optional<std::string_view> authority = b.authority;
    std::optional<std::string_view> query = r.query;
    // The path's pieces, merged before the dot segments go when the
    // reference is relative to the base's directory.
    std::string_view directory;
    std::string_view path = r.path;
    bool basePath = false;  // the base's own path, kept as it is
    if (r.scheme) {
        scheme = *r.scheme;
        authority = r.authority;
    } else if (r.authority) {
        authority = r.authority;
    } else if (r.path.empty()) {
        path = b.path;
        basePath = true;
        if (!r.query) query = b.query;
    } else if (r.path.front() != '/') {
        if (b.authority && b.path.empty()) {
            directory = "/";
        } else if (const std::size_t slash = b.path.rfind('/'); slash != std::string_view::npos) {
            directory = b.path.substr(0, slash + 1);
        }
    }

    std::string out;
    out.reserve(base.size() + reference.size());
    out.append(scheme).push_back(':');
    if (authority) out.append("//").append(*authority);
    // Without a '.' there is no dot segment: most paths are appended as they are.
    if (basePath || (directory.find('.') == std::string_view::npos && path.find('.') == std::string_view::npos)) {
        out.append(directory).append(path);
    } else {
        std::string merged(directory);
        merged += path;
        out += RemoveDotSegments(merged);
    }
    if (query) out.append("?").append(*query);
    if (r.fragment) out.append("#").append(*r.fragment);
    return out;
}

std::optional<UriTarget> TargetOf(std::string_view uri) {
    const UriParts parts = Split(uri);
    if (!parts.scheme || !parts.authority) return std::nullopt;
    std::string_view host = *parts.authority;
    // The host never holds "@", the user information may.
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    if (host.starts_with('[')) {
        host = host.substr(1, host.find(']') - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return UriTarget{AsciiLower(*parts.scheme), AsciiLower(host)};
}

std::string WithoutUserInfo(std::string&& uri) {
    const UriParts parts = Split(uri);
    if (!parts.authority || parts.authority->find('@') == std::string_view::npos) return std::move(uri);
    return WithoutUserInfo(std::string_view(uri));
}

std::string WithoutUserInfo(std::string_view uri) {
    const UriParts parts = Split(uri);
    if (!parts.authority) return std::string(uri);
    // The host never holds "@", the user information may.
    const std::size_t at = parts.authority->rfind('@');
    if (at == std::string_view::npos) return std::string(uri);
    const std::size_t start = static_cast<std::size_t>(parts.authority->data() - uri.data());
    std::string out(uri.substr(0, start));
    out.append(uri.substr(start + at + 1));
    return out;
}

}  // namespace platform::http
