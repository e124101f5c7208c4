// CNX_MatrixPartitionGuiBase: what the three partition editors share: the
// matrix they show (the page's, not owned), their stored record (schema 1,
// the matrix's record, the hot-spot window's record; a reader that finds
// another schema reads nothing further), copies and comparisons that take
// the matrix along, and painting through an off-screen picture.
#pragma once

#include <functional>

#include "editor/ui/hotspots/NX_HotSpotManager.h"

class CArchive;
class CDC;
class CNX_Matrix;

class CNX_MatrixPartitionGuiBase : public CNX_HotSpotManager {
 public:
  static constexpr WORD kSchema = 1;

  ~CNX_MatrixPartitionGuiBase() override;

  void Serialize(CArchive& ar) override;
  // The window's copy, then the other editor's matrix assigned to this one's.
  CNX_MatrixPartitionGuiBase& Copy(const CNX_MatrixPartitionGuiBase& other);
  BOOL IsEqual(const CNX_MatrixPartitionGuiBase& other) const;
  BOOL IsNotEqual(const CNX_MatrixPartitionGuiBase& other) const { return !IsEqual(other); }
  CNX_Matrix* GetMatrix() const { return m_pMatrix; }

 protected:
  CNX_MatrixPartitionGuiBase() = default;
  // Draws into an off-screen picture of the client area filled with the
  // button face, then shows it.
  void PaintBuffered(const std::function<void(CDC& dc)>& draw);

  CNX_Matrix* m_pMatrix = nullptr;
};
