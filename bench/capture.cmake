# The capture benchmark links the module's code with the newest release profile.
target_link_libraries(bench_${stem} PRIVATE enabler_core)
target_sources(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src/release/ProfileAcad24_3.cpp)
target_include_directories(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src)
