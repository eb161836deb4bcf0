/*
 * Answers questions about the device from the process environment, uname and the password
 * database. One table links each language to its name and locale codes, and every language lookup
 * goes through it. A bound DeviceInfo takes precedence over the desktop one, and within the
 * desktop one explicit settings and window locales come before the environment. Failed lookups end
 * in a fallback value, not an error.
 */
#include "engine/device/device_info.h"
#include "platform/text/case.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// Code slots a row does not fill are empty views, which the locale lookup skips.
struct LanguageEntry {
    SystemLanguage language;
    std::string_view name;
    // ISO 639 codes, old ones included ("iw", "in").
    std::array<std::string_view, 3> codes;
};

// A new SystemLanguage value needs a row here, or its name reads "Unknown" and no locale leads to
// it. Codes must be lower case, because the input is lowered before the comparison. UNKNOWN has no
// row on purpose of the fallbacks below.
constexpr LanguageEntry kLanguages[] = {
    {SystemLanguage::AFRIKAANS, "Afrikaans", {"af"}},
    {SystemLanguage::ARABIC, "Arabic", {"ar"}},
    {SystemLanguage::BASQUE, "Basque", {"eu"}},
    {SystemLanguage::BELARUSIAN, "Belarusian", {"be"}},
    {SystemLanguage::BULGARIAN, "Bulgarian", {"bg"}},
    {SystemLanguage::CATALAN, "Catalan", {"ca"}},
    {SystemLanguage::CHINESE, "Chinese", {"zh"}},
    {SystemLanguage::CROATIAN, "Croatian", {"hr"}},
    {SystemLanguage::CZECH, "Czech", {"cs"}},
    {SystemLanguage::DANISH, "Danish", {"da"}},
    {SystemLanguage::DUTCH, "Dutch", {"nl"}},
    {SystemLanguage::ENGLISH, "English", {"en"}},
    {SystemLanguage::ESTONIAN, "Estonian", {"et"}},
    {SystemLanguage::FAROESE, "Faroese", {"fo"}},
    {SystemLanguage::FINNISH, "Finnish", {"fi"}},
    {SystemLanguage::FRENCH, "French", {"fr"}},
    {SystemLanguage::GERMAN, "German", {"de"}},
    {SystemLanguage::GREEK, "Greek", {"el"}},
    {SystemLanguage::HEBREW, "Hebrew", {"he", "iw"}},
    {SystemLanguage::HINDI, "Hindi", {"hi"}},
    {SystemLanguage::HUNGARIAN, "Hungarian", {"hu"}},
    {SystemLanguage::ICELANDIC, "Icelandic", {"is"}},
    {SystemLanguage::INDONESIAN, "Indonesian", {"id", "in"}},
    {SystemLanguage::ITALIAN, "Italian", {"it"}},
    {SystemLanguage::JAPANESE, "Japanese", {"ja"}},
    {SystemLanguage::KOREAN, "Korean", {"ko"}},
    {SystemLanguage::LATVIAN, "Latvian", {"lv"}},
    {SystemLanguage::LITHUANIAN, "Lithuanian", {"lt"}},
    {SystemLanguage::NORWEGIAN, "Norwegian", {"no", "nb", "nn"}},
    {SystemLanguage::POLISH, "Polish", {"pl"}},
    {SystemLanguage::PORTUGUESE, "Portuguese", {"pt"}},
    {SystemLanguage::ROMANIAN, "Romanian", {"ro"}},
    {SystemLanguage::RUSSIAN, "Russian", {"ru"}},
    {SystemLanguage::SERBIAN, "Serbian", {"sr"}},
    {SystemLanguage::SLOVAK, "Slovak", {"sk"}},
    {SystemLanguage::SLOVENIAN, "Slovenian", {"sl"}},
    {SystemLanguage::SPANISH, "Spanish", {"es"}},
    {SystemLanguage::SWEDISH, "Swedish", {"sv"}},
    {SystemLanguage::THAI, "Thai", {"th"}},
    {SystemLanguage::TURKISH, "Turkish", {"tr"}},
    {SystemLanguage::UKRAINIAN, "Ukrainian", {"uk"}},
    {SystemLanguage::VIETNAMESE, "Vietnamese", {"vi"}},
};

// Tries HOME, then the user's password entry, then the current directory, so there is always some
// path to build on.
platform::fs::Path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return home;
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both must be checked.
    // The entry's strings lie in the buffer, so the path has to be built before this function
    // returns.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->pw_dir;
    }
    return ".";
}

// The folder an XDG variable names (only an absolute path counts), else the default under home.
platform::fs::Path XdgFolder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    // A relative value such as "data" is ignored and the folder under home is used.
    if (value != nullptr && value[0] == '/') return value;
    return HomeFolder() / underHome;
}

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.language == language) return entry.name;
    }
    return "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // Must come before the split below: "C.UTF-8" would be cut to "C", which matches no row and
    // would read as unknown.
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return SystemLanguage::ENGLISH;
    // The language is what comes before a territory, a code set or a modifier.
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    // "de_DE.UTF-8" is cut at the underscore to "de"; a name without a separator stays whole.
    // Longer words such as "german" are turned away here.
    if (code.empty() || code.size() > 3) return SystemLanguage::UNKNOWN;
    const std::string lower = platform::text::ToLowerInvariant(code);
    for (const LanguageEntry& entry : kLanguages) {
        for (std::string_view known : entry.codes) {
            if (!known.empty() && known == lower) return entry.language;
        }
    }
    return SystemLanguage::UNKNOWN;
}

SystemLanguage LanguageFromEnvironment(const std::function<const char*(const char*)>& get) {
    // A variable that is set but names no known language does not end the search; the next one is
    // tried.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = get(variable);
        if (value == nullptr) continue;
        // LANGUAGE may list several, most preferred first.
        std::string_view rest = value;
        // For "xx:pt_BR:en", "xx" is unknown, the rest becomes "pt_BR:en", and "pt_BR" gives
        // Portuguese. An empty value skips the loop.
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const SystemLanguage language = LanguageFromLocale(rest.substr(0, colon));
            if (language != SystemLanguage::UNKNOWN) return language;
            // Without a colon this was the last item, and an empty rest ends the loop. Adding 1 to
            // npos would wrap to 0 and repeat the same item forever.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    // Also reached when variables are set but none names a known language.
    return SystemLanguage::ENGLISH;
}

std::shared_ptr<const DeviceInfo> DeviceInfo::Current() {
    if (std::shared_ptr<const DeviceInfo> bound = DeviceInfoBinding::Get()) return bound;
    // Created only when no binding is found, then kept for the rest of the process.
    static const std::shared_ptr<const DeviceInfo> desktop = std::make_shared<DesktopDeviceInfo>();
    return desktop;
}

SystemLanguage DesktopDeviceInfo::Language() const {
    // The shared pointer keeps the source alive during the loop, even if it is unbound meanwhile.
    // When none of its locales is known, the environment decides.
    if (std::shared_ptr<const LocaleSource> window = LocaleSourceBinding::Get()) {
        for (const std::string& locale : window->PreferredLocales()) {
            const SystemLanguage language = LanguageFromLocale(locale);
            if (language != SystemLanguage::UNKNOWN) return language;
        }
    }
    return LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
}

std::string DesktopDeviceInfo::DeviceModel() const {
    utsname names{};
    if (::uname(&names) != 0) return "unknown";
    return names.machine;
}

std::string DesktopDeviceInfo::OperatingSystem() const {
    utsname names{};
    if (::uname(&names) != 0) return "unknown";
    // The first part is made a std::string because two character arrays cannot be joined with +.
    return std::string(names.sysname) + " " + names.release;
}

platform::fs::Path DesktopDeviceInfo::DataFolder() const {
    // A folder given in the settings is used as it stands; the application folder is appended only
    // to the XDG path.
    if (settings_.dataFolder) return *settings_.dataFolder;
    // With XDG_DATA_HOME unset, HOME "/home/user" and default settings, this gives
    // "/home/user/.local/share/kld_client".
    return XdgFolder("XDG_DATA_HOME", ".local/share") / settings_.applicationFolder;
}

platform::fs::Path DesktopDeviceInfo::CacheFolder() const {
    if (settings_.cacheFolder) return *settings_.cacheFolder;
    return XdgFolder("XDG_CACHE_HOME", ".cache") / settings_.applicationFolder;
}

}  // namespace engine
