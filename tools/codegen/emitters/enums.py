"""Enumerations: per schema file one header and one source; optionally an index header.

For every enumeration X of a schema file's "enums" section the header declares, in the C++ form
of the schema's namespace,
    enum class X : std::int32_t                    members as declared
    struct XExtensions                             Values (every member, ascending) and
                                                   ToStringFormatted (display text or digits)
    common::reflection::EnumTraits<X>              Desc(): the name/value table the JSON reader
                                                   and writer use; Extensions: the companion
and the source defines ToStringFormatted and Desc(). With --index NAME it writes instead one
header that includes every schema's header and lists the enumerations as std::tuple types:
network::core::enums::by_owner::<Namespace> per owner and network::core::enums::AllEnums.
"""

import os

from .. import cpp, schema

# Function-like macros of the C library (<sys/param.h>) and of GoogleTest; a macro like that
# cannot rewrite an enumerator, which is never followed by "(".
_FUNCTION_LIKE_MACROS = frozenset({"MIN", "MAX", "FAIL", "SUCCEED"})

_TEXT = "::network::core::enums::EnumText"


def add_arguments(parser):
    parser.add_argument("--schema", nargs="+", required=True, help="schema files")
    parser.add_argument("--out-dir", required=True, help="directory of the generated files")
    parser.add_argument("--include-dir", required=True,
                        help="include path of the generated headers (network/core/enums)")
    parser.add_argument("--index", help="write only this index header over all schemas")


def emit(args):
    files = [schema.load(path, args.source_root) for path in args.schema]
    for f in files:
        if not f.enums:
            raise schema.SchemaError(f'{f.source}: no "enums" section')
    if args.index:
        return {os.path.join(args.out_dir, args.index): index_header(files, args.include_dir)}
    out = {}
    for f in files:
        include = f"{args.include_dir}/{f.stem}.h"
        out[os.path.join(args.out_dir, f.stem + ".h")] = header(f)
        out[os.path.join(args.out_dir, f.stem + ".cpp")] = source(f, include)
    return out


def _macro_guard(f):
    """An #error when a macro has the name of a member: it would silently rewrite the member."""
    names = list(dict.fromkeys(m.name for e in f.enums for m in e.members
                               if m.name not in _FUNCTION_LIKE_MACROS))
    if not names:
        return []
    tests = cpp.wrap_items([f"defined({n})" for n in names], "    ", width=98, separator=" ||")
    tests[0] = "#if " + tests[0][4:]
    lines = [l + " \\" for l in tests[:-1]] + [tests[-1]]
    return lines + ['#error "A macro has the name of an enumeration member declared below."',
                    "#endif"]


def header(f):
    ns = f.cpp_namespace
    lines = cpp.banner([f.source]) + ["#pragma once"]
    if f.doc:
        lines += cpp.comment(f.doc) + ["//"]
    lines += cpp.comment(
        "Each enumeration X has a companion XExtensions: Values holds every member in ascending "
        "order of value, ToStringFormatted gives a member's display text and the decimal digits "
        "of any other value. common::reflection::EnumTraits<X> describes X for the JSON reader "
        "and writer. Member names are kept exactly as the services declare them.")
    lines += [
        "",
        "#include <array>",
        "#include <cstdint>",
        "",
        '#include "common/reflection/enum_desc.h"',
        '#include "network/core/enums/enum_text.h"',
        "",
    ]
    lines += _macro_guard(f)
    lines += ["", cpp.open_namespace(ns)]
    for e in f.enums:
        lines.append("")
        if e.doc:
            lines += cpp.comment(e.doc)
        lines.append(f"enum class {e.name} : std::int32_t {{")
        lines += [f"    {m.name} = {m.value}," for m in e.members]
        lines += ["};", "", f"struct {e.name}Extensions {{"]
        lines.append(f"    static constexpr std::array<{e.name}, {len(e.members)}> Values{{")
        items = cpp.wrap_items([f"{e.name}::{m.name}" for m in e.members], "        ")
        items[-1] += "};"
        lines += items
        lines += cpp.declaration(f"static {_TEXT} ToStringFormatted", f"{e.name} value",
                                 " noexcept;", indent="    ")
        lines.append("};")
    lines += ["", cpp.close_namespace(ns), "", cpp.open_namespace("common::reflection")]
    for e in f.enums:
        lines += [
            "",
            "template <>",
            f"struct EnumTraits<{e.cpp_name}> {{",
            f"    using Extensions = {e.cpp_name}Extensions;",
            "    static const EnumDesc& Desc();",
            "};",
        ]
    lines += ["", cpp.close_namespace("common::reflection"), ""]
    return "\n".join(lines)


def source(f, include):
    ns = f.cpp_namespace
    lines = cpp.banner([f.source]) + [f'#include "{include}"', "", cpp.open_namespace(ns)]
    for e in f.enums:
        lines.append("")
        lines += cpp.declaration(f"{_TEXT} {e.name}Extensions::ToStringFormatted",
                                 f"{e.name} value", " noexcept {")
        lines += [
            f"    using {_TEXT};",
            "    switch (value) {",
        ]
        for m in e.members:
            lines.append(f"        case {e.name}::{m.name}:")
            lines.append(f"            return EnumText({cpp.string_literal(m.display)});")
        lines += [
            "    }",
            "    return EnumText::Number(static_cast<std::int32_t>(value));",
            "}",
        ]
    lines += ["", cpp.close_namespace(ns), "", cpp.open_namespace("common::reflection")]
    for e in f.enums:
        lines += [
            "",
            f"const EnumDesc& EnumTraits<{e.cpp_name}>::Desc() {{",
            "    static constexpr EnumMember kMembers[] = {",
        ]
        lines += cpp.wrap_items(
            [f"{{{cpp.string_literal(m.name)}, {m.value}}}" for m in e.members], "        ")
        lines += [
            "    };",
            f"    static constexpr EnumDesc kDesc{{{cpp.string_literal(e.name)}, kMembers}};",
            "    return kDesc;",
            "}",
        ]
    lines += ["", cpp.close_namespace("common::reflection"), ""]
    return "\n".join(lines)


def _owner_alias(namespace):
    return namespace.replace(".", "")


def index_header(files, include_dir):
    owners = {}
    for f in files:
        owners.setdefault(f.namespace, []).extend(e.cpp_name for e in f.enums)
    lines = cpp.banner([f.source for f in files])
    lines += ["#pragma once", "", "#include <tuple>", "#include <utility>", ""]
    lines += [f'#include "{include_dir}/{f.stem}.h"' for f in files]
    lines += ["", cpp.open_namespace("network::core::enums"), ""]
    lines += cpp.comment(
        "Every generated enumeration, by owner namespace (Enum.Services.Player gives "
        "EnumServicesPlayer) and all together, in declaration order; for code and checks that walk "
        "them all.")
    lines.append("namespace by_owner {")
    for namespace, types in owners.items():
        lines.append(f"using {_owner_alias(namespace)} = std::tuple<")
        lines += [f"    {t}," for t in types[:-1]] + [f"    {types[-1]}>;"]
    lines += ["}  // namespace by_owner", "", "using AllEnums = decltype(std::tuple_cat("]
    aliases = [f"std::declval<by_owner::{_owner_alias(n)}>()" for n in owners]
    lines += [f"    {a}," for a in aliases[:-1]] + [f"    {aliases[-1]}));"]
    lines += ["", cpp.close_namespace("network::core::enums"), ""]
    return "\n".join(lines)
