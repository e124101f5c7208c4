/*
 * Gathers the writes of one database into temporary files and puts them in place together, with a
 * journal on disk as the point after which a killed save can be finished. The constructor makes
 * the set current for its thread, CNX_SafeFile stages into it, and Commit, Drop or
 * LeaveToTheNextOpen ends it. FinishKilledSave is the other half: it replays or discards journals
 * left on disk, then clears stray temporary files. The order of journal, renames, folder syncs and
 * journal removal is what makes a kill at any of those steps recoverable.
 */
#include "common/NX_SaveSet.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"
#include "platform/core/SafeWrite.h"
#include "platform/core/Trace.h"

namespace {

// The first line of a journal; RecoverJournal ignores a file that starts with anything else.
constexpr const char* kJournalHeader = "CNX_SaveSet 1";
constexpr std::size_t kMaxJournalBytes = 1024 * 1024;

// Per thread, so a set never captures writes made by other threads.
thread_local CNX_SaveSet* g_current = nullptr;

// Device and inode tell one file from another at the same path: a rename over the path brings a
// new inode, while writing into the file keeps the old one.
struct Identity {
  bool present = false;
  unsigned long long dev = 0;
  unsigned long long ino = 0;
};

Identity IdentityOf(const char* path) {
  struct stat st {};
  Identity id;
  // Any stat failure counts as absent.
  if (::stat(path, &st) != 0) return id;
  id.present = true;
  id.dev = static_cast<unsigned long long>(st.st_dev);
  id.ino = static_cast<unsigned long long>(st.st_ino);
  return id;
}

// A watched file replaced by another process: there now, as another file
// than the one watched (when one was there).
bool ReplacedSince(const Identity& before, const Identity& now) {
  // A file that has vanished does not count as replaced.
  return now.present && (!before.present || now.dev != before.dev || now.ino != before.ino);
}

bool Exists(const char* path) {
  struct stat st {};
  // lstat does not follow links, so a dangling link still exists here.
  return ::lstat(path, &st) == 0;
}

bool SameFolder(const CString& a, const CString& b) {
  // An empty folder is that of a bare file name and stands for the current folder.
  return a == b || IsSameFile(a.IsEmpty() ? "." : a.GetString(), b.IsEmpty() ? "." : b.GetString());
}

// A path the journal's one-line, tab-separated records can hold.
bool Recordable(const CString& path) { return path.Find('\t') < 0 && path.Find('\n') < 0 && path.Find('\r') < 0; }

// Keeps empty fields: n tabs give n + 1 fields, so the caller can tell record kinds by their
// count.
std::vector<CString> SplitTabs(const CString& line) {
  std::vector<CString> out;
  int start = 0;
  for (int tab; (tab = line.Find('\t', start)) >= 0; start = tab + 1) out.push_back(line.Mid(start, tab - start));
  out.push_back(line.Mid(start));
  return out;
}

// A rename a journal may ask for: a file of the journal's folder, and a
// temporary file beside what that file is (the file, or a link's target).
// Anything else is not ours to touch.
bool IsOwnRename(const CString& folder, const CString& temp, const CString& target) {
  // Follows a link as Commit does, so the temporary file is expected beside the link's target,
  // while the link itself must lie in the journal's folder.
  const CString through = SafeWriteTarget(target);
  CString tempTarget;
  return IsSafeTempName(PathFileName(temp), &tempTarget) && tempTarget == PathFileName(through) &&
         PathFolder(temp) == PathFolder(through) && SameFolder(PathFolder(target), folder);
}

}  // namespace

struct CNX_SaveSet::Impl {
  CString folder;
  CString title;
  CString journal;
  std::vector<std::pair<CString, CString>> staged;  // temporary file, target
  struct Watch {
    CString path;
    Identity before;
  };
  std::vector<Watch> watched;
  // True only while a complete journal of this set is on disk or being carried out.
  bool journalWritten = false;
  // Set by whichever call ends the set; from then on Takes refuses files and the destructor
  // removes nothing.
  bool done = false;
  // Sets may nest on a thread: the inner one is current until it is destroyed.
  CNX_SaveSet* previous = nullptr;
};

CNX_SaveSet::CNX_SaveSet(const char* databasePath, const char* journalExtension) : m(std::make_unique<Impl>()) {
  const CString database = NormalizeSeparators(databasePath ? databasePath : "");
  m->folder = PathFolder(database);
  m->title = PathFileTitle(database);
  m->journal = JournalPath(database, journalExtension);
  m->previous = g_current;
  g_current = this;
}

CNX_SaveSet::~CNX_SaveSet() {
  if (!m->done) Drop();
  // Restores the outer set, so sets must be destroyed on their own thread and in reverse order of
  // construction.
  g_current = m->previous;
}

CNX_SaveSet* CNX_SaveSet::Current() { return g_current; }

bool CNX_SaveSet::Takes(const char* path) const {
  if (m->done || !path || m->title.IsEmpty()) return false;
  const CString file = NormalizeSeparators(path);
  // A path that does not fit a journal line is refused here, and CNX_SafeFile then writes it at
  // once, outside the set.
  return Recordable(file) && PathFileTitle(file).CompareNoCase(m->title) == 0 && SameFolder(PathFolder(file), m->folder);
}

bool CNX_SaveSet::Stage(const char* target, const void* data, std::size_t size, CString* why, bool ownerOnly) {
  const CString file = NormalizeSeparators(target ? target : "");
  CString temp;
  // The new temporary file is written before an earlier one is removed, so a failure keeps the
  // earlier bytes staged.
  if (!WriteSafeTemp(file, data, size, temp, why, ownerOnly)) return false;
  for (auto& entry : m->staged) {
    if (entry.second != file) continue;
    // Written twice in one save: the last bytes are the ones kept.
    ::unlink(entry.first.GetString());
    entry.first = temp;
    return true;
  }
  m->staged.emplace_back(temp, file);
  return true;
}

void CNX_SaveSet::WatchReplacedElsewhere(const char* path) {
  const CString file = NormalizeSeparators(path ? path : "");
  // The identity is taken now, so call this before the other process can replace the file.
  if (Recordable(file)) m->watched.push_back({file, IdentityOf(file)});
}

bool CNX_SaveSet::WasReplacedElsewhere() const {
  for (const auto& w : m->watched)
    if (!ReplacedSince(w.before, IdentityOf(w.path))) return false;
  // Also the answer when nothing is watched.
  return true;
}

// Lists what is staged and watched at this moment, so every Stage and watch call belongs before
// it.
bool CNX_SaveSet::WriteJournal(CString* why) {
  // A target no rename can replace (a folder of its name) fails the set
  // before anything is replaced.
  for (const auto& entry : m->staged) {
    struct stat st {};
    if (::stat(entry.second.GetString(), &st) == 0 && S_ISDIR(st.st_mode)) {
      if (why) why->Format("cannot replace %s: %s", entry.second.GetString(), std::strerror(EISDIR));
      return false;
    }
  }
  CString text = CString(kJournalHeader) + "\n";
  for (const auto& w : m->watched) {
    CString line;
    // A file that was absent when watched is written as 0, 0, 0 and its path; any file there later
    // then counts as replaced.
    line.Format("watch\t%d\t%llu\t%llu\t%s\n", w.before.present ? 1 : 0, w.before.dev, w.before.ino,
                w.path.GetString());
    text += line;
  }
  for (const auto& entry : m->staged) text += "rename\t" + entry.first + "\t" + entry.second + "\n";
  // Written directly, not through CNX_SafeFile: the journal shares the database's folder and
  // title, so the open set would stage it instead.
  if (!SafeWriteWhole(m->journal, text.GetString(), static_cast<std::size_t>(text.GetLength()), why)) return false;
  m->journalWritten = true;
  return true;
}

bool CNX_SaveSet::Commit(CString* why) {
  if (m->done) return false;
  // A journal written earlier by WriteJournal is used as it is.
  if (!m->journalWritten && !WriteJournal(why)) {
    Drop();
    return false;
  }
  m->done = true;
  bool ok = true;
  for (const auto& entry : m->staged) {
    // A link of the set stays a link: its target is replaced.
    if (::rename(entry.first.GetString(), SafeWriteTarget(entry.second).GetString()) == 0) continue;
    // The system refused (a kill never gets here): the others go on, the
    // save is failed, and nothing of this one stays behind.
    if (ok && why) why->Format("cannot replace %s: %s", entry.second.GetString(), std::strerror(errno));
    // Also keeps the first reason in why, as later failures no longer overwrite it.
    ok = false;
    ::unlink(entry.first.GetString());
  }
  // The renames must be lasting before the journal goes; otherwise a power loss could keep its
  // removal and lose a rename.
  SyncFolder(m->folder.IsEmpty() ? "." : m->folder.GetString());
  ::unlink(m->journal.GetString());
  // Makes the removal of the journal lasting as well.
  SyncFolder(m->folder.IsEmpty() ? "." : m->folder.GetString());
  return ok;
}

void CNX_SaveSet::Drop() {
  m->done = true;
  for (const auto& entry : m->staged) ::unlink(entry.first.GetString());
  m->staged.clear();
  if (m->journalWritten) {
    ::unlink(m->journal.GetString());
    m->journalWritten = false;
  }
}

void CNX_SaveSet::LeaveToTheNextOpen() {
  // Without a journal nothing would finish the set: it goes as a drop does.
  if (!m->journalWritten) {
    Drop();
    return;
  }
  // Ends the set without touching the disk, so the destructor does not drop what the journal
  // names.
  m->done = true;
}

CString CNX_SaveSet::JournalPath(const char* databasePath, const char* journalExtension) {
  return PathReplaceExtension(NormalizeSeparators(databasePath ? databasePath : ""), journalExtension);
}

// Reads the whole journal before acting, because one watch line can turn every rename into a
// removal.
void CNX_SaveSet::RecoverJournal(const char* databasePath, const char* journalExtension) {
  const CString journal = JournalPath(databasePath, journalExtension);
  std::vector<BYTE> bytes;
  // The usual case: no journal, nothing to recover.
  if (CNX_SafeFile::ReadWhole(journal, bytes, kMaxJournalBytes) != routerdb::kFileOk) return;
  const CString folder = PathFolder(journal);
  const CString text(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
  std::vector<std::pair<CString, CString>> renames;
  // Stays true without watch lines, so such a journal is always finished.
  bool replaced = true;
  bool known = false;
  int start = 0;
  // Only lines ended by a newline are read; a cut-off last line is ignored.
  for (int eol; (eol = text.Find('\n', start)) >= 0; start = eol + 1) {
    const CString line = text.Mid(start, eol - start);
    if (!known) {
      known = line == kJournalHeader;
      if (!known) break;
      continue;
    }
    const std::vector<CString> fields = SplitTabs(line);
    if (fields.size() == 5 && fields[0] == "watch") {
      Identity before;
      before.present = fields[1] == "1";
      before.dev = std::strtoull(fields[2], nullptr, 10);
      before.ino = std::strtoull(fields[3], nullptr, 10);
      // One watched file still as it was means the other process never finished its part, so the
      // whole set is dropped.
      if (!ReplacedSince(before, IdentityOf(fields[4]))) replaced = false;
    } else if (fields.size() == 3 && fields[0] == "rename" && IsOwnRename(folder, fields[1], fields[2])) {
      // Only renames that pass IsOwnRename get here; other lines are skipped.
      renames.emplace_back(fields[1], fields[2]);
    }
  }
  if (!known) {
    // Not a journal this program wrote whole: its temporary files, if any,
    // are removed with the other leftovers.
    LogLine("routerdb", CString("ignored the unreadable save journal ") + journal);
  } else if (replaced) {
    for (const auto& [temp, target] : renames) {
      // A missing temporary file was already renamed before the kill, so recovery can itself be
      // interrupted and run again.
      if (!Exists(temp) || ::rename(temp.GetString(), SafeWriteTarget(target).GetString()) == 0) continue;
      LogLine("routerdb", CString("cannot finish the save of ") + target + ": " + std::strerror(errno));
      ::unlink(temp.GetString());
    }
    LogLine("routerdb", CString("finished the killed save of ") + journal);
  } else {
    for (const auto& entry : renames) ::unlink(entry.first.GetString());
    LogLine("routerdb", CString("dropped the killed save of ") + journal);
  }
  // As in Commit, the outcome is made lasting before the journal that could repeat it is removed.
  SyncFolder(folder.IsEmpty() ? "." : folder.GetString());
  ::unlink(journal.GetString());
  SyncFolder(folder.IsEmpty() ? "." : folder.GetString());
}

// Not for use while a set of this database is open: its temporary files match the sweep below and
// would be removed.
void CNX_SaveSet::FinishKilledSave(const char* databasePath) {
  const CString database = NormalizeSeparators(databasePath ? databasePath : "");
  if (database.IsEmpty()) return;
  // The engine's renames can give the database file a new inode, which a watch line in the
  // editor's journal then sees as replaced.
  RecoverJournal(database, kEngineJournal);
  RecoverJournal(database, kEditorJournal);
  const CString folder = PathFolder(database);
  const CString title = PathFileTitle(database);
  DIR* dir = ::opendir(folder.IsEmpty() ? "." : folder.GetString());
  if (!dir) return;
  // Collected first and removed after the folder is closed, since readdir need not give a steady
  // listing while entries vanish.
  std::vector<CString> leftovers;
  while (const dirent* e = ::readdir(dir)) {
    CString target;
    // Matches on the title of the file the temporary one was meant for, so leftovers of other
    // databases in the folder stay.
    if (IsSafeTempName(e->d_name, &target) && PathFileTitle(target).CompareNoCase(title) == 0)
      leftovers.push_back(PathJoin(folder, e->d_name));
  }
  ::closedir(dir);
  for (const CString& file : leftovers) ::unlink(file.GetString());
  if (!leftovers.empty()) SyncFolder(folder.IsEmpty() ? "." : folder.GetString());
}
