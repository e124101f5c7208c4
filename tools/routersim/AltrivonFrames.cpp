#include "tools/routersim/AltrivonFrames.h"

#include <sstream>

#include "comms/Crc16.h"
#include "tools/routersim/TextFields.h"

namespace routersim {
namespace {

// The stored commands: their number, how many keys they take (the set
// first when bSet), and the values after the keys: 'N' a number, 'T' a
// text (its length and its characters).
struct StoredCommand {
  int n;
  int keys;
  bool set;
  const char* values;
};
constexpr StoredCommand kStored[] = {
    {0x07, 1, true, "N"},     {0x08, 1, true, "T"},    {0x09, 1, true, "T"},     {0x0A, 1, true, "T"},
    {0x0D, 1, true, "N"},     {0x0E, 2, true, "N"},    {0x0F, 2, true, "NNNN"},  {0x10, 2, true, "NNNNN"},
    {0x11, 2, true, "N"},     {0x12, 2, true, "NN"},   {0x13, 2, true, "N"},     {0x14, 3, true, "NNNNN"},
    {0x15, 4, true, "NN"},    {0x16, 4, true, "NN"},   {0x38, 2, true, "N"},     {0x39, 3, true, "NT"},
    {0x3B, 2, true, "NNN"},   {0x3C, 2, true, "NNN"},  {0x29, 1, false, "N"},    {0x2A, 1, false, "N"},
    {0x37, 1, false, "N"},    {0x2B, 1, false, "N"},   {0x2C, 2, false, "N"},    {0x2F, 2, false, "NN"},
};

const StoredCommand* FindStored(int n) {
  for (const StoredCommand& c : kStored)
    if (c.n == n) return &c;
  return nullptr;
}

bool AllHex(const std::vector<std::string>& f, size_t from, size_t to) {
  int v = 0;
  for (size_t i = from; i < to; ++i)
    if (!Hex(f[i], v)) return false;
  return true;
}

// Whether f[from..to) has the form of the values ('N' hexadecimal, 'T' a
// length and exactly that many characters).
bool ValuesFit(const std::vector<std::string>& f, size_t from, size_t to, const char* form) {
  size_t i = from;
  for (const char* p = form; *p; ++p) {
    if (*p == 'N') {
      if (i >= to || !AllHex(f, i, i + 1)) return false;
      ++i;
    } else {
      int len = 0;
      if (i + 1 >= to || !Hex(f[i], len) || static_cast<size_t>(len) != f[i + 1].size()) return false;
      i += 2;
    }
  }
  return i == to;
}

// Zero values of the form (an empty text for 'T').
std::string ZeroValues(const char* form) {
  std::string out;
  for (const char* p = form; *p; ++p) {
    if (!out.empty()) out += ",";
    out += *p == 'N' ? "0" : "0,";
  }
  return out;
}

std::string Join(const std::vector<std::string>& f, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += (i > from ? "," : "") + f[i];
  return out;
}

// A text as the frame sends it: its length, then the text.
std::string Text(const std::string& t) { return X(static_cast<int>(t.size())) + "," + t; }

std::string UpperHex(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The number of fields a card declaration holds after the slot for its
// daughter count (-1 when the count is unreadable).
int CardFieldCount(const std::vector<std::string>& f) {
  int daughters = 0;
  if (f.size() < 16 || !Hex(f[15], daughters) || daughters > 64) return -1;
  return 16 + 3 * daughters + 3;
}

}  // namespace

std::string CAltrivonFrames::Key(int set, int command, const std::string& keys) {
  return X(set) + "/" + X(command) + "/" + keys;
}

bool CAltrivonFrames::AddLine(const std::string& line, std::vector<std::string>* log) {
  std::istringstream in(line);
  std::string word, idText;
  int id = 0;
  if (!(in >> word) || word != "altrivon" || !(in >> idText) || !Hex(idText, id)) return false;
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.size() == 1 && (words[0] == "detect" || words[0] == "dump")) {
    auto it = m_frames.find(id);
    if (it == m_frames.end()) return false;
    Frame& f = it->second;
    if (words[0] == "detect") {
      std::map<std::string, std::string> copy;
      for (const auto& [k, v] : f.values)
        if (k.rfind("0/", 0) != 0 && k.rfind("1/", 0) != 0) copy[k] = v;
      for (const auto& [k, v] : f.values)
        if (k.rfind("0/", 0) == 0) {
          copy[k] = v;
          copy["1" + k.substr(1)] = v;
        }
      f.values = copy;
      return true;
    }
    if (log)
      for (const auto& [k, v] : f.values) {
        const auto parts = Split(k, '/');
        log->push_back("AV\t" + X(id) + "\t" + parts[0] + "\t" + parts[1] + "\t" + parts[2] + "\t" + v);
      }
    return true;
  }
  Frame& f = m_frames[id];
  for (const std::string& kv : words) {
    const std::size_t eq = kv.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    const std::string key = kv.substr(0, eq), value = kv.substr(eq + 1);
    const auto v = Split(value, ',');
    int n = 0;
    if (key == "fw" && Hex(value, n) && n <= 0xFFFF) {
      f.fw = X(n);
    } else if ((key == "size" || key == "slots") && Hex(value, n)) {
      (key == "size" ? f.size : f.slots) = X(n);
    } else if (key == "begin" && (value == "silent" || Hex(value, n))) {
      f.begin = value == "silent" ? value : X(n);
    } else if ((key == "crc52" || key == "crc53" || key == "crc54") && Hex(value, n) && n <= 0xFFFF) {
      f.crc[key[4] - '2'] = X(n);
    } else if (key == "crc48" && Hex(value, n) && n <= 0xFFFF) {
      f.crc48 = X(n);
    } else if (key == "rest") {
      std::vector<unsigned> words;
      for (const std::string& w : v) {
        if (!Hex(w, n) || n > 0xFFFF) return false;
        words.push_back(static_cast<unsigned>(n));
      }
      f.rest = words;
      f.computed = true;
    } else if (key == "held" && Hex(value, n) && n <= 0xFFFF) {
      f.held = X(n);
    } else if (key == "system" && v.size() == 4 && AllHex(v, 1, 4)) {
      f.system = v[0] + "," + UpperHex(Join(v, 1, 4));
    } else if (key == "header" && v.size() == 7 && AllHex(v, 0, 7)) {
      f.header = UpperHex(value);
    } else if (key == "member" && v.size() == 3 && AllHex(v, 0, 3)) {
      f.members.push_back(UpperHex(value));
    } else if (key == "card" && v.size() >= 2) {
      int slot = 0;
      if (!Hex(v[0], slot)) return false;
      std::vector<std::string> rest(v.begin() + 1, v.end());
      if (CardFieldCount(rest) != static_cast<int>(rest.size())) return false;
      f.cards[slot].fields = rest;
    } else if (key == "fault" && (value == "silent" || value == "malformed" || value == "none")) {
      f.fault = value == "none" ? "" : value;
    } else {
      return false;
    }
  }
  return true;
}

bool CAltrivonFrames::IsFrameCommand(const std::string& body) {
  if (body.rfind("T,", 0) != 0) return false;
  const auto f = Split(body, ',');
  return f.size() >= 5 && f[3] != "0";
}

bool CAltrivonFrames::HeldCRC(int id, std::string& crc) const {
  const auto it = m_frames.find(id);
  if (it == m_frames.end() || it->second.held.empty()) return false;
  crc = it->second.held;
  return true;
}

std::vector<int> CAltrivonFrames::FrameIds() const {
  std::vector<int> ids;
  for (const auto& [id, f] : m_frames) ids.push_back(id);
  return ids;
}

std::string CAltrivonFrames::ComputedCRC(const Frame& f) {
  // A stored text's characters: its wire fields are the length, then the
  // text (which may hold commas).
  auto text = [&f](int command) {
    const auto v = f.values.find(Key(0, command, ""));
    if (v == f.values.end()) return std::string();
    const std::size_t comma = v->second.find(',');
    return comma == std::string::npos ? std::string() : v->second.substr(comma + 1);
  };
  int type = 0;
  const auto t = f.values.find(Key(0, 0x07, ""));
  if (t != f.values.end()) Hex(t->second, type);
  CCrc16 stamp;
  stamp.UpdateDword(static_cast<std::uint32_t>(type));
  for (int command : {0x08, 0x09, 0x0A}) {
    const std::string s = text(command);
    stamp.UpdateBuffer(s.data(), s.size());
  }
  CCrc16 crc;
  crc.UpdateDword(stamp.GetValue() & 0xFFFF);
  for (unsigned w : f.rest) crc.UpdateDword(w);
  return X(static_cast<int>(crc.GetValue() & 0xFFFF));
}

void CAltrivonFrames::Answer(const Frame& f, std::string line, std::vector<std::string>& replies) {
  if (f.fault == "silent") return;
  replies.push_back(f.fault == "malformed" ? Malformed(line) : line);
}

bool CAltrivonFrames::HardwareValues(const Frame& f, int command, const std::vector<std::string>& keys,
                                     std::string& values) {
  int k0 = 0, k1 = 0;
  if (!keys.empty()) Hex(keys[0], k0);
  if (keys.size() > 1) Hex(keys[1], k1);
  const auto card = f.cards.find(k0);
  const std::vector<std::string>* c = card == f.cards.end() ? nullptr : &card->second.fields;
  auto field = [&](size_t i) { return c ? UpperHex((*c)[i]) : std::string("0"); };
  auto text = [](const std::string& t) { return Text(t); };
  // A text of the first card whose field at index i equals the key.
  auto describe = [&](size_t i, size_t t) {
    for (const auto& [slot, cd] : f.cards) {
      int v = 0;
      if (Hex(cd.fields[i], v) && v == k0) return Text(cd.fields[t]);
    }
    return Text("");
  };
  const size_t n = keys.size();
  switch (command) {
    case 0x0B: case 0x0C: case 0x26: case 0x27: case 0x2D: case 0x32:
      if (n != 1) return false;
      values = "0";
      return true;
    case 0x2E: case 0x33:
      if (n != 2) return false;
      values = "0";
      return true;
    case 0x17: {
      if (n != 0) return false;
      int count = f.cards.empty() ? 0 : f.cards.rbegin()->first + 1;
      if (!f.slots.empty()) Hex(f.slots, count);
      values = X(count);
      return true;
    }
    case 0x18: if (n != 1) return false; values = field(0) + "," + field(1); return true;
    case 0x19: if (n != 1) return false; values = describe(0, 2); return true;
    case 0x1A: if (n != 1) return false; values = field(3) + "," + field(4); return true;
    case 0x1B: if (n != 1) return false; values = describe(3, 5); return true;
    case 0x1C:
      if (n != 1) return false;
      values = field(6) + "," + field(7) + "," + field(8) + "," + field(9);
      return true;
    case 0x1D: if (n != 1) return false; values = describe(6, 10); return true;
    case 0x1E: if (n != 1) return false; values = describe(8, 11); return true;
    case 0x1F: if (n != 1) return false; values = field(12); return true;
    case 0x20: if (n != 1) return false; values = field(13) + "," + field(14); return true;
    case 0x21: if (n != 1) return false; values = field(15); return true;
    case 0x22: case 0x23: {
      if (n != 2) return false;
      int count = 0;
      if (c) Hex((*c)[15], count);
      if (k1 >= count) {
        values = command == 0x22 ? "0,0" : text("");
      } else {
        const size_t at = 16 + 3 * static_cast<size_t>(k1);
        values = command == 0x22 ? UpperHex((*c)[at]) + "," + UpperHex((*c)[at + 1]) : text((*c)[at + 2]);
      }
      return true;
    }
    case 0x3D: {
      if (n != 1) return false;
      if (!c) {
        values = "0,1C,1C";
      } else {
        const size_t at = c->size() - 3;
        values = UpperHex((*c)[at]) + "," + UpperHex((*c)[at + 1]) + "," + UpperHex((*c)[at + 2]);
      }
      return true;
    }
    case 0x24: if (n != 0) return false; values = f.fw.empty() ? "0" : "1"; return true;
    case 0x25: {
      if (n != 1) return false;
      int fw = 0;
      if (k0 != 0 || !Hex(f.fw.empty() ? "0" : f.fw, fw) || f.fw.empty())
        values = "0,0,0,0,0,0,0,0";
      else
        values = "1,1,1,0," + X(fw >> 8) + "," + X(fw & 0xFF) + ",0,0";
      return true;
    }
    case 0x28: if (n != 1) return false; values = text(""); return true;
    case 0x30: if (n != 0) return false; values = f.computed ? ComputedCRC(f) : f.crc48; return true;
    case 0x31: if (n != 0) return false; values = "0"; return true;
    case 0x34: if (n != 1) return false; values = f.crc[0]; return true;
    case 0x35: if (n != 0) return false; values = f.crc[1]; return true;
    case 0x36: if (n != 0) return false; values = f.crc[2]; return true;
    default:
      return false;
  }
}

void CAltrivonFrames::Handle(const std::string& body, std::vector<std::string>& replies, std::string& verdict) {
  auto f = Split(body, ',');
  int ea = 0, id = 0, n = 0;
  // "T", ea, id, n, ":" or "?", fields..., "" (the final comma)
  if (f.size() < 6 || !f.back().empty() || !Hex(f[1], ea) || !Hex(f[2], id) || !Hex(f[3], n) ||
      (f[4] != ":" && f[4] != "?")) {
    verdict = "altrivon malformed";
    return;
  }
  f.pop_back();
  const bool set = f[4] == ":";
  const std::string head = "T," + X(ea) + "," + X(id) + "," + X(n) + ",!,";
  if (set && n == 0x3A) {
    verdict = f.size() == 5 && id == 0xFFFF ? "altrivon set FFFF,3A" : "altrivon malformed";
    return;
  }
  auto it = m_frames.find(id);
  if (it == m_frames.end()) {
    verdict = "altrivon no frame " + X(id);
    return;
  }
  Frame& fr = it->second;
  verdict = std::string("altrivon ") + (set ? "set " : "query ") + X(id) + "," + X(n);
  if (set) {
    if (n == 1 || n == 4 || n == 5 || n == 6) {
      if (f.size() != 5) {
        verdict = "altrivon malformed";
        return;
      }
      if (n == 1 && fr.begin != "silent")
        Answer(fr, fr.begin == "0" ? "T," + X(ea) + "," + X(id) + ",2,!,1,0," : head + "0," + fr.begin + ",",
               replies);
      return;
    }
    if (n == 3) {
      int crc = 0;
      if (f.size() != 6 || !Hex(f[5], crc) || crc > 0xFFFF) {
        verdict = "altrivon malformed";
        return;
      }
      if (!fr.computed) fr.crc48 = X(crc);
      fr.held = X(crc);
      return;
    }
    if (n == 0x80) {
      if (f.size() != 7 || f[5] != "3" || !f[6].empty()) verdict = "altrivon malformed";
      return;
    }
    const StoredCommand* sc = FindStored(n);
    const size_t keysEnd = 5 + (sc ? static_cast<size_t>(sc->keys) : 0);
    if (!sc || f.size() < keysEnd || !AllHex(f, 5, keysEnd) || !ValuesFit(f, keysEnd, f.size(), sc->values)) {
      verdict = "altrivon malformed";
      return;
    }
    const size_t keysFrom = sc->set ? 6 : 5;
    fr.values[Key(0, n, UpperHex(Join(f, keysFrom, keysEnd)))] = Join(f, keysEnd, f.size());
    return;
  }
  if (!AllHex(f, 5, f.size())) {
    verdict = "altrivon malformed";
    return;
  }
  std::vector<std::string> keys;
  for (size_t i = 5; i < f.size(); ++i) keys.push_back(UpperHex(f[i]));
  const std::string echo = Join(keys, 0, keys.size());
  if (n == 0x80 || n == 0x81) {
    if (keys.size() != 1 || keys[0] != "3") {
      verdict = "altrivon malformed";
      return;
    }
    if (n == 0x80) {
      Answer(fr, head + "3," + (fr.system.empty() ? std::string(",0,0,0") : fr.system) + ",", replies);
      return;
    }
    Answer(fr, head + "3,1," + (fr.header.empty() ? std::string("0,0,0,0,0,0,0") : fr.header) + ",", replies);
    for (const std::string& m : fr.members) Answer(fr, head + "3,2," + m + ",", replies);
    return;
  }
  const StoredCommand* sc = FindStored(n);
  if (sc) {
    int setNo = 0;
    if (keys.size() != static_cast<size_t>(sc->keys) || (sc->set && (!Hex(keys[0], setNo) || setNo > 1))) {
      verdict = "altrivon malformed";
      return;
    }
    const std::string rest = Join(keys, sc->set ? 1 : 0, keys.size());
    auto v = fr.values.find(Key(setNo, n, rest));
    std::string values;
    if (v != fr.values.end())
      values = v->second;
    else if (n == 0x07 && !fr.size.empty())
      values = fr.size;
    else
      values = ZeroValues(sc->values);
    Answer(fr, head + echo + "," + values + ",", replies);
    return;
  }
  std::string values;
  if (!HardwareValues(fr, n, keys, values)) {
    verdict = "altrivon malformed";
    return;
  }
  Answer(fr, head + (echo.empty() ? "" : echo + ",") + values + ",", replies);
}

}  // namespace routersim
