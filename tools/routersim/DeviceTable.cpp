#include "tools/routersim/DeviceTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/routersim/TextFields.h"

namespace routersim {
namespace {

// The hexadecimal fields of a key, upper-cased as the devices send them.
std::string Upper(const std::string& text) {
  std::string out;
  for (char c : text) out += static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
  return out;
}

}  // namespace

bool CDeviceTable::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!AddLine(line)) {
      error = path + ":" + std::to_string(n) + ": bad device line";
      return false;
    }
  }
  return true;
}

bool CDeviceTable::AddLine(std::string_view text) {
  std::string line(text);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (line.empty() || line[0] == '#') return true;
  std::istringstream in(line);
  std::string word, idText;
  in >> word;
  if (CMorvessaFrames::IsFrameLine(word)) return m_morvessa.AddLine(line);
  if (CStravelFrames::IsFrameLine(word)) return m_stravel.AddLine(line);
  if (CAltrivonFrames::IsFrameLine(word)) return m_altrivon.AddLine(line);
  if (word == "caret") {
    std::string a, b;
    if (!(in >> a >> b) || !Hex(a, m_caret[0]) || !Hex(b, m_caret[1])) return false;
    m_haveCaret = true;
    return true;
  }
  if (word == "slot") {
    std::string s;
    int slot = 0;
    if (!(in >> s) || !Hex(s, slot) || slot > 15) return false;
    std::vector<std::string> v;
    for (std::string f; in >> f;) v.push_back(f);
    Slot sl;
    if (v.size() == 1 && v[0] == "empty") {
      m_slots[slot] = sl;
      return true;
    }
    if (v.size() != 5 || !Hex(v[0], sl.firstOut) || !Hex(v[1], sl.outputs) || !Hex(v[2], sl.firstIn) ||
        !Hex(v[3], sl.inputs))
      return false;
    if (v[4] == "-")
      sl.frame = -1;
    else if (!Hex(v[4], sl.frame))
      return false;
    sl.empty = false;
    m_slots[slot] = sl;
    return true;
  }
  if (word != "device" && word != "device+") return false;
  int id = 0;
  if (!(in >> idText) || !Hex(idText, id)) return false;
  Device* d = nullptr;
  if (word == "device")
    for (Device& e : m_devices)
      if (e.id == id) {
        d = &e;
        break;
      }
  if (!d) {
    m_devices.push_back(Device{});
    d = &m_devices.back();
    d->id = id;
  }
  for (std::string kv; in >> kv;) {
    const std::size_t eq = kv.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    d->keys[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  return true;
}

void CDeviceTable::Answer(const Device& d, std::string line, std::vector<std::string>& replies) const {
  const std::string fault = d.Key("fault");
  if (fault == "silent" || fault == "refuse") return;
  replies.push_back(fault == "malformed" ? Malformed(line) : line);
}

std::string CDeviceTable::FaultOf(int id) const {
  for (const Device& d : m_devices)
    if (d.id == id) return d.Key("fault");
  return std::string();
}

void CDeviceTable::ApplyFault(const std::string& fault, const std::string& body, std::vector<std::string>& replies,
                              std::size_t from, std::vector<CMorvessaFrames::Later>* later) {
  if (fault.empty() || fault == "none" || from > replies.size()) return;
  if (fault == "malformed") {
    for (std::size_t i = from; i < replies.size(); ++i) replies[i] = Malformed(replies[i]);
    if (later)
      for (CMorvessaFrames::Later& l : *later) l.text = Malformed(l.text);
    return;
  }
  if (fault != "silent" && fault != "refuse") return;
  std::vector<std::string> refusal;
  if (fault == "refuse") {
    // "J:<ea>,<id>,?,<op>,...": a command with a status is refused.
    const auto f = body.rfind("J:", 0) == 0 ? Split(body.substr(2), ',') : std::vector<std::string>();
    int op = -1;
    if (f.size() >= 5 && f[2] == "?" && Hex(f[3], op)) {
      const std::string head = "J:" + f[0] + "," + f[1] + ",!,";
      if ((op == 9 || op == 0xA) && f.size() == 5)
        refusal.push_back(head + X(op) + ",0");
      else if (op == 3 && f.size() == 7)
        refusal.push_back(head + "3," + f[4] + "," + f[5] + ",0");
      else if (op == 2 && f.size() >= 7)
        refusal.push_back(head + "2," + f[4] + ",0," + f[5]);
    }
    // "T,<ea>,<id>,1,:,": the start of an Altrivon frame's configuration.
    const auto t = body.rfind("T,", 0) == 0 ? Split(body.substr(2), ',') : std::vector<std::string>();
    if (t.size() == 5 && t[2] == "1" && t[3] == ":") refusal.push_back("T," + t[0] + "," + t[1] + ",1,!,0,1,");
  }
  replies.erase(replies.begin() + static_cast<std::ptrdiff_t>(from), replies.end());
  replies.insert(replies.end(), refusal.begin(), refusal.end());
  if (later) later->clear();
}

// The frame a family's line addresses: "J:<ea>,<id>,…", "T,<ea>,<id>,…",
// "E:g,<ea>,<id>,…" and "E?g,…", "I?V,B:<id>,…"; -1 for another line.
static int AddressedFrame(const std::string& body) {
  std::vector<std::string> f;
  std::size_t at = 1;
  if (body.rfind("J:", 0) == 0 || body.rfind("T,", 0) == 0) {
    f = Split(body.substr(2), ',');
  } else if (body.rfind("E:g,", 0) == 0 || body.rfind("E?g,", 0) == 0) {
    f = Split(body.substr(4), ',');
  } else if (body.rfind("I?V,B:", 0) == 0) {
    f = Split(body.substr(6), ',');
    at = 0;
  }
  int id = -1;
  if (f.size() <= at || !Hex(f[at], id)) return -1;
  return id;
}

bool CDeviceTable::Handle(const std::string& body, std::vector<std::string>& replies, std::string& verdict) {
  const auto stravelKeys = [this](int id) -> const std::map<std::string, std::string>* {
    for (const Device& d : m_devices)
      if (d.id == id && d.Key("family") == "stravel") return &d.keys;
    return nullptr;
  };
  const std::size_t before = replies.size();
  if (m_stravel.Handle(body, stravelKeys, replies, verdict)) {
    std::vector<CMorvessaFrames::Later> later = m_stravel.TakeLater();
    const std::string fault = FaultOf(AddressedFrame(body));
    ApplyFault(fault, body, replies, before, &later);
    if (!fault.empty() && fault != "none") verdict += " (" + fault + ")";
    for (auto& l : later) m_later.push_back(std::move(l));
    return true;
  }
  if (body == "I?T" || body.rfind("I?T,", 0) == 0 || body.rfind("I?V,", 0) == 0) {
    const bool all = body == "I?T";
    const bool versions = body[2] == 'V';
    int first = 0, last = 0xFFFF;
    std::string only;
    if (!all) {
      // "I?T,B:<first>,E:<last>" and "I?V,B:<first>,E:<last>": the devices
      // of that range answer (the editor asks one address at a time); a
      // version query may name the type that answers ("T:10F", a Stravel
      // frame's).
      const auto f = Split(body.substr(4), ',');
      const bool typed = versions && f.size() == 3 && f[2].rfind("T:", 0) == 0 && f[2].size() > 2;
      if ((f.size() != 2 && !typed) || f[0].rfind("B:", 0) != 0 || f[1].rfind("E:", 0) != 0 ||
          !Hex(f[0].substr(2), first) || !Hex(f[1].substr(2), last))
        return false;
      if (typed) {
        int word = 0;
        if (!Hex(f[2].substr(2), word)) return false;
        only = X(word);
      }
    }
    verdict = versions ? "device versions" : "device types";
    for (const Device& d : m_devices) {
      if (d.Key("type").empty() || d.id < first || d.id > last) continue;
      const std::string type = Upper(d.Key("type"));
      int word = 0;
      if (!only.empty() && (!Hex(type, word) || X(word) != only)) continue;
      if (versions) {
        const auto v = Split(d.Key("versions"), ',');
        if (v.size() != 2) continue;
        // A typed query is answered with the type as it named it.
        Answer(d, "I!V," + X(d.id) + "," + (only.empty() ? type : only) + ",0," + Upper(v[0]) + ",0," + Upper(v[1]),
               replies);
      } else {
        std::string line = "I!T," + X(d.id) + "," + type;
        if (!d.Key("long").empty()) line += "," + Upper(d.Key("long"));
        Answer(d, line, replies);
      }
    }
    return true;
  }
  if (CAltrivonFrames::IsFrameCommand(body)) {
    m_altrivon.Handle(body, replies, verdict);
    const std::string fault = FaultOf(AddressedFrame(body));
    ApplyFault(fault, body, replies, before, nullptr);
    if (!fault.empty() && fault != "none") verdict += " (" + fault + ")";
    return true;
  }
  if (body.rfind("T,", 0) == 0) {
    // "T,<ea>,<id>,0,?,"
    const auto f = Split(body.substr(2), ',');
    int ea = 0, id = 0;
    if (f.size() != 5 || f[2] != "0" || f[3] != "?" || !f[4].empty() || !Hex(f[0], ea) || !Hex(f[1], id))
      return false;
    verdict = "device threads";
    for (const Device& d : m_devices) {
      const auto v = Split(d.Key("frame"), ',');
      if (v.size() != 5 || (id != 0xFFFF && d.id != id)) continue;
      std::string line = "T," + X(ea) + "," + X(d.id) + ",0,!";
      std::string held;
      const bool bHeld = m_altrivon.HeldCRC(d.id, held);
      for (size_t i = 0; i < v.size(); ++i) line += "," + (i == 4 && bHeld ? held : Upper(v[i]));
      Answer(d, line + ",0,", replies);
    }
    return true;
  }
  if (body.rfind("M?", 0) == 0) {
    // "M?<id>,?,"
    const auto f = Split(body.substr(2), ',');
    int id = 0;
    if (f.size() != 3 || f[1] != "?" || !f[2].empty() || !Hex(f[0], id)) return false;
    verdict = "device panels";
    for (const Device& d : m_devices) {
      const std::string panel = d.Key("panel");
      if (panel.empty() || (id != 0xFFFF && d.id != id)) continue;
      Answer(d, "MI" + X(d.id) + "," + Upper(panel), replies);
    }
    return true;
  }
  if (body.rfind("F?", 0) == 0) {
    // "F?<s>", one hexadecimal digit.
    int slot = 0;
    if (body.size() != 3 || !Hex(body.substr(2), slot)) return false;
    verdict = "device slot";
    auto it = m_slots.find(slot);
    if (it == m_slots.end()) return true;
    const Slot& s = it->second;
    if (s.empty) {
      replies.push_back("F:" + X(slot) + ",,");
      return true;
    }
    const int d = s.inputs - 1, c = s.outputs - 1, b = s.firstIn + d, a = s.firstOut + c;
    std::string line = "F:" + X(slot) + "," + X(a) + "," + X(b) + "," + X(c) + "," + X(d) + ",";
    if (s.frame >= 0) line += "I" + X(s.frame) + ",";
    replies.push_back(line);
    return true;
  }
  if (body == "^") {
    verdict = "device caret";
    if (m_haveCaret) replies.push_back("J^" + X(m_caret[0]) + "," + X(m_caret[1]));
    return true;
  }
  if (body.rfind("J:", 0) == 0) return HandleJ(body, replies, verdict);
  if (CMorvessaFrames::IsFrameCommand(body)) {
    // A frame at fault still keeps what it is sent.
    std::string fault;
    std::vector<std::string> answers;
    std::vector<CMorvessaFrames::Later> later;
    m_morvessa.Handle(
        body,
        [this, &fault](int id, int& autotimeMs) {
          const Device* d = FindMorvessa(id);
          if (!d) return false;
          autotimeMs = std::max(0, std::atoi(d->Key("autotime").c_str()));
          fault = d->Key("fault");
          return true;
        },
        answers, later, verdict);
    ApplyFault(fault, body, answers, 0, &later);
    if (!fault.empty() && fault != "none") verdict += " (" + fault + ")";
    replies.insert(replies.end(), answers.begin(), answers.end());
    m_later.insert(m_later.end(), later.begin(), later.end());
    return true;
  }
  return false;
}

namespace {

// Whether a "J:" line has the exact form of its operation (the fields
// after "J:<ea>,<id>,?,<op>"):
//   4                        the FTP login query, nothing more
//   2,F                      the network settings query
//   2,<11/12/14>,<text>,[<port>,]   setting an address (a final comma)
//   <9/A>,1                  setting or clearing the flag
//   3,<op>,<bits>,<name>     a file operation
//   0,3,AA                   the reboot
//   0,4,0                    a Morvessa frame's readiness question
//   1,0,1                    a Morvessa frame's hardware file
//   D                        the web-user question
bool IsJForm(const std::vector<std::string>& f, int op) {
  int v = 0;
  switch (op) {
    case 4: return f.size() == 4;
    case 2:
      if (f.size() == 5) return Hex(f[4], v) && v == 0xF;
      if (f.size() != 7 && f.size() != 8) return false;
      if (!Hex(f[4], v) || (v != 0x11 && v != 0x12 && v != 0x14) || f[5].empty() || !f.back().empty()) return false;
      return f.size() == 7 || Hex(f[6], v);
    case 9:
    case 10: return f.size() == 5 && f[4] == "1";
    case 3: return f.size() == 7 && Hex(f[4], v) && Hex(f[5], v) && !f[6].empty();
    case 0: return f.size() == 6 && ((f[4] == "3" && f[5] == "AA") || (f[4] == "4" && f[5] == "0"));
    case 1: return f.size() == 6 && f[4] == "0" && f[5] == "1";
    case 0xD: return f.size() == 4;
    default: return false;
  }
}

}  // namespace

bool CDeviceTable::HandleJ(const std::string& body, std::vector<std::string>& replies, std::string& verdict) {
  const auto f = Split(body.substr(2), ',');
  int ea = 0, id = 0, op = 0;
  if (f.size() < 4 || f[2] != "?" || !Hex(f[0], ea) || !Hex(f[1], id) || !Hex(f[3], op)) return false;
  // A line of another form is none a device reads: no answer.
  if (!IsJForm(f, op)) return false;
  const std::string head = "J:" + X(ea) + "," + X(id) + ",!,";
  Device* dev = nullptr;
  for (Device& d : m_devices)
    if (TakesJAt(d, id)) {
      dev = &d;
      break;
    }
  if (op == 0 && f[4] == "3") {
    verdict = "reboot " + X(id);
    return true;
  }
  verdict = "device J " + X(op);
  if (!dev) return true;
  const bool refuse = dev->Key("fault") == "refuse";
  switch (op) {
    case 4: {
      const auto v = Split(dev->Key("ftp"), ',');
      if (v.size() == 2) Answer(*dev, head + "4," + v[0] + "," + v[1], replies);
      return true;
    }
    case 2: {
      if (f.size() == 5) {
        const auto v = Split(dev->Key("net"), ',');
        if (v.size() != 3) return true;
        Answer(*dev, head + "2,1," + v[0], replies);
        Answer(*dev, head + "2,2," + v[1], replies);
        Answer(*dev, head + "2,4," + v[2], replies);
        return true;
      }
      int param = 0;
      Hex(f[4], param);
      if (refuse) {
        replies.push_back(head + "2," + X(param) + ",0," + f[5]);
        return true;
      }
      std::string line = head + "2," + X(param) + ",1," + f[5];
      if (f.size() == 8) line += "," + f[6];
      Answer(*dev, line, replies);
      // A device keeps an address it took for itself (no port named): the
      // next settings query reports it.
      if (f.size() == 7 && dev->Key("fault") != "silent") {
        auto net = Split(dev->Key("net"), ',');
        if (net.size() == 3) {
          net[param == 0x11 ? 0 : param == 0x12 ? 1 : 2] = f[5];
          dev->keys["net"] = net[0] + "," + net[1] + "," + net[2];
        }
      }
      return true;
    }
    case 9:
    case 10: {
      const bool accept = dev->Key("flag") != "refuse" && !refuse;
      if (dev->Key("fault") == "silent") return true;
      replies.push_back(head + X(op) + (accept ? ",1" : ",0"));
      return true;
    }
    case 0: {
      // The readiness question "0,4,0".
      if (f.size() != 6 || f[4] != "4" || f[5] != "0") return true;
      const std::string ready = dev->Key("ready");
      Answer(*dev, head + "0,4," + (ready == "refuse" ? "1" : ready == "wrong" ? "5" : "0"), replies);
      return true;
    }
    case 1: {
      // A Morvessa frame's hardware file "1,0,1".
      if (f.size() != 6 || f[4] != "0" || f[5] != "1" || !FindMorvessa(id)) return true;
      Answer(*dev, head + "1,0," + (dev->Key("hwfile") == "fail" ? "0" : "A"), replies);
      return true;
    }
    case 0xD: {
      const auto v = Split(dev->Key("web"), ',');
      if (f.size() == 4 && v.size() == 2) Answer(*dev, head + "D," + v[0] + "," + v[1], replies);
      return true;
    }
    case 3: {
      const std::string state = dev->Key("file").empty() ? "1" : dev->Key("file");
      if (refuse) {
        replies.push_back(head + "3," + f[4] + "," + f[5] + ",0");
        return true;
      }
      Answer(*dev, head + "3," + f[4] + "," + f[5] + "," + state, replies);
      return true;
    }
    default:
      return true;
  }
}

std::vector<CMorvessaFrames::Later> CDeviceTable::TakeLater() {
  std::vector<CMorvessaFrames::Later> out;
  out.swap(m_later);
  return out;
}

const CDeviceTable::Device* CDeviceTable::FindMorvessa(int id) const {
  for (const Device& d : m_devices)
    if (d.id == id && d.Key("family") == "morvessa") return &d;
  return nullptr;
}

std::vector<int> CDeviceTable::MorvessaFrameIds() const {
  std::vector<int> ids;
  for (const Device& d : m_devices)
    if (d.Key("family") == "morvessa") ids.push_back(d.id);
  return ids;
}

std::vector<int> CDeviceTable::StravelFrameIds() const {
  std::vector<int> ids;
  for (const Device& d : m_devices)
    if (d.Key("family") == "stravel") ids.push_back(d.id);
  return ids;
}

const std::vector<std::string>& CDeviceTable::MorvessaFolders() {
  static const std::vector<std::string> folders = {
      "devfs:",
      "sfs:",
      "devfs:/sys",
      "devfs:/apache/conf",
      "devfs:/apache/htdocs/16x16pan",
      "devfs:/apache/htdocs/32x32pan",
      "devfs:/apache/htdocs/indexpan",
  };
  return folders;
}

bool CDeviceTable::TakesJAt(const Device& d, int id) {
  return d.Key("oldide") == "1" ? id == d.id + 128 : id == d.id;
}

const std::map<std::string, std::string>* CDeviceTable::FindPanel(int id) const {
  for (const Device& d : m_devices)
    if (d.id == id && !d.Key("panel").empty()) return &d.keys;
  return nullptr;
}

void CDeviceTable::KeepPanelCrc(int id, const std::string& crc) {
  for (Device& d : m_devices) {
    if (d.id != id || d.Key("panel").empty()) continue;
    auto fields = Split(d.Key("panel"), ',');
    if (fields.size() < 7) return;
    fields[4] = crc;
    std::string panel;
    for (std::size_t i = 0; i < fields.size(); ++i) panel += (i ? "," : "") + fields[i];
    d.keys["panel"] = panel;
    return;
  }
}

bool CDeviceTable::HasPanels() const {
  for (const Device& d : m_devices)
    if (!d.Key("panel").empty()) return true;
  return false;
}

int CDeviceTable::PanelReachedByJ(int id) const {
  for (const Device& d : m_devices)
    if (!d.Key("panel").empty() && TakesJAt(d, id)) return d.id;
  return -1;
}

}  // namespace routersim
