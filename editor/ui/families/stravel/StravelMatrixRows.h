// The rows of the Stravel matrix and monitor pages and the frame's
// matrices: a row made from a matrix, a row written into one, how the two
// differ, and writing every row of a page into the frame's matrix manager.
// Configured matrices and monitor matrices (output monitoring set) are
// kept apart: each page touches only its own kind.
#pragma once

#include <functional>
#include <vector>

class CMatrixDisplayInfo;
class CNX_Matrix;
class CNX_MatrixManager;

namespace stravelrows {

// The row of a matrix: format, partition, counts, slot lists, port maps
// (with their port kinds for a monitor matrix), components and name, id,
// linked matrix and initial source.
void FillRowFromMatrix(CMatrixDisplayInfo& row, const CNX_Matrix& matrix, bool bMonitor);
// Id, custom size (maps cleared), slot lists, port maps, matrix kind (a
// configured matrix), partition without dividing anew, components.
void CopyRowToMatrix(const CMatrixDisplayInfo& row, CNX_Matrix& matrix, bool bMonitor);
// 1 the type differs, 2 the size, a slot list or a port map differs, 3 the
// partition or the components differ, else 0.
int CompareRowWithMatrix(const CMatrixDisplayInfo& row, const CNX_Matrix& matrix, bool bMonitor);
// Removes the matrices of the kind whose id no row has (from the last;
// pRemoved gets each index first), then per row: appends a new matrix,
// replaces one whose type changed (the new one goes to the end), copies a
// changed size or map, or takes over a changed partition. Every row's
// matrix is then handed to finish, with whether it was made anew.
void ApplyRows(CNX_MatrixManager& matrices, const std::vector<CMatrixDisplayInfo*>& rows, bool bMonitor,
               const std::function<void(int)>& removed,
               const std::function<void(const CMatrixDisplayInfo&, CNX_Matrix&, bool)>& finish);

}  // namespace stravelrows
