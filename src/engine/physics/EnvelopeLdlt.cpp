/*
 * Factors a sparse symmetric matrix as L D L^T and solves with it, storing for each row only the
 * span from its first nonzero column to the diagonal. Calls go Reset, Add for the entries, Factor,
 * then any number of solves. Factor picks a row order that keeps those spans short, lays out the
 * storage and eliminates row by row; the solves translate between the caller's numbering and that
 * order. Orders are cached by sparsity pattern and survive Reset, so a repeated pattern skips the
 * ordering work.
 */
#include "engine/physics/EnvelopeLdlt.h"

#include <algorithm>

namespace spanfall {

namespace {
// Orders kept at most; a world with more structures than this orders some of them again.
constexpr size_t KEPT_ORDERS = 64;

// Four independent sums let the compiler use vector instructions without reordering floating-point
// additions itself; the tail of up to three terms goes into s0.
double Dot(const double* a, const double* b, int count) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        s0 += a[k] * b[k];
        s1 += a[k + 1] * b[k + 1];
        s2 += a[k + 2] * b[k + 2];
        s3 += a[k + 3] * b[k + 3];
    }
    for (; k < count; ++k)
        s0 += a[k] * b[k];
    return (s0 + s1) + (s2 + s3);
}
} // namespace

void EnvelopeLdlt::Reset(int rows, int lastRows) {
    n = rows;
    last = std::clamp(lastRows, 0, rows);
    entries.clear();
}

// Storing the larger index first makes (i, j) and (j, i) the same entry. Repeated pairs are kept
// apart here and summed in Factor.
void EnvelopeLdlt::Add(int i, int j, double value) {
    entries.push_back(i >= j ? Entry{i, j, value} : Entry{j, i, value});
}

// Hashes the sizes and the entry coordinates but not the values, so a system with new numbers and
// the same coupling finds its earlier order. The sequence of Add calls counts too.
uint64_t EnvelopeLdlt::Shape() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(static_cast<uint64_t>(n));
    mix(static_cast<uint64_t>(last));
    for (const Entry& e : entries)
        mix(static_cast<uint64_t>(e.i) << 32 | static_cast<uint64_t>(e.j));
    return h;
}

// Reverse Cuthill-McKee: breadth first from a far end of each connected part, neighbours by
// rising degree, the whole order reversed.
void EnvelopeLdlt::Order() {
    const uint64_t shape = Shape();
    auto known = orders.find(shape);
    if (known != orders.end() && static_cast<int>(known->second.size()) == n) {
        order = known->second;
        position.assign(n, 0);
        for (int p = 0; p < n; ++p)
            position[order[p]] = p;
        return;
    }
    std::vector<int> degree(n, 0);
    // Only couplings among the leading rows shape the order; the rows from last on keep their
    // place at the end whatever they couple to.
    auto ordered = [&](const Entry& e) { return e.i != e.j && e.i < last && e.j < last; };
    for (const Entry& e : entries)
        if (ordered(e)) {
            ++degree[e.i];
            ++degree[e.j];
        }
    std::vector<int> offset(n + 1, 0);
    for (int r = 0; r < n; ++r)
        offset[r + 1] = offset[r] + degree[r];
    std::vector<int> neighbours(offset[n]);
    std::vector<int> fill(offset.begin(), offset.end() - 1);
    for (const Entry& e : entries)
        if (ordered(e)) {
            neighbours[fill[e.i]++] = e.j;
            neighbours[fill[e.j]++] = e.i;
        }
    for (int r = 0; r < n; ++r) {
        auto b = neighbours.begin() + offset[r], en = neighbours.begin() + offset[r + 1];
        std::sort(b, en,
                  [&](int x, int y) { return degree[x] != degree[y] ? degree[x] < degree[y] : x < y; });
    }
    std::vector<int> level(n, -1);
    auto breadthFirst = [&](int root, std::vector<int>& visit) {
        visit.clear();
        visit.push_back(root);
        level[root] = 0;
        for (size_t k = 0; k < visit.size(); ++k) {
            int r = visit[k];
            for (int q = offset[r]; q < offset[r + 1]; ++q) {
                int s = neighbours[q];
                if (level[s] < 0) {
                    level[s] = level[r] + 1;
                    visit.push_back(s);
                }
            }
        }
    };
    order.clear();
    std::vector<int> visit;
    for (int r = 0; r < last; ++r) {
        if (level[r] >= 0)
            continue;
        breadthFirst(r, visit);
        int far = visit.back();
        // The first search only finds a far end; its levels must be wiped or the second search
        // would see every row as visited.
        for (int v : visit)
            level[v] = -1;
        breadthFirst(far, visit);
        order.insert(order.end(), visit.begin(), visit.end());
    }
    std::reverse(order.begin(), order.end());
    for (int r = last; r < n; ++r)
        order.push_back(r);
    position.assign(n, 0);
    for (int p = 0; p < n; ++p)
        position[order[p]] = p;
    if (orders.size() >= KEPT_ORDERS)
        orders.clear();
    orders[shape] = order;
}

void EnvelopeLdlt::Factor() {
    Order();
    first.assign(n, 0);
    for (int p = 0; p < n; ++p)
        first[p] = p;
    for (const Entry& e : entries) {
        int pi = position[e.i], pj = position[e.j];
        int hi = std::max(pi, pj), lo = std::min(pi, pj);
        // Elimination fills in nonzeros only to the right of a row's first entry, so this span is
        // enough to hold L.
        first[hi] = std::min(first[hi], lo);
    }
    start.assign(n + 1, 0);
    // Row p takes p - first[p] slots: row 3 starting at column 1 holds columns 1 and 2.
    for (int p = 0; p < n; ++p)
        start[p + 1] = start[p] + (p - first[p]);
    lower.assign(static_cast<size_t>(start[n]), 0.0);
    diagonal.assign(n, 0.0);
    for (const Entry& e : entries) {
        int pi = position[e.i], pj = position[e.j];
        if (pi == pj)
            diagonal[pi] += e.value;
        else
            lower[static_cast<size_t>(start[std::max(pi, pj)] + std::min(pi, pj) -
                                      first[std::max(pi, pj)])] += e.value;
    }
    inverseDiagonal.assign(n, 0.0);
    dependent = 0;
    // scaled: row p's entries times the pivots, L(p, q) D(q)
    for (int p = 0; p < n; ++p) {
        double* row = lower.data() + start[p];
        const int f = first[p];
        scaled.assign(static_cast<size_t>(p - f), 0.0);
        double pivot = diagonal[p];
        for (int q = f; q < p; ++q) {
            const double* other = lower.data() + start[q];
            const int from = std::max(f, first[q]);
            // Both rows are cut to the columns they share, starting at the later of their two
            // first columns. For the matrix [4 2; 2 3], row 1 gets w = 2, L = 2 / 4 = 0.5 and
            // pivot 3 - 2 * 0.5 = 2.
            double w = row[q - f] - Dot(scaled.data() + (from - f), other + (from - first[q]), q - from);
            // A dependent row is out of the system: it passes nothing on.
            if (inverseDiagonal[q] == 0)
                w = 0;
            scaled[static_cast<size_t>(q - f)] = w;
            row[q - f] = w * inverseDiagonal[q];
            pivot -= w * row[q - f];
        }
        // Relative to the row's own diagonal, so the test does not depend on units. Two identical
        // rows [1 1; 1 1] leave a pivot of 0 for the second, which is marked dependent; its zero
        // inverse makes its solution 0.
        if (pivot > dependentPivot * diagonal[p] && diagonal[p] > 0) {
            inverseDiagonal[p] = 1.0 / pivot;
        } else {
            inverseDiagonal[p] = 0;
            ++dependent;
        }
    }
}

void EnvelopeLdlt::Solve(std::vector<double>& b) const {
    Substitute(b, n);
}

void EnvelopeLdlt::SolveLeading(std::vector<double>& b) const {
    Substitute(b, last);
}

// The leading rows take the first positions, so a leading system is solved by stopping early.
void EnvelopeLdlt::Substitute(std::vector<double>& b, int rows) const {
    work.resize(static_cast<size_t>(rows));
    for (int p = 0; p < rows; ++p)
        work[p] = b[order[p]];
    for (int p = 0; p < rows; ++p) {
        const double* row = lower.data() + start[p];
        work[p] -= Dot(row, work.data() + first[p], p - first[p]);
    }
    for (int p = 0; p < rows; ++p)
        work[p] *= inverseDiagonal[p];
    // L is stored by rows, so the transposed solve runs backwards and subtracts each finished
    // unknown from the earlier ones.
    for (int p = rows - 1; p >= 0; --p) {
        const double* row = lower.data() + start[p];
        const double x = work[p];
        for (int q = first[p]; q < p; ++q)
            work[q] -= row[q - first[p]] * x;
    }
    for (int p = 0; p < rows; ++p)
        b[order[p]] = work[p];
}

} // namespace spanfall
