#pragma once
#include <cstddef>

// The editor's undo history: up to N − 1 saved records below the present state.
//
// `position` counts the checkpoints below the present state and `top` is the position up to
// which redo can go. A checkpoint saves the present state at `position` and cuts off redo; when
// the history is full the oldest record is dropped. The records live in a ring, so dropping the
// oldest is a step of `first` rather than a shift of every record.
//
// The history owns its storage (N records); it never allocates, so callers that keep large
// records put the whole history on the heap.
template <typename T, size_t N>
class synth_undo_history {
    static_assert(N >= 2, "a history needs room for one checkpoint and the present state");

public:
    static constexpr size_t capacity = N;

    // Forgets every checkpoint (the saved records themselves are left as they are).
    void reset()
    {
        first_ = 0;
        position_ = 0;
        top_ = 0;
    }

    size_t position() const { return position_; }
    size_t top() const { return top_; }
    bool can_undo() const { return position_ > 0; }
    bool can_redo() const { return position_ < top_; }

    // Saves `present` as the newest checkpoint; redo is no longer possible afterwards.
    void checkpoint(const T& present)
    {
        if (position_ + 1 >= N) {
            first_ = (first_ + 1) % N;
            --position_;
        }
        at(position_) = present;
        ++position_;
        top_ = position_;
    }

    // Steps one checkpoint back: `present` becomes the saved record. The first undo after a
    // checkpoint keeps the present state so that redo can return to it. False when there is
    // nothing to undo (`present` untouched).
    bool undo(T& present)
    {
        if (position_ == 0)
            return false;
        if (position_ == top_)
            at(position_) = present;
        --position_;
        present = at(position_);
        return true;
    }

    // Steps one checkpoint forward again. False when there is nothing to redo.
    bool redo(T& present)
    {
        if (position_ >= top_)
            return false;
        ++position_;
        present = at(position_);
        return true;
    }

private:
    T& at(size_t place) { return records_[(first_ + place) % N]; }

    T records_[N] {};
    size_t first_ = 0;
    size_t position_ = 0;
    size_t top_ = 0;
};
