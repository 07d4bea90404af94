# The drawing benchmark draws with cairo directly for its raw comparison.
target_link_libraries(bench_${stem} PRIVATE PkgConfig::CAIRO)
