// `diff`: two patches (or two banks, place by place) parameter by parameter in the editor's words.
// Names are quoted, so a blank name or one with leading or trailing spaces shows.
#include "tools/patch_tool/commands.h"

#include "patch/slots.h"
#include "tools/patch_tool/describe.h"
#include "tools/patch_tool/json.h"

#include <cstring>

namespace morvane_patch {

namespace {

const std::string arrow = " \u2192 ";
const std::string into = " \u203A ";

// The mapping parameters shown together as the destination.
bool is_destination_param(uint8_t param)
{
    // The two parameters that is_destination_param() picks out are already joined in the
    // destination text of mapping_text(), so diff_slot() must not print them a second time as
    // plain parameters.
    return param == synth_patch_mapping_destination_module || param == synth_patch_mapping_destination_param;
}

// Appends the lines for one slot, or nothing when its texts and bytes agree. Parameters are
// matched by index, which makes sense only while both slots hold the same module type; a changed
// type therefore gives a single line and no parameters.
void diff_slot(const synth_patch_t& a, const synth_patch_t& b, synth_metapatch_module_coords_t slot,
               const std::string& prefix, std::string& out)
{
    const synth_metapatch_module_t* module_a = slot_module(a, slot);
    const synth_metapatch_module_t* module_b = slot_module(b, slot);
    // Types are compared by pointer. Two unknown type bytes both give null, so they pass this test
    // and are stopped by the null check below, before param_count is read.
    if (module_a != module_b) {
        out += prefix + slot_name(slot) + ": " + module_name(module_a) + arrow + module_name(module_b) + " (replaced)\n";
        return;
    }
    if (module_a == nullptr)
        return;
    const std::string title = prefix + slot_title(a, slot) + into;
    mapping_text_t ma, mb;
    // A mapping assigned on one side only is shown whole, because single parameters say little
    // without the other side. When both sides are unassigned the slot is skipped, even if its
    // stored bytes differ.
    if (slot.section == mappings) {
        const bool assigned_a = mapping_text(a, slot.module, ma);
        const bool assigned_b = mapping_text(b, slot.module, mb);
        if (!assigned_a && !assigned_b)
            return;
        if (assigned_a != assigned_b) {
            out += prefix + slot_name(slot) + ": " + (assigned_a ? mapping_line(ma) : "(unassigned)") + arrow
                   + (assigned_b ? mapping_line(mb) : "(unassigned)") + "\n";
            return;
        }
    }
    for (uint8_t p = 0; p < module_a->param_count; ++p) {
        if (slot.section == mappings && is_destination_param(p)) {
            // The destination line is written at the module parameter and nothing at the other
            // one, so a change of both still gives one line.
            if (p == synth_patch_mapping_destination_module && ma.destination != mb.destination)
                out += title + "Destination: " + ma.destination + arrow + mb.destination + "\n";
            continue;
        }
        const synth_metapatch_param_coords_t coords{slot.section, slot.module, p};
        const std::string text_a = value_text(a, coords);
        const std::string text_b = value_text(b, coords);
        // The casts only serve synth_patch_param(), which takes a mutable pointer; both parameters
        // are just read.
        const bool bytes_differ = *synth_patch_param(const_cast<unsigned char*>(a.modules), coords)
                                  != *synth_patch_param(const_cast<unsigned char*>(b.modules), coords);
        // Formats may read other parameters, so a text can change with its own byte unchanged.
        if (bytes_differ || text_a != text_b)
            out += title + module_a->param[p].name + ": " + text_a + arrow + text_b + "\n";
    }
}

// The lines that tell `a` from `b`, each starting with `prefix`.
std::string diff_patches(const synth_patch_t& a, const synth_patch_t& b, const std::string& prefix)
{
    std::string lines;
    if (patch_name(a) != patch_name(b))
        lines += prefix + "Name: " + json_string(patch_name(a)) + arrow + json_string(patch_name(b)) + "\n";
    for (unsigned position = 0; position < slot_positions; ++position)
        diff_slot(a, b, slot_at(position), prefix, lines);
    // Reached with no line when the differing bytes affect no text shown, such as an amount in a
    // mapping slot that is unassigned in both patches.
    if (lines.empty() && std::memcmp(a.modules, b.modules, sizeof a.modules) != 0)
        lines += prefix + "Only unused bytes differ\n";
    return lines;
}

} // namespace

// Compares two files of the same sort and returns different exactly when some line was written.
// Both files must load first, so a failure leaves `out` untouched.
int diff(const std::string& a, const std::string& b, std::string& out, std::string& err)
{
    loaded_t la, lb;
    if (!load_or_report(a, la, err))
        return failed;
    if (!load_or_report(b, lb, err))
        return failed;
    if (la.is_bank() != lb.is_bank()) {
        report(err, b, std::string("cannot compare a ") + (lb.is_bank() ? "bank" : "patch") + " with a "
                           + (la.is_bank() ? "bank" : "patch"));
        return failed;
    }
    std::string lines;
    // Both files are known to be banks here. Places count from 1 in the text: index 0 is printed
    // as "Place 1: ".
    if (la.is_bank()) {
        for (size_t place = 0; place < synth_patch_bank_count; ++place)
            lines += diff_patches(la.bank->patches[place], lb.bank->patches[place],
                                  "Place " + std::to_string(place + 1) + ": ");
    } else {
        lines = diff_patches(la.patch, lb.patch, "");
    }
    out += lines;
    return lines.empty() ? ok : different;
}

} // namespace morvane_patch
