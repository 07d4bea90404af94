# The formula fuzzer links the module's code with the newest release profile.
target_link_libraries(fuzz_${stem} PRIVATE enabler_core)
target_sources(fuzz_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src/release/ProfileAcad24_3.cpp)
target_include_directories(fuzz_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src)
