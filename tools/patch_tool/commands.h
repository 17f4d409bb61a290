#pragma once
// The tool's commands. Each returns an exit status (tool.h) and reports bad input on `err`.
#include "tools/patch_tool/files.h"
#include "tools/patch_tool/tool.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvane_patch {

// One line on `err`: "morvane-patch: <file>: <what is wrong>".
void report(std::string& err, const std::string& file, const std::string& error);
// load() that reports a refusal on `err`.
bool load_or_report(const std::string& path, loaded_t& out, std::string& err);

int info(const std::vector<std::string>& files, bool json, std::string& out, std::string& err);
int diff(const std::string& a, const std::string& b, std::string& out, std::string& err);
int convert(const std::string& in, const std::string& target, std::string& out, std::string& err);
int split(const std::string& bank, const std::string& folder, bool all, std::string& out, std::string& err);
// `files` are FILE or PLACE=FILE (places 1..200). A FILE whose name starts with the place number
// split writes ("003 Sim Bass.morvane-patch") takes that place; any other FILE takes the place
// after the previous.
int merge(const std::string& target, const std::vector<std::string>& files, std::string& out, std::string& err);
// Draws random patches from `seed` until one is at most `max_load` percent; when none is, the
// lightest draw loses modulators, effects and oscillators until it is.
int random(uint64_t seed, float max_load, const std::string& target, std::string& out, std::string& err);
// A mutant of the patch `in` at `strength` (0..1) under the default locks.
int mutate(const std::string& in, float strength, uint64_t seed, const std::string& target, std::string& out, std::string& err);
// The morph of patches `a` and `b` at `t` (0..1).
int morph(const std::string& a, const std::string& b, float t, const std::string& target, std::string& out, std::string& err);

// library add|search|export|stats on the library at `path`.
int library(const std::vector<std::string>& operands, const std::string& path, bool json, std::string& out,
            std::string& err);

} // namespace morvane_patch
