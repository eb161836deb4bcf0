"""Loading schema files.

A schema file is one JSON object for one owner namespace of the system:

    {
      "namespace": "Enum.Services.Player",      dotted, PascalCase parts
      "doc": "...",                               optional, becomes a comment
      "enums": [ ... ]                            a section; see parse_enums
    }

Loading is strict: duplicate keys, unknown keys, wrong types and broken rules are errors that name
the file and the place, so a slip in a reviewed schema fails the build instead of generating
something else. Each top-level list other than "namespace" and "doc" is a section with its own
parser in SECTIONS; a new kind of definition (message classes, configuration documents) adds its
parser there and its emitter reads `SchemaFile.section(name)`.
"""

import json
import os
from dataclasses import dataclass

from . import naming

INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1


class SchemaError(Exception):
    """A schema file that cannot be used."""


class _Context:
    def __init__(self, source):
        self.source = source

    def error(self, where, message):
        place = f"{self.source}: {where}" if where else self.source
        return SchemaError(f"{place}: {message}")


class Fields:
    """Typed access to the keys of one JSON object; `done()` rejects the keys nobody asked for."""

    def __init__(self, ctx, where, obj):
        if not isinstance(obj, dict):
            raise ctx.error(where, "expected an object")
        self.ctx, self.where, self._obj, self._seen = ctx, where, obj, set()

    def _get(self, key, kinds, required, default=None):
        self._seen.add(key)
        if key not in self._obj:
            if required:
                raise self.ctx.error(self.where, f'missing "{key}"')
            return default
        value = self._obj[key]
        # JSON true/false must not pass for numbers.
        if not isinstance(value, kinds) or (isinstance(value, bool) and bool not in _tuple(kinds)):
            raise self.ctx.error(self.where, f'"{key}" has the wrong type')
        return value

    def required(self, key, kinds):
        return self._get(key, kinds, True)

    def optional(self, key, kinds, default=None):
        return self._get(key, kinds, False, default)

    def done(self):
        unknown = sorted(set(self._obj) - self._seen)
        if unknown:
            raise self.ctx.error(self.where, "unknown key(s) " + ", ".join(f'"{k}"' for k in unknown))


def _tuple(kinds):
    return kinds if isinstance(kinds, tuple) else (kinds,)


@dataclass(frozen=True)
class EnumMember:
    name: str  # as declared, letter for letter
    value: int
    display: str  # display text


@dataclass(frozen=True)
class EnumDef:
    namespace: str  # dotted
    name: str
    doc: str
    members: tuple  # of EnumMember, ascending by value

    @property
    def qualified(self):
        return f"{self.namespace}.{self.name}"

    @property
    def cpp_name(self):
        return naming.cpp_qualified(self.namespace, self.name)


def parse_enums(ctx, namespace, items):
    """The "enums" section: a list of

        {"name": "Nationality", "doc": "...", "members": {"ENGLAND": 0, ...},
         "display": {"USA": "USA"}}

    Members are listed in ascending order of value; values are distinct 32-bit integers. A member's
    display text follows naming.display_text unless "display" gives another one.
    """
    if not isinstance(items, list):
        raise ctx.error("enums", "expected a list")
    result, names = [], set()
    for index, item in enumerate(items):
        f = Fields(ctx, f"enums[{index}]", item)
        name = f.required("name", str)
        where = f"enum {name}"
        f.where = where
        if not naming.PASCAL.match(name):
            raise ctx.error(where, "enumeration names are PascalCase")
        if name in names:
            raise ctx.error(where, "declared twice")
        names.add(name)
        doc = f.optional("doc", str, "")
        members = f.required("members", dict)
        display = f.optional("display", dict, {})
        f.done()
        if not members:
            raise ctx.error(where, "has no members")
        previous = None
        for member, value in members.items():
            if not naming.UPPER_SNAKE.match(member):
                raise ctx.error(where, f"member {member}: names are upper case words joined by '_'")
            if not isinstance(value, int) or isinstance(value, bool):
                raise ctx.error(where, f"member {member}: the value is no integer")
            if not INT32_MIN <= value <= INT32_MAX:
                raise ctx.error(where, f"member {member}: {value} is outside 32 bits")
            if previous is not None and value <= previous:
                raise ctx.error(where, f"member {member}: values must ascend ({value} after {previous})")
            previous = value
        for member, text in display.items():
            if member not in members:
                raise ctx.error(where, f"display text for {member}, which is no member")
            if not isinstance(text, str) or not text:
                raise ctx.error(where, f"display text for {member} must be a non-empty text")
            if text == naming.display_text(member):
                raise ctx.error(where, f"display text for {member} is what the rule gives anyway")
        result.append(EnumDef(
            namespace=namespace, name=name, doc=doc,
            members=tuple(EnumMember(m, v, display.get(m, naming.display_text(m)))
                          for m, v in members.items())))
    return tuple(result)


# Section name -> parser(ctx, namespace, value) returning a tuple of definitions.
SECTIONS = {"enums": parse_enums}


@dataclass(frozen=True)
class SchemaFile:
    path: str  # as given
    source: str  # path relative to the source root, for messages and banners
    stem: str  # file name without ".json": names the generated files
    namespace: str  # dotted
    doc: str
    sections: dict

    def section(self, name):
        return self.sections.get(name, ())

    @property
    def enums(self):
        return self.section("enums")

    @property
    def cpp_namespace(self):
        return naming.cpp_namespace(self.namespace)


def _object_without_duplicates(ctx):
    def hook(pairs):
        obj = {}
        for key, value in pairs:
            if key in obj:
                raise ctx.error("", f'key "{key}" appears twice')
            obj[key] = value
        return obj

    return hook


def load(path, source_root=None):
    """Reads and checks one schema file."""
    source = os.path.relpath(path, source_root) if source_root else path
    source = source.replace(os.sep, "/")
    ctx = _Context(source)
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f, object_pairs_hook=_object_without_duplicates(ctx))
    except json.JSONDecodeError as e:
        raise ctx.error(f"line {e.lineno} column {e.colno}", e.msg) from None
    except OSError as e:
        raise ctx.error("", e.strerror) from None
    f = Fields(ctx, "", data)
    namespace = f.required("namespace", str)
    if not all(naming.PASCAL.match(p) for p in namespace.split(".")):
        raise ctx.error("namespace", f"{namespace!r} is no dotted PascalCase name")
    doc = f.optional("doc", str, "")
    sections = {}
    for name, parser in SECTIONS.items():
        value = f.optional(name, list)
        if value is not None:
            sections[name] = parser(ctx, namespace, value)
    f.done()
    names = [d.name for defs in sections.values() for d in defs]
    twice = sorted({n for n in names if names.count(n) > 1})
    if twice:
        raise ctx.error("", "names declared twice: " + ", ".join(twice))
    stem = os.path.splitext(os.path.basename(path))[0]
    return SchemaFile(path=path, source=source, stem=stem, namespace=namespace, doc=doc,
                      sections=sections)
