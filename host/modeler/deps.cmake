# The solid modeler's exact-arithmetic library (header-only, with GMP and MPFR); only
set(CGAL_DO_NOT_WARN_ABOUT_CMAKE_BUILD_TYPE TRUE)
# host/modeler/AModelerBodyCgal.cpp includes it.
find_package(CGAL REQUIRED)
target_link_libraries(cadhost PRIVATE CGAL::CGAL)
