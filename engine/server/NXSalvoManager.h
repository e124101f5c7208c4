// CNXSalvoManager: the engine host's salvo store: at most 255 salvos with
// ids 0-254, kept in the order they were made (or read), their "changed
// since the salvo file was written" flags, and the ".SLV" file beside the
// database.
//
// Live routing hands a salvo editor's takes to CSalvoService (its
// IModeTakeSink, SalvoService.h), which stores them here and echoes them
// to the window as status flag 2.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/server/Salvo.h"

struct CNX_SalvoRecord;

namespace engine {

class CNXSalvoManager {
 public:
  static constexpr int kMaxSalvos = 255;
  static constexpr int kMaxId = 254;

  int GetCount() const { return static_cast<int>(m_salvos.size()); }
  // The id at a position of the list; -1 outside it.
  int GetIdAt(int position) const;
  CSalvo* Find(int id);
  const CSalvo* Find(int id) const;
  bool IsValidId(int id) const { return Find(id) != nullptr; }

  // Makes an empty salvo named "Salvo <id + 1>" with the lowest free id
  // that skip() does not refuse (ids still being edited are skipped, so a
  // deleted salvo's editor never finds a stranger in its place). Returns
  // the id, or -2 when the store is full.
  int Add(const std::function<bool(int)>& skip = {});
  // False for an unknown id.
  bool Remove(int id);
  // Empties the store; it counts as changed when it held anything.
  void RemoveAll();

  // A salvo editor's take; false when the salvo or a value is missing.
  bool StoreTake(int id, int level, int destination, int source);

  bool IsModified(int id) const;
  bool IsAnyModified() const;
  // Marks a salvo changed (callers change salvos through Find).
  void MarkModified(int id);

  // "<folder>/<name>.SLV" for "<folder>/<name>.da4", or the salvo file
  // there under another spelling ("<name>.slv") when one exists.
  static std::string FilePathFor(const std::string& databasePath);

  // Replaces the store with the salvo file of the database. A missing file
  // is an empty store. A file that cannot be read whole is refused with a
  // log line: the store stays as it was and the file is copied aside to
  // "<file>.bad", so that the next save cannot destroy what is in it.
  // Returns a routerdb::FileResult.
  int ReadBeside(const std::string& databasePath);
  int ReadFrom(const std::string& slvPath);
  // Where the last refused read kept its file ("<file>.bad"); empty when it
  // could not be copied (or no read was refused).
  const std::string& KeptAside() const { return m_keptAside; }
  // Writes the whole store (an empty one too) and clears the changed flags
  // when it worked. Returns a routerdb::FileResult.
  int WriteTo(const std::string& slvPath);
  // Puts one salvo back as the salvo file holds it, at its place in the
  // file's order, or removes it when the file does not hold it; the other
  // salvos keep their unsaved changes. A missing file holds no salvo; a
  // refused file changes nothing. Returns a routerdb::FileResult.
  int RevertBeside(const std::string& databasePath, int id);

  // Empties the store without counting it as a change (before a load).
  void Reset();

  std::vector<CNX_SalvoRecord> ToRecords() const;
  // Takes the records as the store's unchanged content.
  void FromRecords(const std::vector<CNX_SalvoRecord>& records);

 private:
  std::vector<CSalvo> m_salvos;
  // A salvo was removed since the file was written.
  bool m_removed = false;
  std::string m_keptAside;
};

}  // namespace engine
