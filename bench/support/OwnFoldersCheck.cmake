# Plays one benchmark with HOME pointing at an empty folder and no XDG folders set, and fails if
# anything was written there: the benchmark must have used user folders of its own.
# cmake -DBENCH=<binary> -DFILTER=<benchmark> -DHOME_DIR=<folder> -P OwnFoldersCheck.cmake
file(REMOVE_RECURSE ${HOME_DIR})
file(MAKE_DIRECTORY ${HOME_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME --unset=XDG_PICTURES_DIR
          HOME=${HOME_DIR} ${BENCH} --benchmark_filter=${FILTER}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(GLOB_RECURSE written LIST_DIRECTORIES true ${HOME_DIR}/*)
file(REMOVE_RECURSE ${HOME_DIR})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BENCH} failed: ${rc}")
endif()
if(written)
  message(FATAL_ERROR "the benchmark wrote into the home folder: ${written}")
endif()
message(STATUS "the home folder stayed empty")
