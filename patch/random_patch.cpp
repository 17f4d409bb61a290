/*
 * Turns the given patch bytes into a random patch: a sensible base, one of two sound shapes,
 * further effects, general settings, modulators, then macro mappings. The stages communicate
 * through the patch itself, so later ones depend on what earlier ones wrote: effects check the
 * types and CPU load already there, modulators look up the modules they will drive, and the macro
 * fill uses mapping slots still free. Adding, removing or moving a single draw shifts the shared
 * random sequence and changes what a seeded source produces.
 */
#include "patch/init.h"

#include "patch/cpu_load.h"
#include "patch/operation.h"
#include "patch/random.h"
#include "patch/slots.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Random numbers: 16 uniformly distributed bits per draw.

unsigned rnd()
{
    return dsp_noise32() >> 16;
}

// 0..n - 1 (0 for an empty range).
unsigned char rnd(unsigned n)
{
    // Drawn before the test for zero, so an empty range still uses up one value of the sequence.
    // The result is a byte, so n may be at most 256; rnd(127) gives 0 to 126, never 127.
    const unsigned r = rnd();
    return n == 0 ? 0 : static_cast<unsigned char>(r % n);
}

bool rnd_bool(unsigned n)
{
    return rnd() % n == 0;
}

// Truncates toward zero to a byte.
unsigned char to_byte(float value)
{
    return static_cast<unsigned char>(static_cast<int>(value));
}

// ---------------------------------------------------------------------------------------------
// Slots

// A slot whose type byte names no module type becomes the section's `none`.
void reset_invalid_slots(unsigned char* patch)
{
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        if (!synth_patch_section(s).typed)
            continue;
        for (uint8_t m = 0; m < synth_patch_section(s).slot_count; ++m)
            if (synth_patch_slot_module(patch, {s, m}) == nullptr)
                synth_metapatch_init_slot(patch, s, m, 0);
    }
}

// A transaction callback that applies each transaction to the patch and always continues.
struct apply_t {
    // Must be the same patch that the operation reads: its next search for a free mapping slot
    // then sees the mapping just written.
    unsigned char* patch;
    bool operator()(const synth_patch_transaction_t& t) const
    {
        synth_patch_update_t discarded;
        synth_patch_transaction_process(patch, &t, 1, discarded);
        return true;
    }
};

// ---------------------------------------------------------------------------------------------
// Random values by parameter

// A random value for a featured parameter of the given value type (the integer rule keeps
// the value inside the range even where min + rnd(max) would pass it).
// A featured parameter without a value type is left alone.
void random_featured(const synth_metapatch_type_t* type, unsigned char& value)
{
    if (type == nullptr)
        return;
    switch (type->kind) {
    case synth_metapatch_kind_continuous:
        value = rnd(127);
        break;
    case synth_metapatch_kind_ordinal:
        value = rnd(static_cast<unsigned>(type->ordinal_value_count));
        break;
    default: {
        // With min 2 and max 4 the sum is 2 to 5 and 5 becomes 4, so the top value comes up about
        // twice as often as the others.
        const unsigned v = type->min + rnd(type->max);
        value = static_cast<unsigned char>(v > type->max ? type->max : v);
        break;
    }
    }
}

// Parameters 1.. of an oscillator drawn for the two-oscillator shape.
void randomise_oscillator(unsigned char* bytes, const synth_metapatch_module_t& module)
{
    for (size_t j = 1; j < module.param_count; ++j) {
        const synth_metapatch_param_t& param = module.param[j];
        if (!param.featured)
            bytes[j] = param.default_value;
        else
            random_featured(param.type, bytes[j]);
    }
}

// Factors of a random effect: A and B scale the random part, b1 and b2 are bases.
struct random_effect_t {
    uint8_t type;
    // For featured parameters, a goes with b1 for plain ones and also scales centred ones, while b
    // goes with b2 for dry/wet. The delay's dry/wet is 32 + 0.5 * (0 to 94), which gives 32 to 79.
    float a, b;
    uint8_t b1, b2;
};

constexpr random_effect_t random_effects[] = {
    {synth_metapatch_module_fx_chorus, 1.0f, 1.0f, 0, 32},
    {synth_metapatch_module_fx_tremolo, 1.0f, 1.0f, 0, 32},
    {synth_metapatch_module_fx_phaser, 1.0f, 1.0f, 0, 32},
    {synth_metapatch_module_fx_delay, 0.7f, 0.5f, 0, 32},
    {synth_metapatch_module_fx_crossfolder, 1.0f, 1.0f, 0, 32},
    {synth_metapatch_module_fx_booster, 0.5f, 1.0f, 0, 64},
    {synth_metapatch_module_fx_rotary_speaker, 1.0f, 1.0f, 0, 32},
    {synth_metapatch_module_fx_granular_processor, 0.25f, 0.15f, 0, 0},
    {synth_metapatch_module_fx_simple_eq, 1.0f, 1.0f, 0, 32},
    {synth_metapatch_module_fx_pitch_shifter, 1.0f, 0.5f, 0, 32},
    {synth_metapatch_module_fx_modal_resonator, 0.7f, 1.0f, 32, 32},
    {synth_metapatch_module_fx_string_resonator, 0.7f, 1.0f, 32, 32},
    {synth_metapatch_module_fx_drive, 1.0f, 1.0f, 0, 32},
    {synth_metapatch_module_fx_rotary_speaker_stereo, 1.0f, 1.0f, 0, 32},
};
constexpr unsigned random_effect_count = sizeof random_effects / sizeof random_effects[0];

// Parameters 1.. of a random effect. A featured dry/wet parameter takes the dry/wet rule even
// when its type is also centred (the booster's amount).
void randomise_effect(unsigned char* bytes, const random_effect_t& e)
{
    const synth_metapatch_module_t& module = synth_patch_section(fx).modules[e.type];
    for (size_t j = 1; j < module.param_count; ++j) {
        const synth_metapatch_param_t& param = module.param[j];
        const synth_metapatch_type_t* type = param.type;
        const bool dry_wet = type != nullptr && type->role == synth_metapatch_role_dry_wet;
        // A parameter that is not featured gets its default, except a dry/wet one, which is drawn
        // from 32 up with factor a and ignores both bases: with a = 0.25 it ends between 32 and
        // 55.
        if (!param.featured) {
            bytes[j] = param.default_value;
            if (dry_wet)
                bytes[j] = to_byte(32 + e.a * rnd(95));
        } else if (type == nullptr) {
            continue;
        } else if (type->kind != synth_metapatch_kind_continuous) {
            random_featured(type, bytes[j]);
        } else if (dry_wet) {
            bytes[j] = to_byte(e.b2 + e.b * rnd(127 - e.b2));
        } else if (type->bipolar) {
            // Stays around 64: factor 1 gives 32 to 94, factor 0.5 gives 48 to 79.
            bytes[j] = to_byte(64 + e.a * (static_cast<int>(rnd(63)) - 32));
        } else {
            bytes[j] = to_byte(e.b1 + e.a * rnd(127 - e.b1));
        }
    }
}

// Draws until `accept` holds; after a bounded number of draws (a generator stuck on a few
// values) takes the first acceptable value counting up from the last draw.
template <typename Draw, typename Accept>
unsigned draw_until(unsigned count, Draw&& draw, Accept&& accept)
{
    unsigned value = 0;
    for (int attempt = 0; attempt < 256; ++attempt) {
        value = draw();
        if (accept(value))
            return value;
    }
    // Tries every value below count once, wrapping at the end: with count 14 and a last draw of 12
    // it tries 13, 0, 1 and so on. If nothing is acceptable, the last draw is returned as it is.
    for (unsigned i = 1; i <= count; ++i)
        if (accept((value + i) % count))
            return (value + i) % count;
    return value;
}

// ---------------------------------------------------------------------------------------------
// The two shapes

constexpr float load_limit = synth_metapatch_load_limit;

// A random value base + rnd(range).
struct spread_t {
    // The top is base + range - 1, so {64, 63} gives 64 to 126; it must fit a byte.
    unsigned base, range;
    unsigned char draw() const { return static_cast<unsigned char>(base + rnd(range)); }
};

// The resonator effect of the physical shape, played by the oscillator's pitch, one voice.
template <typename View>
void randomise_resonator(View res, spread_t brightness, spread_t send, spread_t dry_wet)
{
    res.pitch_source(1);
    res.semitone(64);
    res.fine(64);
    res.structure(rnd(127));
    res.brightness(brightness.draw());
    res.damping(32 + rnd(64));
    res.position(rnd(127));
    res.send(send.draw());
    res.dry_wet(dry_wet.draw());
    res.voices(1);
}

void physical_shape(unsigned char* patch)
{
    // One of three oscillator types goes into slot 0 with about equal chances. Slot 1 stays as the
    // base left it, which is why the modulators later aim only at oscillator slot 0 in this shape.
    switch (rnd(3)) {
    case 0: {
        synth_metapatch_access_osc_bow_t bow{synth_metapatch_init_slot(patch, osc, 0, synth_metapatch_module_osc_bow)};
        bow.timbre(rnd(127));
        bow.pressure(rnd(127));
        break;
    }
    case 1: {
        synth_metapatch_access_osc_wind_t wind{synth_metapatch_init_slot(patch, osc, 0, synth_metapatch_module_osc_wind)};
        wind.timbre(rnd(127));
        wind.color(rnd(127));
        wind.flow(rnd(127));
        break;
    }
    default: {
        synth_metapatch_access_osc_strike_t strike{synth_metapatch_init_slot(patch, osc, 0, synth_metapatch_module_osc_strike)};
        strike.timbre(32 + rnd(32));
        strike.mallet(rnd(127));
        strike.trigger(0);
        break;
    }
    }

    // 0 to 4 picks the modal resonator (5 in 10), 5 to 8 the string resonator (4 in 10) and 9 the
    // snare drum (1 in 10). Each goes into effect slot 0, which the later effects leave alone.
    const unsigned r = rnd(10);
    if (r <= 4) {
        randomise_resonator(synth_metapatch_access_fx_modal_resonator_t{
                                synth_metapatch_init_slot(patch, fx, 0, synth_metapatch_module_fx_modal_resonator)},
                            {0, 127}, {64, 63}, {64, 32});
    } else if (r <= 8) {
        randomise_resonator(synth_metapatch_access_fx_string_resonator_t{
                                synth_metapatch_init_slot(patch, fx, 0, synth_metapatch_module_fx_string_resonator)},
                            {8, 119}, {96, 31}, {96, 31});
    } else {
        synth_metapatch_access_fx_snare_drum_t snare{synth_metapatch_init_slot(patch, fx, 0, synth_metapatch_module_fx_snare_drum)};
        snare.tuning(rnd(127));
        snare.buzz(8 + rnd(119));
        snare.damping(32 + rnd(64));
        snare.distance(rnd(127));
        snare.send(96 + rnd(31));
        snare.dry_wet(96 + rnd(31));
    }
}

bool excluded_from_two_oscillators(unsigned type)
{
    switch (type) {
    case synth_metapatch_module_osc_bow:
    case synth_metapatch_module_osc_wind:
    case synth_metapatch_module_osc_strike:
    case synth_metapatch_module_osc_noise:
    case synth_metapatch_module_osc_mirel_cymb:
    case synth_metapatch_module_osc_replicant:
    case synth_metapatch_module_osc_none:
        return true;
    default:
        return false;
    }
}

void two_oscillator_shape(unsigned char* patch)
{
    const synth_metapatch_section_t& oscillators = synth_patch_section(osc);
    for (uint8_t slot = 0; slot < 2; ++slot) {
        // The draw gives 1 to 53 and a rejected type is drawn again. The two slots draw
        // independently, so both may get the same type.
        const unsigned type = draw_until(
            oscillators.module_count, [] { return rnd(53) + 1u; }, [](unsigned t) { return !excluded_from_two_oscillators(t); });
        randomise_oscillator(synth_metapatch_init_slot(patch, osc, slot, static_cast<uint8_t>(type)), oscillators.modules[type]);
    }

    synth_metapatch_access_general_mix_main_t mix{synth_patch_slot(patch, general, synth_metapatch_module_general_mix_main)};
    mix.osc1(127);
    // The second oscillator starts at only 0 to 15; the macro fill can later let macro 12 raise
    // this level.
    mix.osc2(rnd(16));

    synth_metapatch_access_mod_env_simple_t env{synth_metapatch_init_slot(patch, mod, 0, synth_metapatch_module_mod_env_simple)};
    env.attack(rnd(32));
    env.decay(rnd(32));
    env.sustain(127 - rnd(64));
    env.release(rnd(32));

    uint8_t cutoff;
    if (rnd(2) == 0) {
        synth_metapatch_access_fx_filter_svf_t filter{synth_metapatch_init_slot(patch, fx, 0, synth_metapatch_module_fx_filter_svf)};
        filter.mode(0);
        filter.keyfollow(127);
        filter.cutoff(rnd(16));
        filter.resonance(rnd(96));
        filter.dry_wet(127);
        cutoff = synth_metapatch_access_fx_filter_svf_t::cutoff_index;
    } else {
        synth_metapatch_access_fx_filter_ladder_t filter{synth_metapatch_init_slot(patch, fx, 0, synth_metapatch_module_fx_filter_ladder)};
        filter.mode(rnd(4));
        filter.keyfollow(127);
        filter.cutoff(rnd(16));
        filter.resonance(rnd(96));
        filter.dry_wet(127);
        cutoff = synth_metapatch_access_fx_filter_ladder_t::cutoff_index;
    }
    // Source mod1 belongs to modulator slot 0, the envelope set above, which moves the low
    // starting cutoff by an amount of 68 to 126. The result is ignored, so with no free mapping
    // slot the patch goes without this mapping.
    synth_patch_operation_add_mapping(patch, synth_patch_source_mod1, {fx, 0, cutoff}, 68 + rnd(59), apply_t{patch});
}

// Effects after the first: an amplifier when there is room, then up to three effects from
// the random list into slots 3 to 5 while the load stays under the limit. Returns the number
// of effect slots counted as filled (2 + effects added).
unsigned add_effects(unsigned char* patch)
{
    if (synth_metapatch_cpu_load(patch) < load_limit) {
        synth_metapatch_access_fx_saturating_amplifier_t amp{
            synth_metapatch_init_slot(patch, fx, 1, synth_metapatch_module_fx_saturating_amplifier)};
        amp.gain(64 + rnd(63));
        amp.dry_wet(0);
    }

    // Slots 0 and 1 count even when the amplifier was left out: the number is the bound for the
    // effect slots a modulator may aim at, not a count of effects present.
    unsigned filled = 2;
    for (unsigned k = 0; k < 3; ++k) {
        // The chance to stop grows from 1 in 10 to 1 in 9 and 1 in 8, so with load to spare all
        // three effects are added in 7 of 10 cases (9/10 * 8/9 * 7/8).
        if (rnd_bool(10 - k) || synth_metapatch_cpu_load(patch) > load_limit)
            break;
        const uint8_t slot = static_cast<uint8_t>(2 + k);
        // Compares the type bytes of all earlier slots, so a resonator from the physical shape is
        // not added a second time. At most 4 of the 14 choices can be taken, which leaves
        // draw_until an acceptable one.
        auto present_before = [&](unsigned choice) {
            for (uint8_t earlier = 0; earlier < slot; ++earlier)
                if (synth_patch_slot(patch, fx, earlier)[0] == random_effects[choice].type)
                    return true;
            return false;
        };
        const unsigned choice = draw_until(
            random_effect_count, [] { return static_cast<unsigned>(rnd(random_effect_count)); },
            [&](unsigned c) { return !present_before(c); });
        // The load is measured before the new effect is placed, so it decides whether to add one
        // more, not what the total comes to.
        if (synth_metapatch_cpu_load(patch) >= load_limit)
            break;
        randomise_effect(synth_metapatch_init_slot(patch, fx, slot, random_effects[choice].type), random_effects[choice]);
        ++filled;
    }
    return filled;
}

void randomise_general(unsigned char* patch, bool physical)
{
    // The general slots are edited in place, without initialising them, so parameters not named
    // here keep their base values.
    synth_metapatch_access_general_arp_t arp{synth_patch_slot(patch, general, synth_metapatch_module_general_arp)};
    arp.repeats(1 + rnd(2));
    arp.gate(16 + rnd(96));
    arp.swing(64 + (rnd_bool(10) ? rnd(32) - 16 : 0));
    arp.mode(rnd(15));
    arp.rate(4 + rnd(10));

    if (rnd_bool(7)) {
        synth_metapatch_access_general_velocity_envelope_t env{
            synth_patch_slot(patch, general, synth_metapatch_module_general_velocity_envelope)};
        env.shape(rnd(127));
        env.attack_min(rnd(32));
        env.sustain_min(rnd(16));
        env.attack_max(rnd(16));
        env.sustain_max(127 - rnd(16));
        env.release_max(rnd(32));
        env.release_min(rnd(64));
    }
    if (rnd_bool(4)) {
        synth_metapatch_access_general_general_t g{synth_patch_slot(patch, general, synth_metapatch_module_general_general)};
        g.glide_time(rnd(32));
        g.glide_type(rnd(2));
    }
    if (physical) {
        synth_metapatch_access_general_mix_main_t mix{synth_patch_slot(patch, general, synth_metapatch_module_general_mix_main)};
        mix.noise(32 + rnd(95));
        mix.noise_source(2); // the right channel of the audio input
    }
}

// A random featured, mappable parameter of the slot's module type and its destination
// position, drawing at most param_count times; false when none turned up.
bool random_destination(const synth_metapatch_module_t& type, uint8_t& position)
{
    // Draws may repeat, so a suitable parameter can be missed: with 4 parameters and one suitable,
    // all 4 draws fail with a chance of (3/4)^4, about 32 percent. The caller then skips that
    // turn.
    const unsigned count = static_cast<unsigned>(type.param_count);
    for (unsigned draw = 0; draw < count; ++draw) {
        const uint8_t p = rnd(count);
        const synth_metapatch_param_t& param = type.param[p];
        if (param.type == nullptr || !param.featured || !param.type->mappable)
            continue;
        // A mapping stores the position in the module's destination list, not the parameter index:
        // with a list of 3, 5, 8, parameter 5 becomes position 1.
        for (size_t i = 0; i < type.mapping_destination_count; ++i) {
            if (type.mapping_destination[i] == p) {
                position = static_cast<uint8_t>(i);
                return true;
            }
        }
        return false;
    }
    return false;
}

// Random modulators in slots 2.., each wired to an oscillator or effect parameter.
void add_modulators(unsigned char* patch, bool physical, unsigned effects)
{
    // Slot 0 keeps what the shape or the base put there. n moves on only after a modulator is
    // written, so skipped turns leave no gaps, and 15 turns take it no further than slot 15.
    uint8_t n = 1;
    for (int k = 1; k <= 15; ++k) {
        if (rnd_bool(3))
            break;
        const bool lfo = !rnd_bool(3);
        const bool to_osc = physical ? rnd_bool(6) : rnd_bool(10);
        const uint8_t amount = static_cast<uint8_t>(64 + rnd(32));

        synth_metapatch_module_coords_t target;
        if (to_osc)
            target = {osc, static_cast<uint8_t>(physical ? 0 : rnd(2))};
        else
            target = {fx, rnd(effects)};
        const synth_metapatch_module_t* type = synth_patch_slot_module(patch, target);
        if (type == nullptr)
            continue;
        uint8_t position;
        if (!random_destination(*type, position))
            continue;
        const uint8_t slot = synth_metapatch_first_unassigned_mapping_slot(patch);
        if (slot >= synth_patch_mapping_count)
            break;

        // Writes the bytes directly instead of through transactions, so all 11 parameters must be
        // set here or an old value would remain. The source is what marks the slot as taken for
        // the next turn's search.
        synth_metapatch_access_mappings_mapping_t mapping{synth_patch_slot(patch, mappings, slot)};
        // The source number must match modulator slot n filled below; with n = 1 both mean the
        // second modulator.
        mapping.source(static_cast<unsigned char>(synth_patch_source_mod1 + n));
        mapping.destination_module(synth_metapatch.module_list_value[target.section][target.module]);
        mapping.destination_param(position);
        mapping.amount(amount);
        mapping.curve(40 + rnd(48));
        mapping.min(rnd(16));
        mapping.max(127 - rnd(16));
        mapping.smoothing(0);
        mapping.sidechain(synth_patch_source_none);
        mapping.sidechain_amount(64);
        mapping.scale(lfo ? 64 : 127);

        if (lfo) {
            synth_metapatch_access_mod_lfo_simple_t m{synth_metapatch_init_slot(patch, mod, n, synth_metapatch_module_mod_lfo_simple)};
            m.rate(8 + rnd(96));
        } else {
            synth_metapatch_access_mod_env_simple_t m{synth_metapatch_init_slot(patch, mod, n, synth_metapatch_module_mod_env_simple)};
            m.attack(rnd(96));
            m.decay(rnd(96));
            // The inner draw sets a bound of 64 to 127 and the outer draw falls below it, so
            // sustain runs from 0 to 126 and leans to the lower half.
            m.sustain(rnd(127 - rnd(64)));
            m.release(rnd(32));
        }
        ++n;
    }
}

} // namespace

void synth_metapatch_init_random(unsigned char* patch)
{
    synth_metapatch_init_sensible(patch);
    reset_invalid_slots(patch);
    synth_metapatch_access_general_general_t{synth_patch_slot(patch, general, synth_metapatch_module_general_general)}.color(rnd(9));

    const bool physical = rnd_bool(4);
    if (physical)
        physical_shape(patch);
    else
        two_oscillator_shape(patch);

    const unsigned effects = add_effects(patch);
    randomise_general(patch, physical);
    add_modulators(patch, physical, effects);
    // Runs after the modulators, so they get mapping slots first; when the slots run out, the fill
    // stops and the remaining macros get no new mapping.
    synth_patch_operation_autofill_matrix(patch, apply_t{patch});

    synth_metapatch_access_general_macros_t{synth_patch_slot(patch, general, synth_metapatch_module_general_macros)}.morph(0);
    unsigned char* alternate = synth_patch_slot(patch, general, synth_metapatch_module_general_macros2);
    // Byte i belongs to macro i + 1. Only macros with a mapping get a random value here, so this
    // must follow the fill; the others keep the base value.
    for (uint8_t i = 0; i < 14; ++i)
        if (synth_patch_operation_has_mapping_with_source_or_sidechain(patch, synth_patch_source_macro1 + i))
            alternate[i] = rnd(127);
}
