// The matrix documents of a Stravel frame (root "Norvex_CFG"): the
// hardware matrix document "HWMatrix.xml" and the partition document
// ("svmp.xml" written, "partitions.xml" read) with its Component and
// Unassign elements in their three port-list forms.
#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/xml/XmlNode.h"

namespace {

// Both writers create this root and both readers compare against it; a document with another root
// name is refused with kMissing before any of its elements are read.
constexpr LPCTSTR kMatrixRoot = "Norvex_CFG";
// Ports one side of a component may hold. The writers cut a longer side down to it, the readers
// refuse a document that goes beyond it.
constexpr int kMaxPorts = CNX_Component::kMaxPorts;

// The document's frame type of a size code.
int FrameTypeOf(int nSizeCode) {
  // A size code without a case gives 0, so FrameType is written for every frame. Code 9, for
  // instance, is written as 3.
  switch (nSizeCode) {
    case 7:
      return 1;
    case 6:
      return 2;
    case 9:
      return 3;
    default:
      return 0;
  }
}

// The "Multiviewer" text of a matrix kind; null for the kinds without one.
LPCTSTR MultiviewerText(int nKind) {
  // ReadFrameMatrix turns these four texts back into kinds 4, 5, 6 and 8, so a text changed here
  // must change there too. For a null result WriteFrameMatrices leaves the attribute out.
  switch (nKind) {
    case 4:
      return "Video";
    case 5:
      return "TDMAudio";
    case 6:
      return "PreScaler";
    case 8:
      return "Pips";
    default:
      return nullptr;
  }
}

// A TDM physical port back to the module's port: odd p gives
// (p - 1) / 4 + 1, even p gives p / 4.
int ReduceTdmPort(int p) { return p % 2 != 0 ? (p - 1) / 4 + 1 : p / 4; }

// Sums of document numbers, held to int.
int AddClamped(int a, int b) {
  // The sum is made in long long because two document numbers can overflow int. INT_MAX plus 5
  // gives INT_MAX here, which IsPlace then turns away as a board or port.
  const long long v = static_cast<long long>(a) + b;
  return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

// A board and port a component can hold: a card position and a 16-bit port.
bool IsPlace(int nBoard, int nPort) {
  // ReadComponentPorts casts boards and ports to WORD, so the range has to be tested first: port
  // 65536 would otherwise turn into port 0.
  return nBoard >= 0 && nBoard < CNX_AltrivonMatrixCardManager::kPositions && nPort >= 0 && nPort <= 0xFFFF;
}

// One row of a port list while it is read.
struct PortRow {
  // The id is one-based as in the document. A raw port of -1 means none was given, and the port
  // then comes from the hardware matrix.
  int nPhysicalId = -1;
  int nSigType = -1;
  CString physType;
  int nRawPort = -1;
};

}  // namespace

// ---- the hardware matrix document

int CStravelXML::WriteMatrixConfig(LPCTSTR lpszPath) {
  if (m_pFrame == nullptr) return kMissing;
  // The list is built before any element is made, because the Count attribute and the Matrix
  // elements below are both taken from it.
  BuildDefaultHardwareMatrices();
  const int nCreated = CreateDocument();
  if (nCreated != 0) return nCreated;
  const CXmlElement root = CreateElement(kMatrixRoot);
  const CXmlElement matrices = AppendElement(root, "HWMatrices");
  SetAttribute(matrices, "Description", "Hardware Matrix Configuration");
  SetAttribute(matrices, "Version", "1.0");
  SetAttribute(matrices, "SWVersion", "1.1");
  SetAttribute(matrices, "Type", "Full");
  SetAttributeInt(matrices, "Count", m_hardwareMatrices.GetCount());
  for (int i = 0; i < m_hardwareMatrices.GetCount(); ++i) {
    WriteHardwareMatrixElement(AppendElement(matrices, "Matrix"), *m_hardwareMatrices.GetAt(i));
  }
  // The tree hangs together only through root until here; without this step the saved document
  // would lack all of it.
  m_pDocument->AppendChild(root);
  return SaveAndRelease(lpszPath);
}

// Ids, monitor numbers, slots and ports are zero-based in memory and one-based in the document, so
// each gets 1 added here and loses it again in ReadHardwareMatrixElement. Slot 0 is written as 1.
int CStravelXML::WriteHardwareMatrixElement(const CXmlElement& matrix, const CStravelHardwareMatrix& hardware) {
  SetAttributeInt(matrix, "Id", hardware.GetId() + 1);
  SetAttribute(matrix, "Name", hardware.GetName());
  SetAttributeInt(matrix, "Type", hardware.GetKind());
  // Written for kind 3 alone; the reader sets a monitor number only when it finds the attribute.
  if (hardware.GetKind() == 3) SetAttributeInt(matrix, "MonitorId", hardware.GetMonitorNumber() + 1);
  for (const bool bInputs : {true, false}) {
    const CXmlElement list = AppendElement(matrix, bInputs ? "Inputs" : "Outputs");
    const int nCount = bInputs ? hardware.GetInputCount() : hardware.GetOutputCount();
    SetAttributeInt(list, "Count", nCount);
    for (int i = 0; i < nCount; ++i) {
      const CPhysicalObject& physical = bInputs ? *hardware.GetInputAt(i) : *hardware.GetOutputAt(i);
      const CXmlElement io = AppendElement(list, "IO");
      SetAttributeInt(io, "Id", physical.m_nNumber + 1);
      // Card types other than 1 and 2 are written as Monitor, and Monitor reads back as card type
      // 3.
      SetAttribute(io, "Group",
                   physical.m_nCardType == 1 ? "Input" : (physical.m_nCardType == 2 ? "Output" : "Monitor"));
      SetAttributeInt(io, "Slot", physical.m_nSlot + 1);
      SetAttributeInt(io, "Port", physical.m_nPort + 1);
      // The two sides differ for a direction that is neither 1 nor 2: among the inputs it is
      // written as Out, among the outputs as In.
      if (bInputs) {
        SetAttribute(io, "Type", physical.m_nDirection == 1 ? "In" : "Out");
      } else {
        SetAttribute(io, "Type", physical.m_nDirection == 2 ? "Out" : "In");
      }
    }
  }
  return 0;
}

// Fills the list that ReadFrameMatrix later uses to resolve MatrixType and PhysicalID, so this
// document has to be read before the partition document for those lookups to find anything. The
// old list is dropped first: a failed load leaves it empty, and a bad Matrix element leaves the
// ones read before it.
int CStravelXML::ReadMatrixConfig(LPCTSTR lpszPath) {
  m_hardwareMatrices.RemoveAll();
  const int nLoaded = LoadForReading(lpszPath);
  if (nLoaded != 0) return Done(nLoaded);
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kMatrixRoot) return Done(kMissing);
  const CXmlElement matrices = FindElement(root, "HWMatrices");
  if (matrices.IsNull()) return Done(kMissing);
  int nResult = 0;
  // The callback answers false at the first element that fails, which ends the walk, and nResult
  // carries the code out of the lambda.
  ForEachChildNamed(matrices, "Matrix", [&](const CXmlNode& matrix) {
    nResult = ReadHardwareMatrixElement(matrix);
    return nResult == 0;
  });
  return Done(nResult);
}

int CStravelXML::ReadHardwareMatrixElement(const CXmlNode& element) {
  const CXmlElement inputs = FindElement(element, "Inputs");
  const CXmlElement outputs = FindElement(element, "Outputs");
  // Both lists are required, even if empty. The test comes before the matrix is created, so a
  // refused element adds nothing to the list.
  if (inputs.IsNull() || outputs.IsNull()) return kMissing;
  auto pMatrix = std::make_unique<CStravelHardwareMatrix>();
  int n = -1;
  CString text;
  GetAttributeInt(element, "Id", n);
  pMatrix->SetId(n - 1);
  GetAttribute(element, "Name", text);
  pMatrix->SetName(text);
  GetAttributeInt(element, "Type", n);
  pMatrix->SetKind(n);
  if (GetAttributeInt(element, "MonitorId", n) == 0) pMatrix->SetMonitorNumber(n - 1);
  // One working physical for the whole matrix: a Type that is neither In
  // nor Out keeps the direction the element before it left.
  CPhysicalObject physical;
  for (const bool bInputs : {true, false}) {
    ForEachChildNamed(bInputs ? inputs : outputs, "IO", [&](const CXmlNode& io) {
      GetAttributeInt(io, "Id", n);
      physical.m_nNumber = n - 1;
      GetAttributeInt(io, "Slot", n);
      physical.m_nSlot = n - 1;
      GetAttributeInt(io, "Port", n);
      physical.m_nPort = n - 1;
      GetAttribute(io, "Group", text);
      // Group is compared without regard to case, and every text other than Input and Output
      // counts as a monitor, card type 3.
      physical.m_nCardType = text.CompareNoCase("Input") == 0 ? 1 : (text.CompareNoCase("Output") == 0 ? 2 : 3);
      GetAttribute(io, "Type", text);
      if (text.CompareNoCase("In") == 0) physical.m_nDirection = 1;
      if (text.CompareNoCase("Out") == 0) physical.m_nDirection = 2;
      if (bInputs) {
        pMatrix->AddInput(physical);
      } else {
        pMatrix->AddOutput(physical);
      }
      return true;
    });
  }
  // The list takes the matrix over here; until then the unique_ptr owns it.
  m_hardwareMatrices.Add(pMatrix.release());
  return 0;
}

// ---- writing the partition document

int CStravelXML::WritePartitionConfig(LPCTSTR lpszPath) {
  if (m_pFrame == nullptr) return kMissing;
  const int nCreated = CreateDocument();
  if (nCreated != 0) return nCreated;
  const CXmlElement root = CreateElement(kMatrixRoot);
  const CXmlElement mp = AppendElement(root, "MP");
  const CNX_MatrixManager& matrices = *m_pFrame->GetMatrixManager();
  // Has to run before the matrices are written: MakePortRecord asks FindScaledInput for each input
  // of a kind 4 matrix.
  BuildScaledInputMap(matrices);
  const int nWritten = WriteFrameMatrices(mp, matrices);
  m_pDocument->AppendChild(root);
  // The document is saved whatever WriteFrameMatrices returned, but a code from the writing takes
  // precedence over the one from the save.
  const int nSaved = SaveAndRelease(lpszPath);
  return nWritten != 0 ? nWritten : nSaved;
}

// Picks the hardware matrix whose numbering a matrix's ports are written in. The partition kinds
// are finer than the hardware types: 2 and 5 share type 2, and 8 uses type 4. A null result is
// allowed; MatrixType and the PhysicalID numbers then come out as 0.
CStravelHardwareMatrix* CStravelXML::ChooseHardwareMatrix(const CNX_Matrix& matrix) const {
  switch (matrix.GetMatrixSize()->GetMatrixKind()) {
    case 1:
    case 4:
      // A matrix that monitors outputs is numbered by the monitor matrix of its connector, not by
      // the main one.
      return matrix.IsOutputMonitoring() != 0
                 ? m_hardwareMatrices.FindMonitorMatrix(matrix.GetBncOutputMonitoringConnector())
                 : m_hardwareMatrices.FindFirstOfType(1);
    case 8:
      return m_hardwareMatrices.FindFirstOfType(4);
    case 2:
    case 5:
      return m_hardwareMatrices.FindFirstOfType(2);
    case 6:
      // With redundant path 2 a PreScaler matrix uses the hardware matrix with the zero-based id
      // 6, which appears in the document as MatrixType 7.
      return m_pFrame != nullptr && m_pFrame->GetRedundantPath() == 2 ? m_hardwareMatrices.FindById(6)
                                                                       : m_hardwareMatrices.FindFirstOfType(1);
    default:
      return nullptr;
  }
}

// For each matrix the unassigned lists start out with all of its ports, the components strike out
// the ones they use, and the rest goes into the Unassign element. These lists are members of this
// object, so the matrices must be written one after the other, each in that order.
int CStravelXML::WriteFrameMatrices(const CXmlElement& mp, const CNX_MatrixManager& matrices) {
  // This reorders the shared hardware matrices themselves, ahead of all the port lookups made
  // further down.
  m_hardwareMatrices.SortAll(CStravelHardwareMatrix::kPositionKey);
  const CXmlElement frame = AppendElement(mp, "Frame");
  SetAttributeInt(frame, "NumMtx", matrices.GetCount());
  SetAttributeInt(frame, "FrameType", FrameTypeOf(m_pFrame->GetFrameSize()));
  SetAttributeInt(frame, "FrameNumber", m_pFrame->GetFrameID());
  // From version 3 on, ports are grouped into runs with a RepeatIO element; earlier versions get
  // one full IO element per port.
  const bool bRuns = m_nVersionMajor >= 3;
  for (int m = 0; m < matrices.GetCount(); ++m) {
    const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
    // A skipped matrix still counts in NumMtx, and MatrixNumber keeps the manager's index, so the
    // numbers in the document may have gaps.
    if (pMatrix == nullptr) continue;
    const CNX_MatrixSize& size = *pMatrix->GetMatrixSize();
    const int nKind = size.GetMatrixKind();
    const CStravelHardwareMatrix* pHardware = ChooseHardwareMatrix(*pMatrix);
    const bool bMonitoring = pMatrix->IsOutputMonitoring() != 0;
    const CXmlElement matrix = AppendElement(frame, "Matrix");
    SetAttributeInt(matrix, "MatrixNumber", m);
    SetAttributeInt(matrix, "NumComp", pMatrix->GetComponentCount());
    SetAttributeInt(matrix, "PartitionType", pMatrix->GetPartitionType());
    SetAttributeInt(matrix, "MatrixFormat", pMatrix->GetMatrixType());
    CString text;
    // One-based id of the hardware matrix, with 0 for none. ReadFrameMatrix subtracts the 1 before
    // its lookup.
    text.Format("%d", pHardware != nullptr ? pHardware->GetId() + 1 : 0);
    SetAttribute(matrix, "MatrixType", text);
    if (LPCTSTR lpszMultiviewer = MultiviewerText(nKind)) SetAttribute(matrix, "Multiviewer", lpszMultiviewer);
    SetAttributeInt(matrix, "MaxIn", size.GetInputs());
    SetAttributeInt(matrix, "MaxOut", size.GetOutputs());
    SetAttributeInt(matrix, "InitSource", pMatrix->GetInitSourceMode());
    const CXmlElement monitoring = AppendElement(matrix, "OutputMonitoring");
    // Present holds the connector plus 1, so that 0 can mean no monitoring: connector 0 is written
    // as 1.
    text.Format("%d", bMonitoring ? pMatrix->GetBncOutputMonitoringConnector() + 1 : 0);
    SetAttribute(monitoring, "Present", text);
    SetAttribute(monitoring, "MonitorSignal",
                 bMonitoring && pMatrix->GetBncOutputMonitoringUsed() == 2 ? "VIRTUAL" : "REAL");
    SetAttributeInt(monitoring, "LinkedMatrix", pMatrix->GetLinkedMatrixID());

    CWordArray inBoards, inPorts, outBoards, outPorts;
    // A monitoring matrix starts with empty lists instead of its port maps, so its own ports are
    // not reported as unassigned.
    if (!bMonitoring) {
      std::vector<WORD> ports, boards;
      size.GetInputPortMap(ports, boards);
      // The two vectors are parallel; the loop ends with the shorter one.
      for (std::size_t i = 0; i < ports.size() && i < boards.size(); ++i) {
        inPorts.Add(ports[i]);
        inBoards.Add(boards[i]);
      }
      size.GetOutputPortMap(ports, boards);
      for (std::size_t i = 0; i < ports.size() && i < boards.size(); ++i) {
        outPorts.Add(ports[i]);
        outBoards.Add(boards[i]);
      }
    }
    // Boards go before ports in this call, the reverse of the port map calls above. Both are word
    // arrays, so a swap would compile unnoticed.
    SetUnassigned(inBoards, inPorts, outBoards, outPorts);
    for (int c = 0; c < pMatrix->GetComponentCount(); ++c) {
      if (bRuns) {
        WriteComponentElement(matrix, pMatrix->GetComponent(c), nKind, pHardware);
      } else {
        WriteComponentElementPlain(matrix, pMatrix->GetComponent(c), nKind, pHardware);
      }
    }
    // Comes after the component loop, since only then have all used ports been marked.
    WriteUnassignElement(matrix, nKind, pHardware);
  }
  return 0;
}

// Gives the port number under which the hardware matrix knows a port. Only kinds 2 and 5 differ,
// and there only boards whose card has a TDM audio module; in every other case, including a board
// without a card or a known module, the port comes back unchanged.
int CStravelXML::LookupPort(int nKind, int nBoard, int nPort, bool bInputs) const {
  if ((nKind != 2 && nKind != 5) || m_pFrame == nullptr) return nPort;
  const CNX_AltrivonMatrixCard* pCard = m_pFrame->GetConfiguredCards()->FindCard(
      nBoard, bInputs ? CStravelRouter::kInputCard : CStravelRouter::kOutputCard);
  const CStravelModule* pModule = pCard != nullptr ? m_helper.FindModule(pCard->GetCardClassID()) : nullptr;
  if (pModule == nullptr || !pModule->IsTdmAudioModule()) return nPort;
  // Ports 1, 2, 3 and 4 become 1, 8, 9 and 16. ReduceTdmPort goes the other way: 9 gives 8 / 4 + 1
  // = 3, and 16 gives 4.
  return nPort % 2 != 0 ? 4 * nPort - 3 : 4 * nPort;
}

// Turns one mapping entry into a record: the entry's state picks the card type, card type, board
// and port find the physical number, and the port is then marked as used. That marking is a side
// effect WriteUnassignElement depends on, so a record must be made for each port written. A
// nGroupSlot below 0 means no group lookup.
CStravelXMLComponent CStravelXML::MakePortRecord(const CNX_Component& component, int i, bool bInputs, int nKind,
                                                 const CStravelHardwareMatrix* pHardware, int nGroupSlot,
                                                 int nGroupPort) {
  int nPort = 0, nBoard = 0, nState = 0;
  if (bInputs) {
    component.GetInputMappingEntry(i, nPort, nBoard, nState);
  } else {
    component.GetOutputMappingEntry(i, nPort, nBoard, nState);
  }
  // States 3 and 4 both become card type 3, and a state without a case counts as an input. For
  // monitor ports the monitor number stands in for the board in the lookup.
  int nCardType = 1;
  if (nState == 2) {
    nCardType = 2;
  } else if (nState == 3 || nState == 4) {
    nCardType = 3;
    nBoard = pHardware != nullptr ? pHardware->GetMonitorNumber() : 0;
  }
  int nLookupBoard = nBoard;
  int nLookupPort = LookupPort(nKind, nBoard, nPort, bInputs);
  if (nGroupSlot >= 0) {
    // Outputs of a Pips matrix are looked up by groups of 32: the group's
    // slot and the position in the group. The output's own place is taken.
    MarkOutputUsed(nPort, nBoard);
    nLookupBoard = nGroupSlot;
    nLookupPort = nGroupPort;
    // The board is replaced only after the call above has marked the output under its own board.
    nBoard = nGroupSlot;
  }
  // Stays -1 without a hardware matrix. With the 1 added below, the document then shows PhysicalID
  // 0.
  int nNumber = -1;
  if (pHardware != nullptr) {
    nNumber = bInputs ? pHardware->FindInputNumber(nCardType, nLookupBoard, nLookupPort)
                      : pHardware->FindOutputNumber(nCardType, nLookupBoard, nLookupPort);
  }
  CStravelXMLComponent record;
  record.SetId(i + 1);
  // In a kind 4 matrix an input is also described by its scaler: the scaled input found for the
  // board, and the port on it counted from 1.
  if (bInputs && nKind == 4) {
    record.SetScaledLevelInput(FindScaledInput(nBoard));
    record.SetScaledId(nPort + 1);
  }
  if (!bInputs && (nKind == 4 || nKind == 6)) record.SetMultiviewerOut(i + 1);
  record.SetPhysicalId(nNumber + 1);
  record.SetPhysType(bInputs ? "IN" : "OUT");
  // The document holds signal type codes, the component holds indexes; ReadComponentPorts converts
  // back with SignalTypeIndexFromCode.
  record.SetSignalType(CNX_AltrivonTables::SignalTypeCodeFromIndex(bInputs ? component.GetInputSignalType(i)
                                                                            : component.GetOutputSignalType(i)));
  // Keeps the port as it was before LookupPort. TDM port 2 is looked up as 8 but recorded here as
  // 2, so the reader can restore it without any conversion.
  record.SetUnmappedPhysicalId(nPort);
  if (bInputs) {
    MarkInputUsed(nPort, nBoard);
  } else {
    MarkOutputUsed(nPort, nBoard);
  }
  return record;
}

// Shared by both component writers so that the attributes agree in all versions.
// ReadComponentElement takes the name from CompName and uses neither CompNameSmall nor CompNum.
void CStravelXML::WriteComponentAttributes(const CXmlElement& element, const CNX_Component& component) {
  SetAttributeInt(element, "CompNum", component.GetIndex());
  SetAttributeInt(element, "Color", static_cast<int>(component.GetColor()));
  SetAttribute(element, "CompNameSmall", component.GetName());
  SetAttribute(element, "CompName", component.GetName());
  SetAttributeInt(element, "AssiLev", component.GetLevel());
  SetAttributeInt(element, "AssiSrcOff", component.GetFirstInput());
  SetAttributeInt(element, "AssiDestOff", component.GetFirstOutput());
}

namespace {

// The attribute names of a record's numbers in the order written, for
// one side and matrix kind, and for the raw port in a form.
struct NumberAttribute {
  // Serves both as the key of the record's number and as its place in LastWritten.
  CStravelXMLComponent::Number which;
  LPCTSTR lpszName;
};

// One list serves an IO element and its RepeatIO, so start values and steps have the same names in
// the same order. Inputs of kind 4 give id, ScaledLevelInput, ScaledId and PhysicalID.
std::vector<NumberAttribute> LeadingNumbers(bool bInputs, int nKind) {
  std::vector<NumberAttribute> names{{CStravelXMLComponent::kRowId, "id"}};
  if (bInputs && nKind == 4) {
    names.push_back({CStravelXMLComponent::kScaledLevelInput, "ScaledLevelInput"});
    names.push_back({CStravelXMLComponent::kScaledId, "ScaledId"});
  }
  if (!bInputs && (nKind == 4 || nKind == 6)) names.push_back({CStravelXMLComponent::kMultiviewerOut, "MultiviewerOut"});
  names.push_back({CStravelXMLComponent::kPhysicalId, "PhysicalID"});
  return names;
}

// The values last written of one kind of element, for the running form.
struct LastWritten {
  // One place more than there are numbers, for NumRepeats. The start value -1 matches the -1 from
  // which the running steps in ReadComponentPorts start, so a first step of -1 may be left out and
  // is still read correctly.
  std::vector<int> numbers = std::vector<int>(CStravelXMLComponent::kNumberCount + 1, -1);
  CString physType;
};

}  // namespace

// Writes the records the caller has prepared, one IO element each. Repeats appear only if the
// caller grouped the records first. In the running form an attribute is left out when it equals
// the last one written, and ReadComponentPorts must carry the same values forward to fill the
// gaps.
void CStravelXML::WriteRecordElements(const CXmlElement& side, bool bInputs, int nKind, bool bRunning) {
  const std::vector<NumberAttribute> leading = LeadingNumbers(bInputs, nKind);
  const LPCTSTR lpszRaw = bRunning ? "RMPhys" : "UnmappedPhysicalID";
  constexpr int kRepeats = CStravelXMLComponent::kNumberCount;  // NumRepeats' place in LastWritten
  // Start values and steps are remembered apart; otherwise a PhysicalID of 1 would suppress a
  // following step of 1.
  LastWritten lastIo, lastRepeat;
  // Writes the attribute unless the running form has it as last written.
  auto number = [&](const CXmlElement& element, LastWritten& last, int nSlot, LPCTSTR lpszName, int nValue,
                    bool bAlways) {
    // With signal types 2, 2 and 3 in the running form, the first and third IO get SigType and the
    // second goes without. The result tells whether anything was written.
    if (bRunning && !bAlways && last.numbers[static_cast<std::size_t>(nSlot)] == nValue) return false;
    last.numbers[static_cast<std::size_t>(nSlot)] = nValue;
    SetAttributeInt(element, lpszName, nValue);
    return true;
  };
  auto text = [&](const CXmlElement& element, LastWritten& last, LPCTSTR lpszValue) {
    if (bRunning && last.physType == lpszValue) return false;
    last.physType = lpszValue;
    SetAttribute(element, "PhysType", lpszValue);
    return true;
  };
  for (int r = 0; r < GetComponentRecordCount(); ++r) {
    const CStravelXMLComponent& record = *m_rows[static_cast<std::size_t>(r)];
    const CXmlElement io = AppendElement(side, "IO");
    for (const NumberAttribute& a : leading) {
      number(io, lastIo, a.which, a.lpszName, record.GetNumber(a.which), a.which == CStravelXMLComponent::kRowId);
    }
    text(io, lastIo, record.GetPhysType());
    number(io, lastIo, CStravelXMLComponent::kSignalType, "SigType", record.GetSignalType(), false);
    number(io, lastIo, CStravelXMLComponent::kUnmappedPhysicalId, lpszRaw, record.GetUnmappedPhysicalId(), false);
    if (record.GetRepeatCount() == 0) {
      // The reader keeps the last NumRepeats when RepeatIO is missing. After a run with 7 repeats,
      // a single port without this explicit 0 would be read as 8 ports.
      if (bRunning) {
        const CXmlElement repeat = AppendElement(io, "RepeatIO");
        number(repeat, lastRepeat, kRepeats, "NumRepeats", 0, true);
      }
      continue;
    }
    // Created loose and attached below only if it received an attribute. In the running form a run
    // with the same steps and count as the one before needs no RepeatIO at all.
    const CXmlElement repeat = CreateElement("RepeatIO");
    bool bAny = number(repeat, lastRepeat, kRepeats, "NumRepeats", record.GetRepeatCount(), false);
    for (const NumberAttribute& a : leading) {
      // The call stands to the left of bAny on purpose: with the operands swapped,
      // short-circuiting would skip the writing once bAny is true.
      bAny = number(repeat, lastRepeat, a.which, a.lpszName, record.GetStep(a.which), false) || bAny;
    }
    bAny = text(repeat, lastRepeat, record.GetStepPhysType()) || bAny;
    bAny = number(repeat, lastRepeat, CStravelXMLComponent::kSignalType, "SigType",
                  record.GetStep(CStravelXMLComponent::kSignalType), false) ||
           bAny;
    bAny = number(repeat, lastRepeat, CStravelXMLComponent::kUnmappedPhysicalId, lpszRaw,
                  record.GetStep(CStravelXMLComponent::kUnmappedPhysicalId), false) ||
           bAny;
    if (bAny) io.AppendChild(repeat);
  }
}

// Component writer for version 3 and later. Each side is collected as records, grouped into runs
// and then written; the running form starts with version 3.4.
int CStravelXML::WriteComponentElement(const CXmlElement& matrix, const CNX_Component* pComponent, int nKind,
                                       const CStravelHardwareMatrix* pHardware) {
  if (pComponent == nullptr) return kMissing;
  // ReadComponentPorts makes the same test. If the two drift apart, attributes left out here would
  // be read as missing values.
  const bool bRunning = m_nVersionMajor > 3 || (m_nVersionMajor == 3 && m_nVersionMinor >= 4);
  const CXmlElement element = AppendElement(matrix, "Component");
  WriteComponentAttributes(element, *pComponent);
  for (const bool bInputs : {true, false}) {
    // Held to the limit because the reader refuses a longer list, and with it the matrix.
    const int nCount = std::min(bInputs ? pComponent->GetInputCount() : pComponent->GetOutputCount(), kMaxPorts);
    const CXmlElement side = AppendElement(element, bInputs ? "Inputs" : "Outputs");
    SetAttributeInt(side, bInputs ? "NumIns" : "NumOuts", nCount);
    // The record list is a member shared by both sides and all components, so it is emptied before
    // and after each use.
    RemoveAllComponentRecords();
    int nGroupSlot = -1;
    for (int i = 0; i < nCount; ++i) {
      int nGroupPort = -1;
      if (!bInputs && nKind == 8) {
        // The board of a group's first output stands for the whole group. Output 40 belongs to the
        // group starting at 32: it is looked up with output 32's board and port 40 % 32 = 8. Since
        // i = 0 starts a group, nGroupSlot is set before its first use.
        if (i % 32 == 0) {
          int nPort = 0, nState = 0;
          pComponent->GetOutputMappingEntry(i, nPort, nGroupSlot, nState);
        }
        nGroupPort = i % 32;
      }
      AddComponentRecord(MakePortRecord(*pComponent, i, bInputs, nKind, pHardware, nGroupPort >= 0 ? nGroupSlot : -1,
                                        nGroupPort));
    }
    // Must come between collecting and writing; WriteRecordElements only writes the repeat counts
    // and steps it finds in the records.
    GroupComponentRecords();
    WriteRecordElements(side, bInputs, nKind, bRunning);
    RemoveAllComponentRecords();
  }
  return 0;
}

// Component writer for versions before 3: the records stay ungrouped, attributes are written in
// full, and the -1 arguments switch off the group lookup for every kind.
int CStravelXML::WriteComponentElementPlain(const CXmlElement& matrix, const CNX_Component* pComponent, int nKind,
                                            const CStravelHardwareMatrix* pHardware) {
  if (pComponent == nullptr) return kMissing;
  const CXmlElement element = AppendElement(matrix, "Component");
  WriteComponentAttributes(element, *pComponent);
  for (const bool bInputs : {true, false}) {
    const int nCount = std::min(bInputs ? pComponent->GetInputCount() : pComponent->GetOutputCount(), kMaxPorts);
    const CXmlElement side = AppendElement(element, bInputs ? "Inputs" : "Outputs");
    SetAttributeInt(side, bInputs ? "NumIns" : "NumOuts", nCount);
    RemoveAllComponentRecords();
    for (int i = 0; i < nCount; ++i) {
      AddComponentRecord(MakePortRecord(*pComponent, i, bInputs, nKind, pHardware, -1, -1));
    }
    WriteRecordElements(side, bInputs, nKind, false);
    RemoveAllComponentRecords();
  }
  return 0;
}

// Writes what the components left over in the unassigned lists, so it gives the right result only
// after all components of the matrix have been written.
int CStravelXML::WriteUnassignElement(const CXmlElement& matrix, int nKind, const CStravelHardwareMatrix* pHardware) {
  const CXmlElement element = AppendElement(matrix, "Unassign");
  // ReadUnassignElement compares this number with the IO elements it counts.
  SetAttributeInt(element, "NumPhysicals",
                  static_cast<int>(m_unassignedInputPorts.GetSize() + m_unassignedOutputPorts.GetSize()));
  for (const bool bInputs : {true, false}) {
    const CWordArray& boards = bInputs ? m_unassignedInputBoards : m_unassignedOutputBoards;
    const CWordArray& ports = bInputs ? m_unassignedInputPorts : m_unassignedOutputPorts;
    for (INT_PTR i = 0; i < boards.GetSize() && i < ports.GetSize(); ++i) {
      // Only the lookup uses the converted port; UnmappedPhysicalID below keeps the port as it is
      // in the list.
      const int nLookup = LookupPort(nKind, boards[i], ports[i], bInputs);
      int nNumber = -1;
      if (pHardware != nullptr) {
        nNumber = bInputs ? pHardware->FindInputNumber(1, boards[i], nLookup)
                          : pHardware->FindOutputNumber(2, boards[i], nLookup);
      }
      const CXmlElement io = AppendElement(element, "IO");
      // A port the hardware matrix does not know is written as 0, but its raw port is still given.
      SetAttributeInt(io, "PhysicalID", nNumber + 1);
      SetAttribute(io, "PhysType", bInputs ? "IN" : "OUT");
      SetAttributeInt(io, "UnmappedPhysicalID", ports[i]);
    }
  }
  return 0;
}

// ---- reading the partition document

int CStravelXML::ReadPartitionConfig(LPCTSTR lpszPath, int nApply) {
  if (m_pFrame == nullptr) return kMissing;
  // Kept in a member because ReadFrameMatrix chooses its target manager by it again, without
  // receiving it as an argument.
  m_nPartitionApply = nApply;
  const int nLoaded = LoadForReading(lpszPath);
  if (nLoaded != 0) return Done(nLoaded);
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kMatrixRoot) return Done(kMissing);
  const CXmlElement mp = FindElement(root, "MP");
  const CXmlElement frame = mp.IsNull() ? CXmlElement() : FindElement(mp, "Frame");
  if (frame.IsNull()) return Done(kMissing);
  // A nonzero nApply replaces the frame's own matrices, 0 fills the detected ones and leaves the
  // frame's alone.
  CNX_MatrixManager& target = nApply != 0 ? *m_pFrame->GetMatrixManager() : *m_pFrame->GetDetectedMatrixManager();
  // Emptied only once the document has loaded and its Frame element is found, so an unreadable
  // document leaves the old matrices in place. A Matrix element that fails later ends the walk and
  // leaves those added before it.
  target.RemoveAll();
  int nResult = 0;
  ForEachChildNamed(frame, "Matrix", [&](const CXmlNode& matrix) {
    nResult = ReadFrameMatrix(matrix);
    return nResult == 0;
  });
  return Done(nResult);
}

// Builds one matrix in the order its parts depend on each other: size and kind, then monitoring,
// then components, then unassigned ports. The matrix joins its manager only at the very end, so a
// failure on the way leaves no half-read matrix behind.
int CStravelXML::ReadFrameMatrix(const CXmlNode& element) {
  int nFormat = -1, nMaxIn = 0, nMaxOut = 0, nPartitionType = 0, nMatrixType = 0, nInitSource = 2;
  CString multiviewer;
  GetAttributeInt(element, "MatrixFormat", nFormat);
  // The default is set again after a failed read, so it holds whatever the call left in the
  // variable.
  if (GetAttributeInt(element, "MaxIn", nMaxIn) != 0) nMaxIn = 0;
  if (GetAttributeInt(element, "MaxOut", nMaxOut) != 0) nMaxOut = 0;
  if (GetAttributeInt(element, "PartitionType", nPartitionType) != 0) nPartitionType = 0;
  const bool bHasType = GetAttributeInt(element, "MatrixType", nMatrixType) == 0;
  GetAttribute(element, "Multiviewer", multiviewer);
  if (GetAttributeInt(element, "InitSource", nInitSource) != 0) nInitSource = 2;
  // A size beyond what a matrix holds is refused.
  if (nMaxIn < 0 || nMaxIn > kMaxPorts || nMaxOut < 0 || nMaxOut > kMaxPorts) return kMissing;

  const CStravelHardwareMatrix* pHardware = bHasType ? m_hardwareMatrices.FindById(nMatrixType - 1) : nullptr;
  // Later lines override earlier ones: first MatrixType itself, then the kind of the hardware
  // matrix, then the Multiviewer text. MatrixType 1 with "Video" ends as kind 4. A monitor matrix,
  // kind 3, is read as kind 1, and its monitoring is set up below.
  int nKind = bHasType ? nMatrixType : 1;
  if (pHardware != nullptr) nKind = pHardware->GetKind() == 3 ? 1 : pHardware->GetKind();
  if (multiviewer.CompareNoCase("Video") == 0) nKind = 4;
  if (multiviewer.CompareNoCase("PreScaler") == 0) nKind = 6;
  if (multiviewer.CompareNoCase("TDMAudio") == 0) nKind = 5;
  if (multiviewer.CompareNoCase("Pips") == 0) nKind = 8;

  std::unique_ptr<CNX_Matrix> pMatrix(CNX_Matrix::CreateMatrix(nFormat));
  // A format for which no matrix can be created, such as the -1 preset above, fails the whole
  // element.
  if (!pMatrix) return kMissing;
  pMatrix->SetAlarmType(0);
  CNX_MatrixSize& size = *pMatrix->GetMatrixSize();
  size.SetCustomSize(nMaxIn, nMaxOut, true);
  // No boards but those the components and the Unassign element name.
  size.SetInputBoardSlotList({});
  size.SetOutputBoardSlotList({});
  size.SetMatrixKind(nKind);
  pMatrix->SetInitSourceMode(nInitSource);
  pMatrix->SetPartitionType(nPartitionType, false);

  const CXmlElement monitoring = FindElement(element, "OutputMonitoring");
  if (!monitoring.IsNull()) {
    int nPresent = 0;
    CString signal;
    if (GetAttributeInt(monitoring, "Present", nPresent) != 0) nPresent = 0;
    GetAttribute(monitoring, "MonitorSignal", signal);
    // The monitor number of the hardware matrix outranks the Present attribute. Monitor number 2
    // gives 3 here and connector 2 below.
    if (pHardware != nullptr && pHardware->GetKind() == 3) nPresent = pHardware->GetMonitorNumber() + 1;
    if (nPresent >= 1) {
      pMatrix->SetOutputMonitoring(1);
      pMatrix->SetBncOutputMonitoring(signal.CompareNoCase("VIRTUAL") == 0 ? 2 : 1, CNX_Matrix::kSignalNone,
                                      nPresent - 1);
    }
    int nLinked = -1;
    if (GetAttributeInt(monitoring, "LinkedMatrix", nLinked) == 0) pMatrix->SetLinkedMatrixID(nLinked);
  }
  // Asked only after the OutputMonitoring element has been applied, since that element decides the
  // answer.
  const bool bMonitoring = pMatrix->IsOutputMonitoring() != 0;

  int nResult = 0;
  ForEachChildNamed(element, "Component", [&](const CXmlNode& child) {
    auto pComponent = std::make_unique<CNX_Component>();
    nResult = ReadComponentElement(child, *pComponent, nKind, pHardware);
    if (nResult != 0) return false;
    // The mapping is copied into the size while the unique_ptr still owns the component; the next
    // line hands it over to the manager.
    CopyComponentMapping(bMonitoring, *pComponent, size);
    pMatrix->GetComponentManager()->AddComponent(pComponent.release());
    return true;
  });
  // One bad component drops the whole matrix, which the unique_ptr frees.
  if (nResult != 0) return nResult;
  const CXmlElement unassign = FindElement(element, "Unassign");
  // The result is not used: a count that disagrees with NumPhysicals does not keep the matrix out.
  if (!unassign.IsNull()) ReadUnassignElement(unassign, size, nKind, pHardware);
  CNX_MatrixManager& target =
      m_nPartitionApply != 0 ? *m_pFrame->GetMatrixManager() : *m_pFrame->GetDetectedMatrixManager();
  target.AddMatrix(pMatrix.release());
  return 0;
}

// Requires both port lists but none of the attributes: one that is absent leaves the component's
// own value untouched. Each side is read into parallel arrays and then copied entry by entry.
int CStravelXML::ReadComponentElement(const CXmlNode& element, CNX_Component& component, int nKind,
                                      const CStravelHardwareMatrix* pHardware) {
  const CXmlElement inputs = FindElement(element, "Inputs");
  const CXmlElement outputs = FindElement(element, "Outputs");
  if (inputs.IsNull() || outputs.IsNull()) return kMissing;
  CString name;
  int n = 0;
  if (GetAttribute(element, "CompName", name) == 0) component.SetName(name);
  if (GetAttributeInt(element, "Color", n) == 0) component.SetColor(static_cast<COLORREF>(n));
  if (GetAttributeInt(element, "AssiLev", n) == 0) component.SetLevel(n);
  if (GetAttributeInt(element, "AssiSrcOff", n) == 0) component.SetFirstInput(n);
  if (GetAttributeInt(element, "AssiDestOff", n) == 0) component.SetFirstOutput(n);
  for (const bool bInputs : {true, false}) {
    CWordArray ports, boards, kinds, types;
    bool bRefused = false;
    // Rows that differ from the list's count are kept: nothing is lost.
    ReadComponentPorts(bInputs ? inputs : outputs, bInputs, nKind, pHardware, ports, boards, kinds, types, &bRefused);
    // Only a list that is too long fails the component. The return value, which also reports a
    // wrong count, is passed over.
    if (bRefused) return kMissing;
    const int nCount = static_cast<int>(ports.GetSize());
    if (bInputs) {
      // The number of rows actually read is used, not NumIns or NumOuts, and it is set before the
      // entries are filled in.
      component.SetInputCount(nCount);
    } else {
      component.SetOutputCount(nCount);
    }
    for (int i = 0; i < nCount; ++i) {
      if (bInputs) {
        component.SetInputSignalType(i, types[i]);
        component.SetInputMappingEntry(i, ports[i], boards[i], kinds[i]);
      } else {
        component.SetOutputSignalType(i, types[i]);
        component.SetOutputMappingEntry(i, ports[i], boards[i], kinds[i]);
      }
    }
  }
  return 0;
}

// Works in two passes: the IO elements are first expanded into single rows, then each row is
// resolved to a board, port, state and signal type. The four arrays stay parallel, one entry per
// row. Too many ports set pRefused and leave the arrays empty; a wrong count only returns
// kMissing, with the arrays filled. pRefused may be null.
int CStravelXML::ReadComponentPorts(const CXmlNode& list, bool bInputs, int nKind,
                                    const CStravelHardwareMatrix* pHardware, CWordArray& ports, CWordArray& boards,
                                    CWordArray& kinds, CWordArray& signalTypes, bool* pRefused) {
  if (pRefused != nullptr) *pRefused = false;
  ports.RemoveAll();
  boards.RemoveAll();
  kinds.RemoveAll();
  signalTypes.RemoveAll();
  RemoveAllComponentRecords();
  int nExpected = -1;
  GetAttributeInt(list, bInputs ? "NumIns" : "NumOuts", nExpected);
  auto refuse = [pRefused]() {
    if (pRefused != nullptr) *pRefused = true;
    return kMissing;
  };
  // Refused before any row is built. A smaller announced count proves nothing, so addRows checks
  // the real number again.
  if (nExpected > kMaxPorts) return refuse();

  // Has to match the version test in WriteComponentElement.
  const bool bRunning = m_nVersionMajor > 3 || (m_nVersionMajor == 3 && m_nVersionMinor >= 4);
  std::vector<PortRow> rows;
  bool bOverflow = false;
  // Adds the row and nRepeats rows stepping from it; false when they
  // would not fit a component.
  auto addRows = [&](const PortRow& first, int nRepeats, int nPhysicalStep, int nSigStep, bool bSigStep, int nRawStep,
                     bool bRawStep) {
    // Checked before anything is added and summed in long long, so a huge NumRepeats can neither
    // overflow nor fill memory. A negative count adds just the first row.
    if (static_cast<long long>(rows.size()) + 1 + std::max(nRepeats, 0) > kMaxPorts) {
      bOverflow = true;
      return false;
    }
    rows.push_back(first);
    for (int r = 0; r < nRepeats; ++r) {
      // Each row steps from the one before it: PhysicalID 5 with step 1 and 2 repeats gives 5, 6
      // and 7.
      PortRow next = rows.back();
      next.nPhysicalId = AddClamped(next.nPhysicalId, nPhysicalStep);
      if (bSigStep) next.nSigType = AddClamped(next.nSigType, nSigStep);
      next.nRawPort = bRawStep ? AddClamped(next.nRawPort, nRawStep) : -1;
      rows.push_back(next);
    }
    return true;
  };
  // The running form is written with RMPhys, the others with UnmappedPhysicalID; either is
  // accepted here, RMPhys first.
  auto rawOf = [this](const CXmlNode& node, int& nValue) {
    return GetAttributeInt(node, "RMPhys", nValue) == 0 || GetAttributeInt(node, "UnmappedPhysicalID", nValue) == 0;
  };

  // These live outside the callback so that they last from one IO element to the next. They are
  // the counterpart of LastWritten: an attribute not found keeps the value of an earlier element.
  PortRow running;
  int nRunRepeats = 0, nRunPhysical = -1, nRunSig = -1, nRunRaw = -1;
  ForEachChildNamed(list, "IO", [&](const CXmlNode& io) {
    int n = 0;
    CString text;
    if (bRunning) {
      if (GetAttributeInt(io, "SigType", n) == 0) running.nSigType = n;
      if (GetAttributeInt(io, "PhysicalID", n) == 0) running.nPhysicalId = n;
      if (GetAttribute(io, "PhysType", text) == 0) running.physType = text;
      if (rawOf(io, n)) running.nRawPort = n;
      const CXmlElement repeat = FindElement(io, "RepeatIO");
      // Without a RepeatIO the earlier count and steps apply again, as the writer intends when a
      // run repeats them.
      if (!repeat.IsNull()) {
        if (GetAttributeInt(repeat, "NumRepeats", n) == 0) nRunRepeats = n;
        if (GetAttributeInt(repeat, "PhysicalID", n) == 0) nRunPhysical = n;
        if (GetAttributeInt(repeat, "SigType", n) == 0) nRunSig = n;
        if (rawOf(repeat, n)) nRunRaw = n;
      }
      // addRows copies the row and leaves running alone, so the next IO inherits the start values
      // of this run and not those of its last row. The writer compares against start values too.
      return addRows(running, nRunRepeats, nRunPhysical, nRunSig, true, nRunRaw, nRunRaw != -1);
    }
    // In the full form nothing carries over; each IO begins with fresh defaults.
    PortRow row;
    GetAttributeInt(io, "SigType", row.nSigType);
    GetAttributeInt(io, "PhysicalID", row.nPhysicalId);
    GetAttribute(io, "PhysType", row.physType);
    GetAttributeInt(io, "UnmappedPhysicalID", row.nRawPort);
    int nRepeats = 0, nPhysicalStep = -1, nSigStep = 0, nRawStep = 0;
    bool bSigStep = false, bRawStep = false;
    const CXmlElement repeat = FindElement(io, "RepeatIO");
    if (!repeat.IsNull()) {
      GetAttributeInt(repeat, "NumRepeats", nRepeats);
      GetAttributeInt(repeat, "PhysicalID", nPhysicalStep);
      bSigStep = GetAttributeInt(repeat, "SigType", nSigStep) == 0;
      // A raw step of -1 leaves the later rows without raw ports.
      bRawStep = GetAttributeInt(repeat, "UnmappedPhysicalID", nRawStep) == 0 && nRawStep != -1;
    }
    return addRows(row, nRepeats, nPhysicalStep, nSigStep, bSigStep, nRawStep, bRawStep);
  });
  if (bOverflow) return refuse();

  // Each row to a board, port and kind: by the hardware matrix's physical
  // when known, else by splitting the number. A row that names no place
  // takes the row's before it (the first row: board 0, port 0).
  int nBoard = 0, nPort = 0, nState = bInputs ? 1 : 2;
  for (const PortRow& row : rows) {
    // The place starts at -1 so that a row nothing resolves fails IsPlace below and falls back to
    // the row before.
    int nNewBoard = -1, nNewPort = -1, nNewState = nState;
    if (pHardware != nullptr) {
      // The one-based id serves as an index into the hardware list, so 1 means the first entry. A
      // null entry leaves the row unresolved.
      const CPhysicalObject* pPhysical = bInputs ? pHardware->GetInputAt(row.nPhysicalId - 1)
                                                 : pHardware->GetOutputAt(row.nPhysicalId - 1);
      if (pPhysical != nullptr) {
        const int nSlot = pPhysical->m_nSlot;
        const int nPhysicalPort = pPhysical->m_nPort;
        nNewBoard = nSlot;
        // A raw port is already the component's own port and needs no conversion, so it goes
        // before the hardware port.
        if (row.nRawPort != -1) {
          nNewPort = row.nRawPort;
          // The 32 ports of a Pips group spread over boards of 8. Slot 4 with physical port 18
          // gives 4 + 18 / 8 = 6. With a raw port this applies to outputs only.
          if (!bInputs && nKind == 8) nNewBoard = AddClamped(nSlot, (nPhysicalPort % 32) / 8);
        } else {
          // Physical TDM port 8 becomes port 2 here.
          nNewPort = nKind == 2 ? ReduceTdmPort(nPhysicalPort) : nPhysicalPort;
          if (nKind == 8) nNewBoard = AddClamped(nSlot, (nPhysicalPort % 32) / 8);
        }
        if (pPhysical->m_nCardType == 1 || pPhysical->m_nCardType == 2) {
          nNewState = pPhysical->m_nCardType;
        } else if (pPhysical->m_nCardType == 3) {
          // The direction tells the two monitor states apart, and the side decides when it is
          // neither 1 nor 2. The board is fixed at 0 because a monitor port's slot is not a card
          // position of the component.
          nNewState = pPhysical->m_nDirection == 1 ? 3 : (pPhysical->m_nDirection == 2 ? 4 : (bInputs ? 3 : 4));
          nNewBoard = 0;
        }
      }
    } else {
      // Without a hardware matrix the number alone yields board and port, and PhysType yields the
      // state. Any text not named below, an empty one included, counts as a plain input.
      SplitPhysicalNumber(nKind, row.nPhysicalId, &nNewPort, &nNewBoard, bInputs);
      if (row.physType.CompareNoCase("OUT") == 0) {
        nNewState = 2;
      } else if (row.physType.CompareNoCase("MONITOR IN") == 0) {
        nNewState = 3;
      } else if (row.physType.CompareNoCase("MONITOR OUT") == 0) {
        nNewState = 4;
      } else {
        nNewState = 1;
      }
    }
    // Board, port and state are taken over together or not at all, so a row never mixes its own
    // state with an earlier row's place.
    if (IsPlace(nNewBoard, nNewPort)) {
      nBoard = nNewBoard;
      nPort = nNewPort;
      nState = nNewState;
    }
    ports.Add(static_cast<WORD>(nPort));
    boards.Add(static_cast<WORD>(nBoard));
    kinds.Add(static_cast<WORD>(nState));
    signalTypes.Add(static_cast<WORD>(CNX_AltrivonTables::SignalTypeIndexFromCode(row.nSigType)));
  }
  // The arrays are complete by now, so a caller may ignore the mismatch and keep the rows.
  return static_cast<int>(rows.size()) == nExpected ? 0 : kMissing;
}

// Adds the listed ports to the size, whose board lists ReadFrameMatrix emptied beforehand. Rows
// that cannot be resolved are skipped; unlike component rows they do not take over the place of
// the row before.
int CStravelXML::ReadUnassignElement(const CXmlNode& element, CNX_MatrixSize& size, int nKind,
                                     const CStravelHardwareMatrix* pHardware) {
  int nExpected = -1, nCount = 0;
  GetAttributeInt(element, "NumPhysicals", nExpected);
  bool bFull = false;
  ForEachChildNamed(element, "IO", [&](const CXmlNode& io) {
    // Counted before any test, so skipped rows still count towards NumPhysicals.
    ++nCount;
    // No more than a matrix's ports a side are taken.
    if (nCount > 2 * kMaxPorts) {
      bFull = true;
      return false;
    }
    int nPhysicalId = -1, nRaw = -1;
    CString physType;
    GetAttributeInt(io, "PhysicalID", nPhysicalId);
    GetAttribute(io, "PhysType", physType);
    const bool bHasRaw = GetAttributeInt(io, "UnmappedPhysicalID", nRaw) == 0;
    const bool bOut = physType.CompareNoCase("OUT") == 0;
    const bool bIn = physType.CompareNoCase("IN") == 0;
    // Returning true goes on to the next element; only the limit above ends the walk.
    if (!bOut && !bIn) return true;
    int nBoard = -1, nPort = -1;
    if (pHardware != nullptr) {
      const CPhysicalObject* pPhysical =
          bOut ? pHardware->GetOutputAt(nPhysicalId - 1) : pHardware->GetInputAt(nPhysicalId - 1);
      if (pPhysical == nullptr) return true;
      nBoard = pPhysical->m_nSlot;
      // The raw port wins again; otherwise only kind 2 ports are converted back from TDM
      // numbering.
      nPort = bHasRaw ? nRaw : (nKind == 2 ? ReduceTdmPort(pPhysical->m_nPort) : pPhysical->m_nPort);
    } else {
      SplitPhysicalNumber(nKind, nPhysicalId, &nPort, &nBoard, bIn);
    }
    // Keeps boards outside the card positions and ports beyond 16 bits out of the size.
    if (!IsPlace(nBoard, nPort)) return true;
    if (bOut) {
      // The board is entered ahead of its port. The last argument of the port call is the state
      // used in component mappings too: 2 for outputs, 1 for inputs.
      size.AddOutputBoardSlot(nBoard);
      size.AddOutputPort(nPort, nBoard, 2);
    } else {
      size.AddInputBoardSlot(nBoard);
      size.AddInputPort(nPort, nBoard, 1);
    }
    return true;
  });
  // What was added stays in the size even when the count is wrong or the limit was reached.
  return bFull || nCount != nExpected ? kMissing : 0;
}
