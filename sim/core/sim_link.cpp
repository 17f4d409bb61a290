/*
 * Carries SysEx messages between the simulated synthesizer and the editor. Incoming ones are
 * logged, unwrapped and, when chunked, reassembled; outgoing payloads pass the fault rules, are
 * wrapped, cut into pieces if too long, and reach the sink directly or through a queue with due
 * times. Receiving, sending and the queue all read the clock that advance sets, so advance must
 * run first for times and gaps to be right. A sink may send again from its callback: the flushing
 * flag makes such messages wait in the queue.
 */
#include "sim/core/sim_link.h"

#include "link/core/sysex8_envelope.h"

#include <cstring>

namespace
{
constexpr uint8_t sysex_start = 0xF0;
constexpr uint8_t sysex_end = 0xF7;
// Longest payload that always fits one message: every byte may take two once encoded.
constexpr size_t single_message_max = sysex8_envelope_encoded_max / 2;
// Padding that makes a chunked payload too long for any receiver's assembly buffer.
constexpr size_t oversize_length = synth_remote_chunk_payload_max + synth_remote_chunk_piece_capacity;
} // namespace

// The clock, log, sink and cached pieces survive. The time of the last piece needs no clearing,
// since it is read only while in_transfer_ is set.
void sim_link::reset()
{
    outbox_.clear();
    chunks_.reset();
    faults_.clear();
    in_transfer_ = false;
    transfer_broken_ = false;
    flooded_pieces_ = 0;
    chunk_threshold_ = single_message_max;
}

void sim_link::advance(uint32_t now)
{
    now_ = now;
    flush();
}

// On success payload points into this object's own buffers, so it must be used before the next
// receive. False also covers chunk pieces that leave no whole payload yet.
bool sim_link::receive(const uint8_t* message, size_t size, const uint8_t*& payload, size_t& length)
{
    if (message == nullptr || size == 0)
        return false;
    log_.add(now_, sim_direction::to_synth, message, size);
    if (size < 2 || message[0] != sysex_start || message[size - 1] != sysex_end)
        return false;
    size_t n = 0;
    if (size == 3 && message[1] == sysex8_envelope_tag) // F0 71 F7, the keep-alive
    {
        payload = payload_;
        length = 0;
        return true;
    }
    if (!sysex8_envelope_read(message + 1, size - 2, payload_, sizeof payload_, n))
        return false;
    if (n >= 2 && payload_[0] == synth_remote_code_chunk)
    {
        if (!take_piece(payload_[1]))
            return false;
        // The reader gets the piece without its code, flags byte first. An assembled payload that
        // is itself a chunk is turned down, so nested transfers are not unpacked.
        if (!chunks_.process(payload_ + 1, n - 1) || chunks_.size() == 0 ||
            chunks_.data()[0] == synth_remote_code_chunk)
            return false;
        payload = chunks_.data();
        length = chunks_.size();
        return true;
    }
    payload = payload_;
    length = n;
    return true;
}

// A gap counts only within a transfer, so a first piece is never flooded. One refused piece breaks
// the whole transfer: later pieces return false too until the next first piece.
bool sim_link::take_piece(uint8_t flags)
{
    const bool first = (flags & chop_flag_first) != 0;
    if (first)
        transfer_broken_ = false;
    else if (in_transfer_)
    {
        const uint32_t gap = now_ - last_piece_ms_;
        const bool flooded = gap < flood_gap_ms;
        if (noting())
            note("piece gap " + std::to_string(gap) + " ms" + (flooded ? ": input flooded" : ""));
        if (flooded)
        {
            ++flooded_pieces_;
            if (faults_.take_flood_refusal())
            {
                note("refused chunk piece: input flooded");
                transfer_broken_ = true;
            }
        }
    }
    last_piece_ms_ = now_;
    in_transfer_ = (flags & chop_flag_last) == 0;
    return !transfer_broken_;
}

void sim_link::send(const uint8_t* payload, size_t length, uint32_t delay_ms)
{
    if (length == 0)
        return;
    // Rules are spent once per payload, before copying and chunking, so a one-time drop or
    // duplicate covers all pieces of a long payload.
    const sim_fault_effects_t effects = faults_.take(payload[0]);
    if (effects.drop)
        return;
    // The payload is copied only when a fault rule changes it.
    const uint8_t* data = payload;
    size_t size = length;
    if (effects.size_delta != 0 || effects.index_delta != 0 || effects.overwrite || effects.oversize_chunks)
    {
        std::vector<uint8_t>& body = body_;
        body.assign(payload, payload + length);
        if (effects.size_delta > 0)
            body.resize(body.size() + static_cast<size_t>(effects.size_delta), 0);
        else if (effects.size_delta < 0)
        {
            const size_t cut = static_cast<size_t>(-static_cast<int64_t>(effects.size_delta));
            // At least the code byte stays: 3 bytes cut by 1 leave 2, cut by 5 leave 1.
            body.resize(cut < body.size() ? body.size() - cut : 1);
        }
        if (effects.index_delta != 0)
        {
            uint8_t& index = body[0] <= synth_remote_code_module_last || body.size() < 2 ? body[0] : body[1];
            index = static_cast<uint8_t>(index + effects.index_delta);
        }
        if (effects.overwrite && effects.overwrite_offset < body.size())
            body[effects.overwrite_offset] = effects.overwrite_value;
        if (effects.oversize_chunks && body.size() < oversize_length)
            body.resize(oversize_length, 0);
        data = body.data();
        size = body.size();
    }
    const uint32_t delay = delay_ms + effects.delay_ms;
    // Due now with nothing waiting ahead of it: the messages go straight to the sink, with no copy
    // queued. What the sink sends meanwhile is queued behind them (flushing_ is set) and leaves at
    // the flush below, as it would have if they had been queued.
    const bool direct = delay == 0 && outbox_.empty() && !flushing_;
    if (direct)
        flushing_ = true;
    for (int copy = 0; copy < (effects.duplicate ? 2 : 1); ++copy)
    {
        if (direct && !effects.oversize_chunks && !effects.nested_chunks && size > chunk_threshold_)
            send_pieces(data, size);
        else if (effects.oversize_chunks || effects.nested_chunks || size > chunk_threshold_)
            queue_chunked(data, size, effects.nested_chunks, delay, direct);
        else
            queue_payload(data, size, delay, direct);
    }
    // Must be cleared before flush, which otherwise returns at once and leaves the sink's replies
    // queued.
    if (direct)
        flushing_ = false;
    flush();
}

// The bytes go out as given, so only drop, duplicate and delay take effect here.
void sim_link::send_raw(const uint8_t* message, size_t size, uint16_t fault_code)
{
    const sim_fault_effects_t effects = faults_.take(fault_code);
    if (effects.drop)
        return;
    for (int copy = 0; copy < (effects.duplicate ? 2 : 1); ++copy)
    {
        std::vector<uint8_t> copy_of_message = buffer();
        copy_of_message.assign(message, message + size);
        queue(std::move(copy_of_message), effects.delay_ms);
    }
    flush();
}

std::vector<uint8_t> sim_link::buffer()
{
    if (spare_.empty())
        return {};
    std::vector<uint8_t> message = std::move(spare_.back());
    spare_.pop_back();
    message.clear();
    return message;
}

void sim_link::queue(std::vector<uint8_t> message, uint32_t delay_ms)
{
    outbox_.push_back({now_ + delay_ms, std::move(message)});
}

void sim_link::queue_payload(const uint8_t* payload, size_t length, uint32_t delay_ms, bool direct)
{
    if (direct)
    {
        // Grows once to the longest message; never shrunk, so never zero-filled again.
        if (direct_.size() < 2 * length + 3)
            direct_.resize(2 * length + 3);
        emit(direct_.data(), sysex8_envelope_write(payload, length, direct_.data()));
        return;
    }
    std::vector<uint8_t> message = buffer();
    // Room for two bytes per payload byte plus three for F0, the tag and F7: 10 bytes reserve 23.
    // The second resize trims to what was written.
    message.resize(2 * length + 3);
    message.resize(sysex8_envelope_write(payload, length, message.data()));
    queue(std::move(message), delay_ms);
}

// Nesting goes one level deep, as the inner call passes false. The piece buffer can be reused
// because queue_payload encodes it before returning.
void sim_link::queue_chunked(const uint8_t* payload, size_t length, bool nested, uint32_t delay_ms, bool direct)
{
    chop_writer writer;
    writer.reset(payload, length);
    uint8_t piece[1 + synth_remote_chunk_piece_capacity];
    piece[0] = synth_remote_code_chunk;
    while (const size_t n = writer.process(piece + 1, synth_remote_chunk_piece_capacity))
    {
        if (nested)
            queue_chunked(piece, 1 + n, false, delay_ms, direct);
        else
            queue_payload(piece, 1 + n, delay_ms, direct);
    }
}

// Keeps the encoded pieces of the last payload and redoes them only when length or bytes differ.
// piece_ends_ holds offsets, since pieces_ may move as it grows: ends 300 and 500 mean messages 0
// to 299 and 300 to 499.
void sim_link::send_pieces(const uint8_t* payload, size_t length)
{
    if (length != pieces_of_.size() || std::memcmp(payload, pieces_of_.data(), length) != 0)
    {
        pieces_of_.assign(payload, payload + length);
        pieces_.clear();
        piece_ends_.clear();
        chop_writer writer;
        writer.reset(payload, length);
        uint8_t piece[1 + synth_remote_chunk_piece_capacity];
        piece[0] = synth_remote_code_chunk;
        uint8_t message[2 * sizeof piece + 3];
        while (const size_t n = writer.process(piece + 1, synth_remote_chunk_piece_capacity))
        {
            const size_t m = sysex8_envelope_write(piece, 1 + n, message);
            pieces_.insert(pieces_.end(), message, message + m);
            piece_ends_.push_back(pieces_.size());
        }
    }
    size_t start = 0;
    // The sink may send while this runs; such a send is not direct, so it cannot rebuild pieces_
    // under the loop.
    for (const size_t end : piece_ends_)
    {
        emit(pieces_.data() + start, end - start);
        start = end;
    }
}

void sim_link::emit(const uint8_t* message, size_t size)
{
    log_.add(now_, sim_direction::from_synth, message, size);
    if (sink_ != nullptr)
        sink_(context_, message, size);
}

void sim_link::flush()
{
    if (flushing_) // a sink that sends again from inside the callback: the outer loop goes on
        return;
    flushing_ = true;
    // Only the front is tested, so a delayed message holds back those behind it. The signed
    // difference survives a clock wrap: due 0x10 at now 0xFFFFFFF8 gives -24, still waiting.
    while (!outbox_.empty() && static_cast<int32_t>(now_ - outbox_.front().due) >= 0)
    {
        // Taken out before emit, because the sink may append to the outbox.
        std::vector<uint8_t> message = std::move(outbox_.front().message);
        outbox_.pop_front();
        emit(message.data(), message.size());
        if (spare_.size() < spare_limit)
            spare_.push_back(std::move(message));
    }
    flushing_ = false;
}
