"""Naming rules shared by every emitter."""

import re

# Member names: upper-case words of letters and digits joined by single underscores.
UPPER_SNAKE = re.compile(r"[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)*\Z")
# Type names and namespace parts.
PASCAL = re.compile(r"[A-Z][A-Za-z0-9]*\Z")

CPP_KEYWORDS = frozenset("""
    alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
    co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
    extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
    nullptr operator or or_eq private protected public register reinterpret_cast requires return
    short signed sizeof static static_assert static_cast struct switch template this thread_local
    throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while
    xor xor_eq
""".split())


def display_text(member_name):
    """The display text of an enumeration member: each word between underscores keeps its first
    character and lower-cases the rest, and the words are joined ("DAYS_SINCE_TEAM_TRAINING" gives
    "DaysSinceTeamTraining", "SHAPE_1" gives "Shape1")."""
    return "".join(word[:1] + word[1:].lower() for word in member_name.split("_"))


def snake_case(pascal):
    """File-name form of a PascalCase name ("SocialLeague" gives "social_league"); a run of capitals
    stays one word ("VKDAccount" gives "vkd_account")."""
    s = re.sub(r"([A-Z]+)([A-Z][a-z])", r"\1_\2", pascal)
    s = re.sub(r"([a-z0-9])([A-Z])", r"\1_\2", s)
    return s.lower()


def cpp_namespace(dotted):
    """C++ spelling of a dotted namespace of the schema ("Enum.Services.Player")."""
    return "::".join(dotted.split("."))


def cpp_qualified(dotted_namespace, name):
    """Fully qualified C++ name, rooted at the global namespace."""
    return "::" + cpp_namespace(dotted_namespace) + "::" + name
