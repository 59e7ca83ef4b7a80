# `cpack -G DEB` in a build configured with -DCMAKE_INSTALL_PREFIX=/usr gives the Debian
# package; scripts/package does that and checks the result.
set(CPACK_PACKAGE_NAME vorsetta)
set(CPACK_PACKAGE_VENDOR Brennick)
set(CPACK_PACKAGE_CONTACT ${VORSETTA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shows where disk space goes and helps win it back")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Vorsetta scans drives or folders into a tree of sizes, file counts, dates\n"
    "and cluster slack, lists the files of each folder and hunts for temporary,\n"
    "empty, same-name, duplicate, old and huge files, broken shortcuts and fully\n"
    "duplicated folders. vorsetta-cli runs the same scan and hunt from a terminal.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are those of the shared libraries the programs link, as dpkg-shlibdeps
# finds them, so they follow the Qt and C++ libraries of the system the package is built on.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
