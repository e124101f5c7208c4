// CDevicePortSettingsEditSheet: "Communication Settings" of a Stravel
// frame: its FTP login and its two Ethernet ports. The caller runs it on a
// copy of the frame's port list with the mode of its own edit sheet (1 an
// existing frame, 0 a frame being added), assigns the copy back after OK
// when it differs, and puts the kept FTP login back into the frame after
// Cancel. A device that is not a Stravel frame gets a sheet without pages.
#pragma once

#include "editor/ui/devicecomm/DevicePortSettingsFTPPage.h"
#include "editor/ui/devicecomm/DevicePortSettingsPortPage.h"
#include "platform/ui/PropertySheet.h"

class CDevicePortSettingsList;
class CNX_DownloadableDevice;

class CDevicePortSettingsEditSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CDevicePortSettingsEditSheet)
 public:
  // Help topics: the FTP page, ENET 1, ENET 2, no page.
  static constexpr UINT kFtpHelpTopic = 46;
  static constexpr UINT kEnet1HelpTopic = 50;
  static constexpr UINT kEnet2HelpTopic = 52;
  static constexpr UINT kSheetHelpTopic = 945;

  CDevicePortSettingsEditSheet(CNX_DownloadableDevice* pFrame, int nMode, CDevicePortSettingsList* pPorts,
                               CWnd* pParent = nullptr, UINT iSelectPage = 0);

  int GetMode() const { return m_nMode; }
  CDevicePortSettingsFTPPage& GetFtpPage() { return m_ftpPage; }
  CDevicePortSettingsPortPage& GetPortPage(int nPort) { return nPort == 0 ? m_enet1Page : m_enet2Page; }
  // The help topic of the page shown now.
  UINT HelpTopic() const;

  // Makes every page once (ENET 2, ENET 1, then the FTP page shown).
  BOOL OnInitDialog() override;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CDevicePortSettingsFTPPage m_ftpPage;
  CDevicePortSettingsPortPage m_enet1Page;
  CDevicePortSettingsPortPage m_enet2Page;
  CDevicePortSettingsList* m_pPorts;
  int m_nMode;
  CNX_DownloadableDevice* m_pFrame;
};
