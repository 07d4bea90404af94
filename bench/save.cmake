# The save benchmark lays the sample system (the samples' object library) with the module's code and the
# newest release profile.
target_link_libraries(bench_${stem} PRIVATE enabler_core sample_system)
target_sources(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src/release/ProfileAcad24_3.cpp)
target_include_directories(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src)
