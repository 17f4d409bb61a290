#pragma once
#include <cstdint>

// Pacing of chunk pieces: a synthesizer's MIDI input can lose pieces that arrive too close
// together, so two pieces never leave closer than `chop_piece_gap_us`, measured on a monotonic
// clock from the piece actually sent last, whatever transfer it belonged to. A timer that fires
// late and then catches up cannot shorten the gap. A synthesizer in the same process has no such
// input: its gap is 0 and every piece may leave at once.
inline constexpr int64_t chop_piece_gap_us = 10000;

class chop_pacer
{
public:
    // Microseconds to wait at `now_us` before the next piece may leave; 0 when it may leave now.
    int64_t wait_us(int64_t now_us) const
    {
        if (!sent_)
            return 0;
        const int64_t due = last_us_ + gap_us_;
        return now_us >= due ? 0 : due - now_us;
    }

    // A piece left at `now_us`.
    void piece_sent(int64_t now_us)
    {
        last_us_ = now_us;
        sent_ = true;
    }

    void set_gap_us(int64_t gap_us) { gap_us_ = gap_us; }

private:
    int64_t gap_us_ = chop_piece_gap_us;
    int64_t last_us_ = 0;
    bool sent_ = false;
};
