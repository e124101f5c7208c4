// CEditMCAudioIO: "Audio I/O", the processing of the four AES inputs, the
// process type, the output word size, the user bit pass and the embedding
// of the AES pairs: "Enable Embedded Audio", the three switches of the
// embedding operation and the group of each pair (never the same group).
// Leaving the page hands the embedded-audio switch to the frame's hint
// byte, which the "Embedded" page follows.
#pragma once

#include <cstdint>

#include "editor/ui/mastercontrol/McFramePage.h"

class CEditMCAudioIO : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMCAudioIO)
 public:
  static constexpr UINT IDD = 269;
  enum : int {
    IDC_PROCESS_TYPE = 541,
    IDC_20_BITS = 228,
    IDC_24_BITS = 542,
    IDC_USER_BIT_PASS = 543,
    IDC_ENABLE_EMBEDDED = 702,
    IDC_DELETE_EXISTING = 677,
    IDC_EMBED_12 = 678,
    IDC_EMBED_34 = 679,
  };
  static constexpr int kHelpTopic = 772;
  // "Process" and "Unprocess" of AES 1 to 4.
  static constexpr int kProcessButtons[4] = {660, 662, 664, 666};
  static constexpr int kUnprocessButtons[4] = {661, 663, 665, 667};
  // Groups 1 to 4 of the AES 1-2 and the AES 3-4 pair.
  static constexpr int kGroup12Buttons[4] = {680, 681, 682, 683};
  static constexpr int kGroup34Buttons[4] = {684, 685, 238, 239};

  explicit CEditMCAudioIO(CEditVestraMasterControl* pSheet);

  const std::uint8_t (&GetAudioIO() const)[7] { return m_audioIO; }
  const std::uint8_t (&GetEmbedMode() const)[3] { return m_embedMode; }
  int GetEmbedEnabled() const { return m_nEmbedEnabled; }

  // The operation code of the three switches, and back (a code above 7
  // gives all three).
  static int OperationCode(bool bDelete, bool bEmbed12, bool bEmbed34);
  static void OperationSwitches(int nCode, bool& bDelete, bool& bEmbed12, bool& bEmbed34);

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;

 private:
  void EnableEmbedding(BOOL bEnable);
  void CheckGroup(const int (&buttons)[4], int nGroup);
  void OnEnableEmbedded();
  void OnSwitch(int nSwitch);
  void OnGroup(int nPair, int nGroup);

  std::uint8_t m_audioIO[7] = {};
  std::uint8_t m_embedMode[3] = {};
  int m_nEmbedEnabled = 0;
  // Per switch (677, 678, 679): the check the next click gives.
  bool m_nextCheck[3] = {true, true, true};
};
