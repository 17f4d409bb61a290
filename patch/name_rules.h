#pragma once
#include "patch/patch.h"

#include <cstddef>

// The names of patches nobody named, and what a patch name typed by the user may hold.
//
// The default patch is called "(empty)" and the synthesizer calls a patch it made up "(random)".
// A save does not store either name: it names the patch after its place first, "User1" to
// "User200".

inline constexpr const char synth_patch_name_empty[] = "(empty)";
inline constexpr const char synth_patch_name_random[] = "(random)";

// True for "(empty)" and "(random)".
bool synth_patch_name_is_unnamed(const char* name);

// The name a save gives an unnamed patch in bank place `place` (0..199).
void synth_patch_name_for_place(size_t place, char (&name)[synth_patch_name_size]);

// What a patch name typed by the user may hold. The synthesizer keeps 15 bytes of a name and
// shows ASCII letters, digits, the space, the signs in `synth_patch_name_signs` and the degree
// sign. Common accented Latin letters become their base letter (two letters for ligatures and
// sharp s); every other character is dropped.

constexpr size_t synth_patch_name_kept_bytes = synth_patch_name_capacity - 1;
inline constexpr const char synth_patch_name_signs[] = "-_+()[]{}!.;,:=$*%@#&\"'/\\?|";

// Copies the characters of the UTF-8 text `text` that a name can hold into `out`, mapped as
// above, as far as they fit in `capacity` - 1 bytes (never cutting a character); terminates
// `out` and returns the bytes written before the terminator.
size_t synth_patch_name_filter(const char* text, char* out, size_t capacity);

// The name a rename stores: `text` filtered, spaces trimmed at both ends, at most 15 bytes.
// Returns its length; 0 means nothing the synthesizer shows was left, and the rename is refused.
size_t synth_patch_name_for_rename(const char* text, char (&name)[synth_patch_name_size]);
