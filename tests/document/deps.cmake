# The scripted host runs drive drawings through the stand-in host's session, as cadhost does.
target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/host/app/HostSession.cpp
                               ${PROJECT_SOURCE_DIR}/host/app/CommandMessages.cpp)
target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/host/app)
