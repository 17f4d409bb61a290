# Makes the compressed manual page of a program from its --help with help2man:
#   cmake -DHELP2MAN=<help2man> -DPROGRAM=<program> -DVERSION=<version> -DSUMMARY=<one line>
#         -DINCLUDE=<extra sections, help2man's include format> -DOUTPUT=<name>.1.gz -P ManPage.cmake
execute_process(
    COMMAND ${HELP2MAN} --no-info --section=1 --version-string=${VERSION} --name=${SUMMARY}
        --include=${INCLUDE} ${PROGRAM}
    OUTPUT_VARIABLE page
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man could not make the manual page of ${PROGRAM}")
endif()

# help2man fills the example command lines into one paragraph; each stays a line of its own.
string(REGEX REPLACE "(\n\\.SH EXAMPLES\n\\.IP\n)(([^.\n][^\n]*\n)+)" "\\1.nf\n\\2.fi\n" page "${page}")

string(REGEX REPLACE "\\.gz$" "" plain ${OUTPUT})
file(WRITE ${plain} "${page}")
execute_process(COMMAND gzip -9nf ${plain} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not compress ${plain}")
endif()
