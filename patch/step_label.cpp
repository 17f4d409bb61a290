/*
 * Builds the text for undo steps by turning a transaction's coordinates into schema names and
 * formatting them into the caller's buffer. A step label starts from one transaction and may later
 * be reduced to the slot's name when another parameter of that slot joins. The finished label then
 * goes behind the verb of the command, where an empty one leaves the verb alone.
 */
#include "patch/step_label.h"

#include "schema/metapatch.h"

#include <cstdio>

namespace {

// Checks the section before using it as an index, so out-of-range coordinates give the generic
// word "module".
const char* slotName(uint8_t section, uint8_t slot)
{
    if (section >= synth_metapatch_section_count || slot >= synth_metapatch.sections[section].slot_count)
        return "module";
    return synth_metapatch.module_list_values[synth_metapatch_module_list_value({ section, slot })].name;
}

} // namespace

void synth_patch_step_label(const unsigned char* modules, const synth_patch_transaction_t& t, char* out, size_t size)
{
    if (size == 0)
        return;
    switch (t.type) {
    case synth_patch_transaction_type_t::set_param:
    case synth_patch_transaction_type_t::reset_param: {
        const auto c = t.payload.param.coords;
        const char* slot = slotName(c.section, c.module);
        // The same range check guards the parameter lookup, which slotName's fallback does not
        // cover; a null result leaves the slot name alone.
        const synth_metapatch_param_t* param
            = c.section < synth_metapatch_section_count && c.module < synth_metapatch.sections[c.section].slot_count
                  ? synth_metapatch_param(modules, c)
                  : nullptr;
        if (param != nullptr && param->name != nullptr)
            std::snprintf(out, size, "%s %s", slot, param->name);
        else
            std::snprintf(out, size, "%s", slot);
        return;
    }
    case synth_patch_transaction_type_t::move_module:
        std::snprintf(out, size, "Move %s", slotName(t.payload.module.section, t.payload.module.from));
        return;
    case synth_patch_transaction_type_t::swap_module:
        std::snprintf(out, size, "Swap %s and %s", slotName(t.payload.module.section, t.payload.module.from),
                      slotName(t.payload.module.section, t.payload.module.to));
        return;
    case synth_patch_transaction_type_t::set_patch:
        std::snprintf(out, size, "Patch");
        return;
    case synth_patch_transaction_type_t::none:
        break;
    }
    // Type none ends here, as does a type without a case, giving an empty label.
    out[0] = 0;
}

bool synth_patch_step_label_joined(const synth_patch_transaction_t& first, const synth_patch_transaction_t& next,
                                   char* out, size_t size)
{
    const auto isParam = [](const synth_patch_transaction_t& t) {
        return t.type == synth_patch_transaction_type_t::set_param || t.type == synth_patch_transaction_type_t::reset_param;
    };
    if (size == 0 || !isParam(first) || !isParam(next))
        return false;
    // Only coordinates are compared: parameter 0 then 1 of one slot gives the slot name, while 0
    // then 0 returns false and keeps the label.
    const auto a = first.payload.param.coords, b = next.payload.param.coords;
    if (a.section != b.section || a.module != b.module || a.param == b.param)
        return false;
    std::snprintf(out, size, "%s", slotName(a.section, a.module));
    return true;
}

void synth_undo_command_text(bool redo, const char* label, char* out, size_t size)
{
    if (size == 0)
        return;
    const char* verb = redo ? "Redo" : "Undo";
    if (label == nullptr || label[0] == 0)
        std::snprintf(out, size, "%s", verb);
    else
        std::snprintf(out, size, "%s %s", verb, label);
}
