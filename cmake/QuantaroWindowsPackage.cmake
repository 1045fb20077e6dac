# What a Windows user downloads: an installer (NSIS) and a portable zip, made by `cpack` in a
# Windows build tree (scripts/package-windows), and the MSI package an IT department deploys,
# made from the zip's files by wixl. All hold the same folder: the programs, the DLLs
# they load, found by reading their imports, Qt's platform plugin, Qt's own Japanese texts and the
# licences. The window runs from that folder as it is: Qt takes a folder that holds Qt6Core.dll
# beside the program, and no import library, for its prefix, so it finds platforms\ and
# translations\ there without a qt.conf.

# --- The files -------------------------------------------------------------------------------

set(quantaro_programs quantaro-convert)
if(TARGET quantaro)
    list(PREPEND quantaro_programs quantaro)
endif()
install(TARGETS ${quantaro_programs} RUNTIME DESTINATION .)

# The window's platform plugin, from where its imported target says it is, into the folder Qt
# looks in for its type (platforms). The window sets the classic Windows style, which is built
# into Qt6Widgets.dll, and reads its icon with Qt's own PNG decoder: no style or image-format
# plugin is loaded, so none is shipped.
set(quantaro_plugins)
set(quantaro_installed_plugins)
if(TARGET quantaro)
    get_target_property(quantaro_platform_type Qt6::QWindowsIntegrationPlugin QT_PLUGIN_TYPE)
    install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
            LIBRARY DESTINATION ${quantaro_platform_type})
    list(APPEND quantaro_plugins Qt6::QWindowsIntegrationPlugin)
    list(APPEND quantaro_installed_plugins
         "${quantaro_platform_type}/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>")
endif()

# The DLLs the programs and the plugin import, and theirs, read from their import tables with
# the MinGW objdump when the tree is installed (cmake/windows/install_runtime_dlls.cmake, which
# says why it does not use install(RUNTIME_DEPENDENCY_SET)). They are looked up in Qt's bin
# folder and the MinGW-w64 runtime's folders (the C++ runtime's, libgcc's and winpthreads', as
# the compiler reports them). Windows' own DLLs are looked up in Wine's, which stands for them
# here, and left out.
set(quantaro_runtime_dll_files)
get_target_property(quantaro_qt_core_dll Qt6::Core LOCATION)
cmake_path(GET quantaro_qt_core_dll PARENT_PATH quantaro_qt_bin)
set(quantaro_dll_dirs ${quantaro_qt_bin})
foreach(library IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${library} is")
    endif()
    cmake_path(NORMAL_PATH found)
    list(APPEND quantaro_runtime_dll_files ${found})
    cmake_path(GET found PARENT_PATH found_dir)
    list(APPEND quantaro_dll_dirs ${found_dir})
endforeach()
list(REMOVE_DUPLICATES quantaro_dll_dirs)
find_path(QUANTARO_WINE_WINDOWS_DLLS kernel32.dll
          PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine/x86_64-windows
                /usr/lib64/wine/x86_64-windows
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "Wine's 64-bit Windows DLLs, which stand for Windows' own when the DLLs to ship are looked up")
if(NOT QUANTARO_WINE_WINDOWS_DLLS)
    message(FATAL_ERROR "Wine's 64-bit Windows DLLs (package wine64) are needed to tell "
                        "Windows' own DLLs from the ones the package must carry")
endif()
set(quantaro_scanned_programs)
foreach(program IN LISTS quantaro_programs)
    list(APPEND quantaro_scanned_programs "$<TARGET_FILE:${program}>")
endforeach()
set(quantaro_scanned_plugins)
foreach(plugin IN LISTS quantaro_plugins)
    list(APPEND quantaro_scanned_plugins "$<TARGET_FILE:${plugin}>")
endforeach()
install(CODE "
    set(quantaro_runtime_executables \"${quantaro_scanned_programs}\")
    set(quantaro_runtime_libraries \"${quantaro_scanned_plugins}\")
    set(quantaro_runtime_dirs \"${quantaro_dll_dirs}\")
    set(quantaro_windows_dlls \"${QUANTARO_WINE_WINDOWS_DLLS}\")
    set(quantaro_objdump \"${CMAKE_OBJDUMP}\")
    set(quantaro_strip \"${CMAKE_STRIP}\")
    set(quantaro_installed_plugins \"${quantaro_installed_plugins}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/windows/install_runtime_dlls.cmake\")
")

# Qt's own texts (context menus, the tab row's arrows) in Japanese, from the Windows Qt's
# translations (scripts/windows-qt puts Debian's there), where the window's toolkit translation
# looks for them.
if(TARGET quantaro)
    find_file(QUANTARO_QTBASE_JA qtbase_ja.qm PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
              DOC "Qt's Japanese texts, in the Windows Qt's translations")
    if(NOT QUANTARO_QTBASE_JA)
        message(FATAL_ERROR "qtbase_ja.qm is not in the Windows Qt's translations "
                            "(${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}): run scripts/windows-qt")
    endif()
    install(FILES ${QUANTARO_QTBASE_JA} DESTINATION ${QT6_INSTALL_TRANSLATIONS})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# The licences of what the folder carries besides Quantaro, which their licences ask to go with
# every copy: Debian's copyright files of the sources the DLLs were built from, and the licence
# texts they point to. Qt was built by scripts/windows-qt from the source of the native qt6-base,
# whose copyright file is the native Qt Core's (libqt6core6t64 since Debian 13); the MinGW-w64
# runtime DLLs are Debian's own, each with the copyright file of the package that holds it.
find_file(QUANTARO_QT_COPYRIGHT copyright PATHS /usr/share/doc/libqt6core6t64 /usr/share/doc/libqt6core6
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "Debian's copyright file of qt6-base, the source of the Windows Qt")
if(NOT QUANTARO_QT_COPYRIGHT)
    message(FATAL_ERROR "Debian's copyright file of qt6-base (package libqt6core6t64) is missing")
endif()
install(FILES ${QUANTARO_QT_COPYRIGHT} DESTINATION licenses RENAME qt6-base.txt)
set(quantaro_runtime_packages)
foreach(dll IN LISTS quantaro_runtime_dll_files)
    execute_process(COMMAND dpkg-query --search ${dll} OUTPUT_VARIABLE owner
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    list(APPEND quantaro_runtime_packages ${owner})
endforeach()
list(REMOVE_DUPLICATES quantaro_runtime_packages)
foreach(package IN LISTS quantaro_runtime_packages)
    file(REAL_PATH /usr/share/doc/${package}/copyright copyright)
    install(FILES ${copyright} DESTINATION licenses RENAME ${package}.txt)
endforeach()
# Where Qt's source is, which its licence (LGPL-3) says a copy must tell.
cmake_path(GET quantaro_qt_bin PARENT_PATH quantaro_qt_prefix)
file(STRINGS ${quantaro_qt_prefix}/.quantaro-complete quantaro_qt_source REGEX "^qt6-base ")
list(JOIN quantaro_runtime_packages " and " quantaro_runtime_package_names)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/licenses-README.txt CONTENT
"Quantaro ${PROJECT_VERSION} is under the MIT licence (../LICENSE.txt).

It comes with Qt (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms\\qwindows.dll), under the
GNU LGPL version 3 (LGPL-3.txt, GPL-3.txt; qt6-base.txt has every copyright). It was built for
Windows, with Debian's patches and no others, from Debian's source package ${quantaro_qt_source},
which Debian publishes at https://deb.debian.org/debian/pool/main/q/qt6-base/
(`apt-get source qt6-base`).

The C++ runtime (libstdc++-6.dll, libgcc_s_seh-1.dll) is GCC's, under the GNU GPL version 3
with the GCC Runtime Library Exception, and libwinpthread-1.dll is MinGW-w64's winpthreads,
under the Expat (MIT) licence, with parts under BSD licences: they come from Debian's packages
${quantaro_runtime_package_names}, whose copyright files are here.
")
install(FILES ${PROJECT_BINARY_DIR}/generated/licenses-README.txt DESTINATION licenses
        RENAME README.txt)
foreach(licence IN ITEMS GPL-2 GPL-3 LGPL-3)
    install(FILES /usr/share/common-licenses/${licence} DESTINATION licenses RENAME ${licence}.txt)
endforeach()

# --- The installer, the zip and the MSI -----------------------------------------------------

set(quantaro_display_name "物理量単位換算ソフト Quantaro")
set(CPACK_GENERATOR NSIS ZIP)
# The settings reach cpack as they are written here, quotes and all.
set(CPACK_VERBATIM_VARIABLES ON)
# Without their symbols: a quarter of the size.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME Quantaro)
set(CPACK_PACKAGE_VENDOR "Quantaro team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "物理量の単位を正確に換算します")
set(CPACK_PACKAGE_FILE_NAME "Quantaro-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
# The licence page wraps the text to its own width: LICENSE with its paragraphs on one line
# each, which would otherwise break twice, at 80 columns and at the page's edge.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE quantaro_licence)
string(REGEX REPLACE "([^\n])\n([^\n])" "\\1 \\2" quantaro_licence "${quantaro_licence}")
file(WRITE ${PROJECT_BINARY_DIR}/generated/LICENSE-installer.txt "${quantaro_licence}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/generated/LICENSE-installer.txt)
# One version-independent folder and key, so a newer installer replaces the older one.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quantaro)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quantaro)

# The installer's script is the project's own (cmake/windows/NSIS.template.in, which says what
# it does), filled in by cpack from the settings here.
set(CPACK_NSIS_PACKAGE_NAME "${quantaro_display_name}")
set(CPACK_NSIS_DISPLAY_NAME "${quantaro_display_name}")
set(CPACK_NSIS_CONTACT "team@quantaro.dev")
set(CPACK_NSIS_URL_INFO_ABOUT "https://quantaro.dev/")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MUI_ICON ${QUANTARO_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${QUANTARO_WINDOWS_ICON})
set(CPACK_QUANTARO_VERSION_NUMBERS "${QUANTARO_WINDOWS_VERSION_NUMBERS}")
set(CPACK_QUANTARO_COPYRIGHT "${QUANTARO_WINDOWS_COPYRIGHT}")
# The Start-menu folder Quantaro holds the window, under the name the Linux menu gives it in
# Japanese; the finish page offers to start it. A tree without the window has the shell
# converter there instead, and no finish-page box.
if(TARGET quantaro)
    set(CPACK_NSIS_INSTALLED_ICON_NAME quantaro.exe)
    set(CPACK_QUANTARO_NSIS_PROGRAM quantaro.exe)
    set(CPACK_QUANTARO_NSIS_PROGRAM_LINK "${quantaro_display_name}")
    set(CPACK_QUANTARO_NSIS_FINISHPAGE_RUN "  !define MUI_FINISHPAGE_RUN \"$INSTDIR\\quantaro.exe\"")
else()
    set(CPACK_NSIS_INSTALLED_ICON_NAME quantaro-convert.exe)
    set(CPACK_QUANTARO_NSIS_PROGRAM quantaro-convert.exe)
    set(CPACK_QUANTARO_NSIS_PROGRAM_LINK quantaro-convert)
    set(CPACK_QUANTARO_NSIS_FINISHPAGE_RUN "")
endif()
list(PREPEND CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)
# The same bytes from the same source (scripts/package-windows sets SOURCE_DATE_EPOCH): the
# files' times, which both packages store, are the source's, and both list them in the order
# of their names.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows/package_files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows/package_zip.cmake)
# The MSI package for managed deployment, from the zip's folder of files
# (cmake/windows/package_msi.cmake).
list(APPEND CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows/package_msi.cmake)
set(CPACK_QUANTARO_MSI_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/windows/quantaro.wxs.in)

include(CPack)
