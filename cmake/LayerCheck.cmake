# The layer order and the test kit's place, held at configure time.
#
# kld_layer_folders(<out-var> LAYERS <layers...> BESIDE <folders...>) sets
# <out-var> to the leaf folders in order: those of each layer, listed in
# KLD_LAYER_<layer>, layer by layer, then the folders beside the layers. It
# fails the configuration when a layer lists a folder outside it.
#
# kld_check_layers(<folders...>) fails the configuration when a library
# defined in one of <folders>
# - links, directly or through other libraries, a library defined in a folder
#   that comes later in <folders>;
# - or, defined under platform/, common/, network/, engine/, client_data/,
#   live_match/ or game/, links a testing_ library or tools_local_service.
# The message names the path of links.
#
# kld_check_shipped_executables(<targets...>) fails the configuration when one
# of the executables links, directly or through other libraries, a testing_
# library; the local service it may link is held to the same rule.

set(KLD_SHIPPED_ROOTS platform common network engine client_data live_match game)

function(kld_layer_folders out_var)
  cmake_parse_arguments(ARG "" "" "LAYERS;BESIDE" ${ARGN})
  set(folders)
  set(problems)
  foreach(layer IN LISTS ARG_LAYERS)
    foreach(folder IN LISTS KLD_LAYER_${layer})
      string(FIND "${folder}/" "${layer}/" at)
      if(NOT at EQUAL 0)
        list(APPEND problems "  ${layer} lists ${folder}")
      endif()
      list(APPEND folders ${folder})
    endforeach()
  endforeach()
  if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "A layer lists a folder outside it (KLD_LAYER_<layer>):\n${text}")
  endif()
  list(APPEND folders ${ARG_BESIDE})
  set(${out_var} ${folders} PARENT_SCOPE)
endfunction()

function(_kld_link_items target out_var)
  get_target_property(type ${target} TYPE)
  set(items)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND items ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND items ${interface})
  endif()
  set(names)
  foreach(item IN LISTS items)
    # PRIVATE links of a static library show as $<LINK_ONLY:name>.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(TARGET ${item})
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
      list(APPEND names ${item})
    endif()
  endforeach()
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()

function(_kld_forbidden name out_var)
  if(name MATCHES "^testing_" OR name STREQUAL "tools_local_service")
    set(${out_var} TRUE PARENT_SCOPE)
  else()
    set(${out_var} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(kld_check_layers)
  # Where each library of the listed folders is defined, by position.
  set(index 0)
  foreach(folder IN LISTS ARGN)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "LIBRARY$")
        set(_index_${target} ${index})
        set(_folder_${target} ${folder})
        list(APPEND libraries_${index} ${target})
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()

  set(kit_problems)
  set(order_problems)
  set(index 0)
  foreach(folder IN LISTS ARGN)
    string(REGEX MATCH "^[^/]+" root "${folder}")
    set(shipped FALSE)
    if(root IN_LIST KLD_SHIPPED_ROOTS)
      set(shipped TRUE)
    endif()
    foreach(target IN LISTS libraries_${index})
      # Walks the libraries it links, each once, keeping the path for the message.
      # The walk stops at the test kit and goes on past a later folder (whose own
      # links are not reported again), so a test kit behind it is still named.
      set(queue ${target})
      set(seen ${target})
      set(via_${target} ${target})
      set(late_${target} FALSE)
      while(queue)
        list(POP_FRONT queue current)
        if(NOT DEFINED _known_${current})
          _kld_link_items(${current} linked)
          set(_known_${current} TRUE)
          set(_links_${current} ${linked})
        endif()
        foreach(next IN LISTS _links_${current})
          if(next IN_LIST seen)
            continue()
          endif()
          list(APPEND seen ${next})
          set(via_${next} "${via_${current}} -> ${next}")
          set(late_${next} ${late_${current}})
          _kld_forbidden(${next} forbidden)
          if(shipped AND forbidden)
            list(APPEND kit_problems "  ${folder}: ${via_${next}}")
            continue()
          endif()
          if(NOT late_${next} AND DEFINED _index_${next} AND _index_${next} GREATER index)
            list(APPEND order_problems "  ${folder}: ${via_${next}} (${_folder_${next}})")
            set(late_${next} TRUE)
          endif()
          list(APPEND queue ${next})
        endforeach()
      endwhile()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()

  set(text)
  if(order_problems)
    list(JOIN order_problems "\n" lines)
    string(APPEND text
      "Libraries link a library of a later folder in the layer order (KLD_LAYERS and "
      "KLD_LAYER_<layer> in the top-level CMakeLists.txt):\n${lines}\n")
  endif()
  if(kit_problems)
    list(JOIN kit_problems "\n" lines)
    string(APPEND text
      "Shipped libraries link the test kit or the local service double, which only tests and "
      "the client executable may link:\n${lines}\n")
  endif()
  if(text)
    message(FATAL_ERROR "${text}")
  endif()
endfunction()

function(kld_check_shipped_executables)
  set(problems)
  foreach(executable IN LISTS ARGN)
    set(queue ${executable})
    set(seen ${executable})
    set(via_${executable} ${executable})
    while(queue)
      list(POP_FRONT queue current)
      _kld_link_items(${current} linked)
      foreach(next IN LISTS linked)
        if(next IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${next})
        set(via_${next} "${via_${current}} -> ${next}")
        if(next MATCHES "^testing_")
          list(APPEND problems "  ${via_${next}}")
          continue()
        endif()
        list(APPEND queue ${next})
      endforeach()
    endwhile()
  endforeach()
  if(problems)
    list(JOIN problems "\n" lines)
    message(FATAL_ERROR "Shipped executables link the test kit, which only tests may link:\n${lines}\n")
  endif()
endfunction()

# Tests of the checks themselves: fixture projects (cmake/tests/layer_check)
# that must configure, or fail naming the path of links.
function(kld_layer_check_tests)
  if(NOT KLD_BUILD_TESTS OR "thread" IN_LIST KLD_SANITIZE)
    return()
  endif()
  set(expected_clean "")
  set(expected_direct "network/direct: network_direct -> tools_local_service")
  set(expected_indirect "network/indirect: network_indirect -> tools_helper -> testing_kit")
  set(expected_private "network/private: network_private -> testing_kit")
  set(expected_upward_direct "common/upward_direct: common_upward_direct -> network_high [(]network/high[)]")
  set(expected_upward_indirect
    "common/upward_indirect: common_upward_indirect -> common_bridge -> network_high [(]network/high[)]")
  set(expected_upward_private "common/upward_private: common_upward_private -> network_high [(]network/high[)]")
  set(expected_misplaced "common lists network/high")
  set(expected_client "client -> tools_helper -> testing_kit")
  foreach(case clean direct indirect private upward_direct upward_indirect upward_private misplaced client)
    set(name cmake_layer_check_${case})
    add_test(NAME ${name}
      COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}/cmake/tests/layer_check
              -B ${PROJECT_BINARY_DIR}/layer_check/${case} -G ${CMAKE_GENERATOR}
              -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DKLD_FIXTURE_CASE=${case})
    set_tests_properties(${name} PROPERTIES LABELS cmake_layer_check)
    if(expected_${case})
      set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected_${case}}")
    endif()
  endforeach()
endfunction()

# kld_layer_include_test(<folders...>): a test that no shipped source includes
# a header of a later folder in <folders> (cmake/layer_includes.py), and a test
# of that script on a fixture tree that breaks the rule.
function(kld_layer_include_test)
  if(NOT KLD_BUILD_TESTS OR "thread" IN_LIST KLD_SANITIZE)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  list(JOIN ARGN "\n" text)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layer_folders.txt CONTENT "${text}\n" @ONLY)
  set(script ${PROJECT_SOURCE_DIR}/cmake/layer_includes.py)
  add_test(NAME cmake_layer_includes
    COMMAND ${Python3_EXECUTABLE} -B ${script} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/layer_folders.txt)
  set(fixture ${PROJECT_SOURCE_DIR}/cmake/tests/layer_includes)
  add_test(NAME cmake_layer_includes_fixture
    COMMAND ${Python3_EXECUTABLE} -B ${script} ${fixture} ${fixture}/folders.txt)
  set_tests_properties(cmake_layer_includes cmake_layer_includes_fixture PROPERTIES LABELS cmake_layer_check)
  set_tests_properties(cmake_layer_includes_fixture PROPERTIES
    PASS_REGULAR_EXPRESSION "common/low/low.h:3 [(]common/low[)] includes network/high/high.h"
    FAIL_REGULAR_EXPRESSION "low_test.cpp|test_helper.h")
endfunction()
