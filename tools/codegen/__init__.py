"""The project's code generator.

Schema files under the source tree describe enumerations, message classes and configuration
classes; CMake runs `python3 -m codegen <emitter> ...` at build time and the emitter writes C++
into the build tree. Standard library only.

Layout:
  schema.py    strict loading of schema files into an immutable model; one parser per section
               (the reference of each section is its parser's docstring)
  model.py     names across schema files: imports, bases, member types
  naming.py    naming rules shared by every emitter (identifiers, display texts, namespaces)
  cpp.py       small helpers for writing C++ text
  output.py    writing generated files only when their content changes
  emitters/    one module per kind of output, loaded by name from the command line
"""
