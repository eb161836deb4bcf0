#pragma once
// What the client asks of the device: the system language, the model and
// operating-system texts, and the folders for data and caches.
//
// The language comes from the window backend's preferred locales while a
// window is open (a bound LocaleSource), else from the environment:
// LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the first that is set and names a
// known language ("C" and "POSIX" read as English, as does an environment
// with none of them).
//
// The application binds the process's DeviceInfo; without one a desktop
// DeviceInfo with the default settings answers. Tests bind their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/singleton/binding.h"
#include "platform/fs/file_system.h"

namespace engine {

// The device's languages the client tells apart (its own list, not a wire value).
enum class SystemLanguage : std::int32_t {
    UNKNOWN = 0,
    AFRIKAANS,
    ARABIC,
    BASQUE,
    BELARUSIAN,
    BULGARIAN,
    CATALAN,
    CHINESE,
    CROATIAN,
    CZECH,
    DANISH,
    DUTCH,
    ENGLISH,
    ESTONIAN,
    FAROESE,
    FINNISH,
    FRENCH,
    GERMAN,
    GREEK,
    HEBREW,
    HINDI,
    HUNGARIAN,
    ICELANDIC,
    INDONESIAN,
    ITALIAN,
    JAPANESE,
    KOREAN,
    LATVIAN,
    LITHUANIAN,
    NORWEGIAN,
    POLISH,
    PORTUGUESE,
    ROMANIAN,
    RUSSIAN,
    SERBIAN,
    SLOVAK,
    SLOVENIAN,
    SPANISH,
    SWEDISH,
    THAI,
    TURKISH,
    UKRAINIAN,
    VIETNAMESE,
};

// "German" for GERMAN; "Unknown" for UNKNOWN.
std::string_view LanguageName(SystemLanguage language);
// The language of a locale name ("de_DE.UTF-8", "pt-BR", "sv", "C"); UNKNOWN
// for one it does not know or an empty one.
SystemLanguage LanguageFromLocale(std::string_view locale);
// The language the environment names (see above); `get` reads a variable
// (null or empty when it is not set).
SystemLanguage LanguageFromEnvironment(const std::function<const char*(const char*)>& get);

// The window backend's preferred locales, most preferred first.
class LocaleSource {
public:
    virtual ~LocaleSource() = default;
    virtual std::vector<std::string> PreferredLocales() const = 0;
};
using LocaleSourceBinding = common::singleton::Binding<const LocaleSource>;

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    virtual SystemLanguage Language() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual platform::fs::Path DataFolder() const = 0;
    virtual platform::fs::Path CacheFolder() const = 0;

    static std::shared_ptr<const DeviceInfo> Current();
};
using DeviceInfoBinding = common::singleton::Binding<const DeviceInfo>;

// The desktop's answers: the language as above, the machine ("x86_64") and
// the system with its release ("Linux 6.1.0") from uname, and the
// application's folder under XDG_DATA_HOME and XDG_CACHE_HOME (by default
// ~/.local/share and ~/.cache) unless the application gives folders.
class DesktopDeviceInfo final : public DeviceInfo {
public:
    struct Settings {
        std::string applicationFolder = "kld_client";
        std::optional<platform::fs::Path> dataFolder;
        std::optional<platform::fs::Path> cacheFolder;
    };

    DesktopDeviceInfo() : DesktopDeviceInfo(Settings()) {}
    explicit DesktopDeviceInfo(Settings settings) : settings_(std::move(settings)) {}

    SystemLanguage Language() const override;
    std::string DeviceModel() const override;
    std::string OperatingSystem() const override;
    platform::fs::Path DataFolder() const override;
    platform::fs::Path CacheFolder() const override;

private:
    Settings settings_;
};

}  // namespace engine
