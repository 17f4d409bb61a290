#include "views/deferred_repaint.h"

#include <algorithm>

namespace {

// Room for every control of a full patch, so that asking never allocates in use.
constexpr size_t reservedClients = 1024;

} // namespace

MVEDeferredRepaints::MVEDeferredRepaints()
{
    waiting.reserve(reservedClients);
    flushing.reserve(reservedClients);
    timer.setCallback([this] { flush(); });
}

MVEDeferredRepaints& MVEDeferredRepaints::shared()
{
    static MVEDeferredRepaints instance;
    return instance;
}

void MVEDeferredRepaints::add(Client& client)
{
    client.pending = true;
    waiting.push_back(&client);
    if (batches == 0)
        timer.startIfIdle(intervalMs);
}

void MVEDeferredRepaints::remove(Client& client)
{
    client.pending = false;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), &client), waiting.end());
    std::replace(flushing.begin(), flushing.end(), &client, static_cast<Client*>(nullptr));
    if (waiting.empty() && timer.isTimerRunning())
        timer.stopTimer();
}

void MVEDeferredRepaints::flush()
{
    if (timer.isTimerRunning())
        timer.stopTimer();
    // The clients asking from here on wait for the next round; one deleted meanwhile is left out.
    std::swap(waiting, flushing);
    for (size_t i = 0; i < flushing.size(); ++i)
        if (auto* client = flushing[i]) {
            client->pending = false;
            client->deferredRepaint();
        }
    flushing.clear();
}

void MVEDeferredRepaints::Client::scheduleDeferredRepaint()
{
    if (!pending)
        shared().add(*this);
}

MVEDeferredRepaints::Client::~Client()
{
    if (pending)
        shared().remove(*this);
}
