# Installs the programs where a Linux desktop and a shell find them, and packages them as a .deb
# with CPack, in the shape Debian's checks (lintian) accept: stripped programs, manual pages and
# the changelog compressed with gzip -9n, a machine-readable copyright file.
include(GNUInstallDirs)

install(TARGETS quantaro quantaro-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/dev.quantaro.Quantaro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/dev.quantaro.Quantaro.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/quantaro-32.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME dev.quantaro.Quantaro.png)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/quantaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME dev.quantaro.Quantaro.svg)

# The package's changelog heads with this version, so a new version needs its entry.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^quantaro \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/debian/changelog does not begin with version "
                        "${PROJECT_VERSION}: '${changelog_head}'")
endif()

# Compressed as Debian wants them: maximum compression, no name or time stamp inside.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(quantaro_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${GZIP_PROGRAM} ${source} ${output}
        DEPENDS ${source} VERBATIM)
endfunction()
set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed)
file(MAKE_DIRECTORY ${compressed} ${compressed}/ja)
foreach(page quantaro.1 quantaro-convert.1)
    quantaro_gzip(${PROJECT_SOURCE_DIR}/data/man/${page} ${compressed}/${page}.gz)
    list(APPEND compressed_files ${compressed}/${page}.gz)
endforeach()
quantaro_gzip(${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${compressed}/changelog.gz)
add_custom_target(quantaro_compressed_docs ALL
    DEPENDS ${compressed_files} ${compressed}/changelog.gz)

install(FILES ${compressed_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The same pages in Japanese, where man finds them under a Japanese locale.
foreach(page quantaro.1 quantaro-convert.1)
    quantaro_gzip(${PROJECT_SOURCE_DIR}/data/man/ja/${page} ${compressed}/ja/${page}.gz)
    install(FILES ${compressed}/ja/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
endforeach()
add_custom_target(quantaro_compressed_docs_ja ALL
    DEPENDS ${compressed}/ja/quantaro.1.gz ${compressed}/ja/quantaro-convert.1.gz)
install(FILES ${PROJECT_SOURCE_DIR}/data/bash-completion/quantaro-convert
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
# A native package's changelog is changelog.gz; the copyright file stays uncompressed.
install(FILES ${compressed}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quantaro)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quantaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quantaro team <team@quantaro.dev>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert physical quantities between units, exactly")
set(CPACK_PACKAGE_DESCRIPTION [=[
Quantaro converts a value between units of seventeen physical quantities:
time, length, weight, force, stress, energy, temperature, five magnetic
quantities and four radiation quantities. Every result is fixed bit for bit
by the unit catalogue and the arithmetic rule, so the same input gives the
same digits on every machine.

The package holds two programs. quantaro is the desktop program: one window
with a page for each quantity, a reference card of physical constants and
decimal prefixes, and a four-function calculator; its interface is Japanese,
unit names are Latin. quantaro-convert gives the same results from the shell,
for values given as arguments or read one per line from standard input.]=])
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quantaro.dev/)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies come from dpkg-shlibdeps; the fonts the window is drawn with are named
# (IPAGothic is the window font's stand-in in every locale).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
include(CPack)
