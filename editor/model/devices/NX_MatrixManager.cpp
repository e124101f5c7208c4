#include "editor/model/devices/NX_MatrixManager.h"

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/base/support/StoredRecord.h"
#include "engine/RouterService.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

IMPLEMENT_SERIAL(CNX_MatrixManager, CObject, 3)

namespace {
constexpr LPCTSTR kMatrixManagerClass = "CNX_MatrixManager";
// The smallest matrix entry: its type word and the kind's schema word.
constexpr UINT kMinMatrixBytes = 2 + 2;
}  // namespace

CNX_MatrixManager::CNX_MatrixManager() = default;
CNX_MatrixManager::CNX_MatrixManager(const CNX_MatrixManager& other) : CObject() { Copy(other); }

CNX_MatrixManager::~CNX_MatrixManager() {
  for (int i = m_nCount - 1; i >= 0; --i) RemoveMatrix(i);
  m_removed.clear();
}

CNX_Matrix* CNX_MatrixManager::GetMatrix(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  return m_matrices[nIndex].get();
}

int CNX_MatrixManager::AddMatrix(CNX_Matrix* pMatrix) {
  std::unique_ptr<CNX_Matrix> matrix(pMatrix);
  if (!matrix || m_nCount >= kMaxMatrices) return -1;
  const int index = m_nCount;
  matrix->SetMatrixIndex(index);
  m_matrices[index] = std::move(matrix);
  ++m_nCount;
  CString name;
  name.Format("Matrix%d", index);
  SelectByName(name);
  m_nSelectedIndex = index;
  return index;
}

void CNX_MatrixManager::RemoveMatrix(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nCount) return;
  for (int i = nIndex; i + 1 < m_nCount; ++i) {
    m_matrices[i] = std::move(m_matrices[i + 1]);
    m_matrices[i]->SetMatrixIndex(i);
  }
  m_matrices[--m_nCount].reset();
}

void CNX_MatrixManager::RemoveAll() {
  for (auto& m : m_matrices) m.reset();
  m_nCount = 0;
}

void CNX_MatrixManager::SetMatrix(int nIndex, CNX_Matrix* pMatrix) {
  std::unique_ptr<CNX_Matrix> matrix(pMatrix);
  if (!matrix || nIndex < 0 || nIndex >= m_nCount) return;
  matrix->SetMatrixIndex(nIndex);
  m_matrices[nIndex] = std::move(matrix);
}

void CNX_MatrixManager::SelectByName(LPCTSTR lpszName) {
  const CString name(lpszName);
  m_selectedName = name.GetLength() > kMaxSelectedName ? name.Left(kMaxSelectedName) : name;
  m_nSelectedIndex = 0;
  for (int i = 0; i < m_nCount; ++i) {
    CString text;
    text.Format("Matrix%d", i);
    if (text == m_selectedName) {
      m_nSelectedIndex = i;
      return;
    }
  }
}

int CNX_MatrixManager::GetTotalBoardCount() const {
  int total = 0;
  for (int i = 0; i < m_nCount; ++i) total += m_matrices[i]->GetMatrixSize()->GetBoardCount();
  return total;
}

int CNX_MatrixManager::GetNextFreeSlot() const {
  if (m_nCount == 0) return 0;
  const CNX_Matrix& last = *m_matrices[m_nCount - 1];
  return last.GetFirstSlot() + last.GetMatrixSize()->GetBoardCount();
}

void CNX_MatrixManager::SetMatrixIDs() {
  for (int i = 0; i < m_nCount; ++i) m_matrices[i]->SetMatrixID(i);
}

CNX_Matrix* CNX_MatrixManager::FindMatrixByID(int nID) const {
  for (int i = 0; i < m_nCount; ++i) {
    if (m_matrices[i]->GetMatrixID() == nID) return m_matrices[i].get();
  }
  return nullptr;
}

void CNX_MatrixManager::SetFirstPortsOnLevel(int nLevel, int nFirstInput, int nFirstOutput) {
  for (int i = 0; i < m_nCount; ++i) {
    const CNX_Matrix* pMatrix = m_matrices[i].get();
    for (int c = 0; c < pMatrix->GetComponentCount(); ++c) {
      CNX_Component* pComponent = pMatrix->GetComponent(c);
      if (pComponent->GetLevel() != nLevel) continue;
      if (nFirstInput >= 0) pComponent->SetFirstInput(nFirstInput);
      if (nFirstOutput >= 0) pComponent->SetFirstOutput(nFirstOutput);
    }
  }
}

BOOL CNX_MatrixManager::FindFirstPortsOnLevel(int nLevel, const CNX_Component* pExcept, int& nFirstInput,
                                              int& nFirstOutput) const {
  for (int i = 0; i < m_nCount; ++i) {
    const CNX_Matrix* pMatrix = m_matrices[i].get();
    for (int c = 0; c < pMatrix->GetComponentCount(); ++c) {
      const CNX_Component* pComponent = pMatrix->GetComponent(c);
      if (pComponent == pExcept || pComponent->GetLevel() != nLevel) continue;
      nFirstInput = pComponent->GetFirstInput();
      nFirstOutput = pComponent->GetFirstOutput();
      return TRUE;
    }
  }
  return FALSE;
}

void CNX_MatrixManager::UnpackPortMaps() {
  for (int i = 0; i < m_nCount; ++i) {
    m_matrices[i]->GetComponentManager()->UnpackPortMaps();
    m_matrices[i]->GetMatrixSize()->UnpackPortMaps();
    m_matrices[i]->SetAlarmType(0);
  }
}

CNX_MatrixManager& CNX_MatrixManager::Copy(const CNX_MatrixManager& other) {
  if (this == &other) return *this;
  RemoveAll();
  m_nMappingOption = other.m_nMappingOption;
  m_nCount = other.m_nCount;
  for (int i = 0; i < m_nCount; ++i) {
    const CNX_Matrix& source = *other.m_matrices[i];
    m_matrices[i].reset(CNX_Matrix::CreateMatrix(source.GetMatrixType()));
    // A matrix whose type has no kind (never made by CreateMatrix) is
    // copied as a plain matrix so nothing is lost.
    if (!m_matrices[i]) m_matrices[i] = std::make_unique<CNX_Matrix>();
    m_matrices[i]->Copy(source);
  }
  return *this;
}

BOOL CNX_MatrixManager::IsEqual(const CNX_MatrixManager& other) const {
  if (m_nCount != other.m_nCount) return FALSE;
  for (int i = 0; i < m_nCount; ++i) {
    if (*m_matrices[i] != *other.m_matrices[i]) return FALSE;
  }
  return m_nMappingOption == other.m_nMappingOption;
}

BOOL CNX_MatrixManager::IsEqualIgnoringPortSettings(const CNX_MatrixManager& other) const {
  if (m_nCount != other.m_nCount) return FALSE;
  for (int i = 0; i < m_nCount; ++i) {
    if (!m_matrices[i]->IsEqualIgnoringPortSettings(*other.m_matrices[i])) return FALSE;
  }
  return TRUE;
}

BOOL CNX_MatrixManager::IsCompatible(const CNX_MatrixManager& other, int* pExact) const {
  int exact = 1;
  if (!pExact) pExact = &exact;
  *pExact = 1;
  if (m_nCount != other.m_nCount) return FALSE;
  for (int i = 0; i < m_nCount; ++i) {
    if (!m_matrices[i]->IsCompatible(*other.m_matrices[i], pExact)) return FALSE;
  }
  return TRUE;
}

void CNX_MatrixManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << static_cast<WORD>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
      ar << static_cast<WORD>(m_matrices[i]->GetMatrixType());
      m_matrices[i]->Serialize(ar);
    }
    ar << static_cast<WORD>(m_nSelectedIndex) << static_cast<WORD>(m_nMappingOption);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, kSchema, kMatrixManagerClass)) return;
  const int n = ReadCount16(ar, kMaxMatrices, kMatrixManagerClass, "matrix count", kMinMatrixBytes);
  // Loaded matrices are appended; together they stay within the slots.
  if (m_nCount + n > kMaxMatrices)
    ThrowRecordError(ar, CArchiveException::badIndex, kMatrixManagerClass, "matrix count", -1);
  for (int i = 0; i < n; ++i) {
    const LONGLONG at = ar.GetOffset();
    WORD type = 0;
    ar >> type;
    CheckIndexBound(ar, type, CNX_Matrix::kTypeCount - 1, kMatrixManagerClass, "matrix type", at);
    std::unique_ptr<CNX_Matrix> matrix(CNX_Matrix::CreateMatrix(type));
    matrix->Serialize(ar);
    if (schema == 1) matrix->SetFirstSlot(GetNextFreeSlot());
    AddMatrix(matrix.release());
  }
  WORD selected = 0;
  ar >> selected;
  m_nSelectedIndex = selected;
  WORD option = 0;
  if (schema >= 3) ar >> option;
  m_nMappingOption = option;
}

bool CNX_MatrixManager::RemoveFromService(int nOwner, IDevice* pService, int /*nRowId*/) {
  if (!pService) return false;
  VARIANT ids;
  if (FAILED(MakeLongSafeArray({nOwner}, &ids))) return false;
  if (GetServiceKind() == 0)
    pService->RemoveRows(ids);
  else
    pService->RemoveChildRows(ids, GetServiceKind());
  return true;
}

bool CNX_MatrixManager::SaveToService(int nOwner, IDevice* pService) {
  if (!RemoveFromService(nOwner, pService, -1)) return false;
  return AddToService(nOwner, pService) != -1;
}

bool CNX_MatrixManager::ReadFromService(int, IDevice*, int) {
  RemoveAll();
  return true;
}
