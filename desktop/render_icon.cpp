// Build step: renders the program's scalable icon into the fixed-size PNG icons, so the SVG is the
// only drawing of the mark.
//   morvane-render-icon <icon.svg> <size> <out.png>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

int main(int argc, char** argv)
{
    // argc counts the program's own name, so 4 means three arguments. Every failure returns 2,
    // which lets a build stop.
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: morvane-render-icon ICON.svg SIZE OUT.png\n");
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI framework;
    const juce::File source(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    // Text that is not a number gives 0, which the lower limit of 16 below rejects.
    const int size = juce::String(argv[2]).getIntValue();
    const juce::File target(juce::File::getCurrentWorkingDirectory().getChildFile(argv[3]));

    auto drawable = juce::Drawable::createFromSVGFile(source);
    if (drawable == nullptr || size < 16 || size > 1024)
    {
        std::fprintf(stderr, "%s: not a drawable icon or a bad size\n", argv[1]);
        return 2;
    }
    juce::Image image(juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    {
        juce::Graphics g(image);
        // Keeps the proportions: a drawing twice as wide as high fills 64 by 32 of a 64 pixel
        // icon, with 16 transparent rows above and below.
        drawable->drawWithin(g, juce::Rectangle<float>(0.0f, 0.0f, float(size), float(size)),
                             juce::RectanglePlacement::centred, 1.0f);
    }
    juce::MemoryOutputStream png;
    // The PNG is encoded in memory first, so a failed encoding leaves the existing target
    // untouched.
    if (!juce::PNGImageFormat().writeImageToStream(image, png) || !target.replaceWithData(png.getData(), png.getDataSize()))
    {
        std::fprintf(stderr, "%s: cannot write the icon\n", argv[3]);
        return 2;
    }
    return 0;
}
