file(REMOVE_RECURSE
  "CMakeFiles/mkfont.dir/__/src/platform/cp866.cpp.o"
  "CMakeFiles/mkfont.dir/__/src/platform/cp866.cpp.o.d"
  "CMakeFiles/mkfont.dir/mkfont.cpp.o"
  "CMakeFiles/mkfont.dir/mkfont.cpp.o.d"
  "mkfont"
  "mkfont.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mkfont.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
