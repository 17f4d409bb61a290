#pragma once
#include "sim/simulated_synth.h"

#include <juce_core/juce_core.h>

// The bank of the simulated synthesizer behind the "Morvane (offline)" ports, kept between runs in
// ~/.local/share/Morvane Editor/offline-bank.morvane-bank.
namespace MVEOfflineBank {

juce::File file();

// Puts the file's 200 patches into the stored places of `bank` and loads place 1. A missing file
// leaves the bank as it is; a damaged one is moved aside to "<name>.damaged" with a one-line
// notice on standard error, and the bank is left as it is.
void load(sim_bank_t& bank);

// The file the last load set aside as damaged, once: File() when none was, or when it was
// taken already.
juce::File takeSetAside();

// Writes the stored places through a temporary file that replaces the bank file once complete.
bool save(const sim_bank_t& bank);

// Loads the file into `synth`, then saves after every change of its stored places (each save and
// each step of a bank operation of the editor).
void attach(MVESimulatedSynth& synth);

} // namespace MVEOfflineBank
