/*
 * Forwards the dialog's picture requests to an embedded hot-spot window, and reports a stored
 * record that fails to read or holds no hot spot as FALSE.
 */
#include "editor/ui/devices/FrameTypeHotSpotPicture.h"

#include <memory>

#include "editor/ui/devices/RouterFrameSelDlg.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/ui/UiStyles.h"

BOOL CFrameTypeHotSpotPicture::Create(CWnd* pParent, const CRect& rc, UINT nID) {
  return m_window.Create(nullptr, "SelType", WS_CHILD | WS_VISIBLE, rc, pParent, nID);
}

void CFrameTypeHotSpotPicture::ResetToolTips() { m_window.ResetToolTips(SW_SHOW); }

BOOL CFrameTypeHotSpotPicture::Load(CArchive& ar) {
  try {
    m_window.Serialize(ar);
  } catch (CException&) {
    // Serialize may have added some hot spots before it threw, so the list is emptied and no
    // half-read layout stays on show.
    m_window.GetHotSpotList().RemoveAll();
    return FALSE;
  }
  return m_window.GetHotSpotList().GetCount() > 0 ? TRUE : FALSE;
}

void CFrameTypeHotSpotPicture::Store(CArchive& ar) { m_window.Serialize(ar); }

void CFrameTypeHotSpotPicture::SetBackgroundImage(LPCTSTR lpszPath) { m_window.SetBackgroundImage(lpszPath); }

void CFrameTypeHotSpotPicture::SetDrawingDefaults() {
  m_window.SetEditMode(FALSE);
  m_window.SetSelectionColor(kSelectionColor);
  m_window.SetSelectionPenWidth(4);
  m_window.SetSelectionMargin(1);
  m_window.SetPaintNotify(TRUE);
}

void CFrameTypeHotSpotPicture::SetEditMode(BOOL bEdit) { m_window.SetEditMode(bEdit); }

void CFrameTypeHotSpotPicture::SelectHotSpotByName(LPCTSTR lpszName, BOOL bRedraw) {
  m_window.SelectHotSpotByName(lpszName, TRUE, bRedraw);
}

void InstallFrameTypePicture() {
  // The lambda captures nothing, so it stays usable after this function returns; each call gives
  // the caller a new picture to own.
  CRouterFrameSelDlg::SetPictureFactory([] { return std::make_unique<CFrameTypeHotSpotPicture>(); });
}
