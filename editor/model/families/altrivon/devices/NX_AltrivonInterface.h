// CNX_AltrivonInterface: the command channel to one Altrivon frame
// (interface kind 1). Every operation is one command number of the frame's
// "T" lines: a set writes values and waits for nothing, a query asks up to
// three times for a reply of its number and reads the values after the
// echoed keys.
//
// Lines: "T,<address>,<frame>,<n>,:,<values>," (set) and
// "T,<address>,<frame>,<n>,?,<keys>," (query), answered
// "T,<address>,<frame>,<n>,!,<keys>,<values>,". Numbers are upper-case
// hexadecimal; a text goes out as its length and its characters, cut so
// the line stays within 99 characters. A reply counts only when its
// address, frame and number are this query's, its keys are the keys sent,
// it holds exactly the values of the command and every number is
// hexadecimal; any other line uses up the attempt.
//
// Set records: 0 the configuration the editor writes, 1 the configuration
// the frame detected. Queries that fail leave their outputs at the
// defaults the declarations name ("untouched": not changed).
#pragma once

#include <functional>
#include <vector>

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "platform/core/String.h"

class CNX_AltrivonInterface : public CNX_DownloadableDeviceInterface {
 public:
  static constexpr int kInterfaceKind = 1;
  static constexpr int kMaxLine = 99;
  static constexpr int kTries = 3;
  // The frame ID every frame takes.
  static constexpr int kAllFrames = 0xFFFF;
  // The signal-type code of an unknown type, the failure default of the
  // input, output and monitor sides.
  static constexpr int kUnknownSignal = 28;

  explicit CNX_AltrivonInterface(CWnd* pParent);
  ~CNX_AltrivonInterface() override;

  void SetFrameID(int nFrameID) { m_nFrameID = nFrameID; }
  int GetFrameID() const { return m_nFrameID; }

  // Waits for the oldest queued line numbered n (or 2 when n is 1), which
  // stays queued and is copied into the buffer; other lines are dropped.
  // 0 found, 1 aborted, 2 time-out (the buffer emptied).
  int WaitForReply(int n, char* pszBuffer, size_t nSize);
  // The position after "!," when the line is a reply of this frame and
  // address to n (or 2 for 1); null otherwise.
  LPCTSTR CheckReply(LPCTSTR lpszLine, int n) const;

  // ---- configuration
  // 0 accepted, the frame's error code when refused, 6 without an answer.
  int BeginConfiguration();
  bool SetConfigurationCRC(int nCRC);
  // The device poll's names of the same two commands: the frame's state
  // word (command 1) and its clearing (command 3, FFFF).
  int QueryFrameState() { return BeginConfiguration(); }
  bool ClearFrameState(int nValue) { return SetConfigurationCRC(nValue); }
  bool StartConfigurationWrite();
  bool BeginConfigurationRead();
  bool EndConfigurationRead();
  // "T,<address>,FFFF,3A,:," to every frame.
  bool NotifyAllFrames();
  bool ResetAllFrames() override { return NotifyAllFrames(); }

  bool SetFrameType(int nSet, int nType);
  bool QueryFrameType(int nSet, int& nType);  // untouched
  bool SetStampTime(int nSet, LPCTSTR lpszText);
  bool QueryStampTime(int nSet, CString& strText);  // empty
  bool SetStampName(int nSet, LPCTSTR lpszText);
  bool QueryStampName(int nSet, CString& strText);
  // The open document's database file name with its extension.
  static CString CurrentDatabaseFile();
  bool SetStampDatabase(int nSet);
  bool SetStampDatabase(int nSet, LPCTSTR lpszName);
  bool QueryStampDatabase(int nSet, CString& strText);
  int QueryValue11(int nKey);  // the value, 0 on failure
  int QueryValue12(int nKey);

  // ---- matrices and components
  bool SetMatrixCount(int nSet, int nCount);
  bool QueryMatrixCount(int nSet, int& nCount);  // 0
  bool SetMatrixType(int nSet, int nMatrix, int nType);
  bool QueryMatrixType(int nSet, int nMatrix, int& nType);  // 0
  bool SetMatrixSize(int nSet, int nMatrix, int nInputs, int nLogicalInputs, int nOutputs, int nLogicalOutputs);
  bool QueryMatrixSize(int nSet, int nMatrix, int& nInputs, int& nLogicalInputs, int& nOutputs,
                       int& nLogicalOutputs);  // untouched
  // values: member flag, combiner level, destination offset, source
  // offset, the fourth combiner value.
  bool SetMatrixCombiner(int nSet, int nMatrix, const int values[5]);
  bool QueryMatrixCombiner(int nSet, int nMatrix, int values[5]);  // all 0
  bool SetMatrixStereo(int nSet, int nMatrix, int nStereo);
  bool QueryMatrixStereo(int nSet, int nMatrix, int& nStereo);  // untouched
  bool SetMatrixSlots(int nSet, int nMatrix, int nFirstSlot, int nBoards);
  bool QueryMatrixSlots(int nSet, int nMatrix, int& nFirstSlot, int& nBoards);  // untouched
  bool SetComponentCount(int nSet, int nMatrix, int nCount);
  bool QueryComponentCount(int nSet, int nMatrix, int& nCount);  // untouched
  // values: level, first input, first output, input count, output count.
  bool SetComponent(int nSet, int nMatrix, int nComponent, const int values[5]);
  bool QueryComponent(int nSet, int nMatrix, int nComponent, int values[5]);  // untouched
  bool SetComponentInput(int nSet, int nMatrix, int nComponent, int nIndex, int nPort, int nSignal);
  bool QueryComponentInput(int nSet, int nMatrix, int nComponent, int nIndex, int& nPort, int& nSignal);
  bool SetComponentOutput(int nSet, int nMatrix, int nComponent, int nIndex, int nPort, int nSignal);
  bool QueryComponentOutput(int nSet, int nMatrix, int nComponent, int nIndex, int& nPort, int& nSignal);
  bool SetMatrixPartition(int nSet, int nMatrix, int nCode);
  bool QueryMatrixPartition(int nSet, int nMatrix, int& nCode);  // 0
  bool SetComponentName(int nSet, int nMatrix, int nComponent, int nColour, LPCTSTR lpszName);
  bool QueryComponentName(int nSet, int nMatrix, int nComponent, int& nColour, CString& strName);  // untouched
  // values: first side value, device signal type, third side value.
  bool SetMatrixInputSide(int nSet, int nMatrix, const int values[3]);
  bool QueryMatrixInputSide(int nSet, int nMatrix, int values[3]);  // 0, 28, 0
  bool SetMatrixOutputSide(int nSet, int nMatrix, const int values[3]);
  bool QueryMatrixOutputSide(int nSet, int nMatrix, int values[3]);  // 0, 28, 0

  // ---- cards (failure: 0 and empty texts)
  bool QueryCardSlotCount(int& nCount);
  bool QueryElevator(int nSlot, int& nType, int& nFlags);
  bool QueryElevatorDescr(int nType, CString& strText);
  bool QueryBackPanel(int nSlot, int& nType, int& nFlags);
  bool QueryBackPanelDescr(int nType, CString& strText);
  bool QueryCardClassAndType(int nSlot, int& nClass, int& nClassFlags, int& nType, int& nTypeFlags);
  bool QueryCardClassDescr(int nClass, CString& strText);
  bool QueryCardTypeDescr(int nType, CString& strText);
  bool QueryCardOptions(int nSlot, int& nOptions);
  // major << 8 | minor.
  bool QueryCardVersion(int nSlot, int& nVersion);
  bool QueryDaughterCardCount(int nSlot, int& nCount);
  bool QueryDaughterCard(int nSlot, int nCard, int& nPresent, int& nFlags);
  bool QueryDaughterCardDescr(int nSlot, int nCard, CString& strText);
  // present, primary, secondary format (0, 28, 28).
  bool QueryOutputMonCard(int nSlot, int& nPresent, int& nPrimary, int& nSecondary);

  // ---- control cards
  bool QueryControlCardSummary(int& nValue);
  // The versions as major << 8 | minor; present 0 on failure, the rest
  // untouched.
  bool QueryControlCard(int nCard, int& nPresent, int& nActive, int& nProgramMode, int& nFirmwareType,
                        int& nFirmware, int& nFpga);
  bool QueryDipSwitchSettings(int nCard, int& nValue);
  bool QueryAlarmCardFlags(int nCard, int& nValue);
  bool QueryMACAddress(int nCard, CString& strText);
  bool SetControlCardIPAddress(int nCard, DWORD dwAddress);
  bool QueryControlCardIPAddress(int nCard, DWORD& dwAddress);
  bool SetControlCardGateway(int nCard, DWORD dwAddress);
  bool QueryControlCardGateway(int nCard, DWORD& dwAddress);
  bool SetControlCardNetMask(int nCard, DWORD dwMask);
  bool QueryControlCardNetMask(int nCard, DWORD& dwMask);
  bool SetValue43(int nFirst, int nSecond);
  bool QueryValue43(int nKey, int& nValue);
  bool SetValue44(int nFirst, int nSecond, int nThird);
  bool QueryValue44(int nFirst, int nSecond, int& nValue);
  bool QueryCommPortCount(int nCard, int& nCount);
  bool QueryCommPortType(int nCard, int nPort, int& nType);
  bool SetCommPort(int nCard, int nPort, int nProtocol, int nBaud);
  bool QueryCommPort(int nCard, int nPort, int& nProtocol, int& nBaud);  // 0, 9600

  // ---- CRCs (-1 on failure)
  bool QueryConfigurationCRC(int& nCRC);
  bool QueryValue49(int& nValue);
  bool QueryValue50(int nKey, int& nValue);
  bool QueryValue51(int nFirst, int nSecond, int& nValue);
  bool QueryControlCardCRC(int nCard, int& nCRC);
  bool QueryDetectedMatrixCRC(int& nCRC);
  bool QueryCardCRC(int& nCRC);

  // ---- threads
  // "T,<address>,<frame>,80,:,3,," and then 3 s (scaled) of waiting.
  bool RequestThreadReport();
  // True when a reply numbered 80 came; the outputs are filled only when
  // it is this frame's and its first value is 3 (text emptied first).
  bool QueryThreadSummary(CString& strText, int& nRecord, int& nMode, int& nThird);
  // The list header (3, 1, seven values); true when a reply numbered 81
  // came.
  bool QueryThreadList(int values[7]);
  // The next entry line (3, 2, record, flag, number) after the header or
  // the previous entry, without sending; false after three time-outs or an
  // abort.
  bool ReadThreadEntry(int& nRecord, int& nFlag, int& nNumber);

  // One value of a reply: a number, or a text.
  struct Value {
    int n = 0;
    CString text;
  };
  // Reads the values after the echoed keys by the form ('N' a hexadecimal
  // number, 'C' a counted text, 'S' a plain text field): false unless the
  // reply holds these fields; the last may end without its comma, and
  // fields after them are left alone.
  static bool ReadValues(LPCTSTR lpszValues, const char* pszForm, std::vector<Value>& values);

 private:
  // The line "T,<address>,<frame>,<n>,<kind>," with the fields and, when
  // given, a text (its length, then the text).
  CString FormatLine(int nFrame, int n, char cKind, const std::vector<int>& fields, LPCTSTR lpszText) const;
  bool Set(int n, const std::vector<int>& fields, LPCTSTR lpszText = nullptr);
  // The common query: up to three sends; true with the values read.
  bool Query(int n, const std::vector<int>& keys, const char* pszForm, std::vector<Value>& values);
  // The echoed keys must be the keys sent; the position after them.
  static LPCTSTR SkipKeys(LPCTSTR p, const std::vector<int>& keys);
  bool QueryText(int n, const std::vector<int>& keys, CString& strText);
  bool QueryNumbers(int n, const std::vector<int>& keys, std::vector<int*> outs);

  int m_nFrameID = -1;
  CNX_NorvexPacketParser* m_pParser = nullptr;
};

// Registers the channel with the channel factory for interface kind 1;
// calling it again registers it again.
void RegisterAltrivonInterface();
