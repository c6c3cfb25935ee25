find_package(ZLIB REQUIRED)
target_link_libraries(${target} PRIVATE vuxgdal ZLIB::ZLIB)
# The engine's own codec, compared with Qt's.
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/apps/vux/engine/Utf8Codec.cpp")
# Another program's transaction on a destination database.
find_package(SQLite3 REQUIRED)
target_link_libraries(${target} PRIVATE SQLite::SQLite3)
