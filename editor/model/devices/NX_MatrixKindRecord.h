// The record every matrix kind wraps around the matrix record: w16 1, then
// CNX_Matrix's record. Any other word reads nothing more (an archive error
// naming the kind in a database file).
#pragma once

#include "platform/core/WinTypes.h"

class CArchive;
class CNX_Matrix;

void SerializeMatrixKind(CNX_Matrix& matrix, CArchive& ar, LPCTSTR lpszKind);
