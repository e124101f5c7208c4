/*
 * Turns one command body into the replies to send and a verdict for the log. Handle answers parsed
 * router commands from the matrix, lock and protect tables, and offers the rest to the script,
 * panels, file store and devices in that order. Direct takes and salvo crosspoints both go through
 * Take, so holds are checked in one place. The three tables share the layout given by Index, which
 * checks nothing, so level and destination must be in range before it is called.
 */
#include "tools/routersim/RouterModel.h"

#include "comms/Dialect.h"
#include "common/NX_SalvoFile.h"
#include "common/RouterDbFileResult.h"

namespace routersim {

using norvex::Command;

// The matrix starts disconnected and the holds start off. The lock and protect tables take their
// size from m_matrix, so it must stay declared before them.
CRouterModel::CRouterModel(int levels, int destinations)
    : m_levels(levels),
      m_dests(destinations),
      m_matrix(static_cast<std::size_t>(levels) * static_cast<std::size_t>(destinations), norvex::kDisconnected),
      m_locks(m_matrix.size()),
      m_protects(m_matrix.size()) {}

std::vector<Reply> CRouterModel::Handle(const std::string& body, std::string& verdict) {
  std::vector<Reply> out;
  Command c;
  if (!norvex::ParseCommand(body, c)) {
    std::vector<std::string> lines;
    // The router acknowledges what it relays to a control panel first. A
    // scripted rule comes first; the panel bus, the file store and the
    // device table answer the rest.
    const std::string ack = m_panels.Acknowledgement(body, m_devices);
    if (!ack.empty()) out.push_back(Reply{ack, false});
    // A rule without replies still matches: the request then counts as scripted, gets no scripted
    // line, and the handlers below do not see it.
    if (m_script.Match(body, lines)) {
      verdict = "scripted";
      for (auto& l : lines) out.push_back(Reply{l, false});
    } else if (m_panels.Handle(body, m_devices, lines, verdict) || m_files.Handle(body, lines, verdict) ||
               m_devices.Handle(body, lines, verdict)) {
      for (auto& l : lines) out.push_back(Reply{l, false});
      // Delayed lines go after the immediate ones and carry their wait in delayMs; the server does
      // the waiting.
      for (auto& l : m_devices.TakeLater()) out.push_back(Reply{l.text, false, l.delayMs});
    } else {
      verdict = "unknown";
    }
    return out;
  }
  // Worked out once for the cases that name a single level. Takes carry a level mask, so Take does
  // its own checks.
  bool levelOk = c.level < m_levels;
  bool dstOk = c.dst < m_dests;
  switch (c.kind) {
    case Command::kTake:
      Take(c.levelMask, c.dst, c.src, c.owner, out, verdict);
      break;
    case Command::kLock:
    case Command::kProtect:
      if (!levelOk || !dstOk) {
        verdict = "refused: no such crosspoint";
        break;
      }
      // ApplyHold indexes the tables straight away and relies on the check above.
      ApplyHold(c.kind == Command::kLock ? 'L' : 'P', c.level, c.dst, c.owner, c.on != 0, out, verdict);
      break;
    case Command::kQueryCrosspoint:
      if (!levelOk || !dstOk) {
        verdict = "refused: no such crosspoint";
        break;
      }
      verdict = "query";
      out.push_back(Reply{norvex::FormatCrosspointReport(c.level, c.dst, m_matrix[Index(c.level, c.dst)])});
      break;
    case Command::kQueryLockProtect: {
      if (!levelOk || !dstOk) {
        verdict = "refused: no such crosspoint";
        break;
      }
      verdict = "query";
      const Hold& l = m_locks[Index(c.level, c.dst)];
      const Hold& p = m_protects[Index(c.level, c.dst)];
      // Both states are reported even when off, unlike kQueryHolds, which leaves out free
      // destinations.
      out.push_back(Reply{norvex::FormatLockReport('L', c.level, c.dst, l.owner, l.on)});
      out.push_back(Reply{norvex::FormatLockReport('P', c.level, c.dst, p.owner, p.on)});
      break;
    }
    case Command::kQueryLevel:
      if (!levelOk) {
        verdict = "refused: no such level";
        break;
      }
      verdict = "query";
      for (int d = 0; d < m_dests; ++d)
        out.push_back(Reply{norvex::FormatCrosspointReport(c.level, d, m_matrix[Index(c.level, d)])});
      break;
    case Command::kQueryHolds:
      if (!levelOk) {
        verdict = "refused: no such level";
        break;
      }
      verdict = "query";
      // Only what is held: a free destination says nothing.
      for (int d = 0; d < m_dests; ++d) {
        const Hold& l = m_locks[Index(c.level, d)];
        const Hold& p = m_protects[Index(c.level, d)];
        if (l.on) out.push_back(Reply{norvex::FormatLockReport('L', c.level, d, l.owner, true)});
        if (p.on) out.push_back(Reply{norvex::FormatLockReport('P', c.level, d, p.owner, true)});
      }
      break;
    case Command::kQueryEnd:
      verdict = "query";
      out.push_back(Reply{"Q!"});
      break;
    case Command::kKeepAlive:
      verdict = "keep-alive";
      out.push_back(Reply{norvex::FormatKeepAliveReply(c.number)});
      break;
    case Command::kQuerySignals:
      verdict = "query";
      // Reports come by level, then source, and cover the signals that SetSignal has stored; a
      // source not set yet is left out.
      for (const auto& [key, value] : m_signals)
        out.push_back(Reply{norvex::FormatSignalReport(key.first, key.second, value)});
      break;
    case Command::kFireSalvo:
      FireSalvo(c.number, out, verdict);
      break;
    case Command::kUnknown:
      verdict = "unknown";
      break;
  }
  return out;
}

void CRouterModel::FireSalvo(int number, std::vector<Reply>& out, std::string& verdict) {
  verdict = "salvo " + std::to_string(number);
  // Read at every event: the salvo fires as it is stored now, an edit saved
  // a moment ago included.
  std::vector<CNX_SalvoRecord> salvos;
  // No file configured and a file that cannot be read end the same way, with nothing taken.
  if (m_salvoFile.empty() || CNX_SalvoFile::Read(m_salvoFile.c_str(), salvos) != routerdb::kFileOk) {
    verdict += ": no salvos";
    return;
  }
  const CNX_SalvoRecord* salvo = nullptr;
  // The loop runs to the end, so of several salvos with the same id the last one fires.
  for (const CNX_SalvoRecord& s : salvos)
    if (s.id == number) salvo = &s;
  if (!salvo) {
    verdict += ": no such salvo";
    return;
  }
  for (const CNX_SalvoCrosspointRecord& x : salvo->crosspoints) {
    std::string one;
    const int src = x.source < 0 ? norvex::kDisconnected : x.source;
    // A crosspoint on level 3 becomes mask 0x0008. The requester must differ from kAnyOwner, which
    // would pass locks and protects. Take overwrites its verdict, so each crosspoint gets its own
    // string.
    Take(static_cast<std::uint16_t>(1u << x.level), x.destination, src, 0xFFFE, out, one);
    // A crosspoint made on level 3 adds, for example, "; 12<-7 take 3:done".
    verdict += "; " + std::to_string(x.destination) + "<-" + std::to_string(x.source) + " " + one;
  }
}

// Levels are decided one by one, so a take can succeed in part: mask 0x0005 on a router with two
// levels and no holds gives "take 0:done 2:no-level". Nothing is rolled back.
void CRouterModel::Take(std::uint16_t mask, int dst, int src, int requester, std::vector<Reply>& out,
                        std::string& verdict) {
  verdict = "take";
  // Every level named is either made (reported to everyone) or refused
  // (told to the asker at once, with the reason and the holder).
  auto refuse = [&](int level, int reason, int holder, const char* why) {
    verdict += ' ' + std::to_string(level) + ":" + why;
    out.push_back(Reply{norvex::FormatRefusalReport(level, dst, reason, holder), false});
  };
  // The model keeps no source count of its own; sources are bounded by the number of destinations.
  // Disconnecting is allowed as a source of its own.
  const bool crosspointOk = dst < m_dests && (src == norvex::kDisconnected || src < m_dests);
  if (!crosspointOk) verdict = "take refused: no such crosspoint";
  for (int level = 0; level < norvex::kMaxLevels; ++level) {
    if (!(mask & (1u << level))) continue;
    if (!crosspointOk) {
      out.push_back(Reply{norvex::FormatRefusalReport(level, dst, norvex::kRefusedNoCrosspoint, norvex::kAnyOwner)});
      continue;
    }
    // Must come before the holds are looked up, since Index would point past the tables for such a
    // level.
    if (level >= m_levels) {
      refuse(level, norvex::kRefusedNoCrosspoint, norvex::kAnyOwner, "no-level");
      continue;
    }
    const Hold& lock = m_locks[Index(level, dst)];
    const Hold& prot = m_protects[Index(level, dst)];
    // A lock stops everyone but the override, its owner included; a protect
    // everyone but its owner and the override.
    if (lock.on && requester != norvex::kAnyOwner) {
      refuse(level, norvex::kRefusedLocked, lock.owner, "locked");
      continue;
    }
    if (prot.on && requester != prot.owner && requester != norvex::kAnyOwner) {
      refuse(level, norvex::kRefusedProtected, prot.owner, "protected");
      continue;
    }
    // The old source is not compared, so a take that changes nothing is still reported to
    // everyone.
    m_matrix[Index(level, dst)] = static_cast<std::uint16_t>(src);
    verdict += ' ' + std::to_string(level) + ":done";
    out.push_back(Reply{norvex::FormatCrosspointReport(level, dst, src), true});
  }
}

// Sets or releases one hold; level and dst must already be in range. Lock and protect are
// independent, so one owner can hold the lock while another holds the protect.
void CRouterModel::ApplyHold(char kind, int level, int dst, int owner, bool on, std::vector<Reply>& out,
                         std::string& verdict) {
  Hold& lock = m_locks[Index(level, dst)];
  Hold& prot = m_protects[Index(level, dst)];
  // This branch does not look at kind: a release sent for the lock alone clears the protect too.
  if (owner == norvex::kAnyOwner && !on) {
    // The all-owners release frees the destination of both.
    lock = Hold{};
    prot = Hold{};
    verdict = "released";
    out.push_back(Reply{norvex::FormatLockReport('L', level, dst, norvex::kAnyOwner, false), true});
    out.push_back(Reply{norvex::FormatLockReport('P', level, dst, norvex::kAnyOwner, false), true});
    return;
  }
  Hold& h = kind == 'L' ? lock : prot;
  // Another owner's hold stays; the report tells the asker who has it.
  if (h.on && h.owner != owner && owner != norvex::kAnyOwner) {
    verdict = std::string(kind == 'L' ? "lock" : "protect") + " refused: held by " + std::to_string(h.owner);
    out.push_back(Reply{norvex::FormatLockReport(kind, level, dst, h.owner, true), false});
    return;
  }
  // A release keeps the releasing owner in the record, so later queries show it. It blocks nobody,
  // because the check above looks at on first.
  h.on = on;
  h.owner = owner;
  verdict = std::string(kind == 'L' ? "lock" : "protect") + (on ? " on" : " off");
  out.push_back(Reply{norvex::FormatLockReport(kind, level, dst, owner, on), true});
}

// The server calls this at start, after the devices are loaded and the store's root is set, and
// again after device lines added at run time.
void CRouterModel::PrepareDeviceFolders() {
  for (int id : m_devices.MorvessaFrameIds()) m_files.MakeFolders(id, CDeviceTable::MorvessaFolders());
  for (int id : m_devices.StravelFrameIds()) m_files.MakeFolders(id, CStravelFrames::Folders());
  // The copier holds this model's address, so the model must stay where it is while the frames can
  // call it.
  m_devices.Stravel().SetCopier(
      [this](int id, const std::string& from, const std::string& to) { return m_files.CopyFile(id, from, to); });
}

// Does no range check; the server's "signal" command checks level and source first. A repeated
// call replaces the value.
Reply CRouterModel::SetSignal(int level, int src, int value) {
  m_signals[{level, src}] = value;
  return Reply{norvex::FormatSignalReport(level, src, value), true};
}

}  // namespace routersim
