# Build-time code generation with tools/codegen (Python 3, standard library only).
#
# Generated files go under ${PROJECT_BINARY_DIR}/generated, which kld_options puts on the include
# path. Each custom command depends on exactly its schema file(s), the shared generator modules and
# its own emitter; the generator rewrites a file only when its content changes, and Ninja re-stats
# custom-command outputs, so an unchanged result rebuilds nothing.

include_guard(DIRECTORY)

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KLD_CODEGEN_DIR ${CMAKE_CURRENT_LIST_DIR})
file(GLOB KLD_CODEGEN_CORE CONFIGURE_DEPENDS ${KLD_CODEGEN_DIR}/*.py)
list(APPEND KLD_CODEGEN_CORE ${KLD_CODEGEN_DIR}/emitters/__init__.py)
get_filename_component(_kld_codegen_path ${KLD_CODEGEN_DIR} DIRECTORY)
# -B: no byte-code files in the source tree.
set(KLD_CODEGEN_COMMAND
  ${CMAKE_COMMAND} -E env PYTHONPATH=${_kld_codegen_path}
  ${Python3_EXECUTABLE} -B -m codegen)

# kld_codegen(<emitter> OUTPUT <files...> SCHEMAS <files...> [ARGS <emitter options...>])
# One custom command running emitter <emitter> over SCHEMAS; the building block of the helpers
# below and of later emitters' helpers.
function(kld_codegen emitter)
  cmake_parse_arguments(ARG "" "" "OUTPUT;SCHEMAS;ARGS" ${ARGN})
  set(schemas)
  foreach(schema IN LISTS ARG_SCHEMAS)
    get_filename_component(abs ${schema} ABSOLUTE)
    list(APPEND schemas ${abs})
  endforeach()
  set(shown)
  foreach(out IN LISTS ARG_OUTPUT)
    file(RELATIVE_PATH rel ${PROJECT_BINARY_DIR} ${out})
    list(APPEND shown ${rel})
  endforeach()
  list(JOIN shown " " shown)
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${KLD_CODEGEN_COMMAND} ${emitter} --source-root ${PROJECT_SOURCE_DIR}
            --schema ${schemas} ${ARG_ARGS}
    DEPENDS ${schemas} ${KLD_CODEGEN_CORE} ${KLD_CODEGEN_DIR}/emitters/${emitter}.py
    COMMENT "Generating ${shown}"
    VERBATIM)
endfunction()

# kld_generate_enums(<out-var> DIR <include dir> SCHEMAS <files...> [INDEX <header name>])
# For each schema file <stem>.json: generated/<DIR>/<stem>.h and <stem>.cpp, included as
# "<DIR>/<stem>.h". INDEX adds one header over all SCHEMAS (it depends on all of them).
# <out-var> receives the generated files, to be listed as sources of the library.
function(kld_generate_enums out_var)
  cmake_parse_arguments(ARG "" "DIR;INDEX" "SCHEMAS" ${ARGN})
  set(out_dir ${PROJECT_BINARY_DIR}/generated/${ARG_DIR})
  set(common_args --out-dir ${out_dir} --include-dir ${ARG_DIR})
  set(generated)
  foreach(schema IN LISTS ARG_SCHEMAS)
    get_filename_component(stem ${schema} NAME_WE)
    set(files ${out_dir}/${stem}.h ${out_dir}/${stem}.cpp)
    kld_codegen(enums OUTPUT ${files} SCHEMAS ${schema} ARGS ${common_args})
    list(APPEND generated ${files})
  endforeach()
  if(ARG_INDEX)
    kld_codegen(enums OUTPUT ${out_dir}/${ARG_INDEX} SCHEMAS ${ARG_SCHEMAS}
                ARGS ${common_args} --index ${ARG_INDEX})
    list(APPEND generated ${out_dir}/${ARG_INDEX})
  endif()
  set(${out_var} ${generated} PARENT_SCOPE)
endfunction()

# _kld_generate_per_schema(<emitter> <what> <suffix> <out-var> <schemas...>)
# For each schema file <dir>/schema/<stem>.json, generated/<dir>/<stem><suffix>.h and
# <stem><suffix>.cpp by <emitter>, with a depfile of the files each run read. Sets <out-var> to the
# generated files and _kld_last_out_dir to the output folder of the last schema.
function(_kld_generate_per_schema emitter what suffix out_var)
  set(generated)
  foreach(schema IN LISTS ARGN)
    get_filename_component(abs ${schema} ABSOLUTE)
    get_filename_component(stem ${abs} NAME_WE)
    get_filename_component(schema_dir ${abs} DIRECTORY)
    get_filename_component(folder ${schema_dir} NAME)
    if(NOT folder STREQUAL "schema")
      message(FATAL_ERROR "${schema}: a ${what} schema lives in a folder named schema")
    endif()
    get_filename_component(dir ${schema_dir} DIRECTORY)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
    set(out_dir ${PROJECT_BINARY_DIR}/generated/${dir})
    set(files ${out_dir}/${stem}${suffix}.h ${out_dir}/${stem}${suffix}.cpp)
    set(depfile ${PROJECT_BINARY_DIR}/codegen-deps/${dir}/${stem}${suffix}.d)
    file(RELATIVE_PATH shown ${PROJECT_BINARY_DIR} ${out_dir}/${stem}${suffix}.h)
    add_custom_command(
      OUTPUT ${files}
      COMMAND ${KLD_CODEGEN_COMMAND} ${emitter} --source-root ${PROJECT_SOURCE_DIR}
              --schema ${abs} --out-dir ${out_dir} --depfile ${depfile}
      DEPENDS ${abs} ${KLD_CODEGEN_CORE} ${KLD_CODEGEN_DIR}/emitters/${emitter}.py
      DEPFILE ${depfile}
      COMMENT "Generating ${shown}"
      VERBATIM)
    list(APPEND generated ${files})
  endforeach()
  set(${out_var} ${generated} PARENT_SCOPE)
  set(_kld_last_out_dir ${out_dir} PARENT_SCOPE)
endfunction()

# kld_generate_messages(<out-var> SCHEMAS <files...>)
# Message classes: for each schema file <dir>/schema/<stem>.json, generated/<dir>/<stem>.h and
# <stem>.cpp, included as "<dir>/<stem>.h" (<dir> relative to the source root), so that imports
# find each other's headers by the same rule. A depfile names the schema files each run read
# (its imports, and theirs), so a change to any of them regenerates it.
# <out-var> receives the generated files, to be listed as sources of the library.
function(kld_generate_messages out_var)
  cmake_parse_arguments(ARG "" "" "SCHEMAS" ${ARGN})
  _kld_generate_per_schema(messages message "" generated ${ARG_SCHEMAS})
  set(${out_var} ${generated} PARENT_SCOPE)
endfunction()

# kld_generate_routings(<out-var> SCHEMAS <files...> [INDEX <header name>])
# Routing classes: for each schema file <dir>/schema/<stem>.json, generated/<dir>/<stem>.h and
# <stem>.cpp, included as "<dir>/<stem>.h", with a depfile as kld_generate_messages has (the
# message schemas it imports, and the status code header). INDEX adds <header name> and its
# source beside them, whose RegisterRoutingServices() registers every class of SCHEMAS.
# <out-var> receives the generated files, to be listed as sources of the library.
function(kld_generate_routings out_var)
  cmake_parse_arguments(ARG "" "INDEX" "SCHEMAS" ${ARGN})
  _kld_generate_per_schema(routings routing "" generated ${ARG_SCHEMAS})
  if(ARG_INDEX)
    set(all_schemas)
    foreach(schema IN LISTS ARG_SCHEMAS)
      get_filename_component(abs ${schema} ABSOLUTE)
      list(APPEND all_schemas ${abs})
    endforeach()
    get_filename_component(index_stem ${ARG_INDEX} NAME_WE)
    set(files ${_kld_last_out_dir}/${ARG_INDEX} ${_kld_last_out_dir}/${index_stem}.cpp)
    file(RELATIVE_PATH shown ${PROJECT_BINARY_DIR} ${_kld_last_out_dir}/${ARG_INDEX})
    add_custom_command(
      OUTPUT ${files}
      COMMAND ${KLD_CODEGEN_COMMAND} routings --source-root ${PROJECT_SOURCE_DIR}
              --schema ${all_schemas} --out-dir ${_kld_last_out_dir} --index ${ARG_INDEX}
      DEPENDS ${all_schemas} ${KLD_CODEGEN_CORE} ${KLD_CODEGEN_DIR}/emitters/routings.py
      COMMENT "Generating ${shown}"
      VERBATIM)
    list(APPEND generated ${files})
  endif()
  set(${out_var} ${generated} PARENT_SCOPE)
endfunction()

# kld_generate_documents(<out-var> SCHEMAS <files...>)
# Configuration document accessors: for each message schema <dir>/schema/<stem>.json with
# "document" classes, generated/<dir>/<stem>_document.h and <stem>_document.cpp, included as
# "<dir>/<stem>_document.h", with a depfile as kld_generate_messages has. The library that lists
# them also has the schema's message classes and depends on network_config_framework.
# <out-var> receives the generated files, to be listed as sources of the library.
function(kld_generate_documents out_var)
  cmake_parse_arguments(ARG "" "" "SCHEMAS" ${ARGN})
  _kld_generate_per_schema(documents document _document generated ${ARG_SCHEMAS})
  set(${out_var} ${generated} PARENT_SCOPE)
endfunction()

# kld_generate_wire_classes(<out-var> SCHEMAS <files...>)
# Bit-packed wire classes of the live-match link: for each schema file <dir>/schema/<stem>.json,
# generated/<dir>/<stem>.h and <stem>.cpp, included as "<dir>/<stem>.h", with a depfile as
# kld_generate_messages has. The library that lists them depends on network_link_protocol's
# runtime (network/link/protocol/wire_fields.h).
# <out-var> receives the generated files, to be listed as sources of the library.
function(kld_generate_wire_classes out_var)
  cmake_parse_arguments(ARG "" "" "SCHEMAS" ${ARGN})
  _kld_generate_per_schema(wire "wire class" "" generated ${ARG_SCHEMAS})
  set(${out_var} ${generated} PARENT_SCOPE)
endfunction()

# kld_generate_served_calls(<out-var> DIR <include dir> NAME <stem> SCHEMAS <routing schemas...>)
# The local service's table of the calls of the routing classes of SCHEMAS:
# generated/<DIR>/<NAME>.h with its index <NAME>.cpp, and <stem>_calls.cpp per schema, included as
# "<DIR>/<NAME>.h", with a depfile of the message schemas the routings import. The library that lists
# them depends on tools_local_service_calls' row header and on the message libraries of the classes.
# <out-var> receives the generated files, to be listed as sources of the library.
function(kld_generate_served_calls out_var)
  cmake_parse_arguments(ARG "" "DIR;NAME" "SCHEMAS" ${ARGN})
  set(out_dir ${PROJECT_BINARY_DIR}/generated/${ARG_DIR})
  set(schemas)
  set(files ${out_dir}/${ARG_NAME}.h ${out_dir}/${ARG_NAME}.cpp)
  foreach(schema IN LISTS ARG_SCHEMAS)
    get_filename_component(abs ${schema} ABSOLUTE)
    get_filename_component(stem ${abs} NAME_WE)
    list(APPEND schemas ${abs})
    list(APPEND files ${out_dir}/${stem}_calls.cpp)
  endforeach()
  set(depfile ${PROJECT_BINARY_DIR}/codegen-deps/${ARG_DIR}/${ARG_NAME}.d)
  file(RELATIVE_PATH shown ${PROJECT_BINARY_DIR} ${out_dir}/${ARG_NAME}.h)
  add_custom_command(
    OUTPUT ${files}
    COMMAND ${KLD_CODEGEN_COMMAND} served_calls --source-root ${PROJECT_SOURCE_DIR}
            --schema ${schemas} --out-dir ${out_dir} --include-dir ${ARG_DIR} --name ${ARG_NAME}
            --depfile ${depfile}
    DEPENDS ${schemas} ${KLD_CODEGEN_CORE} ${KLD_CODEGEN_DIR}/emitters/served_calls.py
            ${KLD_CODEGEN_DIR}/emitters/routings.py
    DEPFILE ${depfile}
    COMMENT "Generating ${shown}"
    VERBATIM)
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()
