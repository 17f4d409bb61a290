#pragma once
#include "patch/patch.h"
#include "views/interfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

// The bank list: the synthesizer's 200 places, each with its number on a badge in the patch's
// colour and its name; the edited place is selected and tagged "EDIT". A click switches to the
// place, a right-click opens the place's menu, and the edited place can be dragged out of the
// window as a patch file. Whole patches dragged from a patch source (MVEPatchDragSource) are
// dropped on a row: the rows they will fill are highlighted on the way. While the edited patch
// differs from the stored one, its name is italic and followed by a dot. It holds no patch
// data: every row is read from the delegate when it is painted.
class MVEBankComponent : public juce::Component,
                         public juce::ListBoxModel,
                         public juce::DragAndDropContainer,
                         public juce::DragAndDropTarget {
public:
    static constexpr int rowCount = 200;

    explicit MVEBankComponent(MVEBankComponentDelegate& delegate);
    ~MVEBankComponent() override;

    // Re-reads the names and colours and selects the edited place. The editor calls it whenever
    // a name, a colour or the edited place changes.
    void update();

    // What a row shows, as read from the delegate.
    struct Row {
        juce::String name;
        uint32_t tint = 0; // colour scheme tint of the badge, 0..8
        bool current = false; // the edited place: tagged "EDIT"
        bool modified = false; // the edited place, not saved since it was changed
    };
    Row rowAt(int row) const;

    // Where a row of this size draws its number badge and its "EDIT" tag.
    static juce::Rectangle<int> badgeBounds(int rowHeight);
    static juce::Rectangle<int> editTagBounds(int rowWidth, int rowHeight);

    juce::ListBox& listBox() { return list; }

    // The rows highlighted under a drag of patches: first and count (0 for none).
    int dropFirstRow() const { return dropFirst; }
    int dropRowCount() const { return dropCount; }

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;

    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& event) override;
    juce::var getDragSourceDescription(const juce::SparseSet<int>& rows) override;
    bool shouldDropFilesWhenDraggedExternally(const juce::DragAndDropTarget::SourceDetails& details,
                                              juce::StringArray& files, bool& canMoveFiles) override;

private:
    // The row under a point of this component, or -1.
    int rowAtPoint(juce::Point<int> point) const;
    void showDropAt(const SourceDetails& details);
    void clearDrop();

    MVEBankComponentDelegate& delegate;
    int dropFirst = -1;
    int dropCount = 0;
    int dragSize = 0; // patches in the drag over the list
    // What painting a row keeps from one paint to the next: the name as read (to tell when it
    // changed) with its text, layout and width, and the number badge's layout. Made at a row's
    // first paint and again when its name, font or size changes, so that repainting the list
    // lays out no text.
    struct RowCache {
        char name[sizeof(synth_patch_metadata_t::name)] {};
        bool read = false;
        juce::String text;
        juce::GlyphArrangement nameLayout, numberLayout;
        juce::Rectangle<int> nameArea, numberArea;
        bool italic = false;
        float nameWidth = 0.0f;
    };
    RowCache& cachedRow(int row, const synth_patch_metadata_t& entry, bool modified, int width, int height);
    // The badge's and the tag's shapes for rows of this size (the same for every row).
    void updateRowShapes(int width, int height);

    std::array<RowCache, rowCount> rowCaches;
    juce::Path badgeFill, badgeOutline, tagFill, tagOutline, modifiedDot;
    juce::GlyphArrangement editLayout;
    juce::Point<int> rowShapesSize;
    juce::ListBox list { "MVEBankComponent", this };
    juce::Font nameFont { 14.0f };
    juce::Font modifiedNameFont { 14.0f, juce::Font::italic };
    juce::Font badgeFont { 11.0f, juce::Font::bold };
    juce::Font editFont { 11.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEBankComponent)
};
