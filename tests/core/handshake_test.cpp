/*
 * Checks the request bytes sent to open a connection and the verdict on the answer. An answer is a
 * fixed header followed by version bytes, and it is ignored outright unless a connection is in
 * progress, the header is whole and right and the version part is at most 64 bytes. Only then does
 * the version decide between match and mismatch, compared over the length that both versions
 * share.
 */
#include "link/core/handshake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Data of an answer (without F0 and F7): the handshake header, then the version bytes.
std::vector<uint8_t> answer(const std::string& version)
{
    std::vector<uint8_t> data(synth_handshake_header_size);
    synth_handshake_write_header(data.data());
    data.insert(data.end(), version.begin(), version.end());
    return data;
}

} // namespace

TEST(Handshake, RequestIsManufacturerFamilyAndCode)
{
    uint8_t request[synth_handshake_request_size];
    ASSERT_EQ(synth_handshake_request(request), 7u);
    const std::vector<uint8_t> expected { 0xF0, synth_manufacturer_id[0], synth_manufacturer_id[1],
                                          synth_manufacturer_id[2], 0x71, 0x00, 0xF7 };
    EXPECT_EQ(std::vector<uint8_t>(request, request + 7), expected);
}

TEST(Handshake, AnswerCheck)
{
    struct Case {
        const char* name;
        bool connecting;
        std::vector<uint8_t> data;
        synth_handshake_verdict verdict;
    };
    std::vector<uint8_t> wrong_manufacturer = answer("1.2.1");
    // Flips one bit, so the byte is sure to differ whatever the id is.
    wrong_manufacturer[0] ^= 0x01;
    std::vector<uint8_t> wrong_code = answer("1.2.1");
    wrong_code[synth_handshake_header_size - 1] = 0x01;
    std::vector<uint8_t> zero_inside = answer("1.2.1");
    // Offset 3 is the second dot of "1.2.1", so the zero falls inside the compared part and must
    // count as a difference; the zero after the full version, in the table, does not.
    zero_inside[synth_handshake_header_size + 3] = 0x00;

    // The length limit lies between the rows with 5 + 59 = 64 and 5 + 60 = 65 version bytes.
    const Case cases[] = {
        { "exact version", true, answer("1.2.1"), synth_handshake_match },
        { "trailing zero byte", true, answer(std::string("1.2.1\0", 6)), synth_handshake_match },
        { "further bytes", true, answer("1.2.1-beta"), synth_handshake_match },
        { "shorter prefix", true, answer("1.2"), synth_handshake_match },
        { "empty version", true, answer(""), synth_handshake_match },
        { "64 bytes", true, answer("1.2.1" + std::string(59, 'x')), synth_handshake_match },
        { "older patch level", true, answer("1.2.0"), synth_handshake_mismatch },
        { "other minor", true, answer("1.3"), synth_handshake_mismatch },
        { "zero byte inside", true, zero_inside, synth_handshake_mismatch },
        { "65 bytes", true, answer("1.2.1" + std::string(60, 'x')), synth_handshake_ignored },
        { "wrong manufacturer", true, wrong_manufacturer, synth_handshake_ignored },
        { "wrong code", true, wrong_code, synth_handshake_ignored },
        { "header cut short", true, { synth_manufacturer_id[0], synth_manufacturer_id[1] }, synth_handshake_ignored },
        { "nothing", true, {}, synth_handshake_ignored },
        { "not connecting", false, answer("1.2.1"), synth_handshake_ignored },
    };
    for (const Case& c : cases)
        EXPECT_EQ(synth_handshake_check_answer(c.connecting, c.data.data(), c.data.size(), "1.2.1"), c.verdict)
            << c.name;
}
