// CPindralMapXML: the matrix map "mmatrix.xml" of a gateway's Probel
// protocols: which router matrices stand behind the Probel matrix, and which
// Probel number and level each matrix input and output answers to. Written
// from, and read into, a CNX_MatrixManager (not owned).
//
//   Pindral Version="1.0"
//     Inputs  / Input  Input Level TEMatrixID MatrixID ProbelID ProbelLevel
//     Outputs / Output Level TEMatrixID MatrixID Output ProbelID ProbelLevel
//     Matrices / Matrix Color Format ID InputOffset Level MaxInputs
//                       MaxOutputs Name OutputOffset ProbelLevel
// Of each matrix (in index order) the map carries its type, its combiner
// level (the output-monitoring level of the matrix record) and component
// 0: name, colour, level, first input and output, counts and the 16-bit
// mapping value of every input and output, split into "ProbelID" (bits
// 0-11) and "ProbelLevel" (bits 12-15; the combiner level when they are
// 0). "TEMatrixID" and "ID" are the matrix index + 1; "MatrixID" is the
// manager's mapping option (the Probel matrix ID).
//
// Reading replaces the matrices only when the file has "Matrices" (at most
// 140; counts are kept within what a component holds, 0 to 8,200), then
// stores each "Input" and "Output" that names a matrix and lies within its
// component, and hands every component's maps to its matrix size. Missing
// numbers read as -1, a missing "Format" as 9; texts that are no number
// read as 0. Results: 0; -11 without a manager; -8 for another root; the
// XML utility's code for a file that does not load or save.
#pragma once

#include "editor/base/utilities/MSXMLUtility.h"

class CNX_MatrixManager;

class CPindralMapXML : public CMSXMLUtility {
 public:
  static constexpr LPCTSTR kRootName = "Pindral";
  // The format of a matrix that does not say (multi-rate digital).
  static constexpr int kDefaultFormat = 9;

  explicit CPindralMapXML(CNX_MatrixManager* pManager = nullptr) : m_pManager(pManager) {}
  ~CPindralMapXML() override;

  void SetMatrixManager(CNX_MatrixManager* pManager) { m_pManager = pManager; }
  CNX_MatrixManager* GetMatrixManager() const { return m_pManager; }

  int WriteMap(LPCTSTR lpszPath);
  int ReadMap(LPCTSTR lpszPath);

  // ---- the steps
  int WriteInputsAndOutputs(const CXmlElement& inputs, const CXmlElement& outputs);
  int WriteMatrices(const CXmlElement& matrices);
  int ReadMatrices(const CXmlElement& matrices);
  int ReadInputs(const CXmlElement& inputs);
  int ReadOutputs(const CXmlElement& outputs);

 private:
  // Stores the "Input" (bInputs) or "Output" elements into the components
  // and returns the "MatrixID" of the last element (0 when there was none).
  int ReadPorts(const CXmlElement& list, bool bInputs);

  CNX_MatrixManager* m_pManager = nullptr;
};
