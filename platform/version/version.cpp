/*
 * Parses, checks and prints version numbers of two to four components. Parsing splits the text,
 * counts the pieces and then reads each one, reporting a Failure instead of throwing. TryParse
 * turns any failure into nullopt, while Parse picks the exception by its kind. Both build the
 * result through the constructors, which check for negatives themselves.
 */
#include "platform/version/version.h"

#include <charconv>

#include "platform/errors/errors.h"

namespace platform::version {

namespace {

enum class Failure { None, Count, Format, Range };

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One component as an invariant integer: blanks around it and one sign allowed.
Failure ParseComponent(std::string_view s, int& value) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    // from_chars takes a minus but no plus, so the plus is removed here. "+-2" would then read as
    // -2, hence the extra check.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return Failure::Format;
    }
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Format goes before range: a component with trailing text is malformed even if its digits
    // overflow.
    if (s.empty() || end != s.data() + s.size() || ec == std::errc::invalid_argument) return Failure::Format;
    // On overflow from_chars leaves `value` unwritten, and the callers pass it uninitialized, so
    // `ec` has to be tested first. "-0" reads as 0 and passes.
    if (ec == std::errc::result_out_of_range || value < 0) return Failure::Range;
    return Failure::None;
}

// The component count is checked before any component is read.
Failure ParseParts(std::string_view text, int (&parts)[4], int& count) {
    std::string_view pieces[4];
    count = 0;
    for (std::size_t start = 0;;) {
        // Tested before storing, so a fifth piece is not written past the array.
        if (count == 4) return Failure::Count;
        const std::size_t dot = text.find('.', start);
        pieces[count++] = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (dot == std::string_view::npos) break;
        // After a trailing dot, `start` equals the text's size, which substr allows: "1." gives
        // "1" and an empty piece, later a format failure.
        start = dot + 1;
    }
    // Empty text still yields one empty piece, so it fails here on the count.
    if (count < 2) return Failure::Count;
    for (int i = 0; i < count; ++i) {
        if (const Failure f = ParseComponent(pieces[i], parts[i]); f != Failure::None) return f;
    }
    return Failure::None;
}

// Entries past `count` were not written, so the count selects the constructor and the missing
// components keep their -1.
Version FromParts(const int (&parts)[4], int count) {
    switch (count) {
        case 2: return Version(parts[0], parts[1]);
        case 3: return Version(parts[0], parts[1], parts[2]);
        default: return Version(parts[0], parts[1], parts[2], parts[3]);
    }
}

void Require(int component, const char* name) {
    if (component < 0) {
        throw errors::MakeArgumentOutOfRangeError(name, "Version's parameters must be greater than or equal to zero.");
    }
}

}  // namespace

Version::Version(int major, int minor) : major_(major), minor_(minor) {
    Require(major, "major");
    Require(minor, "minor");
}

// Delegating first means that the leftmost negative component is the one named in the error.
Version::Version(int major, int minor, int build) : Version(major, minor) {
    Require(build, "build");
    build_ = build;
}

Version::Version(int major, int minor, int build, int revision) : Version(major, minor, build) {
    Require(revision, "revision");
    revision_ = revision;
}

std::string Version::ToString() const {
    std::string out = std::to_string(major_) + '.' + std::to_string(minor_);
    if (build_ >= 0) {
        out += '.';
        out += std::to_string(build_);
        // Nested because a revision is set only by the constructor that also sets a build.
        if (revision_ >= 0) {
            out += '.';
            out += std::to_string(revision_);
        }
    }
    return out;
}

std::optional<Version> Version::TryParse(std::string_view text) {
    int parts[4];
    int count;
    if (ParseParts(text, parts, count) != Failure::None) return std::nullopt;
    return FromParts(parts, count);
}

Version Version::Parse(std::string_view text) {
    int parts[4];
    int count;
    const Failure failure = ParseParts(text, parts, count);
    if (failure == Failure::None) return FromParts(parts, count);
    if (failure == Failure::Count) {
        throw errors::MakeArgumentError("Version string portion was too short or too long.", "input");
    }
    if (failure == Failure::Format) throw errors::FormatError("Input string was not in a correct format.");
    // What remains is Failure::Range: "1.-2" and "1.2147483648" end here.
    throw errors::MakeArgumentOutOfRangeError(
        "version", "Version's parameters must be in the range of a non-negative 32-bit integer.");
}

}  // namespace platform::version
