// Reads any bytes as what a user typed: the first byte picks the limits, the
// rest is a password and its repeat (split at the first NUL). Both checks
// always give one of the states, clean the input of zero-width spaces and
// leading white space, and mark an over-long input at a code-point boundary,
// so no surrogate pair is split in what they give back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/shell/validation/user_validation.h"
#include "platform/text/utf.h"
#include "platform/text/white_space.h"

namespace {

using game::shell::validation::UserValidation;
using State = UserValidation::UserInputValidation;
using Settings = UserValidation::ValidationSettings;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool IsState(State state) { return state >= State::CORRECT && state <= State::MISMATCH; }

void CheckCleaned(std::string_view cleaned) {
    Check(cleaned.find("\u200B") == std::string_view::npos);
    std::size_t pos = 0;
    char32_t cp = 0;
    if (platform::text::NextCodePoint(cleaned, pos, cp)) Check(!platform::text::IsUnicodeWhiteSpace(cp));
}

// The overlay is the transparent tag, a prefix of `marked` within the limit,
// the red tag and the rest; the cut lies between code points, so the two
// parts take as many units as the whole.
void CheckHighlight(std::string_view highlighted, std::string_view marked, int maxLength) {
    const std::string_view open = UserValidation::TRANSPARENT_TAG;
    const std::string_view red = UserValidation::INVALID_TAG;
    Check(highlighted.substr(0, open.size()) == open);
    const std::string_view body = highlighted.substr(open.size());
    Check(body.size() == marked.size() + red.size());
    std::size_t cut = marked.size() + 1;
    for (std::size_t at = 0; at <= marked.size(); ++at) {
        if (marked.substr(0, at) == body.substr(0, at) && body.substr(at, red.size()) == red &&
            body.substr(at + red.size()) == marked.substr(at)) {
            cut = at;
            break;
        }
    }
    Check(cut <= marked.size());
    const std::string_view allowed = marked.substr(0, cut);
    const std::string_view rest = marked.substr(cut);
    Check(platform::text::Utf16Length(allowed) <= static_cast<std::size_t>(maxLength));
    Check(platform::text::Utf16Length(allowed) + platform::text::Utf16Length(rest) ==
          platform::text::Utf16Length(marked));
}

void CheckInput(const std::optional<std::string>& input, bool editing, const std::optional<Settings>& settings) {
    const auto result = UserValidation::ValidateAndModifyUserInput(input, editing, settings);
    Check(IsState(result.state));
    CheckCleaned(result.modifiedInput);
    if (result.state == State::TOO_LONG) {
        CheckHighlight(result.highlightedInput, result.modifiedInput, settings->MaxLength);
    } else {
        Check(result.highlightedInput.empty());
    }
}

void CheckPasswords(const std::optional<std::string>& password, const std::optional<std::string>& repeat,
                    const std::optional<Settings>& settings) {
    const auto result = UserValidation::UserInputValidatePasswordFields(password, repeat, false, settings);
    Check(IsState(result.passwordState) && IsState(result.repeatState));
    CheckCleaned(result.modifiedInput);
    if (result.passwordState == State::TOO_LONG) {
        const std::string stars(platform::text::Utf16Length(result.modifiedInput), '*');
        CheckHighlight(result.highlightedInput, stars, settings->MaxLength);
    } else {
        Check(result.highlightedInput.empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int limits = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = bytes.find('\0');
    const std::string password(bytes.substr(0, split));
    const std::optional<std::string> repeat =
        split == std::string_view::npos ? std::nullopt : std::optional<std::string>(bytes.substr(split + 1));

    // Limits of 0 to 15 units, from the low and high bits; the repeat as the
    // text to match, the password as the one to differ from.
    Settings settings;
    settings.MaxLength = limits & 0x0F;
    settings.MinLength = limits >> 4;
    settings.MatchingString = repeat.value_or(std::string());
    const std::optional<Settings> none;
    for (const bool editing : {false, true}) {
        CheckInput(password, editing, settings);
        CheckInput(password, editing, none);
        CheckInput(repeat, editing, UserValidation::PasswordDefaultSettings(password));
    }
    CheckPasswords(password, repeat, settings);
    CheckPasswords(password, repeat, none);
    CheckPasswords(password, repeat, UserValidation::PasswordDefaultSettings(repeat.value_or(std::string())));
    return 0;
}
