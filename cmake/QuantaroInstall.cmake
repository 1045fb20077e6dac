# Installs the programs and their data where a Linux desktop and a shell find them. The Debian
# package (debian/) is built from these rules; `cmake --install` gives the same files without it.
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
install(FILES ${PROJECT_SOURCE_DIR}/data/man/quantaro.1 ${PROJECT_SOURCE_DIR}/data/man/quantaro-convert.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The same pages in Japanese, where man finds them under a Japanese locale.
install(FILES ${PROJECT_SOURCE_DIR}/data/man/ja/quantaro.1 ${PROJECT_SOURCE_DIR}/data/man/ja/quantaro-convert.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/bash-completion/quantaro-convert
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The package's changelog heads with this version, so a new version needs its entry.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^quantaro \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "debian/changelog does not begin with version "
                        "${PROJECT_VERSION}: '${changelog_head}'")
endif()
