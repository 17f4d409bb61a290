/*
 * Fixes three rules as tables of input and result: which kind of OpenGL a renderer string stands
 * for, when that kind and the user's choice together lead to the software renderer, and which menu
 * text goes with the kind. The tests pass plain strings and enum values and create no window or
 * OpenGL context themselves.
 */
#include "look/renderer.h"

#include <gtest/gtest.h>

namespace {

using Kind = MVEOpenGLKind;
using Choice = MVERendererChoice;

TEST(Renderer, KindFromRendererString)
{
    // The marks of a processor rasteriser count anywhere in the string and in upper or lower case.
    // "LLVM" alone must not count, since the Radeon driver names it too and is hardware.
    const struct {
        const char* renderer;
        Kind kind;
    } cases[] = {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", Kind::softwareRasteriser },
        { "Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", Kind::softwareRasteriser },
        { "LLVMPIPE", Kind::softwareRasteriser },
        { "Gallium 0.4 on softpipe", Kind::softwareRasteriser },
        { "swrast", Kind::softwareRasteriser },
        { "Software Rasterizer", Kind::softwareRasteriser },
        { "zink (llvmpipe (LLVM 15.0.6, 256 bits))", Kind::softwareRasteriser },
        { "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Kind::hardware },
        { "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", Kind::hardware },
        { "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", Kind::hardware },
        { "virgl (Apple M1)", Kind::hardware },
        // Near misses are no processor rasteriser.
        { "llvm", Kind::hardware },
        { "soft", Kind::hardware },
        { "swras", Kind::hardware },
        { "", Kind::hardware },
        // A context that gives no string is trusted, as before the string was read.
        { nullptr, Kind::hardware },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MVEOpenGLKindFromRenderer(c.renderer), c.kind) << (c.renderer ? c.renderer : "(null)");
}

TEST(Renderer, ChoiceAndDisplayDecideTheRenderer)
{
    // Rows: automatic, software, OpenGL; columns: not known yet, no OpenGL, software rasteriser,
    // hardware.
    const bool software[3][4] = {
        { true, true, true, false },
        { true, true, true, true },
        { true, true, false, false },
    };
    // Both lists must keep the order of the table's rows and columns. For example, software[0][2]
    // is automatic with a software rasteriser and gives true, while software[2][2] is OpenGL
    // chosen by the user and gives false.
    const Choice choices[] = { Choice::automatic, Choice::software, Choice::openGL };
    const Kind kinds[] = { Kind::unknown, Kind::none, Kind::softwareRasteriser, Kind::hardware };
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(MVEDrawsWithSoftwareRenderer(choices[c], kinds[k]), software[c][k]) << c << "," << k;
}

TEST(Renderer, MenuLineSaysWhyWithoutAGraphicsDriver)
{
    // While the kind is unknown the line gives no reason, as a missing driver has not been
    // established.
    EXPECT_STREQ(MVESoftwareRenderingMenuText(Kind::hardware), "Software rendering");
    EXPECT_STREQ(MVESoftwareRenderingMenuText(Kind::unknown), "Software rendering");
    EXPECT_STREQ(MVESoftwareRenderingMenuText(Kind::softwareRasteriser), "Software rendering (no graphics driver)");
    EXPECT_STREQ(MVESoftwareRenderingMenuText(Kind::none), "Software rendering (no graphics driver)");
}

} // namespace
