/*
 * Converts patches between the order form used in memory and the packed form of a block, where
 * named values are stored as uids. Writing puts down a two-byte header, then each patch as name,
 * zero byte and module bytes converted slot by slot, then padding. Reading checks length, tag and
 * version before it touches the output, then undoes the conversion. Both directions use byte
 * tables built from the schema on first use, and the slot's module type decides which tables
 * apply.
 */
#include "patch/color.h"
#include "patch/patch.h"

#include "patch/strings.h"
#include "schema/access.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

bool has_named_values(const synth_metapatch_type_t* type)
{
    return type && type->kind == synth_metapatch_kind_ordinal && type->ordinal_values && type->ordinal_value_count > 0;
}

// One packed parameter byte back to order form: bit 7 set, an unknown uid or an order the type
// does not have all give the parameter's default.
unsigned char unpack_value(const synth_metapatch_param_t& param, unsigned char byte)
{
    if (byte & 0x80)
        return param.default_value;
    const synth_metapatch_type_t* type = param.type;
    if (!has_named_values(type))
        return byte;
    const unsigned char order = type->uid2order ? type->uid2order[byte] : byte;
    return order < type->ordinal_value_count ? order : param.default_value;
}

// One order-form parameter byte to its packed byte: a named value becomes its uid, an order the
// type does not have becomes padding; other bytes stay.
unsigned char pack_value(const synth_metapatch_param_t& param, unsigned char value)
{
    const synth_metapatch_type_t* type = param.type;
    // Unnamed values are not range-checked: 100 survives a round trip, while 200 has bit 7 set and
    // reads back as the default.
    if (!has_named_values(type))
        return value;
    return value < type->ordinal_value_count ? static_cast<unsigned char>(type->ordinal_values[value].uid)
                                             : synth_patch_padding;
}

// Every parameter's conversion as a 256-byte table, built once from the schema: packing and
// unpacking a patch then looks each byte up instead of testing its type, which keeps bank reads
// and writes cheap (a bank is 200 patches). Parameters that convert alike share a table.
class byte_tables
{
public:
    using table_t = std::array<unsigned char, 256>;

    byte_tables()
    {
        for (size_t s = 0; s < synth_metapatch_section_count; ++s)
        {
            const synth_metapatch_section_t& section = synth_metapatch_section[s];
            first_[s].resize(section.module_count);
            for (size_t m = 0; m < section.module_count; ++m)
            {
                const synth_metapatch_module_t& module = section.modules[m];
                // Index of this module's first entry in both lists, which grow in step. With 5 and
                // 7 parameters in the first two modules, the third starts at 12.
                first_[s][m] = unpack_.size();
                for (size_t p = 0; p < module.param_count; ++p)
                {
                    table_t in{}, out{};
                    for (unsigned b = 0; b < 256; ++b)
                    {
                        in[b] = unpack_value(module.param[p], static_cast<unsigned char>(b));
                        out[b] = pack_value(module.param[p], static_cast<unsigned char>(b));
                    }
                    unpack_.push_back(intern(in));
                    pack_.push_back(intern(out));
                }
            }
        }
    }

    // The unpacking and packing tables of module `m` of section `s`, one per parameter.
    const uint16_t* unpack(size_t s, size_t m) const { return unpack_.data() + first_[s][m]; }
    const uint16_t* pack(size_t s, size_t m) const { return pack_.data() + first_[s][m]; }
    const unsigned char* table(uint16_t index) const { return tables_[index].data(); }

private:
    // Returns the index of an equal table, adding the table only if it is new. The linear search
    // runs only while the constructor builds; indices are 16 bits wide, so at most 65536 distinct
    // tables fit.
    uint16_t intern(const table_t& table)
    {
        for (size_t i = 0; i < tables_.size(); ++i)
            if (tables_[i] == table)
                return static_cast<uint16_t>(i);
        tables_.push_back(table);
        return static_cast<uint16_t>(tables_.size() - 1);
    }

    // Filled only by the constructor, so the pointers handed out stay valid as long as the object
    // lives.
    std::vector<table_t> tables_;
    std::vector<uint16_t> unpack_, pack_;
    std::vector<size_t> first_[synth_metapatch_section_count];
};

const byte_tables& tables()
{
    static const byte_tables built;
    return built;
}

// Module number of a slot as synth_metapatch_module_of_slot finds it; false for none.
bool module_number(const synth_metapatch_section_t& section, const unsigned char* slot, uint8_t number, size_t& m)
{
    const synth_metapatch_module_t* module = synth_metapatch_module_of_slot(section, slot, number);
    if (module == nullptr)
        return false;
    m = static_cast<size_t>(module - section.modules);
    return true;
}

// Calls f(section number, section record, slot bytes, slot number) for every slot of the 960
// module bytes.
template <typename F>
void for_each_slot(unsigned char* modules, F&& f)
{
    for (size_t s = 0; s < synth_metapatch_section_count; ++s)
    {
        const synth_metapatch_section_t& section = synth_metapatch_section[s];
        unsigned char* first = modules + synth_metapatch_access_section_index[s];
        for (uint8_t m = 0; m < section.slot_count; ++m)
            f(s, section, first + m * section.slot_size, m);
    }
}

// Packs one slot in place. The module is found first, because the loop replaces the type byte by
// its uid and a later lookup would take that uid for an order.
void pack_slot(size_t s, const synth_metapatch_section_t& section, unsigned char* slot, uint8_t number)
{
    size_t m = 0;
    const bool known = module_number(section, slot, number, m);
    const size_t used = known ? section.modules[m].param_count : 0;
    if (known)
    {
        const byte_tables& t = tables();
        const uint16_t* pack = t.pack(s, m);
        for (size_t p = 0; p < used; ++p)
            slot[p] = t.table(pack[p])[slot[p]];
    }
    // Bytes beyond the module's parameters carry nothing and become padding; for an unknown module
    // used is 0, so the whole slot does, its type byte included.
    std::memset(slot + used, synth_patch_padding, section.slot_size - used);
}

// Unpacks one slot in place, in the reverse order of pack_slot: a typed slot's first byte has to
// be turned from uid to order before the module can be looked up.
void unpack_slot(size_t s, const synth_metapatch_section_t& section, unsigned char* slot, uint8_t number)
{
    const byte_tables& t = tables();
    size_t first = 0;
    if (section.typed)
    {
        // The slot's own module is not known yet, so the type byte goes through the first table of
        // the section's module 0. The loop below then starts after it, since a second conversion
        // would take the order for a uid.
        slot[0] = t.table(t.unpack(s, 0)[0])[slot[0]];
        first = 1;
    }
    size_t m = 0;
    const bool known = module_number(section, slot, number, m);
    const size_t used = known ? section.modules[m].param_count : first;
    if (known)
    {
        const uint16_t* unpack = t.unpack(s, m);
        for (size_t p = first; p < used; ++p)
            slot[p] = t.table(unpack[p])[slot[p]];
    }
    // If the module stays unknown, a typed slot keeps its converted type byte and an untyped slot
    // keeps nothing; the rest becomes zero.
    std::memset(slot + used, 0, section.slot_size - used);
}

// The length is tested before the two header bytes are read, so needed must be at least 2. Blocks
// of an older version pass, newer ones fail.
bool header_ok(const unsigned char* in, size_t size, unsigned char tag, size_t needed)
{
    return in && size >= needed && in[0] == tag && in[1] <= synth_metapatch_version;
}

unsigned char* write_header(unsigned char* out, unsigned char tag)
{
    out[0] = tag;
    out[1] = synth_metapatch_version;
    return out + 2;
}

} // namespace

// Writes synth_patch_packed_size bytes at the cursor and moves it past them, so calls can be
// chained. The slots are converted in the output, which leaves the source patch as it was.
size_t pack_patch(unsigned char*& cursor, const synth_patch_t& patch)
{
    unsigned char* out = cursor;
    // Clears one byte more than the capacity, for the zero byte that separates the name from the
    // modules, and leaves no stale bytes after a short name.
    std::memset(out, 0, synth_patch_name_capacity + 1);
    str_copy(patch.name, out, synth_patch_name_capacity);
    unsigned char* modules = out + synth_patch_name_capacity + 1;
    std::memcpy(modules, patch.modules, synth_patch_module_size);
    for_each_slot(modules, pack_slot);
    cursor += synth_patch_packed_size;
    return synth_patch_packed_size;
}

size_t unpack_patch(const unsigned char*& cursor, synth_patch_t& patch)
{
    std::memset(patch.name, 0, sizeof patch.name);
    str_copy(cursor, patch.name, synth_patch_name_capacity);
    std::memcpy(patch.modules, cursor + synth_patch_name_capacity + 1, synth_patch_module_size);
    for_each_slot(patch.modules, unpack_slot);
    cursor += synth_patch_packed_size;
    return synth_patch_packed_size;
}

size_t synth_patch_write(const synth_patch_t& patch, unsigned char* out)
{
    unsigned char* cursor = write_header(out, synth_patch_block_tag);
    pack_patch(cursor, patch);
    std::memset(cursor, synth_patch_padding, out + synth_patch_block_size - cursor);
    return synth_patch_block_size;
}

// The header test comes before any write, so on false the patch keeps its contents.
bool synth_patch_read(synth_patch_t& patch, const unsigned char* in, size_t size)
{
    if (!header_ok(in, size, synth_patch_block_tag, synth_patch_block_read_size))
        return false;
    const unsigned char* cursor = in + 2;
    unpack_patch(cursor, patch);
    return true;
}

bool synth_patch_read_metadata(const unsigned char* in, size_t size, synth_patch_metadata_t& metadata)
{
    if (!header_ok(in, size, synth_patch_block_tag, synth_patch_metadata_read_size))
        return false;
    std::memset(&metadata, 0, sizeof metadata);
    str_copy(in + 2, metadata.name, synth_patch_name_capacity);
    // The module bytes follow the header, the name and its zero byte.
    const size_t offset = 2 + synth_patch_name_capacity + 1 + synth_patch_color_offset;
    const auto& param = synth_metapatch_access_general_general_t::meta()->param[synth_patch_color_param];
    // Two filters in turn: a byte with bit 7 set or an unknown uid becomes the parameter's default
    // order, and an order of 9 or more becomes 0.
    metadata.color = synth_patch_color_from_byte(unpack_value(param, in[offset]));
    return true;
}

size_t synth_patch_bank_write(const synth_patch_t (&patches)[synth_patch_bank_count], unsigned char* out)
{
    unsigned char* cursor = write_header(out, synth_patch_bank_block_tag);
    for (const synth_patch_t& patch : patches)
        pack_patch(cursor, patch);
    std::memset(cursor, synth_patch_padding, out + synth_patch_bank_block_size - cursor);
    return synth_patch_bank_block_size;
}

bool synth_patch_bank_read(synth_patch_t (&patches)[synth_patch_bank_count], const unsigned char* in, size_t size)
{
    if (!header_ok(in, size, synth_patch_bank_block_tag, synth_patch_bank_read_size))
        return false;
    const unsigned char* cursor = in + 2;
    for (synth_patch_t& patch : patches)
        unpack_patch(cursor, patch);
    return true;
}

bool synth_patch_bank_read_patch(synth_patch_t& patch, size_t index, const unsigned char* in, size_t size)
{
    // Index 3 needs the header and four packed patches, so a bank cut short still gives its
    // leading patches. Testing the index first keeps the product small.
    if (index >= synth_patch_bank_count ||
        !header_ok(in, size, synth_patch_bank_block_tag, 2 + (index + 1) * synth_patch_packed_size))
        return false;
    const unsigned char* cursor = in + 2 + index * synth_patch_packed_size;
    unpack_patch(cursor, patch);
    return true;
}
