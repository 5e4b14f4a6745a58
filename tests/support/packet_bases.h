// Every basis of a packet tree, enumerated (and random ones of a quadtree): the tests of the table
// synthesis plug-ins rebuild the signal or the image from each, and the tests of the best-basis
// search take the least cost over them. Header only.
#pragma once

#include <random>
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

// A subband of a two-dimensional table: level d, block row i, block column j, from 0.
struct Subband {
    int d, i, j;
    bool operator==(const Subband&) const = default;
};
// A basis of a quadtree as its subbands.
using QuadBasis = std::vector<Subband>;

// Every basis under subband (i, j) of level d down to level D: the subband alone, or a basis under
// each of its four children (2i + a, 2j + b). quad_bases(0, 0, 0, 2) has 1 + 2^4 = 17.
inline std::vector<QuadBasis> quad_bases(int d, int i, int j, int D)
{
    std::vector<QuadBasis> all = {{{d, i, j}}};
    if (d == D) return all;
    std::vector<QuadBasis> partial = {{}};
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            std::vector<QuadBasis> longer;
            for (const QuadBasis& p : partial)
                for (const QuadBasis& q : quad_bases(d + 1, 2 * i + a, 2 * j + b, D)) {
                    QuadBasis both = p;
                    both.insert(both.end(), q.begin(), q.end());
                    longer.push_back(both);
                }
            partial = longer;
        }
    all.insert(all.end(), partial.begin(), partial.end());
    return all;
}

// A random basis under subband (i, j) of level d: each subband above level D split with
// probability one half, appended to basis.
inline void random_quad_basis(int d, int i, int j, int D, std::mt19937& rng, QuadBasis& basis)
{
    if (d == D || rng() % 2 == 0) {
        basis.push_back({d, i, j});
        return;
    }
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) random_quad_basis(d + 1, 2 * i + a, 2 * j + b, D, rng, basis);
}

}  // namespace testing_support
