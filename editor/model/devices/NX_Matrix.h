// CNX_Matrix: one switching matrix of a frame: its type (0-11, one kind
// class per type), size, components, colour, first frame slot, the
// settings of an output-monitoring matrix, the allowed signal types, and
// the per-port and per-alarm settings of the Morvessa pages (bit sets of
// 256 bits in 32 bytes, per-port bytes for 256 ports).
//
// Stored record (schema 12, reads 1-12); words hold the low 16 bits and
// read back unsigned, except the output-monitoring level (0xFFFF is -1):
//   w16 12 | w16 type | u32 colour | CNX_MatrixSize | w16 output-monitoring
//   flag, index, partition type, partitioned flag | CNX_ComponentManager |
//   signal list (s2; schema 1 gets codes 0-19) | w16 first slot (s3) | w16
//   level, destination (s4) | w16 source offset (s5) | 7 x w16 driving slot,
//   BNC used, format, connector, audio used, format, connection (s6) | w16
//   data-router type (s7) | u32 alarm type, byte arrays alarm enable (32),
//   EQ by-pass (32), slew (32), reclocker rates (256), 8 x u32 module and
//   timing values, w16 module option (s8) | byte array alarm available (9)
//   | u32 linked matrix ID (s10) | u32 initial source mode (s11) | byte
//   array cable EQ (256) (s12)
// A byte array stored shorter is padded with its default (0xFF for the
// alarm-available set, 0 for the others), a longer one is cut. The matrix ID
// and the service record ID are not stored.
//
// Every matrix is one of the kinds (CNX_AnalogVideoMatrix ... CNX_HD3GMatrix)
// that CreateMatrix makes from a type code; a kind writes its own schema word
// 1 before the matrix record, and assignment and comparison across types do
// nothing and give unequal.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "common/RouterDatabaseObject.h"
#include "platform/core/Object.h"

class CArchive;
struct IDevice;
class CNX_MatrixSize;
class CNX_ComponentManager;
class CNX_Component;
class CNX_AltrivonAllowedMatrixSignalList;
struct CNX_SlotLayout;

class CNX_Matrix : public CObject, public RouterDatabaseObject<IDevice> {
  DECLARE_SERIAL(CNX_Matrix)
 public:
  static constexpr WORD kSchema = 12;
  static constexpr int kTypeCount = 12;
  static constexpr int kSignalNone = 30;

  CNX_Matrix();
  CNX_Matrix(const CNX_Matrix& other);
  ~CNX_Matrix() override;

  // A new default matrix of the kind of the type code; null outside 0-11.
  static CNX_Matrix* CreateMatrix(int nType);
  // The palette entry of a type (matrix type k draws in entry k).
  static COLORREF GetDefaultColor(int nType);
  static const char* GetTypeName(int nType);

  // The matrix record (the kinds wrap it in their own record).
  void Serialize(CArchive& ar) override;
  // Copy only from a matrix of the same type.
  virtual CNX_Matrix& operator=(const CNX_Matrix& other);
  // Unequal across types.
  virtual BOOL operator==(const CNX_Matrix& other) const;
  virtual BOOL operator!=(const CNX_Matrix& other) const { return !(*this == other); }

  // The router service's counterparts send nothing: the bridge moves
  // matrices through their accessors. Save and read answer false, add 0,
  // update and remove true.
  bool SaveToService(int, IDevice*) override { return false; }
  bool ReadFromService(int, IDevice*, int) override { return false; }
  int AddToService(int, IDevice*) override { return 0; }
  bool UpdateInService(int, IDevice*, int) override { return true; }
  bool RemoveFromService(int, IDevice*, int) override { return true; }

  CNX_Matrix& Copy(const CNX_Matrix& other);
  BOOL IsEqual(const CNX_Matrix& other) const;
  BOOL IsEqualIgnoringPortSettings(const CNX_Matrix& other) const;
  BOOL IsCompatible(const CNX_Matrix& other, int* pExact) const;
  unsigned CalculateCRC() const;

  int GetMatrixType() const { return m_nType; }
  CNX_MatrixSize* GetMatrixSize() const { return m_pSize.get(); }
  CNX_MatrixSize* GetSize() const { return m_pSize.get(); }
  CNX_ComponentManager* GetComponentManager() const { return m_pComponents.get(); }
  int GetComponentCount() const;
  CNX_Component* GetComponent(int nIndex) const;
  CNX_Component* GetComponentAt(int nIndex) const { return GetComponent(nIndex); }

  void SetMatrixIndex(int nIndex);
  int GetMatrixIndex() const { return m_nIndex; }
  int GetPartitionType() const { return m_nPartitionType; }
  // Stores the type; the partitioned flag follows it. With bRebuild and at
  // least one component the ports are divided anew (SetComponentCount with
  // the present count).
  void SetPartitionType(int nType, bool bRebuild);
  void SetPartitioned(int n) { m_nPartitioned = n; }
  int IsPartitioned() const { return m_nPartitioned; }
  COLORREF GetColor() const { return m_color; }
  void SetFirstSlot(int n) { m_nFirstSlot = n; }
  int GetFirstSlot() const { return m_nFirstSlot; }
  void SetMatrixID(int n) { m_nMatrixID = n; }
  int GetMatrixID() const { return m_nMatrixID; }
  void SetLinkedMatrixID(int n) { m_nLinkedMatrixID = n; }
  int GetLinkedMatrixID() const { return m_nLinkedMatrixID; }
  int SetInitSourceMode(int n) { return m_nInitSourceMode = n; }
  int GetInitSourceMode() const { return m_nInitSourceMode; }
  void SetDataRouterType(int n) { m_nDataRouterType = n; }
  int GetDataRouterType() const { return m_nDataRouterType; }
  int SetAlarmType(int n) { return m_nAlarmType = n; }
  int GetAlarmType() const { return m_nAlarmType; }
  void SetModuleOption(int n) { m_nModuleOption = n; }
  int GetModuleOption() const { return m_nModuleOption; }
  void SetServiceRecordID(int n) { m_nServiceRecordID = n; }
  int GetServiceRecordID() const { return m_nServiceRecordID; }

  // Output monitoring; clearing the flag clears level, destination, source
  // offset and driving slot.
  void SetOutputMonitoring(int nFlag);
  int IsOutputMonitoring() const { return m_nOutputMonitoring; }
  void SetOutputMonitoringLevel(int n) { m_nOMLevel = n; }
  int GetOutputMonitoringLevel() const { return m_nOMLevel; }
  void SetOutputMonitoringDestination(int n) { m_nOMDestination = n; }
  int GetOutputMonitoringDestination() const { return m_nOMDestination; }
  void SetOutputMonitoringSourceOffset(int n) { m_nOMSourceOffset = n; }
  int GetOutputMonitoringSourceOffset() const { return m_nOMSourceOffset; }
  void SetOutputMonitoringDrivingSlot(int n) { m_nOMDrivingSlot = n; }
  int GetOutputMonitoringDrivingSlot() const { return m_nOMDrivingSlot; }
  void SetBncOutputMonitoring(int nUsed, int nFormat, int nConnector);
  int GetBncOutputMonitoringUsed() const { return m_nBncUsed; }
  int GetBncOutputMonitoringSignalFormat() const { return m_nBncFormat; }
  int GetBncOutputMonitoringConnector() const { return m_nBncConnector; }
  void SetAudioOutputMonitoring(int nUsed, int nFormat, int nConnection);
  int GetAudioOutputMonitoringUsed() const { return m_nAudioUsed; }
  int GetAudioOutputMonitoringSignalFormat() const { return m_nAudioFormat; }
  int GetAudioOutputMonitoringConnection() const { return m_nAudioConnection; }
  void SetSlotRecord(int nChipSelectID, int nChipSelectLevel, int nIrqEnable, int nRestoreSource);
  void GetSlotRecord(int& nChipSelectID, int& nChipSelectLevel, int& nIrqEnable, int& nRestoreSource) const;
  void SetTimingRecord(int nTimingMode, int nTimeReference, int nTakeDelay, int nTakeMode);
  void GetTimingRecord(int& nTimingMode, int& nTimeReference, int& nTakeDelay, int& nTakeMode) const;

  // Allowed signals.
  int GetAllowedSignalCount() const;
  // 30 ("None") while the list is empty.
  int GetAllowedSignal(int nIndex) const;
  CNX_AltrivonAllowedMatrixSignalList* GetAllowedSignalList() const { return m_pSignals.get(); }
  void SetAllowedSignalList(const CNX_AltrivonAllowedMatrixSignalList& list);

  // Per-port and per-alarm settings: n 0-255, byte index 0-31; beyond the
  // range reads give 0 and writes do nothing.
  int IsAlarmAvailable(int n) const { return TestBit(m_alarmAvailable, n); }
  void SetAlarmAvailable(int n, int nOn) { SetBit(m_alarmAvailable, n, nOn); }
  int GetAlarmAvailableByte(int i) const { return GetByte(m_alarmAvailable, i); }
  void SetAlarmAvailableByte(int i, int nValue) { SetByte(m_alarmAvailable, i, nValue); }
  int IsAlarmEnabled(int n) const { return TestBit(m_alarmEnable, n); }
  void SetAlarmEnabled(int n, int nOn) { SetBit(m_alarmEnable, n, nOn); }
  int GetAlarmEnableByte(int i) const { return GetByte(m_alarmEnable, i); }
  void SetAlarmEnableByte(int i, int nValue) { SetByte(m_alarmEnable, i, nValue); }
  int IsInputEQBypassed(int n) const { return TestBit(m_eqBypass, n); }
  void SetInputEQBypass(int n, int nOn) { SetBit(m_eqBypass, n, nOn); }
  int GetInputEQBypassByte(int i) const { return GetByte(m_eqBypass, i); }
  void SetInputEQBypassByte(int i, int nValue) { SetByte(m_eqBypass, i, nValue); }
  int IsOutputSlewSD(int n) const { return TestBit(m_slew, n); }
  void SetOutputSlewSD(int n, int nOn) { SetBit(m_slew, n, nOn); }
  int GetOutputSlewByte(int i) const { return GetByte(m_slew, i); }
  void SetOutputSlewByte(int i, int nValue) { SetByte(m_slew, i, nValue); }
  int GetOutputReclockerRate(int n) const { return GetByte(m_reclocker, n); }
  void SetOutputReclockerRate(int n, int nRate) { SetByte(m_reclocker, n, nRate); }
  int GetInputCableEQ(int n) const { return GetByte(m_cableEQ, n); }
  void SetInputCableEQ(int n, int nValue) { SetByte(m_cableEQ, n, nValue); }
  // The two port flag sets (0 and 1) a Morvessa frame's poll by queries
  // marks from a module's port count: port n (0-255) in use. Run-time state
  // of the poll: neither stored nor compared.
  int IsPortFlagged(int nSet, int n) const {
    return nSet == 0 || nSet == 1 ? TestBit(m_portFlags[static_cast<std::size_t>(nSet)], n) : 0;
  }
  void SetPortFlag(int nSet, int n, int nOn) {
    if (nSet == 0 || nSet == 1) SetBit(m_portFlags[static_cast<std::size_t>(nSet)], n, nOn);
  }

  // ---- slot layouts for the router service, from the counts and board
  // counts of the size. The caller resets the layout; what an operation
  // does not write keeps its reset value. A matrix that would need more
  // than 32 slots, or more than 128 ports on one board, is cut there.
  // The board arrangement of an Altrivon frame, by matrix type.
  void BuildSlotLayoutAltrivon(CNX_SlotLayout& layout) const;
  // One board of at most 16 inputs and 16 outputs, a second for the rest.
  void BuildSlotLayoutMorvessa(CNX_SlotLayout& layout) const;
  // Every input, then every output, on one combined board.
  void BuildSlotLayoutSingleBoard(CNX_SlotLayout& layout) const;

  // ---- partitioning: dividing the logical ports of the size among the
  // components. Components are added (default names, colours and signal
  // types of the type) or removed from the end until there are nCount of
  // them, at most the manager's 100; then partition types 0-3 divide the
  // ports (none, interleaved, contiguous, wild); 4-6 leave the maps alone.
  void SetComponentCount(int nCount);
  // The default input and output signal types of the matrix type.
  void GetDefaultSignalTypes(int* pInputType, int* pOutputType) const;
  // Component 0 gets every logical port, input (output) i on port i.
  void DividePortsNone();
  // Ports dealt round the components in turn (an Analog Stereo Audio
  // matrix deals twice the logical counts).
  void DividePortsInterleaved();
  // Consecutive blocks, numbered on across the components.
  void DividePortsContiguous();
  // Equal blocks, numbered from 0 in every component.
  void DividePortsWild();
  // Consecutive port numbers in component order; counts stay.
  void RenumberContiguousPorts();
  // Input i on port i and output i on port i in every component.
  void ResetWildPortMaps();
  // The ports of one component from nFirst on: inputs i on port i; outputs
  // on physical outputs the component does not use yet (port i when free,
  // else the lowest free one). When no free output is left the remaining
  // outputs keep their present port.
  void MapAddedWildPorts(int nFirst, int nComponent, bool bInputs);

  // The module options the type offers; returns their number.
  int GetModuleOptionChoices(std::vector<WORD>& options) const;
  BOOL UsesWildPortMaps() const;

 protected:
  // The kinds: the type code and the palette colour of the type.
  void SetKind(int nType);

 private:
  using BitSet = std::array<BYTE, 32>;
  using PortBytes = std::array<BYTE, 256>;
  template <std::size_t N>
  static int GetByte(const std::array<BYTE, N>& bytes, int i) {
    return i >= 0 && i < static_cast<int>(N) ? bytes[static_cast<std::size_t>(i)] : 0;
  }
  template <std::size_t N>
  static void SetByte(std::array<BYTE, N>& bytes, int i, int nValue) {
    if (i >= 0 && i < static_cast<int>(N)) bytes[static_cast<std::size_t>(i)] = static_cast<BYTE>(nValue);
  }
  static int TestBit(const BitSet& bits, int n);
  static void SetBit(BitSet& bits, int n, int nOn);
  BOOL CompareAll(const CNX_Matrix& other, bool bPortSettings, bool bCompatible, int* pExact) const;
  CNX_Component* NewComponent(int nIndex) const;
  // Every component's counts; with bSplitStereo an Analog Stereo Audio
  // matrix of two or more components gives component 0 all ports and the
  // others a share of n - 1.
  void SetDividedCounts(bool bSplitStereo);

  int m_nMatrixID = -1;
  int m_nType = 0;
  std::unique_ptr<CNX_MatrixSize> m_pSize;
  int m_nOutputMonitoring = 0;
  int m_nLinkedMatrixID = -1;
  int m_nIndex = 0;
  int m_nPartitionType = 0;
  int m_nPartitioned = 0;
  std::unique_ptr<CNX_ComponentManager> m_pComponents;
  COLORREF m_color = 255;
  std::unique_ptr<CNX_AltrivonAllowedMatrixSignalList> m_pSignals;
  int m_nFirstSlot = 0;
  int m_nOMLevel = 0;
  int m_nOMDestination = 0;
  int m_nOMSourceOffset = 0;
  int m_nOMDrivingSlot = 0;
  int m_nBncUsed = 0;
  int m_nBncFormat = kSignalNone;
  int m_nBncConnector = 0;
  int m_nAudioUsed = 0;
  int m_nAudioFormat = kSignalNone;
  int m_nAudioConnection = 0;
  int m_nDataRouterType = 0;
  int m_nAlarmType = 0;
  PortBytes m_reclocker{};
  BitSet m_alarmEnable{};
  BitSet m_alarmAvailable{};
  BitSet m_eqBypass{};
  BitSet m_slew{};
  BitSet m_portFlags[2]{};
  int m_nChipSelectID = -1;
  int m_nChipSelectLevel = -1;
  int m_nIrqEnable = 0;
  int m_nRestoreSource = -1;
  int m_nTimingMode = 0;
  int m_nTimeReference = 0;
  int m_nTakeDelay = 0;
  int m_nTakeMode = 1;
  int m_nModuleOption = 0;
  int m_nInitSourceMode = 2;
  PortBytes m_cableEQ{};
  int m_nServiceRecordID = -1;
};
