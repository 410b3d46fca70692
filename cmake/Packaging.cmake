# What an office installs: the program (the schema, the sample memoria and the letters'
# template travel inside it as Qt resources), its menu entry and icon, and the package's documents; `cpack -G DEB`
# (scripts/package.sh) makes tributra_<version>_amd64.deb of them.
include(GNUInstallDirs)
# Installing builds nothing: scripts/package.sh builds the program and its changelog first,
# so the package does not wait for the tests and benchmarks of the same build folder.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS tributra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/tributra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The letters of model 347: the program reads its own copy; this one is for the office to
# change and keep as "carta347.txt" in its working folder.
install(FILES returns/informative/carta347.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/tributra)
install(FILES packaging/tributra.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian wants a native package's changelog and the manual page compressed, without the
# file's name and date.
set(TRIBUTRA_COMPRIMIDOS)
foreach(fichero changelog tributra.1)
    set(comprimido ${CMAKE_BINARY_DIR}/packaging/${fichero}.gz)
    add_custom_command(OUTPUT ${comprimido}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/${fichero} > ${comprimido}
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${fichero}
        VERBATIM)
    list(APPEND TRIBUTRA_COMPRIMIDOS ${comprimido})
endforeach()
add_custom_target(tributra_package_docs ALL DEPENDS ${TRIBUTRA_COMPRIMIDOS})
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tributra)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tributra.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tributra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "returns, annual accounts and notes for Spanish tax advisers")
set(CPACK_PACKAGE_DESCRIPTION "\
Tributra prepares the tax agency's returns of a register of taxpayers\n\
(models 111, 115, 123, 130, 131, 202, 303, 310, 311, 180, 190, 340, 347,\n\
349 and 390) and writes each as the agency's submission file; it prepares\n\
the annual accounts of small companies with their notes and hands them to\n\
the companies registry's deposit program. Figures are captured from each\n\
taxpayer's accounting database. Its data live in Firebird, on the embedded\n\
engine for one workstation or on a server an office shares.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tributra <soporte@tributra.es>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries it links are found by dpkg-shlibdeps; the embedded engine is a plugin the
# client loads, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs speak Spanish with its translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, qt6-translations-l10n")
include(CPack)
