/*
 * Holds the state of one matrix and makes, copies, compares, checksums and stores it. The size,
 * component manager and signal list are owned objects that exist from construction on, so the
 * methods use them without null tests. Copy, CompareAll and both branches of Serialize each walk
 * the fields by hand, so a new field has to be added to each of them that should cover it. Some
 * setters also reset related fields, which is why copying and reading call them before filling in
 * those fields.
 */
#include "editor/model/devices/NX_Matrix.h"

#include "comms/Crc16.h"
#include "editor/model/devices/NX_AES_EBU_Matrix.h"
#include "editor/model/devices/NX_AnalogAudioMatrix.h"
#include "editor/model/devices/NX_AnalogStereoAudioMatrix.h"
#include "editor/model/devices/NX_AnalogVideoMatrix.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_DataRouterMatrix.h"
#include "editor/model/devices/NX_HD3GMatrix.h"
#include "editor/model/devices/NX_HighDefinitionMatrix.h"
#include "editor/model/devices/NX_NonBreakawayStereoAudioMatrix.h"
#include "editor/model/devices/NX_RS422_Matrix.h"
#include "editor/model/devices/NX_SDI_Matrix.h"
#include "editor/model/devices/NX_UndeterminedMatrix.h"
#include "editor/model/devices/NX_WidebandMatrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_Matrix, CObject, 12)

namespace {

constexpr LPCTSTR kMatrixClass = "CNX_Matrix";

// The standard palette; matrix type k draws in entry k.
constexpr COLORREF kPalette[16] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0x800000, 0x80FF00, 0x008000,
                                   0xFFFF00, 0x00A0E1, 0x800080, 0xC387C3, 0x000080, 0x808000, 0x808080, 0x80FF80};

// Indexed by type code, so the order must match the cases of CreateMatrix: entry 3 is "High
// Definition", entry 11 "HD 3G".
constexpr const char* kTypeNames[CNX_Matrix::kTypeCount] = {
    "Analog Video", "Analog Mono Audio", "AES EBU",      "High Definition",    "SDI",          "RS422",
    "Analog Stereo Audio", "Undetermined", "Data Router", "Multi-Rate Digital", "Stereo Audio", "HD 3G"};

WORD ReadWord(CArchive& ar) {
  WORD w = 0;
  ar >> w;
  return w;
}

DWORD ReadDword(CArchive& ar) {
  DWORD dw = 0;
  ar >> dw;
  return dw;
}

}  // namespace

CNX_Matrix::CNX_Matrix()
    : m_pSize(std::make_unique<CNX_MatrixSize>()),
      m_pComponents(std::make_unique<CNX_ComponentManager>()),
      m_pSignals(std::make_unique<CNX_AltrivonAllowedMatrixSignalList>()) {
  // Alarms start out available, the same default that Serialize uses to pad a short stored set.
  m_alarmAvailable.fill(0xFF);
}

// The default constructor runs first, so the fields Copy leaves out, such as the matrix ID, start
// at their defaults.
CNX_Matrix::CNX_Matrix(const CNX_Matrix& other) : CNX_Matrix() { Copy(other); }
// Defined here because the header only forward-declares the owned classes, and unique_ptr needs
// their full definitions to delete them.
CNX_Matrix::~CNX_Matrix() = default;

// The caller owns the new matrix and has to test for null when the type comes from outside.
CNX_Matrix* CNX_Matrix::CreateMatrix(int nType) {
  switch (nType) {
    case 0: return new CNX_AnalogVideoMatrix;
    case 1: return new CNX_AnalogAudioMatrix;
    case 2: return new CNX_AES_EBU_Matrix;
    case 3: return new CNX_HighDefinitionMatrix;
    case 4: return new CNX_SDI_Matrix;
    case 5: return new CNX_RS422_Matrix;
    case 6: return new CNX_AnalogStereoAudioMatrix;
    case 7: return new CNX_UndeterminedMatrix;
    case 8: return new CNX_DataRouterMatrix;
    case 9: return new CNX_WidebandMatrix;
    case 10: return new CNX_NonBreakawayStereoAudioMatrix;
    case 11: return new CNX_HD3GMatrix;
    default: return nullptr;
  }
}

// Accepts 0-15, four more than there are matrix types. The fallback 255 is 0x0000FF, the same
// colour as entry 0.
COLORREF CNX_Matrix::GetDefaultColor(int nType) { return nType >= 0 && nType < 16 ? kPalette[nType] : 255; }

const char* CNX_Matrix::GetTypeName(int nType) {
  return nType >= 0 && nType < kTypeCount ? kTypeNames[nType] : "";
}

// Type and colour are set together so that a new kind starts in its own palette entry; Copy and
// Serialize set the two separately and can carry another colour.
void CNX_Matrix::SetKind(int nType) {
  m_nType = nType;
  m_color = GetDefaultColor(nType);
}

// ------------------------------------------------------------ accessors

int CNX_Matrix::GetComponentCount() const { return m_pComponents->GetCount(); }
CNX_Component* CNX_Matrix::GetComponent(int nIndex) const { return m_pComponents->GetComponent(nIndex); }

// Also resets the chip select to the index at level 0. Whoever wants to keep other chip-select
// values must set them after this call, as Copy and Serialize do.
void CNX_Matrix::SetMatrixIndex(int nIndex) {
  m_nIndex = nIndex;
  m_nChipSelectID = nIndex;
  m_nChipSelectLevel = 0;
}


void CNX_Matrix::SetOutputMonitoring(int nFlag) {
  m_nOutputMonitoring = nFlag;
  if (!nFlag) m_nOMLevel = m_nOMDestination = m_nOMSourceOffset = m_nOMDrivingSlot = 0;
}

void CNX_Matrix::SetBncOutputMonitoring(int nUsed, int nFormat, int nConnector) {
  m_nBncUsed = nUsed;
  m_nBncFormat = nFormat;
  m_nBncConnector = nConnector;
}

void CNX_Matrix::SetAudioOutputMonitoring(int nUsed, int nFormat, int nConnection) {
  m_nAudioUsed = nUsed;
  m_nAudioFormat = nFormat;
  m_nAudioConnection = nConnection;
}

void CNX_Matrix::SetSlotRecord(int nChipSelectID, int nChipSelectLevel, int nIrqEnable, int nRestoreSource) {
  m_nChipSelectID = nChipSelectID;
  m_nChipSelectLevel = nChipSelectLevel;
  m_nIrqEnable = nIrqEnable;
  m_nRestoreSource = nRestoreSource;
}

void CNX_Matrix::GetSlotRecord(int& nChipSelectID, int& nChipSelectLevel, int& nIrqEnable,
                               int& nRestoreSource) const {
  nChipSelectID = m_nChipSelectID;
  nChipSelectLevel = m_nChipSelectLevel;
  nIrqEnable = m_nIrqEnable;
  nRestoreSource = m_nRestoreSource;
}

void CNX_Matrix::SetTimingRecord(int nTimingMode, int nTimeReference, int nTakeDelay, int nTakeMode) {
  m_nTimingMode = nTimingMode;
  m_nTimeReference = nTimeReference;
  m_nTakeDelay = nTakeDelay;
  m_nTakeMode = nTakeMode;
}

void CNX_Matrix::GetTimingRecord(int& nTimingMode, int& nTimeReference, int& nTakeDelay, int& nTakeMode) const {
  nTimingMode = m_nTimingMode;
  nTimeReference = m_nTimeReference;
  nTakeDelay = m_nTakeDelay;
  nTakeMode = m_nTakeMode;
}

int CNX_Matrix::GetAllowedSignalCount() const { return m_pSignals->GetCount(); }

// An empty list is answered here; otherwise the index goes to the list as given.
int CNX_Matrix::GetAllowedSignal(int nIndex) const {
  if (m_pSignals->GetCount() <= 0) return kSignalNone;
  return m_pSignals->GetAt(nIndex);
}

// The list is copied and the old one destroyed, so a pointer taken earlier from
// GetAllowedSignalList is no longer valid.
void CNX_Matrix::SetAllowedSignalList(const CNX_AltrivonAllowedMatrixSignalList& list) {
  m_pSignals = std::make_unique<CNX_AltrivonAllowedMatrixSignalList>(list);
}

int CNX_Matrix::TestBit(const BitSet& bits, int n) {
  // The negative test is needed on its own: -3 / 8 is 0 in C++, so the size test alone would let
  // -3 through.
  if (n < 0 || n / 8 >= static_cast<int>(bits.size())) return 0;
  // Bits count from the low end of each byte: n = 10 is bit 2 of byte 1, mask 0x04.
  return (bits[static_cast<std::size_t>(n / 8)] >> (n % 8)) & 1;
}

void CNX_Matrix::SetBit(BitSet& bits, int n, int nOn) {
  if (n < 0 || n / 8 >= static_cast<int>(bits.size())) return;
  const BYTE mask = static_cast<BYTE>(1u << (n % 8));
  BYTE& b = bits[static_cast<std::size_t>(n / 8)];
  // For n = 10, switching on ORs in 0x04 and switching off ANDs with 0xFB, leaving the other seven
  // bits alone.
  b = nOn ? static_cast<BYTE>(b | mask) : static_cast<BYTE>(b & ~mask);
}

// The caller's vector is replaced in every case and left empty for types without options, so a
// result of 0 means there is nothing to choose.
int CNX_Matrix::GetModuleOptionChoices(std::vector<WORD>& options) const {
  switch (m_nType) {
    case 2: options = {4}; break;
    case 3: options = {8, 11, 7, 14}; break;
    case 4: options = {1, 10, 2, 13}; break;
    case 11: options = {12}; break;
    default: options.clear(); break;
  }
  return static_cast<int>(options.size());
}

// Partition type 3 is the wild division; absolute numbering in the size rules the wild maps out
// even then.
BOOL CNX_Matrix::UsesWildPortMaps() const { return m_nPartitionType == 3 && !m_pSize->IsAbsoluteNumbering(); }

// ------------------------------------------------------------ copy and compare

CNX_Matrix& CNX_Matrix::operator=(const CNX_Matrix& other) {
  // A matrix of another type leaves this one unchanged without any report; Copy is the way to take
  // over the type as well.
  if (other.m_nType == m_nType) Copy(other);
  return *this;
}

BOOL CNX_Matrix::operator==(const CNX_Matrix& other) const { return m_nType == other.m_nType && IsEqual(other); }

// Copies across types, taking the type and colour along. The owned objects are cloned, so the two
// matrices share nothing afterwards, and pointers got earlier from this matrix's size, component
// or signal getters become invalid. The matrix ID is not copied.
CNX_Matrix& CNX_Matrix::Copy(const CNX_Matrix& other) {
  if (this == &other) return *this;
  m_nType = other.m_nType;
  m_color = other.m_color;
  m_pSize = std::make_unique<CNX_MatrixSize>(*other.m_pSize);
  // Must come before the monitoring level, destination, offset and slot below: a flag of 0 clears
  // those four, and the later lines then restore the source's exact values.
  SetOutputMonitoring(other.m_nOutputMonitoring);
  // Overwrites the chip select with the index, so it has to precede SetSlotRecord further down.
  SetMatrixIndex(other.m_nIndex);
  m_nPartitionType = other.m_nPartitionType;
  m_nPartitioned = other.m_nPartitioned;
  m_pComponents = std::make_unique<CNX_ComponentManager>(*other.m_pComponents);
  m_pSignals = std::make_unique<CNX_AltrivonAllowedMatrixSignalList>(*other.m_pSignals);
  m_nFirstSlot = other.m_nFirstSlot;
  m_nOMLevel = other.m_nOMLevel;
  m_nOMDestination = other.m_nOMDestination;
  m_nOMSourceOffset = other.m_nOMSourceOffset;
  m_nOMDrivingSlot = other.m_nOMDrivingSlot;
  SetBncOutputMonitoring(other.m_nBncUsed, other.m_nBncFormat, other.m_nBncConnector);
  SetAudioOutputMonitoring(other.m_nAudioUsed, other.m_nAudioFormat, other.m_nAudioConnection);
  m_nDataRouterType = other.m_nDataRouterType;
  m_nAlarmType = other.m_nAlarmType;
  m_alarmAvailable = other.m_alarmAvailable;
  m_alarmEnable = other.m_alarmEnable;
  m_eqBypass = other.m_eqBypass;
  m_slew = other.m_slew;
  m_portFlags[0] = other.m_portFlags[0];
  m_portFlags[1] = other.m_portFlags[1];
  m_reclocker = other.m_reclocker;
  m_cableEQ = other.m_cableEQ;
  SetSlotRecord(other.m_nChipSelectID, other.m_nChipSelectLevel, other.m_nIrqEnable, other.m_nRestoreSource);
  SetTimingRecord(other.m_nTimingMode, other.m_nTimeReference, other.m_nTakeDelay, other.m_nTakeMode);
  m_nModuleOption = other.m_nModuleOption;
  m_nLinkedMatrixID = other.m_nLinkedMatrixID;
  m_nInitSourceMode = other.m_nInitSourceMode;
  m_nServiceRecordID = other.m_nServiceRecordID;
  return *this;
}

// Serves the three public comparisons. bPortSettings adds the per-port and alarm arrays;
// bCompatible relaxes the component test and skips the signal list and the service record ID. The
// matrix ID and the port flags take no part in any mode.
BOOL CNX_Matrix::CompareAll(const CNX_Matrix& other, bool bPortSettings, bool bCompatible, int* pExact) const {
  if (m_nType != other.m_nType || *m_pSize != *other.m_pSize || m_nOutputMonitoring != other.m_nOutputMonitoring ||
      m_nIndex != other.m_nIndex || m_nPartitionType != other.m_nPartitionType ||
      m_nPartitioned != other.m_nPartitioned)
    return FALSE;
  if (bCompatible) {
    // pExact is handed on only here, so a mismatch found above returns with it untouched, while
    // one found below can still give FALSE after the component manager has had it.
    if (!m_pComponents->IsCompatible(*other.m_pComponents, pExact)) return FALSE;
  } else {
    if (!m_pComponents->IsEqual(*other.m_pComponents) || *m_pSignals != *other.m_pSignals) return FALSE;
  }
  if (m_nFirstSlot != other.m_nFirstSlot || m_nOMLevel != other.m_nOMLevel ||
      m_nOMDestination != other.m_nOMDestination || m_nOMSourceOffset != other.m_nOMSourceOffset ||
      m_nOMDrivingSlot != other.m_nOMDrivingSlot || m_nBncUsed != other.m_nBncUsed ||
      m_nBncFormat != other.m_nBncFormat || m_nBncConnector != other.m_nBncConnector ||
      m_nAudioUsed != other.m_nAudioUsed || m_nAudioFormat != other.m_nAudioFormat ||
      m_nAudioConnection != other.m_nAudioConnection || m_nDataRouterType != other.m_nDataRouterType ||
      m_nAlarmType != other.m_nAlarmType || m_color != other.m_color)
    return FALSE;
  if (bPortSettings) {
    if (m_alarmAvailable != other.m_alarmAvailable || m_alarmEnable != other.m_alarmEnable ||
        m_eqBypass != other.m_eqBypass || m_slew != other.m_slew || m_reclocker != other.m_reclocker)
      return FALSE;
  }
  // Slot, timing and module values count even when the port settings are ignored.
  if (m_nChipSelectID != other.m_nChipSelectID || m_nChipSelectLevel != other.m_nChipSelectLevel ||
      m_nIrqEnable != other.m_nIrqEnable || m_nRestoreSource != other.m_nRestoreSource ||
      m_nTimingMode != other.m_nTimingMode || m_nTimeReference != other.m_nTimeReference ||
      m_nTakeDelay != other.m_nTakeDelay || m_nTakeMode != other.m_nTakeMode ||
      m_nModuleOption != other.m_nModuleOption || m_nLinkedMatrixID != other.m_nLinkedMatrixID ||
      m_nInitSourceMode != other.m_nInitSourceMode)
    return FALSE;
  if (!bCompatible && m_nServiceRecordID != other.m_nServiceRecordID) return FALSE;
  // The cable equalizer bytes belong to the port settings too, hence the second test of the same
  // flag.
  if (bPortSettings && m_cableEQ != other.m_cableEQ) return FALSE;
  return TRUE;
}

BOOL CNX_Matrix::IsEqual(const CNX_Matrix& other) const { return CompareAll(other, true, false, nullptr); }

BOOL CNX_Matrix::IsEqualIgnoringPortSettings(const CNX_Matrix& other) const {
  return CompareAll(other, false, false, nullptr);
}

BOOL CNX_Matrix::IsCompatible(const CNX_Matrix& other, int* pExact) const {
  return CompareAll(other, true, true, pExact);
}

// Sums a fixed sequence of values, so changing the order or adding one changes the result for
// every matrix. Components, colour, signal list, port settings and timing are left out, so
// matrices that differ only there get the same CRC.
unsigned CNX_Matrix::CalculateCRC() const {
  CCrc16 crc;
  crc.Reset();
  // Each value goes in as a full 32-bit word, so -1 counts as 0xFFFFFFFF.
  auto feed = [&crc](int n) { crc.UpdateDword(static_cast<std::uint32_t>(n)); };
  feed(m_nPartitionType);
  // The type and the signal formats are fed as codes from the tables, not as the indexes held in
  // the fields; the data-router type takes part in the type code.
  feed(CNX_AltrivonTables::MatrixTypeCodeFromType(m_nType, m_nDataRouterType));
  feed(m_pSize->GetInputs());
  feed(m_pSize->GetLogicalInputs());
  feed(m_pSize->GetOutputs());
  feed(m_pSize->GetLogicalOutputs());
  feed(m_nOutputMonitoring);
  feed(m_nOMLevel);
  feed(m_nOMDestination);
  feed(m_nOMSourceOffset);
  feed(m_nOMDrivingSlot);
  feed(m_nBncUsed);
  feed(CNX_AltrivonTables::SignalTypeCodeFromIndex(m_nBncFormat));
  feed(m_nBncConnector);
  feed(m_nAudioUsed);
  feed(CNX_AltrivonTables::SignalTypeCodeFromIndex(m_nAudioFormat));
  feed(m_nAudioConnection);
  feed(m_pSize->IsStereo());
  feed(m_nFirstSlot);
  feed(m_pSize->GetBoardCount());
  return crc.GetValue() & 0xFFFF;
}

// ------------------------------------------------------------ stored record

void CNX_Matrix::Serialize(CArchive& ar) {
  // Writing uses the newest layout throughout. The reading half has to take the same fields in the
  // same order, so a new field goes at the end, with a higher kSchema and its own schema test
  // below.
  if (ar.IsStoring()) {
    ar << kSchema << static_cast<WORD>(m_nType) << static_cast<DWORD>(m_color);
    m_pSize->Serialize(ar);
    ar << static_cast<WORD>(m_nOutputMonitoring) << static_cast<WORD>(m_nIndex) << static_cast<WORD>(m_nPartitionType)
       << static_cast<WORD>(m_nPartitioned);
    m_pComponents->Serialize(ar);
    m_pSignals->Serialize(ar);
    ar << static_cast<WORD>(m_nFirstSlot) << static_cast<WORD>(m_nOMLevel) << static_cast<WORD>(m_nOMDestination)
       << static_cast<WORD>(m_nOMSourceOffset);
    ar << static_cast<WORD>(m_nOMDrivingSlot) << static_cast<WORD>(m_nBncUsed) << static_cast<WORD>(m_nBncFormat)
       << static_cast<WORD>(m_nBncConnector) << static_cast<WORD>(m_nAudioUsed) << static_cast<WORD>(m_nAudioFormat)
       << static_cast<WORD>(m_nAudioConnection);
    ar << static_cast<WORD>(m_nDataRouterType);
    ar << static_cast<DWORD>(m_nAlarmType);
    WriteFixedBytes(ar, m_alarmEnable.data(), m_alarmEnable.size());
    WriteFixedBytes(ar, m_eqBypass.data(), m_eqBypass.size());
    WriteFixedBytes(ar, m_slew.data(), m_slew.size());
    WriteFixedBytes(ar, m_reclocker.data(), m_reclocker.size());
    // These go out as 32 bits, so a value of -1, the default of three of them, survives the round
    // trip without special handling.
    for (int v : {m_nChipSelectID, m_nChipSelectLevel, m_nIrqEnable, m_nRestoreSource, m_nTimingMode,
                  m_nTimeReference, m_nTakeDelay, m_nTakeMode})
      ar << static_cast<DWORD>(v);
    ar << static_cast<WORD>(m_nModuleOption);
    WriteFixedBytes(ar, m_alarmAvailable.data(), m_alarmAvailable.size());
    ar << static_cast<DWORD>(m_nLinkedMatrixID) << static_cast<DWORD>(m_nInitSourceMode);
    WriteFixedBytes(ar, m_cableEQ.data(), m_cableEQ.size());
    return;
  }
  WORD schema = 0;
  // An unaccepted schema leaves the whole matrix as it was. With an accepted older one, fields the
  // record lacks are not reset to defaults here; apart from those the setters below touch, they
  // keep what the object held before.
  if (!ReadSchema16(ar, schema, 1, kSchema, kMatrixClass)) return;
  m_nType = ReadWord(ar);
  m_color = ReadDword(ar);
  m_pSize->Serialize(ar);
  // Read before the monitoring values because a flag of 0 clears them; the later schema groups
  // then fill in what was stored.
  SetOutputMonitoring(ReadWord(ar));
  // Gives records below schema 8, which hold no chip select, the index as ID and level 0; newer
  // records overwrite both further down.
  SetMatrixIndex(ReadWord(ar));
  // No rebuild: the components with their port division come from the record next. The partitioned
  // flag derived from the type is then replaced by the stored one.
  SetPartitionType(ReadWord(ar), false);
  SetPartitioned(ReadWord(ar));
  m_pComponents->Serialize(ar);
  if (schema == 1) {
    // Schema-1 records allowed every signal type; the list holds the first
    // 20 codes.
    m_pSignals->Clear();
    for (int code = 0; code < CNX_AltrivonAllowedMatrixSignalList::kMaxSignals; ++code) m_pSignals->AddSignal(code);
    return;
  }
  m_pSignals->Serialize(ar);
  if (schema >= 3) m_nFirstSlot = ReadWord(ar);
  if (schema >= 4) {
    const WORD level = ReadWord(ar);
    // The level may be -1, which is stored as 0xFFFF; without this test it would read back as
    // 65535.
    m_nOMLevel = level == 0xFFFF ? -1 : level;
    m_nOMDestination = ReadWord(ar);
  }
  if (schema >= 5) m_nOMSourceOffset = ReadWord(ar);
  if (schema >= 6) {
    m_nOMDrivingSlot = ReadWord(ar);
    m_nBncUsed = ReadWord(ar);
    m_nBncFormat = ReadWord(ar);
    m_nBncConnector = ReadWord(ar);
    m_nAudioUsed = ReadWord(ar);
    m_nAudioFormat = ReadWord(ar);
    m_nAudioConnection = ReadWord(ar);
  }
  if (schema >= 7) m_nDataRouterType = ReadWord(ar);
  if (schema >= 8) {
    m_nAlarmType = static_cast<int>(ReadDword(ar));
    ReadFixedBytes(ar, m_alarmEnable.data(), m_alarmEnable.size(), 0);
    ReadFixedBytes(ar, m_eqBypass.data(), m_eqBypass.size(), 0);
    ReadFixedBytes(ar, m_slew.data(), m_slew.size(), 0);
    ReadFixedBytes(ar, m_reclocker.data(), m_reclocker.size(), 0);
    // The order must match the list in the writing loop, since the eight values carry no labels in
    // the record.
    int* values[] = {&m_nChipSelectID, &m_nChipSelectLevel, &m_nIrqEnable, &m_nRestoreSource,
                     &m_nTimingMode,   &m_nTimeReference,   &m_nTakeDelay, &m_nTakeMode};
    for (int* v : values) *v = static_cast<int>(ReadDword(ar));
    m_nModuleOption = ReadWord(ar);
  }
  // Missing bytes count as available. A schema 8 record has no such set, so a newly made matrix
  // keeps the all-available default from its constructor.
  if (schema >= 9) ReadFixedBytes(ar, m_alarmAvailable.data(), m_alarmAvailable.size(), 0xFF);
  if (schema >= 10) m_nLinkedMatrixID = static_cast<int>(ReadDword(ar));
  if (schema >= 11) m_nInitSourceMode = static_cast<int>(ReadDword(ar));
  if (schema >= 12) ReadFixedBytes(ar, m_cableEQ.data(), m_cableEQ.size(), 0);
}
