"""Message classes: per schema file one header and one source (and a depfile for the build).

For every class of the file's "classes" section (schema.parse_classes) the header declares, in the
C++ form of its namespace:
    the members in declaration order, each with its key constant X_ID; scalars start at zero;
    the constructor (protected for an abstract class);
    the key constants that no member uses ("key_constants");
    SerializeJson: the base's writer first (configuration classes: only a generated configuration
        base's), then each member that differs from its default or every member under
        EmitAllFields; date-times always;
    Validate (when the class has rules): every rule in member order, then the base's; a request
        with "patch" validation checks only what its patch operations select when it has any;
    ValidatePatchOperationSelection (with Validate; not for configuration classes): the rule of a
        SET's key (INCREMENT: the increment rule), then the child selection against the same keys;
    SerializationIdToFieldName / FieldNameToSerializationId (not for configuration classes);
    IPair through network::core::messages::PairOf when the schema names a pair;
    AssertNoNull for configuration classes (a pre-filled array is refilled from the support
        templates Prefilled, with key 0 in every slot unless the schema says "refill_keys"; the
        key lists live once in the source);
    Desc(): the class description (data contract, self-writing, base, members with their keys
        and secret marks; defaults left out except for date-times), and GetClassDesc().
The source defines them. Record members are declared ahead in the header and their headers are
included by the source, so headers stay light and may refer to each other. A base is included by
the header, so a class over a hand-written class over a generated class of the same file is
refused: that chain is declared in a second file that imports the first.
"""

import os
from dataclasses import replace

from .. import cpp, model
from ..model import ClassInfo, Type
from ..schema import ALL_VALUES, NO_DEFAULT, SchemaError

_SUPPORT = "::network::core::messages"
_MSG = "::network::core::message"
_CONTENT = f"{_MSG}::NetworkMessageContent"
_JSON = "::common::json"
_REFLECTION = "::common::reflection"
_OPERATION = f"{_MSG}::PatchOperation::OperationType"
_SELECTION = f"{_MSG}::PatchOperationSelection"
_GEN = "kld_msg"  # alias of _SUPPORT in every generated source
_CHECK = f"{_GEN}::check"


def add_arguments(parser):
    parser.add_argument("--schema", required=True, help="the schema file")
    parser.add_argument("--out-dir", required=True, help="directory of the generated files")
    parser.add_argument("--depfile", help="write the schema files read, for the build tool")


def emit(args):
    universe = model.Universe(args.source_root)
    scope = universe.load(args.schema)
    if not scope.file.classes:
        raise SchemaError(f'{scope.file.source}: no "classes" section')
    if scope.file.enums:
        raise SchemaError(f'{scope.file.source}: enumerations have schema files of their own')
    plans = [ClassPlan(scope, info) for info in _file_classes(scope)]
    _check_order(scope, plans)
    stem = scope.file.stem
    header_path = os.path.join(args.out_dir, stem + ".h")
    source_path = os.path.join(args.out_dir, stem + ".cpp")
    out = {header_path: header(scope, plans), source_path: source(scope, plans)}
    if args.depfile:
        deps = " ".join(p.replace(" ", "\\ ") for p in universe.paths())
        out[args.depfile] = f"{header_path} {source_path}: {deps}\n"
    return out


def _file_classes(scope):
    return [scope.own[c.name] for c in scope.file.classes]


def _text(s):
    return cpp.string_literal(s)


def _int_literal(text):
    value = int(text)
    if value >= 2**63:
        return f"{value}ULL"
    if value < -(2**63) + 1:
        raise ValueError(text)
    return str(value)


class ClassPlan:
    """One generated class with its members resolved and its schema checked."""

    def __init__(self, scope, info):
        self.scope, self.info, self.d = scope, info, info.definition
        self.where = f"class {self.d.name}"
        self.base = info.base()
        self.chain = info.chain()
        if self.base.generated and self.base.definition.config != self.d.config:
            raise self.error("a configuration class derives only from configuration classes")
        if self.d.config and self.base.origin == "builtin" and self.base.name not in (
                "NetworkMessageContent", "NetworkConfigRequest", "NetworkConfigResponse"):
            raise self.error("a configuration class derives from NetworkMessageContent, "
                             "NetworkConfigRequest or NetworkConfigResponse")
        _check_chain(self)
        self.request = info.is_request()
        default = scope.file.request_validation if self.request and not self.d.config else "plain"
        validation = self.d.validation or default
        if validation == "patch" and not self.request:
            raise self.error('"patch" validation is for requests')
        self.patch_mode = validation == "patch"
        inherited_names = set().union(*(c.all_member_names() for c in self.chain[1:]))
        inherited_keys = set().union(*(c.all_keys() for c in self.chain[1:]))
        self.members = []
        self.prefills = {}  # member name -> Prefill
        for m in self.d.members:
            where = f"member {m.name}"
            if m.name in model.RESERVED:
                raise self.error(f"{where}: the name is taken by the generated code")
            if m.name in inherited_names:
                raise self.error(f"{where}: a base class has a member of this name")
            if m.key in inherited_keys:
                raise self.error(f"{where}: a base class has the key {m.key!r}")
            t = scope.resolve_type(m.type, f"{self.where}: {where}")
            if m.validate is None:
                # Configuration sections check every present child unless told not to; a child
                # whose class has nothing to check costs no code.
                nested = t.element if t.container else t
                m = replace(m, validate=self.d.config and nested.kind == "record"
                            and nested.target.may_fail_validation())
            _check_rules(self, m, t)
            if m.prefill is not None:
                self.prefills[m.name] = _prefill(self, m, t)
            self.members.append((m, t))
        self.pair = None
        if self.d.pair:
            types = []
            for name in self.d.pair:
                if info.member(name) is None:
                    raise self.error(f"pair: {name} is no member")
                types.append(info.member_type(name).storage())
            self.pair = (self.d.pair, tuple(types))
            if tuple(types) in info.inherited_pairs():
                raise self.error("pair: a base class has a pair of the same types")
        self.rules = [(m, t) for m, t in self.members if m.has_rule]
        self.increments = [(m, t) for m, t in self.members if m.increment_minimum is not None]
        self.patch_check = info.declares_patch_check()
        self.validate = bool(self.rules) or (self.patch_check and bool(self.increments))
        self.defaults = [(m, t, _default(self, m, t)) for m, t in self.members]
        self.body_defaults = [(m, t, v) for m, t, v in self.defaults
                              if v is not None and not _scalar_default(t)]
        self.constructor = bool(self.body_defaults) or self.d.init_hook

    def error(self, message):
        return self.scope.error(self.where, message)

    @property
    def name(self):
        return self.info.defined_name

    @property
    def cpp(self):
        return self.info.cpp

    def text(self, member, element=False, ending="is null"):
        index = "[i]" if element else ""
        return f"{self.d.text_name}: 'this.{member}{index}' {ending}"


def _check_chain(plan):
    """A base written by hand over a generated class of this very file cannot compile: this
    header would include the hand-written header, which includes this header again."""
    base = plan.base
    if base.origin not in ("derived", "handwritten") or base.scope is not plan.scope:
        return
    over = next((c for c in base.chain()[1:] if c.generated and c.scope is plan.scope), None)
    if over is None:
        return
    raise plan.error(f"its base {base.name} is written by hand over {over.name} of this file, so "
                     f"this file's header would include {base.include}, which includes this "
                     f"header again; declare {plan.d.name} in a second schema file that imports "
                     "this one")


class Prefill:
    """A pre-filled member: its element class, and the key member with its values (C++
    expressions) or the count."""

    def __init__(self, element, key=None, values=(), count=None, refill_keys=False, key_type=None):
        self.element, self.key, self.values, self.count = element, key, values, count
        self.refill_keys, self.key_type = refill_keys, key_type

    def keys_name(self, plan, m):
        return f"kld_keys_{plan.name}_{m.name}"

    def make(self, plan, m, refill=False):
        e = self.element.cpp
        if self.key is None:
            return f"{_GEN}::Prefilled<{e}>({self.count})"
        if refill and not self.refill_keys:
            return f"{_GEN}::Prefilled<{e}>({len(self.values)})"
        return f"{_GEN}::Prefilled<{e}>(&{e}::{self.key}, {self.keys_name(plan, m)})"


def _prefill(plan, m, t):
    def fail(message):
        raise plan.error(f"member {m.name}: {message}")

    p = m.prefill
    element = t.element if t.container else None
    if not plan.d.config:
        fail('"prefill" is for members of configuration classes')
    if element is None or element.kind != "record" or not element.target.has_assert_no_null():
        fail('"prefill" is for arrays and lists of configuration classes')
    target = element.target
    if target.abstract():
        fail(f'"prefill": {target.name} is abstract')
    if p.key is None:
        return Prefill(target, count=p.count)
    found = target.member(p.key)
    key_type = target.member_type(p.key) if found is not None else None
    if key_type is None or key_type.kind != "enum":
        fail(f'"prefill": {p.key} is no enumeration member of {target.name}')
    enum = key_type.target
    if enum.definition is None:
        fail(f'"prefill": the members of {enum.name}, written by hand, are unknown')
    names = [e.name for e in enum.definition.members]
    values = names if p.values == ALL_VALUES else list(p.values)
    for v in values:
        if v not in names:
            fail(f'"prefill": {v} is no member of {enum.name}')
    return Prefill(target, key=p.key, values=[f"{enum.cpp}::{v}" for v in values],
                   refill_keys=p.refill_keys, key_type=enum.cpp)


def _scalar_default(t):
    return t.number or t.kind in ("bool", "enum")


def _check_rules(plan, m, t):
    def fail(message):
        raise plan.error(f"member {m.name}: {message}")

    element = t.element if t.container else None
    if m.required and not t.nullable:
        fail('"required" is for texts, bytes, records, arrays and lists')
    counted = t.kind in ("string", "bytes") or t.container
    if m.minimum is not None or m.range is not None:
        if not (t.number or counted):
            fail('"min" and "range" are for numbers, texts, bytes, arrays and lists')
        bounds = [m.minimum] if m.minimum is not None else list(m.range)
        for b in bounds:
            _check_bound(plan, m, "string" if counted else t.kind, b, counted)
    if m.required_elements and not (element is not None and element.nullable):
        fail('"required_elements" is for arrays and lists of texts, records, arrays or lists')
    if m.element_minimum is not None:
        if element is None or not (element.number or element.kind == "string"):
            fail('"element_min" is for arrays and lists of numbers or texts')
        _check_bound(plan, m, element.kind, m.element_minimum, element.kind == "string")
    if m.validate:
        target = t if t.kind == "record" else element
        if target is None or target.kind != "record":
            fail('"validate" is for records and arrays or lists of records')
    if m.increment_minimum is not None:
        if not t.number:
            fail('"increment_min" is for numbers')
        if plan.d.config:
            fail("configuration classes have no patch check")
        _check_bound(plan, m, t.kind, m.increment_minimum, False)
    if m.json_text and not (t.kind == "string" or (element is not None and element.kind == "string")):
        fail('"json_text" is for texts and arrays or lists of texts')


def _check_bound(plan, m, kind, text, length):
    if kind in model.INTEGERS or length:
        try:
            value = int(text)
        except ValueError:
            raise plan.error(f"member {m.name}: bound {text} of an integer rule is no integer") from None
        if length and value < 0:
            raise plan.error(f"member {m.name}: a length or count bound is not negative")
        if not -(2**63) < value < 2**64:
            raise plan.error(f"member {m.name}: bound {text} is outside 64 bits")


def _default(plan, m, t):
    """The C++ expression of a member's constructor value; None for the type's zero value."""
    if m.name in plan.prefills:
        return plan.prefills[m.name].make(plan, m)
    value = m.default
    if value is NO_DEFAULT:
        if not plan.d.config:
            return None
        if t.kind == "string":
            return "std::string()"
        if t.container:
            value = "empty"
        elif t.kind == "record":
            value = "new"
        else:
            return None
    if value is None:
        if not t.nullable:
            raise plan.error(f"member {m.name}: only texts, records, arrays and lists can be absent")
        return None

    def fail():
        raise plan.error(f"member {m.name}: default {value!r} does not fit {m.type_text}")

    if t.kind == "bool":
        if not isinstance(value, bool):
            fail()
        return "true" if value else None
    if isinstance(value, bool):
        fail()
    if t.kind in model.INTEGERS:
        low, high = model.INTEGERS[t.kind]
        if not isinstance(value, int) or not low <= value <= high:
            fail()
        return _int_literal(str(value)) if value else None
    if t.kind in model.FLOATS:
        if not isinstance(value, (int, float)):
            fail()
        return repr(float(value)) + ("f" if t.kind == "float" else "") if value else None
    if t.kind == "string":
        if not isinstance(value, str):
            fail()
        return f"std::string({_text(value)})"
    if t.kind == "enum":
        if not isinstance(value, str):
            fail()
        return f"{t.target.cpp}::{value}"
    if t.kind == "record":
        if value != "new":
            fail()
        if t.target.abstract():
            raise plan.error(f"member {m.name}: {t.target.name} is abstract and has no derived class")
        return f"std::make_shared<{t.target.cpp}>()"
    if t.container or t.kind == "bytes":
        if value != "empty":
            fail()
        return f"std::make_shared<{t.storage()}::element_type>()"
    fail()


def _check_order(scope, plans):
    """Within one header a base, an outer class and a nested class used as a member type must be
    defined before the class that needs them."""
    position = {id(p.info): i for i, p in enumerate(plans)}
    for i, p in enumerate(plans):
        if p.base.generated and p.base.scope is scope and position[id(p.base)] > i:
            raise p.error(f"its base {p.base.name} is declared after it")
        if p.info.nested:
            outer = scope.own.get(p.d.name.rsplit(".", 1)[0])
            if outer is None or not outer.generated:
                raise p.error("a nested class is nested in a generated class of its file")
            if position[id(outer)] > i:
                raise p.error("a nested class is declared after its outer class")
        for m, t in p.members:
            for r in t.records():
                if r.nested and r.scope is scope:
                    outer = scope.own.get(r.name.rsplit(".", 1)[0])
                    if outer is not None and position.get(id(outer), -1) > i:
                        raise p.error(f"member {m.name}: {r.name} is nested in a class "
                                      "declared later")


# ---------------------------------------------------------------------------------------------
# Header


def _header_includes(scope, plans):
    includes, forward = set(), {}
    own = {id(p.info) for p in plans}
    for p in plans:
        if p.base.scope is not scope or not p.base.generated:
            includes.add(p.base.include)
        for m, t in p.members:
            for e in t.enums():
                includes.add(e.include)
            for r in t.records():
                if id(r) in own:
                    continue
                if not r.declarable:
                    if r.include != scope.header:
                        includes.add(r.include)
                else:
                    forward.setdefault(r.namespace, set()).add(r.name)
    includes.discard(scope.header)
    return sorted(includes), forward


def header(scope, plans):
    f = scope.file
    lines = cpp.banner([f.source]) + ["#pragma once"]
    if f.doc:
        lines += cpp.comment(f.doc)
    includes, forward = _header_includes(scope, plans)
    lines += ["", "#include <cstdint>", "#include <memory>", "#include <optional>",
              "#include <string>", "#include <string_view>", "#include <vector>", "",
              '#include "network/core/messages/message_support.h"']
    lines += [f'#include "{i}"' for i in includes]
    # Own namespace-level classes first, so members may name classes declared later.
    for p in plans:
        forward.setdefault(p.info.namespace, set()).add(p.info.defined_name)
        if p.info.derived:
            forward.setdefault(p.info.namespace, set()).add(p.info.derived.name)
    lines.append("")
    for ns in sorted(forward):
        lines.append(f"namespace {ns.replace('.', '::')} {{")
        lines += [f"class {n};" for n in sorted(forward[ns])]
        lines.append(f"}}  // namespace {ns.replace('.', '::')}")
    current = None
    for p in plans:
        if p.info.namespace != current:
            if current is not None:
                lines += ["", cpp.close_namespace(current.replace(".", "::"))]
            current = p.info.namespace
            lines += ["", cpp.open_namespace(current.replace(".", "::"))]
        lines.append("")
        lines += _class_declaration(scope, plans, p)
    lines += ["", cpp.close_namespace(current.replace(".", "::")), ""]
    return "\n".join(lines)


def _class_declaration(scope, plans, p):
    d, name = p.d, p.name
    lines = cpp.comment(d.doc) if d.doc else []
    bases = [f"public {p.base.cpp}"]
    if p.pair:
        (first, second), (tf, ts) = p.pair
        bases.append(f"public {_SUPPORT}::PairOf<{p.cpp}, {tf}, {ts}>")
    head = f"class {name} : " + ", ".join(bases) + " {"
    if len(head) > 100:
        lines.append(f"class {name}")
        lines += [f"    : {bases[0]}"] + [f"    , {b}" for b in bases[1:]]
        lines.append("{")
    else:
        lines.append(head)
    lines.append("public:")
    nested = [q for q in plans if q.info.nested and q.d.name.rsplit(".", 1)[0] == d.name]
    lines += [f"    using {q.info.short_name} = {q.info.defined_name};" for q in nested]
    for m, _ in p.members:
        lines.append(f"    static constexpr std::string_view {m.constant} = {_text(m.key)};")
    if d.key_constants:
        lines.append("    // Keys that no member of this class uses.")
    for constant, key in d.key_constants:
        lines.append(f"    static constexpr std::string_view {constant} = {_text(key)};")
    if p.members:
        lines.append("")
    for m, t, value in p.defaults:
        if m.doc:
            lines += cpp.comment(m.doc, "    ")
        init = ""
        if _scalar_default(t):
            init = f" = {value}" if value is not None else ("{}" if t.kind == "enum" else
                                                              (" = false" if t.kind == "bool" else " = 0"))
        lines.append(f"    {t.storage()} {m.name}{init};")
    if p.pair:
        (first, second), _ = p.pair
        lines += ["",
                  f"    static constexpr auto kPairFirst = &{name}::{first};",
                  f"    static constexpr auto kPairSecond = &{name}::{second};"]
    lines.append("")
    ctor = f"{name}();" if p.constructor else f"{name}() = default;"
    if not p.info.abstract():
        lines += [f"    {ctor}", ""]
    lines.append(f"    std::int32_t SerializeJson({_JSON}::SerializationContainer& container) const override;")
    if p.validate:
        lines.append(f"    using {_CONTENT}::Validate;")
        lines.append("    bool Validate(const AppendError& appendError) const override;")
    if p.patch_check:
        virtual = "" if p.base.has_patch_check() else "virtual "
        override = " override" if p.base.has_patch_check() else ""
        head = f"    {virtual}bool ValidatePatchOperationSelection("
        pad = " " * len(head)
        lines += [f"{head}{_OPERATION} type,", f"{pad}const {_SELECTION}& selection,",
                  f"{pad}const AppendError& appendError) const{override};"]
    if p.d.config:
        lines.append("    // Fills in absent sections and arrays, then completes every section.")
        lines.append("    void AssertNoNull();")
    else:
        lines.append("    static const std::string& SerializationIdToFieldName(std::string_view id);")
        lines.append("    static const std::string& FieldNameToSerializationId(std::string_view name);")
    lines.append("")
    lines.append(f"    static const {_REFLECTION}::ClassDesc& Desc();")
    lines.append(f"    const {_REFLECTION}::ClassDesc& GetClassDesc() const override {{ return Desc(); }}")
    protected = []
    if p.info.abstract():
        protected.append(f"    {ctor}")
    for m, _ in p.rules:
        protected.append(f"    bool Validate{m.name}(const AppendError& appendError) const;")
    if p.patch_check:
        for m, _ in p.increments:
            protected.append(f"    bool Validate{m.name}Increment(const AppendError& appendError) const;")
    if protected:
        lines += ["", "protected:"] + protected
    if d.init_hook:
        lines += ["", "private:", "    // Written by hand: the defaults the schema cannot state.",
                  "    void InitializeDefaults();"]
    lines.append("};")
    return lines


# ---------------------------------------------------------------------------------------------
# Source


def source(scope, plans):
    f = scope.file
    includes = set()
    for p in plans:
        for _, t in p.members:
            for r in t.records():
                includes.add(r.include)
    includes.discard(scope.header)
    lines = cpp.banner([f.source]) + [f'#include "{scope.header}"', ""]
    lines += [f'#include "{i}"' for i in sorted(includes)]
    if includes:
        lines.append("")
    lines += [f"namespace {_GEN} = {_SUPPORT};"]
    current = None
    for p in plans:
        if p.info.namespace != current:
            if current is not None:
                lines += ["", cpp.close_namespace(current.replace(".", "::"))]
            current = p.info.namespace
            lines += ["", cpp.open_namespace(current.replace(".", "::"))]
        lines += _class_definitions(p)
    lines += ["", cpp.close_namespace(current.replace(".", "::")), ""]
    return "\n".join(lines)


def _class_definitions(p):
    q = p.name  # the name defined in the namespace
    out = []
    lists = [(m, p.prefills[m.name]) for m, _ in p.members
             if m.name in p.prefills and p.prefills[m.name].key is not None]
    if lists:
        out += ["", "namespace {"]
        for m, fill in lists:
            out.append(f"constexpr {fill.key_type} {fill.keys_name(p, m)}[] = {{")
            out += [f"    {v}," for v in fill.values]
            out.append("};")
        out.append("}  // namespace")
    if p.constructor:
        out += ["", f"{q}::{p.name}() {{"]
        for m, t, value in p.body_defaults:
            out.append(f"    {m.name} = {value};")
        if p.d.init_hook:
            out.append("    InitializeDefaults();")
        out.append("}")
    out += _serialize(p, q)
    if p.validate:
        out += _validate(p, q)
        for m, t in p.rules:
            out += ["", f"bool {q}::Validate{m.name}(const AppendError& appendError) const {{"]
            out += _rule_body(p, m, t)
            out.append("}")
    if p.patch_check:
        out += _patch_check(p, q)
        for m, t in p.increments:
            text = p.text(m.name, ending=f"is less than minimum of {m.increment_minimum}, or is null")
            out += ["", f"bool {q}::Validate{m.name}Increment(const AppendError& appendError) const {{",
                    f"    if (!{_CHECK}::Below({m.name}, {_bound(t.kind, m.increment_minimum)}))",
                    "        return true;",
                    f"    return {_CHECK}::Fail(appendError, {_text(text)});", "}"]
    if p.d.config:
        out += _assert_no_null(p, q)
    else:
        out += ["", f"const std::string& {q}::SerializationIdToFieldName(std::string_view id) {{",
                "    return FieldNameOf(Desc(), id);", "}",
                "", f"const std::string& {q}::FieldNameToSerializationId(std::string_view name) {{",
                "    return SerializationIdOf(Desc(), name);", "}"]
    out += _desc(p, q)
    return out


def _serialize(p, q):
    head = f"std::int32_t {q}::SerializeJson({_JSON}::SerializationContainer& container) const {{"
    if p.d.config and not p.base.generated and not p.members:
        return ["", head.replace(" container)", ")"), "    return 0;", "}"]
    out = ["", head]
    if p.d.config and not p.base.generated:
        out.append("    std::int32_t count_ = 0;")
    else:
        out.append(f"    std::int32_t count_ = {p.base.cpp}::SerializeJson(container);")
    if any(t.kind != "datetime" for _, t in p.members):
        out.append("    const bool all_ = container.Args().EmitAllFields;")
    for m, t in p.members:
        if t.declared() is not None:
            write = f"{_GEN}::WriteMemberAs<{t.declared()}>(container, count_, {m.constant}, {m.name});"
        else:
            write = f"{_JSON}::Serializer::WriteMember(container, count_, {m.constant}, {m.name});"
        if t.kind == "datetime":
            out.append(f"    {write}")
            continue
        if t.number:
            test = f"{m.name} != 0"
        elif t.kind == "enum":
            test = f"{m.name} != {t.storage()}{{}}"
        else:
            test = m.name
        out += [f"    if ({test} || all_)", f"        {write}"]
    out += ["    return count_;", "}"]
    return out


def _validate(p, q):
    out = ["", f"bool {q}::Validate(const AppendError& appendError) const {{", "    bool ok_ = true;"]
    calls = [f"ok_ &= Validate{m.name}(appendError);" for m, _ in p.rules]
    if p.patch_mode:
        out += ["    if (HasPatchOperations()) {", "        ok_ = ValidatePatchOperations(appendError);"]
        if calls:
            out.append("    } else {")
            out += [f"        {c}" for c in calls]
        out.append("    }")
    else:
        out += [f"    {c}" for c in calls]
    out += [f"    return {p.base.cpp}::Validate(appendError) && ok_;", "}"]
    return out


def _patch_check(p, q):
    sets = [(m, t) for m, t in p.rules if m.patch]
    out = ["", f"bool {q}::ValidatePatchOperationSelection({_OPERATION} type,",
           f"        const {_SELECTION}& selection, const AppendError& appendError) const {{"]
    out.append("    bool ok_ = true;")
    branches = []
    if sets:
        branches.append(("SET", [(m.constant, f"Validate{m.name}") for m, _ in sets]))
    if p.increments:
        branches.append(("INCREMENT", [(m.constant, f"Validate{m.name}Increment") for m, _ in p.increments]))
    if branches:
        out += ["    if (selection.DataMemberName) {", "        const std::string& id_ = *selection.DataMemberName;"]
        for i, (kind, checks) in enumerate(branches):
            keyword = "if" if i == 0 else "} else if"
            out.append(f"        {keyword} (type == {_OPERATION}::{kind}) {{")
            for j, (constant, fn) in enumerate(checks):
                keyword2 = "if" if j == 0 else "} else if"
                out += [f"            {keyword2} (id_ == {constant}) {{", f"                ok_ = {fn}(appendError);"]
            out.append("            }")
        out += ["        }", "    }"]
    out += ["    if (selection.ChildSelection)",
            f"        ok_ &= {q}::ValidatePatchOperationSelection(type, *selection.ChildSelection, appendError);",
            "    return ok_;", "}"]
    return out


def _bound(kind, text, length=False):
    """A bound as a C++ literal: integers (and lengths) as integers, floating-point rules as
    written."""
    if kind in model.INTEGERS or length:
        return _int_literal(text)
    return text


def _rule_body(p, m, t):
    null = _text(p.text(m.name))
    fail = f"return {_CHECK}::Fail(appendError, "
    bounds = None
    if m.minimum is not None:
        ending = f"is less than minimum of {m.minimum}, or is null"
        bounds = (m.minimum, None)
    elif m.range is not None:
        ending = f"is outside range of {m.range[0]} to {m.range[1]}, or is null"
        bounds = m.range
    if t.number:
        return [f"    if (!({_outside(m.name, t.kind, bounds, False)}))", "        return true;",
                f"    {fail}{_text(p.text(m.name, ending=ending))});"]
    if t.kind == "record":
        if m.required and m.validate:
            return [f"    if (!{m.name})", f"        {fail}{null});",
                    f"    return {m.name}->Validate(appendError);"]
        if m.required:
            return [f"    if ({m.name})", "        return true;", f"    {fail}{null});"]
        return [f"    return !{m.name} || {m.name}->Validate(appendError);"]
    if t.kind in ("string", "bytes") and not t.container:
        if bounds is None:
            return [f"    if ({m.name})", "        return true;", f"    {fail}{null});"]
        size = f"{_CHECK}::Length(*{m.name})" if t.kind == "string" else f"{m.name}->size()"
        return [f"    if ({m.name} && !({_outside(size, 'string', bounds, True)}))",
                "        return true;", f"    {fail}{_text(p.text(m.name, ending=ending))});"]
    # Arrays and lists.
    element = t.element
    out = []
    if bounds is not None and m.required:
        # Absent: the count text, then the null text.
        out += [f"    if (!{m.name}) {{",
                f"        {_CHECK}::Fail(appendError, {_text(p.text(m.name, ending=ending))});",
                f"        {fail}{null});", "    }"]
    elif bounds is not None:
        out += [f"    if (!{m.name})", f"        {fail}{_text(p.text(m.name, ending=ending))});"]
    elif m.required:
        out += [f"    if (!{m.name})", f"        {fail}{null});"]
    else:
        out += [f"    if (!{m.name})", "        return true;"]
    out.append("    bool ok_ = true;")
    if bounds is not None:
        out += [f"    if ({_outside(f'{m.name}->size()', 'string', bounds, True)})",
                f"        ok_ = {_CHECK}::Fail(appendError, {_text(p.text(m.name, ending=ending))});"]
    element_rules = m.required_elements or m.element_minimum is not None or m.validate
    if element_rules:
        loop = []
        elem_null = _text(p.text(m.name, element=True))
        elem_min = None
        if m.element_minimum is not None:
            elem_min = _text(p.text(m.name, element=True,
                                    ending=f"is less than minimum of {m.element_minimum}, or is null"))
        if element.nullable:
            if m.required_elements:
                loop += ["        if (!element_) {", f"            ok_ = {_CHECK}::Fail(appendError, {elem_null});",
                         "            continue;", "        }"]
            elif elem_min is not None:
                loop += ["        if (!element_) {", f"            ok_ = {_CHECK}::Fail(appendError, {elem_min});",
                         "            continue;", "        }"]
            else:
                loop += ["        if (!element_)", "            continue;"]
        if elem_min is not None:
            value = f"{_CHECK}::Length(*element_)" if element.kind == "string" else "element_"
            loop += [f"        if ({_CHECK}::Below({value}, {_bound(element.kind, m.element_minimum, element.kind == 'string')}))",
                     f"            ok_ = {_CHECK}::Fail(appendError, {elem_min});"]
        if m.validate:
            loop.append("        ok_ &= element_->Validate(appendError);")
        out += [f"    for (const auto& element_ : *{m.name}) {{"] + loop + ["    }"]
    out.append("    return ok_;")
    return out


def _outside(value, kind, bounds, length):
    low, high = bounds
    test = f"{_CHECK}::Below({value}, {_bound(kind, low, length)})"
    if high is not None:
        test += f" || {_CHECK}::Above({value}, {_bound(kind, high, length)})"
    return test


def _assert_no_null(p, q):
    out = ["", f"void {q}::AssertNoNull() {{"]
    if p.base.has_assert_no_null():
        out.append(f"    {p.base.cpp}::AssertNoNull();")
    for m, t in p.members:
        if t.kind == "record":
            target = t.target
            if not target.abstract():
                out += [f"    if (!{m.name})", f"        {m.name} = std::make_shared<{target.cpp}>();"]
                if target.has_assert_no_null():
                    out.append(f"    {m.name}->AssertNoNull();")
            elif target.has_assert_no_null():
                out += [f"    if ({m.name})", f"        {m.name}->AssertNoNull();"]
        elif t.container or t.kind == "bytes":
            fill = p.prefills.get(m.name)
            if fill is None:
                make = f"std::make_shared<{t.storage()}::element_type>()"
            else:
                make = fill.make(p, m, refill=True)
                if fill.key is not None and not fill.refill_keys:
                    out.append("    // As the services refill it: key 0 in every slot, unlike the constructor.")
            out += [f"    if (!{m.name})", f"        {m.name} = {make};"]
            element = t.element
            if element is not None and element.kind == "record" and element.target.has_assert_no_null():
                out += [f"    for (const auto& element_ : *{m.name}) {{", "        if (element_)",
                        "            element_->AssertNoNull();", "    }"]
    out.append("}")
    return out


def _desc(p, q):
    out = ["", f"const {_REFLECTION}::ClassDesc& {q}::Desc() {{",
           f"    static const {_REFLECTION}::ClassDesc& desc = *new {_REFLECTION}::ClassDesc(",
           f"        {_REFLECTION}::ClassBuilder<{q}>({_text(p.d.text_name)})",
           "            .DataContract()",
           f"            .SelfWriting<{_JSON}::ICustomSerialize>()",
           f"            .Base<{p.base.cpp}>()"]
    for m, t in p.members:
        declared = t.declared()
        tmpl = f"&{q}::{m.name}" + (f", {declared}" if declared else "")
        if t.kind == "datetime":
            options = ""
        else:
            options = f", {_GEN}::kOmitDefault" + ("JsonText" if m.json_text else "") + (
                "Secret" if m.secret else "")
        out.append(f"            .Member<{tmpl}>({_text(m.name)}, {m.constant}{options})")
    out += ["            .Build());", "    return desc;", "}"]
    return out
