/*
 * Gathers the mod section into two lists that expand through a macro the caller supplies, so one
 * table can yield several kinds of code. The includes bring in one SYNTH_MODULE_mod_ macro per
 * module type, holding its description and parameters. The module list then names each type with a
 * group, and the group list gives each group its label. Nothing is generated until a caller
 * expands a list, and the three parts are tied by spelling alone, so a new type needs an include,
 * a row and an existing group name.
 */
#pragma once
// The mod section's module types in type-number order, with their menu groups.
// (The form is described in schema/module_form.h.)

#include "schema/catalogue/mod/none.h"
#include "schema/catalogue/mod/lfo_simple.h"
#include "schema/catalogue/mod/lfo.h"
#include "schema/catalogue/mod/slow_lfo.h"
#include "schema/catalogue/mod/lfo_sync.h"
#include "schema/catalogue/mod/env_simple.h"
#include "schema/catalogue/mod/env.h"
#include "schema/catalogue/mod/stepsequencer.h"
#include "schema/catalogue/mod/euclidean_sequencer.h"
#include "schema/catalogue/mod/hexadecimal_sequencer.h"
#include "schema/catalogue/mod/envelope_follower.h"
#include "schema/catalogue/mod/timbre_follower.h"
#include "schema/catalogue/mod/drum_trigger.h"
#include "schema/catalogue/mod/xform.h"
#include "schema/catalogue/mod/curve.h"
#include "schema/catalogue/mod/quantize.h"
#include "schema/catalogue/mod/polarize.h"
#include "schema/catalogue/mod/smooth.h"
#include "schema/catalogue/mod/accumulate.h"
#include "schema/catalogue/mod/lut16.h"
#include "schema/catalogue/mod/bouncing_ball.h"
#include "schema/catalogue/mod/bouncing_balls.h"
#include "schema/catalogue/mod/spring_damper.h"
#include "schema/catalogue/mod/logistic_map.h"
#include "schema/catalogue/mod/tent_map.h"
#include "schema/catalogue/mod/circle_map.h"
#include "schema/catalogue/mod/chaotic_map.h"
#include "schema/catalogue/mod/cellular_automaton.h"
#include "schema/catalogue/mod/gate_combinator.h"
#include "schema/catalogue/mod/trigger_combinator.h"
#include "schema/catalogue/mod/gate2trig.h"
#include "schema/catalogue/mod/gate_delay.h"
#include "schema/catalogue/mod/trigger_delay.h"
#include "schema/catalogue/mod/impulse.h"
#include "schema/catalogue/mod/count.h"
#include "schema/catalogue/mod/time.h"
#include "schema/catalogue/mod/delay.h"
#include "schema/catalogue/mod/latch.h"
#include "schema/catalogue/mod/min.h"
#include "schema/catalogue/mod/max.h"
#include "schema/catalogue/mod/compare.h"
#include "schema/catalogue/mod/clamp.h"
#include "schema/catalogue/mod/wrap.h"
#include "schema/catalogue/mod/fold.h"
#include "schema/catalogue/mod/lerp.h"
#include "schema/catalogue/mod/morph.h"
#include "schema/catalogue/mod/calculate.h"

// Calls M(section, name, group) once per type. The first two arguments match the ending of the
// type's macro, so M can paste mod and fold together to reach SYNTH_MODULE_mod_fold. Rows have no
// separator between them, so M must supply any comma or semicolon itself. Row order differs from
// the number in each type's MODULE entry: counting from zero, env_simple is row 5 but carries 1.
// Anything that counts rows therefore shifts when one is inserted or moved. A double-slash comment
// placed between rows would swallow the rest of the list, because continued lines are joined
// before comments are removed.
#define SYNTH_METAPATCH_MOD_MODULES(M) \
    M(mod, none,                  _) \
    M(mod, lfo_simple,            lfo) \
    M(mod, lfo,                   lfo) \
    M(mod, slow_lfo,              lfo) \
    M(mod, lfo_sync,              lfo) \
    M(mod, env_simple,            envelope) \
    M(mod, env,                   envelope) \
    M(mod, stepsequencer,         sequencer) \
    M(mod, euclidean_sequencer,   sequencer) \
    M(mod, hexadecimal_sequencer, sequencer) \
    M(mod, envelope_follower,     audio) \
    M(mod, timbre_follower,       audio) \
    M(mod, drum_trigger,          audio) \
    M(mod, xform,                 shape) \
    M(mod, curve,                 shape) \
    M(mod, quantize,              shape) \
    M(mod, polarize,              shape) \
    M(mod, smooth,                shape) \
    M(mod, accumulate,            shape) \
    M(mod, lut16,                 shape) \
    M(mod, bouncing_ball,         physics) \
    M(mod, bouncing_balls,        physics) \
    M(mod, spring_damper,         physics) \
    M(mod, logistic_map,          chaos) \
    M(mod, tent_map,              chaos) \
    M(mod, circle_map,            chaos) \
    M(mod, chaotic_map,           chaos) \
    M(mod, cellular_automaton,    chaos) \
    M(mod, gate_combinator,       logic) \
    M(mod, trigger_combinator,    logic) \
    M(mod, gate2trig,             logic) \
    M(mod, gate_delay,            logic) \
    M(mod, trigger_delay,         logic) \
    M(mod, impulse,               react) \
    M(mod, count,                 react) \
    M(mod, time,                  react) \
    M(mod, delay,                 react) \
    M(mod, latch,                 react) \
    M(mod, min,                   react) \
    M(mod, max,                   react) \
    M(mod, compare,               react) \
    M(mod, clamp,                 constrain) \
    M(mod, wrap,                  constrain) \
    M(mod, fold,                  constrain) \
    M(mod, lerp,                  combine) \
    M(mod, morph,                 combine) \
    M(mod, calculate,             combine)

// Calls G once per group; its first argument must be spelled exactly as in the third column of the
// module list. The groups stand in the order in which that list first uses them, and each group's
// modules are adjacent there. The underscore given to none has no row here, so code that looks up
// a module's group has to handle that case separately.
#define SYNTH_METAPATCH_MOD_GROUPS(G) \
    G(lfo, "LFO", nullptr) \
    G(envelope, "Envelope", nullptr) \
    G(sequencer, "Sequencer", nullptr) \
    G(audio, "Audio", nullptr) \
    G(shape, "Shape", nullptr) \
    G(physics, "Physics", nullptr) \
    G(chaos, "Chaos", nullptr) \
    G(logic, "Logic", nullptr) \
    G(react, "React", nullptr) \
    G(constrain, "Constrain", nullptr) \
    G(combine, "Combine", nullptr)
