// CMatrixDisplayInfo: one row of the matrix list (CMatrixListCtrl). The
// dialogs that list matrices, their partitions, monitor matrices, single
// ports, I/O cards, firmware items or server addresses fill the fields they
// need; the list shows them by column and writes edited cells back.
//
// For a matrix the row is a working copy: format, kind, level, offsets and
// counts, the board slots assigned to it, per input and output entry the
// board slot, the port on that board and (in the operations that take one)
// the port kind, the partition type and its own copies of the components.
// The row's operations keep these lists consistent while boards are
// assigned, resized and taken away, and deal the ports out to the
// components by partition type.
//
// Entry lists: the input board and input port lists always have the same
// length (one entry per input), and so have the output ones. The entries of
// one board form a run; the plain board operations keep the runs in
// ascending slot order, those with a port kind order the inputs by kind,
// then slot, and keep the kind list in step. A row is worked on either with
// port kinds throughout or without them.
//
// Port numbers of a board: an input board of 7 ports numbers them 1-7, one
// of 112 ports 16-127, any other 0 up; output boards always from 0.
#pragma once

#include <memory>
#include <vector>

#include "editor/widgets/ItemInfo.h"
#include "platform/core/String.h"

class CNX_ComponentManager;
class CNX_PortCardOptions;
class CStringArray;
class CWordArray;

// Format codes of a row, with their names (FormatNameOf).
enum MatrixFormat {
  kFormatAnalogVideo = 0,
  kFormatAudio = 1,
  kFormatAES = 2,
  kFormat3GSDI = 3,
  kFormatSDSDI = 4,
  kFormatOptical = 5,
  kFormatAnalogAudio = 6,
  kFormatUndetermined = 7,
  kFormatData = 8,
  kFormatHDSDI = 9,
  kFormatStereoNBA = 10,
};

// Where an input entry comes from.
enum PortKind {
  kPortFromInputBoard = 1,
  kPortFromOutputBoard = 2,
  kPortMonitorInput = 3,
  kPortMonitorOutput = 4,
};

class CMatrixDisplayInfo : public CItemInfo {
  DECLARE_DYNAMIC(CMatrixDisplayInfo)
 public:
  // A board slot list holds at most this many slots.
  static constexpr int kMaxBoardSlots = 256;
  // What a new row's component carries on its inputs and outputs.
  static constexpr int kNewInputSignalType = 46;
  static constexpr int kNewOutputSignalType = 44;

  CMatrixDisplayInfo();
  CMatrixDisplayInfo(const CMatrixDisplayInfo& other);
  ~CMatrixDisplayInfo() override;

  using CItemInfo::operator=;
  using CItemInfo::operator==;
  using CItemInfo::operator!=;
  // Copies everything but the version, new version and its suffix, the
  // file list and the item kind.
  virtual CMatrixDisplayInfo& operator=(const CMatrixDisplayInfo& other);
  // Compares what a copy copies.
  virtual BOOL operator==(const CMatrixDisplayInfo& other) const;
  virtual BOOL operator!=(const CMatrixDisplayInfo& other) const { return !(*this == other); }

  // ---- fields
  int GetRowID() const { return m_nRowID; }
  void SetRowID(int n) { m_nRowID = n; }
  const CString& GetName() const { return m_strName; }
  void SetName(LPCTSTR lpsz) { m_strName = lpsz; }
  COLORREF GetColor() const { return m_color; }
  void SetColor(COLORREF c) { m_color = c; }
  int IsMixedFormat() const { return m_nMixedFormat; }
  void SetMixedFormat(int n) { m_nMixedFormat = n; }
  int GetFormat() const { return m_nFormat; }
  void SetFormat(int n) { m_nFormat = n; }
  int GetSignal() const { return m_nSignal; }
  void SetSignal(int n) { m_nSignal = n; }
  int GetMatrixKind() const { return m_nKind; }
  void SetMatrixKind(int n) { m_nKind = n; }
  int GetLevel() const { return m_nLevel; }
  void SetLevel(int n) { m_nLevel = n; }
  int GetFirstInput() const { return m_nFirstInput; }
  void SetFirstInput(int n) { m_nFirstInput = n; }
  int GetFirstOutput() const { return m_nFirstOutput; }
  void SetFirstOutput(int n) { m_nFirstOutput = n; }
  int GetInputCount() const { return m_nInputCount; }
  void SetInputCount(int n) { m_nInputCount = n; }
  int GetOutputCount() const { return m_nOutputCount; }
  void SetOutputCount(int n) { m_nOutputCount = n; }
  int GetPartitionType() const { return m_nPartitionType; }
  void SetPartitionType(int n) { m_nPartitionType = n; }
  CNX_ComponentManager* GetComponentManager() const { return m_pComponents.get(); }
  int GetCardIndex() const { return m_nCardIndex; }
  void SetCardIndex(int n) { m_nCardIndex = n; }
  int GetMarker() const { return m_nMarker; }
  void SetMarker(int n) { m_nMarker = n; }
  int GetAuxValue1() const { return m_nAux1; }
  void SetAuxValue1(int n) { m_nAux1 = n; }
  int GetAuxValue2() const { return m_nAux2; }
  void SetAuxValue2(int n) { m_nAux2 = n; }
  int GetErrorFlag() const { return m_nError; }
  void SetErrorFlag(int n) { m_nError = n; }
  int GetSlot() const { return m_nSlot; }
  void SetSlot(int n) { m_nSlot = n; }
  int GetPortInSlot() const { return m_nPortInSlot; }
  void SetPortInSlot(int n) { m_nPortInSlot = n; }
  int GetPhysicalPort() const { return m_nPhysicalPort; }
  void SetPhysicalPort(int n) { m_nPhysicalPort = n; }
  int GetPhysicalPortKind() const { return m_nPhysicalPortKind; }
  void SetPhysicalPortKind(int n) { m_nPhysicalPortKind = n; }
  // Major in bits 8-15, minor in bits 0-7.
  int GetVersion() const { return m_nVersion; }
  void SetVersion(int n) { m_nVersion = n; }
  int GetNewVersion() const { return m_nNewVersion; }
  void SetNewVersion(int n) { m_nNewVersion = n; }
  const CString& GetNewVersionSuffix() const { return m_strNewVersionSuffix; }
  void SetNewVersionSuffix(LPCTSTR lpsz) { m_strNewVersionSuffix = lpsz; }
  std::vector<CString>& GetFileList() { return m_files; }
  const std::vector<CString>& GetFileList() const { return m_files; }
  int GetItemKind() const { return m_nItemKind; }
  void SetItemKind(int n) { m_nItemKind = n; }
  const CString& GetAddress() const { return m_strAddress; }
  void SetAddress(LPCTSTR lpsz) { m_strAddress = lpsz; }

  const std::vector<WORD>& GetInputBoardSlots() const { return m_inSlots; }
  const std::vector<WORD>& GetOutputBoardSlots() const { return m_outSlots; }
  const std::vector<WORD>& GetInputBoards() const { return m_inBoards; }
  const std::vector<WORD>& GetInputPorts() const { return m_inPorts; }
  const std::vector<WORD>& GetInputPortKinds() const { return m_inKinds; }
  const std::vector<WORD>& GetOutputBoards() const { return m_outBoards; }
  const std::vector<WORD>& GetOutputPorts() const { return m_outPorts; }
  const std::vector<WORD>& GetOutputPortKinds() const { return m_outKinds; }

  // ---- format names: 0 "Analog Video" ... 10 "Stereo NBA"; any other code
  // has none (an empty text).
  static CString FormatNameOf(int nFormat);
  CString GetFormatName() const { return FormatNameOf(m_nFormat); }
  // A text that names no format leaves the format as it is.
  void SetFormatByName(LPCTSTR lpszName);
  // "HD-SDI", "SD-SDI", "Analog Video", "AES", "Analog Audio", "Optical".
  static void GetAllFormatNames(CStringArray& names);
  // The same names and beside them their codes.
  static void GetFormatChoices(CStringArray& names, CWordArray& codes);
  // What a matrix of the kind can carry.
  static void GetFormatChoicesForKind(int nKind, CStringArray& names);

  // ---- classification
  BOOL IsWidebandAudio() const;
  // Kinds 2 and 5, whose boards hold 128 ports.
  BOOL Uses128PortSlots() const;
  BOOL IsVideoKind() const;
  int GetComponentCount() const;
  int CountInputsFromInputBoards() const;
  int CountInputsFromOutputBoards() const;
  // What the row shows: for partition types 0-3 the components' inputs
  // added up, for 4-6 the most any component has, else (and for 0) the
  // row's own input count.
  int GetTotalInputCount() const;
  // The components' outputs added up, or the row's own count for 0.
  int GetTotalOutputCount() const;

  // ---- board slot lists (ascending, no repeats, at most 256). The index
  // of the slot, or -1 when the list is full (nothing changes).
  int AddInputBoardSlot(int nSlot);
  int AddOutputBoardSlot(int nSlot);
  void RemoveInputBoardSlot(int nSlot);
  void RemoveOutputBoardSlot(int nSlot);
  int FindInputBoardSlot(int nSlot) const;
  int FindOutputBoardSlot(int nSlot) const;

  // ---- single entries (board and port lists only; bSync sets the count to
  // the new length)
  int AppendInput(int nPort, int nBoard, BOOL bSync);
  int AppendOutput(int nPort, int nBoard, BOOL bSync);
  void PrependInput(int nPort, int nBoard, BOOL bSync);
  void PrependOutput(int nPort, int nBoard, BOOL bSync);
  // Both -1 when there is no entry (nothing changes then).
  void PopLastInput(int& nPort, int& nBoard, BOOL bSync);
  void PopLastOutput(int& nPort, int& nBoard, BOOL bSync);
  void PopFirstInput(int& nPort, int& nBoard, BOOL bSync);
  void PopFirstOutput(int& nPort, int& nBoard, BOOL bSync);
  // The last (first) entry takes the place of the one at the index, then
  // the last (first) goes; the order is not kept. An index outside the
  // list changes nothing.
  void RemoveInputAtByLast(int nIndex, BOOL bSync);
  void RemoveInputAtByFirst(int nIndex, BOOL bSync);
  int FindInput(int nPort, int nBoard) const;
  int FindOutput(int nPort, int nBoard) const;
  void RemoveInput(int nPort, int nBoard);
  void RemoveOutput(int nPort, int nBoard);
  // The lists become copies of the arrays (as many entries as both hold);
  // the count stays.
  void SetInputMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards);
  void SetOutputMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards);
  // The same with each entry's port kind (a row worked on with kinds).
  void SetInputMapWithKinds(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                            const std::vector<WORD>& kinds);
  void SetOutputMapWithKinds(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                             const std::vector<WORD>& kinds);
  // 1 when the count changed to the port list's length.
  int SyncInputCount();
  int SyncOutputCount();

  // ---- board runs
  // The index of the board's first entry (-1 when none) and the number of
  // its entries before the first greater board; the lists are taken as
  // ascending.
  int FindInputBoardRun(int nSlot, int& nLength) const;
  int FindOutputBoardRun(int nSlot, int& nLength) const;
  // One pair per run of equal consecutive boards, in list order.
  void GetInputBoardRuns(std::vector<WORD>& boards, std::vector<WORD>& lengths) const;
  void GetOutputBoardRuns(std::vector<WORD>& boards, std::vector<WORD>& lengths) const;
  // And each board's base port: the slot times 128 for kinds 2 and 5, else
  // times 8.
  void GetInputBoardRunsWithBase(std::vector<WORD>& boards, std::vector<WORD>& lengths,
                                 std::vector<WORD>& bases) const;
  void GetOutputBoardRunsWithBase(std::vector<WORD>& boards, std::vector<WORD>& lengths,
                                  std::vector<WORD>& bases) const;
  // Gives the board exactly nCount entries at its ascending place (a board
  // it has already is resized in place); the index of its first entry.
  int AddInputBoard(int nSlot, int nCount);
  int AddOutputBoard(int nSlot, int nCount);
  // The same in the inputs ordered by port kind, then slot.
  int AddInputBoardWithKind(int nSlot, int nCount, int nKind);
  // Makes the run of the board that begins at nStart exactly nCount long.
  // Inputs are numbered again from the board's base when the length
  // changes; outputs keep their ports and the new ones follow on.
  void ResizeInputBoardRun(int nSlot, int nCount, int nStart);
  void ResizeInputBoardRunWithKind(int nSlot, int nCount, int nKind, int nStart);
  void ResizeOutputBoardRun(int nSlot, int nCount, int nStart);
  void RemoveInputBoard(int nSlot);
  void RemoveInputBoardWithKind(int nSlot, int nKind);
  void RemoveOutputBoard(int nSlot);
  // Resizes the runs of the listed boards the row has; when one changed,
  // the count follows the list and the ports are dealt out again.
  void ResizeInputBoards(const std::vector<WORD>& slots, const std::vector<WORD>& counts, int nSignalType,
                         const CNX_PortCardOptions* pFrame);
  void ResizeOutputBoards(const std::vector<WORD>& slots, const std::vector<WORD>& counts, int nSignalType,
                          const CNX_PortCardOptions* pFrame);
  // Assigns the listed boards (or with bRemove takes them away) with their
  // slots; the count follows the list; bDistribute deals the ports out.
  void UpdateInputBoards(const std::vector<WORD>& slots, const std::vector<WORD>& counts, int nSignalType,
                         BOOL bRemove, const CNX_PortCardOptions* pFrame, BOOL bDistribute);
  // Only boards whose changed flag is set gain or lose entries; every
  // listed slot goes into (or out of) the output slot list.
  void UpdateOutputBoards(const std::vector<WORD>& slots, const std::vector<BYTE>& changed,
                          const std::vector<WORD>& counts, int nSignalType, BOOL bRemove,
                          const CNX_PortCardOptions* pFrame, BOOL bDistribute);
  // Kind 1 boards list their slots as input boards, kind 2 as output boards.
  void UpdateInputBoardsWithKind(const std::vector<WORD>& slots, const std::vector<BYTE>& changed,
                                 const std::vector<WORD>& counts, int nKind, BOOL bRemove);
  // Moves the outputs (the kind-2 inputs) from one board to another; -1
  // for no board. The old slot stays listed.
  void ReplaceOutputBoard(int nOldSlot, int nNewSlot, int nCount, int nSignalType, const CNX_PortCardOptions* pFrame);
  void ReplaceOutputBoardInputs(int nOldSlot, int nNewSlot, int nCount);

  // ---- components
  // Deals the entries out by partition type; pFrame is the frame whose
  // cards the card-aware dealing asks (kinds 2 and 5).
  void DistributeInputs(int nSignalType, const CNX_PortCardOptions* pFrame);
  void DistributeOutputs(int nSignalType, const CNX_PortCardOptions* pFrame);
  // Equal consecutive blocks of the inputs with their ports, boards and
  // kinds, whatever the partition type.
  void DivideInputsWithKinds();
  void ApplyNameToComponent();
  void ApplyColor();
  void ApplyLevel();
  void ApplyFirstInput(BOOL bAll);
  void ApplyFirstOutput(BOOL bAll);
  void SetPortSignalTypes(int nInputType, int nOutputType);
  void SetInputSignalTypes(int nInputType);
  // A new row of one component: name, level 0, format "HD-SDI".
  void InitSingleComponent(LPCTSTR lpszName);
  // A monitor matrix's row: one monitor input and one monitor output.
  void InitMonitorRow(int nIndex, LPCTSTR lpszName);

  // 1 when the row is acceptable, else 0 with the reason in strMessage.
  int Validate(CString& strMessage, int nMinInputs, int nMinOutputs) const;

 private:
  // One side's entry lists.
  struct Entries {
    std::vector<WORD>& boards;
    std::vector<WORD>& ports;
    std::vector<WORD>* kinds;  // null: the side's kinds are left alone
  };
  Entries InputEntries(bool bKinds) { return {m_inBoards, m_inPorts, bKinds ? &m_inKinds : nullptr}; }
  Entries OutputEntries() { return {m_outBoards, m_outPorts, nullptr}; }
  static int AddSlot(std::vector<WORD>& slots, int nSlot);
  static void RemoveSlot(std::vector<WORD>& slots, int nSlot);
  static int FindSlot(const std::vector<WORD>& slots, int nSlot);
  static int FindRun(const std::vector<WORD>& boards, int nSlot, int& nLength);
  static void GetRuns(const std::vector<WORD>& boards, std::vector<WORD>& runBoards, std::vector<WORD>& lengths);
  static int FindEntry(const std::vector<WORD>& ports, const std::vector<WORD>& boards, int nPort, int nBoard);
  static int RunLength(const std::vector<WORD>& boards, int nSlot, int nStart);
  static void InsertEntries(Entries e, int nAt, int nSlot, int nCount, int nFirstPort, int nKind);
  static void EraseEntries(Entries e, int nAt, int nCount);
  static void ResizeRun(Entries e, bool bInput, int nSlot, int nCount, int nKind, int nStart);
  // Resizes the listed boards' runs; true when one changed.
  static bool ResizeRuns(Entries e, bool bInput, const std::vector<WORD>& slots, const std::vector<WORD>& counts);
  // Takes the last (first) entry out; false when there is none.
  static bool PopEntry(Entries e, bool bLast, int& nPort, int& nBoard);
  static int AddBoard(Entries e, bool bInput, int nSlot, int nCount);
  static void RemoveRun(Entries e, int nSlot);
  void AddComponentForRow();

  int m_nRowID = -1;
  CString m_strName;
  COLORREF m_color = 255;
  int m_nMixedFormat = 0;
  int m_nFormat = 0;
  int m_nSignal = 0;
  int m_nKind = 1;
  int m_nLevel = -1;
  int m_nFirstInput = 0;
  int m_nFirstOutput = 0;
  int m_nInputCount = 0;
  int m_nOutputCount = 0;
  std::vector<WORD> m_inSlots, m_outSlots;
  std::vector<WORD> m_inBoards, m_inPorts, m_inKinds;
  std::vector<WORD> m_outBoards, m_outPorts, m_outKinds;
  int m_nPartitionType = 0;
  std::unique_ptr<CNX_ComponentManager> m_pComponents;
  int m_nCardIndex = -1;
  int m_nMarker = 0;
  int m_nAux1 = -1;
  int m_nAux2 = 2;
  int m_nError = 0;
  int m_nSlot = -1;
  int m_nPortInSlot = -1;
  int m_nPhysicalPort = -1;
  int m_nPhysicalPortKind = 0;
  int m_nVersion = 0;
  int m_nNewVersion = 0;
  CString m_strNewVersionSuffix;
  std::vector<CString> m_files;
  int m_nItemKind = -1;
  CString m_strAddress;
};
