/*
 * Keeps messages that must not overtake a running chunked transfer. The caller offers each one to
 * hold or hold_update and sends it itself on false; next_piece drains the writer, and take_waiting
 * then hands over what was kept.
 */
#include "link/core/outbox.h"

#include <initializer_list>

synth_remote_outgoing synth_remote_outgoing_rule(uint8_t code)
{
    if (code <= synth_remote_code_module_last)
        return synth_remote_outgoing::merged;
    switch (code) {
    case synth_remote_code_name:
    case synth_remote_code_save:
    case synth_remote_code_bank_begin:
        return synth_remote_outgoing::after;
    default:
        return synth_remote_outgoing::now;
    }
}

bool synth_remote_outbox::start(const uint8_t* payload, size_t length, bool force)
{
    if (running() && !force)
        return false;
    return writer_.reset(payload, length);
}

bool synth_remote_outbox::start_whole_patch(const uint8_t* payload, size_t length, bool resend)
{
    update_ = synth_patch_update_t {};
    whole_patch_ = true;
    resend_ = resend;
    // Forced, so a running transfer cannot refuse it; false means the writer did not take the
    // payload.
    if (!start(payload, length, true))
        whole_patch_ = false;
    return whole_patch_;
}

size_t synth_remote_outbox::next_piece(uint8_t* out)
{
    out[0] = synth_remote_code_chunk;
    // Byte 0 is the code, so the writer fills from byte 1.
    const size_t n = writer_.process(out + 1, synth_remote_chunk_piece_capacity);
    return n > 0 ? 1 + n : 0;
}

bool synth_remote_outbox::take_whole_patch_end()
{
    const bool was = whole_patch_;
    whole_patch_ = false;
    return was;
}

bool& synth_remote_outbox::remembered(uint8_t code)
{
    switch (code) {
    case synth_remote_code_name:
        return name_;
    case synth_remote_code_save:
        return save_;
    case synth_remote_code_bank_begin:
        return bank_begin_;
    default:
        // Codes without a flag share none_, cleared at each lookup, so forgetting one touches no
        // real flag.
        none_ = false;
        return none_;
    }
}

bool synth_remote_outbox::hold(uint8_t code)
{
    // Module updates get false here even during a transfer; hold_update takes them.
    if (!running() || synth_remote_outgoing_rule(code) != synth_remote_outgoing::after)
        return false;
    remembered(code) = true;
    return true;
}

bool synth_remote_outbox::hold_update(const synth_patch_update_t& update)
{
    if (!running())
        return false;
    update_.merge(update);
    return true;
}

void synth_remote_outbox::forget(uint8_t code)
{
    remembered(code) = false;
}

synth_remote_waiting_t synth_remote_outbox::take_waiting()
{
    synth_remote_waiting_t waiting;
    waiting.update = update_;
    update_ = synth_patch_update_t {};
    // The list fixes the order: a save held before a name still leaves after it, and two held
    // saves leave as one.
    for (const uint8_t code : { synth_remote_code_name, synth_remote_code_save, synth_remote_code_bank_begin })
        if (bool& flag = remembered(code); flag) {
            flag = false;
            waiting.codes[waiting.count++] = code;
        }
    return waiting;
}

void synth_remote_outbox::stop()
{
    // resend_ is not reset here; clear_resend does that.
    writer_.reset();
    whole_patch_ = false;
    update_ = synth_patch_update_t {};
    name_ = save_ = bank_begin_ = false;
}
