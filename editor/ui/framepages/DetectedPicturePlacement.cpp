/*
 * Works out a picture's rectangle from the page's current client size and hangs the label from its
 * lower edge. Nothing is remembered between calls, so a resized page has to call again.
 */
#include "editor/ui/framepages/DetectedPicturePlacement.h"

#include "platform/ui/Wnd.h"

namespace detectedpages {

void PlacePicture(CWnd& page, CWnd& picture, int nLabelId, int nSizeCode) {
  CRect client;
  page.GetClientRect(&client);
  static const int kDivisors[] = {16, 12, 8, 6};
  // With a client height of 480, code 1 gives 480 / 12 = 40 and a middle of 180: the picture runs
  // from 140 to 220.
  const int nHalf = client.Height() / (nSizeCode >= 0 && nSizeCode <= 3 ? kDivisors[nSizeCode] : 4);
  const int nMiddle = client.Height() * 3 / 8;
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
  return nSizeCode >= 0 && nSizeCode <= 5 ? kLabels[nSizeCode] : "Unknown Frame";
}

}  // namespace detectedpages
