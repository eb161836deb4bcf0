#pragma once
// Cleaning and checking of what the user types into name, e-mail and
// password fields before a screen sends it: trimming, length limits, a text
// the input must match or differ from, the mark of an over-long input, and
// for the password fields the fields' valid, invalid and empty looks with the
// localised errors. The screens call it on every edit and once more before
// they submit.
//
// Lengths count UTF-16 code units, as the input fields do; a cut never splits
// a surrogate pair. No input raises: every outcome is a state.
//
// Main thread only (the password fields and the localised texts).

#include <optional>
#include <string>
#include <string_view>

namespace game::toolkit::input_field {
class InputFieldValidator;
}

namespace game::shell::validation {

class UserValidation {
public:
    static constexpr int ARENA_NAME_MAX_LENGTH = 20;
    static constexpr int CLUBNAME_MAX_LENGTH = 16;
    static constexpr int NAME_MAX_LENGTH = 20;
    static constexpr int PASSWORD_MAX_LENGTH = 20;
    static constexpr int PASSWORD_MIN_LENGTH = 8;

    // Over the text of the field: hides the allowed part, paints the
    // overflow red.
    static constexpr std::string_view TRANSPARENT_TAG = "<color=#0000>";
    static constexpr std::string_view INVALID_TAG = "<color=#f04040>";

    // One check. Limits of 0 or less are no limits; the texts, when not
    // empty, are compared ignoring case. MinLength and the texts are checked
    // against the raw input, MaxLength against the cleaned one.
    struct ValidationSettings {
        int MaxLength = 0;
        int MinLength = 0;
        std::string MatchingString{};
        std::string MismatchingString{};
        // Set by the screens for e-mail fields; no check reads it yet.
        bool IsEmailCheck = false;
    };

    enum class UserInputValidation { CORRECT = 0, EMPTY = 1, TOO_LONG = 2, TOO_SHORT = 3, MISMATCH = 4 };

    struct ValidationResult {
        UserInputValidation state = UserInputValidation::EMPTY;
        std::string modifiedInput;
        // The overlay that marks an over-long input; empty otherwise.
        std::string highlightedInput;
    };

    struct PasswordFieldsResult {
        UserInputValidation passwordState = UserInputValidation::EMPTY;
        UserInputValidation repeatState = UserInputValidation::EMPTY;
        // The cleaned password.
        std::string modifiedInput;
        // One "*" per code unit of an over-long cleaned password; empty
        // otherwise.
        std::string highlightedInput;
    };

    UserValidation() = delete;

    // MaxLength 20 and nothing else.
    static const ValidationSettings& DefaultMaxLengthSettings();
    // The characters chat may carry: blank to U+00FF, and the line feed.
    static const std::string& ChatRegex();

    // Without zero-width spaces and the white space at the start, and at the
    // end too unless the field is being edited.
    static std::string ModifyUserInput(std::string_view userInput, bool isBeingEdited);

    static ValidationResult ValidateAndModifyUserInput(const std::optional<std::string>& userInput,
                                                       bool isBeingEdited,
                                                       const std::optional<ValidationSettings>& validationSettings);

    // Both inputs are cleaned as not being edited, whatever `isBeingEdited`
    // says. No settings count as empty settings.
    static PasswordFieldsResult UserInputValidatePasswordFields(
        const std::optional<std::string>& passwordFieldInput, const std::optional<std::string>& passwordRepeatInput,
        bool isBeingEdited, const std::optional<ValidationSettings>& validationSettings);

    // The password limits, matching the repeated password.
    static ValidationSettings PasswordDefaultSettings(std::string repeatPasswordString);

    // Checks both password fields and gives them their looks; true when both
    // may be submitted.
    static bool ValidatePasswordFields(toolkit::input_field::InputFieldValidator& passwordValidator,
                                       toolkit::input_field::InputFieldValidator& repeatPasswordValidator);
    // Checks the current password's field; false only when it is empty.
    static bool ValidateSinglePasswordField(toolkit::input_field::InputFieldValidator& passwordValidator);

    // The input without the characters outside the character class
    // `validRegex` ("[...]"); "" for a missing or empty input.
    static std::string RemoveRegexMismatch(const std::optional<std::string>& userInput, std::string_view validRegex);

    // Whether the text starts with `sStart` and ends with `sEnd`, the two
    // apart.
    static bool CheckBrackets(std::string_view str, std::string_view sStart, std::string_view sEnd);
    // The text between the brackets; the text itself when it has none.
    static std::string StripBrackets(std::string_view str, std::string_view sStart, std::string_view sEnd);
    static std::string WrapBrackets(std::string_view str, std::string_view sStartBracket,
                                    std::string_view sEndBracket);
};

}  // namespace game::shell::validation
