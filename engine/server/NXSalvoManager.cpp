/*
 * Keeps the salvos in memory in list order and moves them to and from a salvo file beside the
 * database. Reading turns file records into salvos through FromRecords, and writing goes the other
 * way through ToRecords. Unsaved work is tracked in two places: a flag on each salvo, and
 * m_removed for removals, which leave no salvo behind to carry a flag. RevertBeside loads the file
 * into a second manager and takes a single salvo back from it.
 */
#include "engine/server/NXSalvoManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/NX_SalvoFile.h"
#include "common/RouterDbFileResult.h"
#include "engine/EngineLog.h"
#include "platform/core/LocalPath.h"

namespace engine {

namespace {

bool Exists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

int CNXSalvoManager::GetIdAt(int position) const {
  if (position < 0 || position >= GetCount()) return -1;
  return m_salvos[static_cast<size_t>(position)].GetId();
}

CSalvo* CNXSalvoManager::Find(int id) {
  if (id < 0 || id > kMaxId) return nullptr;
  for (CSalvo& s : m_salvos)
    if (s.GetId() == id) return &s;
  return nullptr;
}

// The cast is harmless because the other Find changes nothing; the result is const again for the
// caller.
const CSalvo* CNXSalvoManager::Find(int id) const { return const_cast<CNXSalvoManager*>(this)->Find(id); }

int CNXSalvoManager::Add(const std::function<bool(int)>& skip) {
  if (GetCount() >= kMaxSalvos) return kOutOfRange;
  int id = -1;
  // The first pass respects skip, the second ignores it. With ids 0 and 1 in use and 2 skipped,
  // the first pass picks 3, named "Salvo 4"; id 2 is given out only once every other id is in use.
  for (int pass = 0; pass < 2 && id < 0; ++pass) {
    // Skipped ids are taken only when nothing else is left.
    for (int candidate = 0; candidate <= kMaxId; ++candidate) {
      if (Find(candidate)) continue;
      if (pass == 0 && skip && skip(candidate)) continue;
      id = candidate;
      break;
    }
  }
  if (id < 0) return kOutOfRange;
  CSalvo s(id);
  char name[32];
  std::snprintf(name, sizeof name, "Salvo %d", id + 1);
  s.SetName(name);
  s.SetModified(true);
  m_salvos.push_back(std::move(s));
  return id;
}

bool CNXSalvoManager::Remove(int id) {
  auto it = std::find_if(m_salvos.begin(), m_salvos.end(), [id](const CSalvo& s) { return s.GetId() == id; });
  if (it == m_salvos.end()) return false;
  m_salvos.erase(it);
  m_removed = true;
  return true;
}

void CNXSalvoManager::RemoveAll() {
  if (!m_salvos.empty()) m_removed = true;
  m_salvos.clear();
}

// Unlike RemoveAll, this also drops the removal mark, so the emptied store does not count as
// modified. FromRecords relies on that when it loads a file.
void CNXSalvoManager::Reset() {
  m_salvos.clear();
  m_removed = false;
}

bool CNXSalvoManager::StoreTake(int id, int level, int destination, int source) {
  CSalvo* s = Find(id);
  // A crosspoint that is refused leaves the modified flag as it was.
  if (!s || !s->SetCrosspoint(level, destination, source)) return false;
  s->SetModified(true);
  return true;
}

bool CNXSalvoManager::IsModified(int id) const {
  const CSalvo* s = Find(id);
  return s && s->IsModified();
}

bool CNXSalvoManager::IsAnyModified() const {
  return m_removed || std::any_of(m_salvos.begin(), m_salvos.end(), [](const CSalvo& s) { return s.IsModified(); });
}

void CNXSalvoManager::MarkModified(int id) {
  if (CSalvo* s = Find(id)) s->SetModified(true);
}

std::string CNXSalvoManager::FilePathFor(const std::string& databasePath) {
  // A salvo file copied in by hand may be "demo.slv": it is read and
  // rewritten under that name; a new one is "<database>.SLV".
  return CompanionFile(databasePath.c_str(), ".SLV").GetString();
}

int CNXSalvoManager::ReadBeside(const std::string& databasePath) { return ReadFrom(FilePathFor(databasePath)); }

int CNXSalvoManager::ReadFrom(const std::string& slvPath) {
  // A missing file is a normal start, not an error: the store is emptied and the result is
  // kFileOk.
  if (!Exists(slvPath)) {
    EngineLog("engine: no salvo file \"%s\"; no salvos", slvPath.c_str());
    Reset();
    return routerdb::kFileOk;
  }
  std::vector<CNX_SalvoRecord> records;
  const int r = CNX_SalvoFile::Read(slvPath.c_str(), records);
  if (r != routerdb::kFileOk) {
    const std::string aside = slvPath + ".bad";
    std::error_code ec;
    std::filesystem::copy_file(slvPath, aside, std::filesystem::copy_options::overwrite_existing, ec);
    // Stays empty when the copy failed, so it names a copy only if one was made.
    m_keptAside = ec ? std::string() : aside;
    EngineLog("engine: the salvo file \"%s\" is refused: %s; the salvos are left as they were%s%s",
              slvPath.c_str(), routerdb::FileResultText(r), ec ? "" : "; the file is kept as ",
              ec ? "" : aside.c_str());
    // Returns before FromRecords, whose first step would empty the store.
    return r;
  }
  FromRecords(records);
  return routerdb::kFileOk;
}

int CNXSalvoManager::WriteTo(const std::string& slvPath) {
  const int r = CNX_SalvoFile::Write(slvPath.c_str(), ToRecords());
  if (r != routerdb::kFileOk) {
    EngineLog("engine: cannot write the salvo file \"%s\": %s", slvPath.c_str(), routerdb::FileResultText(r));
    return r;
  }
  // The marks are cleared only after a successful write, so after a failed one the salvos still
  // count as modified.
  for (CSalvo& s : m_salvos) s.SetModified(false);
  m_removed = false;
  return r;
}

int CNXSalvoManager::RevertBeside(const std::string& databasePath, int id) {
  CNXSalvoManager saved;
  const int r = saved.ReadBeside(databasePath);
  // Nothing in this store has been touched yet, so an unreadable file leaves the edited salvo in
  // place.
  if (r != routerdb::kFileOk) return r;
  auto here = std::find_if(m_salvos.begin(), m_salvos.end(), [id](const CSalvo& s) { return s.GetId() == id; });
  // Erased before the insert position is searched, as erasing later would invalidate that
  // iterator. If the file has no salvo with this id, the erasure is the whole revert.
  if (here != m_salvos.end()) m_salvos.erase(here);
  if (const CSalvo* original = saved.Find(id)) {
    // Back before the first salvo that follows it in the file.
    auto at = m_salvos.end();
    bool after = false;
    // Walks the file's order past the salvo and stops at the first follower still in the store.
    // With 4, 7, 9 in the file and 4, 9 here, 7 goes in before 9; if 9 is gone too, `at` remains
    // the end and 7 is appended.
    for (const CSalvo& s : saved.m_salvos) {
      if (s.GetId() == id) {
        after = true;
        continue;
      }
      if (!after) continue;
      at = std::find_if(m_salvos.begin(), m_salvos.end(), [&](const CSalvo& t) { return t.GetId() == s.GetId(); });
      if (at != m_salvos.end()) break;
    }
    CSalvo copy = *original;
    copy.SetModified(false);
    m_salvos.insert(at, std::move(copy));
  }
  // Removed since the write: a salvo of the file that the store lacks.
  m_removed = std::any_of(saved.m_salvos.begin(), saved.m_salvos.end(),
                          [this](const CSalvo& s) { return Find(s.GetId()) == nullptr; });
  return routerdb::kFileOk;
}

std::vector<CNX_SalvoRecord> CNXSalvoManager::ToRecords() const {
  std::vector<CNX_SalvoRecord> out;
  out.reserve(m_salvos.size());
  for (const CSalvo& s : m_salvos) {
    CNX_SalvoRecord rec;
    rec.id = s.GetId();
    rec.SetName(s.GetName());
    for (const SalvoCrosspoint& x : s.GetCrosspoints()) {
      CNX_SalvoCrosspointRecord xr;
      // The record fields are narrower than the salvo's values; source is signed so that -1
      // (disconnected) survives.
      xr.level = static_cast<uint8_t>(x.level);
      xr.destination = static_cast<uint16_t>(x.destination);
      xr.source = static_cast<int16_t>(x.source);
      rec.crosspoints.push_back(xr);
    }
    out.push_back(std::move(rec));
  }
  return out;
}

void CNXSalvoManager::FromRecords(const std::vector<CNX_SalvoRecord>& records) {
  Reset();
  for (const CNX_SalvoRecord& rec : records) {
    // The first record with an id wins, and a later duplicate is logged and skipped, which keeps
    // ids unique for Find.
    if (GetCount() >= kMaxSalvos || rec.id < 0 || rec.id > kMaxId || Find(rec.id)) {
      EngineLog("engine: salvo record %d skipped (duplicate, out of range or store full)", rec.id);
      continue;
    }
    CSalvo s(rec.id);
    char name[kNameField] = {};
    std::memcpy(name, rec.name, kNameChars);
    s.SetName(name);
    for (const CNX_SalvoCrosspointRecord& x : rec.crosspoints) {
      // A crosspoint that does not fit is dropped alone; the salvo and its other crosspoints are
      // still loaded.
      if (!s.SetCrosspoint(x.level, x.destination, x.source))
        EngineLog("engine: salvo %d: crosspoint level %d destination %d skipped", rec.id, x.level, x.destination);
    }
    m_salvos.push_back(std::move(s));
  }
}

}  // namespace engine
