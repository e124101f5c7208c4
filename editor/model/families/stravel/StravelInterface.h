// CStravelInterface: the Stravel family's command channel (interface kind
// 5). It carries the frame ID of the frame addressed and speaks three
// command families to it: the "J" file notifications and upload
// preparations, access requests, address and network-port queries and the
// firmware-upgrade exchange; the version query; and the "E" module
// parameters.
//
// Results: 0; the send result (-1 not sent, -2 aborted) when sending
// failed; -6 without a matching answer before the deadline (a refused
// combined file command or end of access at once); -2 when the abort flag
// ended a wait. Answers are taken only at field boundaries with strict
// hexadecimal numbers; a malformed answer of the running operation is
// dropped with a line on the "devicecomm" trace channel.
#pragma once

#include <vector>

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"

class CDevicePortSettings;

// The file bits of the "J" file commands.
enum StravelFileBit {
  kStravelPartitionFile = 0x01,
  kStravelFile2 = 0x02,
  kStravelHardwareFiles = 0x1C,
  kStravelProtocolsFile = 0x20,
  kStravelNamesFile = 0x80,
  kStravelSnmpFile = 0x100,
  kStravelTieLineFile = 0x800,
  kStravelFirmware = 0x1000,
  kStravelRestartSnmp = 0x2000,
  kStravelNamesConfigFile = 0x4000,
};

class CStravelInterface : public CNX_DownloadableDeviceInterface {
 public:
  // The channel factory's kind of the Stravel family.
  static constexpr int kInterfaceKind = 5;
  // The type word of the frame's version query and answer.
  static constexpr int kVersionType = 0x10F;

  explicit CStravelInterface(CWnd* pParent);

  void SetFrameId(int nFrameId) { m_nFrameId = nFrameId; }
  int GetFrameId() const { return m_nFrameId; }

  // Sends "I?V,B:%X,E:%X,T:10F" with the frame ID in both fields and waits
  // for the line that holds "I!V,<frame ID>,10F,": its fourth number after
  // that is the version word, major its high byte and minor its low byte
  // (both 0 until an answer). 0 on an answer, the send result when sending
  // failed, -6 without an answer in time, -2 when aborted.
  int QueryVersionInfo(int& nMajor, int& nMinor);
  // The version word from the text after "I!V,<frame ID>,10F,": the fourth
  // hexadecimal number; false when there are fewer than four.
  static bool ParseVersionInfo(LPCTSTR lpszText, int& nWord);

  // ---- file commands
  // "J:a,f,?,3,<direction>,<bits>,<name>" and the answer with status 1 for
  // exactly those bits; within 1 max-wait unit, 2 reply units with
  // bLongWait.
  int SendFileCommand(int nDirection, int nBits, LPCTSTR lpszName, BOOL bLongWait);
  int NotifyPartitionFileSent(LPCTSTR lpszName) { return SendFileCommand(1, kStravelPartitionFile, lpszName, FALSE); }
  int NotifyHardwareFilesSent(LPCTSTR lpszName) { return SendFileCommand(1, kStravelHardwareFiles, lpszName, TRUE); }
  int NotifyProtocolsSent(LPCTSTR lpszName) { return SendFileCommand(1, kStravelProtocolsFile, lpszName, FALSE); }
  int NotifyNamesSent(LPCTSTR lpszName) { return SendFileCommand(1, kStravelNamesFile, lpszName, FALSE); }
  int NotifySnmpFileSent(LPCTSTR lpszName) { return SendFileCommand(1, kStravelSnmpFile, lpszName, FALSE); }
  int NotifyTieLinesSent(LPCTSTR lpszName) { return SendFileCommand(1, kStravelTieLineFile, lpszName, FALSE); }
  int RestartSnmpAgents(LPCTSTR lpszName) { return SendFileCommand(1, kStravelRestartSnmp, lpszName, FALSE); }
  int RequestPartitionFile(LPCTSTR lpszName) { return SendFileCommand(2, kStravelPartitionFile, lpszName, FALSE); }
  int RequestHardwareSnapshot(LPCTSTR lpszName) { return SendFileCommand(2, kStravelHardwareFiles, lpszName, TRUE); }
  int RequestProtocols(LPCTSTR lpszName) { return SendFileCommand(2, kStravelProtocolsFile, lpszName, FALSE); }
  int RequestSnmpFile(LPCTSTR lpszName) { return SendFileCommand(2, kStravelSnmpFile, lpszName, FALSE); }
  int RequestTieLines(LPCTSTR lpszName) { return SendFileCommand(2, kStravelTieLineFile, lpszName, FALSE); }
  int RequestFile2(LPCTSTR lpszName) { return SendFileCommand(2, kStravelFile2, lpszName, FALSE); }
  // A combined mask: success on status 1 for bits shared with the mask, -6
  // at once on the refusal "…,0,2". The long wait is the profile's
  // "Stravel" "DebugLongWait" reply units (30).
  int SendMultiFileCommand(int nDirection, int nMask, LPCTSTR lpszName, BOOL bLongWait);
  int NotifyFilesSent(LPCTSTR lpszName, int nMask) { return SendMultiFileCommand(1, nMask, lpszName, TRUE); }
  int RequestAllFilesForUpload(LPCTSTR lpszName) { return SendMultiFileCommand(2, 0x91D, lpszName, TRUE); }

  // ---- access
  // Code 9 (take) or A with value 1; a refusal sends again, three sends in
  // all, then -6.
  int RequestFrameAccess(int nTake);
  int VerifyFrame(int nTake) { return RequestFrameAccess(nTake); }
  // Code 9 or A with value 2, sent once; a refusal gives -6 at once.
  int SignalFrameAccess(int nTake);

  // ---- network information
  // The frame's addresses (non-empty ones) until the count its answers
  // give is reached: 0; -6 (the array keeps what came) otherwise.
  int QueryAddressList(CStringArray& addresses);
  // Each port's current address, gateway, mask, MAC address and port id;
  // 1 when every port was asked, 0 when a send failed or on abort.
  int QueryNetworkPorts(std::vector<CDevicePortSettings>& ports);

  // ---- the firmware upgrade
  // "J:a,f,?,3,1,1000,<name>" (the queue emptied first); the send result.
  int NotifyFirmwareSent(LPCTSTR lpszName, CString& strSent);
  // One queued answer, without waiting: -1 none (or an install answer of
  // other bits or status), 0/1/2 the package's install status, 3 a progress
  // report (values and text), 4 the abort confirmed, 5 anything else.
  int ReadUpgradeReply(int* pValue1, int* pValue2, int* pValue3, int* pValue4, CString& strText, CString& strLine);
  // The code-C confirmation (the queue emptied first); the send result.
  int SendUpgradeReply(CString& strSent);
  // The code-7 abort; the send result.
  int SendAbort(CString& strSent);

  // ---- module parameters (p1 the module group, p2 slot + 1, p3 the
  // parameter's ExtId, p4 the 1-based element)
  int SetParameterValue(int p1, int p2, int p3, int p4, int nValue);
  int SetParameterText(int p1, int p2, int p3, int p4, LPCTSTR lpszValue);
  int QueryParameter(int p1, int p2, int p3, int p4);
  // One queued "E!g" answer: 0 with the four numbers, the value as a
  // number (0 unless it is all hexadecimal digits) and as text; -5 for
  // another device address or frame; -6 for none or another line.
  int ReadParameterReply(int* p1, int* p2, int* p3, int* p4, int* pNumber, CString& strText);

 private:
  // Sends the line, then waits for take; 0, -2, -6 or the send result.
  int SendAndWait(const CString& command, long deadline, const LineTaker& take);

  int m_nFrameId = 0;
};

// Registers the family's channel with the channel factory (kind 5).
void RegisterStravelInterface();
