find_package(ZLIB REQUIRED)
target_link_libraries(${target} PRIVATE vuxgdal ZLIB::ZLIB)
