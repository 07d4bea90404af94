# The edit target runs cadhost's editing operations and the host session's opening and saving (host/app) with
# the product stand-in's behaviour (the stand-in without its loadable entry: the module is linked in) on the
# sample drawing, which it builds with the sample builder's code.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/host/app/EditOperations.cpp
                                 ${PROJECT_SOURCE_DIR}/host/app/UserSession.cpp
                                 ${PROJECT_SOURCE_DIR}/host/app/HostSession.cpp
                                 ${PROJECT_SOURCE_DIR}/host/app/CommandMessages.cpp
                                 ${PROJECT_SOURCE_DIR}/samples/product/ProductStandIn.cpp)
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/host/app ${PROJECT_SOURCE_DIR}/samples/product)
target_link_libraries(${target} PRIVATE sample_system product_spool)
# An input opens, edits, saves and reads back the whole sample drawing: seconds each under the sanitizers.
if(NOT DVX_BUILD_FUZZ)
  set_tests_properties(${target} PROPERTIES TIMEOUT 1800)
endif()
