#pragma once
// Module type `bouncing_ball` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_bouncing_ball(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Bouncing ball", "BOUNCE", "Simulate the movement of a single bouncing ball", 43, 0.15f, constant, false) \
    PARAM( 0, type,             _,  0, mod_type,                       0, "TYPE", "Type", nullptr) \
    PARAM( 1, dt,               _,  1, default,                       64, "SPEED", "Simulation speed", "The speed of the simulation") \
    PARAM( 2, restitution_coef, _,  2, default,                       64, "BOUNCE", "Bounciness", "The restitution coefficient, representing how the ball bounces when hitting the ground.") \
    PARAM( 3, trigger,          _,  3, trigger_source,                 1, "TRIGGER", "Trigger", "A trigger used to throw the ball") \
    PARAM( 4, initial_height,   _,  4, bouncing_ball_initial_height, 127, "HEIGHT", "Initial height", "The height of the ball when thrown") \
    PARAM( 5, force,            _,  5, default,                        0, "FORCE", "Force", "The force at which the ball is thrown") \
    PARAM( 6, trig_out,         _,  7, trigger_output,                 0, "TC.OUT", "Trigger output", "A trigger output for when a ball hits the ground")
