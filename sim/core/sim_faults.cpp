/*
 * Keeps the list of fault rules, answers what they do to one message, and reads rules from text.
 * Sent messages go through take, which merges the matching rules into one set of effects; received
 * ones go through take_received, which spends a single rule. Both work on the same packed array,
 * where a rule is removed once its times run out. The parser adds rules to a fresh set that
 * replaces the caller's only when the whole text is good.
 */
#include "sim/core/sim_faults.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

bool sim_faults::add(sim_fault kind, uint16_t code, uint32_t times, int32_t amount)
{
    // A stored rule with 0 times would be decremented past zero to UINT32_MAX, which is
    // sim_fault_always, and so apply for ever. It is accepted even when the list is full, since it
    // needs no place.
    if (times == 0)
        return true; // a rule that never applies
    if (count_ == capacity)
        return false;
    rules_[count_++] = {kind, code, times, amount};
    return true;
}

sim_fault_effects_t sim_faults::take(uint16_t code)
{
    sim_fault_effects_t effects;
    size_t kept = 0;
    for (size_t i = 0; i < count_; ++i)
    {
        rule r = rules_[i];
        // The handshake answer is not a remote message: only rules naming it apply.
        const bool received = r.kind == sim_fault::refuse_flooded || r.kind == sim_fault::ignore_received;
        const bool applies = !received &&
                             (r.code == code || (r.code == sim_fault_any_code && code != sim_fault_handshake));
        if (applies)
        {
            switch (r.kind)
            {
            case sim_fault::drop: effects.drop = true; break;
            // Delays of several matching rules add up, as do size and index deltas; a negative
            // delay counts as 0.
            case sim_fault::delay: effects.delay_ms += r.amount > 0 ? static_cast<uint32_t>(r.amount) : 0; break;
            case sim_fault::duplicate: effects.duplicate = true; break;
            case sim_fault::wrong_size: effects.size_delta += r.amount; break;
            case sim_fault::wrong_index: effects.index_delta += r.amount; break;
            case sim_fault::oversize_chunks: effects.oversize_chunks = true; break;
            case sim_fault::nested_chunks: effects.nested_chunks = true; break;
            case sim_fault::overwrite:
                effects.overwrite = true;
                // An amount of 0x0503 sets offset 5 to value 3. With several such rules the last
                // added wins.
                effects.overwrite_offset = static_cast<uint32_t>(r.amount) >> 8;
                effects.overwrite_value = static_cast<uint8_t>(r.amount & 0xFF);
                break;
            case sim_fault::refuse_flooded:
            case sim_fault::ignore_received: break;
            }
            if (r.remaining != sim_fault_always)
                --r.remaining;
        }
        // Survivors move down in place; kept is at most i, so no rule is overwritten before it is
        // read.
        if (r.remaining != 0)
            rules_[kept++] = r;
    }
    count_ = kept;
    return effects;
}

// Only the first matching rule is spent, unlike in take, so two one-time rules cover two messages.
bool sim_faults::take_received(sim_fault kind, uint16_t code)
{
    for (size_t i = 0; i < count_; ++i)
    {
        if (rules_[i].kind != kind || (rules_[i].code != code && rules_[i].code != sim_fault_any_code))
            continue;
        if (rules_[i].remaining != sim_fault_always && --rules_[i].remaining == 0)
        {
            for (size_t j = i + 1; j < count_; ++j)
                rules_[j - 1] = rules_[j];
            --count_;
        }
        return true;
    }
    return false;
}

namespace
{
struct action_name
{
    const char* name;
    sim_fault kind;
    int32_t amount; // what the rule does to each message it applies to
};

// Names accepted in the text form. The overwrite kind has no entry, so only add can set it; delay
// takes its amount from the text instead of the 0 here.
constexpr action_name actions[] = {
    {"drop", sim_fault::drop, 0},
    {"duplicate", sim_fault::duplicate, 0},
    {"wrong-size", sim_fault::wrong_size, -1},
    {"wrong-index", sim_fault::wrong_index, 1},
    {"oversize-chunks", sim_fault::oversize_chunks, 0},
    {"nested-chunks", sim_fault::nested_chunks, 0},
    {"refuse-flooded", sim_fault::refuse_flooded, 0},
    {"ignore-received", sim_fault::ignore_received, 0},
    {"delay", sim_fault::delay, 0},
};

std::string trimmed(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// Empty parts are kept: "a::b" gives three, an empty text gives one. A trailing comma therefore
// yields an empty rule, which read_rule rejects.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// A whole decimal number from 1 up to `max`.
bool read_count(const std::string& text, uint32_t max, uint32_t& value)
{
    // Ten digits stay far below the 64-bit limit, so n cannot overflow before it is compared with
    // max.
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t n = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    if (n == 0 || n > max)
        return false;
    value = static_cast<uint32_t>(n);
    return true;
}

// A message code in hex, with or without 0x: 0x00..0xFF.
bool read_code(const std::string& text, uint16_t& code)
{
    std::string digits = text;
    // The prefix goes only when something follows it, so "0x" alone fails on the x. With two
    // digits at most, the any-code and handshake values cannot be written in the text.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits = digits.substr(2);
    if (digits.empty() || digits.size() > 2)
        return false;
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    code = static_cast<uint16_t>(std::strtoul(digits.c_str(), nullptr, 16));
    return true;
}

bool read_rule(const std::string& rule, sim_fault_setup_t& setup)
{
    const std::vector<std::string> fields = split(rule, ':');
    constexpr uint32_t longest_ms = 600000;
    if (fields.size() == 2 && fields[0] == "vanish")
        return read_count(fields[1], longest_ms, setup.vanish_after_ms);
    if (fields.size() != 3)
        return false;
    for (const action_name& action : actions)
    {
        if (fields[0] != action.name)
            continue;
        uint16_t code = 0;
        uint32_t number = 0;
        if (!read_code(fields[1], code) || !read_count(fields[2], action.kind == sim_fault::delay ? longest_ms : 1000000, number))
            return false;
        // take_flood_refusal looks rules up under 0x80 alone, so one with another code would not
        // match there.
        if (action.kind == sim_fault::refuse_flooded && code != 0x80)
            return false;
        // For delay the third field is milliseconds, not a count: delay:0x84:300 becomes a rule
        // with amount 300 that does not run out.
        if (action.kind == sim_fault::delay)
            return setup.faults.add(action.kind, code, sim_fault_always, static_cast<int32_t>(number));
        // This is false for a 17th rule, so an overlong set is reported like a malformed one.
        return setup.faults.add(action.kind, code, number, action.amount);
    }
    return false;
}
} // namespace

bool sim_fault_setup_parse(const char* text, sim_fault_setup_t& setup, std::string& bad)
{
    sim_fault_setup_t read;
    const std::string all = text != nullptr ? trimmed(text) : std::string();
    if (!all.empty())
    {
        for (const std::string& part : split(all, ','))
        {
            const std::string rule = trimmed(part);
            if (!read_rule(rule, read))
            {
                bad = rule;
                return false;
            }
        }
    }
    setup = read;
    return true;
}
