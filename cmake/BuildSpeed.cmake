# Build-time measures for the whole tree, applied to every target after all are defined.
#
# Precompiled headers: two for the whole tree, each built once per preset, the heavy
# library headers that nearly every file pulls in through the field lists and the loggers,
# and the same plus GoogleTest for the tests. Every C++ target reuses one of them. GCC
# writes a different precompiled header on every build, so every file that uses one
# misses ccache; AUTO uses them only where ccache does not build (a clean CI machine).
#
# Unity builds for the test programs: their files instantiate the same GoogleTest, JSON
# and fixture templates over and over, and compiling them a batch at a time does that once
# per batch. Helpers in a test file's anonymous namespace must therefore have names of
# their own within the program. The libraries may be built the same way (CI does), with
# the same rule for their files' anonymous namespaces within one library.
set(WRAPLING_PCH AUTO CACHE STRING "Precompile the heavy library headers: ON, OFF or AUTO")
option(WRAPLING_UNITY_TESTS "Compile the test programs in batches (unity builds)" ON)
option(WRAPLING_UNITY_LIBRARIES "Compile the libraries in batches too" OFF)
set(WRAPLING_UNITY_BATCH 8 CACHE STRING "Files per unity batch")

set(WRAPLING_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <mutex> <optional> <span> <sstream> <stdexcept> <string> <string_view> <thread>
  <utility> <variant> <vector>
  <nlohmann/json.hpp> <fmt/format.h> <box2d/box2d.h>)

function(wrapling_pch_target name)
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaders.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${WRAPLING_PCH_HEADERS})
endfunction()

# The targets defined in `dir` and below.
function(wrapling_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    wrapling_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Call once, after every target is defined.
function(wrapling_speed_up_build)
  wrapling_targets_below(${PROJECT_SOURCE_DIR} targets)
  list(FILTER targets EXCLUDE REGEX "^wrapling(_test)?_pch$")
  set(compiled)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      list(APPEND compiled ${target})
    endif()
  endforeach()

  if(WRAPLING_UNITY_LIBRARIES)
    foreach(target IN LISTS compiled)
      get_target_property(dir ${target} SOURCE_DIR)
      if(NOT dir MATCHES "^${PROJECT_SOURCE_DIR}/(tests|bench)/")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${WRAPLING_UNITY_BATCH})
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
      endif()
    endforeach()
  endif()
  if(WRAPLING_UNITY_TESTS)
    foreach(target IN LISTS compiled)
      get_target_property(dir ${target} SOURCE_DIR)
      if(dir MATCHES "^${PROJECT_SOURCE_DIR}/tests/")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${WRAPLING_UNITY_BATCH})
        # Each file is an included file in a batch, and GCC takes a fixture in an anonymous
        # namespace there for one in a header.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
      endif()
    endforeach()
  endif()

  if(WRAPLING_PCH STREQUAL "AUTO")
    if(CMAKE_CXX_COMPILER_LAUNCHER)
      return()
    endif()
  elseif(NOT WRAPLING_PCH)
    return()
  endif()
  find_package(box2d 2.4 REQUIRED)
  wrapling_pch_target(wrapling_pch nlohmann_json::nlohmann_json fmt::fmt box2d::box2d)
  if(TARGET GTest::gtest)
    wrapling_pch_target(wrapling_test_pch nlohmann_json::nlohmann_json fmt::fmt box2d::box2d GTest::gtest GTest::gmock)
    target_precompile_headers(wrapling_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  # The compiler takes a precompiled header only where the macros it was built with (the
  # libraries' own) are defined alike; the headers themselves are all system headers.
  set(library_definitions)
  foreach(library fmt::fmt box2d::box2d)
    get_target_property(definitions ${library} INTERFACE_COMPILE_DEFINITIONS)
    if(definitions)
      list(APPEND library_definitions ${definitions})
    endif()
  endforeach()
  foreach(target IN LISTS compiled)
    # A target whose libraries change the predefined macros (e.g. -pthread) opts out.
    get_target_property(no_pch ${target} DISABLE_PRECOMPILE_HEADERS)
    if(no_pch)
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    if(dir MATCHES "^${PROJECT_SOURCE_DIR}/tests/" AND TARGET wrapling_test_pch)
      target_precompile_headers(${target} REUSE_FROM wrapling_test_pch)
    else()
      target_precompile_headers(${target} REUSE_FROM wrapling_pch)
    endif()
    target_compile_definitions(${target} PRIVATE ${library_definitions})
  endforeach()
endfunction()
