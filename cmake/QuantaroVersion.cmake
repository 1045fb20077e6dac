# The one version of the program is project(VERSION) in the top CMakeLists.txt. Code reads it from
# the generated header "quantaro/version.h" (target quantaro_version), scripts from the build
# tree's generated/version.txt; the data files that carry it as text are checked against it here
# (the package's changelog in QuantaroInstall.cmake), so a new version cannot leave one behind.
set(QUANTARO_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${QUANTARO_GENERATED_INCLUDE_DIR}/quantaro/version.h @ONLY)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/version.txt CONTENT "${PROJECT_VERSION}\n")
add_library(quantaro_version INTERFACE)
target_include_directories(quantaro_version INTERFACE ${QUANTARO_GENERATED_INCLUDE_DIR})

# Each file with the regular expression its version must match.
set(version_pattern "${PROJECT_VERSION}")
string(REPLACE "." "\\." version_pattern "${version_pattern}")
set(quantaro_versioned_files
    "data/dev.quantaro.Quantaro.metainfo.xml|<release version=\"${version_pattern}\""
    "data/man/quantaro.1|^\\.TH .* \"Quantaro ${version_pattern}\""
    "data/man/quantaro-convert.1|^\\.TH .* \"Quantaro ${version_pattern}\""
    "README.md|quantaro_${version_pattern}_amd64\\.deb"
    "README.md|Quantaro-${version_pattern}-win64\\.exe")
foreach(entry IN LISTS quantaro_versioned_files)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} file)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${entry}" ${after} -1 pattern)
    # The first line that names a version is the one to match: the newest entry, the title line.
    file(STRINGS ${PROJECT_SOURCE_DIR}/${file} lines REGEX "${pattern}" LIMIT_COUNT 1)
    if(NOT lines)
        message(FATAL_ERROR "${file} does not name version ${PROJECT_VERSION} "
                            "(expected a line matching '${pattern}')")
    endif()
endforeach()
