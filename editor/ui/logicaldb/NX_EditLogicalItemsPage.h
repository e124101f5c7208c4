// CNX_EditLogicalItemsPage: what the pages "Logical Sources" and "Logical
// Destinations" share. Each hosts one logical grid over the sheet's working
// router image, builds it on its first activation after the sheet is set
// up, keeps the grid's display preferences in a file of the user's data
// folder from one opening to the next, paints four counters above the grid
// (categories, indexes, warnings, errors) and refuses to be left while the
// grid holds a refused entry. The two pages say what differs.
#pragma once

#include <memory>

#include "platform/ui/Geometry.h"
#include "editor/ui/logicaldb/NX_LogicalDbPage.h"

class CImageList;
class CNX_DeviceList;
class CNX_EditDatabasePreferences;
class CNX_EditLogicalGrid;
class CNX_LogicalDatabaseDataSource;
class CNX_LogicalDatabaseErrors;
class CRouterImage;

class CNX_EditLogicalItemsPage : public CNX_LogicalDbPage {
  DECLARE_DYNAMIC(CNX_EditLogicalItemsPage)
 public:
  // What differs between the two pages.
  struct Traits {
    const char* lpszPreferencesFile;  // "editsour.prf" / "editdest.prf"
    const char* lpszSection;          // the page's layout section
    // The keys the destinations page reads from the sources' section.
    BOOL bOffsetFromSources;
    BOOL bErrorsFromSources;
  };

  // The counters, in painting order.
  enum Counter { kCategories = 0, kIndexes, kWarnings, kErrors, kCounterCount };
  // Their colours.
  static constexpr COLORREF kNormalColor = RGB(0, 0, 0);
  static constexpr COLORREF kWarningColor = RGB(255, 255, 128);
  static constexpr COLORREF kErrorColor = RGB(255, 0, 0);

  ~CNX_EditLogicalItemsPage() override;

  void SetCategoryCount(int nCount) { SetCount(kCategories, nCount); }
  void SetIndexCount(int nCount) { SetCount(kIndexes, nCount); }
  void SetWarningCount(int nCount) { SetCount(kWarnings, nCount); }
  void SetErrorCount(int nCount) { SetCount(kErrors, nCount); }
  void SetAutoGenerateCategories(int bOn);
  // The icons the grid's icon cells draw (the document's list may be
  // replaced while the sheet runs).
  void SetIconImageList(CImageList* pImages);

  int GetCount(int nCounter) const { return m_counts[nCounter]; }
  // Where the counter is painted (page client pixels; empty when the
  // layout file has no place for it) and the colour it is painted in;
  // FALSE when it is not painted at all.
  BOOL GetCounterLook(int nCounter, CRect& rect, CString& text, COLORREF& colour) const;
  // The colour of a category or index count: black up to 16, light yellow
  // up to 48, red above.
  static COLORREF CountColor(int nCount);

  CNX_EditLogicalGrid* GetGrid() const { return m_pGrid.get(); }
  CNX_LogicalDatabaseDataSource* GetDataSource() const { return m_pSource.get(); }
  CNX_EditDatabasePreferences* GetPreferences() const { return m_pPreferences.get(); }

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

 protected:

  CNX_EditLogicalItemsPage(const DialogTemplate& tmpl, int nPageIndex, const Traits& traits, CRouterImage* pImage,
                           CNX_DeviceList* pDevices, CNX_LogicalDatabaseErrors* pErrors,
                           CNX_EditLogicalDatabase* pSheet);

  virtual CNX_EditDatabasePreferences* MakePreferences() = 0;
  virtual CNX_EditLogicalGrid* MakeGrid() = 0;
  virtual CNX_LogicalDatabaseDataSource* MakeDataSource() = 0;
  virtual int ItemCount() const = 0;

  void OnPaint() override;
  // The painted counters read as texts of the page.
  BOOL GetAccessibleItem(int child, ACCITEM* item) override;
  int GetAccessibleChildCount() override;
  // The grid still exists here: its view and layout go into the file.
  void OnDestroy() override;

  CRouterImage* m_pImage;
  CNX_DeviceList* m_pDevices;
  CNX_LogicalDatabaseErrors* m_pErrors;

 private:
  void SetCount(int nCounter, int nCount);
  void Build();
  void LoadPreferences();
  void SavePreferences();
  // The page's place inside the sheet.
  void PlacePage();
  CString PreferencesPath() const;

  Traits m_traits;
  int m_bFirstActivation = 1;
  std::unique_ptr<CNX_EditDatabasePreferences> m_pPreferences;
  std::unique_ptr<CNX_LogicalDatabaseDataSource> m_pSource;
  std::unique_ptr<CNX_EditLogicalGrid> m_pGrid;
  CRect m_pageRect;
  CRect m_counterRects[kCounterCount];
  int m_counts[kCounterCount] = {};
  int m_nShownItems = -1;
  BOOL m_bSaved = FALSE;
};
