# The solid modeler's exact-arithmetic library (header-only, with GMP and MPFR); only
# host/modeler/AModelerBodyCgal.cpp includes it.
find_package(CGAL REQUIRED)
target_link_libraries(cadhost PRIVATE CGAL::CGAL)
