# The reference grids (BIG, MID, SMALL and BIG.PCT): the folder given in
# ZERK_REFERENCE_DATA, else the project's shared/data beside this checkout or
# beside any folder above it (a worktree's checkout lies deeper), else
# stand-ins of the same shapes and sizes made in the build folder by
# tools/mkbenchdata.py. The tests and the benchmarks take the same grids, so
# that a clone has the same tests wherever it lies.
set(ZERK_REFERENCE_DATA "" CACHE PATH "Reference grids of the tests and benchmarks (found or made when empty)")

function(zerk_reference_data out)
  if(EXISTS "${ZERK_REFERENCE_DATA}/BIG.PCT")
    set(${out} ${ZERK_REFERENCE_DATA} PARENT_SCOPE)
    return()
  endif()
  set(dir ${CMAKE_SOURCE_DIR})
  while(TRUE)
    get_filename_component(parent ${dir} DIRECTORY)
    if(EXISTS ${parent}/shared/data/BIG.PCT)
      set(${out} ${parent}/shared/data PARENT_SCOPE)
      return()
    elseif(parent STREQUAL dir)
      break()
    endif()
    set(dir ${parent})
  endwhile()
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(made ${CMAKE_BINARY_DIR}/reference-data)
  if(NOT EXISTS ${made}/BIG.PCT)
    execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/mkbenchdata.py ${made}
                    RESULT_VARIABLE rc OUTPUT_QUIET)
    if(NOT rc EQUAL 0 OR NOT EXISTS ${made}/BIG.PCT)
      message(FATAL_ERROR "tools/mkbenchdata.py could not make the reference grids in ${made}")
    endif()
  endif()
  message(STATUS "ZERK: no shared/data above the checkout; reference grids made in ${made}")
  set(${out} ${made} PARENT_SCOPE)
endfunction()
