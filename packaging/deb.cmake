# The Debian package, made by CPack from the install rules: `make package`.
# Its dependencies come from the binary (dpkg-shlibdeps, in dpkg-dev), and it
# installs under /usr whatever the build's own prefix.
set(QUILLORY_MAINTAINER "Quillory developers <quillory@example.org>"
    CACHE STRING "The package's maintainer, as the control file names them")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep the spell books of wizard characters")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUILLORY_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILLORY_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quillory keeps the spell books of wizard characters in a tabletop\n"
    "role-playing game. It is a full-screen text-mode program for the terminal:\n"
    "it generates books at random by the game's rules from a master list of\n"
    "spells, lets you edit and validate them in windows, and prints reports.\n"
    "The command line subcommands book, scroll and check do the same work\n"
    "without the screen. A sample master list of invented spells is included.")
# Directories the package makes are 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
