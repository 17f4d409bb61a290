// Command line: options, dispatch and the help text.
#include "tools/patch_tool/tool.h"

#include "tools/patch_tool/commands.h"

#include "library/library.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <random>

namespace morvane_patch {

namespace {

// The defaults and sizes here are plain text: 100 and 0.3 repeat the values in options_t and have
// to be changed together with them.
const char* const help_text =
    "Usage: morvane-patch COMMAND [OPTIONS] ARGUMENTS\n"
    "Shows, compares, converts, splits, merges, draws and varies patch and bank files of the Morvane.\n"
    "\n"
    "Commands:\n"
    "  info [--json] FILE...          kind, name, colour, load estimate, slots and mappings of\n"
    "                                 patch files; the places of bank files\n"
    "  diff A B                       what differs between two patches (or two banks), parameter\n"
    "                                 by parameter; exit status 0 when equal, 1 when different\n"
    "  convert IN OUT                 writes IN in the form OUT's ending asks for\n"
    "  split [--all] BANK DIR         one patch file per place of BANK, named by place and name;\n"
    "                                 places holding the default patch only with --all\n"
    "  merge OUT.morvane-bank FILE...\n"
    "                                 a bank of the patch files in place order; PLACE=FILE puts a\n"
    "                                 file at PLACE (1..200), as does a name starting with the place\n"
    "                                 split writes (\"003 Bass.morvane-patch\"); places not given hold\n"
    "                                 the default patch\n"
    "  random [--seed N] [--max-load P] OUT\n"
    "                                 a random patch of at most P percent load (default 100; a low\n"
    "                                 limit drops modulators, effects and the second oscillator);\n"
    "                                 the same seed gives the same patch, without one a seed is\n"
    "                                 drawn and printed\n"
    "  mutate [--strength S] [--seed N] IN OUT\n"
    "                                 a variation of the patch IN: each parameter changes with a\n"
    "                                 chance and by a step that grow with S (0..1, default 0.3);\n"
    "                                 volume, tuning, colour, module types and name stay; the same\n"
    "                                 seed gives the same patch, without one a seed is drawn and printed\n"
    "  morph A B --at T OUT           the way from patch A (T = 0) to patch B (T = 1): continuous\n"
    "                                 values in between, everything else from the nearer patch\n"
    "\n"
    "The patch library (the editor's, safe to use while the editor runs):\n"
    "  library add PATH...            adds every patch of the files, and of the patch, SysEx and\n"
    "                                 bank files below the folders\n"
    "  library search [--json] WORDS...\n"
    "                                 the sounds whose names, tags, comment or module types hold\n"
    "                                 every word (the last as a prefix): name, colour, load, hash\n"
    "  library export HASH OUT        writes the sound HASH (as search shows it) as a patch file\n"
    "  library stats                  sounds, appearances, bank backups and the file's size\n"
    "\n"
    "File forms, read by content and written by the ending of the name:\n"
    "  .morvane-patch, .syx           patch file (the patch as SysEx messages)\n"
    "  .morvane-bank                  bank file (200 patches)\n"
    "  any other ending               bare patch block (1024 bytes)\n"
    "\n"
    "Options:\n"
    "  --json      machine-readable output of info and library search\n"
    "  --library PATH\n"
    "              the library file (default: $MORVANE_LIBRARY, else\n"
    "              $XDG_DATA_HOME/Morvane Editor/library.sqlite3)\n"
    "  -h, --help  this text\n"
    "\n"
    "Exit status: 0 done, 1 the patches differ (diff), 2 bad input or usage; a file that cannot\n"
    "be read gets one line on standard error and no output file is left half written.\n"
    "\n"
    "Examples:\n"
    "  morvane-patch info Lead.morvane-patch\n"
    "  morvane-patch diff Old.morvane-patch New.morvane-patch\n"
    "  morvane-patch split Backup.morvane-bank patches\n"
    "  morvane-patch merge Live.morvane-bank Pad.morvane-patch 10=Bass.syx\n"
    "  morvane-patch random --seed 42 --max-load 70 Surprise.morvane-patch\n"
    "  morvane-patch mutate --strength 0.2 --seed 7 Lead.morvane-patch Lead-7.morvane-patch\n"
    "  morvane-patch morph Pad.morvane-patch Bell.morvane-patch --at 0.25 Between.morvane-patch\n"
    "  morvane-patch library add ~/Patches Backup.morvane-bank\n"
    "  morvane-patch library search bow pad\n";

// What parse_options() found, before it is known whether it suits the command. The has_ flags tell
// a given value from a default, so run() can refuse an option that does not belong even when its
// value equals the default. `json` and `all` need no such flag, since they are false unless given.
struct options_t
{
    bool json = false;
    bool all = false;
    bool help = false;
    bool has_seed = false;
    uint64_t seed = 0;
    bool has_max_load = false;
    float max_load = 100.0f;
    bool has_strength = false;
    float strength = 0.3f;
    bool has_at = false;
    float at = 0.0f;
    bool has_library = false;
    std::string library;
    std::vector<std::string> words; // the command and its arguments
};

// Returns failed so that a caller can report and leave in one statement.
int usage(std::string& err, const std::string& what)
{
    err += "morvane-patch: " + what + " (see morvane-patch --help)\n";
    return failed;
}

// A decimal number with a point, whatever the locale ("30.5", "70").
bool parse_number(const std::string& text, double& value)
{
    // The whole text must be used up: "70%" stops at the percent sign and is refused. The fixed
    // format takes no exponent, so "1e2" is refused too. Range checks are left to the caller.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return !text.empty() && error == std::errc() && stop == end;
}

// Options may stand before, between or after the words, and a repeated option replaces the earlier
// value. Stops at the first mistake with `error` set; `options` may then be partly filled.
bool parse_options(const std::vector<std::string>& args, options_t& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it again. The value is taken even if it starts with a dash: "--at -1" fails the
        // range check and is not called an unknown option. `a` still refers to the option itself,
        // so later messages name it correctly.
        const auto value = [&](std::string& text) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            text = args[++i];
            return true;
        };
        std::string text;
        if (a == "--json") {
            options.json = true;
        } else if (a == "--all") {
            options.all = true;
        } else if (a == "-h" || a == "--help") {
            options.help = true;
        } else if (a == "--seed") {
            char* end = nullptr;
            if (!value(text))
                return false;
            // strtoull() reports overflow through errno and does not clear it on success, so an
            // old error would otherwise refuse a good seed.
            errno = 0;
            options.seed = std::strtoull(text.c_str(), &end, 10);
            // Each test catches something strtoull() lets pass: empty text gives 0, "-1" wraps to
            // 18446744073709551615, a number beyond 64 bits sets errno, and "12x" stops at the x.
            if (text.empty() || text[0] == '-' || errno != 0 || *end != 0) {
                error = "--seed takes a whole number, not \"" + text + "\"";
                return false;
            }
            options.has_seed = true;
        } else if (a == "--max-load") {
            double load = 0;
            if (!value(text))
                return false;
            // The range is written as a negated test so that NaN, for which every comparison is
            // false, is refused as well.
            if (!parse_number(text, load) || !(load > 0 && load <= 1000)) {
                error = "--max-load takes a percentage above 0, not \"" + text + "\"";
                return false;
            }
            options.max_load = float(load);
            options.has_max_load = true;
        } else if (a == "--strength" || a == "--at") {
            double amount = 0;
            if (!value(text))
                return false;
            // Both ends are allowed: 0 and 1 are valid for either option. The negated form refuses
            // NaN here too.
            if (!parse_number(text, amount) || !(amount >= 0 && amount <= 1)) {
                error = a + " takes a number from 0 to 1, not \"" + text + "\"";
                return false;
            }
            (a == "--at" ? options.at : options.strength) = float(amount);
            (a == "--at" ? options.has_at : options.has_strength) = true;
        } else if (a == "--library") {
            if (!value(options.library))
                return false;
            // The flag decides in run() whether the environment is asked for the path, so it is
            // set only once a value was there.
            options.has_library = true;
        } else if (a.size() > 1 && a[0] == '-') {
            // Applies to anything longer than a single dash, including a plain "--". A file whose
            // name starts with a dash has to be given with a folder, as in "./-x.syx".
            error = "unknown option " + a;
            return false;
        } else {
            // The order is kept because run() takes the first word as the command and the rest as
            // its operands. A single "-" ends up here as an ordinary word.
            options.words.push_back(a);
        }
    }
    return true;
}

} // namespace

// The one form for a problem with a file: program, file, reason. The reason must therefore not
// contain the path again.
void report(std::string& err, const std::string& file, const std::string& error)
{
    err += "morvane-patch: " + file + ": " + error + "\n";
}

// Joins load(), whose reasons leave out the path, with report(), which adds it. Commands can
// return failed directly when this is false, since the message has been written.
bool load_or_report(const std::string& path, loaded_t& out, std::string& err)
{
    std::string error;
    if (load(path, out, error))
        return true;
    report(err, path, error);
    return false;
}

// Parses the options, checks that each belongs to the command, then calls the command and returns
// its exit status. Nothing is printed here: results gather in `out` and messages in `err`, and the
// caller writes them.
int run(const std::vector<std::string>& args, std::string& out, std::string& err)
{
    options_t options;
    std::string error;
    if (!parse_options(args, options, error))
        return usage(err, error);
    // Comes before the checks on the command, so --help works alone and beside an incomplete
    // command. A mistake in the options themselves is still reported first.
    if (options.help) {
        out += help_text;
        return ok;
    }
    if (options.words.empty())
        return usage(err, "no command given");
    const std::string command = options.words[0];
    // The check for an empty list above makes begin() + 1 valid; without operands the result is
    // empty.
    const std::vector<std::string> operands(options.words.begin() + 1, options.words.end());
    const auto count = [&](size_t n) { return operands.size() == n; };
    // From here to the test of --at, an option that the command would not use is refused instead
    // of being ignored, so a user does not take it to have had an effect. A new option needs its
    // own test here.
    if (options.json && command != "info" && command != "library")
        return usage(err, "--json belongs to info and library search");
    if (options.has_library && command != "library")
        return usage(err, "--library belongs to library");
    if (options.all && command != "split")
        return usage(err, "--all belongs to split");
    if (options.has_seed && command != "random" && command != "mutate")
        return usage(err, "--seed belongs to random and mutate");
    if (options.has_max_load && command != "random")
        return usage(err, "--max-load belongs to random");
    if (options.has_strength && command != "mutate")
        return usage(err, "--strength belongs to mutate");
    // One comparison covers two mistakes: --at with another command, and morph without --at. The
    // message is chosen by which of the two it is.
    if (options.has_at != (command == "morph"))
        return usage(err, options.has_at ? "--at belongs to morph" : "morph needs --at T");
    // Without --seed a seed is drawn and told, so that the result can be made again.
    const auto seed = [&] {
        // Two draws make up the 64 bits, the first shifted into the upper half. Each call without
        // --seed draws again, so a command should call this once. It is called only after the
        // operand count has matched, so a usage error prints no seed.
        if (!options.has_seed) {
            options.seed = (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
            out += "seed " + std::to_string(options.seed) + "\n";
        }
        return options.seed;
    };

    // The library command checks its own operands. The environment is asked for a path only when
    // --library was not given.
    if (command == "library")
        return library(operands, options.has_library ? options.library : morvane_library::library_path_from_environment(),
                       options.json, out, err);
    // Each line from here tests the name together with the number of operands. A known command
    // with the wrong number matches none of them and falls through to the message further down.
    if (command == "info" && !operands.empty())
        return info(operands, options.json, out, err);
    if (command == "diff" && count(2))
        return diff(operands[0], operands[1], out, err);
    if (command == "convert" && count(2))
        return convert(operands[0], operands[1], out, err);
    if (command == "split" && count(2))
        return split(operands[0], operands[1], options.all, out, err);
    // Needs the output name and at least one file; the first operand is the output and the others
    // are passed on in their given order.
    if (command == "merge" && operands.size() >= 2)
        return merge(operands[0], {operands.begin() + 1, operands.end()}, out, err);
    if (command == "random" && count(1))
        return random(seed(), options.max_load, operands[0], out, err);
    // The operands are IN and then OUT, with the strength and the seed passed between them.
    if (command == "mutate" && count(2))
        return mutate(operands[0], options.strength, seed(), operands[1], out, err);
    if (command == "morph" && count(3))
        return morph(operands[0], operands[1], options.at, operands[2], out, err);
    // Only reached when the operand count was wrong. A new command must be listed here too, or a
    // wrong count would be reported as an unknown command.
    if (command == "info" || command == "diff" || command == "convert" || command == "split" || command == "merge"
        || command == "random" || command == "mutate" || command == "morph")
        return usage(err, "wrong number of arguments for " + command);
    return usage(err, "unknown command \"" + command + "\"");
}

} // namespace morvane_patch
