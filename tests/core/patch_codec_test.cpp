/*
 * Checks the conversion between synth_patch_t in memory and packed blocks of bytes, for single
 * patches, banks and metadata. In memory a parameter with named values holds an order, in the
 * block the uid of that value; writing maps one to the other and reading maps it back. The tests
 * typically fill slots of a zeroed patch, write it, alter some packed bytes and read again. Values
 * without a meaning are written as 0x80 and read as defaults or zeros, while a block with a bad
 * header or too few bytes is refused as a whole.
 */
#include "patch/patch.h"

#include "schema/access.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The extra byte is the zero that ends the name: 16 + 1 = 17.
constexpr size_t packed_modules = synth_patch_name_capacity + 1;  // offset of the modules in a packed patch
// The 2 is the header, a tag and a version byte. With 2 + 17 = 19, modules[128] is found at
// block[147].
constexpr size_t block_modules = 2 + packed_modules;              // ... and in a patch block

// A parameter may have no type at all, and an ordinal may list no values; both are then treated as
// plain numbers.
bool has_named_values(const synth_metapatch_type_t* type)
{
    return type && type->kind == synth_metapatch_kind_ordinal && type->ordinal_value_count > 0;
}

// In-range bytes for every parameter of `module` in `slot`, varied by `seed`; zeros beyond.
void fill_slot(const synth_metapatch_section_t& section, const synth_metapatch_module_t& module, unsigned char* slot,
               unsigned seed)
{
    // Bytes past the last parameter must be zero, because they read back as zero and the callers
    // compare whole patches.
    std::memset(slot, 0, section.slot_size);
    for (size_t p = 0; p < module.param_count; ++p)
    {
        // An order is kept below the value count by the modulo: with 5 values, seed 1 and p 2 give
        // 15 % 5 = 0. A plain number is masked to 0..127: seed 3 and p 4 give 39 + 116 = 155,
        // which becomes 27. In a typed section parameter 0 is the type and must be the module's
        // own index, or the slot would hold another module.
        const synth_metapatch_type_t* type = module.param[p].type;
        if (section.typed && p == 0)
            slot[p] = module.index;
        else if (has_named_values(type))
            slot[p] = static_cast<unsigned char>((seed + 7 * p) % type->ordinal_value_count);
        else
            slot[p] = static_cast<unsigned char>((13 * seed + 29 * p) & 127);
    }
}

// The pointer leads into the patch passed in, so writing through it changes that patch.
unsigned char* slot_of(synth_patch_t& patch, uint8_t section, uint8_t slot)
{
    return synth_metapatch_slot_bytes(patch.modules, {section, slot});
}

synth_patch_t round_trip(const synth_patch_t& patch)
{
    unsigned char block[synth_patch_block_size];
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function with a
    // result can't do.
    EXPECT_EQ(synth_patch_write(patch, block), synth_patch_block_size);
    synth_patch_t read;
    // Filled with 0xAA so that a byte the reader leaves unset shows up when the caller compares.
    std::memset(&read, 0xAA, sizeof read);
    EXPECT_TRUE(synth_patch_read(read, block, sizeof block));
    return read;
}

synth_patch_t zero_patch(const char* name = "")
{
    synth_patch_t patch{};
    // strncpy pads a short name with zeros but writes no terminator after 16 characters; the
    // zeroed byte behind them ends such a name.
    std::strncpy(patch.name, name, synth_patch_name_capacity);
    return patch;
}

// Every module type of every section in every slot of its section, with in-range values.
TEST(PatchCodec, EveryModuleTypeSurvivesAWriteAndARead)
{
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s)
    {
        const synth_metapatch_section_t& section = synth_metapatch_section[s];
        for (uint8_t t = 0; t < section.module_count; ++t)
        {
            const synth_metapatch_module_t& module = section.modules[t];
            synth_patch_t patch = zero_patch("Round trip");
            for (uint8_t m = 0; m < section.slot_count; ++m)
            {
                // Untyped sections hold their own module type in each slot.
                const synth_metapatch_module_t& held = section.typed ? module : *synth_metapatch_module(patch.modules, {s, m});
                // The seed changes from slot to slot, so slots swapped on the way tend to show as
                // a difference.
                fill_slot(section, held, slot_of(patch, s, m), t + m);
            }
            const synth_patch_t read = round_trip(patch);
            ASSERT_EQ(std::memcmp(&read, &patch, sizeof patch), 0) << section.id << " " << module.id;

            if (section.typed)
            {
                unsigned char block[synth_patch_block_size];
                synth_patch_write(patch, block);
                // The section's index in modules leads to the type byte of its first slot. Memory
                // holds the module's index there, the block must hold its uid.
                EXPECT_EQ(block[block_modules + synth_metapatch_access_section_index[s]], module.uid) << module.id;
            }
        }
    }
}

TEST(PatchCodec, OrdersTravelAsUids)
{
    synth_patch_t patch = zero_patch();
    slot_of(patch, osc, 0)[0] = synth_metapatch_module_osc_sine;
    unsigned char block[synth_patch_block_size];
    synth_patch_write(patch, block);
    // Byte 147 is 19 + 128, the type byte of the first oscillator slot. The sine's order 27 goes
    // out as uid 14 and must come back as 27.
    EXPECT_EQ(block[147], 14);
    synth_patch_t read;
    ASSERT_TRUE(synth_patch_read(read, block, sizeof block));
    EXPECT_EQ(read.modules[128], 27);
}

// An order the type does not have is written as 0x80; 0x80, an unknown uid and an order the type
// does not have all read back as the parameter's default.
TEST(PatchCodec, ValuesOutOfRangeReadAsTheDefault)
{
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s)
    {
        const synth_metapatch_section_t& section = synth_metapatch_section[s];
        for (uint8_t t = 0; t < section.module_count; ++t)
        {
            const synth_metapatch_module_t& module = section.modules[t];
            // Skips the type byte of typed sections: a bad one affects the whole slot and not a
            // single parameter, and is tested separately.
            for (size_t p = section.typed ? 1 : 0; p < module.param_count; ++p)
            {
                const synth_metapatch_param_t& param = module.param[p];
                if (!has_named_values(param.type))
                    continue;
                const synth_metapatch_type_t& type = *param.type;
                synth_patch_t patch = zero_patch();
                // The last slot of the section holds the module; test the parameter there.
                const uint8_t m = static_cast<uint8_t>(section.typed ? section.slot_count - 1 : t);
                unsigned char* slot = slot_of(patch, s, m);
                fill_slot(section, module, slot, 3);
                // Orders run from 0 to the count - 1, so the count itself is the smallest one out
                // of range.
                slot[p] = static_cast<unsigned char>(type.ordinal_value_count);

                unsigned char block[synth_patch_block_size];
                synth_patch_write(patch, block);
                // A reference into the block, found by the slot's offset in modules, so that the
                // loop below can put other values in its place and read again.
                unsigned char& packed = block[block_modules + (slot - patch.modules) + p];
                EXPECT_EQ(packed, 0x80) << module.id << "." << param.id;

                synth_patch_t read;
                // Searches for a uid below 128 that stands for no value of this type. With a
                // table, that is one whose entry is not below the value count. Without a table,
                // uid and order are the same number, so for 5 values the search ends at 5. If all
                // 128 are taken, the result is 0xFF.
                const unsigned char unknown_uid = [&] {
                    for (unsigned uid = 0; uid < 128; ++uid)
                        if (type.uid2order ? type.uid2order[uid] >= type.ordinal_value_count : uid >= type.ordinal_value_count)
                            return static_cast<unsigned char>(uid);
                    return static_cast<unsigned char>(0xFF);
                }();
                for (const unsigned char wire : {static_cast<unsigned char>(0x80), static_cast<unsigned char>(0xFF), unknown_uid})
                {
                    // Only this byte changes between rounds; the rest of the block stays as
                    // written, so the difference in the result comes from it alone.
                    packed = wire;
                    ASSERT_TRUE(synth_patch_read(read, block, sizeof block));
                    EXPECT_EQ(synth_metapatch_slot_bytes(read.modules, {s, m})[p], param.default_value)
                        << module.id << "." << param.id << " from " << int(wire);
                }
            }
        }
    }
}

TEST(PatchCodec, TypeBytesOutOfRangeReadAsTheDefaultModule)
{
    // The sections in which byte 0 of a slot selects the module type.
    for (const uint8_t s : {osc, fx, mod})
    {
        const synth_metapatch_section_t& section = synth_metapatch_section[s];
        const synth_metapatch_param_t& type_param = section.modules[0].param[0];
        synth_patch_t patch = zero_patch();
        unsigned char* slot = slot_of(patch, s, 1);
        // Without a known type the other bytes have no meaning either, so each 0x55 has to go out
        // as 0x80 along with the type byte.
        std::memset(slot, 0x55, section.slot_size);
        slot[0] = 200;  // names no module type

        unsigned char block[synth_patch_block_size];
        synth_patch_write(patch, block);
        unsigned char* packed = block + block_modules + (slot - patch.modules);
        for (size_t i = 0; i < section.slot_size; ++i)
            EXPECT_EQ(packed[i], 0x80) << section.id << " byte " << i;

        for (unsigned wire = 0; wire < 256; ++wire)
        {
            const uint8_t* uid2order = type_param.type->uid2order;
            // The test for wire < 128 comes first because the table is looked up with 7-bit uids
            // only; from 128 on no value is known. Without a table the uid is the module index
            // itself.
            const bool known = wire < 128 && (uid2order ? uid2order[wire] < section.module_count : wire < section.module_count);
            if (known)
                continue;
            packed[0] = static_cast<unsigned char>(wire);
            synth_patch_t read;
            ASSERT_TRUE(synth_patch_read(read, block, sizeof block));
            const unsigned char* read_slot = synth_metapatch_slot_bytes(read.modules, {s, 1});
            EXPECT_EQ(read_slot[0], type_param.default_value) << section.id << " from " << wire;
            // The rest of the slot reads as zeros and not as the default module's own defaults,
            // although 0x80 gives the default for a named-value parameter when the type is known.
            for (size_t i = 1; i < section.slot_size; ++i)
                ASSERT_EQ(read_slot[i], 0) << section.id << " byte " << i;
        }
    }
}

TEST(PatchCodec, UnusedBytesAre0x80WrittenAndZeroRead)
{
    synth_patch_t patch = zero_patch();
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s)
    {
        const synth_metapatch_section_t& section = synth_metapatch_section[s];
        for (uint8_t m = 0; m < section.slot_count; ++m)
        {
            const synth_metapatch_access_module_t slot = synth_metapatch_module_param(patch.modules, {s, m});
            // Fills just the bytes behind the last parameter. Starting at 0 would overwrite the
            // type byte of a typed section and so change which bytes are unused.
            std::memset(slot.bytes + slot.module->param_count, 0x55, section.slot_size - slot.module->param_count);
        }
    }
    unsigned char block[synth_patch_block_size];
    synth_patch_write(patch, block);
    synth_patch_t read;
    ASSERT_TRUE(synth_patch_read(read, block, sizeof block));
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s)
    {
        const synth_metapatch_section_t& section = synth_metapatch_section[s];
        for (uint8_t m = 0; m < section.slot_count; ++m)
        {
            const synth_metapatch_access_module_t slot = synth_metapatch_module_param(read.modules, {s, m});
            // A byte has the same offset in modules and in the packed modules, so one offset
            // serves both checks below.
            const size_t offset = slot.bytes - read.modules;
            for (size_t i = slot.module->param_count; i < section.slot_size; ++i)
            {
                ASSERT_EQ(block[block_modules + offset + i], 0x80) << section.id << " " << int(m) << " byte " << i;
                ASSERT_EQ(slot.bytes[i], 0) << section.id << " " << int(m) << " byte " << i;
            }
        }
    }
}

TEST(PatchCodec, BlocksHaveTheirHeaderAndPadding)
{
    unsigned char block[synth_patch_block_size];
    EXPECT_EQ(synth_patch_write(zero_patch("Init"), block), 1024u);
    EXPECT_EQ(block[0], 0x50);
    EXPECT_EQ(block[1], 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(block + 2), "Init");
    // The seventeenth byte of the name field, which stays zero for a name of any length.
    EXPECT_EQ(block[2 + 16], 0);
    // The content ends at 2 + 17 + 960 = 979; from there to 1024 the block is padding.
    for (size_t i = 979; i < 1024; ++i)
        ASSERT_EQ(block[i], 0x80) << i;

    // Static because 200 patches take nearly 200 KB, a lot for a stack. Static storage also starts
    // zeroed, so this is a bank of zero patches.
    static synth_patch_t bank[synth_patch_bank_count];
    std::vector<unsigned char> bank_block(synth_patch_bank_block_size);
    EXPECT_EQ(synth_patch_bank_write(bank, bank_block.data()), 204800u);
    EXPECT_EQ(bank_block[0], 0x42);
    EXPECT_EQ(bank_block[1], 1);
    // A bank has one header for all: 2 + 200 * 977 = 195402 bytes of content, then padding.
    for (size_t i = 195402; i < 204800; ++i)
        ASSERT_EQ(bank_block[i], 0x80) << i;
}

TEST(PatchCodec, NamesKeepFifteenCharacters)
{
    const synth_patch_t patch = zero_patch("Fifteen chars..");
    EXPECT_STREQ(round_trip(patch).name, "Fifteen chars..");

    unsigned char block[synth_patch_block_size];
    synth_patch_write(patch, block);
    // Puts sixteen characters into the block without a terminator, which the writer's input above
    // would not have produced.
    std::memcpy(block + 2, "Sixteen chars...", 16);  // followed by the packed patch's zero byte
    synth_patch_t read;
    ASSERT_TRUE(synth_patch_read(read, block, sizeof block));
    // The reader drops the sixteenth character, here the last dot, although the field has room for
    // it.
    EXPECT_STREQ(read.name, "Sixteen chars..");
    EXPECT_EQ(read.name[16], 0);
}

// Wrong tags, newer versions, short input and places beyond the bank are refused and leave the
// destination as it was.
TEST(PatchCodec, ReadersRefuseBadBlocksAndKeepTheirDestination)
{
    unsigned char block[synth_patch_block_size];
    synth_patch_write(zero_patch("Block"), block);
    static synth_patch_t bank[synth_patch_bank_count];
    std::vector<unsigned char> bank_block(synth_patch_bank_block_size);
    synth_patch_bank_write(bank, bank_block.data());

    // Each refused read below starts from a copy of these 0xAA bytes. A reader that stores
    // anything before it refuses is caught by the comparison.
    synth_patch_t canary;
    std::memset(&canary, 0xAA, sizeof canary);
    synth_patch_metadata_t canary_metadata;
    std::memset(&canary_metadata, 0xAA, sizeof canary_metadata);

    // These helpers are true only if the reader returns false and the destination still has its
    // old bytes.
    const auto refused_patch = [&](const unsigned char* in, size_t size) {
        synth_patch_t patch = canary;
        return !synth_patch_read(patch, in, size) && std::memcmp(&patch, &canary, sizeof patch) == 0;
    };
    const auto refused_metadata = [&](const unsigned char* in, size_t size) {
        synth_patch_metadata_t metadata = canary_metadata;
        return !synth_patch_read_metadata(in, size, metadata) && std::memcmp(&metadata, &canary_metadata, sizeof metadata) == 0;
    };
    const auto refused_place = [&](size_t index, const unsigned char* in, size_t size) {
        synth_patch_t patch = canary;
        return !synth_patch_bank_read_patch(patch, index, in, size) && std::memcmp(&patch, &canary, sizeof patch) == 0;
    };

    // One byte short of the 979 a patch needs. The padding is not required: further down, exactly
    // 979 bytes are read.
    EXPECT_TRUE(refused_patch(block, 978));
    EXPECT_TRUE(refused_patch(nullptr, 0));
    // The colour is the last byte metadata needs, at index 20, so 20 bytes end just before it.
    EXPECT_TRUE(refused_metadata(block, 20));
    EXPECT_TRUE(refused_patch(bank_block.data(), bank_block.size()));  // a bank is no patch
    EXPECT_TRUE(refused_metadata(bank_block.data(), bank_block.size()));
    EXPECT_TRUE(refused_place(0, block, sizeof block));  // nor a patch a bank
    EXPECT_TRUE(refused_place(200, bank_block.data(), bank_block.size()));
    // Place 1 ends at 2 + 2 * 977 = 1956, and the input is one byte shorter. A single place needs
    // the bytes up to its own end, not a complete bank.
    EXPECT_TRUE(refused_place(1, bank_block.data(), 2 + 2 * 977 - 1));

    block[1] = 2;
    EXPECT_TRUE(refused_patch(block, sizeof block));
    EXPECT_TRUE(refused_metadata(block, sizeof block));
    block[1] = 0;  // versions 0 and 1 read alike
    synth_patch_t patch;
    EXPECT_TRUE(synth_patch_read(patch, block, 979));
    EXPECT_STREQ(patch.name, "Block");

    static synth_patch_t destination[synth_patch_bank_count];
    std::memset(destination, 0xAA, sizeof destination);
    // One byte short of the full content. The loop at the end shows that not even the patches that
    // were complete got stored.
    EXPECT_FALSE(synth_patch_bank_read(destination, bank_block.data(), 195401));
    bank_block[1] = 2;
    EXPECT_FALSE(synth_patch_bank_read(destination, bank_block.data(), bank_block.size()));
    // The version is put right again, so that the tag alone is the reason for the next refusal.
    bank_block[1] = 1;
    bank_block[0] = 0x50;
    EXPECT_FALSE(synth_patch_bank_read(destination, bank_block.data(), bank_block.size()));
    for (size_t i = 0; i < synth_patch_bank_count; ++i)
        ASSERT_EQ(std::memcmp(&destination[i], &canary, sizeof canary), 0) << i;
}

TEST(PatchCodec, BanksKeepEveryPlace)
{
    static synth_patch_t bank[synth_patch_bank_count];
    for (size_t i = 0; i < synth_patch_bank_count; ++i)
    {
        bank[i] = zero_patch();
        std::snprintf(bank[i].name, sizeof bank[i].name, "Patch %zu", i);
        // The remainder keeps the colour within 0..8; a 9 would read back as 0 and break the
        // comparison.
        synth_metapatch_access_t{bank[i].modules}.general().general().color(static_cast<unsigned char>(i % 9));
    }
    std::vector<unsigned char> block(synth_patch_bank_block_size);
    synth_patch_bank_write(bank, block.data());

    static synth_patch_t read[synth_patch_bank_count];
    // Passes the read size and not the size of the block, which is enough for all places.
    ASSERT_TRUE(synth_patch_bank_read(read, block.data(), synth_patch_bank_read_size));
    EXPECT_EQ(std::memcmp(read, bank, sizeof bank), 0);

    synth_patch_t last;
    // 199 is the last valid place, and reading it alone must give the same bytes as reading the
    // bank.
    ASSERT_TRUE(synth_patch_bank_read_patch(last, 199, block.data(), block.size()));
    EXPECT_EQ(std::memcmp(&last, &bank[199], sizeof last), 0);
}

TEST(PatchCodec, MetadataIsTheNameAndColour)
{
    synth_patch_t patch = zero_patch("Coloured");
    synth_metapatch_access_t{patch.modules}.general().general().color(6);
    const synth_patch_metadata_t of_patch = synth_patch_metadata(patch);
    EXPECT_STREQ(of_patch.name, "Coloured");
    EXPECT_EQ(of_patch.color, 6);

    unsigned char block[synth_patch_block_size];
    synth_patch_write(patch, block);
    synth_patch_metadata_t read;
    // 21 bytes are the shortest input accepted, so a name and colour can be had without the rest
    // of the patch.
    ASSERT_TRUE(synth_patch_read_metadata(block, 21, read));
    EXPECT_EQ(std::memcmp(&read, &of_patch, sizeof read), 0);

    // A colour the colour type does not have reads as 0.
    for (const unsigned char wire : {9, 100, 0x80, 0xFF})
    {
        // Index 20 is 19 + 1, the second byte of the modules, which holds the colour.
        block[20] = wire;
        ASSERT_TRUE(synth_patch_read_metadata(block, sizeof block, read));
        EXPECT_EQ(read.color, 0) << int(wire);
    }

    const synth_patch_metadata_t empty = synth_patch_metadata_default();
    EXPECT_STREQ(empty.name, "(empty)");
    EXPECT_EQ(empty.color, 0);
    EXPECT_EQ(empty.name[16], 0);
}

} // namespace
