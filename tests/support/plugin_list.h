// The plug-ins the build made, as cmake/Plugin.cmake records them in plugin_list.txt: tests that
// must cover every plug-in take them from here, so a new add_plugin line is covered at once.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct PluginEntry {
    std::string name;
    std::string family;  // the folder of its gateway
    int min_inputs;
    int max_inputs;      // -1: no upper limit
    int max_outputs;     // 1 but for best_basis, which answers two
};

// Every line of the build's plugin_list.txt, in add_plugin order. Throws std::runtime_error when
// the file is missing, empty or holds a line that is not "<name> <family> <min> <max> <outputs>".
std::vector<PluginEntry> plugin_list();

// The names of the <name>.so modules in the directory our host loads plug-ins from
// ($MULTISCALE_PLUGIN_DIR), sorted.
std::vector<std::string> built_plugins();

}  // namespace testing_support
