/*
 * Cleans text typed into input fields and sorts it into states such as empty, too short, too long,
 * mismatching or correct. Validation first cleans the input, then tests its length, and compares
 * it with required or forbidden texts last. The maximum is applied to the cleaned text, while the
 * minimum and the comparisons use the raw one. The password methods build on the same steps and
 * turn the states into themes and messages on two fields. The remaining helpers filter characters
 * by a bracketed set and add or remove brackets.
 */
#include "game/shell/validation/user_validation.h"

#include <cstddef>

#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "network/config/translation/config_utils.h"
#include "platform/text/utf.h"
#include "platform/text/white_space.h"
#include "platform/unicode/case_mapping.h"

namespace game::shell::validation {

namespace {

using State = UserValidation::UserInputValidation;
using Settings = UserValidation::ValidationSettings;
using toolkit::input_field::InputFieldValidator;

// Unicode does not class this character as white space, so the trims would leave it in place;
// ModifyUserInput() removes it separately. In UTF-8 it takes three bytes.
constexpr std::string_view ZERO_WIDTH_SPACE = "\u200B";

// Counts UTF-16 units, not bytes: "é" counts as one, an emoji outside the basic plane as two.
// Limits and the cut in Highlight() use the same unit and must stay in step.
std::size_t Length(std::string_view text) { return platform::text::Utf16Length(text); }

// A limit of zero or less means no limit. Testing that first also keeps a negative limit from
// turning into a huge number in the cast. The limit itself is allowed: with 20, a length of 20 is
// neither above nor below.
bool IsAbove(std::size_t length, int limit) { return limit > 0 && length > static_cast<std::size_t>(limit); }
bool IsBelow(std::size_t length, int limit) { return limit > 0 && length < static_cast<std::size_t>(limit); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return platform::unicode::ToLower(a) == platform::unicode::ToLower(b);
}

// Returns a view into `text`, which must outlive it. `next` runs ahead of `pos`, so the first
// character that is not white space is still included.
std::string_view TrimStart(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        char32_t cp = 0;
        platform::text::NextCodePoint(text, next, cp);
        // A malformed byte reads as U+FFFD, which is no white space.
        if (!platform::text::IsUnicodeWhiteSpace(cp)) break;
        pos = next;
    }
    return text.substr(pos);
}

// The overlay of an over-long text: the allowed part hidden, the rest red.
std::string Highlight(std::string_view text, int maxLength) {
    // Callers come here only after IsAbove(), so the limit is positive and the text longer than
    // it. The prefix is measured in UTF-16 units, but the rest is cut at the prefix's size in
    // bytes. With a limit of 3, "hello" becomes the transparent tag, "hel", the invalid tag and
    // "lo".
    const std::string_view allowed = platform::text::Utf16Prefix(text, static_cast<std::size_t>(maxLength));
    std::string highlighted(UserValidation::TRANSPARENT_TAG);
    highlighted.append(allowed);
    highlighted.append(UserValidation::INVALID_TAG);
    highlighted.append(text.substr(allowed.size()));
    return highlighted;
}

// The raw input against the texts it must match and must differ from.
State CompareTexts(std::string_view rawInput, const Settings& settings) {
    // An empty text in the settings switches its comparison off, so with both empty every input is
    // CORRECT.
    if (!settings.MatchingString.empty() && !EqualsIgnoringCase(rawInput, settings.MatchingString))
        return State::MISMATCH;
    if (!settings.MismatchingString.empty() && EqualsIgnoringCase(rawInput, settings.MismatchingString))
        return State::MISMATCH;
    return State::CORRECT;
}

}  // namespace

const UserValidation::ValidationSettings& UserValidation::DefaultMaxLengthSettings() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const ValidationSettings settings{.MaxLength = 20};
    return settings;
}

const std::string& UserValidation::ChatRegex() {
    // The outer brackets are part of the value; RemoveRegexMismatch() accepts a set in this form
    // and strips them before negating it.
    static const std::string regex = "[\u0020-\u00FF\n]";
    return regex;
}

std::string UserValidation::ModifyUserInput(std::string_view userInput, bool isBeingEdited) {
    // Zero-width spaces go first, so that none shields white space behind it
    // from the trim. One is dropped as soon as its last byte arrives, so the
    // malformed bytes around a removed one never join into another.
    std::string cleaned;
    cleaned.reserve(userInput.size());
    for (const char byte : userInput) {
        cleaned.push_back(byte);
        // Checking after every byte also catches a character completed by a removal. From the
        // bytes E2 80, E2 80 8B, 8B the middle three go first, then the last byte completes
        // another with the first two, and nothing is left.
        if (cleaned.ends_with(ZERO_WIDTH_SPACE)) cleaned.resize(cleaned.size() - ZERO_WIDTH_SPACE.size());
    }
    // White space at the end is kept during editing, or a space between two words could never be
    // typed: "ab " stays as it is while edited and becomes "ab" afterwards. The view points into
    // `cleaned`, so it is copied before returning.
    const std::string_view trimmed =
        isBeingEdited ? TrimStart(cleaned) : platform::text::TrimUnicodeWhiteSpace(cleaned);
    return std::string(trimmed);
}

// A missing input and one that cleans to nothing return the result's initial state. Without
// settings any other input is CORRECT. With settings the first failing test decides, so an
// over-long text is reported as TOO_LONG even if it also mismatches.
UserValidation::ValidationResult UserValidation::ValidateAndModifyUserInput(
    const std::optional<std::string>& userInput, bool isBeingEdited,
    const std::optional<ValidationSettings>& validationSettings) {
    ValidationResult result;
    if (!userInput) return result;
    result.modifiedInput = ModifyUserInput(*userInput, isBeingEdited);
    // Cleaning took white space at the start, so nothing is left of an input
    // of white space.
    if (result.modifiedInput.empty()) return result;
    if (!validationSettings) {
        result.state = State::CORRECT;
        return result;
    }
    const ValidationSettings& settings = *validationSettings;
    if (IsAbove(Length(result.modifiedInput), settings.MaxLength)) {
        result.highlightedInput = Highlight(result.modifiedInput, settings.MaxLength);
        result.state = State::TOO_LONG;
    } else if (IsBelow(Length(*userInput), settings.MinLength)) {
        result.state = State::TOO_SHORT;
    } else {
        result.state = CompareTexts(*userInput, settings);
    }
    return result;
}

UserValidation::PasswordFieldsResult UserValidation::UserInputValidatePasswordFields(
    const std::optional<std::string>& passwordFieldInput, const std::optional<std::string>& passwordRepeatInput,
    bool /*isBeingEdited*/, const std::optional<ValidationSettings>& validationSettings) {
    PasswordFieldsResult result;
    // A missing password makes any repeat that is present a mismatch, even an empty one. Further
    // down, a password that is merely empty after cleaning mismatches only with a repeat that has
    // something left.
    if (!passwordFieldInput) {
        if (passwordRepeatInput) result.repeatState = State::MISMATCH;
        return result;
    }
    const std::string& password = *passwordFieldInput;
    result.modifiedInput = ModifyUserInput(password, false);
    const std::string repeat = passwordRepeatInput ? ModifyUserInput(*passwordRepeatInput, false) : std::string();
    if (result.modifiedInput.empty()) {
        if (!repeat.empty()) result.repeatState = State::MISMATCH;
        return result;
    }
    const ValidationSettings settings = validationSettings.value_or(ValidationSettings{});

    // A repeat of one character is still being typed.
    if (Length(repeat) < 2) {
        result.repeatState = State::EMPTY;
    } else if (settings.MatchingString.empty() || EqualsIgnoringCase(settings.MatchingString, password)) {
        const bool forbidden =
            !settings.MismatchingString.empty() && EqualsIgnoringCase(settings.MismatchingString, password);
        result.repeatState = forbidden ? State::MISMATCH : State::CORRECT;
    } else {
        result.repeatState = State::MISMATCH;
    }

    const std::size_t length = Length(result.modifiedInput);
    if (IsAbove(length, settings.MaxLength)) {
        // The overlay is made of one asterisk per counted unit, so it has the password's length
        // without showing its characters, and the cut falls exactly at the limit.
        result.highlightedInput = Highlight(std::string(length, '*'), settings.MaxLength);
        result.passwordState = State::TOO_LONG;
    } else if (IsBelow(Length(password), settings.MinLength)) {
        result.passwordState = State::TOO_SHORT;
    } else {
        result.passwordState = CompareTexts(password, settings);
    }
    return result;
}

// An empty `repeatPasswordString` turns the comparison off and leaves just the length limits.
UserValidation::ValidationSettings UserValidation::PasswordDefaultSettings(std::string repeatPasswordString) {
    return ValidationSettings{.MaxLength = PASSWORD_MAX_LENGTH,
                              .MinLength = PASSWORD_MIN_LENGTH,
                              .MatchingString = std::move(repeatPasswordString)};
}

bool UserValidation::ValidatePasswordFields(InputFieldValidator& passwordValidator,
                                            InputFieldValidator& repeatPasswordValidator) {
    using shell::localization::LocalizationManager;
    const PasswordFieldsResult result =
        UserInputValidatePasswordFields(passwordValidator.Text(), repeatPasswordValidator.Text(), false,
                                        PasswordDefaultSettings(repeatPasswordValidator.Text()));

    bool valid = false;
    // Both switches run on every call, so each field gets its own look. The result is true only if
    // both pass: a matching pair that is too short marks the repeat as valid, yet the second
    // switch returns false.
    switch (result.repeatState) {
        case State::MISMATCH:
            repeatPasswordValidator.FieldUnvalidated(LocalizationManager::Term("error/content/password_mismatch"));
            break;
        case State::EMPTY:
            repeatPasswordValidator.SetFieldThemeToEmpty();
            break;
        default:
            repeatPasswordValidator.FieldValidated();
            valid = true;
            break;
    }

    switch (result.passwordState) {
        case State::TOO_SHORT:
            passwordValidator.FieldUnvalidated(toolkit::basics::StringExtensions::InsertParameters(
                LocalizationManager::Term("error/field/password_too_short"), PASSWORD_MIN_LENGTH));
            return false;
        case State::TOO_LONG:
            passwordValidator.FieldUnvalidated(LocalizationManager::Term("general/generic_too_long"),
                                               result.highlightedInput);
            return false;
        case State::EMPTY:
            passwordValidator.SetFieldThemeToEmpty();
            return false;
        default:
            // A mismatch is the repeat field's to show.
            passwordValidator.FieldValidated();
            return valid;
    }
}

bool UserValidation::ValidateSinglePasswordField(InputFieldValidator& passwordValidator) {
    // Only an input with nothing left after cleaning fails here; the length states are not
    // reported, and the field counts as validated. The empty argument means there is no repeat to
    // compare with.
    const ValidationResult result =
        ValidateAndModifyUserInput(passwordValidator.Text(), true, PasswordDefaultSettings(std::string()));
    if (result.state == State::EMPTY) {
        passwordValidator.SetFieldThemeToEmpty();
        return false;
    }
    passwordValidator.FieldValidated();
    return true;
}

std::string UserValidation::RemoveRegexMismatch(const std::optional<std::string>& userInput,
                                                std::string_view validRegex) {
    if (!userInput || userInput->empty()) return std::string();
    // Turns the allowed set into its complement: both "[a-z]" and "a-z" give "[^a-z]", which
    // matches the characters to take out.
    const std::string pattern = "[^" + StripBrackets(validRegex, "[", "]") + "]";
    return Config::ConfigUtils::RemoveRegexMismatch(userInput, pattern, "validRegex");
}

bool UserValidation::CheckBrackets(std::string_view str, std::string_view sStart, std::string_view sEnd) {
    // The size test keeps the two marks from overlapping, so a lone "|" is not taken as wrapped in
    // "|" and "|". It also ensures that the subtraction in StripBrackets() cannot wrap below zero.
    return str.size() >= sStart.size() + sEnd.size() && str.starts_with(sStart) && str.ends_with(sEnd);
}

std::string UserValidation::StripBrackets(std::string_view str, std::string_view sStart, std::string_view sEnd) {
    // Removes one pair at most: "[[a]]" gives "[a]" and "[]" gives an empty string. Text lacking
    // either mark comes back unchanged.
    if (!CheckBrackets(str, sStart, sEnd)) return std::string(str);
    return std::string(str.substr(sStart.size(), str.size() - sStart.size() - sEnd.size()));
}

std::string UserValidation::WrapBrackets(std::string_view str, std::string_view sStartBracket,
                                         std::string_view sEndBracket) {
    // Adds the marks without looking for existing ones, so "[a]" becomes "[[a]]"; StripBrackets()
    // with the same marks undoes it.
    std::string wrapped(sStartBracket);
    wrapped.append(str);
    wrapped.append(sEndBracket);
    return wrapped;
}

}  // namespace game::shell::validation
