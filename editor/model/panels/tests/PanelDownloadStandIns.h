// Stand-ins for a panel download's outside parts in tests: the LCD page
// download (two fixed legend lines per page) and the configuration files'
// transfers and formats (every transfer works and is recorded).
#pragma once

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "editor/link/PanelInterface.h"
#include "editor/model/panels/PanelLCDDownload.h"
#include "editor/model/panels/PanelTransfers.h"
#include "editor/model/xylcd/PanelLCDPageContainer.h"

namespace panels_test {

// The LCD page download stands in with two fixed legend lines per page;
// sent at once they are framed as an LCD download of their own.
class CFixedLegends : public CPanelLCDDownload {
 public:
  int Send(PanelLCDPageContainer& pages, const CNX_LCDKeySource&, const LCDPanelSettings&,
           CPanelInterface& channel) override {
    const bool bFramed = channel.GetBatchMode() == 0;
    if (bFramed && channel.SendProgramMode() != 0) return -2;
    for (int p = 0; p < pages.GetPageCount(); ++p) {
      WORD wSum = 0;
      if (channel.SendLCDTextLine('N', static_cast<BYTE>(p), "CAM 1", wSum, 0) != 0) return -2;
      if (channel.SendLCDColorLine(static_cast<BYTE>(p), wSum, 0) != 0) return -2;
    }
    return bFramed ? channel.SendCloseLCDDownload() : 0;
  }
  int GetStepCount(const PanelLCDPageContainer& pages) const override { return 2 * pages.GetPageCount(); }
};

// The configuration files' transfers and formats stand in: every transfer
// works and is recorded by the name it gives the file on the panel, but
// those the test names in refused, which fail.
class CRecordedTransfers : public CNX_PanelTransfers, public CNX_PanelConfigFiles {
 public:
  std::vector<std::string> ftp, link;
  std::set<std::string> refused;

  BOOL FtpRetrieve(const FtpTarget&, LPCTSTR, LPCTSTR, LPCTSTR lpszLocalPath, CString*) override {
    std::ofstream(lpszLocalPath) << "<sysconfig/>\n";
    return TRUE;
  }
  BOOL FtpSend(const FtpTarget&, LPCTSTR, LPCTSTR, LPCTSTR lpszFile, CString*) override {
    if (refused.count(lpszFile) != 0) return FALSE;
    ftp.emplace_back(lpszFile);
    return TRUE;
  }
  BOOL FtpVerify(const FtpTarget&, LPCTSTR) override { return TRUE; }
  BOOL FetchDeviceFile(int, int, LPCTSTR, LPCTSTR lpszLocalPath, LPCTSTR, LPCTSTR) override {
    std::ofstream(lpszLocalPath) << "<sysconfig/>\n";
    return TRUE;
  }
  BOOL SendDeviceFile(int, int, int, LPCTSTR, LPCTSTR lpszRemoteName, LPCTSTR, LPCTSTR) override {
    const std::string remote = lpszRemoteName;
    if (refused.count(remote.substr(remote.find_last_of('/') + 1)) != 0) return FALSE;
    link.emplace_back(lpszRemoteName);
    return TRUE;
  }
  BOOL WriteNamesFile(LPCTSTR lpszPath) override {
    std::ofstream(lpszPath) << "names\n";
    return TRUE;
  }
  void FindDevicesOwningNames(const CStringArray&, std::vector<int>& ids, int) override { ids.clear(); }
  void ShowSettingIP(void*) override {}
  void HideSettingIP() override {}
  BOOL UpdateSystemConfig(LPCTSTR, const CPindralConfig&, LPCTSTR) override { return TRUE; }
  BOOL ReadSystemConfig(LPCTSTR, LPCTSTR, CPindralConfig&) override { return TRUE; }
  BOOL WriteNamesConfig(LPCTSTR lpszPath, int, int, int, const CStringArray&, const std::vector<int>&) override {
    std::ofstream(lpszPath) << "<NamesConfig/>\n";
    return TRUE;
  }
  BOOL ReadNamesConfig(LPCTSTR, int& nEnabled) override {
    nEnabled = 1;
    return TRUE;
  }
};

}  // namespace panels_test
