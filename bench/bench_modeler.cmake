# The modeler benchmark compares the facade with raw corefinement, so it includes the library itself.
find_package(CGAL REQUIRED)
target_link_libraries(bench_${stem} PRIVATE CGAL::CGAL)
