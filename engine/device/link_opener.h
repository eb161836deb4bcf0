#pragma once
// Opening links and the mail composer.
//
// Links come from scene data and server texts, so only http, https and
// mailto addresses are handed to the platform; anything else (a file:
// address, a custom scheme, text with control characters) is refused with
// one WARNING line that names the scheme, never the address. A mail becomes
// a mailto: address whose parts are percent-encoded (UTF-8 bytes), so no
// part can add a header or end the address early.
//
// The application binds the process's opener; tests bind a recording one.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/singleton/binding.h"

namespace engine {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // Answers whether the platform took the address.
    virtual bool OpenUrl(std::string_view url) = 0;
    virtual bool ComposeMail(std::string_view recipient, std::string_view subject, std::string_view body) = 0;
};
using LinkOpenerBinding = common::singleton::Binding<LinkOpener>;

// The bound opener; InvalidOperationError when none is bound (a wiring fault).
std::shared_ptr<LinkOpener> CurrentLinkOpener();

// The checks above in front of the platform's own opener.
class PlatformLinkOpener final : public LinkOpener {
public:
    using Open = std::function<bool(const std::string& url)>;

    explicit PlatformLinkOpener(Open open) : open_(std::move(open)) {}

    bool OpenUrl(std::string_view url) override;
    bool ComposeMail(std::string_view recipient, std::string_view subject, std::string_view body) override;

private:
    Open open_;
};

// Every byte but the unreserved ones (letters, digits, "-._~") and those in
// `keep` as %XX.
std::string PercentEncode(std::string_view text, std::string_view keep = {});
// "mailto:" + recipient ("@" kept) + "?subject=" + subject + "&body=" + body.
std::string MailtoAddress(std::string_view recipient, std::string_view subject, std::string_view body);

}  // namespace engine
