// Placeholder until the panel lands: an empty component that keeps the editor building.
#include "views/library_panel.h"

struct MVELibraryPanel::Impl {
    explicit Impl(MVELibraryPanelDelegate& d) : delegate(d) {}
    MVELibraryPanelDelegate& delegate;
};

MVELibraryPanel::MVELibraryPanel(MVELibraryPanelDelegate& delegate)
    : impl(std::make_unique<Impl>(delegate))
{
}

MVELibraryPanel::~MVELibraryPanel() = default;

void MVELibraryPanel::focusSearch() {}
void MVELibraryPanel::libraryChanged() {}
std::vector<synth_patch_t> MVELibraryPanel::draggedPatches() const { return {}; }
void MVELibraryPanel::resized() {}
void MVELibraryPanel::paint(juce::Graphics&) {}
