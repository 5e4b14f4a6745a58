// Every basis of a packet tree, enumerated: the tests of the table synthesis plug-ins rebuild the
// signal from each, and the tests of the best-basis search take the least cost over them.
// Header only.
#pragma once

#include <set>
#include <utility>
#include <vector>

namespace testing_support {

// A basis as its blocks (level d, block b), blocks numbered from 0 within their level.
using Basis = std::set<std::pair<int, int>>;

// Every basis of the subtree under block b of level d, down to level D: the block alone, or a
// basis under each of its two children (2b and 2b + 1 of level d + 1). bases(0, 0, 3) has 26.
inline std::vector<Basis> bases(int d, int b, int D)
{
    std::vector<Basis> all = {{{d, b}}};
    if (d == D) return all;
    for (const Basis& left : bases(d + 1, 2 * b, D)) {
        for (const Basis& right : bases(d + 1, 2 * b + 1, D)) {
            Basis both = left;
            both.insert(right.begin(), right.end());
            all.push_back(both);
        }
    }
    return all;
}

}  // namespace testing_support
