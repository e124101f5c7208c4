/*
 * Splits the frame's breakaway word into two bytes, one for each audio row, and edits them by
 * button clicks. Construction fills the bytes and maps the eight buttons; a click runs OnSignal,
 * which updates both bytes and has Show set both rows from them. Nothing here writes to the frame:
 * the sheet fetches the result through GetBreakaway.
 */
#include "editor/ui/mastercontrol/EditMcBreakaway.h"

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CEditMcBreakaway, CMcFramePage)

namespace {

using BreakawayPage = CEditMcBreakaway;

const DialogTemplate& BreakawayTemplate() {
  using namespace dlg;
  static const DialogTemplate t{BreakawayPage::IDD,
                                "Breakaway",
                                300,
                                110,
                                WS_CHILD | WS_CAPTION,
                                {
                                    LTEXT("AES 1", IDC_STATIC, 90, 20, 36, 9),
                                    LTEXT("AES 2", IDC_STATIC, 140, 20, 36, 9),
                                    LTEXT("AES 3", IDC_STATIC, 190, 20, 36, 9),
                                    LTEXT("AES 4", IDC_STATIC, 240, 20, 36, 9),
                                    PUSHBUTTON("AUDIO 1", BreakawayPage::IDC_AUDIO1, 14, 36, 60, 14),
                                    RADIOBUTTON("", BreakawayPage::kAudio1Buttons[0], 94, 38, 12, 10, WS_GROUP),
                                    RADIOBUTTON("", BreakawayPage::kAudio1Buttons[1], 144, 38, 12, 10),
                                    RADIOBUTTON("", BreakawayPage::kAudio1Buttons[2], 194, 38, 12, 10),
                                    RADIOBUTTON("", BreakawayPage::kAudio1Buttons[3], 244, 38, 12, 10),
                                    PUSHBUTTON("AUDIO 2", BreakawayPage::IDC_AUDIO2, 14, 60, 60, 14),
                                    RADIOBUTTON("", BreakawayPage::kAudio2Buttons[0], 94, 62, 12, 10, WS_GROUP),
                                    RADIOBUTTON("", BreakawayPage::kAudio2Buttons[1], 144, 62, 12, 10),
                                    RADIOBUTTON("", BreakawayPage::kAudio2Buttons[2], 194, 62, 12, 10),
                                    RADIOBUTTON("", BreakawayPage::kAudio2Buttons[3], 244, 62, 12, 10),
                                }};
  return t;
}

}  // namespace

CEditMcBreakaway::CEditMcBreakaway(CEditVestraMasterControl* pSheet)
    : CMcFramePage(BreakawayTemplate(), pSheet, kHelpTopic) {
  // Without a frame both bytes stay 0. The split mirrors GetBreakaway: 0x0C03 gives byte 0 = 0x03
  // (AES 1 and 2 on AUDIO 1) and byte 1 = 0x0C (AES 3 and 4 on AUDIO 2).
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    const WORD w = pFrame->GetBreakaway();
    m_bytes[0] = static_cast<BYTE>(w & 0xFF);
    m_bytes[1] = static_cast<BYTE>(w >> 8);
  }
  for (int k = 0; k < 4; ++k) {
    // k is captured by value because the handlers run long after the loop has ended.
    MapControl(BN_CLICKED, kAudio1Buttons[k], [this, k] { OnSignal(0, k); });
    MapControl(BN_CLICKED, kAudio2Buttons[k], [this, k] { OnSignal(1, k); });
  }
}

BOOL CEditMcBreakaway::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  Show();
  return TRUE;
}

void CEditMcBreakaway::Show() {
  for (int k = 0; k < 4; ++k) {
    CheckDlgButton(kAudio1Buttons[k], (m_bytes[0] >> k) & 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAudio2Buttons[k], (m_bytes[1] >> k) & 1 ? BST_CHECKED : BST_UNCHECKED);
  }
}

// nRow must be 0 or 1, since 1 - nRow picks the other byte. With bytes 0x0F and 0x00, a click on
// AES 3 (nSignal 2) in row 1 has bit 0x04 and leaves 0x0B and 0x04.
void CEditMcBreakaway::OnSignal(int nRow, int nSignal) {
  const BYTE bit = static_cast<BYTE>(1u << nSignal);
  m_bytes[nRow] |= bit;
  m_bytes[1 - nRow] &= static_cast<BYTE>(~bit);
  Show();
}
