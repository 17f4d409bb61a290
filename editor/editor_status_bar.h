#pragma once
#include "views/interfaces.h"
#include "views/meters.h"
#include "views/status_bar.h"

#include <array>
#include <functional>

struct synth_patch_snapshot_t;

// The editor's status bar: the help line, and from the right the load box, a spacer and one
// value meter per performance input (D, C, B, A, V, PB), each bound to its value source.
class MVEEditorStatusBar : public MVEStatusBarComponent {
public:
    // `onSourceMenu` is called with the value source of a meter right-clicked.
    MVEEditorStatusBar(MVEEditor& editor, std::function<void(uint8_t source)> onSourceMenu);

    // The load box shows `estimate` (percent, truncated; beyond 255 as 255), or `measured` once
    // the user switched it to measured values.
    void showLoad(float estimate, uint8_t measured);
    // The meters show the levels of their value sources in this snapshot.
    void showLevels(const synth_patch_snapshot_t& levels);
    void clearLevels();

private:
    MVECPULoadComponent cpuLoad;
    juce::Component spacer;
    // In the order of the meter table (editor_status_bar.cpp), not of the status bar.
    std::array<MVEValueMeterComponent, 6> meters;
};
