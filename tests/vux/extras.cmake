find_package(ZLIB REQUIRED)
target_link_libraries(${target} PRIVATE vuxgdal ZLIB::ZLIB)
# The engine's own codec, compared with Qt's.
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/apps/vux/engine/Utf8Codec.cpp")
# Another program's transaction on a destination database.
find_package(SQLite3 REQUIRED)
target_link_libraries(${target} PRIVATE SQLite::SQLite3)
# Counting what a text file holds.
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/apps/vux/engine/writing/HeldFeatures.cpp")
# The engine beside ogr2ogr over a representative table of pairs of formats; the script run
# without --quick goes over every pair.
add_test(NAME TranslationComparison.NoPairSucceedsWithFewerFeaturesThanItWrote
    COMMAND /usr/bin/python3 "${CMAKE_CURRENT_SOURCE_DIR}/vux/compare-with-ogr2ogr.py" --quick --jobs 1
            --engine "$<TARGET_FILE:vux>")
set_tests_properties(TranslationComparison.NoPairSucceedsWithFewerFeaturesThanItWrote
    PROPERTIES TIMEOUT ${test_time_limit})
