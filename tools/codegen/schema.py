"""Loading schema files.

A schema file is one JSON object for one owner namespace of the system:

    {
      "namespace": "Enum.Services.Player",      dotted, PascalCase parts
      "doc": "...",                               optional, becomes a comment
      "imports": ["network/core/enums/schema/shared.json"],
                                                  optional: schema files (paths from the source
                                                  root) whose names this file uses
      "request_validation": "plain",              optional: how the file's request classes validate
                                                  when they do not say ("validation" of
                                                  parse_classes); "patch" when left out
      "cpp_namespace": "game::framework::core::scene_type",
                                                  optional, for files of enumerations only: the C++
                                                  namespace of code of our own, in place of the one
                                                  made from "namespace"
      "enums": [ ... ]                            a section; see parse_enums
      "classes": [ ... ]                          a section; see parse_classes
      "handwritten": [ ... ]                      a section; see parse_handwritten
      "routings": [ ... ]                         a section; see parse_routings
      "wire_classes": [ ... ]                     a section; see parse_wire_classes
      "wire_calls": [ ... ]                       a section; see parse_wire_calls
    }

Loading is strict: duplicate keys, unknown keys, wrong types and broken rules are errors that name
the file and the place, so a slip in a reviewed schema fails the build instead of generating
something else. Each top-level list other than "namespace" and "doc" is a section with its own
parser in SECTIONS; a new kind of definition (message classes, configuration documents) adds its
parser there and its emitter reads `SchemaFile.section(name)`.
"""

import json
import os
import re
from dataclasses import dataclass, replace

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
    cpp_namespace: str = None  # the file's "cpp_namespace", when it gives one

    @property
    def qualified(self):
        return f"{self.namespace}.{self.name}"

    @property
    def cpp_name(self):
        if self.cpp_namespace:
            return f"::{self.cpp_namespace}::{self.name}"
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


_SCALARS = frozenset({"bool", "int8", "uint8", "int16", "uint16", "int32", "uint32", "int64",
                      "uint64", "float", "double", "string", "datetime", "bytes"})
_TYPE_TOKEN = re.compile(r"\s*(array<|list<|>|[A-Za-z][A-Za-z0-9]*(?:\.[A-Za-z][A-Za-z0-9]*)*)")


def parse_type(text):
    """A member type as written in a schema, as a nested tuple: ("array", t), ("list", t), or a
    name (a scalar keyword or a class or enumeration name, dotted when qualified or nested). None
    when `text` is no type."""
    tokens, pos = [], 0
    text = text.strip()
    while pos < len(text):
        m = _TYPE_TOKEN.match(text, pos)
        if not m:
            return None
        tokens.append(m.group(1))
        pos = m.end()

    def one(i):
        if i >= len(tokens):
            return None, i
        tok = tokens[i]
        if tok in ("array<", "list<"):
            inner, j = one(i + 1)
            if inner is None or j >= len(tokens) or tokens[j] != ">":
                return None, j
            return (tok[:-1], inner), j + 1
        if tok == ">":
            return None, i
        return tok, i + 1

    result, end = one(0)
    return result if result is not None and end == len(tokens) else None


def _decimal(text):
    """True for a decimal number as the services' tables write bounds ("0", "-1", "0.1", "1E-05")."""
    return isinstance(text, str) and re.fullmatch(r"-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?", text) is not None


@dataclass(frozen=True)
class MemberDef:
    name: str  # property name, letter for letter
    key: str  # JSON key (serialization id)
    type: object  # parse_type result
    type_text: str
    constant: str  # name of the key constant
    doc: str
    default: object  # _NO_DEFAULT, or the schema's value (None: explicitly absent)
    json_text: bool
    required: bool
    minimum: object  # bound text or None
    range: object  # (low, high) texts or None
    required_elements: bool
    element_minimum: object
    validate: object  # True, False, or None when not given (configuration records: True)
    patch: bool  # a SET selecting the member runs its rule
    increment_minimum: object  # bound text or None
    secret: bool = False  # holds a credential
    prefill: object = None  # PrefillDef or None

    @property
    def has_rule(self):
        return bool(self.required or self.minimum is not None or self.range is not None
                    or self.required_elements or self.element_minimum is not None or self.validate)


@dataclass(frozen=True)
class PrefillDef:
    key: object  # member name of the element class, None for a counted pre-fill
    values: object  # tuple of enumeration member names, ALL_VALUES, or None
    count: object  # int or None
    refill_keys: bool  # AssertNoNull refills with the keys instead of key 0 in every slot


ALL_VALUES = "all"


class _NoDefault:
    def __repr__(self):
        return "no default"


NO_DEFAULT = _NoDefault()


@dataclass(frozen=True)
class DerivedDef:
    name: str
    include: str


@dataclass(frozen=True)
class DocumentDef:
    name: str  # the document name ("AccountConfig")
    service: str  # "config" or "vkdaccount": the service that serves it
    public: bool  # read without an access token
    log_content: bool  # the fetch logs the response content


DOCUMENT_SERVICES = ("config", "vkdaccount")


@dataclass(frozen=True)
class ClassDef:
    namespace: str  # dotted
    name: str  # dotted for a nested class
    doc: str
    base: str  # name of the base class
    abstract: bool
    derived: object  # DerivedDef or None
    text_name: str  # in rule texts, look-up errors and the description
    validation: object  # "plain", "patch" or None (by the base: "patch" for requests)
    pair: object  # (first, second) member names or None
    init_hook: bool
    config: bool
    members: tuple  # of MemberDef
    document: object = None  # DocumentDef of a document response, None otherwise
    key_constants: tuple = ()  # (constant, key) pairs that no member uses

    @property
    def short_name(self):
        return self.name.rsplit(".", 1)[-1]


@dataclass(frozen=True)
class HandwrittenDef:
    namespace: str
    name: str  # dotted for a nested type
    kind: str  # "class" or "enum"
    include: str
    base: object  # class: name of its base class
    doc: str
    cpp: object = None  # the fully qualified C++ name when not made from the namespace


_KEY_RULE = "a key is a non-empty text without quotes, backslashes or control characters"


def _is_key(text):
    return isinstance(text, str) and bool(text) and not any(ord(c) < 0x20 or c in '"\\' for c in text)


def _member(ctx, where, item):
    f = Fields(ctx, where, item)
    name = f.required("name", str)
    f.where = where = f"{where} ({name})"
    if not naming.MEMBER_NAME.match(name):
        raise ctx.error(where, "member names are letters and digits, starting with a letter, "
                               "with single underscores between them")
    key = f.required("key", str)
    if not _is_key(key):
        raise ctx.error(where, _KEY_RULE)
    type_text = f.required("type", str)
    parsed = parse_type(type_text)
    if parsed is None:
        raise ctx.error(where, f"{type_text!r} is no type")
    constant = f.optional("constant", str, naming.constant_name(name))
    if not naming.UPPER_SNAKE.match(constant) or not constant.endswith("_ID"):
        raise ctx.error(where, f"constant {constant!r}: upper case words ending in _ID")
    doc = f.optional("doc", str, "")
    default = f.optional("default", (str, int, float, bool, type(None)), NO_DEFAULT)
    json_text = f.optional("json_text", bool, False)
    required = f.optional("required", bool, False)
    minimum = f.optional("min", str)
    bounds = f.optional("range", list)
    required_elements = f.optional("required_elements", bool, False)
    element_minimum = f.optional("element_min", str)
    validate = f.optional("validate", bool)
    patch = f.optional("patch", bool)
    increment_minimum = f.optional("increment_min", str)
    secret = f.optional("secret", bool, False)
    prefill = f.optional("prefill", dict)
    f.done()
    if prefill is not None:
        prefill = _prefill(ctx, where, prefill)
        if default is not NO_DEFAULT:
            raise ctx.error(where, 'either "prefill" or "default"')
    if secret and not (parsed in ("string", "bytes")
                       or (isinstance(parsed, tuple) and parsed[1] == "string")):
        raise ctx.error(where, '"secret" is for texts, bytes and arrays or lists of texts')
    for label, text in (("min", minimum), ("element_min", element_minimum),
                        ("increment_min", increment_minimum)):
        if text is not None and not _decimal(text):
            raise ctx.error(where, f'"{label}" {text!r} is no number')
    if bounds is not None:
        if len(bounds) != 2 or not all(_decimal(b) for b in bounds):
            raise ctx.error(where, '"range" is two numbers as texts, ["0", "1"]')
        if float(bounds[0]) > float(bounds[1]):
            raise ctx.error(where, '"range" runs from the lower bound to the upper one')
        bounds = tuple(bounds)
    if minimum is not None and bounds is not None:
        raise ctx.error(where, 'either "min" or "range"')
    if required and (minimum is not None or bounds is not None) and not isinstance(parsed, tuple):
        raise ctx.error(where, '"required" goes without saying beside a length rule; with a count '
                               'rule it is for arrays and lists')
    has_rule = (required or minimum is not None or bounds is not None or required_elements
                or element_minimum is not None or validate)
    if patch is not None and not has_rule:
        raise ctx.error(where, '"patch" without a rule')
    return MemberDef(name=name, key=key, type=parsed, type_text=type_text, constant=constant,
                     doc=doc, default=default, json_text=json_text, required=required,
                     minimum=minimum, range=bounds, required_elements=required_elements,
                     element_minimum=element_minimum, validate=validate,
                     patch=has_rule if patch is None else patch,
                     increment_minimum=increment_minimum, secret=secret, prefill=prefill)


def _prefill(ctx, where, obj):
    """The "prefill" of a member: keys or a count."""
    f = Fields(ctx, f"{where}: prefill", obj)
    key = f.optional("key", str)
    values = f.optional("values", (list, str))
    count = f.optional("count", int)
    refill_keys = f.optional("refill_keys", bool, False)
    f.done()
    if count is not None:
        if key is not None or values is not None or refill_keys:
            raise ctx.error(where, 'a "prefill" has either "count" or "key" and "values"')
        if count < 1:
            raise ctx.error(where, f'"prefill": count {count} is below 1')
        return PrefillDef(key=None, values=None, count=count, refill_keys=False)
    if key is None or values is None:
        raise ctx.error(where, 'a "prefill" has "count", or "key" and "values"')
    if isinstance(values, str):
        if values != ALL_VALUES:
            raise ctx.error(where, f'"prefill": "values" is a list of members or "{ALL_VALUES}"')
    else:
        if not values:
            raise ctx.error(where, '"prefill": the list of values is empty')
        if not all(isinstance(v, str) for v in values):
            raise ctx.error(where, '"prefill": the values are enumeration member names')
        values = tuple(values)
    return PrefillDef(key=key, values=values, count=None, refill_keys=refill_keys)


def _named_entries(ctx, section, items, label, namespace, name_rule):
    """The entries of a list section, each as (fields, name, where, namespace): the name is a
    dotted PascalCase name and the namespace (the file's unless the entry names its own) a dotted
    PascalCase path."""
    if not isinstance(items, list):
        raise ctx.error(section, "expected a list")
    for index, item in enumerate(items):
        f = Fields(ctx, f"{section}[{index}]", item)
        name = f.required("name", str)
        where = f"{label} {name}"
        f.where = where
        if not naming.DOTTED_PASCAL.match(name):
            raise ctx.error(where, name_rule)
        ns = f.optional("namespace", str, namespace)
        if not all(naming.PASCAL.match(p) for p in ns.split(".")):
            raise ctx.error(where, f"namespace {ns!r} is no dotted PascalCase name")
        yield f, name, where, ns


def parse_classes(ctx, namespace, items):
    """The "classes" section: generated message (and configuration) classes, each

        {
          "name": "ColorGradientRotated",   PascalCase; "Outer.Inner" for a class nested in the
                                            generated class Outer of the same file (declared after
                                            it); the C++ class is Outer::Inner, an alias of
                                            Outer_Inner, which is defined at namespace level so
                                            that Outer's pair may name it
          "namespace": "Message.Shared",    optional: another namespace than the file's
          "doc": "...",
          "base": "NetworkResponse",        optional, NetworkMessageContent when left out: a network
                                            base (NetworkRequest, NetworkDatabaseRequest,
                                            NetworkConfigRequest, NetworkResponse,
                                            NetworkDatabaseResponse, NetworkConfigResponse), a
                                            generated class (declared earlier in the file, or
                                            imported), a hand-written class ("handwritten")
          "abstract": false,                a protected constructor; the description cannot create it
          "derived": {"name": "DateTimeDuration", "include": "network/core/messages/date_time_duration.h"},
                                            the hand-written class (same namespace) that derives from
                                            this one and adds rules; members that name this class hold
                                            the derived one, so readers create it
          "text_name": "...",               optional: the name in rule texts, look-up errors and the
                                            description (the last part of "name" by default)
          "validation": "patch",            "patch": a request whose non-empty patch operations narrow
                                            validation to what they select; "plain": every rule runs.
                                            By default the file's "request_validation" for requests,
                                            "plain" otherwise
          "pair": ["Min", "Max"],           optional: IPair over these two members (own or inherited);
                                            a class may declare one beside one it inherits
          "init_hook": true,                the constructor ends with InitializeDefaults(), written by
                                            hand, for defaults that the schema cannot state
          "config": true,                   a configuration class: its writer writes the members
                                            of a generated configuration base first, then its own
                                            (the description adds a document's base keys), no key
                                            maps and no patch check, AssertNoNull(), and the
                                            defaults "" for texts, empty arrays and new sections
          "document": {"name": "AccountConfig", "service": "config", "public": false,
                       "log_content": true},
                                            a configuration document: only on a configuration
                                            class whose base is NetworkConfigResponse and whose
                                            name is the document name followed by "Response".
                                            "service" is "config" or "vkdaccount"; "public" (read
                                            without a token) is false and "log_content" true unless
                                            given. The class gets its request twin <name>Request
                                            (base NetworkConfigRequest; the same members, rules,
                                            pair, key constants and doc; its own name in the
                                            texts), declared right after it. The documents
                                            emitter (kld_generate_documents) makes the accessor
                                            <name> over the framework's ConfigDocument, with the
                                            document constants, the value members and the picker
                                            <name>Extensions::<name> (emitters/documents.py)
          "key_constants": {"MAINTENANCE_ACTIONS_ID": "maintenanceactions"},
                                            optional: key constants that no member uses
          "members": [ ... ]                in declaration order, see below
        }

    A member:

        {
          "name": "Rotation",               as the services spell it
          "key": "rotation",                the JSON key, never derived
          "type": "double",                 bool, int8, uint8, int16, uint16, int32, uint32, int64,
                                            uint64, float, double, string, datetime, bytes (Base64),
                                            an enumeration or class name (dotted to qualify it:
                                            "Enum.Shared.TranslationLanguage"), array<T>, list<T>
          "constant": "ROTATION_ID",        optional: the key constant when the rule of
                                            naming.constant_name gives another
          "doc": "...",
          "default": 5,                     optional: the constructor's value: a number, true/false, a
                                            text, an enumeration member name, "new" (a record),
                                            "empty" (an array or list), null (absent: turns a
                                            configuration default off)
          "json_text": true,                the text holds JSON text (the JSONString mark)
          "required": true,                 text, record, array or list: "... is null" when absent
          "min": "0",                       number: value below it fails; text or array: absent or a
                                            length (UTF-16 units) or count below it fails
          "range": ["0", "360"],            the same with both bounds inclusive
          "required_elements": true,        each absent element fails ("[i]' is null")
          "element_min": "1",               each element (number, or length of a text) below it fails,
                                            an absent text element too
          "validate": true,                 a present record, or each present record element, runs
                                            its own Validate. In a configuration class this is the
                                            default for records and arrays or lists of records;
                                            false turns it off
          "prefill": {"key": "Type", "values": ["BOOSTER", "MATCH"]},
                                            configuration class, array or list of a non-abstract
                                            configuration class: the constructor makes one new
                                            element per value (enumeration member names of the
                                            key member, own or inherited, of the element class,
                                            repeats allowed; "all": every member in ascending
                                            value order), each by its own constructor and then
                                            given its key. AssertNoNull replaces an absent value by
                                            as many new elements keeping their constructor's key
                                            (0), or, with "refill_keys": true, by the constructor's
                                            list; then completes each element. {"count": 12}: that
                                            many new elements, the same in AssertNoNull. A present
                                            value of any length is left as it is, and a read value
                                            replaces the default whole. Not beside "default"
          "patch": false,                   a SET selecting the key does not run the rules (by
                                            default it does whenever the member has a rule)
          "increment_min": "1",             an INCREMENT selecting the key fails below this value
          "secret": true                    a credential (password, token, key, signature, receipt):
                                            texts, bytes, arrays or lists of texts. The description
                                            marks the member (MemberDesc::secret), so every class
                                            that holds it (common::reflection::HoldsSecrets) keeps its
                                            content out of the send layer's log lines; what is
                                            written on the wire does not change
        }

    Bounds are texts, written into the rule texts exactly as given. A count or length rule and
    element rules on one member combine: an absent array fails the count rule and ends there;
    otherwise every element is checked. An array or list may have "required" beside its count rule
    ("min" or "range"): an absent value then reports the count text and then the null text, a
    present one that is too short or too long the count text only, and element rules run on a
    present value as before; a SET selecting the key checks the same. On other members "required"
    beside a bound is refused.
    """
    result = []
    for f, name, where, ns in _named_entries(ctx, "classes", items, "class", namespace,
                                             "class names are PascalCase, dotted for nested classes"):
        doc = f.optional("doc", str, "")
        base = f.optional("base", str, "NetworkMessageContent")
        abstract = f.optional("abstract", bool, False)
        derived = f.optional("derived", dict)
        text_name = f.optional("text_name", str, name.rsplit(".", 1)[-1])
        validation = f.optional("validation", str)
        pair = f.optional("pair", list)
        init_hook = f.optional("init_hook", bool, False)
        config = f.optional("config", bool, False)
        document = f.optional("document", dict)
        key_constants = f.optional("key_constants", dict, {})
        members = f.required("members", list)
        f.done()
        if derived is not None:
            d = Fields(ctx, f"{where}: derived", derived)
            derived = DerivedDef(d.required("name", str), d.required("include", str))
            d.done()
            if not naming.PASCAL.match(derived.name):
                raise ctx.error(where, "the derived class name is PascalCase")
        if validation not in (None, "plain", "patch"):
            raise ctx.error(where, '"validation" is "plain" or "patch"')
        if config and validation == "patch":
            raise ctx.error(where, "configuration classes validate plainly")
        parsed = tuple(_member(ctx, f"{where}: members[{i}]", m) for i, m in enumerate(members))
        seen_names, seen_keys, seen_constants = set(), set(), set()
        for m in parsed:
            for label, value, seen in (("member", m.name, seen_names), ("key", m.key, seen_keys),
                                       ("constant", m.constant, seen_constants)):
                if value in seen:
                    raise ctx.error(where, f"{label} {value!r} declared twice")
                seen.add(value)
            if m.name == name.rsplit(".", 1)[-1]:
                raise ctx.error(where, f"member {m.name} has the name of its class")
        key_constants = _key_constants(ctx, where, key_constants, parsed)
        if pair is not None:
            if (len(pair) != 2 or not all(isinstance(p, str) for p in pair) or pair[0] == pair[1]):
                raise ctx.error(where, '"pair" names two different members')
            pair = tuple(pair)
        if document is not None:
            document = _document(ctx, where, document, name, base, config, derived)
        result.append(ClassDef(namespace=ns, name=name, doc=doc, base=base, abstract=abstract,
                               derived=derived, text_name=text_name, validation=validation,
                               pair=pair, init_hook=init_hook, config=config, members=parsed,
                               document=document, key_constants=key_constants))
        if document is not None:
            twin = f"{document.name}Request"
            result.append(replace(result[-1], name=twin, base="NetworkConfigRequest",
                                  text_name=twin, document=None))
    return tuple(result)


def _key_constants(ctx, where, constants, members):
    """The "key_constants" of a class as (constant, key) pairs, checked against its members."""
    taken_constants = {m.constant for m in members}
    taken_keys = {m.key for m in members}
    out = []
    for constant, key in constants.items():
        if not naming.UPPER_SNAKE.match(constant) or not constant.endswith("_ID"):
            raise ctx.error(where, f"key constant {constant!r}: upper case words ending in _ID")
        if not _is_key(key):
            raise ctx.error(where, f"key constant {constant}: {_KEY_RULE}")
        if constant in taken_constants:
            raise ctx.error(where, f"key constant {constant} is a member's constant")
        if key in taken_keys:
            raise ctx.error(where, f"key constant {constant}: a member has the key {key!r}")
        out.append((constant, key))
    return tuple(out)


def _document(ctx, where, obj, name, base, config, derived):
    """The "document" of a configuration response."""
    f = Fields(ctx, f"{where}: document", obj)
    document = DocumentDef(name=f.required("name", str), service=f.required("service", str),
                           public=f.optional("public", bool, False),
                           log_content=f.optional("log_content", bool, True))
    f.done()
    if not config or base != "NetworkConfigResponse":
        raise ctx.error(where, '"document" is for a configuration class whose base is '
                               "NetworkConfigResponse")
    if not name.endswith("Response"):
        raise ctx.error(where, 'the class of a "document" has a name ending in "Response"')
    if not naming.PASCAL.match(document.name) or name != f"{document.name}Response":
        raise ctx.error(where, f'"document" {document.name!r}: the class is named after the '
                               'document, followed by "Response"')
    if document.service not in DOCUMENT_SERVICES:
        raise ctx.error(where, '"document": "service" is "config" or "vkdaccount"')
    if derived is not None:
        raise ctx.error(where, 'a "document" class has no hand-written derived class')
    return document


_CPP_NAME = re.compile(r"(?:::[A-Za-z_][A-Za-z0-9_]*)+")


def parse_handwritten(ctx, namespace, items):
    """The "handwritten" section: classes and enumerations written by hand that generated classes
    use as bases or member types, each

        {"name": "EventListResponse", "include": "network/core/messages/event_list.h",
         "base": "NetworkResponse", "namespace": "...", "kind": "class", "doc": "..."}

    "kind" is "class" (the default; "base" names its base, NetworkMessageContent when left out)
    or "enum" (an enum class over std::int32_t). A dotted name is a type nested in a class; such a
    type cannot be declared ahead, so headers that use it include its header.

    "cpp" (optional) is the fully qualified C++ name of a type that lives outside the schema
    namespaces, "::common::settings::SettingsEnvironment": generated code uses it in place of the
    name made from "namespace" and "name", while schemas still refer to the entry by its schema
    name. Headers that use such a type include its header. An enumeration named this way is read
    by name only when it has common::reflection::EnumTraits.
    """
    result = []
    for f, name, where, ns in _named_entries(ctx, "handwritten", items, "handwritten", namespace,
                                             "type names are PascalCase, dotted for nested types"):
        kind = f.optional("kind", str, "class")
        include = f.required("include", str)
        base = f.optional("base", str)
        doc = f.optional("doc", str, "")
        cpp = f.optional("cpp", str)
        f.done()
        if cpp is not None and not _CPP_NAME.fullmatch(cpp):
            raise ctx.error(where, f'"cpp" {cpp!r} is no fully qualified C++ name ("::a::B")')
        if kind not in ("class", "enum"):
            raise ctx.error(where, '"kind" is "class" or "enum"')
        if kind == "enum" and base is not None:
            raise ctx.error(where, "an enumeration has no base")
        if kind == "class" and base is None:
            base = "NetworkMessageContent"
        result.append(HandwrittenDef(namespace=ns, name=name, kind=kind, include=include,
                                     base=base, doc=doc, cpp=cpp))
    return tuple(result)


# --- Routing classes -------------------------------------------------------------------------

ARGUMENT_KINDS = ("none", "id", "ids", "request", "requests")
RESULT_KINDS = ("status", "one", "many")
TOKEN_KINDS = ("bearer", "none", "refresh")
HTTP_METHODS = ("GET", "POST", "PATCH", "DELETE")
OPTION_TYPES = ("bool", "int32", "text")


@dataclass(frozen=True)
class OptionDef:
    name: str  # the parameter name as the services spell it
    key: str  # the query key, lower case, without "="
    type: str  # one of OPTION_TYPES
    default: object  # NO_DEFAULT, or the value (None: an absent text)


@dataclass(frozen=True)
class CallDef:
    name: str
    method: str
    argument: str  # one of ARGUMENT_KINDS
    request: object  # class name of the request type (request, requests), else None
    options: tuple  # of OptionDef
    result: str  # one of RESULT_KINDS
    response: object  # class name of R (one, many), else None
    token: str  # one of TOKEN_KINDS
    expected: tuple  # RequestStatusCode names, in order
    log_request: bool
    log_response: bool
    validate_version: bool
    where: str  # the place, for errors found later

    @property
    def path(self):
        """"/" + the name in lower case, with a closing "/" when an id or ids follow."""
        return "/" + self.name.lower() + ("/" if self.argument in ("id", "ids") else "")


@dataclass(frozen=True)
class HolderDef:
    name: str
    constants: tuple  # of (name, text)


@dataclass(frozen=True)
class RoutingDef:
    name: str  # the C++ class name, "PlayerRouting"
    service: str  # Name, "Player"
    has_events: bool
    doc: str
    holders: tuple  # of HolderDef
    calls: tuple  # of CallDef

    @property
    def route(self):
        return "api/" + self.service.lower()


def _option(ctx, where, item, names):
    f = Fields(ctx, where, item)
    name = f.required("name", str)
    f.where = where = f"{where} ({name})"
    key = f.required("key", str)
    kind = f.required("type", str)
    default = f.optional("default", (bool, int, str, type(None)), NO_DEFAULT)
    f.done()
    if not naming.IDENTIFIER.match(name):
        raise ctx.error(where, "parameter names are letters and digits, starting with a letter")
    if name in names:
        raise ctx.error(where, "declared twice")
    if not re.fullmatch(r"[a-z0-9]+", key):
        raise ctx.error(where, "a key is lower-case letters and digits")
    if kind not in OPTION_TYPES:
        raise ctx.error(where, f"unknown option type {kind!r} (bool, int32 or text)")
    if default is not NO_DEFAULT:
        ok = {"bool": lambda v: isinstance(v, bool),
              "int32": lambda v: isinstance(v, int) and not isinstance(v, bool)
              and INT32_MIN <= v <= INT32_MAX,
              "text": lambda v: v is None or isinstance(v, str)}[kind](default)
        if not ok:
            raise ctx.error(where, f"the default does not fit the type {kind}")
    return OptionDef(name=name, key=key, type=kind, default=default)


def _call(ctx, where, item):
    f = Fields(ctx, where, item)
    name = f.required("name", str)
    f.where = where = f"{where} ({name})"
    method = f.required("method", str)
    argument = f.optional("argument", str, "none")
    request = f.optional("request", str)
    options = f.optional("options", list, [])
    result = f.optional("result", str, "status")
    response = f.optional("response", str)
    token = f.optional("token", str, "bearer")
    expected = f.optional("expected", list, [])
    log_request = f.optional("log_request", bool, True)
    log_response = f.optional("log_response", bool, True)
    validate_version = f.optional("validate_version", bool, True)
    f.done()
    if not naming.PASCAL.match(name):
        raise ctx.error(where, "call names are PascalCase")
    if method not in HTTP_METHODS:
        raise ctx.error(where, f"unknown method {method!r} ({', '.join(HTTP_METHODS)})")
    if argument not in ARGUMENT_KINDS:
        raise ctx.error(where, f"unknown argument kind {argument!r} ({', '.join(ARGUMENT_KINDS)})")
    if (request is not None) != (argument in ("request", "requests")):
        raise ctx.error(where, '"request" names the type of the request and requests kinds, '
                               'and only theirs')
    if result not in RESULT_KINDS:
        raise ctx.error(where, f"unknown result kind {result!r} ({', '.join(RESULT_KINDS)})")
    if (response is not None) != (result != "status"):
        raise ctx.error(where, '"response" names R of the one and many results, and only theirs')
    if token not in TOKEN_KINDS:
        raise ctx.error(where, f"unknown token kind {token!r} ({', '.join(TOKEN_KINDS)})")
    if not all(isinstance(e, str) for e in expected) or len(set(expected)) != len(expected):
        raise ctx.error(where, '"expected" is a list of distinct status code names')
    if argument not in ("request", "requests") and not log_request:
        raise ctx.error(where, '"log_request" without a body')
    if result == "status" and not validate_version:
        raise ctx.error(where, '"validate_version" without a read answer')
    names = set()
    parsed = []
    for i, o in enumerate(options):
        option = _option(ctx, f"{where}: options[{i}]", o, names)
        names.add(option.name)
        parsed.append(option)
    keys = [o.key for o in parsed]
    if len(set(keys)) != len(keys):
        raise ctx.error(where, "an option key used twice")
    taken = {"ids", "id", "requests", "request", "call"} & names
    if taken:
        raise ctx.error(where, f"option {sorted(taken)[0]} has the name of the argument")
    return CallDef(name=name, method=method, argument=argument, request=request,
                   options=tuple(parsed), result=result, response=response, token=token,
                   expected=tuple(expected), log_request=log_request, log_response=log_response,
                   validate_version=validate_version, where=where)


def parse_routings(ctx, namespace, items):
    """The "routings" section: routing classes, one per service, each

        {
          "class": "PlayerRouting",         the C++ class (namespace network::routing)
          "name": "Player",                 Name; Route is "api/" + the name in lower case
          "has_events": true,               HasEvents
          "doc": "...",
          "holders": [                      nested owned-type holders, in order
            {"name": "Player", "constants": {"OWNED_TYPE": "WmFS"}}   constants may be {}
          ],
          "calls": [ ... ]                  in declaration order, see below
        }

    A call (one row of its service's table; its path is "/" + the name in lower case, with a
    closing "/" for the id and ids kinds):

        {
          "name": "GetPlayer",
          "method": "GET",                  GET, POST, PATCH or DELETE
          "argument": "ids",                none (default), id, ids, request or requests
          "request": "PlayerRequest",       the request class T of request and requests
          "options": [                      query options, in parameter order
            {"name": "includeSeasonRecords", "key": "includeseasonrecords", "type": "bool",
             "default": false}              type bool, int32 or text; default optional (null: an
          ],                                absent text)
          "result": "many",                 status (default), one or many
          "response": "PlayerResponse",     R of one and many
          "token": "bearer",                bearer (default), none, or refresh (the cached refresh
                                            token and the constant A/B tags)
          "expected": ["NotFound"],         RequestStatusCode names the transport expects, in order
          "log_request": false,             content logging of the request body (default on)
          "log_response": false,            content logging of the answer body (default on)
          "validate_version": false         the answer's version check (default on)
        }

    Class names resolve as in message schemas (model.py): the file's "handwritten" section, its
    imports (their generated, derived and hand-written classes) and the network bases
    (NetworkResponse, NetworkDatabaseRequest, ...); a routing schema generates no message classes
    or enumerations. The file's "namespace" is only the schema's: routing classes always live in
    network::routing.
    """
    if not isinstance(items, list):
        raise ctx.error("routings", "expected a list")
    result = []
    for index, item in enumerate(items):
        f = Fields(ctx, f"routings[{index}]", item)
        cls = f.required("class", str)
        where = f"routing {cls}"
        f.where = where
        service = f.required("name", str)
        has_events = f.required("has_events", bool)
        doc = f.optional("doc", str, "")
        holders = f.optional("holders", list, [])
        calls = f.optional("calls", list, [])
        f.done()
        if not naming.PASCAL.match(cls) or not cls.endswith("Routing"):
            raise ctx.error(where, 'a routing class name is PascalCase and ends in "Routing"')
        if not naming.PASCAL.match(service):
            raise ctx.error(where, "the service name is PascalCase")
        parsed_holders, holder_names = [], set()
        for i, h in enumerate(holders):
            hf = Fields(ctx, f"{where}: holders[{i}]", h)
            hname = hf.required("name", str)
            constants = hf.required("constants", dict)
            hf.done()
            hwhere = f"{where}: holder {hname}"
            if not naming.PASCAL.match(hname):
                raise ctx.error(hwhere, "holder names are PascalCase")
            if hname in holder_names:
                raise ctx.error(hwhere, "declared twice")
            holder_names.add(hname)
            for cname, text in constants.items():
                if not naming.UPPER_SNAKE.match(cname):
                    raise ctx.error(hwhere, f"constant {cname}: upper case words joined by '_'")
                if not isinstance(text, str):
                    raise ctx.error(hwhere, f"constant {cname}: the value is a text")
            parsed_holders.append(HolderDef(hname, tuple(constants.items())))
        parsed_calls, call_names = [], set()
        for i, c in enumerate(calls):
            call = _call(ctx, f"{where}: calls[{i}]", c)
            if call.name in call_names:
                raise ctx.error(call.where, "a duplicate call")
            if call.name in holder_names:
                raise ctx.error(call.where, "a holder has the name of the call")
            call_names.add(call.name)
            parsed_calls.append(call)
        result.append(RoutingDef(name=cls, service=service, has_events=has_events, doc=doc,
                                 holders=tuple(parsed_holders), calls=tuple(parsed_calls)))
    return tuple(result)


# --- Bit-packed wire classes ------------------------------------------------------------------

WIRE_SCALARS = ("bool", "int32", "uint32", "float", "string", "guid")
WIRE_CHANNELS = ("RELIABLE", "UNRELIABLE")
WIRE_ID_LIMIT = 2**24
# What every wire class declares; no field's accessors may take these names.
WIRE_RESERVED = frozenset({"TypeId", "TypeIdString", "NetworkChannel", "Fields"})


@dataclass(frozen=True)
class WireFieldDef:
    name: str  # the accessor word, PascalCase ("NewTactics"); in lower case the wire name
    type: object  # a scalar of WIRE_SCALARS, a class or enumeration name, or ("list", element)
    doc: str = ""

    @property
    def wire_name(self):
        return self.name.lower()


@dataclass(frozen=True)
class WireClassDef:
    namespace: str
    name: str  # dotted for a class nested in another of the file ("Outer.Inner")
    doc: str
    id: int
    tag: str
    channel: str  # one of WIRE_CHANNELS
    base: object  # a wire class name, or None for the message base
    fields: tuple  # of WireFieldDef, in wire order


@dataclass(frozen=True)
class WireCallDef:
    namespace: str
    name: str
    doc: str
    request_id: int
    request_tag: str
    request: str  # the wire class of the request (or notification)
    response_id: object  # None for a notification
    response_tag: object
    response: object


def _wire_id(ctx, where, f, key):
    value = f.required(key, int)
    if not 0 <= value < WIRE_ID_LIMIT:
        raise ctx.error(where, f'"{key}" is a 24-bit number')
    return value


def _wire_tag(ctx, where, f, key):
    value = f.required(key, str)
    if len(value) != 4:
        raise ctx.error(where, f'"{key}" has four characters')
    return value


def parse_wire_classes(ctx, namespace, items):
    """The "wire_classes" section: bit-packed message classes of the live-match link, each

        {"name": "TacticsMessage", "id": 1674053, "tag": "5jO6", "doc": "...",
         "channel": "RELIABLE",             optional: RELIABLE (default) or UNRELIABLE
         "base": "UserInputMessage",        optional: a wire class; the message base otherwise
         "fields": [{"name": "Type", "type": "TacticsType", "doc": "..."}, ...]}

    Fields are listed in wire order; a field's name is its accessor word, and in lower case its
    wire name. A type is one of bool, int32, uint32, float, string and guid, an enumeration or a
    wire class (nested inline), or list<T> of a wire class or guid. A dotted class name is nested
    in the class its first parts name, which the file declares before it.
    """
    if not isinstance(items, list):
        raise ctx.error("wire_classes", "expected a list")
    result = []
    for index, item in enumerate(items):
        f = Fields(ctx, f"wire_classes[{index}]", item)
        name = f.required("name", str)
        where = f"wire class {name}"
        f.where = where
        if not naming.DOTTED_PASCAL.match(name):
            raise ctx.error(where, "class names are PascalCase, dotted for nested classes")
        class_id = _wire_id(ctx, where, f, "id")
        tag = _wire_tag(ctx, where, f, "tag")
        doc = f.optional("doc", str, "")
        channel = f.optional("channel", str, "RELIABLE")
        base = f.optional("base", str)
        raw_fields = f.required("fields", list)
        f.done()
        if channel not in WIRE_CHANNELS:
            raise ctx.error(where, '"channel" is RELIABLE or UNRELIABLE')
        fields, seen = [], set()
        for i, raw in enumerate(raw_fields):
            ff = Fields(ctx, f"{where}: fields[{i}]", raw)
            fname = ff.required("name", str)
            ftype = ff.required("type", str)
            fdoc = ff.optional("doc", str, "")
            ff.done()
            fwhere = f"{where}: field {fname}"
            if not naming.PASCAL.match(fname):
                raise ctx.error(fwhere, "field names are PascalCase")
            if fname in WIRE_RESERVED:
                raise ctx.error(fwhere, "the name of an operation every wire class has")
            if fname.lower() in seen:
                raise ctx.error(fwhere, "declared twice")
            seen.add(fname.lower())
            parsed = parse_type(ftype)
            if parsed is None or (isinstance(parsed, tuple) and
                                  (parsed[0] != "list" or isinstance(parsed[1], tuple))):
                raise ctx.error(fwhere, f"{ftype!r} is no wire type (a name or list<name>)")
            if isinstance(parsed, tuple) and parsed[1] in WIRE_SCALARS and parsed[1] != "guid":
                raise ctx.error(fwhere, "a list holds wire classes or guids")
            fields.append(WireFieldDef(name=fname, type=parsed, doc=fdoc))
        result.append(WireClassDef(namespace=namespace, name=name, doc=doc, id=class_id, tag=tag,
                                   channel=channel, base=base, fields=tuple(fields)))
    return tuple(result)


def parse_wire_calls(ctx, namespace, items):
    """The "wire_calls" section: the remote calls of the live-match link, each

        {"name": "ChangeTacticRpc", "doc": "...",
         "request_id": 1374878, "request_tag": "UgF5", "request": "TacticChangeMessage",
         "response_id": 14787298, "response_tag": "YBQu", "response": "ResponseMessage"}

    A notification has no answer and leaves out the three response keys.
    """
    if not isinstance(items, list):
        raise ctx.error("wire_calls", "expected a list")
    result = []
    for index, item in enumerate(items):
        f = Fields(ctx, f"wire_calls[{index}]", item)
        name = f.required("name", str)
        where = f"wire call {name}"
        f.where = where
        if not naming.PASCAL.match(name):
            raise ctx.error(where, "call names are PascalCase")
        doc = f.optional("doc", str, "")
        request_id = _wire_id(ctx, where, f, "request_id")
        request_tag = _wire_tag(ctx, where, f, "request_tag")
        request = f.required("request", str)
        has_response = "response" in item or "response_id" in item or "response_tag" in item
        response_id = _wire_id(ctx, where, f, "response_id") if has_response else None
        response_tag = _wire_tag(ctx, where, f, "response_tag") if has_response else None
        response = f.required("response", str) if has_response else None
        f.done()
        result.append(WireCallDef(namespace=namespace, name=name, doc=doc, request_id=request_id,
                                  request_tag=request_tag, request=request,
                                  response_id=response_id, response_tag=response_tag,
                                  response=response))
    return tuple(result)


# Section name -> parser(ctx, namespace, value) returning a tuple of definitions.
SECTIONS = {"enums": parse_enums, "classes": parse_classes, "handwritten": parse_handwritten,
            "routings": parse_routings, "wire_classes": parse_wire_classes,
            "wire_calls": parse_wire_calls}


@dataclass(frozen=True)
class SchemaFile:
    path: str  # as given
    source: str  # path relative to the source root, for messages and banners
    stem: str  # file name without ".json": names the generated files
    namespace: str  # dotted
    doc: str
    sections: dict
    imports: tuple = ()  # schema paths relative to the source root, as written
    request_validation: str = "patch"  # the default "validation" of request classes
    cpp_namespace_override: str = None  # "cpp_namespace", when given

    def section(self, name):
        return self.sections.get(name, ())

    @property
    def enums(self):
        return self.section("enums")

    @property
    def classes(self):
        return self.section("classes")

    @property
    def handwritten(self):
        return self.section("handwritten")

    @property
    def cpp_namespace(self):
        return self.cpp_namespace_override or naming.cpp_namespace(self.namespace)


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
    imports = f.optional("imports", list, [])
    if not all(isinstance(i, str) and i.endswith(".json") for i in imports):
        raise ctx.error("imports", "a list of schema file paths")
    if len(set(imports)) != len(imports):
        raise ctx.error("imports", "a file imported twice")
    request_validation = f.optional("request_validation", str, "patch")
    if request_validation not in ("plain", "patch"):
        raise ctx.error("request_validation", 'is "plain" or "patch"')
    cpp_namespace = f.optional("cpp_namespace", str, None)
    if cpp_namespace is not None and not naming.CPP_NAMESPACE.match(cpp_namespace):
        raise ctx.error("cpp_namespace",
                        f"{cpp_namespace!r} is no C++ namespace of lower-case words")
    sections = {}
    for name, parser in SECTIONS.items():
        value = f.optional(name, list)
        if value is not None:
            sections[name] = parser(ctx, namespace, value)
    f.done()
    if cpp_namespace is not None:
        if set(sections) != {"enums"}:
            raise ctx.error("cpp_namespace", "is for files of enumerations only")
        sections["enums"] = tuple(replace(e, cpp_namespace=cpp_namespace)
                                  for e in sections["enums"])
    names = [d.name for defs in sections.values() for d in defs]
    names += [d.derived.name for d in sections.get("classes", ()) if d.derived]
    twice = sorted({n for n in names if names.count(n) > 1})
    if twice:
        raise ctx.error("", "names declared twice: " + ", ".join(twice))
    stem = os.path.splitext(os.path.basename(path))[0]
    return SchemaFile(path=path, source=source, stem=stem, namespace=namespace, doc=doc,
                      sections=sections, imports=tuple(imports),
                      request_validation=request_validation, cpp_namespace_override=cpp_namespace)
