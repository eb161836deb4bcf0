"""The project's code generator.

Schema files under the source tree describe enumerations (and, as the generator grows, message
classes and configuration documents); CMake runs `python3 -m codegen <emitter> ...` at build time
and the emitter writes C++ into the build tree. Standard library only.

Layout:
  schema.py    strict loading of schema files into an immutable model; one parser per section
  naming.py    naming rules shared by every emitter (identifiers, display texts, namespaces)
  cpp.py       small helpers for writing C++ text
  output.py    writing generated files only when their content changes
  emitters/    one module per kind of output, loaded by name from the command line
"""
