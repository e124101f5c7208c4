/*
 * Holds one size together with a list of sizes of this same type, so copying, comparing and
 * serializing recurse through the stuffed-as list. Both parts are allocated by the default
 * constructor and replaced by deep copies on assignment. Loading tracks its recursion in a
 * per-thread counter and stops a record that nests too far before reading its contents.
 */
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSize.h"

#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSizeList.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {
constexpr LPCTSTR kAltrivonAllowedMatrixSizeClass = "CNX_AltrivonAllowedMatrixSize";
// How deep the size record being read sits in stuffed-as lists.
thread_local int t_nDepth = 0;

// Counts one level for as long as it lives. At the limit the constructor throws before it
// increments, and the destructor of a half-built object does not run, so the counter stays
// balanced; the guards of the outer records count down as the exception unwinds.
struct DepthGuard {
  explicit DepthGuard(CArchive& ar) {
    if (t_nDepth >= CNX_AltrivonAllowedMatrixSize::kMaxNesting)
      ThrowRecordError(ar, CArchiveException::badIndex, kAltrivonAllowedMatrixSizeClass, "stuffed-as nesting",
                       ar.GetOffset());
    ++t_nDepth;
  }
  ~DepthGuard() { --t_nDepth; }
};
}  // namespace

CNX_AltrivonAllowedMatrixSize::CNX_AltrivonAllowedMatrixSize()
    : m_pSize(std::make_unique<CNX_MatrixSize>()), m_pStuffed(std::make_unique<CNX_AltrivonAllowedMatrixSizeList>()) {}

CNX_AltrivonAllowedMatrixSize::CNX_AltrivonAllowedMatrixSize(const CNX_AltrivonAllowedMatrixSize& other)
    : CNX_AltrivonAllowedMatrixSize() {
  *this = other;
}

CNX_AltrivonAllowedMatrixSize::~CNX_AltrivonAllowedMatrixSize() = default;

CNX_AltrivonAllowedMatrixSize& CNX_AltrivonAllowedMatrixSize::operator=(const CNX_AltrivonAllowedMatrixSize& other) {
  if (this == &other) return *this;
  m_pSize = std::make_unique<CNX_MatrixSize>(*other.m_pSize);
  m_pStuffed = std::make_unique<CNX_AltrivonAllowedMatrixSizeList>(*other.m_pStuffed);
  m_nDualOutput = other.m_nDualOutput;
  m_nID = other.m_nID;
  return *this;
}

BOOL CNX_AltrivonAllowedMatrixSize::operator==(const CNX_AltrivonAllowedMatrixSize& other) const {
  return *m_pSize == *other.m_pSize && *m_pStuffed == *other.m_pStuffed && m_nDualOutput == other.m_nDualOutput &&
         m_nID == other.m_nID;
}

BOOL CNX_AltrivonAllowedMatrixSize::IsLessThan(const CNX_AltrivonAllowedMatrixSize& other) const {
  const int in = m_pSize->GetLogicalInputs();
  const int otherIn = other.m_pSize->GetLogicalInputs();
  // Inputs decide first: 64x128 is less than 128x32, and 128x32 is less than 128x64. The size list
  // takes its order from this.
  if (in < otherIn) return TRUE;
  return in == otherIn && m_pSize->GetLogicalOutputs() < other.m_pSize->GetLogicalOutputs();
}

void CNX_AltrivonAllowedMatrixSize::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1);
    m_pSize->Serialize(ar);
    m_pStuffed->Serialize(ar);
    ar << static_cast<WORD>(m_nDualOutput) << static_cast<WORD>(m_nID);
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 1, kAltrivonAllowedMatrixSizeClass, "version")) return;
  // Must be in place before the stuffed-as list is read, because that list calls this method again
  // for each size it holds. Eight records may be open at once; a ninth inside them throws.
  DepthGuard depth(ar);
  m_pSize->Serialize(ar);
  m_pStuffed->Serialize(ar);
  WORD dual = 0;
  WORD id = 0;
  ar >> dual >> id;
  m_nDualOutput = dual;
  m_nID = id;
}
