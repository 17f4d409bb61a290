#pragma once
// The library's tables, one migration a schema version. Migration n brings a file at version
// n - 1 to version n; each runs in one transaction together with setting PRAGMA user_version.
#include <cstddef>

namespace morvane_library {

// migrations[i] brings version i to version i + 1.
extern const char* const migrations[];
extern const size_t migration_count;

} // namespace morvane_library
