/*
 * Runs the tool on its arguments, then prints the collected texts and returns its status.
 */
#include "tools/patch_tool/tool.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string out, err;
    const int status = morvane_patch::run(args, out, err);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    // Output that cannot be flushed, as on a full disk, turns success into failed.
    return std::fflush(stdout) == 0 ? status : morvane_patch::failed;
}
