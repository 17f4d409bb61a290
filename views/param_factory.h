#pragma once
#include "views/param_component.h"

#include <memory>

// The kinds of control a parameter can get, chosen from its value type.
enum class MVEParamControlKind {
    plain,     // no value type: a bare background
    spinner,   // an integer range
    selector,  // named values other than a pair
    checkbox,  // a pair of named values that is a toggle
    switchbox, // any other pair of named values
    knob,      // a continuous value
    destination, // a mapping's destination module and parameter (two bytes, one control)
};

MVEParamControlKind MVEParamControlKindFor(const synth_metapatch_param_t& param);

// The control of kind `kind` for `param` at `coords`.
std::unique_ptr<MVEParamComponent> makeParamComponent(MVEParamControlKind kind, MVEEditor& editor,
                                                      synth_metapatch_param_coords_t coords,
                                                      const synth_metapatch_param_t& param);

// The control that edits `param` at `coords` in a module's generic layout.
std::unique_ptr<MVEParamComponent> makeGenericParamComponent(MVEEditor& editor,
                                                             synth_metapatch_param_coords_t coords,
                                                             const synth_metapatch_param_t& param);
