// The hardware driver document ("DRV"): how each matrix of a Morvessa frame
// is driven, its chip select, restore source, interrupt, timing and take
// settings and five per-port tables. Written from the configured matrices;
// read back into matrices that exist already (it never adds or removes one).
//
//   <Driver NumMatrices="n">FrameType=11 (advanced control style) or 10
//     <SGi MatrixType="module type">          i = 0, 1, ... in list order
//       <CSX ChipSel ChipSelLevel/>
//       <MTXParm>MaxDest=..,MaxSrc=..,StuffedDest=..,StuffedSrc=..,RestoreSrc=..</MTXParm>
//       <TimeSync TimingMode StdTiming/>  <Sync TakeDelay>TakeMode=..</Sync>  <IRQ en/>
//       <AlarmEn qty="32"> <Standard qty="256"> <EQByPass qty="32">
//       <SlewRate qty="32"> <CableEQ qty="256">   value lists of the tables
//
// The reader picks an SG's matrix by its ChipSel; a ChipSel of -1 (a matrix
// whose chip select was never set) names the matrix at the SG's own
// position, so the editor reads back what it wrote.
#include <climits>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace {

// One table of a matrix as the document names it: element, entries, kind.
struct DriverTable {
  LPCTSTR name;
  int entries;
  int kind;
};

// In the order the document holds them.
constexpr DriverTable kDriverTables[] = {
    {"AlarmEn", 32, CNX_MorvessaXML::kAlarmEnable},  {"Standard", 256, CNX_MorvessaXML::kStandard},
    {"EQByPass", 32, CNX_MorvessaXML::kEqBypass},    {"SlewRate", 32, CNX_MorvessaXML::kSlewRate},
    {"CableEQ", 256, CNX_MorvessaXML::kCableEq},
};

int GetTableEntry(const CNX_Matrix& m, int nKind, int j) {
  switch (nKind) {
    case CNX_MorvessaXML::kAlarmEnable: return m.GetAlarmEnableByte(j);
    case CNX_MorvessaXML::kEqBypass: return m.GetInputEQBypassByte(j);
    case CNX_MorvessaXML::kSlewRate: return m.GetOutputSlewByte(j);
    case CNX_MorvessaXML::kStandard: return m.GetOutputReclockerRate(j);
    case CNX_MorvessaXML::kAlarmAvailable: return m.GetAlarmAvailableByte(j);
    default: return m.GetInputCableEQ(j);
  }
}

// The setters ignore entries beyond their table.
void SetTableEntry(CNX_Matrix& m, int nKind, int j, int nValue) {
  switch (nKind) {
    case CNX_MorvessaXML::kAlarmEnable: m.SetAlarmEnableByte(j, nValue); break;
    case CNX_MorvessaXML::kEqBypass: m.SetInputEQBypassByte(j, nValue); break;
    case CNX_MorvessaXML::kSlewRate: m.SetOutputSlewByte(j, nValue); break;
    case CNX_MorvessaXML::kStandard: m.SetOutputReclockerRate(j, nValue); break;
    case CNX_MorvessaXML::kAlarmAvailable: m.SetAlarmAvailableByte(j, nValue); break;
    default: m.SetInputCableEQ(j, nValue); break;
  }
}

}  // namespace

int CNX_MorvessaXML::WriteDriver(const CXmlElement& drv, const CNX_MatrixManager* pMatrices) {
  const int nCount = pMatrices ? pMatrices->GetCount() : 0;
  CString text;
  text.Format("FrameType=%d", m_pFrame && m_pFrame->GetControlStyle() == CNX_MorvessaRouter::kAdvancedStyle ? 11 : 10);
  const CXmlElement driver = AppendElement(drv, "Driver", text);
  SetAttributeInt(driver, "NumMatrices", nCount);
  for (int i = 0; i < nCount; ++i) {
    const CNX_Matrix& m = *pMatrices->GetMatrix(i);
    CString name;
    name.Format("SG%d", i);
    const CXmlElement sg = AppendElement(driver, name);
    SetAttributeInt(sg, "MatrixType", CNX_AltrivonTables::MorvessaModuleTypeFromMatrixType(m.GetMatrixType()));
    int nChipSel = 0, nChipSelLevel = 0, nIrq = 0, nRestore = 0;
    m.GetSlotRecord(nChipSel, nChipSelLevel, nIrq, nRestore);
    int nTimingMode = 0, nStdTiming = 0, nTakeDelay = 0, nTakeMode = 0;
    m.GetTimingRecord(nTimingMode, nStdTiming, nTakeDelay, nTakeMode);
    const CXmlElement csx = AppendElement(sg, "CSX");
    SetAttributeInt(csx, "ChipSel", nChipSel);
    SetAttributeInt(csx, "ChipSelLevel", nChipSelLevel);
    int nIn = 0, nOut = 0, nLogicalIn = 0, nLogicalOut = 0;
    CNX_AltrivonTables::GetMatrixSizeFromCode(m.GetMatrixSize()->GetSizeCode(), nIn, nOut);
    CNX_AltrivonTables::GetMatrixSizeFromCode(m.GetMatrixSize()->GetLogicalSizeCode(), nLogicalIn, nLogicalOut);
    text.Format("MaxDest=%d,MaxSrc=%d,StuffedDest=%d,StuffedSrc=%d,RestoreSrc=%d", nOut, nIn, nLogicalOut, nLogicalIn,
                nRestore);
    AppendElement(sg, "MTXParm", text);
    const CXmlElement timeSync = AppendElement(sg, "TimeSync");
    SetAttributeInt(timeSync, "TimingMode", nTimingMode);
    SetAttributeInt(timeSync, "StdTiming", nStdTiming);
    text.Format("TakeMode=%d", nTakeMode);
    const CXmlElement sync = AppendElement(sg, "Sync", text);
    SetAttributeInt(sync, "TakeDelay", nTakeDelay);
    SetAttributeInt(AppendElement(sg, "IRQ"), "en", nIrq);
    for (const DriverTable& t : kDriverTables) {
      std::vector<int> values;
      for (int j = 0; j < t.entries; ++j) values.push_back(GetTableEntry(m, t.kind, j));
      SetAttributeInt(AppendElement(sg, t.name, JoinValues(values)), "qty", t.entries);
    }
  }
  return 0;
}

int CNX_MorvessaXML::ReadDriver(const CXmlElement& driver, int nMode) {
  CNX_MatrixManager* pList = Matrices(nMode == 2);
  if (!pList || pList->GetCount() == 0) return kNoMatrix;
  int nMatrices = 0;
  if (GetAttributeInt(driver, "NumMatrices", nMatrices) != 0) return kMissingItem;
  std::map<int, CXmlElement> groups;
  IndexNumbered(driver, "SG", groups);
  for (int i = 0; i < nMatrices; ++i) {
    const auto it = groups.find(i);
    if (it == groups.end()) return kMissingItem;
    const CXmlElement& sg = it->second;
    const CXmlElement csx = FindElement(sg, "CSX");
    int nChipSel = -1, nChipSelLevel = -1;
    const bool bChipSelect = !csx.IsNull() && GetAttributeInt(csx, "ChipSel", nChipSel) == 0 &&
                             GetAttributeInt(csx, "ChipSelLevel", nChipSelLevel) == 0;
    CNX_Matrix* pMatrix = bChipSelect ? pList->GetMatrix(nChipSel == -1 ? i : nChipSel) : nullptr;
    if (!pMatrix) return kNoMatrix;
    // Everything of the group is checked before any of it is applied.
    int nRestore = -1, nIrq = 0, nTimingMode = 0, nStdTiming = 0, nTakeDelay = 0, nTakeMode = 1;
    const CXmlElement parm = FindElement(sg, "MTXParm");
    const CString parmText = parm.IsNull() ? CString() : Text(parm);
    if (parmText.IsEmpty() || GetFieldInt(parmText, "RestoreSrc", nRestore) != 0) return kMissingItem;
    if (GetAttributeInt(FindElement(sg, "IRQ"), "en", nIrq) != 0) return kMissingItem;
    const CXmlElement timeSync = FindElement(sg, "TimeSync");
    if (GetAttributeInt(timeSync, "TimingMode", nTimingMode) != 0 ||
        GetAttributeInt(timeSync, "StdTiming", nStdTiming) != 0)
      return kMissingItem;
    const CXmlElement sync = FindElement(sg, "Sync");
    if (GetAttributeInt(sync, "TakeDelay", nTakeDelay) != 0) return kMissingItem;
    const CString syncText = Text(sync);
    if (syncText.IsEmpty() || GetFieldInt(syncText, "TakeMode", nTakeMode) != 0) return kMissingItem;
    pMatrix->SetSlotRecord(nChipSel, nChipSelLevel, nIrq, nRestore);
    pMatrix->SetTimingRecord(nTimingMode, nStdTiming, nTakeDelay, nTakeMode);
    for (const DriverTable& t : kDriverTables) {
      const int nResult = ReadByteList(FindElement(sg, t.name), t.kind, pMatrix);
      if (nResult != 0) return nResult;
    }
  }
  return 0;
}

int CNX_MorvessaXML::ReadByteList(const CXmlElement& list, int nKind, CNX_Matrix* pMatrix) {
  if (list.IsNull()) return kMissingItem;
  if (!pMatrix) return kNoMatrix;
  int nQty = -1;
  GetAttributeInt(list, "qty", nQty);
  const CString text = Text(list);
  if (text.IsEmpty()) return kMissingItem;
  std::vector<int> values;
  ReadValues(text, values, static_cast<std::size_t>(INT_MAX));
  for (std::size_t j = 0; j < values.size() && j < 256; ++j)
    SetTableEntry(*pMatrix, nKind, static_cast<int>(j), values[j] & 0xFF);
  return static_cast<int>(values.size()) == nQty ? 0 : kMissingItem;
}
