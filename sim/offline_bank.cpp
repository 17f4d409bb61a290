/*
 * Keeps the offline synthesizer's stored patches in one file between runs. attach() loads that
 * file into the peer's bank, takes a snapshot of the result and installs a listener that saves
 * when the stored places differ from it. The path of a file set aside waits under a mutex until
 * takeSetAside() collects it.
 */
#include "sim/offline_bank.h"

#include "link/core/patch_file.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

namespace MVEOfflineBank {

namespace {
std::mutex setAsideMutex;
juce::File setAside; // set by load(), cleared by takeSetAside()
} // namespace

juce::File takeSetAside()
{
    std::lock_guard lock(setAsideMutex);
    return std::exchange(setAside, juce::File());
}

juce::File file()
{
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory)
        .getChildFile(".local/share/Morvane Editor/offline-bank.morvane-bank");
}

void load(sim_bank_t& bank)
{
    const juce::File source = file();
    if (!source.existsAsFile())
        return;
    juce::MemoryBlock data;
    if (source.loadFileAsData(data)
        && synth_bank_file_read(bank.stored, static_cast<const uint8_t*>(data.getData()), data.getSize())) {
        sim_bank_select(bank, 0);
        return;
    }
    const juce::File aside = source.getSiblingFile(source.getFileName() + ".damaged");
    source.moveFileTo(aside);
    {
        std::lock_guard lock(setAsideMutex);
        setAside = aside;
    }
    std::fprintf(stderr, "Morvane Editor: the offline bank %s is damaged; it is kept as %s and a fresh bank is used\n",
                 source.getFullPathName().toRawUTF8(), aside.getFileName().toRawUTF8());
}

bool save(const sim_bank_t& bank)
{
    const juce::File target = file();
    if (!target.getParentDirectory().createDirectory())
        return false;
    juce::MemoryBlock data(synth_bank_file_size);
    synth_bank_file_write(bank.stored, static_cast<uint8_t*>(data.getData()));
    // The new content goes to a separate file first, so a failed write leaves the previous bank
    // file in place.
    juce::TemporaryFile temporary(target);
    return temporary.getFile().replaceWithData(data.getData(), data.getSize())
        && temporary.overwriteTargetFileWithTemporary();
}

void attach(MVESimulatedSynth& synth)
{
    // The stored places as last written, to write only what changed.
    using Places = synth_patch_t[synth_patch_bank_count];
    auto written = std::make_shared<sim_bank_t>();
    synth.withPeer([&](synth_peer& peer) {
        load(peer.remote().bank());
        *written = peer.remote().bank();
    });
    // The listener runs with the synthesizer's lock held and often with nothing changed, hence the
    // comparison; an edit of the current patch alone writes nothing. The snapshot moves on only
    // after a successful save, so a failed one is tried again at the next call.
    synth.setBankListener([written](const sim_bank_t& bank) {
        if (std::memcmp(bank.stored, written->stored, sizeof(Places)) != 0 && save(bank))
            std::memcpy(written->stored, bank.stored, sizeof(Places));
    });
}

} // namespace MVEOfflineBank
