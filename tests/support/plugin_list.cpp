/*
 * Gathers plug-in names from two independent sources: the list recorded by the build, parsed line
 * by line, and the modules found in the directory set in the environment. A missing source throws
 * in both.
 */
#include "tests/support/plugin_list.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

std::vector<PluginEntry> plugin_list()
{
    std::ifstream file(MULTISCALE_PLUGIN_LIST);
    if (!file) throw std::runtime_error("cannot read " MULTISCALE_PLUGIN_LIST);
    std::vector<PluginEntry> entries;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        PluginEntry e;
        std::string rest;
        // Exactly five fields pass: the second extraction succeeds only if a sixth follows.
        // Trailing blanks are accepted, but a blank line throws.
        if (!(fields >> e.name >> e.family >> e.min_inputs >> e.max_inputs >> e.max_outputs) ||
            (fields >> rest))
            throw std::runtime_error("malformed line in " MULTISCALE_PLUGIN_LIST ": " + line);
        entries.push_back(e);
    }
    if (entries.empty()) throw std::runtime_error(MULTISCALE_PLUGIN_LIST " lists no plug-in");
    return entries;
}

std::vector<std::string> built_plugins()
{
    const char* dir = std::getenv("MULTISCALE_PLUGIN_DIR");
    if (dir == nullptr) throw std::runtime_error("MULTISCALE_PLUGIN_DIR is not set");
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        if (file.path().extension() == ".so") names.push_back(file.path().stem().string());
    }
    // Directory iteration has no specified order, so the sort makes the result repeatable. With no
    // modules the result is empty, not an error.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
