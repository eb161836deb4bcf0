"""Naming rules shared by every emitter."""

import re

# Member names: upper-case words of letters and digits joined by single underscores.
UPPER_SNAKE = re.compile(r"[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)*\Z")
# Type names and namespace parts.
PASCAL = re.compile(r"[A-Z][A-Za-z0-9]*\Z")


def display_text(member_name):
    """The display text of an enumeration member: each word between underscores keeps its first
    character and lower-cases the rest, and the words are joined ("DAYS_SINCE_TEAM_TRAINING" gives
    "DaysSinceTeamTraining", "SHAPE_1" gives "Shape1")."""
    return "".join(word[:1] + word[1:].lower() for word in member_name.split("_"))


def cpp_namespace(dotted):
    """C++ spelling of a dotted namespace of the schema ("Enum.Services.Player")."""
    return "::".join(dotted.split("."))


def cpp_qualified(dotted_namespace, name):
    """Fully qualified C++ name, rooted at the global namespace."""
    return "::" + cpp_namespace(dotted_namespace) + "::" + name
