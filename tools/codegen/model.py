"""Names across schema files: what a message schema's class and type names refer to.

A schema file sees its own definitions, then those of the files it imports (not transitively),
then the network bases of BUILTINS. A name is a declared name ("RangeInt", "Outer.Inner") or a
qualified one ("Message.Shared.RangeInt"); the file's own definitions shadow imported ones, and a
name two imported files declare must be qualified. Files are loaded once, imports following
imports, so the base chain of every class is known; every file loaded is reported to the build as
a dependency.
"""

import os
from dataclasses import dataclass, field

from . import naming, schema
from .schema import SchemaError

SCALAR_STORAGE = {
    "bool": "bool",
    "int8": "std::int8_t",
    "uint8": "std::uint8_t",
    "int16": "std::int16_t",
    "uint16": "std::uint16_t",
    "int32": "std::int32_t",
    "uint32": "std::uint32_t",
    "int64": "std::int64_t",
    "uint64": "std::uint64_t",
    "float": "float",
    "double": "double",
    "string": "std::optional<std::string>",
    "datetime": "::platform::time::DateTime",
    "bytes": "::common::reflection::Array<std::uint8_t>",
}
INTEGERS = {"int8": (-2**7, 2**7 - 1), "uint8": (0, 2**8 - 1), "int16": (-2**15, 2**15 - 1),
            "uint16": (0, 2**16 - 1), "int32": (-2**31, 2**31 - 1), "uint32": (0, 2**32 - 1),
            "int64": (-2**63, 2**63 - 1), "uint64": (0, 2**64 - 1)}
FLOATS = ("float", "double")

_BASE_NS = "network.core.message"
_REQUEST_METHODS = ("PatchOperations", "HasPatchOperations", "NumPatchOperations",
                    "MatchPatchOperation", "HasPatchOperation", "RemovePatchOperation",
                    "AddPatchOperation", "AddPatchOperationSet", "AddPatchOperationIncrement",
                    "HasPatchOperationSet", "HasPatchOperationIncrement",
                    "RemovePatchOperationSet", "RemovePatchOperationIncrement",
                    "ValidatePatchOperations")
# name -> (base, header, member names, keys, request)
_BUILTINS = {
    "NetworkMessageContent": (None, "network_message_content.h", ("Formula", "FieldNameOf",
                                                                  "SerializationIdOf"), (), False),
    "NetworkRequest": ("NetworkMessageContent", "network_request.h", _REQUEST_METHODS,
                       ("patchops",), True),
    "NetworkDatabaseRequest": ("NetworkRequest", "network_request.h",
                               ("Identifier", "GetIdentifier", "SetIdentifier"), ("id",), True),
    "NetworkConfigRequest": ("NetworkDatabaseRequest", "network_request.h", ("ABTags",),
                             ("abtags",), True),
    "NetworkResponse": ("NetworkMessageContent", "network_response.h", ("Timestamp", "Newest"),
                        ("ts",), False),
    "NetworkDatabaseResponse": ("NetworkResponse", "network_response.h",
                                ("Identifier", "GetIdentifier", "SetIdentifier"), ("id",), False),
    "NetworkConfigResponse": ("NetworkDatabaseResponse", "network_response.h", ("ABTags",),
                              ("abtags",), False),
}

# What generated code declares or uses inside a class; no member may take these names.
RESERVED = frozenset({
    "SerializeJson", "Validate", "ValidatePatchOperationSelection", "SerializationIdToFieldName",
    "FieldNameToSerializationId", "Desc", "GetClassDesc", "AssertNoNull", "InitializeDefaults",
    "GetPairFirst", "GetPairSecond", "SetPairFirst", "SetPairSecond", "kPairFirst", "kPairSecond",
    "AppendError", "container", "appendError", "type", "selection",
})


@dataclass(eq=False)
class EnumInfo:
    name: str
    namespace: str
    include: str
    cpp_name: str = None  # a hand-written type's own C++ name ("cpp")
    definition: object = None  # schema.EnumDef of a generated enumeration

    @property
    def cpp(self):
        return self.cpp_name or naming.cpp_qualified(self.namespace, self.name.replace(".", "::"))


@dataclass(eq=False)
class ClassInfo:
    name: str  # declared name, dotted when nested
    namespace: str
    origin: str  # "builtin", "handwritten", "generated", "derived"
    include: str = None  # header that defines it
    base_name: str = None
    scope: object = None  # FileScope the names of its definition resolve in
    definition: object = None  # schema.ClassDef of a generated class
    derived: object = None  # ClassInfo of the hand-written class deriving from a generated one
    derived_from: object = None  # for "derived": the generated class
    builtin_members: tuple = ()
    builtin_keys: tuple = ()
    builtin_request: bool = False
    cpp_name: str = None  # a hand-written type's own C++ name ("cpp")
    _base: object = field(default=None, repr=False)
    _resolving: bool = field(default=False, repr=False)

    @property
    def cpp(self):
        if self.cpp_name:
            return self.cpp_name
        if self.origin == "generated":
            return naming.cpp_qualified(self.namespace, self.defined_name)
        return naming.cpp_qualified(self.namespace, self.name.replace(".", "::"))

    @property
    def defined_name(self):
        """The C++ name a generated class is defined under in its namespace. A nested class "A.B"
        is defined at namespace level as A_B, and A declares B as its alias: the base clause of
        A (its pair adapter) can then name B before A is complete."""
        return self.name.replace(".", "_")

    @property
    def declarable(self):
        """Can be declared ahead in its namespace (otherwise headers include its header)."""
        return self.origin != "builtin" and not self.nested and self.cpp_name is None

    @property
    def short_name(self):
        return self.name.rsplit(".", 1)[-1]

    @property
    def nested(self):
        return "." in self.name

    @property
    def qualified(self):
        return f"{self.namespace}.{self.name}"

    def base(self):
        """The base class; None for NetworkMessageContent."""
        if self.origin == "builtin":
            return BUILTIN_CLASSES[self.base_name] if self.base_name else None
        if self.origin == "derived":
            return self.derived_from
        if self._base is None:
            if self._resolving:
                raise self.scope.error(f"class {self.name}", "derives from itself")
            self._resolving = True
            target = self.scope.lookup(self.base_name, f"class {self.name}: base")
            self._resolving = False
            if not isinstance(target, ClassInfo):
                raise self.scope.error(f"class {self.name}", f"base {self.base_name} is no class")
            self._base = target
            target.chain()  # rejects cycles
        return self._base

    def chain(self):
        """This class and its bases, nearest first."""
        out, c, seen = [], self, set()
        while c is not None:
            if id(c) in seen:
                raise c.scope.error(f"class {c.name}", "derives from itself")
            seen.add(id(c))
            out.append(c)
            c = c.base()
        return out

    @property
    def generated(self):
        return self.origin == "generated"

    @property
    def config(self):
        return self.generated and self.definition.config

    def is_request(self):
        return any(c.builtin_request for c in self.chain())

    def has_patch_check(self):
        """Declares or inherits a virtual ValidatePatchOperationSelection."""
        return any(c.builtin_request or (c.generated and c.declares_patch_check())
                   for c in self.chain())

    def declares_patch_check(self):
        d = self.definition
        return (self.generated and not d.config
                and any(m.has_rule or m.increment_minimum is not None for m in d.members))

    def may_fail_validation(self, _seen=None):
        """Whether Validate of an object of this class can report anything. Classes written by
        hand and network bases held as members (their run-time class may be any) can; a
        generated class can when it or a generated base has a rule, counting the nested
        validation that configuration classes do by default."""
        if self.origin != "generated":
            return True
        seen = set() if _seen is None else _seen
        if id(self) in seen:
            return False  # the cycle adds nothing the other members do not
        seen.add(id(self))
        for c in self.chain():
            if not c.generated:
                if c.origin == "builtin":
                    continue  # the network bases have no rules of their own
                return True
            for m in c.definition.members:
                if m.has_rule:
                    return True
                if m.validate is None and c.config:
                    t = c.scope.resolve_type(m.type, f"class {c.name}: member {m.name}")
                    nested = t.element if t.container else t
                    if nested.kind == "record" and nested.target.may_fail_validation(seen):
                        return True
        return False

    def has_assert_no_null(self):
        return any(c.config for c in self.chain())

    def abstract(self):
        return self.generated and self.definition.abstract

    def pair_types(self):
        """(first, second) storage types of the pair this class declares; None without one."""
        d = self.definition
        if not self.generated or not d.pair:
            return None
        return tuple(self.member_type(n).storage() for n in d.pair)

    def inherited_pairs(self):
        return [c.pair_types() for c in self.chain()[1:] if c.pair_types()]

    def all_member_names(self):
        names = set()
        for c in self.chain():
            names.update(c.builtin_members)
            if c.generated:
                names.update(m.name for m in c.definition.members)
        return names

    def all_keys(self):
        keys = set()
        for c in self.chain():
            keys.update(c.builtin_keys)
            if c.generated:
                keys.update(m.key for m in c.definition.members)
        return keys

    def member(self, name):
        """The member of this generated class or of a generated base; None when unknown."""
        for c in self.chain():
            if c.generated:
                for m in c.definition.members:
                    if m.name == name:
                        return m, c
        return None

    def member_type(self, name):
        m, owner = self.member(name)
        return owner.scope.resolve_type(m.type, f"class {owner.name}: member {m.name}")

    def record_target(self):
        """The class a member naming this one holds: the hand-written derived class when there
        is one."""
        return self.derived or self


@dataclass(frozen=True, eq=False)
class Type:
    kind: str  # a scalar keyword, "enum", "record", "array", "list"
    element: object = None  # Type of an array or list
    target: object = None  # EnumInfo or ClassInfo

    def storage(self):
        if self.kind in SCALAR_STORAGE:
            return SCALAR_STORAGE[self.kind]
        if self.kind == "enum":
            return self.target.cpp
        if self.kind == "record":
            return f"std::shared_ptr<{self.target.cpp}>"
        alias = "Array" if self.kind == "array" else "List"
        return f"::common::reflection::{alias}<{self.element.storage()}>"

    def has_list(self):
        return self.kind == "list" or (self.element is not None and self.element.has_list())

    def declared(self):
        """The declared type for the description when the storage type does not say it (a list
        somewhere inside); None otherwise."""
        if not self.has_list():
            return None
        return self._declared()

    def _declared(self):
        if self.kind in ("array", "list"):
            tag = "ArrayOf" if self.kind == "array" else "ListOf"
            return f"::common::reflection::{tag}<{self.element._declared()}>"
        return self.storage()

    @property
    def container(self):
        return self.kind in ("array", "list")

    @property
    def nullable(self):
        return self.kind in ("string", "bytes", "record", "array", "list")

    @property
    def number(self):
        return self.kind in INTEGERS or self.kind in FLOATS

    def records(self):
        """Every class this type refers to."""
        if self.kind == "record":
            return [self.target]
        if self.element is not None:
            return self.element.records()
        return []

    def enums(self):
        if self.kind == "enum":
            return [self.target]
        if self.element is not None:
            return self.element.enums()
        return []


BUILTIN_CLASSES = {
    name: ClassInfo(name=name, namespace=_BASE_NS, origin="builtin",
                    include=f"network/core/message/{header}", base_name=base,
                    builtin_members=members, builtin_keys=keys, builtin_request=request)
    for name, (base, header, members, keys, request) in _BUILTINS.items()
}


class FileScope:
    """One loaded schema file and the names it sees."""

    def __init__(self, universe, schema_file):
        self.universe, self.file = universe, schema_file
        self.header = naming.header_of(schema_file.source)
        self.own = {}  # declared name -> info
        self.imports = []  # FileScope
        for e in schema_file.enums:
            self._declare(e.name, EnumInfo(e.name, e.namespace, self.header, definition=e))
        for h in schema_file.handwritten:
            if h.kind == "enum":
                self._declare(h.name, EnumInfo(h.name, h.namespace, h.include, h.cpp))
            else:
                self._declare(h.name, ClassInfo(name=h.name, namespace=h.namespace,
                                                origin="handwritten", include=h.include,
                                                base_name=h.base, scope=self, cpp_name=h.cpp))
        for c in schema_file.classes:
            info = ClassInfo(name=c.name, namespace=c.namespace, origin="generated",
                             include=self.header, base_name=c.base, scope=self, definition=c)
            self._declare(c.name, info)
            if c.derived:
                if c.derived.name in self.own:
                    raise self.error(f"class {c.name}", f"{c.derived.name} is declared twice")
                info.derived = ClassInfo(name=c.derived.name, namespace=c.namespace,
                                         origin="derived", include=c.derived.include, scope=self,
                                         derived_from=info)
                self._declare(c.derived.name, info.derived)
        if schema_file.classes and self.header is None:
            raise self.error("", 'a message schema lives in a folder named "schema"')

    def _declare(self, name, info):
        if name in BUILTIN_CLASSES:
            raise self.error(name, "is the name of a network base class")
        self.own[name] = info

    def error(self, where, message):
        place = f"{self.file.source}: {where}" if where else self.file.source
        return SchemaError(f"{place}: {message}")

    def _match(self, scope, name):
        if name in scope.own:
            return scope.own[name]
        for info in scope.own.values():
            if f"{info.namespace}.{info.name}" == name:
                return info
        return None

    def lookup(self, name, where):
        """The class or enumeration `name` names, seen from this file."""
        found = self._match(self, name)
        if found is not None:
            return found
        hits = [h for h in (self._match(s, name) for s in self.imports) if h is not None]
        hits = list({id(h): h for h in hits}.values())
        if len(hits) > 1:
            places = ", ".join(f"{h.namespace}.{h.name}" for h in hits)
            raise self.error(where, f"{name} is ambiguous ({places}); qualify it")
        if hits:
            return hits[0]
        if name in BUILTIN_CLASSES:
            return BUILTIN_CLASSES[name]
        raise self.error(where, f"unknown type {name}")

    def resolve_type(self, parsed, where):
        if isinstance(parsed, tuple):
            kind, inner = parsed
            element = self.resolve_type(inner, where)
            if kind == "array" and element.kind == "uint8":
                raise self.error(where, 'an array of bytes is "bytes"')
            return Type(kind, element=element)
        if parsed in SCALAR_STORAGE:
            return Type(parsed)
        target = self.lookup(parsed, where)
        if isinstance(target, EnumInfo):
            return Type("enum", target=target)
        return Type("record", target=target.record_target())


class Universe:
    """Every schema file loaded for one run, each once."""

    def __init__(self, source_root):
        self.source_root = source_root or "."
        self.scopes = {}  # absolute path -> FileScope

    def load(self, path):
        path = os.path.abspath(path)
        if path in self.scopes:
            return self.scopes[path]
        scope = FileScope(self, schema.load(path, self.source_root))
        self.scopes[path] = scope
        for rel in scope.file.imports:
            target = os.path.join(self.source_root, rel)
            if not os.path.exists(target):
                raise scope.error("imports", f"{rel} does not exist")
            scope.imports.append(self.load(target))
        return scope

    def paths(self):
        return sorted(self.scopes)
