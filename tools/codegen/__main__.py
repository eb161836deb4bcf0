"""Command line: python3 -m codegen <emitter> [options]

Every emitter takes --source-root (schema paths in messages and banners are shown relative to it)
and its own options; it returns the files to write, and only files whose content changed are
written.
"""

import argparse
import sys

from . import emitters, output
from .schema import SchemaError


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    if not argv or argv[0].startswith("-"):
        print("usage: python3 -m codegen <emitter> [options]; emitters: "
              + ", ".join(emitters.NAMES), file=sys.stderr)
        return 2
    name, rest = argv[0], argv[1:]
    try:
        emitter = emitters.load(name)
    except KeyError:
        print(f"codegen: unknown emitter {name!r}", file=sys.stderr)
        return 2
    parser = argparse.ArgumentParser(prog=f"codegen {name}")
    parser.add_argument("--source-root", help="root that schema paths are shown relative to")
    emitter.add_arguments(parser)
    args = parser.parse_args(rest)
    try:
        files = emitter.emit(args)
    except SchemaError as e:
        print(f"codegen: error: {e}", file=sys.stderr)
        return 1
    for path, text in files.items():
        output.write_if_changed(path, text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
