#pragma once
// Which renderer draws the editor: the display's OpenGL, or the framework's software renderer.
// JUCE-free rules, decided from the OpenGL renderer string and the user's stored choice.
#include <cstddef>
#include <cstdint>

// What the display's OpenGL offers.
enum class MVEOpenGLKind : uint8_t {
    unknown,            // not known yet: the display is still being asked
    none,               // no OpenGL context can be made
    softwareRasteriser, // a context runs on the processor: no graphics driver
    hardware,           // a graphics driver (or a renderer not known as a software one)
};

// The user's "UseSoftwareRenderer" setting: absent means automatic, a stored flag is the user's
// explicit choice and holds whatever the display offers (except that no OpenGL means software).
enum class MVERendererChoice : uint8_t { automatic, software, openGL };

// A context was made and gave this renderer string (null when it gave none). Mesa's processor
// rasterisers name themselves in it, also when another layer runs on top of them (a Vulkan
// translation over a processor Vulkan driver names the one below in parentheses).
inline MVEOpenGLKind MVEOpenGLKindFromRenderer(const char* renderer)
{
    if (renderer == nullptr)
        return MVEOpenGLKind::hardware;
    static constexpr const char* softwareNames[] = { "llvmpipe", "softpipe", "swrast", "software rasterizer" };
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const char* name : softwareNames) {
        for (const char* start = renderer; *start != '\0'; ++start) {
            size_t i = 0;
            while (name[i] != '\0' && lower(start[i]) == name[i])
                ++i;
            if (name[i] == '\0')
                return MVEOpenGLKind::softwareRasteriser;
        }
    }
    return MVEOpenGLKind::hardware;
}

// True when the editor draws with the software renderer; until the display's answer is known it
// does, whatever the choice.
inline bool MVEDrawsWithSoftwareRenderer(MVERendererChoice choice, MVEOpenGLKind kind)
{
    if (kind == MVEOpenGLKind::unknown || kind == MVEOpenGLKind::none)
        return true;
    switch (choice) {
    case MVERendererChoice::software:
        return true;
    case MVERendererChoice::openGL:
        return false;
    case MVERendererChoice::automatic:
        break;
    }
    return kind == MVEOpenGLKind::softwareRasteriser;
}

// The View menu's line for the renderer: it says why when the display has no graphics driver.
inline const char* MVESoftwareRenderingMenuText(MVEOpenGLKind kind)
{
    return kind == MVEOpenGLKind::none || kind == MVEOpenGLKind::softwareRasteriser
               ? "Software rendering (no graphics driver)"
               : "Software rendering";
}
