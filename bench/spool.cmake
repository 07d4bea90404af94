# The spool benchmark makes its spools as the product does (the sample's fittings and the product's spool
# sheet), linked with the module's code and the newest release profile; the product's answers come from the
# tests' scripted product.
target_link_libraries(bench_${stem} PRIVATE enabler_core sample_system product_spool)
target_sources(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src/release/ProfileAcad24_3.cpp)
target_include_directories(bench_${stem} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
