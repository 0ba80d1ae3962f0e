if(TARGET zerk)
  add_executable(bench_render bench_render.cpp)
  target_link_libraries(bench_render PRIVATE benchmark::benchmark)
  target_compile_definitions(bench_render PRIVATE ZERK_BENCH_DATA="${ZERK_BENCH_DATA}"
    ZERK_EXE="$<TARGET_FILE:zerk>" ZERK_HOME="${CMAKE_BINARY_DIR}")
  add_dependencies(bench_render zerk)
endif()
