// Menu texts of the `value_source` type: a modulator output is offered only when its slot holds a
// module, and is named after that module with a hint of what drives it.

#include "schema/format.h"
#include "schema/metapatch.h"

#include <cstdio>

namespace {

// An LFO names its reset trigger only for the note triggers, the first five trigger sources.
constexpr unsigned lfo_named_triggers = 5;

enum class detail_rule { none, lfo_trigger, using_input, lerp_inputs, using_morph, on_trigger };

// What the menu entry of a modulator output tells about what drives it.
detail_rule rule_of(const synth_metapatch_module_t& module)
{
    switch (module.index)
    {
    case synth_metapatch_module_mod_lfo:
        return detail_rule::lfo_trigger;
    case synth_metapatch_module_mod_xform:
    case synth_metapatch_module_mod_curve:
    case synth_metapatch_module_mod_quantize:
    case synth_metapatch_module_mod_smooth:
    case synth_metapatch_module_mod_latch:
    case synth_metapatch_module_mod_min:
    case synth_metapatch_module_mod_max:
    case synth_metapatch_module_mod_clamp:
    case synth_metapatch_module_mod_wrap:
    case synth_metapatch_module_mod_fold:
        return detail_rule::using_input;
    case synth_metapatch_module_mod_lerp:
        return detail_rule::lerp_inputs;
    case synth_metapatch_module_mod_morph:
        return detail_rule::using_morph;
    case synth_metapatch_module_mod_count:
    case synth_metapatch_module_mod_time:
        return detail_rule::on_trigger;
    default:
        return detail_rule::none;
    }
}

// The name of value `order` of `type`, or null when the type has no such value. Order 0 (none) of
// a source counts as absent.
const char* source_name(const synth_metapatch_type_t* type, unsigned order)
{
    const synth_metapatch_type_ordinal_value_t* value = synth_metapatch_type_value(type, order);
    return value && order != 0 ? value->name : nullptr;
}

const synth_metapatch_type_t* param_type(const synth_metapatch_module_t& module, size_t p)
{
    return p < module.param_count ? module.param[p].type : nullptr;
}

void write_detail(char (&detail)[64], const synth_metapatch_module_t& module, const unsigned char* slot,
                  const synth_metapatch_type_t* sources)
{
    const auto byte = [&](size_t p) -> unsigned { return p < module.param_count ? slot[p] : 0u; };
    switch (rule_of(module))
    {
    case detail_rule::lfo_trigger:
        if (module.param_count >= 3 && slot[2] < lfo_named_triggers)
            if (const synth_metapatch_type_ordinal_value_t* v = synth_metapatch_type_value(param_type(module, 2), slot[2]))
                std::snprintf(detail, sizeof detail, "%s", v->name);
        break;
    case detail_rule::using_input:
    case detail_rule::using_morph:
        if (const char* name = source_name(sources, byte(rule_of(module) == detail_rule::using_morph ? 3 : 1)))
            std::snprintf(detail, sizeof detail, "Using %s", name);
        break;
    case detail_rule::lerp_inputs: {
        const char* a = source_name(sources, byte(1));
        const char* b = source_name(sources, byte(2));
        if (a || b)
            std::snprintf(detail, sizeof detail, "%s <> %s", a ? a : "0", b ? b : "0");
        break;
    }
    case detail_rule::on_trigger:
        if (const char* name = source_name(param_type(module, 1), byte(1)))
            std::snprintf(detail, sizeof detail, "On %s", name);
        break;
    case detail_rule::none:
        break;
    }
}

} // namespace

void synth_metapatch_type_value_source_ordinal_value_format(synth_metapatch_type_ordinal_value_format_data_t& out,
                                                            unsigned char order, const synth_metapatch_type_t* type,
                                                            unsigned char* patch)
{
    const unsigned first = synth_metapatch_value_source_mod1;
    if (!patch || order < first || order >= first + synth_metapatch_mod_slot_count)
        return;
    const synth_metapatch_access_module_t slot =
        synth_metapatch_module_param(patch, {mod, static_cast<uint8_t>(order - first)});
    if (!slot.module || slot.module->index == synth_metapatch_module_mod_none)
    {
        out.available = false;
        return;
    }
    const synth_metapatch_type_ordinal_value_t* value = synth_metapatch_type_value(type, order);
    out.available = true;
    out.use_defaults = false;
    out.detail[0] = '\0';
    std::snprintf(out.text, sizeof out.text, "%s (%s)", value ? value->name : "", slot.module->name);
    write_detail(out.detail, *slot.module, slot.bytes, type);
}
