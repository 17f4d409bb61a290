/*
 * Picks the control class for a parameter and builds it. MVEParamControlKindFor() turns the value
 * type into a kind, makeParamComponent() looks that kind up in a constant table of maker
 * functions, and makeGenericParamComponent() joins the two. The destination kind is not derived
 * from a value type, so a caller gets that control by passing the kind to makeParamComponent()
 * itself.
 */
#include "views/param_factory.h"

#include "views/param_checkbox.h"
#include "views/param_destination_selector.h"
#include "views/param_knob.h"
#include "views/param_selector.h"
#include "views/param_spinner.h"
#include "views/param_switchbox.h"

#include <array>

namespace {

using Maker = std::unique_ptr<MVEParamComponent> (*)(MVEEditor&, synth_metapatch_param_coords_t,
                                                      const synth_metapatch_param_t&);

// Gives each control class a function of the same signature, so that the table can hold its
// address. The class needs a constructor taking these three arguments.
template <typename Control>
std::unique_ptr<MVEParamComponent> make(MVEEditor& editor, synth_metapatch_param_coords_t coords,
                                        const synth_metapatch_param_t& param)
{
    return std::make_unique<Control>(editor, coords, param);
}

struct Row {
    MVEParamControlKind kind;
    Maker maker;
};

// The control class of each kind; a plain parameter gets the bare base, which shows nothing.
constexpr std::array<Row, 7> rows { {
    { MVEParamControlKind::plain, make<MVEParamComponent> },
    { MVEParamControlKind::spinner, make<MVEParamSpinner> },
    { MVEParamControlKind::selector, make<MVEParamSelector> },
    { MVEParamControlKind::checkbox, make<MVEParamCheckbox> },
    { MVEParamControlKind::switchbox, make<MVEParamSwitchbox> },
    { MVEParamControlKind::knob, make<MVEParamKnob> },
    { MVEParamControlKind::destination, make<MVEParamDestinationSelector> },
} };

} // namespace

MVEParamControlKind MVEParamControlKindFor(const synth_metapatch_param_t& param)
{
    const auto* type = param.type;
    if (type == nullptr)
        return MVEParamControlKind::plain;
    switch (type->kind) {
    case synth_metapatch_kind_integer:
        return MVEParamControlKind::spinner;
    case synth_metapatch_kind_ordinal:
        // Two named values give a checkbox or a switchbox, depending on the role; three, or a
        // single one, give a selector.
        if (type->ordinal_value_count != 2)
            return MVEParamControlKind::selector;
        return type->role == synth_metapatch_role_toggle ? MVEParamControlKind::checkbox
                                                         : MVEParamControlKind::switchbox;
    default:
        return MVEParamControlKind::knob;
    }
}

std::unique_ptr<MVEParamComponent> makeGenericParamComponent(MVEEditor& editor, synth_metapatch_param_coords_t coords,
                                                             const synth_metapatch_param_t& param)
{
    return makeParamComponent(MVEParamControlKindFor(param), editor, coords, param);
}

std::unique_ptr<MVEParamComponent> makeParamComponent(MVEParamControlKind kind, MVEEditor& editor,
                                                      synth_metapatch_param_coords_t coords,
                                                      const synth_metapatch_param_t& param)
{
    // A kind without a row gets the bare base component below, not a null pointer, so a new kind
    // needs a row here before its control appears.
    for (const auto& row : rows)
        if (row.kind == kind)
            return row.maker(editor, coords, param);
    return make<MVEParamComponent>(editor, coords, param);
}
