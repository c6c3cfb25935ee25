add_dependencies(test_apps vuxhost)

# The focus test runs the host's commands in its own process.
file(GLOB host_commands CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/apps/vuxhost/*.cpp")
list(FILTER host_commands EXCLUDE REGEX "/main\\.cpp$")
target_sources(test_apps PRIVATE ${host_commands})
target_include_directories(test_apps PRIVATE "${PROJECT_SOURCE_DIR}/apps/vuxhost")
