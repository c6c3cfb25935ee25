# The few kinds of target that the project is made of.

# Adds every folder below `folder` that has a CMakeLists.txt.
function(vux_add_subdirectories folder)
    file(GLOB lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*/CMakeLists.txt")
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH directory)
        add_subdirectory("${directory}")
    endforeach()
endfunction()

# Compiles cmake/precompiled.h once for all targets. Its source is copied out of the checkout so
# that the result, and with it every object in ccache, is the same for all checkouts.
function(vux_precompile_headers)
    if(NOT VUX_PRECOMPILE_HEADERS)
        return()
    endif()
    set(source "${PROJECT_SOURCE_DIR}/cmake/precompiled.h")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    file(SHA1 "${source}" hash)
    set(cache "$ENV{XDG_CACHE_HOME}")
    if(NOT cache)
        set(cache "$ENV{HOME}/.cache")
    endif()
    set(copy "${cache}/vux-dialogs/${hash}.h")
    configure_file("${source}" "${copy}" COPYONLY)

    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
    list(TRANSFORM VUX_DEFINITIONS PREPEND -D OUTPUT_VARIABLE definitions)
    list(TRANSFORM Qt5Widgets_INCLUDE_DIRS PREPEND -isystem OUTPUT_VARIABLE includes)
    add_custom_command(OUTPUT precompiled.pch
        COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${CMAKE_CXX_COMPILER} ${flags} ${definitions}
                ${includes} -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -std=c++20 -fPIC
                -fvisibility=hidden -fvisibility-inlines-hidden -fpch-instantiate-templates
                -Xclang -fno-pch-timestamp -MD -MF precompiled.d
                -x c++-header -c "${copy}" -o precompiled.pch
        DEPFILE precompiled.d
        COMMENT "Precompiling the Qt headers")
    add_custom_target(vux_precompiled DEPENDS precompiled.pch)
endfunction()

# Has `target`, which must use Qt Widgets, compile `sources` with the precompiled header.
function(vux_use_precompiled_header target)
    if(VUX_PRECOMPILE_HEADERS)
        add_dependencies(${target} vux_precompiled)
        target_compile_options(${target} PRIVATE -fPIC
            "SHELL:-Xclang -include-pch -Xclang precompiled.pch")
        get_target_property(sources ${target} SOURCES)
        set_source_files_properties(${sources} PROPERTIES
            OBJECT_DEPENDS "${PROJECT_BINARY_DIR}/precompiled.pch")
    endif()
endfunction()

# vux_add_library(<name>): one of the two shared libraries, to be filled by modules.
function(vux_add_library name)
    add_library(${name} SHARED)
    # The build tree has the installed shape, so the installed search path serves it too. Otherwise
    # CMake pads the build tree's path with empty entries, to make room for the installed one, and
    # the loader reads an empty entry as the current folder.
    set_target_properties(${name} PROPERTIES
        AUTOMOC OFF
        LINKER_LANGUAGE CXX
        INSTALL_RPATH "$ORIGIN"
        BUILD_WITH_INSTALL_RPATH ON)
    generate_export_header(${name} EXPORT_FILE_NAME "${PROJECT_BINARY_DIR}/include/${name}_export.h")
    target_include_directories(${name} INTERFACE
        "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src;${PROJECT_BINARY_DIR}/include>"
        "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vux>")
    target_compile_features(${name} INTERFACE cxx_std_20)
    target_link_libraries(${name} PUBLIC Qt5::Widgets)
    if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
        target_link_options(${name} PRIVATE LINKER:-z,defs)
    endif()
    # The loader then reads a few kilobytes of relocations where it read hundreds, and every
    # process keeps fewer pages of the library.
    if(VUX_LINKER_PACKS_RELOCATIONS)
        target_link_options(${name} PRIVATE LINKER:-z,pack-relative-relocs)
    endif()
endfunction()

# With Ninja, moc is only run again for the files it has seen, and so misses one that a glob adds.
function(vux_rerun_moc_on_new_sources target)
    get_target_property(sources ${target} SOURCES)
    string(SHA1 hash "${sources}")
    if(NOT hash STREQUAL "${VUX_SOURCES_OF_${target}}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
        set(VUX_SOURCES_OF_${target} ${hash} CACHE INTERNAL "")
    endif()
endfunction()

# vux_load_on_demand(<target> <library>...): lets <target> include the header of each imported C
# <library> and load the library on its first call (platform/core/OnDemandLibrary.h) in place of
# linking it. The file to load, as the linker would have recorded it, is the definition
# VUX_<NAME>_FILE, where <NAME> is the target's name after its namespace, in capitals:
# OpenSSL::Crypto gives VUX_CRYPTO_FILE.
function(vux_load_on_demand target)
    foreach(library IN LISTS ARGN)
        get_target_property(location ${library} IMPORTED_LOCATION)
        if(NOT location)
            get_target_property(location ${library} IMPORTED_LOCATION_RELEASE)
        endif()
        execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${location}"
            OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
        if(NOT dump MATCHES "SONAME +([^\n]+)")
            message(FATAL_ERROR "${location} names no file for the loader.")
        endif()
        set(file_name "${CMAKE_MATCH_1}")
        string(REGEX REPLACE ".*::" "" name "${library}")
        string(TOUPPER "${name}" name)
        target_include_directories(${target} PRIVATE
            $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} PRIVATE "VUX_${name}_FILE=\"${file_name}\"")
    endforeach()
    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
endfunction()

# vux_add_module(<name> INTO <library> [LINK <dependency>...] [ON_DEMAND <C library>...]
#                [SOURCES <file>...]): the sources below the current folder, but those of the
# platform's base (src/platform/Base.cmake), or the files named. An object library, so that the
# linker keeps registrations that nothing refers to. The libraries ON_DEMAND are loaded on first
# use (vux_load_on_demand).
function(vux_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" INTO "LINK;ON_DEMAND;SOURCES")
    if(arg_SOURCES)
        set(sources ${arg_SOURCES})
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
        if(sources AND VUX_PLATFORM_BASE_FILES)
            list(REMOVE_ITEM sources ${VUX_PLATFORM_BASE_FILES})
        endif()
    endif()
    if(NOT sources MATCHES "\\.cpp")
        return()
    endif()
    set(target vux_${name})
    add_library(${target} OBJECT ${sources})
    target_compile_definitions(${target} PRIVATE ${arg_INTO}_EXPORTS)
    target_include_directories(${target} PRIVATE
        "${PROJECT_SOURCE_DIR}/src" "${PROJECT_BINARY_DIR}/include")
    target_link_libraries(${target} PRIVATE Qt5::Widgets ${arg_LINK})
    if(arg_ON_DEMAND)
        vux_load_on_demand(${target} ${arg_ON_DEMAND})
        target_link_libraries(${arg_INTO} PRIVATE ${CMAKE_DL_LIBS})
    endif()
    vux_use_precompiled_header(${target})
    vux_rerun_moc_on_new_sources(${target})

    target_sources(${arg_INTO} PRIVATE $<TARGET_OBJECTS:${target}>)
    target_link_libraries(${arg_INTO} PRIVATE ${arg_LINK})
endfunction()

# vux_add_home_program(<name> <source>...): a program that the library starts from the home folder.
function(vux_add_home_program name)
    add_executable(${name} ${ARGN})
    # As for the libraries (vux_add_library), the installed search path serves the build tree.
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${VUX_HOME_DIR}"
        INSTALL_RPATH "$ORIGIN/.."
        BUILD_WITH_INSTALL_RPATH ON)
    add_dependencies(vux_home ${name})
    install(TARGETS ${name} DESTINATION "${VUX_INSTALL_HOMEDIR}")
endfunction()
