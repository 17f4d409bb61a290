#pragma once
// A graphics context that draws nothing and allocates nothing: painting a component into it
// leaves only the allocations of the component's own paint code (the rasteriser's own, which
// builds edge tables for every shape and glyph, are left out). It counts what it was asked to
// draw, so that a test can tell that something was painted at all.
#include <juce_graphics/juce_graphics.h>

#include <array>

class MVENullGraphicsContext : public juce::LowLevelGraphicsContext {
public:
    explicit MVENullGraphicsContext(juce::Rectangle<int> area) : clip(area) {}

    // Shapes, images, lines and glyphs drawn since it was made.
    long drawn = 0;

    bool isVectorDevice() const override { return false; }
    void setOrigin(juce::Point<int> o) override { clip -= o; }
    void addTransform(const juce::AffineTransform&) override {}
    float getPhysicalPixelScaleFactor() override { return 1.0f; }
    bool clipToRectangle(const juce::Rectangle<int>& r) override
    {
        clip = clip.getIntersection(r);
        return !clip.isEmpty();
    }
    bool clipToRectangleList(const juce::RectangleList<int>& r) override { return clipToRectangle(r.getBounds()); }
    void excludeClipRectangle(const juce::Rectangle<int>&) override {}
    void clipToPath(const juce::Path&, const juce::AffineTransform&) override {}
    void clipToImageAlpha(const juce::Image&, const juce::AffineTransform&) override {}
    bool clipRegionIntersects(const juce::Rectangle<int>& r) override { return clip.intersects(r); }
    juce::Rectangle<int> getClipBounds() const override { return clip; }
    bool isClipEmpty() const override { return clip.isEmpty(); }
    // Saved clips live in a fixed stack, so that saving allocates nothing.
    void saveState() override
    {
        if (depth < saved.size())
            saved[depth] = clip;
        ++depth;
    }
    void restoreState() override
    {
        if (depth > 0 && --depth < saved.size())
            clip = saved[depth];
    }
    void beginTransparencyLayer(float) override { saveState(); }
    void endTransparencyLayer() override { restoreState(); }
    void setFill(const juce::FillType&) override {}
    void setOpacity(float) override {}
    void setInterpolationQuality(juce::Graphics::ResamplingQuality) override {}
    void fillRect(const juce::Rectangle<int>&, bool) override { ++drawn; }
    void fillRect(const juce::Rectangle<float>&) override { ++drawn; }
    void fillRectList(const juce::RectangleList<float>&) override { ++drawn; }
    void fillPath(const juce::Path&, const juce::AffineTransform&) override { ++drawn; }
    void drawImage(const juce::Image&, const juce::AffineTransform&) override { ++drawn; }
    void drawLine(const juce::Line<float>&) override { ++drawn; }
    void setFont(const juce::Font& f) override { font = f; }
    const juce::Font& getFont() override { return font; }
    void drawGlyph(int, const juce::AffineTransform&) override { ++drawn; }

private:
    juce::Rectangle<int> clip;
    juce::Font font;
    std::array<juce::Rectangle<int>, 64> saved {};
    size_t depth = 0;
};
