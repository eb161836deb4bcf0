# Shared build settings and the helpers every leaf folder uses.

# A compiler cache, when the machine has one, makes rebuilding unchanged units
# nearly free (switching branches, a second build folder of the same flags).
# Off by default: a cache also takes disk space, which a build machine may lack.
option(KLD_COMPILER_CACHE "Compile through ccache when it is installed" OFF)
if(KLD_COMPILER_CACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(KLD_CCACHE_PROGRAM ccache)
  if(KLD_CCACHE_PROGRAM)
    # The test units' precompiled header is only cached with these two relaxed.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
        ${KLD_CCACHE_PROGRAM})
  endif()
endif()

add_library(kld_options INTERFACE)
target_compile_options(kld_options INTERFACE -Wall -Wextra)
# In a unity batch GCC takes the included sources for headers and warns that a
# template instantiated with a file-local type has internal linkage; each
# source is included once, so nothing is shared across units.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(kld_options INTERFACE -Wno-subobject-linkage)
endif()
target_include_directories(kld_options INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)

# Linked by the libraries that hold developer requests and by their tests:
# with the option on it defines KLD_DEVELOPER_REQUESTS, which guards that code.
add_library(kld_developer_requests INTERFACE)
if(KLD_DEVELOPER_REQUESTS)
  target_compile_definitions(kld_developer_requests INTERFACE KLD_DEVELOPER_REQUESTS)
endif()

if(KLD_SANITIZE)
  list(JOIN KLD_SANITIZE "," _kld_san)
  add_compile_options(-fsanitize=${_kld_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_kld_san})
  # With its defaults GCC spends about a tenth of a sanitizer unit collecting
  # garbage; collecting later makes a unit 10 to 15 % faster for about a tenth
  # more memory at its peak (the build pools of tools/check.sh count it).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options("SHELL:--param ggc-min-expand=200" "SHELL:--param ggc-min-heapsize=393216")
  endif()
endif()

# gold links the sanitizer trees' hundreds of test executables in about half
# the time of the default linker.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold KLD_LINKER_GOLD)
  if(KLD_LINKER_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# Libraries carry coverage instrumentation so the fuzzers can see the paths they reach.
# clang 14 cannot assemble coroutines built with coverage and its function-type
# check together ("Cannot represent a difference across sections"), so that one
# check is left out of the fuzz build.
if(KLD_BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
  add_custom_target(fuzzers)
endif()

find_package(Threads REQUIRED)

# The sanitizer test tree builds shared libraries: linked statically, each of
# its hundreds of test executables carries its own copy of every library it
# uses, tens of gigabytes in all.
set(KLD_LIBRARY_TYPE STATIC CACHE STRING "Type of the leaf-folder libraries: STATIC or SHARED")
set_property(CACHE KLD_LIBRARY_TYPE PROPERTY STRINGS STATIC SHARED)

# The heavy units: under the sanitizers those of the data layer and the live
# match, and the screens' tests, take up to about 2.2 GB each (a batch of six), most others under
# 1 GB. With KLD_HEAVY_COMPILE_JOBS above 0 they compile in a Ninja pool of that
# many jobs, so a build can run more jobs than memory would hold of heavy units.
set(KLD_HEAVY_COMPILE_JOBS 0 CACHE STRING "Heavy units compiled at once (0: no limit of their own)")
if(KLD_HEAVY_COMPILE_JOBS GREATER 0)
  set_property(GLOBAL PROPERTY JOB_POOLS kld_heavy_compile=${KLD_HEAVY_COMPILE_JOBS})
endif()
function(_kld_compile_pool target)
  if(NOT KLD_HEAVY_COMPILE_JOBS GREATER 0)
    return()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_target_property(type ${target} TYPE)
  if(folder MATCHES "^(client_data|live_match)/" OR (type STREQUAL "EXECUTABLE" AND folder MATCHES "^game/"))
    set_property(TARGET ${target} PROPERTY JOB_POOL_COMPILE kld_heavy_compile)
  endif()
endfunction()

# kld_library(<target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One library per leaf folder; DEPS are the targets its headers expose.
function(kld_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    # The test kit and the tools stay static: the kit links GoogleTest, which comes only
    # as static archives, and a shared kit library would give a test two copies of its state.
    set(type ${KLD_LIBRARY_TYPE})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(folder MATCHES "^(testing|tools)/")
      set(type STATIC)
    endif()
    add_library(${name} ${type} ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC kld_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    _kld_compile_pool(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kld_options ${ARG_DEPS})
  endif()
endfunction()

# Extra compile flags of test and benchmark sources. (The sanitizer trees build
# everything at -Og: most of a unit's compile time goes to generating code for
# the templates it instantiates, which -Og optimises far less than -O1 does,
# about a third less time, while its objects stay as small as at -O1; at -O0
# the sanitizer checks double them.)
set(KLD_TEST_CXX_FLAGS "" CACHE STRING "Extra compile flags of test and benchmark sources")

# kld_test(<target> SOURCES ... [DEPS ...] [CONCURRENT] [WINDOW] [ENVIRONMENT <VAR=value>])
# One test executable per folder; each test runs in its own process and carries
# its target's name as label. CONCURRENT marks tests of concurrency code: a
# ThreadSanitizer tree defines only those (the target `tsan_tests` builds them).
# WINDOW marks tests that open a real window: their label is `window:<target>`,
# and tools/check.sh runs them one at a time on a virtual display.
# ENVIRONMENT sets one variable for each of its tests.
if(KLD_BUILD_TESTS AND NOT TARGET tsan_tests)
  add_custom_target(tsan_tests)
endif()

# The sanitizer and fuzz presets build in unity batches (CMAKE_UNITY_BUILD, six
# sources of a target in one unit): under the sanitizers most of a unit's time
# goes to generating the inline and template code its headers bring, which a
# batch generates once for all six. File-local names must therefore be unique
# within a target, as if its sources were one file.

# Test units share one precompiled header of GoogleTest and the standard
# library: each would otherwise parse them again, a few seconds of every
# sanitizer unit. Made on the first kld_test, once GoogleTest is found; a unit
# whose flags differ from it falls back to the headers themselves.
function(_kld_test_pch)
  if(TARGET kld_test_pch)
    return()
  endif()
  add_library(kld_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/test_pch.cpp)
  target_link_libraries(kld_test_pch PRIVATE kld_options GTest::gmock GTest::gtest)
  target_compile_options(kld_test_pch PRIVATE ${KLD_TEST_CXX_FLAGS})
  target_precompile_headers(kld_test_pch PRIVATE
    <gmock/gmock.h> <gtest/gtest.h>
    <algorithm> <atomic> <chrono> <condition_variable> <coroutine> <cstdint> <deque> <exception>
    <functional> <map> <memory> <mutex> <optional> <set> <string> <string_view> <thread> <tuple>
    <type_traits> <unordered_map> <unordered_set> <utility> <variant> <vector>)
endfunction()
function(kld_test name)
  if(NOT KLD_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "CONCURRENT;WINDOW" "ENVIRONMENT" "SOURCES;DEPS" ${ARGN})
  if("thread" IN_LIST KLD_SANITIZE AND NOT ARG_CONCURRENT)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kld_options ${ARG_DEPS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_options(${name} PRIVATE ${KLD_TEST_CXX_FLAGS})
  _kld_test_pch()
  target_precompile_headers(${name} REUSE_FROM kld_test_pch)
  _kld_compile_pool(${name})
  if(ARG_CONCURRENT)
    add_dependencies(tsan_tests ${name})
  endif()
  # One label only: test discovery would read a second one as a property name.
  set(_label ${name})
  if(ARG_WINDOW)
    set(_label window:${name})
  endif()
  set(_environment)
  if(ARG_ENVIRONMENT)
    set(_environment ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  # Listed right after the link, inside the build's parallel jobs: listed when
  # the tests start, one binary after another, the lists cost minutes.
  gtest_discover_tests(${name} DISCOVERY_MODE POST_BUILD DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${_label} ${_environment})
endfunction()

# kld_benchmark(<target> SOURCES ... [DEPS ...])
function(kld_benchmark name)
  if(NOT KLD_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kld_options ${ARG_DEPS} benchmark::benchmark Threads::Threads)
  target_compile_options(${name} PRIVATE ${KLD_TEST_CXX_FLAGS})
endfunction()

# kld_fuzzer(<target> SOURCES ... [DEPS ...])
function(kld_fuzzer name)
  if(NOT KLD_BUILD_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzzers)
  add_dependencies(fuzzers ${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE kld_options ${ARG_DEPS})
endfunction()

# kld_compile_failure_test(<name> SOURCE <file> EXPECT <regex>)
# Checks that a misuse does not compile: <file> compiled with
# KLD_COMPILE_FAILURE defined must fail with a diagnostic matching <regex>;
# compiled without it (test <name>_control) it must compile, so the failure
# comes from the misuse alone. Only syntax is checked, nothing is built.
function(kld_compile_failure_test name)
  if(NOT KLD_BUILD_TESTS OR "thread" IN_LIST KLD_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SOURCE;EXPECT" "" ${ARGN})
  set(_command ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra
    -I${PROJECT_SOURCE_DIR} -I${PROJECT_BINARY_DIR}/generated ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SOURCE})
  add_test(NAME ${name} COMMAND ${_command} -DKLD_COMPILE_FAILURE)
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_EXPECT}" LABELS ${name})
  add_test(NAME ${name}_control COMMAND ${_command})
  set_tests_properties(${name}_control PROPERTIES LABELS ${name})
endfunction()
