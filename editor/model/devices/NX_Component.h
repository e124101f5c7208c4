// CNX_Component: one component of a matrix: the logical level it serves,
// its name (at most 23 characters) and colour, the block of matrix inputs
// and outputs it covers (first number and count, at most 8,200 each), and
// per input and output the port on its board, the board, the board's side
// (1 input board, 2 output board), the signal type and the tie-line state
// (0 free, 1 used by a tie line; 2 answers for a port not covered).
//
// Per-port values are held by use (CNX_PortArray): every index 0-8,199
// reads, copies and compares as a fixed 8,200-entry array would.
//
// Stored record (schema 7, reads 1-7); words hold the low 16 bits:
//   w16 7 | w16 level, input count, output count, first input, first output
//   | w16 index (s3) | inputs x w16 port, outputs x w16 port (s2; schema 1
//   gives port i) | w16 signal type | inputs x w16, outputs x w16 signal
//   types (s5) | u32 colour | w16 n + n name bytes | port states (s4) |
//   board sides (s6) | boards, 0xFFFF read as -1 (s7)
// A count above 8,200 refuses the record before anything is allocated. The
// inputs are written as GetMappedInputAt gives them: while absolute
// numbering is on (a Stravel frame's whole-database operations) the
// absolute input numbers, which a load reads as ports; the outputs are
// always their stored ports. The absolute maps themselves and the service
// record ID are not stored.
#pragma once

#include <vector>

#include "editor/model/devices/NX_PortArray.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class CNX_Component : public CObject {
  DECLARE_SERIAL(CNX_Component)
 public:
  static constexpr WORD kSchema = 7;
  static constexpr int kMaxPorts = CNX_PortArray::kPorts;
  static constexpr int kMaxName = 23;

  CNX_Component();
  CNX_Component(const CNX_Component& other);
  ~CNX_Component() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_Component& operator=(const CNX_Component& other) { return Copy(other); }
  virtual BOOL operator==(const CNX_Component& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_Component& other) const { return !IsEqual(other); }

  CNX_Component& Copy(const CNX_Component& other);
  BOOL IsEqual(const CNX_Component& other) const;
  // As IsEqual without the service record ID; a port state that differs
  // where one side is 1 is tolerated and clears *pExact.
  BOOL IsCompatible(const CNX_Component& other, int* pExact) const;
  unsigned CalculateCRC() const;
  unsigned CalculatePartitionCRC() const;

  // Identity and extent.
  void SetIndex(int n) { m_nIndex = n; }
  int GetIndex() const { return m_nIndex; }
  void SetLevel(int n) { m_nLevel = n; }
  int GetLevel() const { return m_nLevel; }
  void SetColor(COLORREF c) { m_color = c; }
  COLORREF GetColor() const { return m_color; }
  // Names longer than 23 characters are cut.
  void SetName(LPCTSTR lpszName);
  const CString& GetName() const { return m_name; }
  int SetInputCount(int n) { return m_nInputCount = n; }
  int GetInputCount() const { return m_nInputCount; }
  int SetOutputCount(int n) { return m_nOutputCount = n; }
  int GetOutputCount() const { return m_nOutputCount; }
  int SetFirstInput(int n) { return m_nFirstInput = n; }
  int GetFirstInput() const { return m_nFirstInput; }
  int SetFirstOutput(int n) { return m_nFirstOutput = n; }
  int GetFirstOutput() const { return m_nFirstOutput; }
  BOOL HasMatrixInput(int n) const { return n >= m_nFirstInput && n < m_nFirstInput + m_nInputCount; }
  BOOL HasMatrixOutput(int n) const { return n >= m_nFirstOutput && n < m_nFirstOutput + m_nOutputCount; }
  int ToMatrixInput(int i) const { return i + m_nFirstInput; }
  int ToMatrixOutput(int i) const { return i + m_nFirstOutput; }

  // Port maps.
  int MapInput(int n) const;
  int MapOutput(int n) const;
  int GetMappedInputAt(int i) const;
  int GetMappedOutputAt(int i) const;
  int GetInputPort(int i) const { return m_inPort.Get(i); }
  int GetOutputPort(int i) const { return m_outPort.Get(i); }
  int GetInputBoard(int i) const { return m_inBoard.Get(i); }
  int GetOutputBoard(int i) const { return m_outBoard.Get(i); }
  int GetInputBoardSide(int i) const { return m_inSide.Get(i); }
  int GetOutputBoardSide(int i) const { return m_outSide.Get(i); }
  void SetInputPort(int i, int nPort) { m_inPort.Set(i, nPort); }
  void SetOutputPort(int i, int nPort) { m_outPort.Set(i, nPort); }
  void SetMatrixInputPort(int n, int nPort);
  void SetMatrixOutputPort(int n, int nPort);
  void SetInputPortAndBoard(int i, int nPort, int nBoard);
  void SetOutputPortAndBoard(int i, int nPort, int nBoard);
  void SetInputMappingEntry(int i, int nPort, int nBoard, int nSide);
  void SetOutputMappingEntry(int i, int nPort, int nBoard, int nSide);
  void GetInputMappingEntry(int i, int& nPort, int& nBoard, int& nSide) const;
  void GetOutputMappingEntry(int i, int& nPort, int& nBoard, int& nSide) const;
  void GetInputMapping(std::vector<WORD>& ports, std::vector<WORD>& boards) const;
  void GetOutputMapping(std::vector<WORD>& ports, std::vector<WORD>& boards) const;
  void GetInputPortMaps(std::vector<WORD>& ports, std::vector<WORD>& boards, std::vector<WORD>& sides) const;
  void GetOutputPortMaps(std::vector<WORD>& ports, std::vector<WORD>& boards, std::vector<WORD>& sides) const;
  // The count becomes the port array's length (at most 8,200); the board
  // array gives as many boards as it holds, the rest keep theirs.
  void SetInputMappings(const std::vector<WORD>& ports, const std::vector<WORD>& boards);
  void SetOutputMappings(const std::vector<WORD>& ports, const std::vector<WORD>& boards);
  // Older frame records packed a port as board x 8 + port.
  void UnpackPortMaps();
  void SetAbsoluteNumbering(int n) { m_nAbsolute = n; }
  int IsAbsoluteNumbering() const { return m_nAbsolute; }
  void BuildAbsolutePortMaps(const std::vector<WORD>& inputBases, const std::vector<WORD>& outputBases);

  // Signal types.
  void SetSignalType(int nType);
  void SetSignalTypes(int nInputType, int nOutputType);
  void SetInputSignalType(int i, int nType);
  void SetOutputSignalType(int i, int nType);
  void SetAllInputSignalTypes(int nType);
  void SetAllOutputSignalTypes(int nType);
  void SetInputSignalTypeOnly(int i, int nType) { m_inType.Set(i, nType); }
  void SetOutputSignalTypeOnly(int i, int nType) { m_outType.Set(i, nType); }
  int GetSignalType() const { return m_nSignalType; }
  int GetInputSignalType(int i) const { return m_inType.Get(i); }
  int GetOutputSignalType(int i) const { return m_outType.Get(i); }

  // Port states.
  int GetInputPortState(int n) const;
  void SetInputPortState(int n, int nState);
  int GetOutputPortState(int n) const;
  void SetOutputPortState(int n, int nState);
  int GetInputPortStateAt(int i) const;
  void SetInputPortStateAt(int i, int nState);
  int GetOutputPortStateAt(int i) const;
  void SetOutputPortStateAt(int i, int nState);

  void SetServiceRecordID(int n) { m_nServiceRecordID = n; }
  int GetServiceRecordID() const { return m_nServiceRecordID; }

 private:
  int CoveredInputs() const;
  int CoveredOutputs() const;
  void RecomputeSignalType(int nType);
  BOOL CompareCommon(const CNX_Component& other) const;

  int m_nIndex = 0;
  COLORREF m_color = 0;
  CString m_name;
  int m_nLevel = 0;
  int m_nSignalType = 0;
  int m_nFirstInput = 0;
  int m_nInputCount = 0;
  CNX_PortArray m_inPort{-1}, m_inState{0}, m_inType{0}, m_inSide{1}, m_inBoard{-1};
  int m_nFirstOutput = 0;
  int m_nOutputCount = 0;
  CNX_PortArray m_outPort{-1}, m_outState{0}, m_outType{0}, m_outSide{2}, m_outBoard{-1};
  int m_nAbsolute = 0;
  std::vector<int> m_absIn, m_absOut;
  int m_nServiceRecordID = -1;
};
