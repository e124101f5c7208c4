// CEditMcBreakaway: "Breakaway", which AES signals go with the frame's
// AUDIO 1 (byte 0) and AUDIO 2 (byte 1) when audio breaks away: bit k of a
// byte gives AES k + 1 to that audio. The buttons always show the bytes;
// a click gives the signal to one audio and takes it from the other.
#pragma once

#include "editor/ui/mastercontrol/McFramePage.h"

class CEditMcBreakaway : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMcBreakaway)
 public:
  static constexpr UINT IDD = 271;
  static constexpr int IDC_AUDIO1 = 570;
  static constexpr int IDC_AUDIO2 = 571;
  static constexpr int kHelpTopic = 774;
  // The buttons of AES 1 to 4 in the AUDIO 1 and the AUDIO 2 row.
  static constexpr int kAudio1Buttons[4] = {228, 573, 579, 577};
  static constexpr int kAudio2Buttons[4] = {572, 574, 580, 578};

  explicit CEditMcBreakaway(CEditVestraMasterControl* pSheet);

  // Byte 0 in the low, byte 1 in the high half.
  WORD GetBreakaway() const { return static_cast<WORD>(m_bytes[0] | (m_bytes[1] << 8)); }

  BOOL OnInitDialog() override;

 private:
  void Show();
  void OnSignal(int nRow, int nSignal);

  BYTE m_bytes[2] = {0, 0};
};
