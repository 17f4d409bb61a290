#pragma once
#include "views/timer.h"

#include <vector>

// Repaints of many controls gathered behind one timer. A control that changed asks for a repaint
// within `intervalMs`; however often it asks meanwhile it is repainted once, when the shared timer
// fires, together with every other control that asked. One timer for all of them keeps the
// framework's timer thread from waking for each control that live feedback changes.
class MVEDeferredRepaints {
public:
    static constexpr int intervalMs = 30;

    class Client {
    public:
        Client() = default;
        Client(const Client&) = delete;
        Client& operator=(const Client&) = delete;

        // Asks for `deferredRepaint()` within `intervalMs`, unless already asked.
        void scheduleDeferredRepaint();
        bool isDeferredRepaintPending() const { return pending; }

    protected:
        ~Client();
        virtual void deferredRepaint() = 0;

    private:
        friend class MVEDeferredRepaints;
        bool pending = false;
    };

    // While one exists, asking collects the control without starting the timer; when the last
    // one ends, every control that asked is repainted at once. The editor holds one while a
    // feedback answer reaches the views, so that the controls it changed are drawn in the same
    // frame as the meters and scopes, and the timer (whose every start wakes the framework's timer
    // thread) stays idle while answers keep coming.
    class Batch {
    public:
        Batch() { ++shared().batches; }
        ~Batch()
        {
            if (--shared().batches == 0)
                shared().flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

private:
    MVEDeferredRepaints();
    static MVEDeferredRepaints& shared();
    void add(Client& client);
    void remove(Client& client);
    void flush();

    std::vector<Client*> waiting, flushing;
    MVETimer timer;
    int batches = 0;
};
