// CNX_DownloadableDeviceInterface: the device command channel. A small
// hidden child window that registers the editor with the engine, sends one
// device command line at a time through it (SendRouterCommand) with the
// current framing flags and reply text, and keeps the forwarded router
// lines that can be replies in a bounded queue. Every device query waits on
// that queue while it pumps the editor's messages, so the user interface
// stays live and an Abort button (SetAbort) ends the wait.
//
// The main frame relays every WM_COPYDATA to its current channel (the one
// attached last, CCopyDataRelay). A channel made for one device during a
// dialog's operation shares the dialog channel's registration
// (CopySettings) and hands the role back when it is deleted.
//
// Results: 0 success, -1 not attached or not sent, -2 aborted, -6 no
// acceptable reply in time. Deadlines are values of the program clock
// (Clock(), milliseconds since the program started, scaled with
// VT_TIME_SCALE).
//
// Family channels derive from this class; the factory (CreateInterface)
// makes them by interface kind through the creators their libraries
// register, or by device type code.
#pragma once

#include <cstddef>
#include <functional>

#include "editor/link/Buffer.h"
#include "editor/link/NX_DevicePollSink.h"
#include "platform/ui/Wnd.h"

class CNX_NorvexPacketParser;

class CNX_DownloadableDeviceInterface : public CWnd {
 public:
  // The message the notify window gets after every command that went out.
  static constexpr UINT WM_DEVICE_COMMAND_SENT = WM_USER + 327;
  // Queue limits: lines kept, and the length a line must stay below.
  static constexpr int kMaxQueuedLines = 30;
  static constexpr int kMaxLineLength = 100;
  // The reply text holds at most 29 characters.
  static constexpr int kReplyTextSize = 30;

  // The wait settings of the profile ("DDITimeouts" and "QOS").
  struct WaitSettings {
    int maxWaitRemote = 20;
    int maxWaitLocal = 15;
    int replyRemote = 3;
    int replyLocal = 3;
    int qosWaitFactor = 25;
    int qosSendFactor = 4;
  };

  explicit CNX_DownloadableDeviceInterface(CWnd* pParent);
  ~CNX_DownloadableDeviceInterface() override;
  CNX_DownloadableDeviceInterface(const CNX_DownloadableDeviceInterface&) = delete;
  CNX_DownloadableDeviceInterface& operator=(const CNX_DownloadableDeviceInterface&) = delete;

  // ---- the family-channel factory
  using Creator = CNX_DownloadableDeviceInterface* (*)(CWnd* pParent);
  // Interface kinds: 0 panel, 1 Altrivon, 2 master control, 3 Morvessa,
  // 4 Pindral, 5 Stravel. A family library registers its creator once.
  static void RegisterInterfaceCreator(int nKind, Creator fnCreate);
  // The family channel of the kind (the caller owns it); null for a kind
  // nobody registered or outside 0-5.
  static CNX_DownloadableDeviceInterface* CreateInterface(int nKind, CWnd* pParent);
  // The interface kind of a device type code; -1 for codes without one.
  static int GetInterfaceKindForDeviceType(int nDeviceType);
  static CNX_DownloadableDeviceInterface* CreateInterfaceForDeviceType(int nDeviceType, CWnd* pParent);

  // ---- attachment
  // With a parent channel: shares its registration (0). Without: -1 on a
  // modem link, -3 in demo mode with other clients attached, else
  // AttachToEngine with the editor's main window.
  int Connect(CNX_DownloadableDeviceInterface* pParent);
  // Registers the main window for live status (owner 511, "Tessaline") and
  // text forwarding and becomes the current channel; -2 when refused.
  int AttachToEngine(CWnd* pMainWnd);
  // Undoes AttachToEngine for a channel that attached itself; returns 0.
  int DetachFromEngine();
  // Connect with the other channel as parent (unless bKeepOwnAttachment),
  // then copies its editor address, connection kind, command flags, notify
  // window and panel words; returns 1.
  int CopySettings(CNX_DownloadableDeviceInterface* pOther, BOOL bKeepOwnAttachment);
  BOOL IsAttached() const { return m_bAttached; }

  // ---- sending
  int SendCommand(LPCTSTR lpszCommand);
  bool SendCarriageReturn(BOOL bClearQueue);
  static int GetLastSendResult();

  // ---- settings
  CWnd* SetNotifyWindow(CWnd* pWnd);
  CWnd* GetNotifyWindow() const { return m_pNotifyWnd; }
  WORD SetCommandFlags(WORD wFlags);
  WORD GetCommandFlags() const { return m_wCommandFlags; }
  // -1 and no change for 30 characters or more, else 0.
  int SetCommandPrefix(LPCTSTR lpszText);
  LPCTSTR GetCommandPrefix() const { return m_szReplyText; }
  void SetAbort(BOOL bAbort) { m_bAbort = bAbort; }
  BOOL IsAborted() const { return m_bAbort; }
  // -1 and no change above 254, else the previous address.
  int SetDeviceAddress(int nAddress);
  int GetDeviceAddress() const { return m_nEditorAddress; }
  // Kinds above 3 are ignored.
  void SetConnectionKind(int nKind);
  int GetConnectionKind() const { return m_nConnectionKind; }
  void ClearReplies() { m_replies.Clear(); }
  BOOL IsBusy() const { return m_bBusy; }
  const CBuffer& GetReplies() const { return m_replies; }

  // The four panel words, kept from the last panel answer.
  int GetPanelAnswerMode() const { return m_nPanelAnswerMode; }
  // The step a device's download stopped at, as its family names it
  // (empty while none failed); the download window reports it with the
  // device's name. Naming the step keeps what the peer did at the last
  // command (GetFailureReason); clearing it clears both.
  void SetFailedStep(LPCTSTR lpszStep);
  const CString& GetFailedStep() const { return m_strFailedStep; }
  // What the peer did at the failed step, as the user reads it after the
  // step: no answer to a command within its time-out, the link closed, a
  // refusal with its code or an answer that does not fit. Every command
  // sent starts the account of the peer anew, so a command answered at its
  // second try leaves none.
  const CString& GetFailureReason() const { return m_strFailedReason; }
  // The account of the peer at the last command, for a step that is named
  // later (or never); empty after a command that went well.
  const CString& GetPeerAccount() const { return m_strPeerAccount; }
  // The last command had no answer: waited the planned wait in program
  // milliseconds, nTries times.
  void NoteNoAnswer(long nWaitedMs, int nTries = 1);
  // The peer refused the last command; lpszHow says how ("code 1").
  void NoteRefusal(LPCTSTR lpszHow);
  // The peer answered the last command with a line that does not fit it.
  void NoteAnswer(LPCTSTR lpszLine);
  // Any other account of the peer, said in the family's own words.
  void NotePeer(LPCTSTR lpszAccount);
  // The last command in quotes, its control characters written out.
  CString QuotedCommand() const;
  int GetPanelDownloadMode() const { return m_nPanelDownloadMode; }
  void SetPanelDownloadMode(int nMode) { m_nPanelDownloadMode = nMode; }
  int GetPanelTypeHigh() const { return m_nPanelTypeHigh; }
  int GetPanelFirmware() const { return m_nPanelFirmware; }

  // ---- deadlines
  // Program milliseconds since the program started.
  static long Clock();
  long GetReplyDeadline(int n) const;
  long GetMaxWaitDeadline(int n) const;
  // now + n x (responseMs / factor + seconds) x 1000.
  static long ComputeDeadline(long now, int n, int responseMs, int factor, int seconds);
  // The wait settings, read once from the profile (a wait factor of 0 or
  // less reads as 25).
  static const WaitSettings& GetWaitSettings();
  static void SetWaitSettings(const WaitSettings& settings);

  // ---- command log
  static void OpenCommandLog(LPCTSTR lpszSuffix);
  static int CloseCommandLog();
  static BOOL IsCommandLogOn();

  // ---- base 64
  // Standard decoding into out (at most outSize - 1 bytes and a NUL).
  static char* Base64Decode(char* out, size_t outSize, LPCTSTR in);
  // True for a text of the alphabet, its length a multiple of four, with
  // at most two fill characters at the end.
  static bool IsBase64(LPCTSTR in);

  // ---- device queries and settings
  int QueryDeviceTypes(int nAddress, int nFamily, int nExpectedType, int& nPollStatus);
  int QueryAllDeviceTypes(CNX_DevicePollSink* pPoll);
  int QueryThread(int nDeviceId, CNX_DevicePollSink* pPoll);
  bool QueryPanel(int nAddress, int& nFirmware);
  int QueryPanelInfo(int nAddress, CNX_DevicePollSink* pPoll);
  int QueryAllPanels(CNX_DevicePollSink* pPoll);
  int PollPanels(CNX_DevicePollSink* pPoll);
  int QueryFrameSlots(CNX_DevicePollSink* pPoll);
  int QueryFrameSlotsAlt(CNX_DevicePollSink* pPoll);
  int QueryDeviceVersions(int nAddress, int nFamily, int& nFirstVersion, int& nSecondVersion);
  int RebootDevices(int nLastId, const int* pIds, int nCount);
  int RebootPanels(int nLastId, const int* pIds, int nCount);
  // The reset of every Altrivon frame after a download, which the Altrivon
  // family's channel sends; true when it went out. Other channels send
  // nothing and answer false.
  virtual bool ResetAllFrames() { return false; }
  int SendCaret();
  int QueryCaretStatus(int& nFirst, int& nSecond);
  // user and password hold at least 64 bytes each.
  // The device's FTP user and (decoded) password into buffers of the sizes
  // given, cut to fit; both empty unless the device answered.
  int GetFtpLogin(int nId, char* pszUser, size_t nUserSize, char* pszPassword, size_t nPasswordSize);
  template <size_t nUser, size_t nPassword>
  int GetFtpLogin(int nId, char (&szUser)[nUser], char (&szPassword)[nPassword]) {
    return GetFtpLogin(nId, szUser, nUser, szPassword, nPassword);
  }
  int SetDeviceFlag(int nId, BOOL bFlag);
  // The three texts hold at least 20 bytes each.
  bool GetNetworkSettings(int nId, char* pszAddress, char* pszGateway, char* pszMask);
  bool GetNetworkAddresses(int nId, DWORD& dwAddress, DWORD& dwGateway, DWORD& dwMask);
  int SetIPAddressText(int nId, LPCTSTR lpszText);
  int SetGatewayText(int nId, LPCTSTR lpszText);
  int SetSubnetMaskText(int nId, LPCTSTR lpszText);
  int SetPortIPAddressText(int nId, LPCTSTR lpszText, int nPort);
  int SetPortGatewayText(int nId, LPCTSTR lpszText, int nPort);
  int SetPortSubnetMaskText(int nId, LPCTSTR lpszText, int nPort);
  int SetIPAddress(int nId, DWORD dwValue);
  int SetGateway(int nId, DWORD dwValue);
  int SetSubnetMask(int nId, DWORD dwValue);
  int SendFileOperation(int nId, int nOperation, int nFileBits, LPCTSTR lpszName, BOOL bLongWait);
  int NotifyFileLoaded(int nId, int nFileBits, LPCTSTR lpszName);

  // The gap between two sends of the panel sweep before the next address:
  // 50 ms before a multiple of 64, else 10 ms.
  static DWORD PanelSweepInterval(int nNextAddress);

  // ---- reply parsers (no channel state; malformed replies are refused
  // with a line on the "devicecomm" trace channel)
  static int GetDeviceTypeCode(int nFamily, int nModel);
  static int GetPanelModelCode(int nTypeWord, int nAnswerFamily);
  // From the fifth character of an "I!" line: the address must match, more
  // text must follow, the family must match; the device type code.
  static bool ParseTypeReply(LPCTSTR lpszText, int nAddress, int nFamily, int& nTypeCode);
  static bool ParseTypeAnnouncement(LPCTSTR lpszText, DeviceTypeAnnouncement& announcement);
  // From the third character of an "MI" line: values 1 to 9 read by
  // position (eight at least, an empty field is 0), the rest left alone.
  // The one reader of panel answers; a refusal traces lpszLine when given.
  static bool ParsePanelReply(LPCTSTR lpszText, PanelAnswer& answer, LPCTSTR lpszLine = nullptr);
  // A whole "F:" line: 1 a record, 0 an empty slot, -1 malformed.
  static int ParseSlotReply(LPCTSTR lpszLine, FrameSlotRecord& record);
  // From the third character of a "T" line: ten values, <ea> first, 0
  // third, "!" fourth; the answering id. The position of the five values
  // after "!," goes to ppValues.
  static bool ParseThreadReplyHeader(LPCTSTR lpszText, int nEditorAddress, int& nDeviceId, LPCTSTR* ppValues);
  static bool ParseThreadReplyValues(LPCTSTR lpszValues, FrameThreadReply& reply);
  // From the fifth character of an "I!V" line.
  static bool ParseVersionReply(LPCTSTR lpszText, int nAddress, int nFamily, int& nFirst, int& nSecond);
  // After "J:": 0 not a network reply for (ea, id), 1 valid (bits and the
  // text filled), 2 a network reply that is not valid, -1 malformed.
  static int ParseNetworkReply(LPCTSTR lpszText, int nEditorAddress, int nId, int& nBits, char* pszText,
                               size_t nTextSize);
  // A dotted address of four decimal parts 0-255 (at most 19 characters).
  static bool IsDottedAddress(LPCTSTR lpszText);
  static DWORD DottedToAddress(LPCTSTR lpszText);
  // After the expected beginning of an FTP login reply: user, password.
  static bool ParseFtpLogin(LPCTSTR lpszText, char* pszUser, char* pszPassword, size_t nSize);
  // From the third character of a "J^" line.
  static bool ParseCaretReply(LPCTSTR lpszText, int& nFirst, int& nSecond);
  // After the expected beginning of a file-operation reply: bits, state.
  static bool ParseFileOperationReply(LPCTSTR lpszText, int& nBits, int& nState);
  // A file name a device command may carry: printable, no comma.
  static bool IsSafeFileName(LPCTSTR lpszName);

  // The model index of a panel model code, for an answer whose panel
  // number is 0 (the panel model table installs it; without one the
  // number stays 0).
  using ModelIndexLookup = int (*)(int nModelCode);
  static void SetPanelModelIndexLookup(ModelIndexLookup fnLookup);
  // The model index of a code through the installed table; 40 (unknown
  // model) without one.
  static int LookupPanelModelIndex(int nModelCode);

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The copy-data handler: queues the lines that may be replies.
  LRESULT OnCopyData(const void* pCopyData);

  // The wait loop: pumps messages, hands the head of the queue to take
  // (which may move the deadline) and drops it. 1 when take said done, 0 at
  // the deadline, -2 on abort. Busy is set meanwhile.
  template <class Take>
  int WaitForReplies(long& deadline, Take take);
  // Serves the editor's messages until a line is queued, the channel is
  // aborted or the program clock reaches `until`. It sleeps on the
  // process's message traffic, so a forwarded reply ends it at once.
  void WaitForLine(long until);
  // The same loop for the family channels, whose sources cannot see the
  // template.
  using LineTaker = std::function<bool(const char* line, long& deadline)>;
  int WaitForLines(long& deadline, const LineTaker& take);
  // The engine's response time for a deadline: while a wait hands the
  // queued lines of one burst to its take, the value asked for the first
  // of them.
  int CurrentResponseTime() const;
  // Copies the head of the queue and drops it; false when it is empty.
  bool TakeHead(char* pszLine, size_t nSize);
  // Empties the queue, then SendCommand.
  int SendAndClear(LPCTSTR lpszCommand);
  int WaitForReplyText(LPCTSTR lpszExpected);
  int SetNetworkValue(int nId, int nParam, LPCTSTR lpszText, int nPort);
  void RecordPanelAnswer(const PanelAnswer& answer, CNX_DevicePollSink* pPoll);
  int RebootList(int nLastId, const int* pIds, int nCount);
  int QueryFrameSlotsImpl(CNX_DevicePollSink* pPoll, bool bOnlyWithoutFrame);

  CWnd* m_pNotifyWnd = nullptr;
  BOOL m_bAttached = FALSE;
  BOOL m_bAbort = FALSE;
  WORD m_wCommandFlags = 6;
  char m_szReplyText[kReplyTextSize] = " ";
  int m_nEditorAddress = 1;
  BOOL m_bBusy = FALSE;
  CBuffer m_replies;
  int m_nConnectionKind = 0;
  BOOL m_bOwnAttachment = TRUE;
  CNX_DownloadableDeviceInterface* m_pParentChannel = nullptr;
  const char* m_pszBase64Alphabet = nullptr;
  int m_nPanelAnswerMode = 1;
  CString m_strFailedStep;
  CString m_strFailedReason;
  CString m_strPeerAccount;
  CString m_strLastCommand;  // the last line handed to the engine, unframed
  int m_nPanelDownloadMode = 0;
  int m_nPanelTypeHigh = 0;
  int m_nPanelFirmware = 0;
  CWnd* m_pMainWnd = nullptr;  // the window this channel registered
  // The response time asked for the burst being taken (-1: not asked yet),
  // and whether a take is running (WaitForReplies).
  mutable int m_nBurstResponseTime = -1;
  BOOL m_bTakingBurst = FALSE;
};

// Sets a channel's command flags for one operation and puts the old ones
// back when it ends, on every path.
class CFlagsScope {
 public:
  CFlagsScope(CNX_DownloadableDeviceInterface& channel, WORD wFlags)
      : m_channel(channel), m_wOld(channel.SetCommandFlags(wFlags)) {}
  ~CFlagsScope() { m_channel.SetCommandFlags(m_wOld); }
  CFlagsScope(const CFlagsScope&) = delete;
  CFlagsScope& operator=(const CFlagsScope&) = delete;

 private:
  CNX_DownloadableDeviceInterface& m_channel;
  WORD m_wOld;
};
