// The communication settings dialog on a document that records what it is
// told: the settings CRC, the cap of the host list and the order in which
// a confirmed change reaches the document. (The dialog against the engine
// host, through the editor's main frame, is tested with the shell.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/devicecomm/CommSettingsHost.h"
#include "editor/ui/devicecomm/NX_CommSettingMain.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using CS = CNX_CommSettingMain;

// A document with TCP/IP settings that logs every setter call.
class CRecordingHost : public CCommSettingsHost {
 public:
  std::vector<std::string> hosts = {"10.0.0.1"};
  int waitPeriod = 60;
  int pausePeriod = 5;
  std::vector<std::string> log;

  int GetConnectionType() const override { return 2; }
  int GetBaudRateCode() const override { return 6; }
  BOOL GetPhoneNumber(CString& s) const override {
    s = "555";
    return TRUE;
  }
  BOOL GetModemInitString(CString& s) const override {
    s = "ATZ";
    return TRUE;
  }
  int GetMaxRetries() const override { return 3; }
  int GetWaitPeriod() const override { return waitPeriod; }
  int GetPausePeriod() const override { return pausePeriod; }
  int GetWaitAfterConnect() const override { return 2; }
  BOOL GetIpFailover(int& n) const override {
    n = 1;
    return TRUE;
  }
  BOOL GetIpRetries(int& n) const override {
    n = 3;
    return TRUE;
  }
  BOOL GetIpAddressCount(int& n) const override {
    n = static_cast<int>(hosts.size());
    return TRUE;
  }
  BOOL GetIpAddress(CString& s, int i) const override {
    s = hosts[static_cast<size_t>(i)].c_str();
    return TRUE;
  }

  BOOL SetConnectionType(int n) override { return Log("SetConnectionType", n); }
  BOOL SetDemoMode(BOOL b) override { return Log("SetDemoMode", b); }
  BOOL SetCommPort(int n) override { return Log("SetCommPort", n); }
  BOOL SetBaudRateCode(int n) override { return Log("SetBaudRateCode", n); }
  BOOL SetPhoneNumber(LPCSTR s) override { return Log("SetPhoneNumber", s); }
  BOOL SetModemInitString(LPCSTR s) override { return Log("SetModemInitString", s); }
  BOOL SetDialMode(BOOL b) override { return Log("SetDialMode", b); }
  BOOL SetMaxRetries(int n) override { return Log("SetMaxRetries", n); }
  BOOL SetWaitPeriod(int n) override { return Log("SetWaitPeriod", n); }
  BOOL SetPausePeriod(int n) override { return Log("SetPausePeriod", n); }
  BOOL SetWaitAfterConnect(int n) override { return Log("SetWaitAfterConnect", n); }
  BOOL SetIpFailover(BOOL b) override { return Log("SetIpFailover", b); }
  BOOL SetIpRetries(int n) override { return Log("SetIpRetries", n); }
  BOOL ClearIpAddresses() override { return Log("ClearIpAddresses", ""); }
  BOOL AddIpAddress(LPCSTR s) override { return Log("AddIpAddress", s); }

 private:
  BOOL Log(const char* call, int n) { return Log(call, std::to_string(n).c_str()); }
  BOOL Log(const char* call, const char* value) {
    log.push_back(std::string(call) + (*value ? " " : "") + value);
    return TRUE;
  }
};

// The values of the recording host as the dialog loads them.
CS::Values RecordedValues(int waitPeriod, int pausePeriod) {
  CS::Values v;
  v.nConnectionType = 2;
  v.nPortIndex = 0;
  v.nBaudIndex = 2;
  v.strPhoneNumber = "555";
  v.strModemInit = "ATZ";
  v.nDialMode = 0;
  v.nWaitAfterConnect = 2;
  v.nWaitPeriod = waitPeriod;
  v.nMaxRetries = 3;
  v.nPausePeriod = pausePeriod;
  v.nIpFailover = 1;
  v.nIpRetries = 3;
  v.hosts = {{10, 0, 0, 1}};
  return v;
}

TEST(CommSettingsCrc, IsCrc16ArcOverTheSettingsInTheirOrder) {
  // Worked out apart from the code: 32-bit values high byte first, the
  // texts' bytes, each host octet as a 32-bit value.
  EXPECT_EQ(CS::ComputeSettingsCrc(RecordedValues(60, 5)), 0x6175);
  // Different settings, the same CRC.
  EXPECT_EQ(CS::ComputeSettingsCrc(RecordedValues(15, 774)), 0x6175);
  EXPECT_NE(CS::ComputeSettingsCrc(RecordedValues(61, 5)), 0x6175);
}

TEST(CommSettingsDialog, LoadsOnlyTheFirstHundredHostsAndCancelWritesNothing) {
  uitest::InitUi();
  CRecordingHost host;
  host.hosts.clear();
  for (int i = 1; i <= 103; ++i) host.hosts.push_back("10.0.1." + std::to_string(i));
  CS dlg(nullptr, &host);
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [](CDialog& d) {
    auto* list = static_cast<CListBox*>(d.GetDlgItem(CS::IDC_HOSTS));
    EXPECT_EQ(list->GetCount(), 100);
    CString last;
    list->GetText(99, last);
    EXPECT_STREQ(last, "10.0.1.100");
    EXPECT_STREQ(uitest::Text(d, CS::IDC_TOTAL), "Total: 100");
    uitest::Retype(d, CS::IDC_WAIT_PERIOD, "61");
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(host.log.empty());
}

// A change whose 16-bit CRC matches the loaded one is written all the same,
// in the order the settings go to the engine.
TEST(CommSettingsDialog, AChangeWithTheLoadedCrcStillReachesTheDocumentInOrder) {
  uitest::InitUi();
  CRecordingHost host;
  CS dlg(nullptr, &host);
  uitest::ModalScript script;
  script.Dialog(CS::IDD, [&](CDialog& d) {
    EXPECT_EQ(dlg.GetLoadedSettingsCrc(), 0x6175);
    uitest::Retype(d, CS::IDC_WAIT_PERIOD, "15");
    uitest::Retype(d, CS::IDC_PAUSE_PERIOD, "774");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.ComputeSettingsCrc(), 0x6175);
  EXPECT_EQ(host.log, (std::vector<std::string>{"SetDemoMode 0", "SetConnectionType 2", "SetCommPort 0",
                                                "SetBaudRateCode 6", "SetPhoneNumber 555", "SetModemInitString ATZ",
                                                "SetDialMode 0", "SetMaxRetries 3", "SetWaitPeriod 15",
                                                "SetPausePeriod 774", "SetWaitAfterConnect 2", "SetIpFailover 1",
                                                "SetIpRetries 3", "ClearIpAddresses", "AddIpAddress 10.0.0.1"}));
}

}  // namespace
