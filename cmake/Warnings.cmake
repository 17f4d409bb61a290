# Our own code builds with -Wall -Wextra as errors; JUCE's and third-party code does not.
function(morvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    # With the sanitizers' instrumentation GCC warns of "maybe uninitialized" values inside the
    # standard library (std::regex, std::function) that are not; the other builds still check.
    if(MORVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
endfunction()
