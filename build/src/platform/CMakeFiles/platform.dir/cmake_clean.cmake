file(REMOVE_RECURSE
  "../../generated/fonts.cpp"
  "CMakeFiles/platform.dir/__/__/generated/fonts.cpp.o"
  "CMakeFiles/platform.dir/__/__/generated/fonts.cpp.o.d"
  "CMakeFiles/platform.dir/cp866.cpp.o"
  "CMakeFiles/platform.dir/cp866.cpp.o.d"
  "CMakeFiles/platform.dir/crt.cpp.o"
  "CMakeFiles/platform.dir/crt.cpp.o.d"
  "CMakeFiles/platform.dir/dos.cpp.o"
  "CMakeFiles/platform.dir/dos.cpp.o.d"
  "CMakeFiles/platform.dir/front/headless.cpp.o"
  "CMakeFiles/platform.dir/front/headless.cpp.o.d"
  "CMakeFiles/platform.dir/machine.cpp.o"
  "CMakeFiles/platform.dir/machine.cpp.o.d"
  "CMakeFiles/platform.dir/numtext.cpp.o"
  "CMakeFiles/platform.dir/numtext.cpp.o.d"
  "CMakeFiles/platform.dir/png_shot.cpp.o"
  "CMakeFiles/platform.dir/png_shot.cpp.o.d"
  "CMakeFiles/platform.dir/rt.cpp.o"
  "CMakeFiles/platform.dir/rt.cpp.o.d"
  "libplatform.a"
  "libplatform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
