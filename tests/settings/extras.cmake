# The package tests sign hub indexes and pack archives of their own.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(LibArchive REQUIRED)
target_link_libraries(${target} PRIVATE OpenSSL::Crypto LibArchive::LibArchive)
