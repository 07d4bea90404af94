# The session tests drive the host session in process, as cadhost's commands do.
target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/host/app/HostSession.cpp
                               ${PROJECT_SOURCE_DIR}/host/app/CommandMessages.cpp)
target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/host/app)
