// CNX_MatrixSize: how large a matrix is and how it is built. A size code
// names one of the 434 catalogue sizes (0-433) or the custom size
// (CUSTOM_MATRIX_SIZE, 434, counts given by the caller); a logical size code
// names the size the matrix is configured to. Board counts say how many frame
// slots each side takes, the slot lists which slots those are, and the port
// maps (Stravel and Pindral families) give each input and output a board,
// a port on it and the board's side (1 input board, 2 output board).
//
// Board counts of a code: codes 373-421 and 434 take 1 + 1 boards; other
// codes one board per started 32 ports up to 128 ports and one board above
// 128; codes 190 and 191 take 2 input boards and 1 output board.
//
// Stored record (schema 9, reads 1-9):
//   w16 9 | w16 size code, logical code, stereo | w16 in, out, logical in,
//   logical out board counts (s2) | i32 inputs, outputs, logical inputs,
//   logical outputs (s4; kept only for code 434) | i32 n + n x i32 input
//   slots, i32 m + m x i32 output slots (s5) | (i32 count + words) input and
//   output port maps (s6), input and output side maps (s7; rebuilt below) |
//   i32 matrix kind (s8) | (i32 count + words) input and output board maps (s9)
// Schema 2 stored a stereo matrix's output board counts undoubled. Slot
// lists above 256 and custom counts above 65,536 refuse the record. The absolute-numbering flag and maps
// are never stored, copied or compared.
#pragma once

#include <vector>

#include "platform/core/Object.h"

class CArchive;

constexpr int CUSTOM_MATRIX_SIZE = 434;

class CNX_MatrixSize : public CObject {
  DECLARE_SERIAL(CNX_MatrixSize)
 public:
  static constexpr WORD kSchema = 9;
  static constexpr int kMaxSlots = 256;
  static constexpr int kCatalogueSize = 434;

  CNX_MatrixSize();
  CNX_MatrixSize(const CNX_MatrixSize& other);
  ~CNX_MatrixSize() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_MatrixSize& operator=(const CNX_MatrixSize& other) { return Copy(other); }
  virtual BOOL operator==(const CNX_MatrixSize& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_MatrixSize& other) const { return !IsEqual(other); }

  CNX_MatrixSize& Copy(const CNX_MatrixSize& other);
  BOOL IsEqual(const CNX_MatrixSize& other) const;

  // The catalogue: inputs and outputs of codes 0-433 (FALSE and 0 x 0 for
  // any other code), their board counts, and the code of a size (434 when
  // the catalogue has none).
  static BOOL LookupCatalogue(int nCode, int& nInputs, int& nOutputs);
  static void CatalogueBoards(int nCode, int nInputs, int nOutputs, int& nInBoards, int& nOutBoards);
  static int FindCatalogueCode(int nInputs, int nOutputs);

  // Codes and counts.
  void SetSizeCode(int nCode, int nInputs, int nOutputs);
  void SetLogicalSizeCode(int nCode, int nInputs, int nOutputs);
  int GetSizeCode() const { return m_nSizeCode; }
  int GetLogicalSizeCode() const { return m_nLogicalSizeCode; }
  int GetInputs() const { return m_nInputs; }
  int GetOutputs() const { return m_nOutputs; }
  int GetLogicalInputs() const { return m_nLogicalInputs; }
  int GetLogicalOutputs() const { return m_nLogicalOutputs; }
  void SetCustomSize(int nInputs, int nOutputs, bool bClearMaps);
  void SetCustomInputs(int nInputs, bool bClearMaps);
  void SetCustomOutputs(int nOutputs, bool bClearMaps);

  // Raw setters: store the value and touch nothing else.
  void SetInputs(int n) { m_nInputs = n; }
  void SetOutputs(int n) { m_nOutputs = n; }
  void SetLogicalInputs(int n) { m_nLogicalInputs = n; }
  void SetLogicalOutputs(int n) { m_nLogicalOutputs = n; }
  void SetBoardTotal(int n) { m_nBoardTotal = n; }
  void SetLogicalBoardTotal(int n) { m_nLogicalBoardTotal = n; }
  void SetStereoFlag(int n) { m_nStereo = n; }
  void StoreInputBoardCount(int n) { m_nInputBoards = n; }
  void StoreOutputBoardCount(int n) { m_nOutputBoards = n; }
  void StoreLogicalInputBoardCount(int n) { m_nLogicalInputBoards = n; }
  void StoreLogicalOutputBoardCount(int n) { m_nLogicalOutputBoards = n; }

  // Stereo and boards.
  void SetStereo(int nOn);
  int IsStereo() const { return m_nStereo; }
  int SetInputBoardCount(int n);
  int SetOutputBoardCount(int n);
  void SetLogicalInputBoardCount(int n);
  void SetLogicalOutputBoardCount(int n);
  int GetInputBoardCount() const { return m_nInputBoards; }
  int GetOutputBoardCount() const { return m_nOutputBoards; }
  int GetLogicalInputBoardCount() const { return m_nLogicalInputBoards; }
  int GetLogicalOutputBoardCount() const { return m_nLogicalOutputBoards; }
  int GetBoardCount() const { return m_nInputBoards + m_nOutputBoards; }
  int GetLogicalBoardCount() const { return m_nLogicalInputBoards + m_nLogicalOutputBoards; }
  int GetBoardTotal() const { return m_nBoardTotal; }
  int GetLogicalBoardTotal() const { return m_nLogicalBoardTotal; }

  // Board slot lists (the used entries; every entry behind them is -1).
  void GetInputBoardSlots(std::vector<WORD>& slots) const;
  int GetOutputBoardSlots(std::vector<WORD>& slots) const;
  void SetInputBoardSlots(const std::vector<WORD>& slots);
  void SetOutputBoardSlots(const std::vector<WORD>& slots);
  void GetInputBoardSlotList(std::vector<int>& slots) const;
  void GetOutputBoardSlotList(std::vector<int>& slots) const;
  void SetInputBoardSlotList(const std::vector<int>& slots);
  void SetOutputBoardSlotList(const std::vector<int>& slots);
  BOOL IsSameInputBoardSlots(const std::vector<WORD>& slots) const;
  BOOL IsSameOutputBoardSlots(const std::vector<WORD>& slots) const;
  BOOL IsSameInputBoardSlotList(const std::vector<int>& slots) const;
  BOOL IsSameOutputBoardSlotList(const std::vector<int>& slots) const;
  int FindInputBoardSlot(int nSlot) const;
  int FindOutputBoardSlot(int nSlot) const;
  // Sorted insertion without duplicates; -1 on a full list.
  int AddInputBoardSlot(int nSlot);
  int AddOutputBoardSlot(int nSlot);
  int RemoveInputBoardSlot(int nSlot);
  int RemoveOutputBoardSlot(int nSlot);
  int GetInputBoardSlot(int nIndex) const;
  int GetOutputBoardSlot(int nIndex) const;

  // Port maps.
  int SetInputPortMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards);
  int SetOutputPortMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards);
  void GetInputPortMap(std::vector<WORD>& ports, std::vector<WORD>& boards) const;
  void GetOutputPortMap(std::vector<WORD>& ports, std::vector<WORD>& boards) const;
  void SetInputPortMaps(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                        const std::vector<WORD>& sides);
  void SetOutputPortMaps(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                         const std::vector<WORD>& sides);
  void GetInputPortMaps(std::vector<WORD>& ports, std::vector<WORD>& boards, std::vector<WORD>& sides) const;
  void GetOutputPortMaps(std::vector<WORD>& ports, std::vector<WORD>& boards, std::vector<WORD>& sides) const;
  BOOL IsSameInputPortMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards) const;
  BOOL IsSameOutputPortMap(const std::vector<WORD>& ports, const std::vector<WORD>& boards) const;
  BOOL IsSameInputPortMaps(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                           const std::vector<WORD>& sides) const;
  BOOL IsSameOutputPortMaps(const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                            const std::vector<WORD>& sides) const;
  // Sorted insertion by (side, board, port): the index found or used, -1
  // when appended.
  int AddInputPort(int nPort, int nBoard, int nSide);
  int AddOutputPort(int nPort, int nBoard, int nSide);
  BOOL RemoveInputBoardPorts(int nBoard, int nSide);
  BOOL RemoveOutputBoardPorts(int nBoard);
  // Older frame files packed a port as board x 8 + port.
  void UnpackPortMaps();

  int SetMatrixKind(int n) { return m_nMatrixKind = n; }
  int GetMatrixKind() const { return m_nMatrixKind; }
  void SetAbsoluteNumbering(int n) { m_nAbsoluteNumbering = n; }
  int IsAbsoluteNumbering() const { return m_nAbsoluteNumbering; }
  void BuildAbsolutePortMaps(const std::vector<WORD>& inputBase, const std::vector<WORD>& outputBase);
  const std::vector<WORD>& GetAbsoluteInputMap() const { return m_absIn; }
  const std::vector<WORD>& GetAbsoluteOutputMap() const { return m_absOut; }

 private:
  static int AddSlot(int* pSlots, int& nCount, int nSlot);
  static int RemoveSlot(int* pSlots, int& nCount, int nSlot);
  static void SetSlots(int* pSlots, int& nCount, const std::vector<int>& slots);
  static int AddPort(std::vector<WORD>& ports, std::vector<WORD>& boards, std::vector<WORD>& sides, int nPort,
                     int nBoard, int nSide);
  void RebuildPortMaps();
  void Totals();

  int m_inSlots[kMaxSlots];
  int m_outSlots[kMaxSlots];
  std::vector<WORD> m_inPorts, m_inBoards, m_inSides;
  std::vector<WORD> m_outPorts, m_outBoards, m_outSides;
  int m_nMatrixKind = 1;
  int m_nAbsoluteNumbering = 0;
  std::vector<WORD> m_absIn, m_absOut;
  int m_nSizeCode = 0;
  int m_nLogicalSizeCode = 0;
  int m_nStereo = 0;
  int m_nInputs = 0;
  int m_nOutputs = 0;
  int m_nLogicalInputs = 0;
  int m_nLogicalOutputs = 0;
  int m_nBoardTotal = 0;
  int m_nInputBoards = 0;
  int m_nOutputBoards = 0;
  int m_nLogicalBoardTotal = 0;
  int m_nLogicalInputBoards = 0;
  int m_nLogicalOutputBoards = 0;
};
