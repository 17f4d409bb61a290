#pragma once
// The editor's link: opening and closing it, and the link timer with its repeated requests and
// saves, the port check and the keep-alive. Owned by the editor, whose link state it sets; what
// the synthesizer sends is taken in by the receiving object (editor_receiving.h).
#include "views/timer.h"

#include <cstdint>
#include <functional>

class MVEEditorComponent;

class MVEEditorLink {
public:
    explicit MVEEditorLink(MVEEditorComponent& editor);

    // Called with no arguments when the link is gone or the user disconnected.
    std::function<void()> onDisconnect;
    // Called with no arguments when the ports vanished under the editor.
    std::function<void()> onLinkLost;

    // The editor is shown: opens the link and starts the timer. A link that does not open leaves
    // the editor once the window's state switch is over.
    void start();
    // The editor is left: closes the link and stops the timers.
    void stop();
    // Opens the ports and starts over without a bank list or a patch; false when they do not open.
    bool connect();
    void disconnect();
    void notifyDisconnected();
    // Disconnects when the ports vanished; otherwise keeps the link alive while ready.
    void checkDevicesStillExist();
    // Both ports lead to the offline synthesizer.
    bool isOfflineLink() const;
    static bool offlinePacedForTests();

private:
    // Every 100 ms: the port check and keep-alive, the repeated requests and saves.
    void timerDidTick();

    MVEEditorComponent& editor;
    MVETimer timer;
    uint32_t tick = 0;
};
