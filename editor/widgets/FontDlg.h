// CFontDlg: the font dialog of the panel fonts. The user picks face and
// style only; size, underline and strike-out are shown but disabled,
// because each panel page fits the size to its keys.
#pragma once

#include <memory>

#include "platform/core/WinTypes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/GdiObject.h"

class CDC;

// The panel font dialog, with its own template (the layer has no common
// font dialog to derive from).
class CFontDlg : public CDialog {
  DECLARE_DYNAMIC(CFontDlg)
 public:
  // The template number, and the control numbers of the common font dialog.
  static constexpr UINT IDD = 1543;
  static constexpr int IDC_FACE = 1136;
  static constexpr int IDC_STYLE = 1137;
  static constexpr int IDC_SIZE = 1138;
  static constexpr int IDC_STRIKEOUT = 1040;
  static constexpr int IDC_UNDERLINE = 1041;
  static constexpr int IDC_SAMPLE = 1092;
  // Flags of the dialog: screen fonts, with the effects group.
  static constexpr DWORD kScreenFonts = 0x00000001;
  static constexpr DWORD kEffects = 0x00000100;
  // The style list, in its order.
  static const char* const kStyleNames[4];

  // lplfInitial: the font shown first (null: the dialog font); pResult
  // receives the chosen font on OK (it may be the same record).
  CFontDlg(const LOGFONT* lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd, LOGFONT* pResult);
  ~CFontDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The font the dialog shows now.
  void GetCurrentFont(LOGFONT* lplf) const;
  DWORD GetFlags() const { return m_dwFlags; }

 private:
  void OnSelectionChange();

  LOGFONT m_lfInitial;
  DWORD m_dwFlags;
  LOGFONT* m_pResult;
  CFont m_sampleFont;
};
