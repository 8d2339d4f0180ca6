/*
 * Fills the table of cell centres from the shared rules geometry.
 */
#include "BoardGeometry.h"

BoardGeometry::BoardGeometry() {
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) m_centres[row][col] = vec(rules::cellCentre(row, col));
}
