# Warnings for every target of the project. The extended arithmetic must see the real IEEE
# semantics, so value-changing float optimisations are refused outright.
function(quantaro_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion)
endfunction()

foreach(flag -ffast-math -Ofast -funsafe-math-optimizations)
    string(FIND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE} ${CMAKE_CXX_FLAGS_RELWITHDEBINFO}" "${flag}" pos)
    if(NOT pos EQUAL -1)
        message(FATAL_ERROR "${flag} changes the results of the arithmetic; build without it")
    endif()
endforeach()
