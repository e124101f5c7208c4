// CEditMCKeyer: "   Keyer   ", the key sources 1 to 4 with their names
// and machine control, and the options of the two keyers (on-air source
// change lockout, key effect), and the external keyers "Key 3" and "Key 4"
// (the audio overs used for external key control) with their names and
// their GPI and GPO lines. Sources 5 to 8 are carried through unchanged. A working
// copy taken from the frame; the sheet stores it after OK. The GPO and
// preroll pages reach the copy through the operations below.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/ui/mastercontrol/McFramePage.h"
#include "editor/ui/mastercontrol/NX_EditVestraMachineCtrl.h"

class CEditMCKeyer : public CMcFramePage, private CNX_EditVestraMachineCtrl::Owner {
  DECLARE_DYNAMIC(CEditMCKeyer)
 public:
  static constexpr UINT IDD = 267;
  enum : int {
    IDC_ROWS = 1001,
    IDC_CAPTION = 699,
    IDC_NAME = 523,
    IDC_KEY = 524,
    IDC_FILL = 525,
    IDC_KIND = 515,
    IDC_LABEL = 700,
    IDC_KEYER1 = 228,
    IDC_KEYER2 = 534,
    IDC_LOCKOUT = 531,
    IDC_SHADOW = 528,
    IDC_BORDER = 529,
    IDC_EXTERNAL_KEYERS = 437,
    IDC_EXTERNAL_NAME = 710,
  };
  static constexpr int kHelpTopic = 778;
  static constexpr int kSources = CCfgMasterControl::kKeySources;
  static constexpr int kListed = 4;
  static constexpr int kCommandLists[kMcCommandCount] = {501, 502, 503, 504, 505, 506, 507};
  // GPI of Key 3, GPO of Key 3, GPI of Key 4, GPO of Key 4.
  static constexpr int kExternalLists[4] = {611, 612, 613, 614};

  explicit CEditMCKeyer(CEditVestraMasterControl* pSheet);
  ~CEditMCKeyer() override;

  const McKeySource (&GetKeySources() const)[kSources] { return m_sources; }
  DWORD GetKeyerModes() const;
  McGpioRef GetCommand(int nSource, int nSlot) const;
  const char (&GetExternalKeys() const)[2][9] { return m_externalKeys; }
  McGpioRef GetSpecialGpio(int nItem) const { return nItem >= 0 && nItem < 4 ? m_special[nItem] : McGpioRef{}; }
  int GetCurrentSource() const { return m_nSource; }
  int GetCurrentKeyer() const { return m_nKeyer; }

  // Slots 0-6 of sources 0-3, and the virtual keyers' slots 7-10.
  int GetGpoCode(int nSource, int nSlot) const override;
  static bool DecodeGpoCode(int nCode, int& nSource, int& nSlot);
  void SetCommand(int nSource, int nSlot, const McGpioRef& command) override;
  void ClearCommand(int nSource, int nSlot, int nValue, bool bDisable);
  void ReleaseCommandGpo(int nSource, int nSlot) override;
  McPreroll GetKeySourcePreroll(int nSource) const;
  void SetKeySourcePrerollStatus(int nSource, int nStatus);
  void SetKeySourcePrerollDuration(int nSource, int nSeconds);

  // Clears both entries of Key 3 (n 0) or Key 4 (n 1) and frees their GPO
  // (275, 276) and GPI (115, 116) lines.
  void ClearExternalKey(int n);
  // The control of the virtual keyer entry of slot 7-10.
  static int ListOfSpecial(int nItem);

  static CString RowText(int nSource, const McKeySource& source, const McGpioRef (&commands)[kMcCommandCount]);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

 private:
  CWnd& OwnerWindow() override { return *this; }
  bool GetGpoFunction(int nIndex, int& nFunction) const override;
  void AssignGpoFunction(int nIndex, int nFunction) override;
  void GpoFunctionText(int nCode, char* pOut, int nOutSize) const override;
  void ReleaseCommandGpi(int nSource, int nSlot) override;
  bool GetGpiFunction(int nIndex, int& nFunction) const override;
  void AssignGpiFunction(int nIndex, int nFunction) override;
  void GpiFunctionText(int nCode, char* pOut, int nOutSize) const override;
  void FillExternalLists();
  void RefreshExternalKeyers();
  void ShowExternalKeyer(int n);
  void OnExternalChoice();
  void OnExternalList(int nId);
  void OnExternalName();

  int KindInUse(int nSource) const;
  void FillList();
  void ShowSource(int nSource);
  void StoreSource();
  void ShowKeyer(int nKeyer);
  void OnSelectRow();
  void OnKindChange();
  void OnCommandChange(int nId);
  void OnLockout();
  void OnEffect(int nBit);
  void OnNameChange();

  McKeySource m_sources[kSources] = {};
  std::uint8_t m_modes[2][2] = {};  // per keyer: effect, lockout
  McGpioRef m_commands[kSources][kMcCommandCount] = {};
  char m_externalKeys[2][9] = {};
  McGpioRef m_special[4] = {};
  int m_nSource = 0;
  int m_nKeyer = 0;
  int m_nExternal = 0;
  bool m_bShowing = false;
  std::unique_ptr<CNX_EditVestraMachineCtrl> m_pMachineCtrl;
};
