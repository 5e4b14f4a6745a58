// Calls plug-ins through our host for the Python tests, one call per request on stdin:
//
//   <plugin> <number of inputs>
//   <rows> <cols> <rows * cols values, column-major>    (one line per input)
//
// and answers each with "ok <rows> <cols> <values>" or "error <message>" on one line. Values
// are C hex floats (%a), so every bit crosses. Usage: host_call <plug-in directory>.

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/inprocess_host.h"

namespace {

double read_value(std::istream& in)
{
    std::string word;
    in >> word;
    return std::strtod(word.c_str(), nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: host_call <plug-in directory>\n";
        return 2;
    }
    host::set_plugin_dir(argv[1]);
    std::string name;
    int count = 0;
    while (std::cin >> name >> count) {
        std::vector<host::Array> inputs;
        for (int i = 0; i < count; ++i) {
            std::size_t rows = 0, cols = 0;
            std::cin >> rows >> cols;
            std::vector<double> values(rows * cols);
            for (double& v : values) v = read_value(std::cin);
            inputs.push_back(host::Array::matrix(rows, cols, values));
        }
        std::vector<const mxArray*> pointers;
        for (const host::Array& a : inputs) pointers.push_back(a);
        try {
            const host::Array out = host::call(name, pointers);
            std::printf("ok %zu %zu", out.rows(), out.cols());
            for (double v : out.values()) std::printf(" %a", v);
            std::printf("\n");
        } catch (const host::PluginError& e) {
            std::printf("error %s\n", e.what());
        }
        std::fflush(stdout);
    }
    return 0;
}
