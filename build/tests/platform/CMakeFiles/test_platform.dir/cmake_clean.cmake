file(REMOVE_RECURSE
  "CMakeFiles/test_platform.dir/test_cp866.cpp.o"
  "CMakeFiles/test_platform.dir/test_cp866.cpp.o.d"
  "CMakeFiles/test_platform.dir/test_crt.cpp.o"
  "CMakeFiles/test_platform.dir/test_crt.cpp.o.d"
  "CMakeFiles/test_platform.dir/test_dos.cpp.o"
  "CMakeFiles/test_platform.dir/test_dos.cpp.o.d"
  "CMakeFiles/test_platform.dir/test_headless.cpp.o"
  "CMakeFiles/test_platform.dir/test_headless.cpp.o.d"
  "CMakeFiles/test_platform.dir/test_numtext.cpp.o"
  "CMakeFiles/test_platform.dir/test_numtext.cpp.o.d"
  "test_platform"
  "test_platform.pdb"
  "test_platform[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
