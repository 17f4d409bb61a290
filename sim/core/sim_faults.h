#pragma once
// Settable misbehaviour of the simulated synthesizer, for tests of the editor's robustness.
// A rule applies to the messages the synthesizer sends with a given code (or any code), a given
// number of times or for ever; several rules may apply to one message.
#include <cstddef>
#include <cstdint>
#include <string>

enum class sim_fault : uint8_t
{
    drop,            // the message is not sent
    delay,           // the message leaves `amount` ms later; messages behind it wait for it
    duplicate,       // the message is sent twice
    wrong_size,      // `amount` bytes added (zeros) or removed at its end; the code always stays
    wrong_index,     // `amount` added to its index: the code of a module edit, else the byte after the code
    oversize_chunks, // sent chunked and padded beyond the 8192 bytes a receiver can assemble
    nested_chunks,   // sent chunked, and every piece wrapped in a chunked transfer of its own
    overwrite,       // the payload byte at offset `amount` >> 8 set to `amount` & 0xFF (when it has one)
    refuse_flooded,  // received: a chunk piece that came too soon after the previous one is refused
    ignore_received, // received: a whole message from the editor is logged but not taken
};

// Codes a rule can name besides the 256 payload codes.
constexpr uint16_t sim_fault_any_code = 0x100;  // every message
constexpr uint16_t sim_fault_handshake = 0x101; // the handshake answer
constexpr uint32_t sim_fault_always = UINT32_MAX;

// What the matching rules do to one message.
struct sim_fault_effects_t
{
    bool drop = false;
    bool duplicate = false;
    bool oversize_chunks = false;
    bool nested_chunks = false;
    uint32_t delay_ms = 0;
    int32_t size_delta = 0;
    int32_t index_delta = 0;
    bool overwrite = false;
    uint32_t overwrite_offset = 0;
    uint8_t overwrite_value = 0;
};

class sim_faults
{
public:
    static constexpr size_t capacity = 16;

    // Adds a rule; false when `capacity` rules are set already.
    bool add(sim_fault kind, uint16_t code = sim_fault_any_code, uint32_t times = sim_fault_always,
             int32_t amount = 0);
    void clear() { count_ = 0; }
    bool empty() const { return count_ == 0; }

    // The effects on a message with this code; each matching rule uses up one of its times and
    // is removed when none are left.
    sim_fault_effects_t take(uint16_t code);
    // True when a refuse_flooded rule applies to a flooded piece just received; uses up one time.
    bool take_flood_refusal() { return take_received(sim_fault::refuse_flooded, 0x80); }
    // True when a rule of this kind (one about messages received) applies to a message with this
    // code from the editor; uses up one of its times.
    bool take_received(sim_fault kind, uint16_t code);

private:
    struct rule
    {
        sim_fault kind;
        uint16_t code;
        uint32_t remaining;
        int32_t amount;
    };
    rule rules_[capacity] = {};
    size_t count_ = 0;
};

// Fault rules given from outside the program: MORVANE_SIMULATOR_FAULTS, or the option of
// morvane-synth-sim. Comma-separated rules "action:code:count", the code in hex:
//   drop:0x82:2           the next 2 messages with code 0x82 the synthesizer sends are not sent
//   duplicate:0xE2:1      sent twice
//   wrong-size:0x81:1     one byte short
//   wrong-index:0xE2:1    index one higher (the code of a module edit, else the byte after it)
//   oversize-chunks:0x81:1, nested-chunks:0x81:1  chunked beyond what a receiver assembles
//   delay:0x84:300        every such message leaves 300 ms late (the third field is ms)
//   refuse-flooded:0x80:3 the next 3 chunk pieces that arrive less than 5 ms after the previous
//                         piece are refused, as an overflowing input would lose them
//   ignore-received:0x89:1 the next message with code 0x89 from the editor arrives whole but is
//                         not taken: the synthesizer keeps the patch it held
//   vanish:5000           the ports vanish 5000 ms after the link opens
struct sim_fault_setup_t
{
    sim_faults faults;
    uint32_t vanish_after_ms = 0; // 0: the ports stay
};

// Reads a rule set; on the first malformed rule returns false with that rule in `bad` and leaves
// `setup` as it was, so no half-read set is ever used. An empty text is an empty set.
bool sim_fault_setup_parse(const char* text, sim_fault_setup_t& setup, std::string& bad);
