#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace spanfall {

/// A sparse symmetric positive semi-definite system A x = b, solved by an LDL^T factor in
/// double precision. Rows are renumbered (reverse Cuthill-McKee over their coupling) so that
/// the factor keeps to a narrow envelope: a chain or truss of joints stays cheap however long
/// it is. A row that depends on earlier ones (a redundant constraint, as the out-of-plane
/// rows of a closed loop of parallel hinges are) gets no share of the solution instead of an
/// unbounded one.
class EnvelopeLdlt {
public:
    /// Starts a system of n rows with no entries. Rows from `last` on are kept after all the
    /// others, in their own order: a row is judged dependent only on rows before it, so rows
    /// that must never be dropped for another's sake go last.
    void Reset(int n, int last);
    /// A pivot below this share of its row's diagonal marks the row dependent.
    double dependentPivot = 1e-3;
    /// Adds value to A(i, j) and A(j, i); i == j adds to the diagonal once.
    void Add(int i, int j, double value);
    /// Orders the rows and factors A; entries added after this need another Factor().
    void Factor();
    /// Overwrites b (in the caller's row numbering) with the solution x.
    void Solve(std::vector<double>& b) const;
    /// The same for the system of the rows before `last` alone, whose factor is the leading
    /// part of the whole one; b holds those rows.
    void SolveLeading(std::vector<double>& b) const;

    int Rows() const { return n; }
    /// Rows found dependent on others at the last Factor().
    int DependentRows() const { return dependent; }

private:
    struct Entry {
        int i, j; // i >= j, caller's numbering
        double value;
    };
    int n = 0;
    int last = 0;
    int dependent = 0;
    std::vector<Entry> entries;
    std::vector<int> order;              // position -> caller's row
    std::vector<int> position;           // caller's row -> position
    std::vector<int> first;              // position -> first column of its envelope row
    std::vector<int64_t> start;          // position -> offset of its envelope row in lower
    std::vector<double> lower;           // envelope rows of L (strictly below the diagonal)
    std::vector<double> inverseDiagonal; // 1 / D, zero for a dependent row
    mutable std::vector<double> work;
    std::vector<double> diagonal, scaled;
    /// Orders found before, by the shape of their system: a structure's rows couple the same
    /// way from step to step, and ordering costs as much as factoring.
    std::unordered_map<uint64_t, std::vector<int>> orders;

    void Order();
    uint64_t Shape() const;
    void Substitute(std::vector<double>& b, int rows) const;
};

} // namespace spanfall
