// CFontDlg: the font dialog of the panel fonts. The user picks face and
// style only; size, underline and strike-out are shown but disabled,
// because each panel page fits the size to its keys. Asked for effects, it
// shows the effects group as the common font dialog does, with its colour
// choice; without, the group is hidden.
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
  static constexpr int IDC_EFFECTS = 1072;
  static constexpr int IDC_COLOR_LABEL = 1091;
  static constexpr int IDC_COLOR = 1139;
  // Flags of the dialog: screen fonts, with the effects group.
  static constexpr DWORD kScreenFonts = 0x00000001;
  static constexpr DWORD kEffects = 0x00000100;
  // The style list, in its order.
  static const char* const kStyleNames[4];
  // The colour list, in its order, with the colours.
  static const char* const kColorNames[16];
  static const COLORREF kColors[16];

  // lplfInitial: the font shown first (null: the dialog font); pResult
  // receives the chosen font on OK (it may be the same record).
  CFontDlg(const LOGFONT* lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd, LOGFONT* pResult);
  ~CFontDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The font the dialog shows now.
  void GetCurrentFont(LOGFONT* lplf) const;
  DWORD GetFlags() const { return m_dwFlags; }
  // The colour chosen in the effects group (black when there is none).
  COLORREF GetColor() const { return m_color; }

 protected:
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

 private:
  void OnSelectionChange();

  LOGFONT m_lfInitial;
  DWORD m_dwFlags;
  LOGFONT* m_pResult;
  COLORREF m_color = RGB(0, 0, 0);
  CFont m_sampleFont;
};
