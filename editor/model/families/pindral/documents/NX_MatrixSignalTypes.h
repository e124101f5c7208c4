// CNX_MatrixSignalTypes: the database signal types of a matrix type's
// inputs and outputs, which the matrix map gives the matrices it reads.
// The Stravel family's type conversions answer it (CStravelSignalTypes,
// installed by the editor at start); the gateway documents sit below that
// family and only ask. Until one is installed the components read keep
// their own signal types.
#pragma once

class CNX_MatrixSignalTypes {
 public:
  virtual ~CNX_MatrixSignalTypes() = default;
  virtual int GetInputSignalType(int nMatrixType) const = 0;
  virtual int GetOutputSignalType(int nMatrixType) const = 0;
};

// The installed one (null: none); the installer keeps ownership. Set
// returns the one it replaces.
const CNX_MatrixSignalTypes* GetMatrixSignalTypes();
const CNX_MatrixSignalTypes* SetMatrixSignalTypes(const CNX_MatrixSignalTypes* pTypes);
