/*
 * Turns the raw bytes of a patch into the words shown to the user, with the schema tables as the
 * source of names and formats. Slot functions go from a position to coordinates, and from those to
 * a name and the module held there. Parameter bytes go through value_text(), on which the colour
 * and mapping texts are built. Bytes the schema does not know come out as "(unknown ...)" texts,
 * so a patch with such values can still be described.
 */
#include "tools/patch_tool/describe.h"

#include "patch/cpu_load.h"
#include "patch/slots.h"
#include "schema/destinations.h"
#include "schema/types.h"

#include <cstdio>
#include <cstring>

namespace morvane_patch {

namespace {

// The result is for formatters only; writing through it would change a patch the caller passed as
// const.
unsigned char* bytes_of(const synth_patch_t& patch)
{
    // The display formats take mutable patch bytes but only read them.
    return const_cast<unsigned char*>(patch.modules);
}

// The schema's fixed name is the fallback; a type's own formatter may replace it with text that
// depends on the rest of the patch. A byte without an entry, say 99, gives "(unknown value 99)".
std::string named_value_text(const synth_patch_t& patch, const synth_metapatch_type_t* type, unsigned char order)
{
    const synth_metapatch_type_ordinal_value_t* value = synth_metapatch_type_value(type, order);
    if (value == nullptr)
        return "(unknown value " + std::to_string(order) + ")";
    if (type->ordinal_value_format != nullptr) {
        synth_metapatch_type_ordinal_value_format_data_t data{};
        // Set before the call, so a formatter that leaves the flag alone keeps the fixed name. Its
        // text counts only if it clears the flag and writes something.
        data.use_defaults = true;
        data.available = true;
        type->ordinal_value_format(data, order, type, bytes_of(patch));
        if (!data.use_defaults && data.text[0] != 0)
            return data.text;
    }
    return value->name;
}

} // namespace

// The position indexes the schema's list unchecked, so callers must stay within its length.
synth_metapatch_module_coords_t slot_at(unsigned position)
{
    return synth_metapatch.module_list_value_to_coords[position];
}

const char* slot_name(synth_metapatch_module_coords_t slot)
{
    return synth_metapatch.module_list_values[synth_metapatch_module_list_value(slot)].name;
}

const synth_metapatch_module_t* slot_module(const synth_patch_t& patch, synth_metapatch_module_coords_t slot)
{
    return synth_patch_slot_module(patch.modules, slot);
}

bool slot_is_typed(synth_metapatch_module_coords_t slot)
{
    return synth_patch_section(slot.section).typed;
}

// An unknown type (null) is not "none": such a slot still holds something.
bool module_is_none(const synth_metapatch_module_t* module)
{
    return module != nullptr && synth_patch_id_equal(module->id, "none");
}

std::string module_name(const synth_metapatch_module_t* module)
{
    return module != nullptr ? module->name : "(unknown type)";
}

std::string slot_title(const synth_patch_t& patch, synth_metapatch_module_coords_t slot)
{
    const std::string name = slot_name(slot);
    const synth_metapatch_module_t* module = slot_module(patch, slot);
    const std::string type = module_name(module);
    // Typed slots show both parts, as in "OSC2 Bow"; when the type repeats the slot's name it is
    // given once.
    return slot_is_typed(slot) && type != name ? name + " " + type : name;
}

std::string value_text(const synth_patch_t& patch, synth_metapatch_param_coords_t coords)
{
    // The lookup needs the patch because the module in the slot decides which parameters exist.
    // Without one the text is empty.
    const synth_metapatch_param_t* param = synth_metapatch_param(patch.modules, coords);
    const unsigned char* byte = synth_patch_param(bytes_of(patch), coords);
    if (param == nullptr || byte == nullptr)
        return "";
    const unsigned char value = *byte;
    const synth_metapatch_type_t* type = param->type;
    if (type != nullptr && type->kind == synth_metapatch_kind_continuous && type->format != nullptr) {
        char text[256];
        type->format(text, sizeof text, value, coords, bytes_of(patch));
        return text;
    }
    if (type != nullptr && type->kind == synth_metapatch_kind_ordinal)
        return named_value_text(patch, type, value);
    return std::to_string(value);
}

std::string colour_name(const synth_patch_t& patch)
{
    const synth_metapatch_param_coords_t colour{general, 0, synth_metapatch_access_general_general_t::color_index};
    return value_text(patch, colour);
}

float load_percent(const synth_patch_t& patch)
{
    return synth_metapatch_cpu_load(patch.modules);
}

std::string patch_name(const synth_patch_t& patch)
{
    // A name may fill its whole field with no terminating zero, so the length is bounded.
    return std::string(patch.name, strnlen(patch.name, synth_patch_name_capacity));
}

// A mapping without a source counts as unused: the result is false and out is left untouched.
bool mapping_text(const synth_patch_t& patch, uint8_t mapping_slot, mapping_text_t& out)
{
    const synth_metapatch_module_coords_t slot{mappings, mapping_slot};
    const unsigned char* bytes = synth_patch_slot(patch.modules, mappings, mapping_slot);
    if (bytes[synth_patch_mapping_source] == synth_patch_source_none)
        return false;
    const auto text = [&](uint8_t param) { return value_text(patch, {slot.section, slot.module, param}); };
    out.source = text(synth_patch_mapping_source);
    synth_metapatch_destination_t destination{};
    if (synth_metapatch_mapping_destination(patch.modules, mapping_slot, destination)) {
        char label[128];
        synth_metapatch_destination_label(label, sizeof label, destination);
        out.destination = label;
    } else {
        out.destination = "(none)";
    }
    out.amount = text(synth_patch_mapping_amount);
    // The caller may reuse out, and mapping_line() takes an empty sidechain to mean there is none.
    out.sidechain.clear();
    out.sidechain_amount.clear();
    if (bytes[synth_patch_mapping_sidechain] != synth_patch_source_none) {
        out.sidechain = text(synth_patch_mapping_sidechain);
        out.sidechain_amount = text(synth_patch_mapping_sidechain_amount);
    }
    return true;
}

std::string mapping_line(const mapping_text_t& m)
{
    std::string line = m.source + " \u2192 " + m.destination + " (" + m.amount + ")";
    if (!m.sidechain.empty())
        line += ", sidechain " + m.sidechain + " (" + m.sidechain_amount + ")";
    return line;
}

} // namespace morvane_patch
