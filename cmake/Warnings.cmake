# Our own code builds with -Wall -Wextra as errors; JUCE's and third-party code does not.
function(morvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
