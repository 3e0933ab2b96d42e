# Build conventions shared by every area: warnings, sanitizers, compiler cache,
# and one static library per folder built from the sources found there.
#
# Speed by design (each of these applies to every target made through
# tvl_library and tvl_test, and the precompiled headers to every other target
# of the project too, so new areas get them without asking):
# - Unity builds (TVL_UNITY, on by default): the .cpp files of a library or a
#   test program are compiled TVL_UNITY_BATCH at a time as one translation
#   unit. Code must be unity-safe: file-local names unique within their
#   library, no file-scope `using namespace` other than the file's own
#   namespace, no macro left defined at the end of a .cpp. A file that cannot
#   be batched gets SKIP_UNITY_BUILD_INCLUSION with the reason beside it.
#   -DTVL_UNITY=OFF gives the plain per-file build for development.
# - Precompiled headers (TVL_PCH; on by default, but off for clang under
#   ccache, see below): one shared precompiled header per flavour, built once
#   and reused by every target (REUSE_FROM).
#   The flavour follows what a target links, so that Qt headers are only
#   precompiled into targets that link Qt (their flags, -fPIC and the Qt
#   defines, must match the header's): "std" (standard library only),
#   "qtcore" (plus QtCore, for targets linking Qt but not Qt GUI), "qtgui"
#   (plus QtCore, QtGui and QtWidgets), each with a "+gtest" variant for test
#   programs. A target opts out with the property TVL_NO_PCH set to ON.
# - One sanitizer build: with TVL_SANITIZE under clang the libraries are also
#   instrumented for libFuzzer (-fsanitize=fuzzer-no-link), so the same build
#   links the unit tests (GoogleTest's main, no fuzzer runtime) and the fuzz
#   programs (-fsanitize=fuzzer, see fuzz/CMakeLists.txt).
#
# GUI tests: scripts/test.sh runs ctest inside one xvfb-run X server, with
# QT_QPA_PLATFORM=offscreen as the default for every test. Widgets tests need
# nothing more. A test program that needs OpenGL (Qt Quick, Qt WebEngine) is
# declared with tvl_test(... GUI): it then gets QT_QPA_PLATFORM=xcb in its
# own environment and so draws on the X server's display (Mesa), and it
# carries the CTest label "xvfb" (`ctest -L xvfb` runs just those).

find_program(TVL_CCACHE ccache)
if(TVL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER "${TVL_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${TVL_CCACHE}")
endif()

option(TVL_UNITY "Compile the sources of a library or test program in batches (unity build)" ON)
# 8 measured best on 2 cores for the clang sanitizer build (batches of 4 took
# about 23 % longer, of 16 about 8 %, and no unity build about 1.8 times as
# long).
set(TVL_UNITY_BATCH 8 CACHE STRING "Number of .cpp files compiled together in one unity batch")

add_compile_options(-Wall -Wextra -Wpedantic -Wno-unused-parameter)
# __FILE__ (assertions, test failures) names files relative to the checkout,
# so that objects do not depend on where the checkout is (compiler cache hits
# across clones).
add_compile_options("-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")

set(TVL_IS_CLANG OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(TVL_IS_CLANG ON)
endif()

# gcc warns of a class whose base lies in an anonymous namespace (a test
# fixture) whenever the class is defined outside the main file, and in a unity
# batch every source is outside it. The per-file build (-DTVL_UNITY=OFF) still
# reports the real cases, in headers.
if(TVL_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# Precompiled headers and the compiler cache: clang's use of a precompiled
# header puts the header's absolute path on the command line and makes every
# object depend on the precompiled file, whose bytes differ from clone to
# clone, so with ccache no object using one is reused in a fresh clone.
# Measured on 2 cores: they save about 25 s of a cold 2.6-minute build, but
# without them a fresh clone with a warm cache reuses 104 of 106 objects and
# builds in under half a minute. They are therefore off by default for clang
# under ccache, and on otherwise (gcc's release build, a build without ccache).
set(tvl_pch_default ON)
if(TVL_IS_CLANG AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(tvl_pch_default OFF)
endif()
option(TVL_PCH "Use the shared precompiled headers" ${tvl_pch_default})

# Linking the sanitized test, fuzz and bench programs with the system linker
# took most of a build's time; LLVM's linker does it several times faster.
find_program(TVL_LLD ld.lld REQUIRED)
add_link_options(-fuse-ld=lld)

# A clang sanitizer build builds the fuzz targets as well; asking for them
# with another compiler is an error, and asking for them alone turns the
# sanitizers on, as they always ran with them.
if(TVL_SANITIZE AND TVL_IS_CLANG)
  set(TVL_FUZZ ON)
endif()
if(TVL_FUZZ)
  if(NOT TVL_IS_CLANG)
    message(FATAL_ERROR "TVL_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  set(TVL_SANITIZE ON)
endif()

if(TVL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(TVL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# Clang writes the time of its making into a precompiled header unless told
# not to, which would make every use of it a compiler-cache miss.
if(TVL_PCH AND TVL_IS_CLANG)
  set(TVL_PCH_CREATE_OPTIONS "SHELL:-Xclang -fno-pch-timestamp")
endif()

# tvl_library(<name> [DEPS <targets...>] [SUBDIRS <relative dirs...>])
# Builds the .cpp files of the calling folder (and the given subfolders) into
# a static library whose headers are included relative to the repository root.
function(tvl_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SUBDIRS" ${ARGN})
  set(patterns "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(sub ${ARG_SUBDIRS})
    list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/server/external ${PROJECT_SOURCE_DIR}/client_cpp)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    _tvl_unity(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/server/external ${PROJECT_SOURCE_DIR}/client_cpp)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The test runner needs only Python's standard library; Debian's interpreter
# starts faster than a version manager's shim in front of it.
find_program(TVL_PYTHON NAMES python3 HINTS /usr/bin REQUIRED)

# tvl_test(<name> DIR <tests subfolder> LIBS <targets...> [GUI])
# One GoogleTest program per tested area, registered with CTest as one test.
# GUI: the program needs a real display (see the top of this file).
function(tvl_test name)
  cmake_parse_arguments(ARG "GUI" "DIR" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  # TVL_SOURCE_DIR, the checkout's path, is a call into one small source of
  # its own, so that the path is in no other command line or source and the
  # compiled tests stay the same from clone to clone (compiler cache hits).
  set(source_dir_cpp "${PROJECT_SOURCE_DIR}/tests/support/TestSourceDir.cpp")
  target_sources(${name} PRIVATE "${source_dir_cpp}")
  # Outside the unity batches: the path is this one source's own definition.
  set_source_files_properties("${source_dir_cpp}" PROPERTIES
    COMPILE_DEFINITIONS "TVL_BUILT_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"" SKIP_UNITY_BUILD_INCLUSION ON)
  target_compile_definitions(${name} PRIVATE "TVL_SOURCE_DIR=tvlTestSourceDir()")
  target_compile_options(${name} PRIVATE -include "${PROJECT_SOURCE_DIR}/tests/support/TestSourceDir.h")
  _tvl_unity(${name})
  # One CTest entry per program: its cases run in one process, through a
  # runner that names the case a crash, sanitizer report or hang came from,
  # starts the program again on the cases left, and counts the cases for the
  # test command's summary (tests/support/run_gtest.py).
  set(runner_args --name ${name} --results "${PROJECT_BINARY_DIR}/test-results")
  set(environment "TVL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_GUI)
    # A refused connection to the shared X server runs the program again.
    list(APPEND runner_args --display-retries 2)
    # The X keyboard library hands counted, unterminated buffers to strndup,
    # which AddressSanitizer's strict string checks report wrongly.
    set(modification "QT_QPA_PLATFORM=set:xcb" "ASAN_OPTIONS=string_append::strict_string_checks=0")
  else()
    # The other tests see no X server, as on a developer's console: with one,
    # libraries that Qt loads for the display leak at exit and fail LeakSanitizer.
    set(modification "DISPLAY=unset:")
  endif()
  add_test(NAME ${name}
    COMMAND "${TVL_PYTHON}" "${PROJECT_SOURCE_DIR}/tests/support/run_gtest.py" ${runner_args} -- $<TARGET_FILE:${name}>
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # The runner gives each case its own limit; this one is for the program.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${environment}"
    ENVIRONMENT_MODIFICATION "${modification}"
    TIMEOUT 1800)
  if(ARG_GUI)
    set_tests_properties(${name} PROPERTIES LABELS xvfb)
  endif()
endfunction()

# tvl_use_test_programs(<target>)
# The target runs the test room and the client: TVL_TESTROOM and TVL_CLIENT
# become calls into one small source that alone holds their built paths (as
# with TVL_SOURCE_DIR), and the programs are built before the target.
function(tvl_use_test_programs target)
  set(programs_cpp "${PROJECT_SOURCE_DIR}/tests/support/TestPrograms.cpp")
  target_sources(${target} PRIVATE "${programs_cpp}")
  set_source_files_properties("${programs_cpp}" PROPERTIES
    COMPILE_DEFINITIONS "TVL_BUILT_TESTROOM=\"$<TARGET_FILE:tarvoline-testroom>\";TVL_BUILT_CLIENT=\"$<TARGET_FILE:tarvoline>\""
    SKIP_UNITY_BUILD_INCLUSION ON)
  target_compile_definitions(${target} PRIVATE "TVL_TESTROOM=tvlTestRoomProgram()" "TVL_CLIENT=tvlClientProgram()")
  add_dependencies(${target} tarvoline-testroom tarvoline)
endfunction()

function(_tvl_unity target)
  if(TVL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TVL_UNITY_BATCH})
  endif()
endfunction()

# --- Shared precompiled headers ---------------------------------------------
# Applied once every folder is read (a deferred call at the end of the top
# folder), when each target's full list of linked libraries is known.

set(TVL_PCH_STD
  <algorithm> <array> <atomic> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <limits> <map> <memory> <mutex> <set> <sstream> <stdexcept>
  <string> <unordered_map> <utility> <vector>)
set(TVL_PCH_QTCORE
  <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QHash> <QtCore/QList>
  <QtCore/QMap> <QtCore/QObject> <QtCore/QString> <QtCore/QStringList>
  <QtCore/QUrl> <QtCore/QVariant> <QtCore/QVector>)
set(TVL_PCH_QTGUI
  <QtGui/QColor> <QtGui/QFont> <QtGui/QPixmap> <QtWidgets/QWidget>)
set(TVL_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)

# Collects into <out> every library <target> links, directly or through the
# libraries it links.
function(_tvl_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    if(NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
    endif()
    get_target_property(type ${item} TYPE)
    get_target_property(imported ${item} IMPORTED)
    set(links "")
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${item} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link ${links})
      # Generator expressions (e.g. $<LINK_ONLY:x>) are read for the name.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link MATCHES "^\\$<")
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_tvl_pch_flavour target out)
  _tvl_link_closure(${target} closure)
  set(flavour std)
  if(closure MATCHES "(^|;)Qt5::(Gui|Widgets)(;|$)")
    set(flavour qtgui)
  elseif(closure MATCHES "(^|;)Qt5::")
    set(flavour qtcore)
  endif()
  if(closure MATCHES "(^|;)GTest::")
    string(APPEND flavour "_gtest")
  endif()
  set(${out} ${flavour} PARENT_SCOPE)
endfunction()

# Makes (once) the small library that builds the precompiled header of one
# flavour, linking what the flavour's users link so that the flags match.
function(_tvl_pch_holder flavour out)
  set(holder tvl_pch_${flavour})
  if(NOT TARGET ${holder})
    set(dir "${PROJECT_BINARY_DIR}/tvl_pch")
    set(source "${dir}/${flavour}.cpp")
    if(NOT EXISTS "${source}")
      file(WRITE "${source}" "// Compiles the shared precompiled header \"${flavour}\".\n")
    endif()
    add_library(${holder} STATIC "${source}")
    set(headers ${TVL_PCH_STD})
    set(links "")
    if(flavour MATCHES "^qtgui")
      list(APPEND headers ${TVL_PCH_QTCORE} ${TVL_PCH_QTGUI})
      list(APPEND links Qt5::Core Qt5::Gui Qt5::Widgets)
    elseif(flavour MATCHES "^qtcore")
      list(APPEND headers ${TVL_PCH_QTCORE})
      list(APPEND links Qt5::Core)
    endif()
    if(flavour MATCHES "_gtest$")
      list(APPEND headers ${TVL_PCH_GTEST})
      list(APPEND links GTest::gmock GTest::gtest)
    endif()
    target_link_libraries(${holder} PRIVATE ${links})
    target_precompile_headers(${holder} PRIVATE ${headers})
    if(TVL_PCH_CREATE_OPTIONS)
      target_compile_options(${holder} PRIVATE ${TVL_PCH_CREATE_OPTIONS})
    endif()
  endif()
  set(${out} ${holder} PARENT_SCOPE)
endfunction()

function(_tvl_targets_of dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _tvl_targets_of("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_tvl_apply_pch)
  _tvl_targets_of("${PROJECT_SOURCE_DIR}" targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR target MATCHES "^tvl_pch_")
      continue()
    endif()
    get_target_property(opt_out ${target} TVL_NO_PCH)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(opt_out OR own OR reused)
      continue()
    endif()
    # The shared headers are C++; a target with C sources keeps its own way.
    get_target_property(sources ${target} SOURCES)
    if(sources MATCHES "\\.c(;|$)")
      continue()
    endif()
    _tvl_pch_flavour(${target} flavour)
    _tvl_pch_holder(${flavour} holder)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${holder})
  endforeach()
endfunction()

if(TVL_PCH)
  cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL _tvl_apply_pch)
endif()
