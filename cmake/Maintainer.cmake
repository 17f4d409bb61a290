# Who stands for the package and signs its change log: given with -DMORVANE_PACKAGE_MAINTAINER,
# else taken from DEBFULLNAME and DEBEMAIL as Debian's tools do, else from the git identity of the
# source tree. Sets MORVANE_MAINTAINER, "Name <address>", empty when none is known.
set(MORVANE_PACKAGE_MAINTAINER "" CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")
set(MORVANE_MAINTAINER ${MORVANE_PACKAGE_MAINTAINER})
if(NOT MORVANE_MAINTAINER AND DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
    set(MORVANE_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
if(NOT MORVANE_MAINTAINER)
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} config user.name WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE git_name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND ${GIT_EXECUTABLE} config user.email WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE git_email OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(git_name AND git_email)
            set(MORVANE_MAINTAINER "${git_name} <${git_email}>")
        endif()
    endif()
endif()
