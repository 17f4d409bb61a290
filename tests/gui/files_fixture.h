#pragma once
// Shared by the tests of bank transfers and files: a temporary folder, the simulator's bank,
// chosen files, answered questions and the message boxes shown.
#include "tests/gui/livelink_fixture.h"
#include "editor/editor_bank_transfers.h"
#include "editor/editor_files.h"

#include "link/core/bank_transfer.h"
#include "link/core/patch_file.h"

#include <cstring>
#include <string>
#include <vector>

class FilesFixture : public LinkFixture {
protected:
    using Bank = std::vector<synth_patch_t>;

    void TearDown() override
    {
        LinkFixture::TearDown();
        // Dismissed boxes are deleted by the message loop: never leave one to the shutdown.
        pump(100);
        folder.deleteRecursively();
    }

    // A fresh ready editor and simulator whose bank is `bank`.
    void startWithBank(const Bank& bank)
    {
        restart();
        setSimBank(bank);
        startReady();
    }

    static synth_patch_t named(const char* name, uint8_t tweak = 0)
    {
        synth_patch_t patch = synth_patch_default();
        std::memset(patch.name, 0, sizeof patch.name);
        std::strncpy(patch.name, name, sizeof patch.name - 1);
        patch.modules[100] = static_cast<unsigned char>(patch.modules[100] ^ tweak);
        return patch;
    }

    // Mostly empty, a few real patches; one of them differs from the default by a single byte.
    static Bank sampleBank()
    {
        Bank bank(synth_patch_bank_count, synth_patch_default());
        bank[0] = named("First");
        bank[1] = named("Second", 1);
        bank[40] = synth_patch_default();
        bank[40].modules[100] ^= 1;
        bank[41] = named("Forty-one");
        bank[199] = named("Last");
        return bank;
    }

    static void setSimBank(const Bank& bank)
    {
        MVESimulatedSynth::instance().withPeer([&](synth_peer& p) {
            auto& b = p.remote().bank();
            for (size_t i = 0; i < synth_patch_bank_count; ++i)
                b.stored[i] = bank[i];
            b.current = b.stored[b.number];
        });
    }

    static Bank simBank()
    {
        return MVESimulatedSynth::instance().withPeer([](synth_peer& p) {
            const auto& b = p.remote().bank();
            return Bank(b.stored, b.stored + synth_patch_bank_count);
        });
    }

    static juce::File writePatchFile(const juce::File& file, const synth_patch_t& patch)
    {
        std::vector<uint8_t> data(synth_patch_file_capacity);
        data.resize(synth_patch_file_write(patch, data.data(), data.size()));
        file.replaceWithData(data.data(), data.size());
        return file;
    }

    // The same modules and name (a patch read back from the library has nothing after the name's
    // end, so the whole records may differ).
    static bool sameSound(const synth_patch_t& a, const synth_patch_t& b)
    {
        return std::memcmp(a.modules, b.modules, sizeof a.modules) == 0
            && std::strncmp(a.name, b.name, sizeof a.name) == 0;
    }

    static Bank readBankFile(const juce::File& file)
    {
        juce::MemoryBlock data;
        static synth_patch_t patches[synth_patch_bank_count];
        if (!file.loadFileAsData(data)
            || !synth_bank_file_read(patches, static_cast<const uint8_t*>(data.getData()), data.getSize()))
            return {};
        return Bank(patches, patches + synth_patch_bank_count);
    }

    static juce::File writeBankFile(const juce::File& file, const Bank& bank)
    {
        static synth_patch_t patches[synth_patch_bank_count];
        std::copy(bank.begin(), bank.end(), patches);
        std::vector<uint8_t> data(synth_bank_file_size);
        synth_bank_file_write(patches, data.data());
        file.replaceWithData(data.data(), data.size());
        return file;
    }

    // Slots that differ between two banks (as the wire carries them); empty when they agree.
    static std::vector<int> differingSlots(const Bank& a, const Bank& b)
    {
        std::vector<int> slots;
        for (size_t i = 0; i < synth_patch_bank_count; ++i) {
            uint8_t x[synth_patch_block_size], y[synth_patch_block_size];
            synth_patch_write(a.at(i), x);
            synth_patch_write(b.at(i), y);
            if (std::memcmp(x, y, sizeof x) != 0)
                slots.push_back(static_cast<int>(i));
        }
        return slots;
    }

    // Every file chooser picks `file` (File() cancels).
    void chooseFile(const juce::File& file)
    {
        editor->files().fileChoiceForTests = [file](const juce::String&) { return file; };
    }

    // Answers the question or box with this title with the button of `result`; false when none
    // appeared in time.
    bool answer(const juce::String& title, int result)
    {
        juce::AlertWindow* alert = nullptr;
        if (!waitFor([&] { return (alert = MVETest::findAlertWindow(title)) != nullptr; }))
            return false;
        alert->exitModalState(result);
        return waitFor([&] { return MVETest::findAlertWindow(title) == nullptr; });
    }

    // The message of the box with this title, or "" when none is shown.
    static juce::String boxMessage(const juce::String& title)
    {
        auto* alert = MVETest::findAlertWindow(title);
        // The box describes itself as "<title>. <message>".
        return alert != nullptr ? alert->getDescription().fromFirstOccurrenceOf(". ", false, false) : juce::String();
    }

    static void fault(sim_fault kind, uint8_t code, uint32_t times, int32_t amount = 0)
    {
        MVESimulatedSynth::instance().withPeer([&](synth_peer& p) { return p.faults().add(kind, code, times, amount); });
    }

    bool waitForTransferEnd(int timeoutMs = 20000)
    {
        return waitFor([&] { return !editor->transfers().running(); }, timeoutMs);
    }

    // A name no other test process can pick (test programs run side by side).
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile("files-test-" + juce::Uuid().toString());
    bool folderMade = folder.createDirectory().wasOk();
};
