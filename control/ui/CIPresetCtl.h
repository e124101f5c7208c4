// CCIPresetCtl: the preset control of the multi-bus panel. One row per
// level of the panel chooses a source for the next take, a category row
// narrows the source lists, and Take tells the panel (WM_COMMAND code 13
// with the control's id), which takes every chosen level at once. The
// category/index control builds on it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CBasicCIPresetCtl;
class CButton;
class CCatIndexStatusCtl;

class CCIPresetCtl : public CWnd {
  DECLARE_DYNAMIC(CCIPresetCtl)

 public:
  enum : UINT { kNotifyTake = 13 };
  enum : UINT { IDC_SOURCE_CATEGORY = 1200, IDC_TAKE = 1201, IDC_LEVEL_ROW = 1210 };
  static constexpr int kMaxRows = 8;
  // The category entry that shows every source.
  static constexpr const char* kAllCategories = "<All>";

  CCIPresetCtl();
  ~CCIPresetCtl() override;

  // Rows exist from creation on (kMaxRows); the row count says how many show.
  void SetRowCount(int rows);
  int GetRowCount() const { return m_rowCount; }
  void SetRowLevel(int row, int level);
  int GetRowLevel(int row) const;
  // The row showing a level, -1 when none.
  int RowOfLevel(int level) const;

  void SetLevelColour(int level, COLORREF colour);
  void SetLevelName(int level, const char* name);
  void EnableLevel(int level, BOOL enable);
  BOOL IsLevelEnabled(int level) const;

  void AddSource(const char* name, int number);
  void AddSourceCategory(const char* name);
  // Narrows every row's list to the sources whose names begin with the
  // category's name (the "<All>" entry or an empty name shows all).
  void SelectSourceCategory(const char* name);

  BOOL IsSourceChosen(int level) const;
  // The chosen source of a level, -1 when none.
  int GetChosenSource(int level) const;
  // Chooses (source >= 0) or forgets (-1) the source of a level.
  void ChooseSource(int level, int source);
  void SetMultiLevel(BOOL on);
  BOOL IsMultiLevel() const { return m_multiLevel; }
  // Forgets rows, sources, categories and choices.
  virtual void Clear();

  CBasicCIPresetCtl* GetRow(int row) const;
  CCatIndexStatusCtl* GetSourceCategory() const { return m_sourceCategory.get(); }
  CButton* GetTakeButton() const { return m_take.get(); }

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;

  // The height above the level rows that a derived control keeps for itself.
  virtual void CreateHeader() {}
  virtual int HeaderHeight() const { return 0; }
  virtual void ArrangeHeader(int /*width*/) {}
  // Row notifications a derived control wants first; TRUE when taken.
  virtual BOOL OnChildCommand(UINT /*id*/, UINT /*code*/) { return FALSE; }
  void NotifyParent(UINT code);
  // The category lists of this control and a derived one: one row labelled
  // "Category" that starts on "<All>".
  void CreateCategoryList(CCatIndexStatusCtl& list, UINT id);
  static void ResetCategoryList(CCatIndexStatusCtl& list);
  // The category of a list's item, "<All>" for the "<All>" item itself.
  static const char* CategoryAt(const std::vector<CString>& categories, int index);
  // A name is in a category when it begins with the category's name,
  // whatever the case.
  static bool BeginsWith(const CString& name, const CString& prefix);
  void Arrange();
  void RefillRows();
  void RowChoiceChanged(int row);

  struct SourceEntry {
    CString name;
    int number;
  };
  std::vector<SourceEntry> m_sources;
  std::vector<CString> m_categories;
  CString m_category;
  int m_rowCount = 0;
  int m_rowLevels[kMaxRows] = {};
  int m_chosen[kMaxRows] = {};
  BOOL m_enabled[kMaxRows] = {};
  BOOL m_multiLevel = TRUE;
  std::unique_ptr<CCatIndexStatusCtl> m_sourceCategory;
  std::vector<std::unique_ptr<CBasicCIPresetCtl>> m_rows;
  std::unique_ptr<CButton> m_take;
};
