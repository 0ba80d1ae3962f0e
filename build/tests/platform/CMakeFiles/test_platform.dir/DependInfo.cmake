
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/platform/test_cp866.cpp" "tests/platform/CMakeFiles/test_platform.dir/test_cp866.cpp.o" "gcc" "tests/platform/CMakeFiles/test_platform.dir/test_cp866.cpp.o.d"
  "/work/main/tests/platform/test_crt.cpp" "tests/platform/CMakeFiles/test_platform.dir/test_crt.cpp.o" "gcc" "tests/platform/CMakeFiles/test_platform.dir/test_crt.cpp.o.d"
  "/work/main/tests/platform/test_dos.cpp" "tests/platform/CMakeFiles/test_platform.dir/test_dos.cpp.o" "gcc" "tests/platform/CMakeFiles/test_platform.dir/test_dos.cpp.o.d"
  "/work/main/tests/platform/test_headless.cpp" "tests/platform/CMakeFiles/test_platform.dir/test_headless.cpp.o" "gcc" "tests/platform/CMakeFiles/test_platform.dir/test_headless.cpp.o.d"
  "/work/main/tests/platform/test_numtext.cpp" "tests/platform/CMakeFiles/test_platform.dir/test_numtext.cpp.o" "gcc" "tests/platform/CMakeFiles/test_platform.dir/test_numtext.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/src/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
