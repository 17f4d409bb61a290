/*
 * Checks the default, test and bypass patches and what counts as empty. The default patch goes
 * through a write and a read, and is then copied and altered in one spot at a time; each single
 * change is enough for synth_patch_is_empty to say no. The other two are compared with the names
 * and module bytes they must have.
 */
#include "patch/patch.h"

#include "schema/access.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PatchBuiltin, TheDefaultPatchIsRecognisedAsEmpty)
{
    const synth_patch_t empty = synth_patch_default();
    EXPECT_STREQ(empty.name, "(empty)");
    EXPECT_TRUE(synth_patch_is_empty(empty));

    // It stays empty through a write and a read, and its bank entry is the default one.
    unsigned char block[synth_patch_block_size];
    synth_patch_write(empty, block);
    synth_patch_t read;
    ASSERT_TRUE(synth_patch_read(read, block, sizeof block));
    EXPECT_TRUE(synth_patch_is_empty(read));
    const synth_patch_metadata_t metadata = synth_patch_metadata(empty);
    const synth_patch_metadata_t expected = synth_patch_metadata_default();
    // Compares raw bytes, so whatever follows the end of the name has to agree too, not just the
    // text.
    EXPECT_EQ(std::memcmp(&metadata, &expected, sizeof metadata), 0);

    synth_patch_t renamed = empty;
    // The modules are untouched here, so the name alone decides, and starting with "(empty)" is
    // not enough.
    std::strcpy(renamed.name, "(empty) 2");
    EXPECT_FALSE(synth_patch_is_empty(renamed));

    synth_patch_t coloured = empty;
    synth_metapatch_access_t{coloured.modules}.general().general().color(3);
    EXPECT_FALSE(synth_patch_is_empty(coloured));

    synth_patch_t second_oscillator = empty;
    // Byte 0 of an oscillator slot selects its module type, so this one byte puts a sine into the
    // second slot.
    synth_metapatch_slot_bytes(second_oscillator.modules, {osc, 1})[0] = synth_metapatch_module_osc_sine;
    EXPECT_FALSE(synth_patch_is_empty(second_oscillator));

    synth_patch_t mapped = empty;
    synth_metapatch_access_t{mapped.modules}.mappings().mapping(3).source(2);
    EXPECT_FALSE(synth_patch_is_empty(mapped));
}

TEST(PatchBuiltin, TestAndBypassPatches)
{
    const synth_patch_t test = synth_patch_test();
    EXPECT_STREQ(test.name, "(test)");
    EXPECT_FALSE(synth_patch_is_empty(test));
    // The modules equal the default's byte for byte, so the name is what keeps this patch from
    // counting as empty.
    EXPECT_EQ(std::memcmp(test.modules, synth_patch_default().modules, sizeof test.modules), 0);

    synth_patch_t bypass = synth_patch_bypass();
    EXPECT_STREQ(bypass.name, "");
    const synth_metapatch_access_general_general_t general_module = synth_metapatch_access_t{bypass.modules}.general().general();
    EXPECT_EQ(general_module.volume(), 0);
    EXPECT_EQ(synth_metapatch_slot_bytes(bypass.modules, {osc, 0})[0], synth_metapatch_module_osc_none);
}

} // namespace
