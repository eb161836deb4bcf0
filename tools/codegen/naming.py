"""Naming rules shared by every emitter."""

import re

# Member names: upper-case words of letters and digits joined by single underscores.
UPPER_SNAKE = re.compile(r"[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)*\Z")
# Type names and namespace parts.
PASCAL = re.compile(r"[A-Z][A-Za-z0-9]*\Z")
# A C++ namespace of our own code, as the folders spell it ("game::framework::core::scene_type").
CPP_NAMESPACE = re.compile(r"[a-z][a-z0-9_]*(?:::[a-z][a-z0-9_]*)*\Z")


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


# Member names of message classes: a C++ identifier of letters and digits, as the services spell it
# (most PascalCase, a few lower-case first).
IDENTIFIER = re.compile(r"[A-Za-z][A-Za-z0-9]*\Z")
# A few members also have single underscores between letters or digits; none at either end, so
# the names generated code gives its locals (ending in "_") stay free.
MEMBER_NAME = re.compile(r"[A-Za-z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)*\Z")
# A class name, dotted for a class nested in another ("MatchCardEffectValues.SkillValuePair").
DOTTED_PASCAL = re.compile(r"[A-Z][A-Za-z0-9]*(?:\.[A-Z][A-Za-z0-9]*)*\Z")


def constant_name(member_name):
    """The key constant of a member: the name in upper case with "_" where a lower-case letter is
    followed by an upper-case one, and "_ID" ("ColorStart" gives "COLOR_START_ID", "ABTags"
    "ABTAGS_ID", "leagueId" "LEAGUE_ID_ID"); an underscore of the name stays one
    ("Freekick_Defenders" gives "FREEKICK_DEFENDERS_ID")."""
    return re.sub(r"(?<=[a-z])(?=[A-Z])", "_", member_name).upper() + "_ID"


def header_of(schema_source):
    """The include path of the header generated from a schema file: a schema at
    "<dir>/schema/<stem>.json" gives "<dir>/<stem>.h" (network/core/enums/schema/shared.json gives
    network/core/enums/shared.h). None when the file is not in a "schema" folder."""
    parts = schema_source.split("/")
    if len(parts) < 3 or parts[-2] != "schema" or not parts[-1].endswith(".json"):
        return None
    return "/".join(parts[:-2] + [parts[-1][: -len(".json")] + ".h"])
