# Warnings for every target of the project, set here once for the whole tree: a target added in
# any subdirectory gets them without asking. The presets make each warning an error
# (CMAKE_COMPILE_WARNING_AS_ERROR); `cmake --compile-no-warning-as-error` lifts that for one
# configure, as a newer compiler may bring new warnings.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# The extended arithmetic must see the real IEEE semantics, so value-changing float
# optimisations are refused outright.
foreach(flag -ffast-math -Ofast -funsafe-math-optimizations)
    string(FIND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE} ${CMAKE_CXX_FLAGS_RELWITHDEBINFO}" "${flag}" pos)
    if(NOT pos EQUAL -1)
        message(FATAL_ERROR "${flag} changes the results of the arithmetic; build without it")
    endif()
endforeach()
