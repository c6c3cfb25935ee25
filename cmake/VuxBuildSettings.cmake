# Compiler settings and output folders that every target shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOGEN_PARALLEL 2)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# The build tree has the shape of the installed library folder, with the home folder inside it.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
set(VUX_HOME_DIR "${PROJECT_BINARY_DIR}/vux")
set(VUX_INSTALL_HOMEDIR "${CMAKE_INSTALL_LIBDIR}/vux")

set(VUX_DEFINITIONS QT_DISABLE_DEPRECATED_BEFORE=0x050F00 QT_RESTRICTED_CAST_FROM_ASCII)
add_compile_definitions(${VUX_DEFINITIONS})
# Option structs are filled with designated initializers that name only what differs.
add_compile_options(-Wall -Wextra -Woverloaded-virtual -Wno-missing-field-initializers)
add_link_options(LINKER:--as-needed)

# Relative relocations packed into a bitmap, for the two libraries (see vux_add_library).
# Older linkers only warn of an option that they do not know.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:--fatal-warnings,-z,pack-relative-relocs" VUX_LINKER_PACKS_RELOCATIONS)
