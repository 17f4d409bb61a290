#pragma once
// Module type `bouncing_balls` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_bouncing_balls(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Ball impact", "BALL+", "Simulate the impact of several independent bouncing balls", 44, 0.3f, constant, false) \
    PARAM( 0, type,             _,  0, mod_type,                       0, "TYPE", "Type", nullptr) \
    PARAM( 1, dt,               _,  1, default,                       64, "SPEED", "Simulation speed", "The speed of the simulation") \
    PARAM( 2, restitution_coef, _,  2, default,                       64, "BOUNCE", "Bounciness", "The restitution coefficient, representing how a ball bounces when hitting the ground.") \
    PARAM( 3, trigger,          _,  3, trigger_source,                 1, "TRIGGER", "Trigger", "A trigger used to throw another ball in the air") \
    PARAM( 4, initial_height,   _,  4, bouncing_ball_initial_height, 127, "HEIGHT", "Initial height", "The height of a ball when thrown") \
    PARAM( 5, force,            _,  5, default,                       64, "FORCE", "Throw force", "The force at which a ball is thrown") \
    PARAM( 6, release,          _,  6, glide_time,                    32, "FALL", "Impact fall time", "The amount of damping of the impulse after impact") \
    PARAM( 7, trig_out,         _,  7, trigger_output,                 0, "TC.OUT", "Trigger output", "A trigger output for when a ball hits the ground")
