// CNX_QuickenEdit: the single-line edit a grid shows over its current cell
// while the user types. It restricts input by the cell's input mask and
// types the mask's fixed characters itself, offers the grid an
// auto-completion of the typed text, moves to a neighbouring cell on Tab,
// Enter and the arrow keys, and has a context menu to which the grid can
// add commands.
#pragma once

#include <string>

#include "platform/core/String.h"
#include "platform/ui/Edit.h"

class CMenu;

// Requests to the notify window (wParam 0).
constexpr UINT WM_QUICKEN_COMPLETE = WM_USER + 0xE1;  // 1249, lParam the completion buffer
constexpr UINT WM_QUICKEN_MENU = WM_USER + 0xEB;      // 1259, lParam the pop-up CMenu*

// The completion buffer: the edit's text at offset 0 (at most 199
// characters), and at offset 201 an empty area of 201 bytes where the
// notify window may write a completion.
constexpr int QUICKEN_TEXT_CHARS = 199;
constexpr int QUICKEN_COMPLETION_OFFSET = 201;
constexpr int QUICKEN_COMPLETION_SIZE = 201;
constexpr int QUICKEN_BUFFER_SIZE = QUICKEN_COMPLETION_OFFSET + QUICKEN_COMPLETION_SIZE;

// The context menu's resource and commands.
constexpr UINT IDR_QUICKEN_MENU = 178;
constexpr UINT ID_QUICKEN_CUT = 32798;
constexpr UINT ID_QUICKEN_COPY = 32796;
constexpr UINT ID_QUICKEN_PASTE = 32797;
constexpr UINT ID_QUICKEN_DELETE = 32799;
// The first of the commands the notify window adds to the menu.
constexpr UINT ID_QUICKEN_EXTRA_FIRST = 1100;
// The identifier a grid gives its edit.
constexpr UINT IDC_QUICKEN_EDIT = 125;

// What the edit asks of the grid it serves; a grid window implements it
// beside being a window.
class CNX_QuickenGrid {
 public:
  virtual ~CNX_QuickenGrid() = default;
  virtual int GetCurrentCol() = 0;
  virtual long GetCurrentRow() = 0;
  // The input mask of the current cell; null or empty for none.
  virtual LPCSTR GetCurrentCellMask() = 0;
  // The grid's check of a key typed into a cell; FALSE drops the key.
  virtual BOOL VerifyEditKey(int nCol, long nRow, CWnd* pEdit, UINT* pKey) = 0;
  // The end of an edit: the text, whether it was cancelled, and the cell
  // the user moves to. FALSE refuses the text: the grid goes back to its
  // current cell and the edit takes the focus again.
  virtual BOOL EditFinished(LPCSTR lpszText, BOOL bCancel, BOOL bMove, int nMoveCol, long nMoveRow) = 0;
};

// The masked edit a grid lays over its current cell.
class CNX_QuickenEdit : public CEdit {
  DECLARE_DYNAMIC(CNX_QuickenEdit)

 public:
  // The characters that take an input position in a mask.
  static const char* const kMaskChars;
  // The template entry of an input position (display) or a fixed one (rule).
  static constexpr char kTemplateGap = 0x08;

  CNX_QuickenEdit();
  ~CNX_QuickenEdit() override;

  // The grid is the parent at creation; SetGrid names another. The grid's
  // requests go through its CNX_QuickenGrid side, when it has one.
  void SetGrid(CWnd* pGrid) { m_pGrid = pGrid; }
  CWnd* GetGrid() const { return m_pGrid; }
  // The window of the completion and menu requests (the parent when none).
  void SetNotifyWindow(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
  // Commands the notify window adds to the context menu (0: none asked).
  void SetExtraCommandCount(int nCount) { m_nExtraCommands = nCount; }
  void SetMenuMode(int nMode) { SetExtraCommandCount(nMode); }

  // An empty or null mask switches masking off; otherwise limits the text
  // to the mask's positions and fits the current text to it.
  void SetMask(LPCSTR lpszMask);
  // Rewrites the text to fit the mask, keeping the selection.
  void ApplyMask();
  // The text as the mask takes it: fixed positions get their characters,
  // input positions the next text characters their rules accept; fixed
  // characters after the last used text character are left off.
  CString FitTextToMask(LPCSTR lpszText) const;
  // Whether a typed character may go in at the caret; types a fixed
  // character of the mask first when the caret stands on one.
  BOOL IsCharAllowed(UINT nChar);
  // Whether one mask rule accepts a character (a fixed position takes any).
  static bool RuleAccepts(char rule, UINT nChar);

  BOOL IsMaskActive() const { return m_bMaskActive; }
  const CString& GetMask() const { return m_strMask; }
  const std::string& GetRuleTemplate() const { return m_rule; }
  const std::string& GetDisplayTemplate() const { return m_display; }
  int GetPositionCount() const { return static_cast<int>(m_rule.size()); }
  BOOL IsCancelled() const { return m_bCancel; }
  BOOL IsMoving() const { return m_bMove; }
  int GetMoveCol() const { return m_nMoveCol; }
  long GetMoveRow() const { return m_nMoveRow; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  UINT OnGetDlgCode() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;

  CNX_QuickenGrid* GridLink() const;
  CWnd* NotifyWindow() const;
  // Stores the target cell, marks a move and hands the focus to the grid.
  void MoveTo(int nCol, long nRow);
  // Offers the text to the notify window and shows its completion.
  void RequestCompletion();
  // Text changes the edit makes itself, unchecked by the mask.
  void SetTextInternally(LPCSTR lpszText);
  void ReplaceSelInternally(LPCSTR lpszText);
  LRESULT OnRefocus(WPARAM wParam, LPARAM lParam);

  CWnd* m_pGrid = nullptr;
  CWnd* m_pNotifyWnd = nullptr;
  BOOL m_bInternal = FALSE;
  BOOL m_bMaskActive = FALSE;
  CString m_strMask;
  std::string m_rule;
  std::string m_display;
  BOOL m_bCancel = FALSE;
  BOOL m_bMove = FALSE;
  int m_nMoveCol = 0;
  long m_nMoveRow = 0;
  BOOL m_bMenuOpen = FALSE;
  int m_nExtraCommands = 0;
};
