/*
 * Creates the hot-spot picture with a common look, then sizes it once the page has its client
 * area. CreatePicture has to come first, since PlacePicture moves an existing window.
 */
#include "editor/ui/framepages/FramePictures.h"

#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/ui/Wnd.h"

namespace framepictures {

void CreatePicture(CNX_HotSpotManager& picture, CWnd& page, UINT nId, LPCTSTR lpszName) {
  // The 10 by 10 rectangle is a placeholder until the picture is placed.
  picture.Create(nullptr, lpszName, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), &page, nId);
  picture.ResetToolTips(SW_SHOW);
  picture.SetEditMode(FALSE);
  picture.SetSelectionColor(RGB(255, 255, 255));
  picture.SetSelectionPenWidth(3);
  picture.SetSelectionMargin(1);
  picture.SetPaintNotify(TRUE);
}

void PlacePicture(CWnd& page, CWnd& picture, int nLabelId, int nSizeCode) {
  CRect client;
  page.GetClientRect(&client);
  static const int kDivisors[] = {16, 12, 8, 6};
  const int nHalf = client.Height() / (nSizeCode >= 0 && nSizeCode <= 3 ? kDivisors[nSizeCode] : 4);
  const int nMiddle = client.Height() * 3 / 8;
  // For a client width of 600 the left edge is 120 - 100 = 20 and the right edge 220, so the
  // middle is 120, a fifth of the width.
  int nLeft = client.Width() / 5 - client.Width() / 6;
  int nRight = nLeft + client.Width() / 3;
  if (nSizeCode == 5) {
    nLeft = 5;
    nRight = 285;
  }
  picture.MoveWindow(nLeft, nMiddle - nHalf, nRight - nLeft, 2 * nHalf);
  if (CWnd* pLabel = page.GetDlgItem(nLabelId)) {
    pLabel->MoveWindow(client.Width() / 5 - 30, nMiddle + nHalf + 5, 60, 35);
    pLabel->SetWindowText(FrameSizeLabel(nSizeCode));
  }
}

CString FrameSizeLabel(int nSizeCode) {
  static const char* const kLabels[] = {"1RU Frame", "2RU Frame", "4RU Frame", "6RU Frame", "8RU Frame",
                                        "Altrivon Gold"};
  // The range check comes before the lookup, so a negative code or one above 5 does not index the
  // table.
  return nSizeCode >= 0 && nSizeCode <= 5 ? kLabels[nSizeCode] : "Unknown Frame";
}

}  // namespace framepictures
