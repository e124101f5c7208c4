// CCICtl: the category/index control of the multi-bus panel. Over the
// preset control's level rows it picks any destination (narrowed by a
// category), shows what each level of that destination carries now and
// its lock and protect state. It decides nothing: the panel hears
// WM_COMMAND with the control's id and code 2 (destination chosen), 3
// (lock button), 4 (protect button) or 13 (take).
#pragma once

#include "control/ui/CIPresetCtl.h"

class CBasicCIDestCtl;

class CCICtl : public CCIPresetCtl {
  DECLARE_DYNAMIC(CCICtl)

 public:
  enum : UINT { kNotifyDestination = 2, kNotifyLock = 3, kNotifyProtect = 4 };
  enum : UINT { IDC_DEST_CATEGORY = 1202, IDC_DEST_BOX = 1203 };

  CCICtl();
  ~CCICtl() override;

  void AddDestination(const char* name, int number);
  void AddDestinationCategory(const char* name);
  void SelectDestinationCategory(const char* name);
  int GetDestinationCount() const { return static_cast<int>(m_destinations.size()); }
  // Chooses the destination at a position of the full list (no notice).
  void SelectDestinationAt(int position);
  // The chosen destination's number, -1 when none; its name.
  int GetDestination() const;
  CString GetDestinationName() const;

  // What a level of the chosen destination carries now.
  void SetLevelStatus(int level, const char* text, int source);
  CString GetLevelStatus(int level) const;
  int GetLevelSource(int level) const;

  void ShowLock(BOOL on);
  void ShowProtect(BOOL on);
  BOOL IsLockShown() const;
  BOOL IsProtectShown() const;

  void Clear() override;
  CBasicCIDestCtl* GetDestinationBox() const { return m_destBox.get(); }
  CCatIndexStatusCtl* GetDestinationCategory() const { return m_destCategory.get(); }

 protected:
  void CreateHeader() override;
  int HeaderHeight() const override;
  void ArrangeHeader(int width) override;
  BOOL OnChildCommand(UINT id, UINT code) override;

 private:
  void RefillDestinations();

  std::vector<SourceEntry> m_destinations;
  std::vector<CString> m_destCategories;
  CString m_destCategoryName;
  int m_destination = -1;
  int m_levelSources[kMaxRows] = {};
  std::unique_ptr<CCatIndexStatusCtl> m_destCategory;
  std::unique_ptr<CBasicCIDestCtl> m_destBox;
};
