/*
 * Converts between the matrices of a manager and an XML map, in both directions. WriteMap builds
 * the whole tree from component 0 of each matrix and saves it only when the steps succeed. ReadMap
 * rebuilds the matrices first and then places the input and output mappings into their components,
 * since ReadPorts needs the first port numbers and counts that ReadMatrices sets. Both directions
 * share one packing of a mapping value: ProbelIdOf and ProbelLevelOf take it apart, MappingValueOf
 * puts it together. The manager must be set before either call.
 */
#include "editor/model/families/pindral/documents/PindralMapXML.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/documents/NX_MatrixSignalTypes.h"
#include "editor/model/families/pindral/documents/XmlChildren.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/xml/XmlDocument.h"

namespace {

// A stored mapping value as the map's two numbers.
int ProbelIdOf(WORD wValue) { return wValue & 0x0FFF; }
// With wValue 0x3005 the level is 3 and ProbelIdOf gives 5. With 0x0005 the level bits are 0, so a
// combiner level of 2 is returned instead; read back, MappingValueOf makes 0x2005 of that pair.
int ProbelLevelOf(WORD wValue, int nCombinerLevel) {
  const int nLevel = (wValue >> 12) & 0x0F;
  return nLevel != 0 ? nLevel : nCombinerLevel;
}

// "ProbelID" + 4096 x "ProbelLevel", kept to 32 bits whatever the file says.
int MappingValueOf(int nProbelId, int nProbelLevel) {
  // Id 5 and level 3 give 5 + 12288 = 12293, which is 0x3005. The sum is taken in 64 bits because
  // a level such as 1,000,000 gives 4,096,000,000, more than an int holds; the casts then keep the
  // low 32 bits.
  const std::int64_t v = static_cast<std::int64_t>(nProbelId) + 4096 * static_cast<std::int64_t>(nProbelLevel);
  return static_cast<int>(static_cast<std::uint32_t>(v));
}

// Sets a number attribute; the map has a quarter of a million of them, so
// the number is formatted without the string class's printf.
void SetNumber(const CXmlElement& element, const char* pszName, int nValue) {
  char text[16];
  // to_chars writes no terminator, so one byte is held back for it. The longest int, -2147483648,
  // takes 11 characters, so the conversion cannot run out of room and its error code needs no
  // test.
  const auto result = std::to_chars(text, text + sizeof text - 1, nValue);
  *result.ptr = '\0';
  element.SetAttribute(pszName, text);
}

// A port count of the map within what a component holds.
int PortCountOf(int nCount) { return std::clamp(nCount, 0, CNX_Component::kMaxPorts); }

}  // namespace

CPindralMapXML::~CPindralMapXML() = default;

int CPindralMapXML::WriteMap(LPCTSTR lpszPath) {
  if (!m_pManager) return CMSXMLUtility::kBadIndex;
  int nResult = CreateDocument();
  if (nResult != 0) return nResult;
  const CXmlElement root = CreateElement(kRootName);
  SetAttribute(root, "Version", "1.0");
  const CXmlElement inputs = CreateElement("Inputs");
  const CXmlElement outputs = CreateElement("Outputs");
  root.AppendChild(inputs);
  root.AppendChild(outputs);
  nResult = WriteInputsAndOutputs(inputs, outputs);
  if (nResult == 0) {
    const CXmlElement matrices = CreateElement("Matrices");
    root.AppendChild(matrices);
    nResult = WriteMatrices(matrices);
  }
  if (nResult == 0) {
    // The root joins the document only after all sections are built, so SaveFile is not reached
    // with a partial tree.
    m_pDocument->AppendChild(root);
    nResult = SaveFile(lpszPath);
  }
  ReleaseDocument();
  return nResult;
}

int CPindralMapXML::WriteInputsAndOutputs(const CXmlElement& inputs, const CXmlElement& outputs) {
  // One value for the whole map: every Input and Output carries it as MatrixID, while TEMatrixID
  // tells the matrices apart.
  const int nOption = m_pManager->GetMappingOption();
  for (int m = 0; m < m_pManager->GetCount(); ++m) {
    const CNX_Matrix* pMatrix = m_pManager->GetMatrix(m);
    const CNX_Component* pComponent = pMatrix ? pMatrix->GetComponent(0) : nullptr;
    if (!pComponent) continue;
    const int nCombinerLevel = pMatrix->GetOutputMonitoringLevel();
    std::vector<WORD> ports, boards;
    pComponent->GetInputMapping(ports, boards);
    for (int j = 0; j < static_cast<int>(ports.size()); ++j) {
      const CXmlElement e = CreateElement("Input");
      // Port numbers in the file are absolute: with a first input of 10, the entry at j = 2 is
      // written as 12. ReadPorts subtracts the first input again.
      SetNumber(e, "Input", pComponent->GetFirstInput() + j);
      SetNumber(e, "Level", pComponent->GetLevel());
      SetNumber(e, "TEMatrixID", m + 1);
      SetNumber(e, "MatrixID", nOption);
      SetNumber(e, "ProbelID", ProbelIdOf(ports[j]));
      SetNumber(e, "ProbelLevel", ProbelLevelOf(ports[j], nCombinerLevel));
      inputs.AppendChild(e);
    }
    pComponent->GetOutputMapping(ports, boards);
    for (int j = 0; j < static_cast<int>(ports.size()); ++j) {
      const CXmlElement e = CreateElement("Output");
      SetNumber(e, "Level", pComponent->GetLevel());
      SetNumber(e, "TEMatrixID", m + 1);
      SetNumber(e, "MatrixID", nOption);
      SetNumber(e, "Output", pComponent->GetFirstOutput() + j);
      SetNumber(e, "ProbelID", ProbelIdOf(ports[j]));
      SetNumber(e, "ProbelLevel", ProbelLevelOf(ports[j], nCombinerLevel));
      outputs.AppendChild(e);
    }
  }
  return 0;
}

int CPindralMapXML::WriteMatrices(const CXmlElement& matrices) {
  for (int m = 0; m < m_pManager->GetCount(); ++m) {
    const CNX_Matrix* pMatrix = m_pManager->GetMatrix(m);
    const CNX_Component* pComponent = pMatrix ? pMatrix->GetComponent(0) : nullptr;
    // The same test as in WriteInputsAndOutputs, so a matrix without a component 0 appears in none
    // of the three lists.
    if (!pComponent) continue;
    const CXmlElement e = CreateElement("Matrix");
    SetAttributeInt(e, "Color", static_cast<int>(pComponent->GetColor()));
    SetAttributeInt(e, "Format", pMatrix->GetMatrixType());
    SetAttributeInt(e, "ID", m + 1);
    SetAttributeInt(e, "InputOffset", pComponent->GetFirstInput());
    SetAttributeInt(e, "Level", pComponent->GetLevel());
    SetAttributeInt(e, "MaxInputs", pComponent->GetInputCount());
    SetAttributeInt(e, "MaxOutputs", pComponent->GetOutputCount());
    SetAttribute(e, "Name", pComponent->GetName());
    SetAttributeInt(e, "OutputOffset", pComponent->GetFirstOutput());
    SetAttributeInt(e, "ProbelLevel", pMatrix->GetOutputMonitoringLevel());
    matrices.AppendChild(e);
  }
  return 0;
}

int CPindralMapXML::ReadMap(LPCTSTR lpszPath) {
  if (!m_pManager) return CMSXMLUtility::kBadIndex;
  CreateDocument();
  int nResult = LoadFile(lpszPath);
  if (nResult != 0) return nResult;
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kRootName) {
    nResult = CMSXMLUtility::kMissing;
  } else {
    // Matrices must come first: the port steps look up matrices in the manager and drop ports
    // outside their components. Without this section the ports are stored into the matrices the
    // manager already holds.
    const CXmlElement matrices = FindElement(root, "Matrices");
    if (!matrices.IsNull()) ReadMatrices(matrices);
    const CXmlElement inputs = FindElement(root, "Inputs");
    if (!inputs.IsNull()) ReadInputs(inputs);
    const CXmlElement outputs = FindElement(root, "Outputs");
    if (!outputs.IsNull()) ReadOutputs(outputs);
  }
  ReleaseDocument();
  return nResult;
}

int CPindralMapXML::ReadMatrices(const CXmlElement& matrices) {
  m_pManager->RemoveAll();
  const CNX_MatrixSignalTypes* pTypes = GetMatrixSignalTypes();
  pindral_xml::ForEachChildElement(matrices, "Matrix", [&](const CXmlElement& e) {
    // Returning false ends the walk, so further Matrix elements are ignored once the manager is
    // full; the true returned below for an uncreated matrix only skips that one.
    if (m_pManager->GetCount() >= CNX_MatrixManager::kMaxMatrices) return false;
    int nColor = 0, nFormat = 0, nInputOffset = 0, nLevel = 0, nInputs = 0, nOutputs = 0, nOutputOffset = 0,
        nProbelLevel = 0;
    CString name;
    GetAttributeInt(e, "Color", nColor);
    if (GetAttributeInt(e, "Format", nFormat) != 0) nFormat = kDefaultFormat;
    GetAttributeInt(e, "InputOffset", nInputOffset);
    GetAttributeInt(e, "Level", nLevel);
    GetAttributeInt(e, "MaxInputs", nInputs);
    GetAttributeInt(e, "MaxOutputs", nOutputs);
    GetAttribute(e, "Name", name);
    GetAttributeInt(e, "OutputOffset", nOutputOffset);
    GetAttributeInt(e, "ProbelLevel", nProbelLevel);
    std::unique_ptr<CNX_Matrix> matrix(CNX_Matrix::CreateMatrix(nFormat));
    if (!matrix) return true;
    // Clamped before use so that the matrix size and the component get the same counts. A missing
    // MaxInputs, read as -1, becomes 0, and ReadPorts then accepts no input for this matrix.
    nInputs = PortCountOf(nInputs);
    nOutputs = PortCountOf(nOutputs);
    matrix->SetOutputMonitoringLevel(nProbelLevel);
    matrix->GetMatrixSize()->SetCustomSize(nInputs, nOutputs, true);
    auto component = std::make_unique<CNX_Component>();
    component->SetName(name);
    component->SetColor(static_cast<COLORREF>(nColor));
    component->SetLevel(nLevel);
    component->SetFirstInput(nInputOffset);
    component->SetFirstOutput(nOutputOffset);
    component->SetInputCount(nInputs);
    component->SetOutputCount(nOutputs);
    if (pTypes) component->SetSignalTypes(pTypes->GetInputSignalType(nFormat), pTypes->GetOutputSignalType(nFormat));
    // Each release gives up this function's ownership at the moment of handing over. Until then
    // the unique_ptrs free both objects if the function is left early.
    matrix->GetComponentManager()->AddComponent(component.release());
    m_pManager->AddMatrix(matrix.release());
    return true;
  });
  return 0;
}

int CPindralMapXML::ReadPorts(const CXmlElement& list, bool bInputs) {
  int nOption = 0;
  // The word serves twice: as the element name and as the attribute holding the port number.
  const char* pszElement = bInputs ? "Input" : "Output";
  pindral_xml::ForEachChildElement(list, pszElement, [&](const CXmlElement& e) {
    int nMatrixId = 0, nPort = 0, nProbelId = 0, nProbelLevel = 0, nTEMatrixId = 0;
    GetAttributeInt(e, "MatrixID", nMatrixId);
    GetAttributeInt(e, pszElement, nPort);
    GetAttributeInt(e, "ProbelID", nProbelId);
    GetAttributeInt(e, "ProbelLevel", nProbelLevel);
    // TEMatrixID decides when it is present: with TEMatrixID 3 and MatrixID 1 the matrix at index
    // 2 is used. Without it MatrixID is taken as the matrix number, giving index 0. Numbers below
    // 1 name no matrix.
    const bool bTEMatrix = GetAttributeInt(e, "TEMatrixID", nTEMatrixId) == 0;
    // Taken before the checks, so even an element whose port is dropped sets the returned option;
    // the last element wins.
    nOption = nMatrixId;
    const int nNumber = bTEMatrix ? nTEMatrixId : nMatrixId;
    const CNX_Matrix* pMatrix = nNumber > 0 ? m_pManager->GetMatrix(nNumber - 1) : nullptr;
    CNX_Component* pComponent = pMatrix ? pMatrix->GetComponent(0) : nullptr;
    if (!pComponent) return true;
    const int nFirst = bInputs ? pComponent->GetFirstInput() : pComponent->GetFirstOutput();
    const int nCount = PortCountOf(bInputs ? pComponent->GetInputCount() : pComponent->GetOutputCount());
    // The difference is taken in 64 bits because both numbers come from the file and could
    // overflow an int. With first port 10 and count 4, port 12 gives offset 2 and is stored, while
    // port 14 gives offset 4 and is dropped.
    const long long nOffset = static_cast<long long>(nPort) - nFirst;
    if (nOffset < 0 || nOffset >= nCount) return true;
    const int nValue = MappingValueOf(nProbelId, nProbelLevel);
    if (bInputs)
      pComponent->SetInputPortAndBoard(static_cast<int>(nOffset), nValue, 0);
    else
      pComponent->SetOutputPortAndBoard(static_cast<int>(nOffset), nValue, 0);
    return true;
  });
  // Every matrix's size takes its component's maps.
  for (int m = 0; m < m_pManager->GetCount(); ++m) {
    CNX_Matrix* pMatrix = m_pManager->GetMatrix(m);
    const CNX_Component* pComponent = pMatrix ? pMatrix->GetComponent(0) : nullptr;
    if (!pComponent) continue;
    // The maps are fetched from the component and not collected from the elements, so positions
    // the file did not mention are passed on too.
    std::vector<WORD> ports, boards;
    if (bInputs) {
      pComponent->GetInputMapping(ports, boards);
      pMatrix->GetMatrixSize()->SetInputPortMap(ports, boards);
    } else {
      pComponent->GetOutputMapping(ports, boards);
      pMatrix->GetMatrixSize()->SetOutputPortMap(ports, boards);
    }
  }
  return nOption;
}

int CPindralMapXML::ReadInputs(const CXmlElement& inputs) {
  // The mapping option comes from the inputs alone; an Inputs section without entries sets it to
  // 0. ReadOutputs drops the value ReadPorts returns.
  m_pManager->SetMappingOption(ReadPorts(inputs, true));
  return 0;
}

int CPindralMapXML::ReadOutputs(const CXmlElement& outputs) {
  ReadPorts(outputs, false);
  return 0;
}
