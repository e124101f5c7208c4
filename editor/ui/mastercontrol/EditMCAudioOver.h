// CEditMCAudioOver: "Audio Over", the eight audio-over sources and the
// audio-over preview (row 9): names, the on-air source change lockout and
// the machine control of each, and whether audio over 1 or 2 controls an
// external keyer. A working copy taken from the frame; the sheet stores it
// after OK. The GPO and preroll pages reach the copy through the
// operations below.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/ui/mastercontrol/McFramePage.h"
#include "editor/ui/mastercontrol/NX_EditVestraMachineCtrl.h"

class CEditMCAudioOver : public CMcFramePage, private CNX_EditVestraMachineCtrl::Owner {
  DECLARE_DYNAMIC(CEditMCAudioOver)
 public:
  static constexpr UINT IDD = 268;
  enum : int {
    IDC_ROWS = 1001,
    IDC_GROUP = 699,
    IDC_NAME = 535,
    IDC_CROSSPOINT = 536,
    IDC_LOCKOUT = 629,
    IDC_KIND = 515,
    IDC_LABEL = 700,
    IDC_EXTERNAL_KEY1 = 709,
    IDC_EXTERNAL_KEY2 = 710,
  };
  static constexpr int kHelpTopic = 773;
  static constexpr int kSources = CCfgMasterControl::kAudioOverSources;
  // Rows 0-7 the sources, row 8 the preview.
  static constexpr int kPreviewRow = 8;
  static constexpr int kCommandLists[kMcCommandCount] = {501, 502, 503, 504, 505, 506, 507};

  explicit CEditMCAudioOver(CEditVestraMasterControl* pSheet);
  ~CEditMCAudioOver() override;

  const McAudioOverSource (&GetSources() const)[kSources] { return m_sources; }
  const McAudioOverSource& GetPreview() const { return m_preview; }
  // A command of a row (0-8); none outside.
  McGpioRef GetCommand(int nRow, int nSlot) const;
  McGpioRef GetPreviewCommand(int nSlot) const { return GetCommand(kPreviewRow, nSlot); }
  const std::uint8_t (&GetExternalKeyOptions() const)[2] { return m_externalKey; }
  bool IsExternalKeyControl(int n) const { return n >= 0 && n < 2 && m_externalKey[n] == 1; }
  void SetExternalKeyControl(int n, bool bOn);
  int GetCurrentRow() const { return m_nRow; }

  int GetGpoCode(int nRow, int nSlot) const override;
  // Rows and slots of 217-272; for 294-300 row 8 (the preview).
  static bool DecodeGpoCode(int nCode, int& nRow, int& nSlot);
  void SetCommand(int nRow, int nSlot, const McGpioRef& command) override;
  void ClearCommand(int nRow, int nSlot, int nValue, bool bDisable);
  void ClearPreviewCommand(int nSlot, int nValue, bool bDisable) { ClearCommand(kPreviewRow, nSlot, nValue, bDisable); }
  void ReleaseCommandGpo(int nRow, int nSlot) override;
  McPreroll GetSourcePreroll(int nRow) const;
  void SetSourcePrerollStatus(int nRow, int nStatus);
  void SetSourcePrerollDuration(int nRow, int nSeconds);

  static CString RowText(int nRow, const McAudioOverSource& source, const McGpioRef (&commands)[kMcCommandCount]);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

 private:
  CWnd& OwnerWindow() override { return *this; }
  bool GetGpoFunction(int nIndex, int& nFunction) const override;
  void AssignGpoFunction(int nIndex, int nFunction) override;
  void GpoFunctionText(int nCode, char* pOut, int nOutSize) const override;

  McAudioOverSource& Source(int nRow) { return nRow == kPreviewRow ? m_preview : m_sources[nRow]; }
  const McAudioOverSource& Source(int nRow) const { return nRow == kPreviewRow ? m_preview : m_sources[nRow]; }
  int KindInUse(int nRow) const;
  void FillList();
  void ShowRow(int nRow);
  void StoreRow();
  void OnSelectRow();
  void OnKindChange();
  void OnCommandChange(int nId);
  void OnExternalKey(int n);
  void TakeName();
  void OnNameChange();

  McAudioOverSource m_sources[kSources] = {};
  McAudioOverSource m_preview{};
  McGpioRef m_commands[kSources + 1][kMcCommandCount] = {};
  std::uint8_t m_externalKey[2] = {};
  int m_nRow = 0;
  bool m_bShowing = false;
  std::unique_ptr<CNX_EditVestraMachineCtrl> m_pMachineCtrl;
};
