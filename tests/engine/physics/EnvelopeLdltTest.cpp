#include "engine/physics/EnvelopeLdlt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace spanfall::test {
namespace {

// A dense copy of what was added, to check the solution against.
struct Dense {
    explicit Dense(int n) : n(n), a(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0) {}
    void Add(EnvelopeLdlt& f, int i, int j, double v) {
        f.Add(i, j, v);
        at(i, j) += v;
        if (i != j)
            at(j, i) += v;
    }
    double& at(int i, int j) {
        return a[static_cast<size_t>(i) * static_cast<size_t>(n) + static_cast<size_t>(j)];
    }
    std::vector<double> Times(const std::vector<double>& x) {
        std::vector<double> y(static_cast<size_t>(n), 0.0);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                y[static_cast<size_t>(i)] += at(i, j) * x[static_cast<size_t>(j)];
        return y;
    }
    int n;
    std::vector<double> a;
};

struct SystemCase {
    const char* name;
    int n;
    int last; // rows kept at the end
    std::function<void(EnvelopeLdlt&, Dense&)> build;
    int dependent;
};

// Rows of a chain of bodies, each coupled to its neighbours, numbered out of order so that the
// ordering has work to do.
void Chain(EnvelopeLdlt& f, Dense& d, int n) {
    auto id = [n](int k) { return (k * 7) % n; };
    for (int k = 0; k < n; ++k) {
        d.Add(f, id(k), id(k), 4.0);
        if (k + 1 < n)
            d.Add(f, id(k), id(k + 1), -1.5);
    }
}

// A 6 x 6 grid, like the rows of a truss two bays deep.
void Grid(EnvelopeLdlt& f, Dense& d) {
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            int i = r * 6 + c;
            d.Add(f, i, i, 5.0);
            if (c + 1 < 6)
                d.Add(f, i, i + 1, -1.0);
            if (r + 1 < 6)
                d.Add(f, i, i + 6, -1.0);
        }
}

// Rows 0 and 1 are the same constraint twice (J J^T of a repeated row): one of them adds
// nothing; row 2 couples to both.
void Repeated(EnvelopeLdlt& f, Dense& d) {
    d.Add(f, 0, 0, 2.0);
    d.Add(f, 1, 1, 2.0);
    d.Add(f, 0, 1, 2.0);
    d.Add(f, 2, 2, 3.0);
    d.Add(f, 0, 2, 1.0);
    d.Add(f, 1, 2, 1.0);
}

class EnvelopeLdltTest : public ::testing::TestWithParam<SystemCase> {};

TEST_P(EnvelopeLdltTest, SolvesTheSystemAndDropsOnlyDependentRows) {
    const SystemCase& c = GetParam();
    EnvelopeLdlt f;
    Dense d(c.n);
    f.Reset(c.n, c.n - c.last);
    c.build(f, d);
    f.Factor();
    EXPECT_EQ(f.DependentRows(), c.dependent);
    // A right-hand side the system can meet: A times a known vector.
    std::vector<double> known(static_cast<size_t>(c.n));
    for (int i = 0; i < c.n; ++i)
        known[static_cast<size_t>(i)] = std::sin(1.0 + i);
    std::vector<double> b = d.Times(known);
    std::vector<double> x = b;
    f.Solve(x);
    std::vector<double> back = d.Times(x);
    for (int i = 0; i < c.n; ++i)
        EXPECT_NEAR(back[static_cast<size_t>(i)], b[static_cast<size_t>(i)], 1e-9) << "row " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Systems, EnvelopeLdltTest,
    ::testing::Values(SystemCase{"Chain", 40, 0, [](EnvelopeLdlt& f, Dense& d) { Chain(f, d, 40); }, 0},
                      SystemCase{"ChainWithLastRows", 40, 5,
                                 [](EnvelopeLdlt& f, Dense& d) { Chain(f, d, 40); }, 0},
                      SystemCase{"Grid", 36, 0, Grid, 0}, SystemCase{"RepeatedRow", 3, 0, Repeated, 1},
                      SystemCase{"RepeatedRowLast", 3, 1, Repeated, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnvelopeLdltLeadingTest, TheLeadingRowsSolveTheirOwnSystem) {
    // Rows 0-2 a chain; rows 3-4 kept last and coupled to it.
    EnvelopeLdlt f;
    Dense whole(5);
    f.Reset(5, 3);
    for (int i = 0; i < 3; ++i)
        whole.Add(f, i, i, 4.0);
    whole.Add(f, 0, 1, -1.0);
    whole.Add(f, 1, 2, -1.0);
    whole.Add(f, 3, 3, 3.0);
    whole.Add(f, 4, 4, 3.0);
    whole.Add(f, 3, 0, 1.0);
    whole.Add(f, 4, 2, -0.5);
    f.Factor();
    std::vector<double> b = {1.0, -2.0, 0.5};
    std::vector<double> x = b;
    f.SolveLeading(x);
    // The leading system alone: [4 -1 0; -1 4 -1; 0 -1 4] x = b.
    EXPECT_NEAR(4 * x[0] - x[1], b[0], 1e-12);
    EXPECT_NEAR(-x[0] + 4 * x[1] - x[2], b[1], 1e-12);
    EXPECT_NEAR(-x[1] + 4 * x[2], b[2], 1e-12);
}

} // namespace
} // namespace spanfall::test
