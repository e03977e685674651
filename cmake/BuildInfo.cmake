# Writes the build's version, commit, commit count, type and target for the game, run at every build:
#   cmake -DSOURCE_DIR=.. -DHEADER=.. -DASSET=.. -DVERSION=.. -DBUILD_TYPE=.. -DTARGET=.. -P BuildInfo.cmake
# HEADER gets the constants (rewritten only when they change, so nothing recompiles for nothing);
# ASSET is the "BuildXB1" text asset the build label shows. Without git, or outside a work tree,
# the commit is "unknown" and the commit count 0.
set(COMMIT "unknown")
set(COMMIT_COUNT 0)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" rev-parse --short=12 HEAD
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_QUIET
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0 AND out MATCHES "^[0-9a-f]+$")
    set(COMMIT "${out}")
  endif()
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" rev-list --count HEAD
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_QUIET
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0 AND out MATCHES "^[0-9]+$")
    set(COMMIT_COUNT "${out}")
  endif()
endif()
if(NOT BUILD_TYPE)
  set(BUILD_TYPE "unknown")
endif()
if(NOT TARGET)
  set(TARGET "unknown")
endif()

set(text "// Generated at build time by cmake/BuildInfo.cmake; do not edit.
#pragma once
#define CELLBREAK_BUILD_VERSION \"${VERSION}\"
#define CELLBREAK_BUILD_COMMIT \"${COMMIT}\"
#define CELLBREAK_BUILD_COMMIT_COUNT ${COMMIT_COUNT}
#define CELLBREAK_BUILD_TYPE \"${BUILD_TYPE}\"
#define CELLBREAK_BUILD_TARGET \"${TARGET}\"
")
file(WRITE "${HEADER}.tmp" "${text}")
file(COPY_FILE "${HEADER}.tmp" "${HEADER}" ONLY_IF_DIFFERENT)
file(REMOVE "${HEADER}.tmp")
file(WRITE "${ASSET}.tmp" "${VERSION} (${COMMIT}, ${BUILD_TYPE})")
file(COPY_FILE "${ASSET}.tmp" "${ASSET}" ONLY_IF_DIFFERENT)
file(REMOVE "${ASSET}.tmp")
