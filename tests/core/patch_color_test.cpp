// The patch colour: one byte of the general module, 0..8, anything else shown as 0, read the same
// from the module bytes, from a patch block and from a bank list entry.
#include "link/core/remote_fields.h"
#include "patch/color.h"
#include "patch/init.h"
#include "patch/patch.h"
#include "schema/metapatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Ties the fixed offset to the schema: looking the parameter up by section, module and parameter
// must land on the very address that synth_patch_color_offset gives, which lets the next test
// write the byte through the offset alone.
TEST(PatchColor, LiesInTheGeneralModulesColourParameter)
{
    synth_patch_t patch = synth_patch_default();
    const unsigned char* param = synth_patch_param(patch.modules, { synth_patch_color_module.section,
                                                                    synth_patch_color_module.module,
                                                                    synth_patch_color_param });
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param, patch.modules + synth_patch_color_offset);
    const auto* described = synth_metapatch_param(patch.modules, { synth_patch_color_module.section,
                                                                   synth_patch_color_module.module,
                                                                   synth_patch_color_param });
    ASSERT_NE(described, nullptr);
    // The schema's ordinal type and the colour code each hold a count of colours; if only one of
    // them grew, a value valid for one would be shown as 0 by the other.
    EXPECT_EQ(described->type->ordinal_value_count, synth_patch_color_count);
}

TEST(PatchColor, EveryPathShowsTheSameColour)
{
    // 8 is the last byte shown as itself and 9 the first shown as 0; 200 and 255 also cover bytes
    // above the 7-bit range.
    const struct {
        uint8_t byte;
        uint8_t shown;
    } cases[] = { { 0, 0 }, { 1, 1 }, { 5, 5 }, { 8, 8 }, { 9, 0 }, { 127, 0 }, { 200, 0 }, { 255, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(synth_patch_color_from_byte(c.byte), c.shown);

        synth_patch_t patch = synth_patch_default();
        // Written straight into the record, so that bytes which are no colour reach the readers as
        // well.
        patch.modules[synth_patch_color_offset] = c.byte;
        EXPECT_EQ(synth_patch_color(patch.modules), c.shown);
        EXPECT_EQ(synth_patch_metadata(patch).color, c.shown);

        // A patch block stores the colour as a value's uid: a byte that is no colour is stored
        // as padding and read back as 0.
        unsigned char block[synth_patch_block_size];
        synth_patch_write(patch, block);
        synth_patch_metadata_t read {};
        // A failed read has to stop the test here: the zeroed metadata would otherwise pass for
        // the cases that expect 0.
        ASSERT_TRUE(synth_patch_read_metadata(block, sizeof block, read));
        EXPECT_EQ(read.color, c.shown);

        // A bank list entry carries the byte itself.
        std::vector<uint8_t> list(synth_remote_bank_list_size, 0);
        list[0] = synth_remote_code_bank_list;
        // Skips the leading code byte and seven whole entries; the colour is the first byte of an
        // entry. With index 7 instead of 0, a wrong entry size shows up.
        list[1 + 7 * synth_remote_bank_entry_bytes] = c.byte;
        EXPECT_EQ(synth_remote_bank_entry(list.data(), 7).color, c.shown);
    }
}

TEST(PatchColor, ChangeSetsThatMayChangeIt)
{
    const uint8_t general_index = synth_metapatch_module_index(synth_patch_color_module);
    // The direct neighbour of the colour, to show that the parameter index is compared and not
    // just the module.
    const uint8_t other_param = synth_patch_color_param + 1;
    const struct {
        const char* what;
        uint8_t module_index;
        uint8_t entry; // no_change leaves the change set empty
        bool touches;
    } cases[] = {
        { "nothing", general_index, synth_patch_update_module_t::no_change, false },
        { "the colour", general_index, synth_patch_color_param, true },
        { "another general parameter", general_index, other_param, false },
        { "the general module whole", general_index, synth_patch_update_module_t::whole_module, true },
        { "another module whole", static_cast<uint8_t>(general_index + 1), synth_patch_update_module_t::whole_module,
          false },
        { "the colour's index in another module", static_cast<uint8_t>(general_index + 1), synth_patch_color_param,
          false },
    };
    for (const auto& c : cases) {
        synth_patch_update_t update;
        // Each module has one value in the change set: a parameter index, no_change or
        // whole_module. The colour is touched only if the general module's value is the colour's
        // index or whole_module.
        update[c.module_index].value = c.entry;
        EXPECT_EQ(synth_patch_update_touches_color(update), c.touches) << c.what;
    }
    synth_patch_update_t all;
    all.update_all();
    EXPECT_TRUE(synth_patch_update_touches_color(all));
}
