// CNX_CommandList: the database's command strings, in list order; a key
// refers to a command by its position. The document owns one and stores it
// in the ".CMN" file beside the database. The list owns its commands.
//
// Stored record: w16 1 | w16 count | the commands. Another schema reads
// nothing more and keeps the commands (an archive error in a database file).
#pragma once

#include <vector>

#include "platform/core/Object.h"

class CArchive;
class CNX_CommandString;

class CNX_CommandList : public CObject {
  DECLARE_SERIAL(CNX_CommandList)
 public:
  CNX_CommandList();
  ~CNX_CommandList() override;
  CNX_CommandList(const CNX_CommandList&) = delete;
  CNX_CommandList& operator=(const CNX_CommandList&) = delete;

  void Serialize(CArchive& ar) override;

  int GetCount() const { return static_cast<int>(m_commands.size()); }
  // Appends (the list takes it over); the new count.
  int Add(CNX_CommandString* pCommand);
  // Null outside 0..count-1.
  CNX_CommandString* GetCommand(int nIndex) const;
  // The new count, or -1 for an index outside the list.
  int RemoveAt(int nIndex);
  void DeleteAll();
  // The command's bytes (at most 30) into pOut; -1 outside the list.
  int GetCommandBytes(int nIndex, unsigned char* pOut) const;

 private:
  std::vector<CNX_CommandString*> m_commands;
};
