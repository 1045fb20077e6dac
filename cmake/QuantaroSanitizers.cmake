# The checking builds. Each option adds its flags to every target of the project, so the libraries
# that tests and fuzz targets link are instrumented as well as the targets themselves.

# AddressSanitizer (LeakSanitizer with it) and UndefinedBehaviorSanitizer. Undefined behaviour
# stops the program, so no test or fuzz run can pass over it.
if(QUANTARO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# libFuzzer's coverage instrumentation everywhere; the fuzz targets alone link libFuzzer's main()
# through quantaro_fuzzer_main.
if(QUANTARO_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "The fuzz targets need clang's libFuzzer: configure with "
                            "`cmake --preset fuzz` or -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_library(quantaro_fuzzer_main INTERFACE)
    target_link_options(quantaro_fuzzer_main INTERFACE -fsanitize=fuzzer)
endif()
