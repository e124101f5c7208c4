// CEditMCPrmryInput: "Primary Input", the sixteen primary inputs of a
// master-control frame: names, the router destination an input follows
// (the buddy panel's window of that input), the "Set to Background" flags,
// the preset quick select and the machine control (GPO outputs or serial
// device ids of the seven transport commands). A working copy taken from
// the frame; the sheet stores it after OK. The preroll, GPO and machine
// control editors reach the copy through the operations below.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/ui/mastercontrol/McFramePage.h"
#include "editor/ui/mastercontrol/NX_EditVestraMachineCtrl.h"

class CEditMCPrmryInput : public CMcFramePage, private CNX_EditVestraMachineCtrl::Owner {
  DECLARE_DYNAMIC(CEditMCPrmryInput)
 public:
  static constexpr UINT IDD = 265;
  enum : int {
    IDC_INPUTS = 1001,
    IDC_GROUP = 699,
    IDC_NAME = 490,
    IDC_FOLLOW_STATIC = 768,
    IDC_FOLLOW = 701,
    IDC_DESTINATION = 702,
    IDC_QUICK_SELECT = 437,
    IDC_KIND = 515,
    IDC_LABEL = 700,
  };
  static constexpr int kHelpTopic = 783;
  // Key1, Key2, Key3, Key4, A/O1, A/O2.
  static constexpr int kBackgroundLists[6] = {611, 612, 613, 614, 615, 616};
  // Play, Stop, Cue, Mark, Blank, Rew, FF.
  static constexpr int kCommandLists[kMcCommandCount] = {501, 502, 503, 504, 505, 506, 507};
  // The hidden selectors of the five crosspoints.
  static constexpr int kCrosspointLists[5] = {491, 492, 493, 494, 496};
  static constexpr int kInputs = CCfgMasterControl::kInputs;

  struct FollowRecord {
    std::uint8_t flag;          // 1: the input follows a router destination
    std::uint16_t destination;  // logical destination, 0-based
  };

  explicit CEditMCPrmryInput(CEditVestraMasterControl* pSheet);
  ~CEditMCPrmryInput() override;

  const McInput (&GetInputs() const)[kInputs] { return m_inputs; }
  const FollowRecord (&GetFollowFlags() const)[kInputs] { return m_follow; }
  const std::uint16_t (&GetInputOptions() const)[kInputs] { return m_quickSelects; }
  const std::uint8_t (&GetInputOptions2() const)[kInputs][6] { return m_background; }
  int GetCurrentInput() const { return m_nInput; }

  // The GPO code of an input's command (0 outside 16 inputs x 7 slots),
  // and back (false outside 77-188).
  int GetGpoCode(int nInput, int nSlot) const override;
  static bool DecodeGpoCode(int nCode, int& nInput, int& nSlot);
  // A command (none outside the table), set as a whole.
  McGpioRef GetCommand(int nInput, int nSlot) const;
  void SetCommand(int nInput, int nSlot, const McGpioRef& command) override;
  // Sets the value and the type (0 when bDisable, else GPO); a Play
  // command is copied into the input's five prerolls.
  void ClearCommand(int nInput, int nSlot, int nValue, bool bDisable);
  // Frees the GPO line that holds this command's code, if any.
  void ReleaseCommandGpo(int nInput, int nSlot) override;
  McPreroll GetPreroll(int nInput, int k) const;
  void SetPrerollStatus(int nInput, int k, int nStatus);
  void SetPrerollDuration(int nInput, int k, int nSeconds);

  // A list row of an input.
  static CString RowText(int nInput, const McInput& input, const FollowRecord& follow, const std::uint8_t (&background)[6],
                         std::uint16_t quickSelect);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;

 private:
  // CNX_EditVestraMachineCtrl::Owner
  CWnd& OwnerWindow() override { return *this; }
  bool GetGpoFunction(int nIndex, int& nFunction) const override;
  void AssignGpoFunction(int nIndex, int nFunction) override;
  void GpoFunctionText(int nCode, char* pOut, int nOutSize) const override;

  void FillList();
  void Reselect();
  void ShowInput(int nInput);
  void StoreInput();
  void TakeDestinationName(int nInput);
  int KindInUse(int nInput) const;
  void OnSelectRow();
  void OnKindChange();
  void OnCommandChange(int nId);
  void OnFollow();
  void OnBackground(int nFlag);
  void OnQuickSelect();
  void OnNameChange();

  McInput m_inputs[kInputs] = {};
  FollowRecord m_follow[kInputs] = {};
  std::uint16_t m_quickSelects[kInputs] = {};
  std::uint8_t m_background[kInputs][6] = {};
  int m_nInput = 0;
  bool m_bShowing = false;
  std::unique_ptr<CNX_EditVestraMachineCtrl> m_pMachineCtrl;
};
