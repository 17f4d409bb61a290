// `info`: what a patch or bank file holds, as text or JSON.
#include "tools/patch_tool/commands.h"

#include "link/core/bank_transfer.h"
#include "patch/slots.h"
#include "tools/patch_tool/describe.h"
#include "tools/patch_tool/json.h"

#include <cstdio>

namespace morvane_patch {

namespace {

// The load is already in percent and is not scaled: 37.5 gives "37.5%".
std::string percent(float load)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", double(load));
    return text;
}

// The occupied slots of the typed sections: oscillators, effects, modulators.
template <typename Each>
void for_each_typed_slot(const synth_patch_t& patch, Each each)
{
    // Visits slots in the editor's order, which therefore is the order of both the text and the
    // JSON output. General and mapping slots are left out by slot_is_typed(), and empty ones by
    // module_is_none().
    for (unsigned position = 0; position < slot_positions; ++position) {
        const synth_metapatch_module_coords_t slot = slot_at(position);
        const synth_metapatch_module_t* module = slot_module(patch, slot);
        if (slot_is_typed(slot) && !module_is_none(module))
            each(slot, module);
    }
}

// Passes on assigned mappings with their slot index, not a running count. With slots 0 and 2
// assigned, the callers print numbers 1 and 3, so the gap stays visible.
template <typename Each>
void for_each_mapping(const synth_patch_t& patch, Each each)
{
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
        // Made anew for each slot, so no text from one mapping can carry over to the next.
        mapping_text_t mapping;
        if (mapping_text(patch, m, mapping))
            each(m, mapping);
    }
}

void patch_text(const synth_patch_t& patch, std::string& out)
{
    out += "  Name: " + patch_name(patch) + "\n";
    out += "  Colour: " + colour_name(patch) + "\n";
    out += "  Load: " + percent(load_percent(patch)) + "\n";
    out += "  Slots:\n";
    for_each_typed_slot(patch, [&](synth_metapatch_module_coords_t slot, const synth_metapatch_module_t* module) {
        out += std::string("    ") + slot_name(slot) + ": " + module_name(module) + "\n";
    });
    out += "  Mappings:\n";
    for_each_mapping(patch, [&](uint8_t m, const mapping_text_t& mapping) {
        out += "    " + std::to_string(m + 1) + ". " + mapping_line(mapping) + "\n";
    });
}

// Writes only the members of an object, without braces; info() has opened the object with the file
// and its kind, and closes it afterwards.
void patch_json(const synth_patch_t& patch, std::string& out)
{
    out += "\"name\": " + json_string(patch_name(patch)) + ", \"colour\": " + json_string(colour_name(patch))
           + ", \"load\": " + json_number(load_percent(patch)) + ", \"slots\": [";
    // Empty before the first element and ", " after it, so the list has no leading or trailing
    // comma. It has to be cleared again before the mappings.
    const char* separator = "";
    for_each_typed_slot(patch, [&](synth_metapatch_module_coords_t slot, const synth_metapatch_module_t* module) {
        out += std::string(separator) + "{\"slot\": " + json_string(slot_name(slot))
               + ", \"type\": " + json_string(module_name(module)) + "}";
        separator = ", ";
    });
    out += "], \"mappings\": [";
    separator = "";
    for_each_mapping(patch, [&](uint8_t m, const mapping_text_t& mapping) {
        out += std::string(separator) + "{\"mapping\": " + std::to_string(m + 1)
               + ", \"source\": " + json_string(mapping.source) + ", \"destination\": " + json_string(mapping.destination)
               + ", \"amount\": " + json_string(mapping.amount);
        // Both sidechain members are left out together when there is none, so a reader of the JSON
        // must take their absence as "no sidechain".
        if (!mapping.sidechain.empty())
            out += ", \"sidechain\": " + json_string(mapping.sidechain)
                   + ", \"sidechain_amount\": " + json_string(mapping.sidechain_amount);
        out += "}";
        separator = ", ";
    });
    out += "]";
}

// Lists the places that differ from the default patch and only counts the others, which keeps the
// listing of a sparsely filled bank short.
void bank_text(const bank_t& bank, std::string& out)
{
    bool empty[synth_patch_bank_count];
    // One call sets the flags for the whole bank; they must be filled before the loop reads them.
    synth_bank_find_empty(bank.patches, empty);
    size_t defaults = 0;
    char line[128];
    for (size_t place = 0; place < synth_patch_bank_count; ++place) {
        const synth_patch_t& patch = bank.patches[place];
        if (empty[place]) {
            ++defaults;
            continue;
        }
        // The column widths are minimums, so a longer name moves the columns after it to the
        // right. Index 9 is shown as place 10.
        std::snprintf(line, sizeof line, "  %3zu  %-16s  %-8s  %s\n", place + 1, patch_name(patch).c_str(),
                      colour_name(patch).c_str(), percent(load_percent(patch)).c_str());
        out += line;
    }
    // The 200 is plain text and has to be kept equal to synth_patch_bank_count, which the loop
    // uses.
    out += "  " + std::to_string(defaults) + " of 200 places hold the default patch\n";
}

// Unlike the text form, this lists default places too and marks them with "default", so the array
// has an element for every place of the bank.
void bank_json(const bank_t& bank, std::string& out)
{
    bool empty[synth_patch_bank_count];
    synth_bank_find_empty(bank.patches, empty);
    out += "\"places\": [";
    for (size_t place = 0; place < synth_patch_bank_count; ++place) {
        const synth_patch_t& patch = bank.patches[place];
        out += std::string(place == 0 ? "" : ", ") + "{\"place\": " + std::to_string(place + 1)
               + ", \"name\": " + json_string(patch_name(patch)) + ", \"colour\": " + json_string(colour_name(patch))
               + ", \"load\": " + json_number(load_percent(patch)) + ", \"default\": " + (empty[place] ? "true" : "false")
               + "}";
    }
    out += "]";
}

} // namespace

// Goes through all files even when some cannot be read: each failure is reported in `err`, the
// rest are still shown, and the status stays failed to the end.
int info(const std::vector<std::string>& files, bool json, std::string& out, std::string& err)
{
    int status = ok;
    if (json)
        out += "[";
    const char* separator = "";
    // The separator changes only after an object has been written, so an unreadable first file
    // leaves no stray comma. If no file can be read, the JSON is an empty array.
    for (const std::string& file : files) {
        loaded_t loaded;
        if (!load_or_report(file, loaded, err)) {
            status = failed;
            continue;
        }
        if (json) {
            // The text ends in a comma, so whichever function follows must write at least one
            // member.
            out += std::string(separator) + "{\"file\": " + json_string(file) + ", \"kind\": "
                   + json_string(kind_text(loaded.kind)) + ", ";
            if (loaded.is_bank())
                bank_json(*loaded.bank, out);
            else
                patch_json(loaded.patch, out);
            out += "}";
            separator = ",\n ";
        } else {
            out += file + ": " + kind_text(loaded.kind) + "\n";
            if (loaded.is_bank())
                bank_text(*loaded.bank, out);
            else
                patch_text(loaded.patch, out);
        }
    }
    if (json)
        out += "]\n";
    return status;
}

} // namespace morvane_patch
