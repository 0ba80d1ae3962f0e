
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/build/generated/fonts.cpp" "src/platform/CMakeFiles/platform.dir/__/__/generated/fonts.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/__/__/generated/fonts.cpp.o.d"
  "/work/main/src/platform/cp866.cpp" "src/platform/CMakeFiles/platform.dir/cp866.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/cp866.cpp.o.d"
  "/work/main/src/platform/crt.cpp" "src/platform/CMakeFiles/platform.dir/crt.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/crt.cpp.o.d"
  "/work/main/src/platform/dos.cpp" "src/platform/CMakeFiles/platform.dir/dos.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/dos.cpp.o.d"
  "/work/main/src/platform/front/headless.cpp" "src/platform/CMakeFiles/platform.dir/front/headless.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/front/headless.cpp.o.d"
  "/work/main/src/platform/machine.cpp" "src/platform/CMakeFiles/platform.dir/machine.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/machine.cpp.o.d"
  "/work/main/src/platform/numtext.cpp" "src/platform/CMakeFiles/platform.dir/numtext.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/numtext.cpp.o.d"
  "/work/main/src/platform/png_shot.cpp" "src/platform/CMakeFiles/platform.dir/png_shot.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/png_shot.cpp.o.d"
  "/work/main/src/platform/rt.cpp" "src/platform/CMakeFiles/platform.dir/rt.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/rt.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
