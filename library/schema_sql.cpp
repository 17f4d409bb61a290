#include "library/schema_sql.h"

#include "library/library.h"

namespace morvane_library {

namespace {

// Version 1.
//   sound        one row per sound: hash (16 bytes), latest name and colour, load, times, flags;
//                an index per sort order that also holds the filter columns, so that a search
//                scans an index alone.
//   sound_block  the patch block of the sound with its latest name and colour, without the
//                padding that ends a block (979 of its 1024 bytes).
//   appearance   where and when a sound was seen, with the name and colour it had there.
//   tag          free words of a sound.
//   backup, backup_place   bank backups: 200 places in order with the name and colour each had.
//   sound_text   the full-text entry of a sound (rowid = sound.id): every name, tags, comment and
//                the module type names.
const char* const version_1 = R"sql(
CREATE TABLE sound (
    id INTEGER PRIMARY KEY,
    hash BLOB NOT NULL UNIQUE,
    name TEXT NOT NULL,
    colour INTEGER NOT NULL,
    load REAL NOT NULL,
    first_seen INTEGER NOT NULL,
    last_seen INTEGER NOT NULL,
    star INTEGER NOT NULL DEFAULT 0,
    hidden INTEGER NOT NULL DEFAULT 0,
    comment TEXT NOT NULL DEFAULT ''
);
CREATE INDEX sound_by_name ON sound (name COLLATE NOCASE, id, hidden, star, colour);
CREATE INDEX sound_by_last_seen ON sound (last_seen DESC, id, hidden, star, colour);
CREATE INDEX sound_by_load ON sound (load, id, hidden, star, colour);
CREATE TABLE sound_block (
    sound INTEGER PRIMARY KEY REFERENCES sound (id),
    block BLOB NOT NULL
);
CREATE TABLE appearance (
    id INTEGER PRIMARY KEY,
    sound INTEGER NOT NULL REFERENCES sound (id),
    kind INTEGER NOT NULL,
    time INTEGER NOT NULL,
    name TEXT NOT NULL,
    colour INTEGER NOT NULL,
    place INTEGER,
    path TEXT,
    parent1 BLOB,
    parent2 BLOB
);
CREATE INDEX appearance_by_sound ON appearance (sound, kind);
CREATE INDEX appearance_by_kind ON appearance (kind, time DESC);
CREATE TABLE tag (
    sound INTEGER NOT NULL REFERENCES sound (id),
    word TEXT NOT NULL,
    PRIMARY KEY (sound, word)
) WITHOUT ROWID;
CREATE TABLE backup (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    time INTEGER NOT NULL
);
CREATE TABLE backup_place (
    backup INTEGER NOT NULL REFERENCES backup (id),
    place INTEGER NOT NULL,
    sound INTEGER NOT NULL REFERENCES sound (id),
    name TEXT NOT NULL,
    colour INTEGER NOT NULL,
    PRIMARY KEY (backup, place)
) WITHOUT ROWID;
CREATE INDEX backup_place_by_sound ON backup_place (sound);
CREATE VIRTUAL TABLE sound_text USING fts5 (
    names, tags, comment, modules,
    tokenize = 'unicode61 remove_diacritics 2',
    prefix = '1'
);
)sql";

// Version 2: a variation's appearance says how it was made, so that it can be made again from
// its parents: the operation (synth_patch_variation_* code), its amount and the seed (a 64-bit
// unsigned seed kept as the signed integer with the same bits). NULL for other appearances and
// for variations kept at version 1.
const char* const version_2 = R"sql(
ALTER TABLE appearance ADD COLUMN operation INTEGER;
ALTER TABLE appearance ADD COLUMN strength REAL;
ALTER TABLE appearance ADD COLUMN seed INTEGER;
)sql";

} // namespace

const char* const migrations[] = {version_1, version_2};
const size_t migration_count = sizeof migrations / sizeof migrations[0];
static_assert(sizeof migrations / sizeof migrations[0] == library_schema_version);

} // namespace morvane_library
