#pragma once
#include <cstddef>
#include <cstring>

// The editor's undo history: up to N − 1 saved records below the present state.
//
// `position` counts the checkpoints below the present state and `top` is the position up to
// which redo can go. A checkpoint saves the present state at `position` and cuts off redo; when
// the history is full the oldest record is dropped. The records live in a ring, so dropping the
// oldest is a step of `first` rather than a shift of every record.
//
// Each checkpoint carries the name of the step that follows it ("OSC1 Pitch", "Randomize"), so
// that the Undo and Redo commands can say what they take back; a name longer than
// `label_size` − 1 bytes is cut.
//
// The history owns its storage (N records); it never allocates, so callers that keep large
// records put the whole history on the heap.
template <typename T, size_t N>
class synth_undo_history {
    static_assert(N >= 2, "a history needs room for one checkpoint and the present state");

public:
    static constexpr size_t capacity = N;
    static constexpr size_t label_size = 40;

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

    // Saves `present` as the newest checkpoint, before the step named `label`; redo is no longer
    // possible afterwards.
    void checkpoint(const T& present, const char* label = "")
    {
        if (position_ + 1 >= N) {
            first_ = (first_ + 1) % N;
            --position_;
        }
        at(position_) = present;
        set_label(position_, label);
        ++position_;
        top_ = position_;
    }

    // Renames the newest step (the one undo would take back); nothing when there is none.
    void rename_last(const char* label)
    {
        if (position_ > 0)
            set_label(position_ - 1, label);
    }

    // The name of the step undo would take back, and of the step redo would do again; "" when
    // there is none or it has no name.
    const char* undo_label() const { return position_ > 0 ? label_at(position_ - 1) : ""; }
    const char* redo_label() const { return position_ < top_ ? label_at(position_) : ""; }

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
    const char* label_at(size_t place) const { return labels_[(first_ + place) % N]; }
    void set_label(size_t place, const char* label)
    {
        char* out = labels_[(first_ + place) % N];
        const size_t length = label != nullptr ? strnlen(label, label_size - 1) : 0;
        if (length > 0)
            std::memcpy(out, label, length);
        out[length] = 0;
    }

    T records_[N] {};
    char labels_[N][label_size] {};
    size_t first_ = 0;
    size_t position_ = 0;
    size_t top_ = 0;
};
