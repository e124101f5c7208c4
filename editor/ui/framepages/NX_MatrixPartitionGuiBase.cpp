/*
 * Stores, copies, compares and paints a partition editor together with its matrix. The matrix is
 * optional throughout, and the hot-spot window's part is handled by the base class.
 */
#include "editor/ui/framepages/NX_MatrixPartitionGuiBase.h"

#include "editor/model/devices/NX_Matrix.h"
#include "platform/core/Archive.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/UiStyles.h"

CNX_MatrixPartitionGuiBase::~CNX_MatrixPartitionGuiBase() = default;

void CNX_MatrixPartitionGuiBase::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema;
    // Without a matrix nothing marks its absence in the record, so a reader must have one exactly
    // when the writer did.
    if (m_pMatrix) m_pMatrix->Serialize(ar);
    CNX_HotSpotManager::Serialize(ar);
    return;
  }
  WORD wSchema = 0;
  ar >> wSchema;
  if (wSchema != kSchema) return;
  if (m_pMatrix) m_pMatrix->Serialize(ar);
  CNX_HotSpotManager::Serialize(ar);
}

CNX_MatrixPartitionGuiBase& CNX_MatrixPartitionGuiBase::Copy(const CNX_MatrixPartitionGuiBase& other) {
  CNX_HotSpotManager::operator=(other);
  if (m_pMatrix && other.m_pMatrix) *m_pMatrix = *other.m_pMatrix;
  return *this;
}

BOOL CNX_MatrixPartitionGuiBase::IsEqual(const CNX_MatrixPartitionGuiBase& other) const {
  if (!CNX_HotSpotManager::operator==(other)) return FALSE;
  // Two editors without a matrix are equal; one with and one without are not.
  if (!m_pMatrix || !other.m_pMatrix) return m_pMatrix == other.m_pMatrix;
  return *m_pMatrix == *other.m_pMatrix;
}

void CNX_MatrixPartitionGuiBase::PaintBuffered(const std::function<void(CDC& dc)>& draw) {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CDC dc;
  dc.CreateCompatibleDC(&paint);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(client, ::GetSysColor(COLOR_BTNFACE));
  draw(dc);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
  // The bitmap is destroyed before the device context, and GDI cannot delete a bitmap that is
  // still selected.
  dc.SelectObject(old);
}
