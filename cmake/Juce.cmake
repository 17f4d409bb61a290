# JUCE side of the build: JUCE's modules compiled once into morvane_juce, the embedded Lato fonts
# and helpers. Every JUCE target (program, GUI tests, tools) links morvane_juce instead of JUCE's
# module targets, which would otherwise recompile all of JUCE for each target.
find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MORVANE_ZLIB REQUIRED IMPORTED_TARGET zlib)

add_library(morvane_juce STATIC)
target_link_libraries(morvane_juce
    PRIVATE
        juce::juce_core juce::juce_events juce::juce_data_structures juce::juce_graphics
        juce::juce_gui_basics juce::juce_gui_extra juce::juce_audio_basics juce::juce_audio_devices
        juce::juce_opengl
    PUBLIC
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        PkgConfig::MORVANE_ZLIB)
# The framework's recommended flags are its optimisation levels; in a sanitized build their -O0 in
# Debug would come after ours and undo the -O1, and the build types' own flags serve.
if(NOT MORVANE_SANITIZE)
    target_link_libraries(morvane_juce PUBLIC juce::juce_recommended_config_flags)
endif()
target_compile_definitions(morvane_juce PUBLIC
    JUCE_STANDALONE_APPLICATION=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_APPLICATION_NAME_STRING="Morvane Editor"
    JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}"
    # Debug builds send the framework's failed assertions to the current logger, where the
    # program's assertion hook (app/assertion_hook.h) can make them fail a test.
    $<$<CONFIG:Debug>:JUCE_LOG_ASSERTIONS=1>)
# Consumers see JUCE's headers and module definitions without compiling the modules again.
target_include_directories(morvane_juce SYSTEM INTERFACE $<TARGET_PROPERTY:morvane_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(morvane_juce INTERFACE $<TARGET_PROPERTY:morvane_juce,COMPILE_DEFINITIONS>)

# Lato, embedded so the program needs no installed font at run time.
set(MORVANE_LATO_DIR /usr/share/fonts/truetype/lato CACHE PATH "Folder with the Lato TTF files")
juce_add_binary_data(morvane_fonts
    HEADER_NAME lato_fonts.h
    NAMESPACE LatoFonts
    SOURCES
        ${MORVANE_LATO_DIR}/Lato-Regular.ttf
        ${MORVANE_LATO_DIR}/Lato-Italic.ttf
        ${MORVANE_LATO_DIR}/Lato-Bold.ttf
        ${MORVANE_LATO_DIR}/Lato-BoldItalic.ttf)
