#pragma once
// morvane-patch: shows, compares, converts, splits, merges and draws patch and bank files.
#include <string>
#include <vector>

namespace morvane_patch {

// Exit statuses: 0 done (or equal for diff), 1 different (diff), 2 bad input or usage.
enum status : int { ok = 0, different = 1, failed = 2 };

// Runs one invocation (`args` without the program name); standard output and error go to `out`
// and `err`. Output files are written whole or not at all.
int run(const std::vector<std::string>& args, std::string& out, std::string& err);

} // namespace morvane_patch
