// CPanelInterface: the device command channel of the control panels. It
// adds to the device channel the panel configuration lines (the "M" family),
// the LCD data lines, the waits for the panels' "MI" information replies
// and "M#" confirmations, the monitored-connection commands, and a batch
// mode in which the configuration lines are kept in memory and written to
// a file instead of being sent, so that one download routine makes either
// the command stream or the file a panel takes by FTP.
//
// Lines name the channel's device address first; numbers are upper-case
// hexadecimal. Configuration lines return 0 when sent (or queued in batch
// mode), -1 when the link refused the line or a text field holds a control
// character (nothing sent then), -2 when aborted. The panel ID, model and
// level count are set by the caller before use (23, 40 and 8 at first).
#pragma once

#include <string>
#include <vector>

#include "editor/link/NX_DownloadableDeviceInterface.h"

class CPanelInterface : public CNX_DownloadableDeviceInterface {
 public:
  // The message the notify window gets for each "MI" reply of a wait:
  // wParam the count so far, lParam the parsed record (PanelAnswer*).
  static constexpr UINT WM_PANEL_INFO = 1352;
  // Per-level value of a source or destination that is not on the level.
  static constexpr int kNotOnLevel = 0xFFFE;
  // The waits for information replies, in seconds of program time.
  static constexpr int kCollectSeconds = 20;
  static constexpr int kCheckSeconds = 120;
  static constexpr int kCheckLongSeconds = 240;
  static constexpr int kQuietSeconds = 3;

  explicit CPanelInterface(CWnd* pParent);
  ~CPanelInterface() override;

  // ---- settings
  // Sets batch mode, empties the queued lines; the previous mode.
  int SetBatchMode(int nOn);
  int GetBatchMode() const { return m_nBatchMode; }
  const std::vector<std::string>& GetQueuedLines() const { return m_queued; }
  // Writes each queued line with CR LF, through a temporary file that
  // replaces the file at the end; nonzero on success, 0 when it cannot be
  // written (the file at the path is then left as it was).
  int WriteBatchFile(LPCTSTR lpszPath) const;
  // -1 and no change for IDs of 512 and more (or below 0); else the
  // previous ID.
  int SetPanelId(int nId);
  int GetPanelId() const { return m_nPanelId; }
  int SetPanelModel(int nModel);
  int GetPanelModel() const { return m_nPanelModel; }
  // 0, 8 or 16; -1 and no change for any other count, else the previous.
  int SetLevelCount(int nCount);
  int GetLevelCount() const { return m_nLevelCount; }

  // ---- configuration lines (queued in batch mode)
  int SendKeyDefinition(int nGroup, int nIndex, int nFunction, int nArg1, int nArg2);
  // One value per level of the channel's level count; kNotOnLevel for a
  // level the source (destination) is not on.
  int SendSourceLevels(int nSource, const int* pValues);
  int SendDestinationLevels(int nDestination, const int* pValues);
  int SendPanelName(LPCTSTR lpszName);
  int SendPanelComment(LPCTSTR lpszComment);
  int SendCommandString(int nNumber, LPCTSTR lpszText);
  int SendSalvoEvent(int nSalvo, int nIndex, int nCount, int nLevelMask, int nDestination, int nSource);
  int SendAlarmEntry(int nAlarm, int nIndex, int nCount, DWORD dw1, DWORD dw2, DWORD dw3, DWORD dw4);
  int SendParametricEntry(int nRuleSet, int nIndex, int nCount, char cKind, WORD w1, WORD w2, WORD w3, BYTE b4,
                          WORD w5, WORD w6, BYTE b7, BYTE b8);
  int SendModelAndNamesCRC(int nModel, int nNamesCRC);
  int SendSortedName(int nPosition, LPCTSTR lpszName);
  // One sorted-name position per level of the channel's level count.
  int SendLevelNameRow(int nRow, const int* pPositions);
  int SendSourceNameIndex(int nSource, int nPosition);
  int SendDestinationNameIndex(int nDestination, int nPosition);
  // A window of kind 0, 1, 2 or 0xFFFF (number = window value + 64; the
  // caller gives the effective level, 0xFFFF for a level the database does
  // not have); any other kind sends nothing and gives -2.
  int SendWindowDefinition(int nWindowValue, int nKind, int nEffectiveLevel, int nLevelMask, int nDestination);
  int SendPageDefinition(int nPage, int nSecondValue, const int* pWindowValues, int nWindows);
  // Bit n set when level n is valid and below the channel's level count.
  int SendValidLevels(DWORD dwValidLevels);

  // ---- LCD data lines ("M:%02X,I<letter><payload>"). Each adds the
  // characters of the payload (nWhole low byte 0) or of the whole line to
  // the caller's running sum, each as a signed byte.
  int SendLCDPositionLine(BYTE b1, BYTE b2, BYTE b3, BYTE b4, const WORD* pValues8, WORD& wSum, int nWhole);
  int SendLCDLabelLine(BYTE b1, BYTE b2, BYTE b3, LPCTSTR lpszText, WORD& wSum, int nWhole);
  // Letters 'L' (second form), 'B', 'R', 'A', 'N', 'D'; -1 for another.
  int SendLCDTextLine(char cLetter, BYTE b, LPCTSTR lpszText, WORD& wSum, int nWhole);
  int SendLCDColorLine(BYTE b, WORD& wSum, int nWhole);
  int SendLCDModeLine(BYTE b1, BYTE b2, BYTE b3, WORD& wSum, int nWhole);
  // The LCD legend lines, one builder a kind, n a legend (or a chunk's
  // first legend) number: "IL" picture data, "IB" inactive and "IR" active
  // colours, "IN" inverse flags, "ID" default-text flags, "IA" one legend's
  // alarm colours ("M:%02X,I<letter>%02X,<text>,"); "IC" the contrast and
  // "IM" auxiliary key 1 or 2 ("M:%02X,IM%02X,%02X%02X,").
  int SendLCDImageLine(int n, LPCTSTR lpszData, WORD& wSum, int nWhole);
  int SendLCDInactiveColours(int n, LPCTSTR lpszChunk, WORD& wSum, int nWhole);
  int SendLCDActiveColours(int n, LPCTSTR lpszChunk, WORD& wSum, int nWhole);
  int SendLCDInverseFlags(int n, LPCTSTR lpszChunk, WORD& wSum, int nWhole);
  int SendLCDDefaultTextFlags(int n, LPCTSTR lpszChunk, WORD& wSum, int nWhole);
  int SendLCDAlarmColours(int n, LPCTSTR lpszDigits, WORD& wSum, int nWhole);
  int SendLCDContrast(int nContrast, WORD& wSum, int nWhole);
  int SendLCDAuxKey(int nKey, int nBrightness, int nBackground, WORD& wSum, int nWhole);
  // The signed-byte sum of a text added to wSum (wrapping at 16 bits).
  static WORD AddToLCDSum(WORD wSum, LPCTSTR lpszText);

  // ---- lines sent at once
  int SendProgramMode();
  int SendCloseLCDDownload();
  int SendGeneralQuery();
  int SendConfigurationQuery(int nValue);
  // "MQ" with the CRC. Without a wait 0 once sent; with one, 0 when at
  // least one "MI" came and the last names the channel's panel, else -6.
  int SendConfigurationCheck(PanelAnswer& record, int nCRC, BOOL bWait);
  int SendConfigurationCheckLong(PanelAnswer& record, int nCRC, BOOL bWait);
  // 0 when the panel's answer to the check holds the configuration's CRC,
  // else -2. A failed program-mode line or check, and a CRC that differs,
  // name their step for the download report (SetFailedStep).
  int CompareConfigurationCRC(const PanelAnswer& answer, int nCRC);
  // "M?<id>,?,": the number of "MI" replies while they keep coming less
  // than three seconds apart (at most twenty seconds for the first); the
  // last record goes to pRecord when given. A send failure gives its result.
  int CollectPanelInfo(int nPanelId, PanelAnswer* pRecord = nullptr);
  int CollectAllPanelInfo(PanelAnswer* pRecord = nullptr);
  // "? 3" straight through the engine (prefix " ", flags 4); 1.
  int SendStatusRequest();

  // ---- monitored connections: 1 confirmed, 0 not sent or no
  // confirmation in time, -2 aborted.
  int SendMonitoredConnection(int nPanelIndex, int nA, int nB, DWORD dwAddress, int nGroup, int nValue);
  int SendMonitoredConnectionsEnd(int nPanelIndex);

  // ---- replies
  // Waits for "MI" replies (see CollectPanelInfo; nLimitSeconds above the
  // collect wait also bounds the whole wait); their number, the last
  // record in record. 0 when aborted.
  int WaitForPanelInfo(PanelAnswer& record, int nLimitSeconds);
  // The value of the "M#<id>,<value>," that names the channel's panel, -1
  // when none came within 120 s; 0 when aborted.
  int WaitForAckValue();
  // An "MI" line into the record through the device channel's reader
  // (ParsePanelReply: the first nine fields by position, an empty one 0);
  // false, with a "devicecomm" trace line, for a line that is not a
  // well-formed answer (fewer than eight fields, one of the nine that is
  // not hexadecimal or too long, a line too long).
  static bool ParsePanelInfo(LPCTSTR lpszLine, PanelAnswer& record);
  // An "M#<id>,<value>," line; false (traced) when malformed.
  static bool ParseAckLine(LPCTSTR lpszLine, int& nPanelId, int& nValue);
  // One progress step to the notify window, if any.
  void NotifyCommandSent();
  // A text a panel line may carry: no CR, LF or byte below 0x20.
  static bool IsLineText(LPCTSTR lpszText);

 private:
  // Queues (batch mode) or sends one configuration line.
  int Emit(const std::string& line);
  int EmitText(const std::string& line, LPCTSTR lpszText);
  int SendLevelLines(char cKind, int nNumber, const int* pValues);
  int SendLCD(char cLetter, const std::string& payload, WORD& wSum, int nWhole);
  int SendLCDNumbered(char cLetter, int n, LPCTSTR lpszText, WORD& wSum, int nWhole);
  int SendCheck(PanelAnswer& record, int nCRC, BOOL bWait, int nLimitSeconds);
  int WaitForJReply(const std::string& expected);

  std::vector<std::string> m_queued;
  int m_nPanelId = 23;
  int m_nPanelModel = 40;
  int m_nLevelCount = 8;
  int m_nBatchMode = 0;
};
