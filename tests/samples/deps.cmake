# The sample system's files (samples/, all but build-sample's main), and build-sample itself for the run of
# the sample drawing through cadhost.
target_link_libraries(${name} PRIVATE sample_system)
add_dependencies(${name} build-sample)
# The kept proxy graphics are compared in the drawing files themselves.
target_link_libraries(${name} PRIVATE SQLite::SQLite3)
