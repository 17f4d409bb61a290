#pragma once
// The simulated synthesizer as the link tests see it: its state, its faults, its panel, and the
// remote messages the editor sent it, decoded.
#include "link/core/chop.h"
#include "link/core/remote_protocol.h"
#include "link/core/sysex8_envelope.h"
#include "sim/simulated_synth.h"

#include <juce_core/juce_core.h>

#include <cstring>
#include <string>
#include <vector>

class SimDriver {
public:
    // One remote message the editor sent, decoded, with the simulator's time in milliseconds.
    struct Sent {
        std::vector<uint8_t> payload;
        double ms;
    };

    SimDriver() { reset(); }

    static juce::String inputIdentifier() { return "morvane-simulator-in"; }
    static juce::String outputIdentifier() { return "morvane-simulator-out"; }

    // Factory state, no faults, the ports present, the log empty.
    void reset()
    {
        synth().reset();
        synth().setPortsPresent(true);
        synth().clearLog();
    }

    void clearSent() { synth().clearLog(); }

    // The remote messages the editor sent since the last clear, in order.
    std::vector<Sent> sent()
    {
        std::vector<Sent> result;
        for (const auto& entry : synth().logEntries()) {
            if (entry.direction != sim_direction::to_synth || entry.bytes.size() < 3)
                continue;
            Sent m { std::vector<uint8_t>(sysex8_envelope_payload_max), double(entry.time_ms) };
            size_t size = 0;
            if (!sysex8_envelope_read(entry.bytes.data() + 1, entry.bytes.size() - 2, m.payload.data(),
                                      m.payload.size(), size))
                continue;
            m.payload.resize(size);
            result.push_back(std::move(m));
        }
        return result;
    }

    // The whole patches (0x89 payloads) the editor completed in chunks since the last clear,
    // reassembled, in order.
    std::vector<std::vector<uint8_t>> wholePatches()
    {
        chop_reader_buffered<synth_remote_chunk_payload_max> reader;
        std::vector<std::vector<uint8_t>> whole;
        for (const auto& m : sent()) {
            if (m.payload.size() < 2 || m.payload[0] != synth_remote_code_chunk)
                continue;
            if (reader.process(m.payload.data() + 1, m.payload.size() - 1) && reader.size() > 0
                && reader.data()[0] == synth_remote_code_whole_patch)
                whole.emplace_back(reader.data(), reader.data() + reader.size());
        }
        return whole;
    }

    // The last of them, empty when none.
    std::vector<uint8_t> lastWholePatch()
    {
        auto whole = wholePatches();
        return whole.empty() ? std::vector<uint8_t>() : whole.back();
    }

    // Messages of the editor the synthesizer refused since the last reset (each noted in the log).
    uint32_t refusals()
    {
        return synth().withPeer([](synth_peer& p) { return p.remote().refusals(); });
    }

    // The notes of the log since the last clear ("piece gap 10 ms", "refused 0x87: ...").
    std::vector<std::string> notes()
    {
        std::vector<std::string> result;
        for (const auto& entry : synth().logEntries())
            if (entry.direction == sim_direction::note)
                result.push_back(entry.text);
        return result;
    }

    int patchNumber()
    {
        return synth().withPeer([](synth_peer& p) { return int(p.remote().bank().number); });
    }
    std::string patchName()
    {
        return synth().withPeer([](synth_peer& p) { return std::string(p.remote().bank().current.name); });
    }
    std::string storedName(int place)
    {
        return synth().withPeer([place](synth_peer& p) { return std::string(p.remote().bank().stored[place].name); });
    }
    std::vector<uint8_t> patchModules()
    {
        return synth().withPeer([](synth_peer& p) {
            const auto& modules = p.remote().bank().current.modules;
            return std::vector<uint8_t>(modules, modules + sizeof modules);
        });
    }

    std::vector<uint8_t> storedModules(int place)
    {
        return synth().withPeer([place](synth_peer& p) {
            const auto& modules = p.remote().bank().stored[place].modules;
            return std::vector<uint8_t>(modules, modules + sizeof modules);
        });
    }

    // Any fault rule (see sim/core/sim_faults.h).
    void addFault(sim_fault kind, uint16_t code, uint32_t times, int32_t amount = 0)
    {
        synth().withPeer([&](synth_peer& p) { return p.faults().add(kind, code, times, amount); });
    }

    // Makes place `number` the current patch, named `name`, with the flags the editor receives.
    void setCurrent(uint8_t number, const char* name, uint8_t flags)
    {
        synth().withPeer([&](synth_peer& p) {
            auto& bank = p.remote().bank();
            sim_bank_select(bank, number);
            std::memset(bank.current.name, 0, sizeof bank.current.name);
            std::strncpy(bank.current.name, name, sizeof bank.current.name - 1);
            bank.modified = (flags & synth_remote_patch_flag_modified) != 0;
            bank.ask_before_discard = (flags & synth_remote_patch_flag_ask_before_discard) != 0;
        });
    }

    // The next `times` answers with this code are dropped, or changed in size by `delta` bytes.
    void dropAnswers(uint8_t code, uint32_t times)
    {
        synth().withPeer([&](synth_peer& p) { return p.faults().add(sim_fault::drop, code, times); });
    }
    void resizeAnswers(uint8_t code, uint32_t times, int delta)
    {
        synth().withPeer([&](synth_peer& p) { return p.faults().add(sim_fault::wrong_size, code, times, delta); });
    }

    // An edit on the synthesizer's panel: values written from parameter `first` of a module.
    void panelEdit(uint8_t moduleIndex, uint8_t first, const std::vector<uint8_t>& values)
    {
        synth().withPeer([&](synth_peer& p) {
            return p.remote().panel_edit_values(moduleIndex, first, values.data(), values.size(), false);
        });
    }

    // Another module type in a typed slot, set on the synthesizer's panel (false when refused).
    bool panelChangeType(uint8_t moduleIndex, uint8_t type)
    {
        return synth().withPeer([&](synth_peer& p) { return p.remote().panel_change_type(moduleIndex, type); });
    }

    // The synthesizer switches to another place by itself.
    void panelSelect(uint8_t number)
    {
        synth().withPeer([&](synth_peer& p) { return p.remote().panel_select(number); });
    }

    // `count` single-value edits in one go, more than the editor's packet queue holds.
    void panelBurst(size_t count)
    {
        synth().withPeer([&](synth_peer& p) { p.remote().panel_burst(count); });
    }

    // Any payload, sent to the editor as it stands (chunked when it needs to be).
    void sendPayload(const std::vector<uint8_t>& payload)
    {
        synth().withPeer([&](synth_peer& p) { p.link().send(payload.data(), payload.size()); });
    }

    // Every message of the synthesizer leaves this much later.
    void setReplyDelay(int ms) { synth().setReplyDelay(std::chrono::milliseconds(ms)); }

    void vanishPorts() { synth().setPortsPresent(false); }

private:
    static MVESimulatedSynth& synth() { return MVESimulatedSynth::instance(); }
};
