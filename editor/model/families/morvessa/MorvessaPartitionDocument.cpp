// The matrix partition document ("MP"): the matrices of a Morvessa frame and
// the components each is divided into. The editor writes LM and ADV from the
// configured matrices; it reads ADV (the editor's configuration) and SIMPL
// (what the control card found).
//
//   <LM LastMode="2">start_level=..,start_src=..,start_dest=..</LM>
//   <ADV NumMtx="n">frame name
//     <MTXi Num="i" NumComp="c">PartType=0,MtxType=..,MaxIn=..,StuffedIn=..,MaxOut=..,
//                           StuffedOut=..,DualOut=0,StartSlot=..,NumSlots=..
//       <Partition Type/>  <OM Present>OMStatus=0,... when not present</OM>
//       <Comp CompNum>Color=..,CompNameSmall=..,CompName=..,AssiLev=..,AssiSrcOff=..,AssiDestOff=..
//         <Ins DataFormat="List" NumIns><StartPhysicalSrc>list</..><SigType>list</..></Ins>
//         <Outs DataFormat="List" NumOuts><StartPhysicalDest>list</..><SigType>list</..></Outs>
//
// The reader takes the Comp elements that follow OM (all Comp children when
// a matrix has no OM), skips a matrix of at most one input and one output,
// limits offsets above 8190 to 8190 with a report row, and replaces a
// matrix list only when every matrix of the section was read.
#include <algorithm>
#include <map>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_OutOfRangeMatrix.h"
#include "editor/model/devices/NX_RouterRulesDatabase.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace {

constexpr LPCTSTR kNoOutputMonitor =
    "OMStatus=0,OMPhysDest=-1,OMAssiLev=-1,OMAssiDest=-1,OMSrcOff=-1,OMSpicket=0,OM_BNC_Used=0,OM_BNC_Form=0,"
    "OM_BNC_Num=0,OM_AudUsed=0,OM_AudForm=0,OM_AudNum=0";

// The keys of a matrix's text, in the order they are read.
constexpr LPCTSTR kMatrixKeys[] = {"MtxType", "MaxIn", "MaxOut", "StuffedIn", "StuffedOut", "StartSlot"};

// The allowed signal types of a matrix type in the rules (an empty list
// without rules or without an entry for the type).
CNX_AltrivonAllowedMatrixSignalList AllowedSignals(const CNX_RouterRulesDatabase* pRules, int nMatrixType) {
  if (pRules) {
    for (int i = 0; i < pRules->GetCount(); ++i) {
      const CNX_AltrivonAllowedMatrixType* pType = pRules->GetAt(i);
      if (pType && pType->GetTypeID() == nMatrixType && pType->GetSignalList()) return *pType->GetSignalList();
    }
  }
  return CNX_AltrivonAllowedMatrixSignalList();
}

}  // namespace

// ---- writing

int CNX_MorvessaXML::WritePartition(const CXmlElement& mp, const CNX_MatrixManager* pMatrices) {
  if (!m_pFrame) return kNoMatrix;
  const int nCount = pMatrices ? pMatrices->GetCount() : 0;
  CString text;
  text.Format("start_level=%d,start_src=%d,start_dest=%d", m_pFrame->GetFirstLevel(), m_pFrame->GetFirstSource(),
              m_pFrame->GetFirstDest());
  SetAttributeInt(AppendElement(mp, "LM", text), "LastMode", 2);
  CString name;
  m_pFrame->GetFrameName(name);
  const CXmlElement adv = AppendElement(mp, "ADV", name);
  SetAttributeInt(adv, "NumMtx", nCount);
  for (int i = 0; i < nCount; ++i) {
    const CNX_Matrix& m = *pMatrices->GetMatrix(i);
    const CNX_MatrixSize& size = *m.GetMatrixSize();
    int nIn = 0, nOut = 0, nLogicalIn = 0, nLogicalOut = 0;
    CNX_AltrivonTables::GetMatrixSizeFromCode(size.GetSizeCode(), nIn, nOut);
    CNX_AltrivonTables::GetMatrixSizeFromCode(size.GetLogicalSizeCode(), nLogicalIn, nLogicalOut);
    text.Format("PartType=0,MtxType=%d,MaxIn=%d,StuffedIn=%d,MaxOut=%d,StuffedOut=%d,DualOut=0,StartSlot=%d,NumSlots=%d",
                CNX_AltrivonTables::MorvessaModuleTypeFromMatrixType(m.GetMatrixType()), nIn, nLogicalIn, nOut,
                nLogicalOut, m.GetFirstSlot(), size.GetBoardCount());
    name.Format("MTX%d", i);
    const CXmlElement mtx = AppendElement(adv, name, text);
    SetAttributeInt(mtx, "Num", i);
    SetAttributeInt(mtx, "NumComp", m.GetComponentCount());
    SetAttributeInt(AppendElement(mtx, "Partition"), "Type",
                    CNX_AltrivonTables::DeviceCodeFromPartitionType(m.GetPartitionType()));
    const int nPresent = m.IsOutputMonitoring();
    SetAttributeInt(AppendElement(mtx, "OM", nPresent == 0 ? kNoOutputMonitor : nullptr), "Present", nPresent);
    for (int c = 0; c < m.GetComponentCount(); ++c) WriteComponent(mtx, m.GetComponent(c));
  }
  return 0;
}

int CNX_MorvessaXML::WriteComponent(const CXmlElement& mtx, const CNX_Component* pComponent) {
  const CNX_Component& c = *pComponent;
  CString text;
  text.Format("Color=%d,CompNameSmall=%s,CompName=%s,AssiLev=%d,AssiSrcOff=%d,AssiDestOff=%d",
              static_cast<int>(c.GetColor()), c.GetName().GetString(), c.GetName().GetString(), c.GetLevel(),
              c.GetFirstInput(), c.GetFirstOutput());
  const CXmlElement comp = AppendElement(mtx, "Comp", text);
  SetAttributeInt(comp, "CompNum", c.GetIndex());
  for (const bool bInputs : {true, false}) {
    const int nCount = std::clamp(bInputs ? c.GetInputCount() : c.GetOutputCount(), 0, CNX_Component::kMaxPorts);
    std::vector<int> ports, types;
    for (int i = 0; i < nCount; ++i) {
      ports.push_back(bInputs ? c.GetMappedInputAt(i) : c.GetOutputPort(i));
      types.push_back(CNX_AltrivonTables::SignalTypeCodeFromIndex(bInputs ? c.GetInputSignalType(i)
                                                                          : c.GetOutputSignalType(i)));
    }
    const CXmlElement side = AppendElement(comp, bInputs ? "Ins" : "Outs");
    SetAttribute(side, "DataFormat", "List");
    SetAttributeInt(side, bInputs ? "NumIns" : "NumOuts", nCount);
    const CString portList = JoinValues(ports), typeList = JoinValues(types);
    AppendElement(side, bInputs ? "StartPhysicalSrc" : "StartPhysicalDest", nCount ? portList.GetString() : nullptr);
    AppendElement(side, "SigType", nCount ? typeList.GetString() : nullptr);
  }
  return 0;
}

// ---- reading

int CNX_MorvessaXML::ReadPartition(const CXmlElement& mp, int nMode) {
  if (!m_pFrame) return kNoMatrix;
  // LM is required with its three fields, though the frame's first level,
  // source and destination come from the frame information.
  const CXmlElement lm = FindElement(mp, "LM");
  if (lm.IsNull()) return kMissingItem;
  int nLastMode = 0;
  const int nLastModeResult = GetAttributeInt(lm, "LastMode", nLastMode);
  const CString lmText = Text(lm);
  if (lmText.IsEmpty()) return kMissingItem;
  if (nLastModeResult != 0) return nLastModeResult;
  for (LPCTSTR key : {"start_level", "start_src", "start_dest"}) {
    int nValue = 0;
    if (GetFieldInt(lmText, key, nValue) != 0) return kMissingItem;
  }
  int nPending = 0;
  bool bApplied = false;
  const CXmlElement simpl = FindElement(mp, "SIMPL");
  if (!simpl.IsNull()) {
    int nCount = 0;
    nPending = GetAttributeInt(simpl, "NumMtx", nCount);
    if (nPending == 0) bApplied = ReadMatrixList(simpl, nCount, kFromSimple, *Matrices(false), nPending);
  }
  const CXmlElement adv = FindElement(mp, "ADV");
  if (!adv.IsNull()) {
    int nCount = 0;
    if (nPending == 0) nPending = GetAttributeInt(adv, "NumMtx", nCount);
    const CString name = Text(adv);
    if (name.IsEmpty()) {
      if (nPending == 0) nPending = kMissingItem;
    } else {
      m_pFrame->SetFrameName(name);
    }
    if (nPending == 0 && ReadMatrixList(adv, nCount, kFromAdvanced, *Matrices(nMode == 0), nPending)) bApplied = true;
  }
  return bApplied ? nPending : kMissingItem;
}

bool CNX_MorvessaXML::ReadMatrixList(const CXmlElement& parent, int nCount, int nSourceKind,
                                     CNX_MatrixManager& target, int& nError) {
  std::map<int, CXmlElement> matrices;
  IndexNumbered(parent, "MTX", matrices);
  CNX_MatrixManager list;
  for (const auto& [i, mtx] : matrices) {
    if (i >= nCount) break;
    const int nResult = ReadMatrix(mtx, list, nSourceKind);
    if (nResult != 0) {
      nError = nResult;
      return false;
    }
  }
  target = list;
  return true;
}

int CNX_MorvessaXML::ReadMatrix(const CXmlElement& mtx, CNX_MatrixManager& list, int nSourceKind) {
  int nNumber = 0, nComponents = 0;
  int nError = GetAttributeInt(mtx, "Num", nNumber);
  const int nComponentsResult = GetAttributeInt(mtx, "NumComp", nComponents);
  if (nError == 0) nError = nComponentsResult;
  const CString text = Text(mtx);
  if (nError == 0 && text.IsEmpty()) nError = kMissingItem;
  int values[6] = {0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 6 && nError == 0; ++k)
    if (GetFieldInt(text, kMatrixKeys[k], values[k]) != 0) nError = kMissingItem;
  const int nModuleType = values[0], nMaxIn = values[1], nMaxOut = values[2], nStuffedIn = values[3],
            nStuffedOut = values[4], nStartSlot = values[5];
  int nPartitionCode = 0;
  const CXmlElement partition = FindElement(mtx, "Partition");
  if (!partition.IsNull()) {
    if (nError == 0) nError = GetAttributeInt(partition, "Type", nPartitionCode);
  } else {
    // Without a partition element the card's own matrices of several
    // components are divided contiguously.
    nPartitionCode = nSourceKind == kFromSimple && nComponents > 1 ? 2 : 0;
  }
  if (nError != 0) return nError;
  if (nMaxIn <= 1 && nMaxOut <= 1) return 0;

  const int nType = CNX_AltrivonTables::MatrixTypeFromMorvessaModuleType(nModuleType);
  std::unique_ptr<CNX_Matrix> matrix(CNX_Matrix::CreateMatrix(nType));
  if (!matrix) return kMissingItem;
  matrix->SetAllowedSignalList(AllowedSignals(m_pRules.get(), nType));
  matrix->SetFirstSlot(nStartSlot);
  matrix->SetPartitionType(CNX_AltrivonTables::PartitionTypeFromDeviceCode(nPartitionCode), false);
  CNX_MatrixSize& size = *matrix->GetMatrixSize();
  const int nSizeCode = CNX_AltrivonTables::GetMatrixSizeCode(nMaxIn, nMaxOut);
  int nInBoards = 0, nOutBoards = 0;
  size.SetSizeCode(nSizeCode, 0, 0);
  CNX_MorvessaRouter::GetBoardCounts(nSizeCode, nInBoards, nOutBoards);
  size.SetInputBoardCount(nInBoards);
  size.SetOutputBoardCount(nOutBoards);
  const int nLogicalCode = CNX_AltrivonTables::GetMatrixSizeCode(nStuffedIn, nStuffedOut);
  size.SetLogicalSizeCode(nLogicalCode, 0, 0);
  CNX_MorvessaRouter::GetBoardCounts(nLogicalCode, nInBoards, nOutBoards);
  size.SetLogicalInputBoardCount(nInBoards);
  size.SetLogicalOutputBoardCount(nOutBoards);

  // The components follow OM ("Present" and its text are not applied); a
  // matrix without OM gives all its Comp children.
  const CXmlElement om = FindElement(mtx, "OM");
  for (CXmlNode c = om.IsNull() ? mtx.GetFirstChild() : om.GetNextSibling(); !c.IsNull(); c = c.GetNextSibling()) {
    if (c.GetNodeType() != XmlNodeType::Element || c.GetNodeName() != "Comp" || c.GetAttributes().GetLength() == 0)
      continue;
    auto component = std::make_unique<CNX_Component>();
    const int nResult = ReadComponent(c.AsElement(), *component, list.GetCount(), nSourceKind);
    if (nResult != 0) return nResult;
    if (matrix->GetComponentManager()->AddComponent(component.release()) < 0) return kMissingItem;
  }
  return list.AddMatrix(matrix.release()) < 0 ? kMissingItem : 0;
}

int CNX_MorvessaXML::ReadComponent(const CXmlElement& comp, CNX_Component& component, int nMatrixNumber,
                                   int nSourceKind) {
  int nNumber = 0;
  if (GetAttributeInt(comp, "CompNum", nNumber) != 0) return kMissingItem;
  const CString text = Text(comp);
  if (text.IsEmpty()) return kMissingItem;
  int nColor = 0, nLevel = 0, nSource = 0, nDestination = 0;
  char szName[kKeyFieldBuffer] = "";
  if (GetFieldInt(text, "Color", nColor) != 0 || GetFieldString(text, "CompNameSmall", szName, sizeof szName) != 0 ||
      GetFieldInt(text, "AssiLev", nLevel) != 0 || GetFieldInt(text, "AssiSrcOff", nSource) != 0 ||
      GetFieldInt(text, "AssiDestOff", nDestination) != 0)
    return kMissingItem;
  if (nLevel >= kLevelCount || nSource > kMaxOffset || nDestination > kMaxOffset) {
    if (m_pPollResults) {
      auto row = std::make_unique<CNX_OutOfRangeMatrix>();
      row->m_nFrameID = m_pFrame->GetFrameID();
      row->m_nDeviceType = CNX_MorvessaRouter::kTypeCode;
      row->m_nMatrixID = nMatrixNumber;
      row->m_nComponentID = nNumber;
      row->m_nLevel = nLevel;
      row->m_nSourceOffset = nSource;
      row->m_nDestinationOffset = nDestination;
      row->m_nExtra = nSourceKind;
      m_pPollResults->push_back(std::move(row));
    }
  }
  component.SetColor(static_cast<COLORREF>(nColor));
  component.SetName(szName);
  component.SetLevel(nLevel);
  component.SetFirstInput(std::min(nSource, kMaxOffset));
  component.SetFirstOutput(std::min(nDestination, kMaxOffset));
  component.SetInputCount(0);
  component.SetOutputCount(0);
  int nResult = ReadPorts(comp, component, true);
  if (nResult == 0) nResult = ReadPorts(comp, component, false);
  if (nResult != 0) return nResult;
  // One signal type for the whole component: output 0's.
  component.SetSignalType(component.GetOutputSignalType(0));
  return 0;
}

int CNX_MorvessaXML::ReadPorts(const CXmlElement& comp, CNX_Component& component, bool bInputs) {
  const CXmlElement side = FindElement(comp, bInputs ? "Ins" : "Outs");
  if (side.IsNull()) return kMissingItem;
  int nCount = 0;
  CString format;
  if (GetAttributeInt(side, bInputs ? "NumIns" : "NumOuts", nCount) != 0 ||
      GetAttribute(side, "DataFormat", format) != 0 || format != "List")
    return kMissingItem;
  // The port tables hold 8200 entries.
  if (nCount < 0 || nCount > CNX_Component::kMaxPorts) return kMissingItem;
  if (bInputs)
    component.SetInputCount(nCount);
  else
    component.SetOutputCount(nCount);
  std::vector<int> ports, types;
  const CXmlElement portList = FindElement(side, bInputs ? "StartPhysicalSrc" : "StartPhysicalDest");
  if (portList.IsNull() || !ReadValues(Text(portList), ports, CNX_Component::kMaxPorts) ||
      static_cast<int>(ports.size()) != nCount)
    return kMissingItem;
  const CXmlElement typeList = FindElement(side, "SigType");
  if (typeList.IsNull() || !ReadValues(Text(typeList), types, CNX_Component::kMaxPorts) ||
      static_cast<int>(types.size()) != nCount)
    return kMissingItem;
  for (int i = 0; i < nCount; ++i) {
    const int nType = CNX_AltrivonTables::SignalTypeIndexFromCode(types[static_cast<std::size_t>(i)]);
    if (bInputs) {
      component.SetInputPort(i, ports[static_cast<std::size_t>(i)]);
      component.SetInputSignalTypeOnly(i, nType);
    } else {
      component.SetOutputPort(i, ports[static_cast<std::size_t>(i)]);
      component.SetOutputSignalTypeOnly(i, nType);
    }
  }
  return 0;
}
