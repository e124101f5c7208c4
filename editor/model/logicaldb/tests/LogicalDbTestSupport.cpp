/*
 * Builds device lists by chained Add calls and turns an object's serialized form into a word
 * vector and back. StoreWords and LoadWords run the object's own Serialize over a memory file, so
 * a test can compare or alter single words of a record. Lookups append to a mutable log, so even
 * const finds change the list.
 */
#include "editor/model/logicaldb/tests/LogicalDbTestSupport.h"

#include <cstring>

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Object.h"

namespace ldbtest {

FakeDeviceList& FakeDeviceList::Add(int deviceId, int matrixIndex, int componentIndex, int level, int matrixType,
                                    int firstInput, int matrixInputs) {
  FrameComponent c;
  c.deviceId = deviceId;
  c.matrixIndex = matrixIndex;
  c.componentIndex = componentIndex;
  c.level = level;
  c.matrixType = matrixType;
  c.firstInput = firstInput;
  c.matrixInputs = matrixInputs;
  m_components.push_back(c);
  return *this;
}

// The level doubles as the matrix index, and component indexes run from 0: AddMany(5, 2) adds
// components 0 and 1 of matrix 5.
FakeDeviceList& FakeDeviceList::AddMany(int level, int n) {
  for (int i = 0; i < n; ++i) Add(1, level, i, level);
  return *this;
}

int FakeDeviceList::CountLevelComponents(int nLevel) const {
  int n = 0;
  for (const auto& c : m_components) n += c.level == nLevel;
  return n;
}

// The result only identifies the newest log entry. It must not be used as a matrix, and the next
// lookup may move the log and leave it dangling.
CNX_Matrix* FakeDeviceList::FindMatrix(int nDeviceId, int nMatrixIndex) const {
  m_lookups.push_back({nDeviceId, nMatrixIndex, -1});
  return reinterpret_cast<CNX_Matrix*>(&m_lookups.back());
}

CNX_Component* FakeDeviceList::FindComponent(int nDeviceId, int nMatrixIndex, int nComponentIndex) const {
  m_lookups.push_back({nDeviceId, nMatrixIndex, nComponentIndex});
  return reinterpret_cast<CNX_Component*>(&m_lookups.back());
}

std::vector<WORD> StoreWords(CObject& object) {
  CMemFile file;
  {
    // The inner block destroys the archive first, which flushes its buffer; the file length is
    // complete only after that.
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
  }
  std::vector<WORD> words(file.GetLength() / 2);
  if (!words.empty()) std::memcpy(words.data(), file.GetData(), words.size() * 2);
  return words;
}

int LoadWords(CObject& object, const std::vector<WORD>& words) {
  CMemFile file;
  if (!words.empty()) file.Write(words.data(), static_cast<UINT>(words.size() * 2));
  // Writing left the position at the end, where a load would find nothing.
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  object.Serialize(ar);
  return static_cast<int>(ar.GetBytesRemaining());
}

}  // namespace ldbtest
