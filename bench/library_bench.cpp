// The patch library against bare SQLite on the same data: opening, search as you type (first 200
// results, with and without filters), paging deep into the results, adding one patch, adding
// 10,000 patch files, and the file's size per sound.
//
// The library holds MORVANE_LIBRARY_BENCH_SOUNDS sounds (default 10,000, so that the smoke run
// stays short; 100000 for the figures). It is generated once per size into
// $MORVANE_BENCH_CACHE (default /tmp/morvane-bench-cache) together with a bare database of the
// same sounds (one table: hash, name, block; a plain FTS5 table of the names), and copied before
// each run so that the adds below never change the cache.
#include "library/import.h"
#include "library/library.h"
#include "library/sqlite.h"
#include "link/core/patch_file.h"
#include "patch/init.h"
#include "patch/random.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace morvane_library;

size_t sound_count()
{
    const char* text = std::getenv("MORVANE_LIBRARY_BENCH_SOUNDS");
    const long n = text != nullptr ? std::atol(text) : 0;
    return n > 0 ? size_t(n) : 10000;
}

std::string cache_folder()
{
    const char* text = std::getenv("MORVANE_BENCH_CACHE");
    return text != nullptr && text[0] != 0 ? text : "/tmp/morvane-bench-cache";
}

bool exists(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0;
}

int64_t file_size(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 ? int64_t(info.st_size) : 0;
}

void copy_file(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
}

// Sound n: a random patch with a name of two words and a number, and a colour.
synth_patch_t sound(uint64_t n)
{
    static const char* const first[] = {"Glass", "Deep", "Warm", "Sim", "Dark", "Bright", "Soft", "Hollow", "Wide",
                                        "Old", "Night", "Iron", "Velvet", "Cold", "Dusty", "Early"};
    static const char* const second[] = {"Bass", "Lead", "Pad", "Bell", "Keys", "Drone", "Pluck", "Strings",
                                         "Brass", "Choir", "Organ", "Sweep", "Bow", "Reed", "Kick", "Noise"};
    synth_patch_t patch = synth_patch_default();
    dsp_random_splitmix_t generator{n * 7919 + 13};
    dsp_random_set_source(&dsp_random_splitmix_t::source, &generator);
    synth_metapatch_init_random(patch.modules);
    dsp_random_set_source(nullptr, nullptr);
    const std::string name = std::string(first[n % 16]) + " " + second[(n / 16) % 16] + " " + std::to_string(n / 256);
    synth_patch_name_from_utf8(name.c_str(), patch.name);
    set_patch_colour(patch, uint8_t(n % 9));
    return patch;
}

struct data_t
{
    std::string library;  // a working copy of the cached library
    std::string bare;     // a working copy of the bare database
    std::string folder;   // scratch, removed at the end
    size_t sounds = 0;

    ~data_t()
    {
        if (!folder.empty())
            std::system(("rm -rf '" + folder + "'").c_str());
    }
};

// Writes the library and the bare database of `n` sounds.
void generate(const std::string& library_path, const std::string& bare_path, size_t n)
{
    std::remove(library_path.c_str());
    std::remove(bare_path.c_str());
    patch_library library;
    if (library.open(library_path).result != open_result::ok)
        std::abort();
    sql_connection bare;
    if (bare.open(bare_path, true, 5000) != SQLITE_OK ||
        bare.exec("PRAGMA journal_mode = WAL; CREATE TABLE sound (id INTEGER PRIMARY KEY, hash BLOB, name TEXT, "
                  "block BLOB); CREATE VIRTUAL TABLE sound_text USING fts5 (names)") != SQLITE_OK)
        std::abort();
    sql_statement insert, text;
    insert.prepare(bare, "INSERT INTO sound (hash, name, block) VALUES (?1, ?2, ?3)");
    text.prepare(bare, "INSERT INTO sound_text (rowid, names) VALUES (?1, ?2)");
    library.begin_batch();
    bare.exec("BEGIN");
    for (size_t i = 0; i < n; ++i) {
        const synth_patch_t patch = sound(i);
        const int64_t time = int64_t(i) * 1000;
        library.add(patch, appearance_t::in_file("/home/user/patches/" + std::to_string(i) + ".morvane-patch", -1, time));
        const sound_hash_t hash = sound_hash(patch);
        unsigned char block[synth_patch_block_size];
        synth_patch_write(patch, block);
        insert.bind_blob(1, hash.bytes, sizeof hash.bytes);
        insert.bind(2, std::string_view(patch.name));
        insert.bind_blob(3, block, sizeof block);
        insert.run();
        text.bind(1, bare.last_insert_id());
        text.bind(2, std::string_view(patch.name));
        text.run();
        if ((i + 1) % 5000 == 0) {
            library.commit_batch();
            library.begin_batch();
        }
    }
    library.commit_batch();
    bare.exec("COMMIT");
    // Stars on every 50th sound, so that the favourites filter has something to find.
    sql_connection db;
    db.open(library_path, false, 5000);
    db.exec("UPDATE sound SET star = 1 WHERE id % 50 = 0; PRAGMA wal_checkpoint(TRUNCATE)");
    bare.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

data_t& data()
{
    static data_t d = [] {
        data_t out;
        out.sounds = sound_count();
        const std::string cache = cache_folder();
        mkdir(cache.c_str(), 0755);
        const std::string tag = std::to_string(out.sounds) + "-v" + std::to_string(library_schema_version);
        const std::string cached_library = cache + "/library-" + tag + ".sqlite3";
        const std::string cached_bare = cache + "/bare-" + tag + ".sqlite3";
        if (!exists(cached_library) || !exists(cached_bare))
            generate(cached_library, cached_bare, out.sounds);
        char pattern[] = "/tmp/morvane-library-bench-XXXXXX";
        out.folder = mkdtemp(pattern);
        out.library = out.folder + "/library.sqlite3";
        out.bare = out.folder + "/bare.sqlite3";
        copy_file(cached_library, out.library);
        copy_file(cached_bare, out.bare);
        return out;
    }();
    return d;
}

// Search as you type: each prefix of a few phrases, in turn.
const char* const typed[] = {"g", "gl", "gla", "glas", "glass", "glass b", "glass bo", "glass bow", "d", "de", "dee",
                             "deep", "deep p", "deep pa", "deep pad", "v", "ve", "vel", "velv", "velvet", "velvet s",
                             "velvet st", "velvet str", "velvet strings"};
constexpr size_t typed_count = sizeof typed / sizeof typed[0];

// The bare FTS5 expression of what was typed: the words, the last as a prefix.
std::string bare_match(const std::string& text)
{
    std::string match;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(' ', start);
        const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        match += (match.empty() ? "" : " ") + word + (end == std::string::npos ? "*" : "");
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return match;
}

void library_open(benchmark::State& state)
{
    data_t& d = data();
    for (auto _ : state) {
        patch_library library;
        const open_status_t status = library.open(d.library);
        if (status.result != open_result::ok)
            state.SkipWithError(status.message.c_str());
        benchmark::DoNotOptimize(library.is_open());
    }
    state.counters["sounds"] = double(d.sounds);
}
BENCHMARK(library_open)->Unit(benchmark::kMillisecond);

void bare_open(benchmark::State& state)
{
    data_t& d = data();
    for (auto _ : state) {
        sql_connection db;
        db.open(d.bare, false, 5000);
        benchmark::DoNotOptimize(db.query_int("SELECT count(*) FROM sqlite_schema"));
    }
}
BENCHMARK(bare_open)->Unit(benchmark::kMillisecond);

// Each search is timed on its own; the counters give the median and the slowest over the typed
// texts (a one-letter text matches a large part of the library, a word a small one).
void report_times(benchmark::State& state, std::vector<double>& ms, size_t found)
{
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["rows"] = double(found) / double(state.iterations());
}

double elapsed_ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Argument: 0 no filter, 1 three colours, 2 favourites only, 3 three colours sorted by last seen.
void library_search_as_you_type(benchmark::State& state)
{
    data_t& d = data();
    patch_library library;
    library.open(d.library);
    search_query_t query;
    if (state.range(0) == 1 || state.range(0) == 3)
        query.colours = 0b100010001;
    query.favourites_only = state.range(0) == 2;
    if (state.range(0) == 3)
        query.sort = sort_order::last_seen;
    std::vector<sound_row_t> rows;
    std::vector<double> ms;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        query.text = typed[i++ % typed_count];
        const auto start = std::chrono::steady_clock::now();
        library.search(query, 0, 200, rows);
        ms.push_back(elapsed_ms(start));
        found += rows.size();
    }
    report_times(state, ms, found);
}
BENCHMARK(library_search_as_you_type)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Bare SQLite: the FTS5 query of the same text, first 200 rowids, no join and no order.
void bare_search_as_you_type(benchmark::State& state)
{
    data_t& d = data();
    sql_connection db;
    db.open(d.bare, false, 5000);
    sql_statement q;
    q.prepare(db, "SELECT rowid FROM sound_text WHERE sound_text MATCH ?1 LIMIT 200");
    std::string matches[typed_count];
    for (size_t k = 0; k < typed_count; ++k)
        matches[k] = bare_match(typed[k]);
    std::vector<double> ms;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        q.bind(1, matches[i++ % typed_count]);
        while (q.step() == SQLITE_ROW)
            ++found;
        q.reset();
        ms.push_back(elapsed_ms(start));
    }
    report_times(state, ms, found);
}
BENCHMARK(bare_search_as_you_type)->Unit(benchmark::kMillisecond);

// Every sound by name, as a virtualised list pages through it: the full id list, then a page
// of 50 rows at a deep position.
void library_search_all_ids(benchmark::State& state)
{
    data_t& d = data();
    patch_library library;
    library.open(d.library);
    std::vector<int64_t> ids;
    for (auto _ : state)
        library.search_ids({}, ids);
    state.counters["ids"] = double(ids.size());
}
BENCHMARK(library_search_all_ids)->Unit(benchmark::kMillisecond);

void library_rows_of_page(benchmark::State& state)
{
    data_t& d = data();
    patch_library library;
    library.open(d.library);
    std::vector<int64_t> ids;
    library.search_ids({}, ids);
    std::vector<sound_row_t> rows;
    const size_t at = ids.size() * 3 / 4;
    for (auto _ : state)
        library.rows(ids.data() + at, std::min<size_t>(50, ids.size() - at), rows);
}
BENCHMARK(library_rows_of_page)->Unit(benchmark::kMicrosecond);

void library_page_at_offset(benchmark::State& state)
{
    data_t& d = data();
    patch_library library;
    library.open(d.library);
    std::vector<sound_row_t> rows;
    for (auto _ : state)
        library.search({}, d.sounds * 3 / 4, 50, rows);
}
BENCHMARK(library_page_at_offset)->Unit(benchmark::kMillisecond);

void library_add_one_patch(benchmark::State& state)
{
    data_t& d = data();
    patch_library library;
    library.open(d.library);
    uint64_t n = 50'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        const synth_patch_t patch = sound(n++);
        state.ResumeTiming();
        if (!library.add(patch, appearance_t::bank(appearance_kind::received, 3, int64_t(n))))
            state.SkipWithError(library.last_error().c_str());
    }
}
BENCHMARK(library_add_one_patch)->Unit(benchmark::kMicrosecond);

// Bare SQLite: one row of the same size in a transaction of its own.
void bare_add_one_row(benchmark::State& state)
{
    data_t& d = data();
    sql_connection db;
    db.open(d.bare, false, 5000);
    db.exec("PRAGMA synchronous = NORMAL");
    sql_statement insert;
    insert.prepare(db, "INSERT INTO sound (hash, name, block) VALUES (?1, ?2, ?3)");
    uint64_t n = 50'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        const synth_patch_t patch = sound(n++);
        const sound_hash_t hash = sound_hash(patch);
        unsigned char block[synth_patch_block_size];
        synth_patch_write(patch, block);
        state.ResumeTiming();
        db.exec("BEGIN IMMEDIATE");
        insert.bind_blob(1, hash.bytes, sizeof hash.bytes);
        insert.bind(2, std::string_view(patch.name));
        insert.bind_blob(3, block, sizeof block);
        insert.run();
        db.exec("COMMIT");
    }
}
BENCHMARK(bare_add_one_row)->Unit(benchmark::kMicrosecond);

// 10,000 patch files of new sounds (1,000 below the full size) through the folder import.
size_t import_count()
{
    return sound_count() >= 100000 ? 10000 : 1000;
}

std::string import_folder()
{
    data_t& d = data();
    const std::string folder = d.folder + "/import";
    if (!exists(folder)) {
        mkdir(folder.c_str(), 0755);
        for (size_t i = 0; i < import_count(); ++i) {
            const synth_patch_t patch = sound(90'000'000 + i);
            std::string bytes(synth_patch_file_capacity, '\0');
            bytes.resize(synth_patch_file_write(patch, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
            std::ofstream(folder + "/" + std::to_string(i) + ".morvane-patch", std::ios::binary) << bytes;
        }
    }
    return folder;
}

void library_add_patch_files(benchmark::State& state)
{
    data_t& d = data();
    const std::string folder = import_folder();
    for (auto _ : state) {
        patch_library library;
        library.open(d.library);
        const import_summary_t summary = import_paths(library, {folder}, 1);
        state.counters["added"] = double(summary.sounds_added);
    }
}
BENCHMARK(library_add_patch_files)->Unit(benchmark::kMillisecond)->Iterations(1);

// Bare SQLite: as many rows of the same size in one transaction (no files read).
void bare_add_rows(benchmark::State& state)
{
    data_t& d = data();
    sql_connection db;
    db.open(d.bare, false, 5000);
    sql_statement insert;
    insert.prepare(db, "INSERT INTO sound (hash, name, block) VALUES (?1, ?2, ?3)");
    std::vector<synth_patch_t> patches;
    for (size_t i = 0; i < import_count(); ++i)
        patches.push_back(sound(90'000'000 + i));
    for (auto _ : state) {
        db.exec("BEGIN IMMEDIATE");
        for (const synth_patch_t& patch : patches) {
            const sound_hash_t hash = sound_hash(patch);
            unsigned char block[synth_patch_block_size];
            synth_patch_write(patch, block);
            insert.bind_blob(1, hash.bytes, sizeof hash.bytes);
            insert.bind(2, std::string_view(patch.name));
            insert.bind_blob(3, block, sizeof block);
            insert.run();
        }
        db.exec("COMMIT");
    }
}
BENCHMARK(bare_add_rows)->Unit(benchmark::kMillisecond)->Iterations(1);

// Bytes of the file per sound, the library's and the bare database's (as generated).
void file_bytes_per_sound(benchmark::State& state)
{
    data_t& d = data();
    const std::string tag = std::to_string(d.sounds) + "-v" + std::to_string(library_schema_version);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.sounds);
    state.counters["library"] = double(file_size(cache_folder() + "/library-" + tag + ".sqlite3")) / double(d.sounds);
    state.counters["bare"] = double(file_size(cache_folder() + "/bare-" + tag + ".sqlite3")) / double(d.sounds);
}
BENCHMARK(file_bytes_per_sound)->Iterations(1);

} // namespace
