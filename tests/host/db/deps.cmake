# The drawing-file tests open drawings with SQLite directly to damage them on purpose.
target_link_libraries(${name} PRIVATE SQLite::SQLite3)
