# Shared build helpers.

# Sources of a folder, recursively, sorted so the build is reproducible.
function(cellbreak_glob out dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Links the game and engine libraries whole, so classes that register themselves
# by name at start-up (components, step methods) are never dropped by the linker.
function(cellbreak_link_game target)
  target_link_libraries(${target} PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,cellbreak_game>"
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,cellbreak_engine>")
endfunction()

function(cellbreak_link_engine target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,cellbreak_engine>")
endfunction()

# The source and generated folders, compiled only into the files that read them: every other
# object stays the same whichever checkout or build folder builds it, so a compiler cache shares it.
function(cellbreak_build_paths)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_DEFINITIONS
    "CELLBREAK_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\";CELLBREAK_GENERATED_DIR=\"${CMAKE_BINARY_DIR}/generated\"")
endfunction()
