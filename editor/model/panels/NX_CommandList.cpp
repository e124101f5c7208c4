/*
 * Owns the command strings through raw pointers and saves and loads them as one counted record.
 * Add takes a pointer over, and RemoveAt, DeleteAll and the destructor free what is held, so
 * pointers from GetCommand end with their entry.
 */
#include "editor/model/panels/NX_CommandList.h"

#include "editor/model/panels/NX_CommandString.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_CommandList, CObject, 1)

namespace {
// One command record: schema, two lengths, 21 and 61 bytes, the ID.
constexpr UINT kCommandBytes = 2 + 2 + 21 + 2 + 61 + 2;
}  // namespace

CNX_CommandList::CNX_CommandList() = default;
CNX_CommandList::~CNX_CommandList() { DeleteAll(); }

int CNX_CommandList::Add(CNX_CommandString* pCommand) {
  // A null pointer is ignored and the count comes back unchanged.
  if (pCommand) m_commands.push_back(pCommand);
  return GetCount();
}

CNX_CommandString* CNX_CommandList::GetCommand(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_commands[static_cast<std::size_t>(nIndex)];
}

int CNX_CommandList::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return -1;
  delete m_commands[static_cast<std::size_t>(nIndex)];
  // Later commands move down one position, which matters to keys that refer to them by position.
  m_commands.erase(m_commands.begin() + nIndex);
  return GetCount();
}

void CNX_CommandList::DeleteAll() {
  for (CNX_CommandString* p : m_commands) delete p;
  m_commands.clear();
}

int CNX_CommandList::GetCommandBytes(int nIndex, unsigned char* pOut) const {
  CNX_CommandString* command = GetCommand(nIndex);
  if (!command) return -1;
  return command->GetBytes(pOut);
}

void CNX_CommandList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(GetCount());
    for (CNX_CommandString* p : m_commands) p->Serialize(ar);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_CommandList")) return;
  // Comes after the schema test, so a refused record leaves the present commands in place.
  DeleteAll();
  const int count = ReadCount16(ar, 0xFFFF, "CNX_CommandList", "command count", kCommandBytes);
  for (int i = 0; i < count; ++i) {
    auto* command = new CNX_CommandString;
    // Until push_back the list does not own the new command, so a failed read has to free it here;
    // commands already added stay in the list.
    try {
      command->Serialize(ar);
    } catch (...) {
      delete command;
      throw;
    }
    m_commands.push_back(command);
  }
}
