// The filter bank: the C++ header against the data files the Octave functions read, the
// defining properties of every filter to rounding, the names, and round trips through the
// plug-ins.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "filters/filter_bank.h"
#include "host/inprocess_host.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::random_signal;
using Vec = std::vector<double>;

Vec vec(std::span<const double> s) { return {s.begin(), s.end()}; }

// ---------------------------------------------------------------------------------------------
// The text files, read independently of the header.

struct TextBank {
    std::vector<std::string> names;                // in file order
    std::map<std::string, std::vector<Vec>> taps;  // one row for orthonormal, h and f for pairs
    std::map<std::string, std::string> aliases;    // alias -> name
};

TextBank read_text(const char* path)
{
    TextBank bank;
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, second;
        words >> name >> second;
        if (second == "=") {
            words >> bank.aliases[name];
            continue;
        }
        Vec taps;
        if (second != "h" && second != "f") taps.push_back(std::stod(second));
        for (std::string v; words >> v;) taps.push_back(std::stod(v));
        if (bank.taps.find(name) == bank.taps.end()) bank.names.push_back(name);
        bank.taps[name].push_back(taps);
    }
    return bank;
}

TEST(DataFiles, HeaderHoldsTheTapsOfTheTextFiles)
{
    const TextBank ortho = read_text(MULTISCALE_ORTHONORMAL_FILE);
    const std::vector<std::string_view> names = filters::orthonormal_filter_names();
    ASSERT_EQ(std::vector<std::string>(names.begin(), names.end()), ortho.names);
    for (const std::string& name : ortho.names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(BitIdentical(vec(filters::orthonormal_filter(name)), ortho.taps.at(name)[0]));
    }
    EXPECT_EQ(ortho.aliases.size(), ortho.names.size());
    for (const auto& [alias, name] : ortho.aliases) {
        SCOPED_TRACE(alias);
        EXPECT_EQ(filters::orthonormal_filter(alias).data(),
                  filters::orthonormal_filter(name).data());
    }

    const TextBank bior = read_text(MULTISCALE_BIORTHOGONAL_FILE);
    const std::vector<std::string_view> pairs = filters::biorthogonal_filter_names();
    ASSERT_EQ(std::vector<std::string>(pairs.begin(), pairs.end()), bior.names);
    for (const std::string& name : bior.names) {
        SCOPED_TRACE(name);
        const auto pair = filters::biorthogonal_filter(name);
        ASSERT_EQ(bior.taps.at(name).size(), 2u);  // the h line, then the f line
        EXPECT_TRUE(BitIdentical(vec(pair.analysis), bior.taps.at(name)[0]));
        EXPECT_TRUE(BitIdentical(vec(pair.dual), bior.taps.at(name)[1]));
    }
}

// ---------------------------------------------------------------------------------------------
// Sums of products to twice the working precision (Ogita, Rump and Oishi's Dot2), so that what
// is measured is the rounding of the stored taps, not that of the test's arithmetic.

struct Pair {
    double value, error;
};
Pair two_sum(double a, double b)
{
    const double s = a + b, z = s - a;
    return {s, (a - (s - z)) + (b - z)};
}
Pair two_product(double a, double b)  // Dekker's split; the build never contracts to fma
{
    const double p = a * b, c = 134217729.0;  // 2^27 + 1
    const double a1 = c * a - (c * a - a), a2 = a - a1;
    const double b1 = c * b - (c * b - b), b2 = b - b1;
    return {p, a2 * b2 - (((p - a1 * b1) - a2 * b1) - a1 * b2)};
}
// The sum as an unevaluated pair value + error, so that its distance from a target near it is
// not rounded to the ulp of the target.
Pair accurate_dot(const Vec& a, const Vec& b)
{
    double s = 0.0, e = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Pair p = two_product(a[i], b[i]), t = two_sum(s, p.value);
        s = t.value;
        e += t.error + p.error;
    }
    return {s, e};
}

// |sum - target| for a target given as value + error (Sterbenz: s - target.value is exact).
double distance(Pair sum, Pair target)
{
    return std::abs((sum.value - target.value) + (sum.error - target.error));
}
const Pair kOne = {1.0, 0.0}, kZero = {0.0, 0.0};
const Pair kSqrt2 = {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54};  // sqrt(2) to 106 bits

// Each stored tap is within half an ulp of the exact value, so every identity that is exact for
// the exact taps holds for the stored ones to about one ulp of 1.
constexpr double kTapRounding = 2e-16;

// sum_j a[ca + j] b[cb + j + shift] over the overlap.
Pair shifted_dot(const Vec& a, int ca, const Vec& b, int cb, int shift)
{
    Vec x, y;
    for (int j = -ca; j < static_cast<int>(a.size()) - ca; ++j) {
        const int k = cb + j + shift;
        if (k < 0 || k >= static_cast<int>(b.size())) continue;
        x.push_back(a[ca + j]);
        y.push_back(b[k]);
    }
    return accurate_dot(x, y);
}

// |sum_k s_k (k - c)^p v[k]| relative to sum_k |(k - c)^p v[k]|, s_k = (-1)^k when alternating:
// rounding noise (about 1e-16) for a vanishing moment, far above it for the first that is not.
double relative_moment(const Vec& v, double c, int p, bool alternating)
{
    double sum = 0.0, size = 0.0;
    for (std::size_t k = 0; k < v.size(); ++k) {
        const double term = std::pow(static_cast<double>(k) - c, p) * v[k];
        sum += (alternating && k % 2 ? -term : term);
        size += std::abs(term);
    }
    return std::abs(sum) / size;
}
constexpr double kVanished = 1e-15;  // rounding of terms up to 20^40 relative to their sum
// The smallest first non-vanishing moment is 2.3e-13 (db38), a thousand times the rounding.
constexpr double kNotVanished = 1e-13;

// p = 0 .. count-1 vanish (p = 1 .. count-1 when not alternating), p = count does not.
void expect_vanishing_moments(const Vec& v, double c, int count, bool alternating)
{
    for (int p = 0; p < count; ++p) {
        if (!alternating && p == 0) continue;
        EXPECT_LT(relative_moment(v, c, p, alternating), kVanished) << "moment " << p;
    }
    EXPECT_GT(relative_moment(v, c, count, alternating), kNotVanished) << "moment " << count;
}

// ---------------------------------------------------------------------------------------------

int number_in(std::string_view name, std::string_view prefix)
{
    return std::stoi(std::string(name.substr(prefix.size())));
}

// The discrete Meyer filter is a table of 62 taps, orthonormal only to this.
constexpr double kMeyerOrthonormality = 2.5e-3;

TEST(Orthonormal, EvenShiftsAndSumToRounding)
{
    double worst = 0.0;
    for (std::string_view name : filters::orthonormal_filter_names()) {
        SCOPED_TRACE(std::string(name));
        const Vec h = vec(filters::orthonormal_filter(name));
        const double allowed = name == "meyer62" ? kMeyerOrthonormality : kTapRounding;
        for (int shift = 0; shift < static_cast<int>(h.size()); shift += 2) {
            const double error =
                distance(shifted_dot(h, 0, h, 0, shift), shift == 0 ? kOne : kZero);
            EXPECT_LE(error, allowed) << "shift " << shift;
            if (name == "meyer62") continue;
            worst = std::max(worst, error);
        }
        EXPECT_LE(distance(accurate_dot(h, Vec(h.size(), 1.0)), kSqrt2), kTapRounding);
    }
    RecordProperty("worst_orthonormality_error", std::to_string(worst));
}

TEST(Orthonormal, VanishingMomentsOfEachFamily)
{
    for (std::string_view name : filters::orthonormal_filter_names()) {
        SCOPED_TRACE(std::string(name));
        const Vec h = vec(filters::orthonormal_filter(name));
        const int m = static_cast<int>(h.size());
        const double centre =
            (m - 1) / 2.0;  // any centre: the alternating moments vanish about all
        if (name == "haar") {
            expect_vanishing_moments(h, centre, 1, true);
        } else if (name.starts_with("daub")) {
            expect_vanishing_moments(h, centre, number_in(name, "daub") / 2, true);
        } else if (name.starts_with("symmlet")) {
            expect_vanishing_moments(h, centre, number_in(name, "symmlet") / 2, true);
        } else if (name.starts_with("coiflet")) {
            // The wavelet has m/3 vanishing moments, the scaling function moments 1 .. m/3 vanish
            // about tap m/3 (and about no other tap: the first moment fixes it).
            expect_vanishing_moments(h, centre, m / 3, true);
            expect_vanishing_moments(h, m / 3, m / 3 + 1, false);
            EXPECT_GT(relative_moment(h, m / 3 + 1, 1, false), kNotVanished);
        } else if (name == "meyer62") {
            // symmetric about tap 30, the last tap zero: no moments to count
            EXPECT_TRUE(BitIdentical(Vec(h.begin(), h.begin() + 61), Vec(h.rend() - 61, h.rend())));
            EXPECT_EQ(h[61], 0.0);
        } else {
            ADD_FAILURE() << "a family this test does not know";
        }
    }
}

TEST(Biorthogonal, CentredShiftsSymmetryAndMoments)
{
    for (std::string_view name : filters::biorthogonal_filter_names()) {
        SCOPED_TRACE(std::string(name));
        const auto pair = filters::biorthogonal_filter(name);
        const Vec h = vec(pair.analysis), f = vec(pair.dual);
        ASSERT_EQ(h.size() % 2, 1u);
        ASSERT_EQ(f.size() % 2, 1u);
        const int ch = static_cast<int>(h.size()) / 2, cf = static_cast<int>(f.size()) / 2;
        const int reach = static_cast<int>(h.size() + f.size());
        for (int shift = -reach; shift <= reach; shift += 2)
            EXPECT_LE(distance(shifted_dot(h, ch, f, cf, shift), shift == 0 ? kOne : kZero),
                      kTapRounding)
                << "shift " << shift;
        EXPECT_TRUE(BitIdentical(h, Vec(h.rbegin(), h.rend())));
        EXPECT_TRUE(BitIdentical(f, Vec(f.rbegin(), f.rend())));
        EXPECT_LE(distance(accurate_dot(h, Vec(h.size(), 1.0)), kSqrt2), kTapRounding);
        EXPECT_LE(distance(accurate_dot(f, Vec(f.size(), 1.0)), kSqrt2), kTapRounding);
        // "biorA.B": f has A zeros at pi, so the analysis high-pass filter built from it has A
        // vanishing moments; h has B, and so the synthesis high-pass filter. bior5.5 names a
        // table: h has 4 zeros, f 6. "rbioA.B" is biorA.B with h and f swapped.
        const bool reversed = name.starts_with("rbio");
        const std::string text(name.substr(4));
        int a = std::stoi(text.substr(0, text.find('.'))),
            b = std::stoi(text.substr(text.find('.') + 1));
        if (text == "5.5") a = 6, b = 4;
        expect_vanishing_moments(reversed ? h : f, reversed ? ch : cf, a, true);
        expect_vanishing_moments(reversed ? f : h, reversed ? cf : ch, b, true);
        if (reversed) {
            const auto bior = filters::biorthogonal_filter("bior" + text);
            EXPECT_TRUE(BitIdentical(h, vec(bior.dual)));
            EXPECT_TRUE(BitIdentical(f, vec(bior.analysis)));
        }
    }
}

TEST(Lookup, AliasesCountVanishingMomentsAndNoNameMeansTwoFilters)
{
    struct AliasCase {
        const char* alias;
        const char* name;
    };
    // db32, sym2, sym3 and coif6 among them: names PyWavelets has that a shorter bank lacked
    const AliasCase cases[] = {
        {"db1", "haar"},        {"db2", "daub4"},         {"db20", "daub40"},
        {"db21", "daub42"},     {"db32", "daub64"},       {"db38", "daub76"},
        {"sym2", "symmlet4"},   {"sym3", "symmlet6"},     {"sym4", "symmlet8"},
        {"sym20", "symmlet40"}, {"coif1", "coiflet6"},    {"coif5", "coiflet30"},
        {"coif6", "coiflet36"}, {"coif17", "coiflet102"}, {"dmey", "meyer62"}};
    for (const AliasCase& c : cases) {
        SCOPED_TRACE(c.alias);
        EXPECT_FALSE(filters::orthonormal_filter(c.name).empty());
        EXPECT_EQ(filters::orthonormal_filter(c.alias).data(),
                  filters::orthonormal_filter(c.name).data());
    }
    // An unknown name throws what orthonormal_filter.m and biorthogonal_filter.m say: the name,
    // then every name (and alias) there is.
    for (const char* unknown : {"", "daub2", "daub78", "daub5", "db39", "db0", "symmlet2", "sym1",
                                "sym21", "coif18", "coiflet108", "Haar", "meyer", "bior4.4"}) {
        SCOPED_TRACE(unknown);
        try {
            filters::orthonormal_filter(unknown);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()).rfind("orthonormal_filter: no filter named '" +
                                                      std::string(unknown) +
                                                      "'; the filters are haar, daub4, ",
                                                  0),
                      0u)
                << e.what();
            EXPECT_NE(
                std::string(e.what()).find(", coiflet102, meyer62; their aliases are db1, db2, "),
                std::string::npos)
                << e.what();
            EXPECT_EQ(std::string(e.what()).substr(std::string(e.what()).size() - 14),
                      ", coif17, dmey");
        }
    }
    for (const char* unknown :
         {"", "bior3.3", "bior1.1", "rbio3.3", "rbior2.2", "daub4", "bior4.4 "}) {
        SCOPED_TRACE(unknown);
        try {
            filters::biorthogonal_filter(unknown);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "biorthogonal_filter: no filter pair named '" +
                                                 std::string(unknown) +
                                                 "'; the pairs are bior2.2, bior2.4, bior2.6, "
                                                 "bior2.8, bior4.4, bior5.5, bior6.8, rbio2.2, "
                                                 "rbio2.4, rbio2.6, rbio2.8, rbio4.4, rbio5.5, "
                                                 "rbio6.8");
        }
    }

    std::set<std::string_view> seen;
    for (const filters::taps::Orthonormal& f : filters::taps::orthonormal) {
        EXPECT_TRUE(seen.insert(f.name).second) << f.name;
        EXPECT_TRUE(seen.insert(f.alias).second) << f.alias;
    }
    for (std::string_view name : filters::biorthogonal_filter_names())
        EXPECT_TRUE(seen.insert(name).second) << name;
}

// ---------------------------------------------------------------------------------------------
// Through the plug-ins: every filter of the bank reconstructs, also when it is longer than the
// coarsest segments and wraps around them several times.

constexpr double kRoundTrip = 1e-13;  // a few ulps per stage, seven stages
// The Meyer table is orthonormal to 2.2e-3 only; each stage's error is of that order.
constexpr double kMeyerRoundTrip = 5e-2;

TEST(RoundTrip, OrthonormalThroughThePlugins)
{
    for (std::string_view name : filters::orthonormal_filter_names()) {
        const Vec h = vec(filters::orthonormal_filter(name));
        const double allowed = name == "meyer62" ? kMeyerRoundTrip : kRoundTrip;
        for (int J : {1, 4, 7}) {
            const Vec x = random_signal(1 << J, J);
            for (int L : {0, J / 2, J - 1}) {
                SCOPED_TRACE(std::string(name) + " J=" + std::to_string(J) +
                             " L=" + std::to_string(L));
                const Array wc =
                    host::call("ortho_decompose", {Array::row(x), Array::scalar(L), Array::row(h)});
                const Array back =
                    host::call("ortho_reconstruct", {wc, Array::scalar(L), Array::row(h)});
                EXPECT_TRUE(Near(back.values(), x, allowed));
            }
        }
    }
}

TEST(RoundTrip, BiorthogonalThroughThePlugins)
{
    for (std::string_view name : filters::biorthogonal_filter_names()) {
        const auto pair = filters::biorthogonal_filter(name);
        const Array h = Array::row(vec(pair.analysis)), f = Array::row(vec(pair.dual));
        for (int J : {1, 4, 7}) {
            const int n = 1 << J;
            const Vec x = random_signal(2 * n, 30 + J);
            for (int L = 0; L < J; ++L) {
                SCOPED_TRACE(std::string(name) + " J=" + std::to_string(J) +
                             " L=" + std::to_string(L));
                const Array matrix = Array::matrix(n, 2, x);
                const Array wc =
                    host::call("symmetric_decompose", {matrix, Array::scalar(L), h, f});
                const Array back =
                    host::call("symmetric_reconstruct", {wc, Array::scalar(L), h, f});
                EXPECT_TRUE(Near(back.values(), x, kRoundTrip));
            }
        }
    }
}

}  // namespace
