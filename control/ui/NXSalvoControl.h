// CNXSalvoControl: the salvo group of a panel or of the salvo dialog. In
// normal mode it shows the salvo list with Execute, Edit and Add; in edit
// mode the list, Clear All, Delete, Capture, Copy, Done, Cancel and the
// salvo's name on a coloured area. It renames, captures, copies, merges
// and clears salvos itself and saves or reverts the salvo store when an
// edit ends; Execute, Edit, Add, Delete, Done, Cancel and a change of the
// selected salvo go on to the owner window unchanged, which decides.
#pragma once

#include <memory>
#include <set>

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CButton;
class CComboBox;
class CCustomButton;
class CEdit;
class CFont;
class CBrush;
class CNXSalvoMap;

class CNXSalvoControl : public CWnd {
  DECLARE_DYNAMIC(CNXSalvoControl)

 public:
  // Children and the commands they raise.
  enum : UINT {
    IDC_GROUP = 100,
    IDC_SALVO_LIST = 101,
    IDC_NAME = 102,
    ID_EXECUTE = 1124,
    ID_EDIT = 1125,
    ID_ADD = 1126,
    ID_CLEAR_ALL = 1127,
    ID_DELETE = 1128,
    ID_CAPTURE = 1129,
    ID_COPY = 1130,
    ID_DONE = 1131,
    ID_CANCEL = 1132,
  };
  enum : int { kModeNormal = 0, kModeEdit = 1 };
  static constexpr int kMaxSalvos = 255;
  static constexpr int kMaxNameLength = 19;

  // The owner's handle is the window argument of every engine call and
  // receives the commands the control passes on; the map is not owned.
  CNXSalvoControl(CWnd* pOwner, CNXSalvoMap* pSalvoMap);
  ~CNXSalvoControl() override;

  // A hidden child of pParent; fills the list at the end.
  BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);

  // Placements in the owner's client coordinates; both share their
  // top-left corner.
  void SetNormalRect(const RECT& rect);
  void SetEditRect(const RECT& rect);
  CRect GetNormalRect() const { return m_normalRect; }
  CRect GetEditRect() const { return m_editRect; }
  // While set, a resize leaves the children where they are. Owners clear
  // it, move the control to its edit rectangle (one layout) and set it.
  void LockLayout(BOOL bLock) { m_layoutLocked = bLock ? 1 : 0; }

  void SetAllowEdit(BOOL bAllow) { m_allowEdit = bAllow ? 1 : 0; }
  void SetAllowExecute(BOOL bAllow) { m_allowExecute = bAllow ? 1 : 0; }
  // Background of the edit area and of the "Name:" label.
  void SetEditColor(COLORREF color);
  COLORREF GetEditColor() const { return m_editColor; }
  void SetButtonFont(CFont* pFont, BOOL bRedraw);
  // "Preset" on the Execute button when set, else "Take".
  void SetExecuteCaption(int preset);
  int GetExecuteCaption() const { return m_presetCaption; }

  // 0: "Salvos"; 1: "Edit Salvos"; then the children follow the mode.
  void SetMode(int mode);
  int GetMode() const { return m_mode; }
  void EnterEditMode() { SetMode(kModeEdit); }
  // In edit mode Done and the list are usable only while the salvo holds
  // crosspoints.
  void SetHasCrosspoints(int has);
  int GetHasCrosspoints() const { return m_hasCrosspoints; }

  // The salvo at the current list position (-1 when the list is empty).
  int GetCurrentSalvoID() const;
  int GetCurrentPosition() const { return m_current; }
  const CString& GetCurrentName() const { return m_currentName; }
  void SelectSalvo(int id);
  void ReloadList();
  // After the owner reloaded the salvo map on a salvo store notice.
  void ReloadAfterChange();
  // The engine renamed a salvo: the current salvo's entry follows.
  void RefreshSalvoName(int id);
  // The owner created the salvo for Add: select it and edit it.
  void BeginEditNew(int id);
  void FinishEdit();
  void CancelEdit(int noPrompt);
  void SaveSalvos();
  BOOL ValidateName();

  // List position of a salvo id; -1 for an id above 254 or not listed.
  int IndexOfSalvo(int id) const;
  // The id listed at a position; -1 when none.
  int SalvoAtIndex(int position) const;
  // "Salvo <n>" for the first n from the current id + 1 that no entry
  // carries (case ignored).
  CString ProposeSalvoName() const;
  // True when two different entries carry the name exactly.
  BOOL IsNameDuplicated(const char* name) const;
  BOOL IsListEmpty() const { return m_listEmpty != 0; }
  int IsNewSalvo() const { return m_newSalvo; }
  int GetSavedSalvoCount() const { return m_savedCount; }
  // Salvos this control changed since the salvo store was last saved or
  // reverted; Cancel puts back only these.
  const std::set<int>& GetTouchedSalvos() const { return m_touched; }

  CComboBox* GetSalvoList() const { return m_list.get(); }
  CEdit* GetNameBox() const { return m_name.get(); }
  CButton* GetGroupBox() const { return m_group.get(); }
  CCustomButton* GetButton(UINT id) const;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnPaint() override;
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

  // Every box the control shows.
  virtual int SalvoMessageBox(const char* text, const char* caption, UINT type);

 private:
  HWND EngineWindow() const;
  void PassToOwner(WPARAM wParam, LPARAM lParam);
  void ApplyMode(int mode);
  void Layout();
  void RebuildIndex();
  void AddSalvoEntry(int id);
  CString GetSalvoText(int id) const;
  void ShowCurrentName();
  // Sizes and places the name box for the names it may show.
  void PlaceNameBox();
  void Touch(int id);
  void RevertTouched();
  int AskSaveChanges(int id, int ask);

  void OnListDropDown();
  void OnListSelChange(WPARAM wParam, LPARAM lParam);
  void OnNameChange();
  void OnCapture();
  void OnCopy();
  void OnClearAll();

  CWnd* m_pOwner;
  CNXSalvoMap* m_pSalvoMap;
  int m_current = 0;
  int m_positions[kMaxSalvos];
  CString m_currentName;
  int m_mode = kModeNormal;
  int m_newSalvo = 0;
  int m_hasCrosspoints = 0;
  int m_presetCaption = 0;
  COLORREF m_editColor;
  CRect m_normalRect;
  CRect m_editRect;
  CRect m_normalGroup;
  CRect m_editGroup;
  CRect m_editArea;
  CRect m_labelRect;
  int m_savedCount = 0;
  int m_layoutLocked = 0;
  int m_allowEdit = 0;
  int m_allowExecute = 0;
  int m_listEmpty = 1;
  // Set while the program itself changes the list or the name box.
  int m_quiet = 0;
  int m_inLayout = 0;
  // The command being handled, which an accepted name proposal passes on.
  WPARAM m_handling = 0;
  LPARAM m_handlingParam = 0;
  std::set<int> m_touched;

  std::unique_ptr<CButton> m_group;
  std::unique_ptr<CComboBox> m_list;
  std::unique_ptr<CEdit> m_name;
  std::unique_ptr<CCustomButton> m_buttons[9];
  std::unique_ptr<CFont> m_listFont;
  std::unique_ptr<CFont> m_nameFont;
  std::unique_ptr<CBrush> m_editBrush;
  std::unique_ptr<CBrush> m_faceBrush;
};
