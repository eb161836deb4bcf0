"""Emitters, one module per kind of output.

An emitter module provides
    add_arguments(parser)   its command-line options (argparse)
    emit(args)              a dict from output path to file content
and is imported only when asked for by name, so the build can make each generated file depend on
the shared modules and on its own emitter alone.
"""

import importlib

NAMES = ("enums", "messages", "routings", "documents", "wire", "served_calls")


def load(name):
    if name not in NAMES:
        raise KeyError(name)
    return importlib.import_module(f"{__name__}.{name}")
