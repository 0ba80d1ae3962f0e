# Picture output and the cursor readout.
add_executable(bench_output bench_output.cpp)
target_link_libraries(bench_output PRIVATE GrphScr benchmark::benchmark)
target_compile_definitions(bench_output PRIVATE
  ZERK_DRIVER_DIR="${CMAKE_SOURCE_DIR}/src/platform/drivers")
