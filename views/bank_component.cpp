#include "views/bank_component.h"

#include "look/colour_ids.h"
#include "views/patchname.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int badgeInset = 6;    // the badge is the row's left square shrunk by this much
constexpr int nameGap = 4;       // between the badge and the name
constexpr int editTagWidth = 24;
constexpr int editTagShift = 4;  // the tag sits this much left of the row's right square
constexpr float cornerSize = 2.0f;
constexpr float modifiedDotSize = 6.0f;
constexpr float modifiedDotGap = 5.0f; // between the name and the dot
constexpr uint8_t tintCount = 9;
constexpr int autoScrollBorder = 20; // a drag this close to the list's top or bottom scrolls it
constexpr int autoScrollSpeed = 8;   // pixels a move

// "1" to "200", made once, so that painting a row builds no number text.
const juce::String& placeNumberText(int row)
{
    static const auto texts = [] {
        std::array<juce::String, MVEBankComponent::rowCount> t;
        for (int i = 0; i < MVEBankComponent::rowCount; ++i)
            t[static_cast<size_t>(i)] = juce::String(i + 1);
        return t;
    }();
    return texts[static_cast<size_t>(row)];
}

const juce::String& editTagText()
{
    static const juce::String text("EDIT");
    return text;
}

// The patch source a drag came from: its source component, or the nearest of its parents that
// is one (a drag may be started from a row inside the source's list).
MVEPatchDragSource* patchSourceOf(const juce::DragAndDropTarget::SourceDetails& details)
{
    for (auto* c = details.sourceComponent.get(); c != nullptr; c = c->getParentComponent())
        if (auto* source = dynamic_cast<MVEPatchDragSource*>(c))
            return source;
    return nullptr;
}

} // namespace

MVEBankComponent::MVEBankComponent(MVEBankComponentDelegate& delegateToUse) : delegate(delegateToUse)
{
    badgeFont.setExtraKerningFactor(-0.02f);
    editFont.setExtraKerningFactor(-0.04f);
    setOpaque(true);
    list.setMultipleSelectionEnabled(false);
    // A focused list box takes Up and Down with any modifier, which would move the selection
    // without switching and swallow the previous and next patch shortcuts.
    list.setWantsKeyboardFocus(false);
    addAndMakeVisible(list);
    list.updateContent();
}

MVEBankComponent::~MVEBankComponent()
{
    list.setModel(nullptr);
}

void MVEBankComponent::update()
{
    list.updateContent();
    list.selectRow(delegate.bankCurrentPatchNumber());
    repaint();
}

MVEBankComponent::Row MVEBankComponent::rowAt(int row) const
{
    const auto& entry = delegate.bankMetadataForPatch(row);
    Row r;
    r.name = MVEPatchNameToString(entry.name, sizeof entry.name);
    r.tint = entry.color < tintCount ? static_cast<uint32_t>(MVEColourSchemeColorForPatchColor[entry.color]) : 0u;
    r.current = row == delegate.bankCurrentPatchNumber();
    r.modified = r.current && delegate.bankCurrentPatchIsModified();
    return r;
}

juce::Rectangle<int> MVEBankComponent::badgeBounds(int rowHeight)
{
    return juce::Rectangle<int>(0, 0, rowHeight, rowHeight).withSizeKeepingCentre(rowHeight - badgeInset, rowHeight - badgeInset);
}

juce::Rectangle<int> MVEBankComponent::editTagBounds(int rowWidth, int rowHeight)
{
    return juce::Rectangle<int>(rowWidth - rowHeight, 0, rowHeight, rowHeight)
        .withSizeKeepingCentre(editTagWidth, rowHeight - badgeInset)
        .translated(-editTagShift, 0);
}

void MVEBankComponent::paint(juce::Graphics& g)
{
    // The list's right border.
    g.setColour(findColour(lineColourId));
    g.drawLine(static_cast<float>(getWidth()), 0.0f, static_cast<float>(getWidth()), static_cast<float>(getHeight()), 2.0f);
}

void MVEBankComponent::paintOverChildren(juce::Graphics& g)
{
    // Greyed while the editor waits for the synthesizer.
    if (!isEnabled())
        g.fillAll(findColour(backgroundColourId).withMultipliedAlpha(0.5f));
    if (dropCount <= 0)
        return;
    // Where dropped patches land: one frame around the rows they fill (their rows are tinted
    // beneath the text).
    const auto top = list.getRowPosition(dropFirst, true);
    const auto bottom = list.getRowPosition(dropFirst + dropCount - 1, true);
    const auto area = top.getUnion(bottom).translated(list.getX(), list.getY()).toFloat().reduced(1.0f);
    g.setColour(findColour(patchDarkColourId));
    g.drawRoundedRectangle(area, cornerSize, 2.0f);
}

void MVEBankComponent::resized()
{
    list.setBounds(getLocalBounds().withTrimmedRight(1));
}

void MVEBankComponent::lookAndFeelChanged()
{
    // Layouts hold the typefaces the look chose: made again at the next paint.
    for (auto& cache : rowCaches) {
        cache.read = false;
        cache.numberLayout.clear();
    }
    badgeFill.clear();
    repaint();
}

void MVEBankComponent::enablementChanged()
{
    repaint();
}

int MVEBankComponent::getNumRows()
{
    return rowCount;
}

void MVEBankComponent::updateRowShapes(int width, int height)
{
    if (rowShapesSize == juce::Point<int>(width, height) && !badgeFill.isEmpty())
        return;
    rowShapesSize = { width, height };
    const juce::PathStrokeType outline(1.0f);
    badgeFill.clear();
    badgeFill.addRoundedRectangle(badgeBounds(height).toFloat(), cornerSize);
    badgeOutline.clear();
    outline.createStrokedPath(badgeOutline, badgeFill);
    const auto tag = editTagBounds(width, height);
    tagFill.clear();
    tagFill.addRoundedRectangle(tag.toFloat(), cornerSize);
    tagOutline.clear();
    outline.createStrokedPath(tagOutline, tagFill);
    editLayout.clear();
    editLayout.addFittedText(editFont, editTagText(), static_cast<float>(tag.getX()), static_cast<float>(tag.getY()),
                             static_cast<float>(tag.getWidth()), static_cast<float>(tag.getHeight()),
                             juce::Justification::centred, 1);
}

MVEBankComponent::RowCache& MVEBankComponent::cachedRow(int row, const synth_patch_metadata_t& entry, bool modified,
                                                        int width, int height)
{
    auto& cache = rowCaches[static_cast<size_t>(row)];
    const auto badge = badgeBounds(height);
    if (cache.numberArea != badge || cache.numberLayout.getNumGlyphs() == 0) {
        cache.numberArea = badge;
        cache.numberLayout.clear();
        cache.numberLayout.addFittedText(badgeFont, placeNumberText(row), static_cast<float>(badge.getX()),
                                         static_cast<float>(badge.getY()), static_cast<float>(badge.getWidth()),
                                         static_cast<float>(badge.getHeight()), juce::Justification::centred, 1);
    }
    const bool sameName = cache.read && std::memcmp(cache.name, entry.name, sizeof cache.name) == 0;
    const juce::Rectangle<int> nameArea(badge.getRight() + nameGap, -1, width - badge.getRight() - 2, height);
    if (sameName && cache.italic == modified && cache.nameArea == nameArea)
        return cache;
    if (!sameName) {
        std::memcpy(cache.name, entry.name, sizeof cache.name);
        cache.read = true;
        cache.text = MVEPatchNameToString(entry.name, sizeof entry.name);
    }
    const auto& font = modified ? modifiedNameFont : nameFont;
    cache.italic = modified;
    cache.nameArea = nameArea;
    cache.nameWidth = font.getStringWidthFloat(cache.text);
    cache.nameLayout.clear();
    cache.nameLayout.addFittedText(font, cache.text, static_cast<float>(nameArea.getX()), static_cast<float>(nameArea.getY()),
                                   static_cast<float>(nameArea.getWidth()), static_cast<float>(nameArea.getHeight()),
                                   juce::Justification::left, 1);
    return cache;
}

void MVEBankComponent::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected)
{
    // The list box also paints the empty rows below the last one; the delegate would answer
    // those with the stored copy of the edited place.
    if (row < 0 || row >= rowCount)
        return;
    const auto& entry = delegate.bankMetadataForPatch(row);
    const uint32_t tint = entry.color < tintCount ? static_cast<uint32_t>(MVEColourSchemeColorForPatchColor[entry.color]) : 0u;
    const bool current = row == delegate.bankCurrentPatchNumber();
    const bool modified = current && delegate.bankCurrentPatchIsModified();
    updateRowShapes(width, height);
    const auto& cache = cachedRow(row, entry, modified, width, height);

    if (selected)
        g.fillAll(findColour(patchLightColourId));
    else if (row >= dropFirst && row < dropFirst + dropCount)
        g.fillAll(findColour(patchLightColourId).withMultipliedAlpha(0.45f));

    // The layouts are drawn in the font they were made with, set first so that drawing them
    // needs no saved state to change the font.
    g.setColour(findColour(selected ? patchLightTextColourId : textColourId));
    g.setFont(modified ? modifiedNameFont : nameFont);
    cache.nameLayout.draw(g);
    if (modified) {
        // The dot follows the name, and stays clear of the "EDIT" tag of a long one.
        const float nameEnd = static_cast<float>(cache.nameArea.getX()) + cache.nameWidth;
        const float x = std::min(nameEnd + modifiedDotGap,
                                 static_cast<float>(editTagBounds(width, height).getX()) - modifiedDotGap - modifiedDotSize);
        modifiedDot.clear();
        modifiedDot.addEllipse(x, (static_cast<float>(height) - modifiedDotSize) * 0.5f, modifiedDotSize, modifiedDotSize);
        g.fillPath(modifiedDot);
    }

    g.setColour(MVELookAndFeelGetColorLight(tint));
    g.fillPath(badgeFill);
    g.setColour(MVELookAndFeelGetColorLightText(tint));
    g.setFont(badgeFont);
    cache.numberLayout.draw(g);
    g.setColour(MVELookAndFeelGetColorDark(tint));
    g.fillPath(badgeOutline);

    if (!current)
        return;
    g.setColour(findColour(patchLightColourId));
    g.fillPath(tagFill);
    g.setColour(findColour(patchLightTextColourId));
    g.setFont(editFont);
    editLayout.draw(g);
    g.setColour(findColour(patchDarkColourId));
    g.fillPath(tagOutline);
}

void MVEBankComponent::listBoxItemClicked(int row, const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    // A right-click opens the place's menu and switches nothing.
    if (!event.mods.isPopupMenu())
        delegate.bankSelectPatch(row);
    // The list box already selected the clicked row; a switch that was refused or only asked
    // about must not leave it there.
    update();
    if (event.mods.isPopupMenu())
        delegate.bankShowPopupMenuForPatch(row, event);
}

// Drops of whole patches ---------------------------------------------------------------------

int MVEBankComponent::rowAtPoint(juce::Point<int> point) const
{
    const auto inList = point - list.getPosition();
    const int row = list.getRowContainingPosition(inList.x, inList.y);
    return row >= 0 && row < rowCount ? row : -1;
}

bool MVEBankComponent::isInterestedInDragSource(const SourceDetails& details)
{
    return isEnabled() && patchSourceOf(details) != nullptr;
}

void MVEBankComponent::itemDragEnter(const SourceDetails& details)
{
    const auto* source = patchSourceOf(details);
    dragSize = source != nullptr ? static_cast<int>(source->draggedPatches().size()) : 0;
    showDropAt(details);
}

void MVEBankComponent::itemDragMove(const SourceDetails& details)
{
    // Near the list's top or bottom edge the rows scroll, so that every place can be reached.
    const auto inList = details.localPosition - list.getPosition();
    if (auto* viewport = list.getViewport())
        viewport->autoScroll(inList.x, inList.y, autoScrollBorder, autoScrollSpeed);
    showDropAt(details);
}

void MVEBankComponent::itemDragExit(const SourceDetails&)
{
    clearDrop();
}

void MVEBankComponent::itemDropped(const SourceDetails& details)
{
    const int row = rowAtPoint(details.localPosition);
    clearDrop();
    auto* source = patchSourceOf(details);
    if (row < 0 || source == nullptr || !isEnabled())
        return;
    auto patches = source->draggedPatches();
    if (!patches.empty())
        delegate.bankStorePatches(std::move(patches), row);
}

void MVEBankComponent::showDropAt(const SourceDetails& details)
{
    const int row = rowAtPoint(details.localPosition);
    const int first = dragSize > 0 ? row : -1;
    const int count = first >= 0 ? std::min(dragSize, rowCount - first) : 0;
    if (first == dropFirst && count == dropCount)
        return;
    dropFirst = first;
    dropCount = count;
    repaint();
}

void MVEBankComponent::clearDrop()
{
    dragSize = 0;
    dropFirst = -1;
    dropCount = 0;
    repaint();
}

juce::var MVEBankComponent::getDragSourceDescription(const juce::SparseSet<int>& rows)
{
    if (rows.size() != 1 || !isEnabled() || !juce::ModifierKeys::currentModifiers.isLeftButtonDown()
        || rows[0] != delegate.bankCurrentPatchNumber())
        return {};
    return rows[0];
}

bool MVEBankComponent::shouldDropFilesWhenDraggedExternally(const juce::DragAndDropTarget::SourceDetails& details,
                                                            juce::StringArray& files, bool& canMoveFiles)
{
    const auto& description = details.description;
    if (!description.isInt() || static_cast<int>(description) != delegate.bankCurrentPatchNumber())
        return false;
    const auto path = delegate.bankExportCurrentPatchToTemporaryFile();
    if (path.isEmpty())
        return false;
    // The X11 drag code prefixes a plain path with "file://" without encoding it.
    files.add(juce::URL(juce::File(path)).toString(false));
    canMoveFiles = true;
    return true;
}
