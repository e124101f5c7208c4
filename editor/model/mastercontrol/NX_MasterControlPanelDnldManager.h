// CNX_MasterControlPanelDnldManager: the exchange with a running
// master-control panel over the socket channel's asynchronous mode (32-byte
// packets, replies as messages). It sets the panel's address and host name
// (operation 2), reads the frames assigned to it (6), and adds (4) or
// removes (5) one frame. Packets are text ending in a backslash and "00":
//
//   identity   "~C" item(2, right-aligned) + 4 address bytes | host name (25)
//   function   "~F" item(2) + 4 value bytes | text (25)
//   query      "~F20"   indexed query  "~F<item><index, 2 digits>"
//
// Each step posts message 0x626 (wParam 1, lParam the address of three
// ints: operation, 1, code) to the notify window: 253 identity set, 254
// address accepted, 255 a wrong or missing reply; 20-23 the step of a table
// read just answered and 24 its end; otherwise the panel's status (13
// added, 14 table full, 16 check the frame, 15 removed, 11 not found, 17
// the panel's current master). A reply must begin with "~" and hold its
// backslash within 32 bytes; a frame count outside 0-16 ends the read.
#pragma once

#include <cstdint>

#include "editor/model/mastercontrol/McRecords.h"
#include "editor/model/mastercontrol/NX_MasterControlReplyReceiver.h"
#include "platform/core/WinTypes.h"

class CWnd;
class CNX_MasterControlSocketDnldInterface;

class CNX_MasterControlPanelDnldManager : public CNX_MasterControlReplyReceiver {
 public:
  static constexpr UINT WM_PANEL_PROGRESS = 0x626;  // WM_USER + 550
  enum Operation { kSetIdentity = 2, kAddFrame = 4, kRemoveFrame = 5, kReadFrames = 6 };
  enum Code {
    kIdentitySet = 253,
    kAddressAccepted = 254,
    kBadReply = 255,
    kTableDone = 24,
    kFrameAdded = 13,
    kTableFull = 14,
    kFrameRemoved = 15,
    kCheckFrame = 16,
    kFrameNotFound = 11,
    kCurrentMaster = 17,
  };
  static constexpr int kMaxFrames = 16;
  static constexpr int kPacketSize = 32;
  static constexpr int kMaxTextLength = 25;

  CNX_MasterControlPanelDnldManager();
  ~CNX_MasterControlPanelDnldManager() override;

  // Remembers the channel and becomes its receiver of replies.
  void SetInterface(CNX_MasterControlSocketDnldInterface* pInterface);
  void SetNotifyWindow(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
  void SetPanelNetworkEntry(const McNetworkEntry& entry) { m_panelNetworkEntry = entry; }
  void SetCurrentEntry(const McAssignedFrame& entry) { m_currentEntry = entry; }

  // Start an operation; the outcome arrives later.
  void SetPanelIdentity();
  void ReadAssignedFrames();
  void AddAssignedFrame();
  void RemoveAssignedFrame();

  // Copies the frames read (40-byte records) and returns their count.
  int GetEntries(McAssignedFrame* pOut) const;
  int GetOperation() const { return m_nOperation; }
  int GetState() const { return m_nState; }
  // The last progress record (operation, 1, code).
  const int* GetProgress() const { return m_progress; }

  void OnReply(const BYTE* pReply, int nLength) override;

  // The text of a reply between its "~" and its backslash; false when the
  // reply does not begin with "~" or holds no backslash within 32 bytes.
  static bool ExtractReplyText(const BYTE* pReply, int nLength, char* pszText, int nTextSize, int* pTextLength);

 protected:
  // Puts one 32-byte packet on the channel; true when it went out.
  virtual bool Deliver(BYTE* pBlock);

 private:
  void Start(int nOperation);
  void Step(const char* pszText, int nLength, const BYTE* pRaw, int nRawLength);
  bool Send(const BYTE* pPacket, int nLength);
  bool SendValue(char cKind, int nItem, std::uint32_t dwValue);
  bool SendText(char cKind, int nItem, const char* pszText);
  bool SendIndexed(int nItem, int nIndex);
  void Post(int nCode);
  static int Status(const char* pszText, int nLength);

  int m_nOperation = 0;
  int m_nState = 0;
  int m_nEntryCount = 0;
  int m_nIndex = 0;
  McAssignedFrame m_currentEntry{};
  McAssignedFrame m_entries[kMaxFrames]{};
  McNetworkEntry m_panelNetworkEntry{};
  CWnd* m_pNotifyWnd = nullptr;
  CNX_MasterControlSocketDnldInterface* m_pInterface = nullptr;
  BYTE m_lastPacket[kPacketSize] = {0};
  int m_nLastPacketLength = 0;
  int m_progress[3] = {0, 0, 0};
};
