/*
 * Translates matrix numbers into board ports for one block, keeps the per-port types and states,
 * and compares, checksums and stores the lot. A matrix number becomes a 0-based offset by
 * subtracting the block's first number, and the port, board, side, type and state arrays share
 * that offset. With absolute numbering on, the mapped lookups read vectors made by
 * BuildAbsolutePortMaps, so ports and boards have to be in place before it runs. Storing and both
 * CRCs take the inputs through that same lookup, but the outputs from the stored ports.
 */
#include "editor/model/devices/NX_Component.h"

#include <algorithm>
#include <string>

#include "comms/Crc16.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_Component, CObject, 7)

namespace {
constexpr LPCTSTR kComponentClass = "CNX_Component";
constexpr int kSignalMixed = CNX_AltrivonTables::kSignalMixed;

// The cast keeps the low 16 bits: an unset port of -1 goes out as 0xFFFF, and 70000 would go out
// as 4464.
void WriteWords(CArchive& ar, const CNX_PortArray& values, int nCount) {
  for (int i = 0; i < nCount; ++i) ar << static_cast<WORD>(values.Get(i));
}

// Reads nCount words; bMinusOne turns 0xFFFF into -1.
void ReadWords(CArchive& ar, CNX_PortArray& values, int nCount, bool bMinusOne = false) {
  for (int i = 0; i < nCount; ++i) {
    WORD w = 0;
    ar >> w;
    values.Set(i, bMinusOne && w == 0xFFFF ? -1 : static_cast<int>(w));
  }
}
}  // namespace

CNX_Component::CNX_Component() : m_name("Comp") {}
CNX_Component::CNX_Component(const CNX_Component& other) : CNX_Component() { Copy(other); }
CNX_Component::~CNX_Component() = default;

// The count setters take any int, so code that walks the block uses the count clamped to 0-8,200:
// a count of -3 covers nothing and 9,000 covers 8,200.
int CNX_Component::CoveredInputs() const { return std::clamp(m_nInputCount, 0, kMaxPorts); }
int CNX_Component::CoveredOutputs() const { return std::clamp(m_nOutputCount, 0, kMaxPorts); }

void CNX_Component::SetName(LPCTSTR lpszName) {
  CString name(lpszName);
  m_name = name.GetLength() > kMaxName ? name.Left(kMaxName) : name;
}

// ------------------------------------------------------------ port maps

int CNX_Component::MapInput(int n) const {
  // With first input 17 and count 16, input 20 looks up offset 3, while input 33 lies just past
  // the block and gives -1. A covered input whose port is unset can give -1 too, so the result
  // alone does not tell the two cases apart.
  if (!HasMatrixInput(n)) return -1;
  return GetMappedInputAt(n - m_nFirstInput);
}

int CNX_Component::MapOutput(int n) const {
  if (!HasMatrixOutput(n)) return -1;
  return GetMappedOutputAt(n - m_nFirstOutput);
}

int CNX_Component::GetMappedInputAt(int i) const {
  // While absolute numbering is on, an offset outside the built vector gives 0, not -1. The
  // vectors start empty, so switching it on before the first BuildAbsolutePortMaps maps every
  // input to 0.
  if (m_nAbsolute) return i >= 0 && i < static_cast<int>(m_absIn.size()) ? m_absIn[i] : 0;
  return m_inPort.Get(i);
}

int CNX_Component::GetMappedOutputAt(int i) const {
  if (m_nAbsolute) return i >= 0 && i < static_cast<int>(m_absOut.size()) ? m_absOut[i] : 0;
  return m_outPort.Get(i);
}

void CNX_Component::SetMatrixInputPort(int n, int nPort) {
  // Changes the stored port only; an absolute map built earlier keeps its old number until it is
  // built again. A number outside the block is ignored.
  if (HasMatrixInput(n)) m_inPort.Set(n - m_nFirstInput, nPort);
}

void CNX_Component::SetMatrixOutputPort(int n, int nPort) {
  if (HasMatrixOutput(n)) m_outPort.Set(n - m_nFirstOutput, nPort);
}

// Takes an offset within the block, not a matrix number as SetMatrixInputPort does.
void CNX_Component::SetInputPortAndBoard(int i, int nPort, int nBoard) {
  m_inPort.Set(i, nPort);
  m_inBoard.Set(i, nBoard);
}

void CNX_Component::SetOutputPortAndBoard(int i, int nPort, int nBoard) {
  m_outPort.Set(i, nPort);
  m_outBoard.Set(i, nBoard);
}

void CNX_Component::SetInputMappingEntry(int i, int nPort, int nBoard, int nSide) {
  SetInputPortAndBoard(i, nPort, nBoard);
  m_inSide.Set(i, nSide);
}

void CNX_Component::SetOutputMappingEntry(int i, int nPort, int nBoard, int nSide) {
  SetOutputPortAndBoard(i, nPort, nBoard);
  m_outSide.Set(i, nSide);
}

// Returns the stored values even while absolute numbering is on.
void CNX_Component::GetInputMappingEntry(int i, int& nPort, int& nBoard, int& nSide) const {
  nPort = m_inPort.Get(i);
  nBoard = m_inBoard.Get(i);
  nSide = m_inSide.Get(i);
}

void CNX_Component::GetOutputMappingEntry(int i, int& nPort, int& nBoard, int& nSide) const {
  nPort = m_outPort.Get(i);
  nBoard = m_outBoard.Get(i);
  nSide = m_outSide.Get(i);
}

namespace {
// Resizes the caller's vector to the covered count, so whatever it held before is replaced. An
// unset -1 becomes 0xFFFF in the WORD.
void Gather(const CNX_PortArray& values, int nCount, std::vector<WORD>& out) {
  out.resize(static_cast<std::size_t>(nCount));
  for (int i = 0; i < nCount; ++i) out[i] = static_cast<WORD>(values.Get(i));
}
}  // namespace

void CNX_Component::GetInputMapping(std::vector<WORD>& ports, std::vector<WORD>& boards) const {
  Gather(m_inPort, CoveredInputs(), ports);
  Gather(m_inBoard, CoveredInputs(), boards);
}

void CNX_Component::GetOutputMapping(std::vector<WORD>& ports, std::vector<WORD>& boards) const {
  Gather(m_outPort, CoveredOutputs(), ports);
  Gather(m_outBoard, CoveredOutputs(), boards);
}

void CNX_Component::GetInputPortMaps(std::vector<WORD>& ports, std::vector<WORD>& boards,
                                     std::vector<WORD>& sides) const {
  GetInputMapping(ports, boards);
  Gather(m_inSide, CoveredInputs(), sides);
}

void CNX_Component::GetOutputPortMaps(std::vector<WORD>& ports, std::vector<WORD>& boards,
                                      std::vector<WORD>& sides) const {
  GetOutputMapping(ports, boards);
  Gather(m_outSide, CoveredOutputs(), sides);
}

void CNX_Component::SetInputMappings(const std::vector<WORD>& ports, const std::vector<WORD>& boards) {
  // The new count takes effect at once, but entries past it are not cleared, and sides, types and
  // states are left as they were.
  m_nInputCount = std::min<int>(static_cast<int>(ports.size()), kMaxPorts);
  for (int i = 0; i < m_nInputCount; ++i) {
    m_inPort.Set(i, ports[i]);
    if (i < static_cast<int>(boards.size())) m_inBoard.Set(i, boards[i]);
  }
}

void CNX_Component::SetOutputMappings(const std::vector<WORD>& ports, const std::vector<WORD>& boards) {
  m_nOutputCount = std::min<int>(static_cast<int>(ports.size()), kMaxPorts);
  for (int i = 0; i < m_nOutputCount; ++i) {
    m_outPort.Set(i, ports[i]);
    if (i < static_cast<int>(boards.size())) m_outBoard.Set(i, boards[i]);
  }
}

// Splits each port in place: 19 becomes board 2, port 3. The packed value is held in v because the
// port entry is overwritten. Run it once per record: a second pass would split port 3 into board
// 0, port 3 and lose the board. Division truncates toward zero, so an unset -1 keeps port -1 and
// gets board 0.
void CNX_Component::UnpackPortMaps() {
  for (int i = 0; i < CoveredInputs(); ++i) {
    const int v = m_inPort.Get(i);
    m_inBoard.Set(i, v / 8);
    m_inPort.Set(i, v % 8);
  }
  for (int i = 0; i < CoveredOutputs(); ++i) {
    const int v = m_outPort.Get(i);
    m_outBoard.Set(i, v / 8);
    m_outPort.Set(i, v % 8);
  }
}

void CNX_Component::BuildAbsolutePortMaps(const std::vector<WORD>& inputBases, const std::vector<WORD>& outputBases) {
  // An unset port stays unset: it is no input of the board's.
  auto build = [](std::vector<int>& abs, int nCount, const CNX_PortArray& ports, const CNX_PortArray& boards,
                  const std::vector<WORD>& bases) {
    // The 0 stays for a port that is set but whose board is unset or has no entry in the bases.
    abs.assign(static_cast<std::size_t>(nCount), 0);
    for (int i = 0; i < nCount; ++i) {
      // Each board's base is added to the port on it: with bases 0, 16 and 32, port 5 on board 2
      // becomes 37.
      const int b = boards.Get(i);
      if (ports.Get(i) < 0)
        abs[i] = -1;
      else if (b >= 0 && b < static_cast<int>(bases.size()))
        abs[i] = bases[b] + ports.Get(i);
    }
  };
  build(m_absIn, CoveredInputs(), m_inPort, m_inBoard, inputBases);
  build(m_absOut, CoveredOutputs(), m_outPort, m_outBoard, outputBases);
}

// ------------------------------------------------------------ signal types

void CNX_Component::SetSignalType(int nType) {
  m_nSignalType = nType;
  // A uniform type is spread over both arrays. The mixed value is not, since the per-port types
  // then carry the detail and would be lost.
  if (nType != kSignalMixed) {
    m_inType.SetAll(nType);
    m_outType.SetAll(nType);
  }
}

void CNX_Component::SetSignalTypes(int nInputType, int nOutputType) {
  m_inType.SetAll(nInputType);
  m_outType.SetAll(nOutputType);
  // The component's own type follows the outputs, also when the inputs were given another type; no
  // recomputation runs here.
  m_nSignalType = nOutputType;
}

// Tests the covered ports against nType alone, so callers pass the type they have just set. With
// inputs 1, 1 and output 2, passing 2 meets the first input and gives mixed. Uniform ports of type
// 1 would also give mixed if 2 were passed. With no covered ports nType is taken as it is.
void CNX_Component::RecomputeSignalType(int nType) {
  for (int i = 0; i < CoveredInputs(); ++i) {
    if (m_inType.Get(i) != nType) {
      m_nSignalType = kSignalMixed;
      return;
    }
  }
  for (int i = 0; i < CoveredOutputs(); ++i) {
    if (m_outType.Get(i) != nType) {
      m_nSignalType = kSignalMixed;
      return;
    }
  }
  m_nSignalType = nType;
}

void CNX_Component::SetInputSignalType(int i, int nType) {
  m_inType.Set(i, nType);
  RecomputeSignalType(nType);
}

void CNX_Component::SetOutputSignalType(int i, int nType) {
  m_outType.Set(i, nType);
  RecomputeSignalType(nType);
}

// Touches the covered inputs only and, unlike SetInputSignalType, leaves the component's own type
// as it was.
void CNX_Component::SetAllInputSignalTypes(int nType) {
  for (int i = 0; i < CoveredInputs(); ++i) m_inType.Set(i, nType);
}

void CNX_Component::SetAllOutputSignalTypes(int nType) {
  for (int i = 0; i < CoveredOutputs(); ++i) m_outType.Set(i, nType);
}

// ------------------------------------------------------------ port states

int CNX_Component::GetInputPortState(int n) const {
  // Takes a matrix number; the forms ending in At take an offset. With first input 17 and count
  // 16, input 20 here and offset 3 there read the same state.
  return HasMatrixInput(n) ? m_inState.Get(n - m_nFirstInput) : 2;
}

void CNX_Component::SetInputPortState(int n, int nState) {
  if (HasMatrixInput(n)) m_inState.Set(n - m_nFirstInput, nState);
}

int CNX_Component::GetOutputPortState(int n) const {
  return HasMatrixOutput(n) ? m_outState.Get(n - m_nFirstOutput) : 2;
}

void CNX_Component::SetOutputPortState(int n, int nState) {
  if (HasMatrixOutput(n)) m_outState.Set(n - m_nFirstOutput, nState);
}

int CNX_Component::GetInputPortStateAt(int i) const {
  return i >= 0 && i < m_nInputCount ? m_inState.Get(i) : 2;
}

void CNX_Component::SetInputPortStateAt(int i, int nState) {
  // Checked against the count, so a state cannot be set through here for a port the component does
  // not yet cover; the count has to be set first.
  if (i >= 0 && i < m_nInputCount) m_inState.Set(i, nState);
}

int CNX_Component::GetOutputPortStateAt(int i) const {
  return i >= 0 && i < m_nOutputCount ? m_outState.Get(i) : 2;
}

void CNX_Component::SetOutputPortStateAt(int i, int nState) {
  if (i >= 0 && i < m_nOutputCount) m_outState.Set(i, nState);
}

// ------------------------------------------------------------ copy, compare, CRC

CNX_Component& CNX_Component::Copy(const CNX_Component& other) {
  if (this == &other) return *this;
  m_nLevel = other.m_nLevel;
  m_nInputCount = other.m_nInputCount;
  m_nOutputCount = other.m_nOutputCount;
  m_nFirstInput = other.m_nFirstInput;
  m_nFirstOutput = other.m_nFirstOutput;
  m_nIndex = other.m_nIndex;
  // Has to come before the type arrays are assigned: for a uniform type it overwrites every
  // per-port type, which would undo that copy.
  SetSignalType(other.m_nSignalType);
  m_name = other.m_name;
  m_color = other.m_color;
  m_inPort = other.m_inPort;
  m_inBoard = other.m_inBoard;
  m_outPort = other.m_outPort;
  m_outBoard = other.m_outBoard;
  // The per-port types, as setting them one by one would leave them.
  m_inType = other.m_inType;
  m_outType = other.m_outType;
  // The type is worked out from the copied ports, using the last covered output or, with no
  // outputs, the last covered input. With neither, the type given to SetSignalType above stands.
  if (CoveredOutputs() > 0)
    RecomputeSignalType(other.m_outType.Get(CoveredOutputs() - 1));
  else if (CoveredInputs() > 0)
    RecomputeSignalType(other.m_inType.Get(CoveredInputs() - 1));
  m_inState = other.m_inState;
  m_outState = other.m_outState;
  m_inSide = other.m_inSide;
  m_outSide = other.m_outSide;
  // The absolute numbering switch and its maps are not copied: the target keeps its own, and a
  // copy-constructed component starts with numbering off.
  m_nServiceRecordID = other.m_nServiceRecordID;
  return *this;
}

// The counts are compared first, so one component's covered range serves for both in the loops.
// Ports, boards and types past the count do not matter, and the component's own signal type is not
// compared, only the per-port ones.
BOOL CNX_Component::CompareCommon(const CNX_Component& other) const {
  if (m_nLevel != other.m_nLevel || m_nInputCount != other.m_nInputCount || m_nOutputCount != other.m_nOutputCount ||
      m_nFirstInput != other.m_nFirstInput || m_nFirstOutput != other.m_nFirstOutput || m_nIndex != other.m_nIndex ||
      m_name != other.m_name || m_color != other.m_color)
    return FALSE;
  for (int i = 0; i < CoveredInputs(); ++i) {
    if (m_inPort.Get(i) != other.m_inPort.Get(i) || m_inBoard.Get(i) != other.m_inBoard.Get(i)) return FALSE;
  }
  for (int i = 0; i < CoveredOutputs(); ++i) {
    if (m_outPort.Get(i) != other.m_outPort.Get(i) || m_outBoard.Get(i) != other.m_outBoard.Get(i)) return FALSE;
  }
  for (int i = 0; i < CoveredInputs(); ++i) {
    if (m_inType.Get(i) != other.m_inType.Get(i)) return FALSE;
  }
  for (int i = 0; i < CoveredOutputs(); ++i) {
    if (m_outType.Get(i) != other.m_outType.Get(i)) return FALSE;
  }
  return TRUE;
}

BOOL CNX_Component::IsEqual(const CNX_Component& other) const {
  // States and sides are compared as whole arrays, so a state left behind past the count makes two
  // components unequal although CompareCommon accepts them.
  return CompareCommon(other) && m_inState == other.m_inState && m_outState == other.m_outState &&
         m_inSide == other.m_inSide && m_outSide == other.m_outSide &&
         m_nServiceRecordID == other.m_nServiceRecordID;
}

BOOL CNX_Component::IsCompatible(const CNX_Component& other, int* pExact) const {
  if (!CompareCommon(other)) return FALSE;
  // Each differing pair needs a 1 on one side: 0 against 1 passes and clears *pExact, 0 against 2
  // fails. *pExact is never set to nonzero here, so the caller initialises it, and it may already
  // be cleared when the result is FALSE.
  auto states = [pExact](const CNX_PortArray& a, const CNX_PortArray& b) {
    if (a == b) return TRUE;
    for (int i = 0; i < kMaxPorts; ++i) {
      const int sa = a.Get(i);
      const int sb = b.Get(i);
      if (sa == sb) continue;
      if (sa != 1 && sb != 1) return FALSE;
      if (pExact) *pExact = 0;
    }
    return TRUE;
  };
  // Sides get no such tolerance: they have to match exactly.
  return states(m_inState, other.m_inState) && states(m_outState, other.m_outState) && m_inSide == other.m_inSide &&
         m_outSide == other.m_outSide;
}

unsigned CNX_Component::CalculateCRC() const {
  CCrc16 crc;
  crc.Reset();
  // The order and width of these updates are part of the result; moving or adding one changes the
  // CRC of an unchanged component. Index, sides, port states and service record ID are not fed in.
  crc.UpdateDword(static_cast<std::uint32_t>(m_nLevel));
  crc.UpdateDword(static_cast<std::uint32_t>(m_nFirstInput));
  crc.UpdateDword(static_cast<std::uint32_t>(m_nFirstOutput));
  crc.UpdateDword(m_color);
  // The name goes in by its length, without a terminating zero.
  crc.UpdateBuffer(m_name.GetString(), static_cast<std::size_t>(m_name.GetLength()));
  crc.UpdateDword(static_cast<std::uint32_t>(m_nInputCount));
  for (int i = 0; i < CoveredInputs(); ++i) {
    // The mapped number goes in, so the same component can give another CRC while absolute
    // numbering is on. The type goes in as its table code, not as the stored index.
    crc.UpdateDword(static_cast<std::uint32_t>(GetMappedInputAt(i)));
    crc.UpdateDword(static_cast<std::uint32_t>(CNX_AltrivonTables::SignalTypeCodeFromIndex(m_inType.Get(i))));
  }
  crc.UpdateDword(static_cast<std::uint32_t>(m_nOutputCount));
  for (int i = 0; i < CoveredOutputs(); ++i) {
    crc.UpdateDword(static_cast<std::uint32_t>(m_outPort.Get(i)));
    crc.UpdateDword(static_cast<std::uint32_t>(CNX_AltrivonTables::SignalTypeCodeFromIndex(m_outType.Get(i))));
  }
  return crc.GetValue() & 0xFFFF;
}

// Leaves out colour, name and signal types, so renaming or recolouring a component changes
// CalculateCRC's input but not this one's.
unsigned CNX_Component::CalculatePartitionCRC() const {
  CCrc16 crc;
  crc.Reset();
  crc.UpdateDword(static_cast<std::uint32_t>(m_nLevel));
  crc.UpdateDword(static_cast<std::uint32_t>(m_nFirstInput));
  crc.UpdateDword(static_cast<std::uint32_t>(m_nFirstOutput));
  crc.UpdateDword(static_cast<std::uint32_t>(m_nInputCount));
  for (int i = 0; i < CoveredInputs(); ++i) crc.UpdateDword(static_cast<std::uint32_t>(GetMappedInputAt(i)));
  crc.UpdateDword(static_cast<std::uint32_t>(m_nOutputCount));
  for (int i = 0; i < CoveredOutputs(); ++i) crc.UpdateDword(static_cast<std::uint32_t>(m_outPort.Get(i)));
  return crc.GetValue() & 0xFFFF;
}

// ------------------------------------------------------------ stored record

void CNX_Component::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The clamped counts are written and also drive every per-port loop below, so the header words
    // agree with the number of words that follow.
    const int in = CoveredInputs();
    const int out = CoveredOutputs();
    ar << kSchema << static_cast<WORD>(m_nLevel) << static_cast<WORD>(in) << static_cast<WORD>(out)
       << static_cast<WORD>(m_nFirstInput) << static_cast<WORD>(m_nFirstOutput) << static_cast<WORD>(m_nIndex);
    // Each input as GetMappedInputAt gives it: while absolute numbering is
    // on (a Stravel frame's whole-database operations) the frame's absolute
    // input numbers; the outputs always as their stored ports.
    for (int i = 0; i < in; ++i) ar << static_cast<WORD>(GetMappedInputAt(i));
    WriteWords(ar, m_outPort, out);
    ar << static_cast<WORD>(m_nSignalType);
    WriteWords(ar, m_inType, in);
    WriteWords(ar, m_outType, out);
    ar << static_cast<DWORD>(m_color);
    // SetName keeps the name to 23 bytes, so the length fits the word.
    ar << static_cast<WORD>(m_name.GetLength());
    ar.Write(m_name.GetString(), static_cast<UINT>(m_name.GetLength()));
    WriteWords(ar, m_inState, in);
    WriteWords(ar, m_outState, out);
    WriteWords(ar, m_inSide, in);
    WriteWords(ar, m_outSide, out);
    WriteWords(ar, m_inBoard, in);
    WriteWords(ar, m_outBoard, out);
    return;
  }
  WORD schema = 0;
  // A refused schema returns before any member has changed.
  if (!ReadSchema16(ar, schema, 1, kSchema, kComponentClass)) return;
  WORD level = 0, in = 0, out = 0, firstIn = 0, firstOut = 0;
  ar >> level;
  // The offset is taken before the read, so the bound check is given the position of the count
  // word itself, not the one after it.
  LONGLONG at = ar.GetOffset();
  ar >> in;
  CheckIndexBound(ar, in, kMaxPorts, kComponentClass, "input count", at);
  at = ar.GetOffset();
  ar >> out;
  CheckIndexBound(ar, out, kMaxPorts, kComponentClass, "output count", at);
  ar >> firstIn >> firstOut;
  // Members are assigned only once both counts have been through the bound check.
  m_nLevel = level;
  m_nInputCount = in;
  m_nOutputCount = out;
  m_nFirstInput = firstIn;
  m_nFirstOutput = firstOut;
  if (schema >= 3) {
    WORD index = 0;
    ar >> index;
    m_nIndex = index;
  }
  if (schema >= 2) {
    // An unset port is stored as 0xFFFF: it is read back as unset, not
    // as port 65535.
    ReadWords(ar, m_inPort, in, true);
    ReadWords(ar, m_outPort, out, true);
  } else {
    for (int i = 0; i < in; ++i) m_inPort.Set(i, i);
    for (int i = 0; i < out; ++i) m_outPort.Set(i, i);
  }
  WORD type = 0;
  ar >> type;
  // Below schema 5 no per-port types follow, so spreading this one type is what fills them; from 5
  // on the words read next replace it.
  SetSignalType(type);
  if (schema >= 5) {
    // Setting the types one by one recomputes the component's type after
    // each; the result is the recomputation with the last type set.
    ReadWords(ar, m_inType, in);
    ReadWords(ar, m_outType, out);
    if (out > 0)
      RecomputeSignalType(m_outType.Get(out - 1));
    else if (in > 0)
      RecomputeSignalType(m_inType.Get(in - 1));
  }
  DWORD color = 0;
  ar >> color;
  m_color = color;
  WORD nameLength = 0;
  ar >> nameLength;
  // The length goes through CheckCount before a buffer is sized from it.
  ar.CheckCount(nameLength, 1);
  std::string name(nameLength, '\0');
  // All the stored bytes are consumed, even for a name longer than 23, so that the fields after it
  // stay aligned; only then is it cut. A zero byte inside the name ends it earlier.
  if (nameLength) ar.EnsureRead(name.data(), nameLength);
  SetName(name.substr(0, kMaxName).c_str());
  // Fields an older record lacks are not reset: they keep what the object held, which on a newly
  // built component means state 0 and sides 1 and 2.
  if (schema >= 4) {
    ReadWords(ar, m_inState, in);
    ReadWords(ar, m_outState, out);
  }
  if (schema >= 6) {
    ReadWords(ar, m_inSide, in);
    ReadWords(ar, m_outSide, out);
  }
  // Without stored boards a newly built component keeps board -1, and BuildAbsolutePortMaps then
  // gives 0 for its set ports until boards are assigned.
  if (schema >= 7) {
    ReadWords(ar, m_inBoard, in, true);
    ReadWords(ar, m_outBoard, out, true);
  }
}
