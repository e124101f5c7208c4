// CEditMCEmbed: "Embedded", how each of the sixteen primary inputs carries
// its audio: embedded ("Embed", with the groups of its AES 1-2 and AES 3-4
// pairs, never the same) or "Discrete" (inputs 1 to 12 only). The page is
// open for editing only while "Enable Embedded Audio" is checked on the
// "Audio I/O" page (the frame's hint byte); otherwise a notice says so.
#pragma once

#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/ui/mastercontrol/McFramePage.h"

class CEditMCEmbed : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMCEmbed)
 public:
  static constexpr UINT IDD = 10236;
  enum : int {
    IDC_INPUTS = 1001,
    IDC_EMBED = 228,
    IDC_DISCRETE = 668,
    IDC_NOTICE = 703,
  };
  static constexpr int kHelpTopic = 710;
  // Groups 1 to 4 of the AES 1-2 and the AES 3-4 pair.
  static constexpr int kGroup12Buttons[4] = {669, 670, 671, 672};
  static constexpr int kGroup34Buttons[4] = {673, 674, 675, 676};
  // "Group", "AES 1-2", "AES 3-4", "1" .. "4".
  static constexpr int kGroupLabels[7] = {686, 687, 688, 689, 690, 691, 692};

  explicit CEditMCEmbed(CEditVestraMasterControl* pSheet);

  const McEmbedEntry (&GetEmbedTable() const)[CCfgMasterControl::kInputs] { return m_table; }
  int GetCurrentInput() const { return m_nInput; }
  // A list row of an entry and its input's name.
  static CString RowText(const McEmbedEntry& entry, const char* name);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;

 private:
  void FillList();
  void ShowInput(int nInput);
  void ShowGroupControls(bool bShow);
  void CheckGroups();
  void EnableControls(BOOL bEnable);
  void Reselect();
  void OnSelectRow();
  void OnEmbed();
  void OnDiscrete();
  void OnGroup(int nPair, int nGroup);

  McInput m_inputs[CCfgMasterControl::kInputs] = {};
  McEmbedEntry m_table[CCfgMasterControl::kInputs] = {};
  int m_nInput = 0;
};
