# The icon, the version information and the manifest inside each Windows program (.rc resources),
# so that Explorer, the task bar and the task manager show Quantaro's icon, name and version, and
# Windows runs it as a program written for Windows 10 and 11.
enable_language(RC)

# The icon in every size Windows asks for, packed at build time from the images in data/icons
# (the 32 x 32 one drawn by hand, the others rendered from quantaro.svg with
# `rsvg-convert -w N -h N`). icotool (icoutils) stores each image as it is, without resampling,
# and the 256 x 256 one as PNG (-r), as Windows reads it: 24 KB, where ImageMagick's
# uncompressed bitmap would put 280 KB into every program.
find_program(QUANTARO_ICOTOOL icotool REQUIRED)
set(quantaro_icon_images)
foreach(size IN ITEMS 16 24 32 48)
    list(APPEND quantaro_icon_images ${PROJECT_SOURCE_DIR}/data/icons/quantaro-${size}.png)
endforeach()
set(quantaro_icon_large ${PROJECT_SOURCE_DIR}/data/icons/quantaro-256.png)
set(QUANTARO_WINDOWS_ICON ${PROJECT_BINARY_DIR}/generated/quantaro.ico)
add_custom_command(OUTPUT ${QUANTARO_WINDOWS_ICON}
    COMMAND ${QUANTARO_ICOTOOL} --create --output=${QUANTARO_WINDOWS_ICON}
            ${quantaro_icon_images} --raw=${quantaro_icon_large}
    DEPENDS ${quantaro_icon_images} ${quantaro_icon_large}
    COMMENT "Packing the program icon (quantaro.ico)"
    VERBATIM)
add_custom_target(quantaro_windows_icon DEPENDS ${QUANTARO_WINDOWS_ICON})

# The version as numbers for the fixed part (1.04 is 1,4,0,0); the texts keep it as written.
math(EXPR rc_major "${PROJECT_VERSION_MAJOR}+0")
math(EXPR rc_minor "${PROJECT_VERSION_MINOR}+0")
set(rc_version_numbers "${rc_major},${rc_minor},0,0")
# The same four numbers dotted, as the manifest and the installer's version information have them.
set(QUANTARO_WINDOWS_VERSION_NUMBERS "${rc_major}.${rc_minor}.0.0")
# The copyright line is the licence's own.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE rc_copyright REGEX "^Copyright " LIMIT_COUNT 1)
string(APPEND rc_copyright "; MIT License")
set(QUANTARO_WINDOWS_COPYRIGHT "${rc_copyright}")
set(rc_company "Quantaro team")
set(rc_product "Quantaro")

# Gives `target` the icon, its version information, described as `description`, and its
# manifest (cmake/windows/application.manifest.in): written for Windows 10 and 11 (the one
# supportedOS GUID both have), so that Windows gives it its own behaviour rather than an older
# version's; paths longer than MAX_PATH where the system allows them; run as the user who starts
# it, never elevated. It has no DPI setting: Qt makes the process per-monitor DPI aware itself
# when it starts, and a manifest's setting would take precedence over Qt's choice.
function(quantaro_add_windows_resources target description)
    set(rc_target ${target})
    set(rc_icon ${QUANTARO_WINDOWS_ICON})
    set(rc_manifest ${PROJECT_BINARY_DIR}/generated/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/application.manifest.in ${rc_manifest}
                   @ONLY)
    set(rc_description "${description}")
    set(rc_file ${PROJECT_BINARY_DIR}/generated/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/version_resource.rc.in ${rc_file} @ONLY)
    # The resource compiler reads the icon: it is packed first and a new one rebuilds the .rc.
    set_source_files_properties(${rc_file} TARGET_DIRECTORY ${target}
        PROPERTIES OBJECT_DEPENDS "${QUANTARO_WINDOWS_ICON};${rc_manifest}")
    target_sources(${target} PRIVATE ${rc_file})
    add_dependencies(${target} quantaro_windows_icon)
endfunction()

if(TARGET quantaro)
    quantaro_add_windows_resources(quantaro "物理量単位換算ソフト Quantaro")
endif()
quantaro_add_windows_resources(quantaro-convert
    "quantaro-convert: シェルから物理量の単位を換算する")
