#include "patch/variation.h"

#include "patch/cpu_load.h"
#include "patch/init.h"
#include "patch/random.h"
#include "patch/slots.h"
#include "schema/destinations.h"

#include <cstring>

namespace {

// ---------------------------------------------------------------------------------------------
// Random numbers from the operation's own seed, so that the same seed gives the same result
// whatever else draws from the model's shared generator.

struct rng_t {
    dsp_random_splitmix_t generator;

    // 0..n - 1 (0 for n = 0).
    unsigned below(unsigned n) { return unsigned(((generator.next() >> 32) * n) >> 32); }
    // 0 inclusive to 1 exclusive.
    float unit() { return float(generator.next() >> 40) * (1.0f / 16777216.0f); }
    bool chance(float p) { return unit() < p; }
    // A step of unit variance and nearly Gaussian shape: the centred sum of four uniform draws
    // (integer arithmetic only, so every machine draws the same steps).
    float gaussian() { return (unit() + unit() + unit() + unit() - 2.0f) * 1.7320508f; }
};

int round_to_int(float v)
{
    return v < 0 ? -int(-v + 0.5f) : int(v + 0.5f);
}

// ---------------------------------------------------------------------------------------------
// Values and slots

// Smallest and largest value of a type: an ordinal type's orders, an integer or continuous
// type's range.
unsigned type_low(const synth_metapatch_type_t& type)
{
    return type.kind == synth_metapatch_kind_ordinal ? 0u : type.min;
}

unsigned type_high(const synth_metapatch_type_t& type)
{
    if (type.kind == synth_metapatch_kind_ordinal)
        return type.ordinal_value_count == 0 ? 0u : unsigned(type.ordinal_value_count - 1);
    return type.max;
}

bool in_range(unsigned value, const synth_metapatch_type_t* type)
{
    return value <= 127 && (type == nullptr || (value >= type_low(*type) && value <= type_high(*type)));
}

bool is_continuous(const synth_metapatch_param_t& param)
{
    return param.type != nullptr && param.type->kind == synth_metapatch_kind_continuous;
}

// The bytes of a mapping that say what it connects: source, destination and sidechain.
bool is_routing(uint8_t section, uint8_t param)
{
    return section == mappings
           && (param == synth_patch_mapping_source || param == synth_patch_mapping_destination_module
               || param == synth_patch_mapping_destination_param || param == synth_patch_mapping_sidechain);
}

// An oscillator, effect or modulator other than `none`, any general module, an assigned mapping.
bool occupied(const unsigned char* patch, synth_metapatch_module_coords_t c)
{
    const synth_metapatch_module_t* module = synth_patch_slot_module(patch, c);
    if (module == nullptr)
        return false;
    if (synth_patch_section(c.section).typed)
        return module->index != 0;
    return c.section != mappings || synth_patch_slot(patch, mappings, c.module)[synth_patch_mapping_source] != synth_patch_source_none;
}

// Whether a value of an ordinal type with a per-value format is offered for this patch (a
// modulator's output only while its slot holds a module).
bool offered(const synth_metapatch_type_t& type, unsigned order, const unsigned char* patch)
{
    if (type.ordinal_value_format == nullptr)
        return true;
    synth_metapatch_type_ordinal_value_format_data_t data{};
    data.use_defaults = true;
    data.available = true;
    // The format only reads the patch.
    type.ordinal_value_format(data, static_cast<unsigned char>(order), &type, const_cast<unsigned char*>(patch));
    return data.available;
}

// Another value of a named or integer type than `current`, offered for the patch and, with
// `not_none`, not 0; `current` when no such value turns up in a few draws.
unsigned other_value(const synth_metapatch_type_t& type, unsigned current, const unsigned char* patch, bool not_none, rng_t& rng)
{
    const unsigned low = not_none && type_low(type) == 0 ? 1u : type_low(type);
    const unsigned high = type_high(type);
    if (high <= low)
        return current;
    // Uniform over the values other than `current` (over all when `current` is out of range).
    const bool inside = current >= low && current <= high;
    for (int attempt = 0; attempt < 8; ++attempt) {
        unsigned v = low + rng.below(high - low + (inside ? 0u : 1u));
        if (inside && v >= current)
            ++v;
        if (offered(type, v, patch))
            return v;
    }
    return current;
}

// A continuous value moved by a Gaussian step of width `sigma`, drawn again while it leaves the
// range; `current` when it keeps leaving it.
unsigned moved_value(const synth_metapatch_type_t& type, unsigned current, float sigma, rng_t& rng)
{
    const int low = int(type_low(type)), high = int(type_high(type));
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int v = int(current) + round_to_int(rng.gaussian() * sigma);
        if (v >= low && v <= high)
            return unsigned(v);
    }
    return current;
}

unsigned char* mapping_bytes(unsigned char* patch, uint8_t slot)
{
    return synth_patch_slot(patch, mappings, slot);
}

bool resolves(const unsigned char* patch, const unsigned char* mapping)
{
    synth_metapatch_destination_t destination;
    return synth_metapatch_resolve_destination(patch, mapping[synth_patch_mapping_destination_module],
                                               mapping[synth_patch_mapping_destination_param], destination);
}

bool route_locked(const synth_patch_locks_t* locks, uint8_t slot)
{
    if (locks == nullptr)
        return false;
    for (uint8_t p : {synth_patch_mapping_source, synth_patch_mapping_destination_module, synth_patch_mapping_destination_param})
        if (synth_patch_locks_param(*locks, {mappings, slot, p}))
            return true;
    return false;
}

float load_of(const unsigned char* patch)
{
    return synth_metapatch_cpu_load(patch);
}

// ---------------------------------------------------------------------------------------------
// Mutation

struct mutation_t {
    unsigned char* patch;
    const synth_patch_locks_t& locks;
    rng_t& rng;
    float allowed;       // load limit
    float p_param;       // chance of each parameter
    float p_type;        // chance of each typed slot's module type
    float p_route;       // chance of each part of a mapping's routing
    float sigma;         // width of a continuous step

    bool locked(synth_metapatch_param_coords_t c) const { return synth_patch_locks_param(locks, c); }
    bool light() const { return load_of(patch) <= allowed; }

    // A new destination for mapping slot `slot`: an occupied slot other than the mapping itself
    // and one of its destinations.
    void redirect(uint8_t slot)
    {
        unsigned char* m = mapping_bytes(patch, slot);
        const uint8_t own = synth_metapatch_module_list_value({mappings, slot});
        for (int attempt = 0; attempt < 8; ++attempt) {
            const uint8_t target = uint8_t(rng.below(synth_metapatch_slot_count));
            const synth_metapatch_module_coords_t c = synth_metapatch_module_list_value_to_coords[target];
            const synth_metapatch_module_t* module = synth_patch_slot_module(patch, c);
            if (target == own || module == nullptr || !occupied(patch, c) || module->mapping_destination_count == 0)
                continue;
            const uint8_t old_module = m[synth_patch_mapping_destination_module], old_param = m[synth_patch_mapping_destination_param];
            m[synth_patch_mapping_destination_module] = target;
            m[synth_patch_mapping_destination_param] = uint8_t(rng.below(unsigned(module->mapping_destination_count)));
            if (resolves(patch, m))
                return;
            m[synth_patch_mapping_destination_module] = old_module;
            m[synth_patch_mapping_destination_param] = old_param;
        }
    }

    void mutate_routing(uint8_t slot)
    {
        unsigned char* m = mapping_bytes(patch, slot);
        const synth_metapatch_type_t& sources = *synth_patch_section(mappings).modules[0].param[synth_patch_mapping_source].type;
        if (!locked({mappings, slot, synth_patch_mapping_source}) && rng.chance(p_route))
            m[synth_patch_mapping_source] = uint8_t(other_value(sources, m[synth_patch_mapping_source], patch, true, rng));
        if (!locked({mappings, slot, synth_patch_mapping_destination_module})
            && !locked({mappings, slot, synth_patch_mapping_destination_param}) && rng.chance(p_route))
            redirect(slot);
        if (!locked({mappings, slot, synth_patch_mapping_sidechain}) && rng.chance(p_route / 2))
            m[synth_patch_mapping_sidechain] = uint8_t(other_value(sources, m[synth_patch_mapping_sidechain], patch, false, rng));
    }

    // After slot `c` took another module type: every mapping to it keeps its destination
    // position when that still resolves, or draws another when its routing is not locked.
    // False when a locked mapping would lose its destination.
    bool follow_type(synth_metapatch_module_coords_t c)
    {
        const uint8_t value = synth_metapatch_module_list_value(c);
        const synth_metapatch_module_t* module = synth_patch_slot_module(patch, c);
        for (uint8_t k = 0; k < synth_patch_mapping_count; ++k) {
            unsigned char* m = mapping_bytes(patch, k);
            if (m[synth_patch_mapping_source] == synth_patch_source_none || m[synth_patch_mapping_destination_module] != value
                || resolves(patch, m))
                continue;
            if (route_locked(&locks, k) || module == nullptr || module->mapping_destination_count == 0)
                return false;
            m[synth_patch_mapping_destination_param] = uint8_t(rng.below(unsigned(module->mapping_destination_count)));
        }
        return true;
    }

    // Slot `c` takes another module type of its section with its initial parameters; false
    // (the patch as it was) when no type fits in a few draws.
    bool change_type(synth_metapatch_module_coords_t c)
    {
        const synth_metapatch_section_t& section = synth_patch_section(c.section);
        unsigned char* slot = synth_patch_slot(patch, c.section, c.module);
        unsigned char saved_slot[synth_patch_max_slot_size];
        unsigned char saved_mappings[synth_patch_mapping_count * synth_metapatch_mappings_slot_size];
        std::memcpy(saved_slot, slot, section.slot_size);
        std::memcpy(saved_mappings, mapping_bytes(patch, 0), sizeof saved_mappings);
        const uint8_t current = slot[0];
        for (int attempt = 0; attempt < 4; ++attempt) {
            const uint8_t type = uint8_t(1 + rng.below(section.module_count - 1u));
            // A replicant copies the oscillator before it, which the first has not.
            if (type == current || (c.section == osc && c.module == 0 && type == synth_metapatch_module_osc_replicant))
                continue;
            synth_metapatch_init_slot(patch, c.section, c.module, type);
            if (follow_type(c) && light())
                return true;
            std::memcpy(slot, saved_slot, section.slot_size);
            std::memcpy(mapping_bytes(patch, 0), saved_mappings, sizeof saved_mappings);
        }
        return false;
    }

    void mutate_param(synth_metapatch_param_coords_t c, const synth_metapatch_module_t& module)
    {
        const synth_metapatch_param_t& param = module.param[c.param];
        unsigned char& byte = synth_patch_slot(patch, c.section, c.module)[c.param];
        const unsigned char old = byte;
        for (int attempt = 0; attempt < 4; ++attempt) {
            const unsigned v = is_continuous(param) ? moved_value(*param.type, old, sigma, rng)
                                                    : other_value(*param.type, old, patch, false, rng);
            if (v == old)
                return;
            byte = static_cast<unsigned char>(v);
            if (module.load_function == nullptr || light())
                return;
            byte = old;
        }
    }

    void run()
    {
        for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
            const synth_metapatch_section_t& section = synth_patch_section(s);
            for (uint8_t m = 0; m < section.slot_count; ++m) {
                if (!occupied(patch, {s, m}))
                    continue;
                if (section.typed && !synth_patch_locks_type(locks, {s, m}) && rng.chance(p_type) && change_type({s, m}))
                    continue;
                if (s == mappings)
                    mutate_routing(m);
                const synth_metapatch_module_t& module = *synth_patch_slot_module(patch, {s, m});
                for (uint8_t p = section.typed ? 1 : 0; p < module.param_count; ++p) {
                    if (module.param[p].type == nullptr || is_routing(s, p) || locked({s, m, p}) || !rng.chance(p_param))
                        continue;
                    mutate_param({s, m, p}, module);
                }
            }
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Two patches

enum class blend_t { recombine, opposite, crossover, morph };

struct blending_t {
    blend_t kind;
    float amount;                     // k, or t for a morph
    const synth_patch_locks_t* locks; // null for a morph
    rng_t& rng;
    const synth_patch_t& base;        // a, or the nearer patch of a morph
    const synth_patch_t& other;
    const synth_patch_t& a;
    const synth_patch_t& b;
    synth_patch_t& out;

    bool locked(synth_metapatch_param_coords_t c) const { return locks != nullptr && synth_patch_locks_param(*locks, c); }

    // Whether something discrete comes from b.
    bool take_b()
    {
        switch (kind) {
        case blend_t::recombine: return rng.chance(amount / 2);
        case blend_t::crossover: return rng.below(2) == 1;
        case blend_t::morph: return amount >= 0.5f;
        case blend_t::opposite: return false;
        }
        return false;
    }

    unsigned continuous(const synth_metapatch_type_t& type, unsigned va, unsigned vb)
    {
        const float d = float(int(vb) - int(va));
        float v = float(va);
        switch (kind) {
        case blend_t::morph: v += d * amount; break;
        case blend_t::recombine: v += d * rng.unit() * amount; break;
        case blend_t::opposite: v -= d * rng.unit() * amount; break;
        case blend_t::crossover: break;
        }
        const int r = round_to_int(v), low = int(type_low(type)), high = int(type_high(type));
        return unsigned(r < low ? low : r > high ? high : r);
    }

    void copy_slot(synth_metapatch_module_coords_t c, const synth_patch_t& from)
    {
        std::memcpy(synth_patch_slot(out.modules, c.section, c.module), synth_patch_slot(from.modules, c.section, c.module),
                    synth_patch_section(c.section).slot_size);
    }

    // The locked bytes of a slot back to a's.
    void restore_locked(synth_metapatch_module_coords_t c)
    {
        for (uint8_t p = 0; p < synth_patch_section(c.section).slot_size; ++p)
            if (locked({c.section, c.module, p}))
                synth_patch_slot(out.modules, c.section, c.module)[p] = synth_patch_slot(a.modules, c.section, c.module)[p];
    }

    void blend_slot(synth_metapatch_module_coords_t c)
    {
        const synth_metapatch_module_t* type_a = synth_patch_slot_module(a.modules, c);
        const synth_metapatch_module_t* type_b = synth_patch_slot_module(b.modules, c);
        // A mapping assigned in one patch only is a slot of another kind, as is another module
        // type: it comes whole from one patch, a's when locked.
        const bool differ = type_a != type_b
                            || (c.section == mappings
                                && (synth_patch_slot(a.modules, mappings, c.module)[synth_patch_mapping_source] == synth_patch_source_none)
                                       != (synth_patch_slot(b.modules, mappings, c.module)[synth_patch_mapping_source]
                                           == synth_patch_source_none));
        const bool fixed = locks != nullptr
                           && (synth_patch_section(c.section).typed ? synth_patch_locks_type(*locks, c)
                                                                     : synth_patch_locks_any_in_slot(*locks, c));
        if (differ || type_a == nullptr || kind == blend_t::crossover) {
            copy_slot(c, differ && fixed ? a : take_b() ? b : a);
            restore_locked(c);
            // A route moves as one: a partly locked route is a's.
            if (c.section == mappings && route_locked(locks, c.module))
                take_route(c.module, a);
            return;
        }
        unsigned char* o = synth_patch_slot(out.modules, c.section, c.module);
        const unsigned char* va = synth_patch_slot(a.modules, c.section, c.module);
        const unsigned char* vb = synth_patch_slot(b.modules, c.section, c.module);
        // Bytes past the module type's parameters follow the base patch.
        std::memcpy(o, synth_patch_slot(base.modules, c.section, c.module), synth_patch_section(c.section).slot_size);
        if (c.section == mappings) {
            // The route (source and destination) moves as one, the sidechain on its own.
            const unsigned char* route = !route_locked(locks, c.module) && take_b() ? vb : va;
            for (uint8_t p : {synth_patch_mapping_source, synth_patch_mapping_destination_module, synth_patch_mapping_destination_param})
                o[p] = route[p];
            const bool sidechain_b = !locked({c.section, c.module, synth_patch_mapping_sidechain}) && take_b();
            o[synth_patch_mapping_sidechain] = (sidechain_b ? vb : va)[synth_patch_mapping_sidechain];
        }
        for (uint8_t p = 0; p < type_a->param_count; ++p) {
            const synth_metapatch_param_t& param = type_a->param[p];
            if (is_routing(c.section, p))
                continue;
            if (locked({c.section, c.module, p}) || (synth_patch_section(c.section).typed && p == 0))
                o[p] = va[p];
            else if (is_continuous(param))
                o[p] = static_cast<unsigned char>(continuous(*param.type, va[p], vb[p]));
            else
                o[p] = (take_b() ? vb : va)[p];
        }
    }

    // A route of `from` at mapping slot `slot` that resolves in `from` and in the result.
    bool route_fits(const synth_patch_t& from, uint8_t slot)
    {
        const unsigned char* m = synth_patch_slot(from.modules, mappings, slot);
        return m[synth_patch_mapping_source] != synth_patch_source_none && resolves(from.modules, m) && resolves(out.modules, m);
    }

    bool same_route(const unsigned char* x, const unsigned char* y)
    {
        for (uint8_t p : {synth_patch_mapping_source, synth_patch_mapping_destination_module, synth_patch_mapping_destination_param})
            if (x[p] != y[p])
                return false;
        return true;
    }

    void take_route(uint8_t slot, const synth_patch_t& from)
    {
        const unsigned char* m = synth_patch_slot(from.modules, mappings, slot);
        for (uint8_t p : {synth_patch_mapping_source, synth_patch_mapping_destination_module, synth_patch_mapping_destination_param})
            mapping_bytes(out.modules, slot)[p] = m[p];
    }

    // Mappings whose destination resolved in the patch their route came from but not in the
    // result take the base's or the other patch's route, or the base's route with its
    // destination slot, or (unlocked) are unassigned. Taking a slot back can break another
    // mapping, hence the passes; the last takes no slot. Mappings that did not resolve in their
    // own patch are left as they were.
    void repair_mappings()
    {
        constexpr int passes = 4;
        for (int pass = 0; pass < passes; ++pass) {
            bool changed = false;
            for (uint8_t k = 0; k < synth_patch_mapping_count; ++k) {
                unsigned char* m = mapping_bytes(out.modules, k);
                if (m[synth_patch_mapping_source] == synth_patch_source_none || resolves(out.modules, m))
                    continue;
                const unsigned char* from_base = synth_patch_slot(base.modules, mappings, k);
                const unsigned char* from_other = synth_patch_slot(other.modules, mappings, k);
                const bool broken = same_route(m, from_base) ? resolves(base.modules, from_base)
                                                             : same_route(m, from_other) && resolves(other.modules, from_other);
                if (!broken)
                    continue;
                changed = true;
                const bool fixed = route_locked(locks, k);
                if (route_fits(base, k)) {
                    take_route(k, base);
                } else if (!fixed && route_fits(other, k)) {
                    take_route(k, other);
                } else if (pass + 1 < passes && from_base[synth_patch_mapping_source] != synth_patch_source_none
                           && resolves(base.modules, from_base)) {
                    take_route(k, base);
                    copy_slot(synth_metapatch_module_list_value_to_coords[from_base[synth_patch_mapping_destination_module]], base);
                } else if (!fixed) {
                    m[synth_patch_mapping_source] = synth_patch_source_none;
                }
            }
            if (!changed)
                return;
        }
    }

    // Slots back to the base patch's, one at a time, until the load is within `allowed`.
    void lighten(float allowed)
    {
        for (uint8_t s : {osc, fx, general, mod, mappings}) {
            for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m) {
                if (load_of(out.modules) <= allowed)
                    return;
                copy_slot({s, m}, base);
                repair_mappings();
            }
        }
        std::memcpy(out.modules, base.modules, sizeof out.modules);
    }

    void run()
    {
        const float allowed = synth_patch_variation_load_allowed(load_of(a.modules), load_of(b.modules));
        std::memcpy(out.modules, base.modules, sizeof out.modules);
        for (uint8_t s = 0; s < synth_metapatch_section_count; ++s)
            for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m)
                blend_slot({s, m});
        const bool name_locked = locks != nullptr && locks->name;
        std::memcpy(out.name, (!name_locked && take_b() ? b : a).name, sizeof out.name);
        repair_mappings();
        if (load_of(out.modules) > allowed)
            lighten(allowed);
    }
};

void blend(blend_t kind, const synth_patch_t& a_in, const synth_patch_t& b_in, float amount, const synth_patch_locks_t* locks,
           uint64_t seed, synth_patch_t& out)
{
    const synth_patch_t a = a_in, b = b_in;
    rng_t rng{{seed}};
    const bool nearer_b = kind == blend_t::morph && amount >= 0.5f;
    blending_t{kind, amount, locks, rng, nearer_b ? b : a, nearer_b ? a : b, a, b, out}.run();
}

float clamp01(float v)
{
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}

} // namespace

float synth_patch_variation_load_allowed(float load_a, float load_b)
{
    float allowed = synth_metapatch_load_limit;
    if (load_a > allowed)
        allowed = load_a;
    if (load_b > allowed)
        allowed = load_b;
    return allowed;
}

void synth_patch_mutate(const synth_patch_t& in, float strength, const synth_patch_locks_t& locks, uint64_t seed,
                        synth_patch_t& out)
{
    out = in;
    const float s = clamp01(strength);
    if (s <= 0)
        return;
    rng_t rng{{seed}};
    const float load = load_of(out.modules);
    mutation_t{out.modules, locks, rng, synth_patch_variation_load_allowed(load, load), 0.5f * s, 0.2f * s, 0.25f * s,
               127.0f * (0.02f + 0.28f * s)}
        .run();
}

void synth_patch_recombine(const synth_patch_t& a, const synth_patch_t& b, float k, const synth_patch_locks_t& locks,
                           uint64_t seed, synth_patch_t& out)
{
    blend(blend_t::recombine, a, b, clamp01(k), &locks, seed, out);
}

void synth_patch_opposite(const synth_patch_t& a, const synth_patch_t& b, float k, const synth_patch_locks_t& locks,
                          uint64_t seed, synth_patch_t& out)
{
    blend(blend_t::opposite, a, b, clamp01(k), &locks, seed, out);
}

void synth_patch_crossover(const synth_patch_t& a, const synth_patch_t& b, const synth_patch_locks_t& locks, uint64_t seed,
                           synth_patch_t& out)
{
    blend(blend_t::crossover, a, b, 1.0f, &locks, seed, out);
}

void synth_patch_morph(const synth_patch_t& a, const synth_patch_t& b, float t, synth_patch_t& out)
{
    blend(blend_t::morph, a, b, clamp01(t), nullptr, 0, out);
}

bool synth_patch_valid(const unsigned char* patch)
{
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m) {
            const synth_metapatch_module_t* module = synth_patch_slot_module(patch, {s, m});
            if (module == nullptr)
                return false;
            const unsigned char* bytes = synth_patch_slot(patch, s, m);
            for (size_t p = 0; p < module->param_count; ++p)
                if (!in_range(bytes[p], module->param[p].type))
                    return false;
        }
    }
    for (uint8_t k = 0; k < synth_patch_mapping_count; ++k) {
        const unsigned char* m = synth_patch_slot(patch, mappings, k);
        if (m[synth_patch_mapping_source] != synth_patch_source_none && !resolves(patch, m))
            return false;
    }
    return true;
}
