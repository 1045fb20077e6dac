# Installs the program where a Linux desktop finds it, and packages it as a .deb with CPack.
include(GNUInstallDirs)

install(TARGETS quantaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quantaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quantaro team <team@quantaro.dev>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts physical quantities between units, exactly")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies come from dpkg-shlibdeps; the fonts the window is drawn with are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic | fonts-noto-cjk, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
include(CPack)
