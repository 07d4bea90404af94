# The drawing benchmark links the module's code (with the newest release profile) and starts it through its
# entry point, as the product's main application does.
target_link_libraries(bench_${stem} PRIVATE enabler_core)
target_sources(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src/release/ProfileAcad24_3.cpp)
target_include_directories(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src)
