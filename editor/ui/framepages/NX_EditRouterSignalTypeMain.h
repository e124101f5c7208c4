// CNX_EditRouterSignalTypeMain: the sheet (captioned by its caller, "I/O
// Hardware Module") that edits the hardware settings of one Morvessa
// module: Destinations and Sources for high definition, SDI and HD 3G
// modules, Alarm for every module, General unless the module is of the
// clean-quiet family. After OK the caller reads IsChanged and marks the
// frame's hardware as modified.
#pragma once

#include <memory>

#include "platform/ui/PropertySheet.h"

class CNX_Matrix;
class CNX_EditRouterSignalTypeReclocker;
class CNX_EditRouterSignalTypeByPass;
class CNX_EditRouterSignalTypeAlarm;
class CNX_EditRouterSignalTypeGeneral;

class CNX_EditRouterSignalTypeMain : public CPropertySheet {
  DECLARE_DYNAMIC(CNX_EditRouterSignalTypeMain)
 public:
  CNX_EditRouterSignalTypeMain(LPCTSTR lpszCaption, CNX_Matrix* pMatrix, BOOL bEditable, CWnd* pParent = nullptr,
                               UINT iSelectPage = 0);
  ~CNX_EditRouterSignalTypeMain() override;

  BOOL OnInitDialog() override;
  int IsChanged() const { return m_nChanged; }

  // Null when the matrix has no such page.
  CNX_EditRouterSignalTypeReclocker* GetDestinationsPage() const { return m_pReclocker.get(); }
  CNX_EditRouterSignalTypeByPass* GetSourcesPage() const { return m_pByPass.get(); }
  CNX_EditRouterSignalTypeAlarm* GetAlarmPage() const { return m_pAlarm.get(); }
  CNX_EditRouterSignalTypeGeneral* GetGeneralPage() const { return m_pGeneral.get(); }

 private:
  std::unique_ptr<CNX_EditRouterSignalTypeReclocker> m_pReclocker;
  std::unique_ptr<CNX_EditRouterSignalTypeByPass> m_pByPass;
  std::unique_ptr<CNX_EditRouterSignalTypeAlarm> m_pAlarm;
  std::unique_ptr<CNX_EditRouterSignalTypeGeneral> m_pGeneral;
  int m_nChanged = 0;
};
