#include "link/core/patch_check.h"

#include <cstring>

void synth_patch_check::begin(bool resent)
{
    resent_ = resent && (state_ == state::resending || state_ == state::reported);
    state_ = state::due;
}

void synth_patch_check::cancel()
{
    state_ = state::idle;
    resent_ = false;
    awaited_ = 0;
}

bool synth_patch_check::request_due(uint32_t now_ms) const
{
    if (state_ == state::due)
        return true;
    return state_ == state::awaiting
        && static_cast<uint32_t>(now_ms - requested_ms_) >= synth_remote_request_repeat_ms;
}

void synth_patch_check::requested(const uint8_t* expected, uint32_t now_ms)
{
    // A request repeated after a second presumes the earlier answer lost; a new check while an
    // answer is on its way waits for that answer to pass first.
    if (state_ == state::awaiting && static_cast<uint32_t>(now_ms - requested_ms_) >= synth_remote_request_repeat_ms)
        awaited_ = 0;
    ++awaited_;
    std::memcpy(expected_, expected, sizeof expected_);
    requested_ms_ = now_ms;
    state_ = state::awaiting;
}

void synth_patch_check::remote_edit(size_t offset, const uint8_t* values, size_t count)
{
    // Before the answer the edit is in it too; after a reported difference it is in what the
    // synthesizer holds.
    uint8_t* target = state_ == state::awaiting ? expected_ : state_ == state::reported ? held_ : nullptr;
    if (target == nullptr || offset >= synth_remote_module_bytes)
        return;
    if (count > synth_remote_module_bytes - offset)
        count = synth_remote_module_bytes - offset;
    std::memcpy(target + offset, values, count);
}

synth_patch_check_action synth_patch_check::answer(const uint8_t* modules)
{
    using a = synth_patch_check_action;
    if (state_ != state::awaiting)
        return a::none;
    if (awaited_ > 1) {
        --awaited_;
        return a::none;
    }
    awaited_ = 0;
    if (std::memcmp(modules, expected_, sizeof expected_) == 0) {
        state_ = state::idle;
        resent_ = false;
        return a::matched;
    }
    std::memcpy(held_, modules, sizeof held_);
    if (!resent_) {
        state_ = state::resending;
        return a::resend;
    }
    state_ = state::reported;
    resent_ = false;
    return a::report;
}
