# The formula benchmark links the module's code (with the newest release profile) and muparser, the library
# it is measured against.
find_library(MUPARSER_LIBRARY muparser REQUIRED)
target_link_libraries(bench_${stem} PRIVATE enabler_core ${MUPARSER_LIBRARY})
target_sources(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src/release/ProfileAcad24_3.cpp)
target_include_directories(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src)
