// CNX_SaveSet: the files of one database saved as a whole. While a set is
// open on a thread, every CNX_SafeFile write of that database's files (same
// folder, same title) goes to a synced temporary file only; Commit then
// writes a journal naming the renames, renames every temporary file over
// its target and removes the journal. A save killed before the journal is
// in place leaves the old files and some temporary files; one killed after
// it is finished by the next open or save (FinishKilledSave), which also
// removes the temporary files such a save left.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_SaveSet {
 public:
  // The journal of the editor's set, and of the engine host's own set (the
  // database and salvo files), beside the database.
  static constexpr const char* kEditorJournal = ".savejournal";
  static constexpr const char* kEngineJournal = ".enginejournal";

  CNX_SaveSet(const char* databasePath, const char* journalExtension);
  // A set not committed is dropped: its temporary files are removed.
  ~CNX_SaveSet();
  CNX_SaveSet(const CNX_SaveSet&) = delete;
  CNX_SaveSet& operator=(const CNX_SaveSet&) = delete;

  // The set open on this thread, or null.
  static CNX_SaveSet* Current();

  // True when the path is one of the set's database files.
  bool Takes(const char* path) const;
  // Writes the bytes to a synced temporary file of the target (0600 when
  // the target is new and ownerOnly); false (and why) when it cannot be
  // written.
  bool Stage(const char* target, const void* data, std::size_t size, CString* why = nullptr, bool ownerOnly = false);

  // A file of the set that another process replaces between WriteJournal
  // and Commit (the database file the engine host writes). A journal found
  // later is finished only when that file was replaced meanwhile.
  void WatchReplacedElsewhere(const char* path);
  // True when every watched file was replaced since it was watched, as the
  // next open's finishing of a journal judges it.
  bool WasReplacedElsewhere() const;
  // Makes the set's journal lasting: from here on a kill is finished by the
  // next open or save. Commit writes it when it was not written.
  bool WriteJournal(CString* why = nullptr);
  // Renames every temporary file over its target, then removes the journal.
  // False (and why) when the journal cannot be written or a target is a
  // folder (nothing is replaced), or when the system refused a rename (the
  // others are replaced all the same).
  bool Commit(CString* why = nullptr);
  // Removes the temporary files and the journal: the old files stay.
  void Drop();
  // Leaves the journal and the temporary files as a kill here would: the
  // next open or save finishes the set or drops it.
  void LeaveToTheNextOpen();

  // The path of a database's journal.
  static CString JournalPath(const char* databasePath, const char* journalExtension);
  // Finishes or drops the set a killed save left under that journal.
  static void RecoverJournal(const char* databasePath, const char* journalExtension);
  // Both journals (the engine host's first: it decides whether the database
  // file was replaced), then removes every temporary file of the database's
  // files that no journal names.
  static void FinishKilledSave(const char* databasePath);

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
