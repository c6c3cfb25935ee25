# The part of the platform that needs no window: what the engine links, statically, so that a
# translation loads neither Qt's widgets nor the dialogs' other libraries. Its sources stay in their
# folders; each folder's module leaves these out, and the module "base" compiles them once, for the
# platform library and for the engine alike. Only Qt Core and OpenSSL stand below: Qt Network,
# NetworkAuth and SQL are reached through the network module (connections/network/NetworkModule.h).
#
# Of that part, what reaches the network module: the connection store, web services and the proxy,
# which commands/SignIn.h leads to. The engine has them in a module of its own, with the network
# module's code, that it loads when first needed.
set(VUX_PLATFORM_CONNECTION_SOURCES
    commands/SignIn
    connections/QVUXNamedConnectionMgr
    connections/network/BoundedReply
    connections/network/NetworkModule
    connections/network/WebReply
    connections/objects/FieldRecord
    connections/objects/IVUXOAuthV2Connection
    connections/objects/IVUXOAuthV2WebService
    connections/objects/IVUXTokenConnection
    connections/objects/IVUXTokenService
    connections/objects/IVUXWebConnection
    connections/objects/IVUXWebService
    connections/store/BuiltInServices
    connections/store/ConnectionStore
    connections/store/KeyFile
    connections/store/StoreTransaction
    connections/web/HttpPost
    connections/web/TokenRequests
    connections/web/WebEncoding
    core/NetworkProxy
)
set(VUX_PLATFORM_BASE_SOURCES
    ${VUX_PLATFORM_CONNECTION_SOURCES}
    commands/DatasetResolver
    connections/ConnectionChoices
    connections/NamedConnectionFiles
    connections/objects/IVUXOAuthV1WebService
    coordsys/CoordSysNames
    core/AddressPasswords
    core/Crypto
    core/Directives
    core/Lists
    core/Names
    core/Passwords
    core/Paths
    core/Qapt
    core/QVUXLocalizer
    core/QVUXLogManager
    core/QVUXSettings
    core/QVUXSettingsMgr
    core/RegularFile
    core/Strings
    engine/ControlFiles
    formats/CellRange
    formats/CustomFormats
    formats/FormatConnections
    formats/FormatProperties
    formats/FormatUtil
    formats/QVUXFormatMetafile
    formats/SheetChoices
    schema/AttributeNameLegalizer
    schema/AttributeType
    schema/AttributeTypeArgument
    schema/AttributeTypeTemplate
    schema/VUXDataTypeMgr
    schema/VUXGeomTypeMgr
    schema/VUXObjFormat
)
list(TRANSFORM VUX_PLATFORM_BASE_SOURCES PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
list(TRANSFORM VUX_PLATFORM_CONNECTION_SOURCES PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
set(VUX_PLATFORM_CONNECTION_FILES ${VUX_PLATFORM_CONNECTION_SOURCES})
list(TRANSFORM VUX_PLATFORM_CONNECTION_FILES APPEND ".cpp")

# The definitions and the form model stand there whole.
file(GLOB_RECURSE whole_folders CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_LIST_DIR}/paramdef/*.cpp" "${CMAKE_CURRENT_LIST_DIR}/paramdef/*.h"
    "${CMAKE_CURRENT_LIST_DIR}/parammodel/*.cpp" "${CMAKE_CURRENT_LIST_DIR}/parammodel/*.h")
set(base_files ${whole_folders})
foreach(stem IN LISTS VUX_PLATFORM_BASE_SOURCES)
    foreach(extension .cpp .h)
        if(EXISTS "${stem}${extension}")
            list(APPEND base_files "${stem}${extension}")
        endif()
    endforeach()
endforeach()
set(VUX_PLATFORM_BASE_FILES ${base_files})
