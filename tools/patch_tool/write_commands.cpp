// The commands that write files: convert, split, merge, random, mutate and morph. Every input is
// read and checked before the first file is written.
#include "tools/patch_tool/commands.h"

#include "link/core/bank_transfer.h"
#include "link/core/patch_file.h"
#include "patch/cpu_load.h"
#include "patch/init.h"
#include "patch/random.h"
#include "patch/slots.h"
#include "patch/variation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace morvane_patch {

namespace {

// Encodes the patch in the form the target's name calls for and writes it. The patch commands end
// here, and split calls it once per place. On false the reason is already in `err`, so callers
// only return their status.
bool write_patch(const synth_patch_t& patch, const std::string& target, std::string& err)
{
    const output_kind kind = output_kind_of(target);
    if (kind == output_kind::bank) {
        report(err, target, "a patch is not written as a bank (use merge)");
        return false;
    }
    const std::string bytes = patch_bytes(patch, kind);
    std::string error;
    // The empty test comes first, so a patch that cannot be encoded never reaches
    // write_atomically() and the target stays as it was. `error` is still blank in that case,
    // which is why the report picks its own text.
    if (bytes.empty() || !write_atomically(target, bytes.data(), bytes.size(), error)) {
        report(err, target, bytes.empty() ? "the patch does not fit a patch file" : error);
        return false;
    }
    return true;
}

// Does not look at the target's kind: convert and merge both make sure it names a bank before they
// call this.
bool write_bank(const bank_t& bank, const std::string& target, std::string& err)
{
    // The bank writer is handed only a pointer, so the buffer must already have its full length
    // here.
    std::string bytes(synth_bank_file_size, '\0');
    synth_bank_file_write(bank.patches, reinterpret_cast<uint8_t*>(bytes.data()));
    std::string error;
    if (!write_atomically(target, bytes.data(), bytes.size(), error)) {
        report(err, target, error);
        return false;
    }
    return true;
}

// "12=FILE" names place 12 (1..200); anything else is a plain file name.
bool parse_place(const std::string& argument, unsigned& place, std::string& file)
{
    const size_t equals = argument.find('=');
    // The equals sign must follow one to three characters, so "=a" and "1234=a" count as plain
    // file names.
    if (equals == std::string::npos || equals == 0 || equals > 3)
        return false;
    unsigned value = 0;
    for (size_t i = 0; i < equals; ++i) {
        if (argument[i] < '0' || argument[i] > '9')
            return false;
        value = value * 10 + unsigned(argument[i] - '0');
    }
    // Set only once every character has proved to be a digit, because merge relies on both outputs
    // keeping their earlier values on false. The range is not checked here: "0=a" and "999=a"
    // return true and merge reports them.
    place = value;
    file = argument.substr(equals + 1);
    return true;
}

// The place split writes at the start of a file name ("003 Sim Bass.morvane-patch" is place 3):
// one to three digits naming 1..200, then a space or the ending's dot. False for any other name.
bool place_of_name(const std::string& file, unsigned& place)
{
    // Only the part after the last slash counts, so digits in a folder name are not taken for a
    // place.
    const size_t slash = file.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    unsigned value = 0;
    size_t i = start;
    // Reads up to four digits although three are allowed, so that a longer number is noticed:
    // "2024 Lead" stops with four digits and is refused, while "003 Sim" gives 3 digits and the
    // value 3.
    for (; i < file.size() && i - start < 4 && file[i] >= '0' && file[i] <= '9'; ++i)
        value = value * 10 + unsigned(file[i] - '0');
    const size_t digits = i - start;
    if (digits == 0 || digits > 3 || i >= file.size() || (file[i] != ' ' && file[i] != '.'))
        return false;
    // A number outside the bank, as in "000 a" or "201 a", makes this an ordinary name instead of
    // an error; merge then uses the next place in turn.
    if (value < 1 || value > synth_patch_bank_count)
        return false;
    place = value;
    return true;
}

// Reads a patch file (any form); a bank is refused with `bank_refusal`.
bool load_patch(const std::string& path, synth_patch_t& patch, std::string& err,
                const char* bank_refusal = "a bank, not a patch (split it first)")
{
    // `patch` is assigned only on success, after the file has turned out not to be a bank.
    loaded_t loaded;
    if (!load_or_report(path, loaded, err))
        return false;
    if (loaded.is_bank()) {
        report(err, path, bank_refusal);
        return false;
    }
    patch = loaded.patch;
    return true;
}

// Empties slot `m` of a typed section and unassigns every mapping that reaches it or, for a
// modulator, takes its output as source or sidechain.
void empty_slot(unsigned char* patch, uint8_t section, uint8_t m)
{
    synth_metapatch_init_slot(patch, section, m, 0);
    const uint8_t list_value = synth_metapatch_module_list_value({section, m});
    // Only modulators have an output that mappings can read. For other sections this stays at
    // none, which switches off the source and sidechain tests below; without that guard every
    // mapping with no sidechain would match and be cleared.
    const uint8_t output = section == mod ? synth_metapatch_value_source_of_mod_slot(m) : uint8_t(synth_patch_source_none);
    for (uint8_t k = 0; k < synth_patch_mapping_count; ++k) {
        const unsigned char* b = synth_patch_slot(patch, mappings, k);
        if (b[synth_patch_mapping_source] == synth_patch_source_none)
            continue;
        if (b[synth_patch_mapping_destination_module] == list_value
            || (output != synth_patch_source_none
                && (b[synth_patch_mapping_source] == output || b[synth_patch_mapping_sidechain] == output)))
            synth_metapatch_init_slot(patch, mappings, k, 0);
    }
}

// Lightens a patch until its load is at most `max_load`: empties the modulators from the last,
// then the effects after the first from the last, bypasses the reverb, then empties the
// oscillators after the first. False when even that is too heavy.
bool lighten(unsigned char* patch, float max_load)
{
    // Measures the load afresh on each call, since every emptied slot changes it.
    const auto light = [&] { return synth_metapatch_cpu_load(patch) <= max_load; };
    // The decrement happens inside the condition, so the body sees the last slot first and slot 0
    // last. The load is tested before each removal, so a patch that is light enough loses nothing.
    for (uint8_t m = synth_patch_modulator_count; m-- > 0 && !light();)
        empty_slot(patch, mod, m);
    // Stopping at 1 spares the first slot: with three slots the body runs for 2 and 1. The
    // oscillator loop below works the same way.
    for (uint8_t m = synth_patch_section(fx).slot_count; m-- > 1 && !light();)
        empty_slot(patch, fx, m);
    if (!light())
        synth_metapatch_access_general_reverb_t{synth_patch_slot(patch, general, synth_metapatch_module_general_reverb)}.bypass(1);
    for (uint8_t m = synth_patch_section(osc).slot_count; m-- > 1 && !light();)
        empty_slot(patch, osc, m);
    return light();
}

} // namespace

// The input decides what may be written: a bank goes only to a bank file, and a patch with a bank
// target is refused by write_patch().
int convert(const std::string& in, const std::string& target, std::string& out, std::string& err)
{
    loaded_t loaded;
    if (!load_or_report(in, loaded, err))
        return failed;
    if (loaded.is_bank()) {
        if (output_kind_of(target) != output_kind::bank) {
            report(err, target, "a bank is written only as a .morvane-bank file (use split)");
            return failed;
        }
        return write_bank(*loaded.bank, target, err) ? ok : failed;
    }
    (void)out;
    return write_patch(loaded.patch, target, err) ? ok : failed;
}

int split(const std::string& bank_file, const std::string& folder, bool all, std::string& out, std::string& err)
{
    loaded_t loaded;
    if (!load_or_report(bank_file, loaded, err))
        return failed;
    if (!loaded.is_bank()) {
        report(err, bank_file, "not a bank file (split takes a .morvane-bank file)");
        return failed;
    }
    struct stat info{};
    // mkdir() runs only if stat() fails, so errno below comes from mkdir(). It makes just the last
    // folder of the path; the parents must exist.
    if (stat(folder.c_str(), &info) != 0 && mkdir(folder.c_str(), 0777) != 0) {
        report(err, folder, std::strerror(errno));
        return failed;
    }
    // Asked again because a failed first call left `info` without data, and because an existing
    // path may be a plain file.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        report(err, folder, "not a directory");
        return failed;
    }
    bool empty[synth_patch_bank_count];
    synth_bank_find_empty(loaded.bank->patches, empty);
    for (size_t place = 0; place < synth_patch_bank_count; ++place) {
        if (empty[place] && !all)
            continue;
        const synth_patch_t& patch = loaded.bank->patches[place];
        char name[3 * synth_patch_name_size + 1];
        char number[8];
        // Place index 2 becomes "003". The fixed width makes files sort in bank order, and
        // place_of_name() reads the number back when the files are merged.
        std::snprintf(number, sizeof number, "%03zu", place + 1);
        synth_file_name_clean(patch.name, name, sizeof name);
        // With no usable name the space is dropped too, giving "003.morvane-patch", which
        // place_of_name() still accepts because of the dot.
        const std::string file = folder + "/" + number + (name[0] != 0 ? " " : "") + name + ".morvane-patch";
        // The first failure ends the split; files written before it stay and are already listed in
        // `out`.
        if (!write_patch(patch, file, err))
            return failed;
        out += file + "\n";
    }
    return ok;
}

// A place comes from the "12=" prefix, else from the number in the file name, else it follows the
// previous file's place. So "12=a", "b", "003 c", "d" land in 12, 13, 3 and 4.
int merge(const std::string& target, const std::vector<std::string>& files, std::string& out, std::string& err)
{
    if (output_kind_of(target) != output_kind::bank) {
        report(err, target, "a merged bank is written only as a .morvane-bank file");
        return failed;
    }
    auto bank = std::make_unique<bank_t>();
    bool given[synth_patch_bank_count] = {};
    // Places that no file claims are written as the default patch.
    for (synth_patch_t& patch : bank->patches)
        patch = synth_patch_default();
    unsigned next = 1;
    for (const std::string& argument : files) {
        unsigned place = next;
        std::string file = argument;
        const bool placed = parse_place(argument, place, file);
        if (!placed)
            place_of_name(file, place);
        if (placed && (place < 1 || place > synth_patch_bank_count)) {
            report(err, argument, "places run from 1 to 200");
            return failed;
        }
        // Reached only by counting on: after a file in place 200, `next` is 201. The other two
        // sources are already held to the bank's range.
        if (place > synth_patch_bank_count) {
            report(err, argument, "more than 200 places");
            return failed;
        }
        // Must stay below the range checks, since `place - 1` is used as an index here and in the
        // load that follows.
        if (given[place - 1]) {
            report(err, argument, "place " + std::to_string(place) + " is given twice");
            return failed;
        }
        if (!load_patch(file, bank->patches[place - 1], err, "a bank cannot be a place of a bank"))
            return failed;
        given[place - 1] = true;
        next = place + 1;
    }
    (void)out;
    return write_bank(*bank, target, err) ? ok : failed;
}

// Takes the first draw within `max_load`. If none of the draws fits, the lightest one is stripped
// by lighten(), and only if that fails too is nothing written.
int random(uint64_t seed, float max_load, const std::string& target, std::string& out, std::string& err)
{
    if (output_kind_of(target) == output_kind::bank) {
        report(err, target, "random writes a patch, not a bank");
        return failed;
    }
    // The same seed draws the same patches: the model's generator reads this source meanwhile.
    dsp_random_splitmix_t generator{seed};
    dsp_random_set_source(&dsp_random_splitmix_t::source, &generator);
    constexpr int draws = 1000;
    synth_patch_t patch = synth_patch_default();
    synth_patch_t lightest = patch;
    float lightest_load = 0;
    bool found = false;
    for (int i = 0; i < draws && !found; ++i) {
        synth_metapatch_init_random(patch.modules);
        const float load = synth_metapatch_cpu_load(patch.modules);
        found = load <= max_load;
        // The first draw is taken whatever its load, because `lightest_load` starts at 0 and no
        // ordinary load would fall below it.
        if (i == 0 || load < lightest_load) {
            lightest = patch;
            lightest_load = load;
        }
    }
    // The source points at the local `generator`, so it must be detached before this function
    // returns.
    dsp_random_set_source(nullptr, nullptr);
    // Random patches start around 40 % load; below that the lightest draw loses parts.
    if (!found) {
        patch = lightest;
        found = lighten(patch.modules, max_load);
    }
    if (!found) {
        char text[96];
        std::snprintf(text, sizeof text, "no random patch at most %.1f%% load in %d draws", double(max_load), draws);
        report(err, target, text);
        return failed;
    }
    // Named last, so a direct draw and a lightened one both carry the seed: 42 gives "Random 42".
    synth_patch_name_from_utf8(("Random " + std::to_string(seed)).c_str(), patch.name);
    (void)out;
    return write_patch(patch, target, err) ? ok : failed;
}

} // namespace morvane_patch

namespace morvane_patch {

int mutate(const std::string& in, float strength, uint64_t seed, const std::string& target, std::string& out, std::string& err)
{
    synth_patch_t patch;
    if (!load_patch(in, patch, err))
        return failed;
    // The same patch is input and result. Only the copy in memory changes; the input file is
    // untouched unless `target` names it.
    synth_patch_mutate(patch, strength, synth_patch_locks_default(), seed, patch);
    (void)out;
    return write_patch(patch, target, err) ? ok : failed;
}

int morph(const std::string& a, const std::string& b, float t, const std::string& target, std::string& out, std::string& err)
{
    synth_patch_t first, second;
    // If the first file fails the second is not read, so only one error is reported.
    if (!load_patch(a, first, err) || !load_patch(b, second, err))
        return failed;
    // The result replaces `first`, and `t` is passed on as given, without a range check here.
    synth_patch_morph(first, second, t, first);
    (void)out;
    return write_patch(first, target, err) ? ok : failed;
}

} // namespace morvane_patch
