# The drawing-file benchmark compares against raw SQLite.
target_link_libraries(bench_db PRIVATE SQLite::SQLite3)
