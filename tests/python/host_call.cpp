// Calls plug-ins through our host for the Python tests, one call per request on stdin:
//
//   <plugin> <number of inputs> <number of outputs>
//   <rows> <cols> <rows * cols values, column-major>    (one line per input)
//   text <characters>                                    (a char array input)
//
// and answers with one "warning <identifier> <text>" line per warning the call gave, then each
// output with "ok <rows> <cols> <values>" on one line, or the call with one
// "error <identifier> <message>" line. Values are C hex floats (%a), so every bit crosses. Usage:
// host_call <plug-in directory>.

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
    int count = 0, nlhs = 1;
    while (std::cin >> name >> count >> nlhs) {
        std::vector<host::Array> inputs;
        for (int i = 0; i < count; ++i) {
            std::string first;
            std::cin >> first;
            if (first == "text") {
                std::string text;
                std::cin >> text;
                inputs.push_back(host::Array::text(text));
                continue;
            }
            std::size_t rows = std::stoull(first), cols = 0;
            std::cin >> cols;
            std::vector<double> values(rows * cols);
            for (double& v : values) v = read_value(std::cin);
            inputs.push_back(host::Array::matrix(rows, cols, values));
        }
        std::vector<const mxArray*> pointers;
        for (const host::Array& a : inputs) pointers.push_back(a);
        try {
            const std::vector<host::Array> outputs = host::call_outputs(name, pointers, nlhs);
            for (const host::HostWarning& w : host::warnings_of_last_call())
                std::printf("warning %s %s\n", w.identifier.c_str(), w.text.c_str());
            for (const host::Array& out : outputs) {
                std::printf("ok %zu %zu", out.rows(), out.cols());
                for (double v : out.values()) std::printf(" %a", v);
                std::printf("\n");
            }
        } catch (const host::PluginError& e) {
            std::printf("error %s %s\n", e.identifier().empty() ? "-" : e.identifier().c_str(),
                        e.what());
        }
        std::fflush(stdout);
    }
    return 0;
}
