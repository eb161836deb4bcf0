/*
 * Checks links before the platform opens them and builds encoded mail addresses. OpenUrl asks
 * Refusal for a reason: a non-empty one is logged and ends the call, otherwise the address goes to
 * the callback given at construction. ComposeMail encodes its parts and then passes through
 * OpenUrl too, so both ways share one check.
 */
#include "engine/device/link_opener.h"

#include "common/logging/logger.h"
#include "platform/text/case.h"

namespace engine {

namespace {

// Why the address is refused; empty when it may be opened.
std::string Refusal(std::string_view url) {
    for (char c : url) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below
        // 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "a link with a control character";
    }
    const std::size_t colon = url.find(':');
    // Without a colon the length is 0, so the scheme comes out empty, just as it does for ":x".
    const std::string scheme =
        platform::text::ToLowerInvariant(url.substr(0, colon == std::string_view::npos ? 0 : colon));
    if (scheme == "http" || scheme == "https" || scheme == "mailto") return {};
    if (scheme.empty()) return "a link without a scheme";
    // Only letters and the few scheme characters are shown of the scheme.
    for (char c : scheme) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!plain) return "a link with a malformed scheme";
    }
    return "a link with the scheme '" + scheme + "'";
}

}  // namespace

std::shared_ptr<LinkOpener> CurrentLinkOpener() { return LinkOpenerBinding::Require("No link opener is bound"); }

bool PlatformLinkOpener::OpenUrl(std::string_view url) {
    if (const std::string refusal = Refusal(url); !refusal.empty()) {
        common::logging::Logger::LogWarning("Refused to open " + refusal);
        return false;
    }
    return open_(std::string(url));
}

bool PlatformLinkOpener::ComposeMail(std::string_view recipient, std::string_view subject, std::string_view body) {
    return OpenUrl(MailtoAddress(recipient, subject, body));
}

std::string PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        // The range test keeps control and non-ASCII bytes encoded even when `keep` lists them.
        if (unreserved || (byte >= 0x20 && byte < 0x7F && keep.find(c) != std::string_view::npos)) {
            encoded += c;
        } else {
            encoded += '%';
            // The high four bits come first, so 0xC3 is written as "C3".
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string MailtoAddress(std::string_view recipient, std::string_view subject, std::string_view body) {
    return "mailto:" + PercentEncode(recipient, "@") + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}

}  // namespace engine
