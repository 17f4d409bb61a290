// The module clipboard: which slots can be copied, where a copy may be pasted, and that a paste
// writes the copied module's bytes as set-parameter edits.
#include "patch/module_clipboard.h"
#include "schema/metapatch.h"

#include "patch_model_fixture.h"

#include <gtest/gtest.h>

// The cases sit on both sides of each limit: slot count - 1 is the last valid slot, the slot count
// itself is already outside.
TEST(ModuleClipboard, WhichSlotsCanBeCopied)
{
    const struct {
        synth_metapatch_module_coords_t coords;
        bool copyable;
    } cases[] = {
        { { general, 0 }, false },                                      // fixed modules
        { { osc, 0 }, true },
        { { osc, synth_metapatch_osc_slot_count - 1 }, true },
        { { osc, synth_metapatch_osc_slot_count }, false },             // beyond the section
        { { fx, 4 }, true },
        { { mod, 15 }, true },
        { { mappings, 31 }, true },
        { { mappings, synth_metapatch_mappings_slot_count }, false },
        { { synth_metapatch_section_count, 0 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(synth_module_clipboard::can_copy(c.coords), c.copyable)
            << int(c.coords.section) << "/" << int(c.coords.module);
}

TEST(ModuleClipboard, PasteWritesTheCopiedModuleIntoTheSameSectionOnly)
{
    patch_model_fixture f;
    f.put(fx, 0, synth_metapatch_module_fx_delay);
    const auto* delay = synth_metapatch_module(f.p, { fx, 0 });
    ASSERT_NE(delay, nullptr);
    // Starts at 1 because byte 0 selects the module type; overwriting it would turn the delay into
    // something else.
    for (uint8_t i = 1; i < delay->param_count; ++i)
        f.byte(fx, 0, i) = static_cast<uint8_t>(i % 3);

    synth_module_clipboard clipboard;
    synth_patch_transaction_t edits[synth_module_clipboard::capacity];
    // Starts at 99 so that the check after the paste depends on paste having set it.
    size_t count = 99;
    EXPECT_FALSE(clipboard.can_paste({ fx, 2 })); // nothing copied yet
    EXPECT_FALSE(clipboard.paste(f.p, { fx, 2 }, edits, count));
    // A refused copy puts nothing on the clipboard, so no paste is offered afterwards, not even to
    // the slot that was asked for.
    EXPECT_FALSE(clipboard.copy(f.p, { general, 0 }));
    EXPECT_FALSE(clipboard.can_paste({ general, 0 }));

    ASSERT_TRUE(clipboard.copy(f.p, { fx, 0 }));
    // Changed after the copy: the paste writes what was copied.
    f.byte(fx, 0, 1) = 100;
    EXPECT_TRUE(clipboard.can_paste({ fx, 2 }));
    EXPECT_FALSE(clipboard.can_paste({ mod, 0 }));
    EXPECT_FALSE(clipboard.paste(f.p, { mod, 0 }, edits, count));
    EXPECT_FALSE(clipboard.can_paste({ fx, synth_metapatch_fx_slot_count }));

    // paste describes the change as edits and their count; slot 2 takes on the copied bytes as the
    // loop applies them one by one.
    ASSERT_TRUE(clipboard.paste(f.p, { fx, 2 }, edits, count));
    EXPECT_EQ(count, delay->param_count);
    for (size_t i = 0; i < count; ++i)
        f.apply(edits[i]);
    const auto* pasted = synth_metapatch_module(f.p, { fx, 2 });
    // Module descriptions are shared between slots, so equal pointers mean that slot 2 now has the
    // delay's type.
    ASSERT_EQ(pasted, delay);
    // Parameter 1 is checked apart from the rest: slot 0 has held 100 there since the copy, while
    // the clipboard kept 1 % 3 = 1.
    EXPECT_EQ(f.byte(fx, 2, 1), 1 % 3);
    for (uint8_t i = 2; i < delay->param_count; ++i)
        EXPECT_EQ(f.byte(fx, 2, i), f.byte(fx, 0, i)) << int(i);
}
