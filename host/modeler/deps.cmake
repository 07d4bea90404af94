# The solid modeler's exact-arithmetic library (header-only, with GMP and MPFR); only
# host/modeler/AModelerBodyCgal.cpp and host/modeler/PolygonTriangulation.cpp include it.
set(CGAL_DO_NOT_WARN_ABOUT_CMAKE_BUILD_TYPE TRUE)
find_package(CGAL REQUIRED)
target_link_libraries(cadhost PRIVATE CGAL::CGAL)
