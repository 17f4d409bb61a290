#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdio>

// A bounded text under construction: pieces are appended printf-style, the buffer always stays
// NUL-terminated and is never written past, and `length` counts the complete text as snprintf does.
class synth_format_text_t
{
public:
    synth_format_text_t(char* out, size_t size) : out_(out), size_(size)
    {
        if (size_ > 0)
            out_[0] = '\0';
    }

    __attribute__((format(printf, 2, 3))) void print(const char* format, ...)
    {
        const size_t at = static_cast<size_t>(length_);
        va_list args;
        va_start(args, format);
        const int n = at < size_ ? vsnprintf(out_ + at, size_ - at, format, args) : vsnprintf(nullptr, 0, format, args);
        va_end(args);
        if (n > 0)
            length_ += n;
    }

    int length() const { return length_; }

private:
    char* out_;
    size_t size_;
    int length_ = 0;
};

// Texts shared by several formats: frequencies in hertz and times in seconds.
void synth_format_hz(synth_format_text_t& t, float hz);
void synth_format_short_time(synth_format_text_t& t, float seconds);
void synth_format_plain_time(synth_format_text_t& t, float seconds);
void synth_format_dynamics_time(synth_format_text_t& t, float seconds);
