// morvane-patch library ...: the editor's patch library from the shell.
#include "tools/patch_tool/commands.h"
#include "tools/patch_tool/json.h"

#include "library/import.h"
#include "library/library.h"
#include "schema/access.h"
#include "schema/types.h"

#include <chrono>
#include <cstdio>

namespace morvane_patch {

namespace {

using namespace morvane_library;

// Looks the number up among the named values of the general module's colour parameter. A number
// without a name is still shown, for example as "colour 12".
std::string colour_text(uint8_t order)
{
    using general_t = synth_metapatch_access_general_general_t;
    const synth_metapatch_type_ordinal_value_t* value =
        synth_metapatch_type_value(general_t::meta()->param[general_t::color_index].type, order);
    return value != nullptr ? value->name : "colour " + std::to_string(order);
}

std::string load_text(float load)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", double(load));
    return text;
}

// Wall-clock time in milliseconds since the system clock's epoch; add() hands it to the import.
int64_t now_ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Opens the library or says in `err` why it could not. is_open() decides the result, not the
// status: a library that was set aside is reported, yet the command goes on if an open one came
// out of it.
bool open_library(patch_library& library, const std::string& path, std::string& err)
{
    if (path.empty()) {
        err += "morvane-patch: the library has no place: neither XDG_DATA_HOME nor HOME is set\n";
        return false;
    }
    const open_status_t status = library.open(path);
    if (status.result == open_result::set_aside)
        err += "morvane-patch: " + status.message + "\n";
    if (library.is_open())
        return true;
    err += "morvane-patch: " + status.message + "\n";
    return false;
}

// One unreadable file does not stop the import. Each is reported, the summary of the rest is still
// printed, and the status is failed so that a script notices.
int add(patch_library& library, const std::vector<std::string>& paths, std::string& out, std::string& err)
{
    const import_summary_t summary = import_paths(library, paths, now_ms());
    for (const unreadable_file_t& file : summary.unreadable)
        report(err, file.path, file.reason);
    // A refused write ends the command without the summary line; the unreadable files have been
    // reported by then.
    if (summary.failed) {
        err += "morvane-patch: the library refused a write: " + summary.error + "\n";
        return failed;
    }
    out += summary.text() + "\n";
    return summary.unreadable.empty() ? ok : failed;
}

int search(patch_library& library, const std::vector<std::string>& words, bool json, std::string& out, std::string& err)
{
    search_query_t query;
    // The words are joined by single spaces into one query: "bow" and "pad" give "bow pad".
    for (const std::string& word : words)
        query.text += (query.text.empty() ? "" : " ") + word;
    std::vector<sound_row_t> rows;
    // 1 << 40 is 1,099,511,627,776, so the cast matters: a plain int cannot hold it, and size_t
    // must be wider than 32 bits.
    if (!library.search(query, 0, size_t(1) << 40, rows)) {
        err += "morvane-patch: the search failed: " + library.last_error() + "\n";
        return failed;
    }
    if (json)
        out += "[";
    const char* separator = "";
    for (const sound_row_t& row : rows) {
        if (json) {
            // Each object starts on its own line, and the comma before it comes from the previous
            // round. The hash needs no json_string() because its text is hex digits.
            out += std::string(separator) + "\n  {\"name\": " + json_string(row.name) + ", \"colour\": " +
                   json_string(colour_text(row.colour)) + ", \"load\": " + json_number(row.load) + ", \"hash\": \"" +
                   hash_text(row.hash) + "\", \"last_seen_ms\": " + std::to_string(row.last_seen_ms) +
                   ", \"star\": " + (row.star ? "true" : "false") + "}";
            separator = ",";
        } else {
            out += row.name + "\t" + colour_text(row.colour) + "\t" + load_text(row.load) + "\t" + hash_text(row.hash) + "\n";
        }
    }
    // Without rows the result is "[]" on one line; otherwise the closing bracket gets a line of
    // its own.
    if (json)
        out += rows.empty() ? "]\n" : "\n]\n";
    return ok;
}

// Hash, sound and target name are all checked before anything is written, so a refused export
// leaves an existing target alone.
int export_sound(patch_library& library, const std::string& hash_word, const std::string& target, std::string& out,
                 std::string& err)
{
    sound_hash_t hash;
    if (!hash_from_text(hash_word, hash)) {
        err += "morvane-patch: \"" + hash_word + "\" is not a sound's hash (32 hex digits, as library search shows)\n";
        return failed;
    }
    sound_row_t row;
    synth_patch_t patch;
    // The order matters: find() fills `row`, and patch_of() needs its id. If the sound is not
    // found, patch_of() is not called.
    if (!library.find(hash, row) || !library.patch_of(row.id, patch)) {
        err += "morvane-patch: no sound " + hash_word + " in the library\n";
        return failed;
    }
    const output_kind kind = output_kind_of(target);
    // Has to come before patch_bytes(), which has no bank form.
    if (kind == output_kind::bank) {
        report(err, target, "a sound is written as a patch file, not a bank");
        return failed;
    }
    const std::string bytes = patch_bytes(patch, kind);
    std::string error;
    if (!write_atomically(target, bytes.data(), bytes.size(), error)) {
        report(err, target, error);
        return failed;
    }
    out += "wrote " + target + " (" + row.name + ")\n";
    return ok;
}

int stats(patch_library& library, std::string& out, std::string& err)
{
    library_stats_t s;
    if (!library.stats(s)) {
        err += "morvane-patch: " + library.last_error() + "\n";
        return failed;
    }
    // Labels are padded to 13 characters so that the values line up; a new line needs the same
    // width.
    out += "library      " + library.path() + "\n";
    out += "sounds       " + thousands(s.sounds) + "\n";
    out += "appearances  " + thousands(s.appearances) + "\n";
    out += "backups      " + thousands(s.backups) + "\n";
    out += "file size    " + thousands(s.file_bytes) + " bytes\n";
    return ok;
}

} // namespace

// Checks the subcommand and its operands completely before opening the library, so a usage mistake
// is reported without touching the library file.
int library(const std::vector<std::string>& operands, const std::string& path, bool json, std::string& out,
            std::string& err)
{
    const std::string sub = operands.empty() ? "" : operands[0];
    // With no operands, begin() + 1 would lie past the end, so the range starts at end() and is
    // empty.
    const std::vector<std::string> rest(operands.empty() ? operands.end() : operands.begin() + 1, operands.end());
    const auto usage = [&](const std::string& what) {
        err += "morvane-patch: " + what + " (see morvane-patch --help)\n";
        return failed;
    };
    // run() lets --json through for every library command; this narrows it to search.
    if (json && sub != "search")
        return usage("--json belongs to info and library search");
    if (sub == "add" && rest.empty())
        return usage("library add needs files or folders");
    if (sub == "search" && rest.empty())
        return usage("library search needs words");
    if (sub == "export" && rest.size() != 2)
        return usage("library export needs HASH OUT");
    if (sub == "stats" && !rest.empty())
        return usage("library stats takes no arguments");
    // After this test only the four known names are left, which is why the last return can call
    // stats() without a check. A new subcommand has to be added here as well as below.
    if (sub != "add" && sub != "search" && sub != "export" && sub != "stats")
        return usage(sub.empty() ? "library needs add, search, export or stats" : "unknown library command \"" + sub + "\"");
    patch_library library;
    if (!open_library(library, path, err))
        return failed;
    if (sub == "add")
        return add(library, rest, out, err);
    if (sub == "search")
        return search(library, rest, json, out, err);
    if (sub == "export")
        return export_sound(library, rest[0], rest[1], out, err);
    return stats(library, out, err);
}

} // namespace morvane_patch
