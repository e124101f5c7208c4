/*
 * Text-protocol answers for simulated frames: a body is recognised by its prefix, split at commas,
 * checked field by field, and turned into reply lines plus one verdict for the log. Configuration
 * arrives by two ways: per-frame keys looked up through the caller's function at the moment of a
 * request, and port or parameter lines stored beforehand by AddLine. A false result leaves the
 * body to the caller, while true with no replies means it was recognised and deliberately met with
 * silence. Refusal and failure counters and parameter values last as long as the object, so the
 * same request can be answered differently the next time.
 */
#include "tools/routersim/StravelFrames.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tools/routersim/TextFields.h"

namespace routersim {
namespace {

// A missing key and a key with an empty value look the same to callers; both give an empty string.
std::string KeyOf(const std::map<std::string, std::string>& keys, const std::string& key) {
  auto it = keys.find(key);
  return it == keys.end() ? std::string() : it->second;
}

// "<major>.<minor>" (decimal) as the version word.
int VersionWord(const std::string& text) {
  // "2.17" gives 2 * 256 + 17 = 529, sent in hexadecimal as 211. A missing or non-numeric part
  // counts as 0, and each part keeps its low 8 bits, so 256 wraps to 0.
  const auto v = Split(text, '.');
  const int major = v.empty() ? 0 : std::atoi(v[0].c_str());
  const int minor = v.size() < 2 ? 0 : std::atoi(v[1].c_str());
  return (major & 0xFF) * 256 + (minor & 0xFF);
}

// The number of refusals of "access=refuse:<n>" (0 for grant).
int Refusals(const std::string& access) {
  // The count is read as hexadecimal: "refuse:10" refuses sixteen requests. A count that does not
  // parse refuses none.
  if (access.rfind("refuse:", 0) != 0) return 0;
  int n = 0;
  return Hex(access.substr(7), n) ? n : 0;
}

}  // namespace

const std::vector<std::string>& CStravelFrames::Folders() {
  static const std::vector<std::string> folders = {"vflash:", "ramfs2:", "ramfs2:TAR"};
  return folders;
}

// A line that does not start with "param " is read as a port line without a check of its first
// word, so callers filter with IsFrameLine first. A later line for the same port or parameter
// replaces the earlier one.
bool CStravelFrames::AddLine(const std::string& line) {
  std::istringstream in(line);
  if (line.rfind("param ", 0) == 0) {
    std::string word, text[6], rest;
    int n[5] = {0, 0, 0, 0, 0};
    // The extra read must fail: a seventh word after the keyword makes the line malformed, so a
    // value cannot contain spaces.
    if (!(in >> word >> text[0] >> text[1] >> text[2] >> text[3] >> text[4] >> text[5]) || (in >> rest)) return false;
    for (int i = 0; i < 5; ++i)
      if (!Hex(text[i], n[i])) return false;
    int value = 0;
    // Parsed just to check it; the text itself is stored, so a query returns the value as it was
    // spelled.
    if (!Hex(text[5], value)) return false;
    m_frames[n[0]].params[std::make_tuple(n[1], n[2], n[3], n[4])] = text[5];
    return true;
  }
  std::string word, frameText, portText, values;
  int frame = 0, port = 0;
  if (!(in >> word >> frameText >> portText >> values) || !Hex(frameText, frame) || !Hex(portText, port))
    return false;
  const auto v = Split(values, ',');
  Port p;
  if (v.size() != 5 || !Hex(v[4], p.id)) return false;
  p.address = v[0];
  p.gateway = v[1];
  p.mask = v[2];
  p.mac = v[3];
  m_ports[{frame, port}] = p;
  return true;
}

bool CStravelFrames::Handle(const std::string& body, const FrameKeys& keys, std::vector<std::string>& replies,
                            std::string& verdict) {
  if (body.rfind("I?V,", 0) == 0) return HandleVersion(body, keys, replies, verdict);
  if (body.rfind("J:", 0) == 0) return HandleJ(body, keys, replies, verdict);
  if (body.rfind("E:g,", 0) == 0 || body.rfind("E?g,", 0) == 0) return HandleE(body, keys, replies, verdict);
  return false;
}

bool CStravelFrames::HandleVersion(const std::string& body, const FrameKeys& keys, std::vector<std::string>& replies,
                                   std::string& verdict) {
  // "I?V,B:f,E:f,T:10F"
  const auto f = Split(body.substr(4), ',');
  int first = 0, last = 0;
  // The same frame number must stand in both the B and the E field; a range such as B:1,E:2 is not
  // taken.
  if (f.size() != 3 || f[0].rfind("B:", 0) != 0 || f[1].rfind("E:", 0) != 0 || f[2] != "T:10F" ||
      !Hex(f[0].substr(2), first) || !Hex(f[1].substr(2), last) || first != last)
    return false;
  const auto* pKeys = keys(first);
  if (pKeys == nullptr) return false;
  verdict = "stravel version";
  replies.push_back("I!V," + X(first) + ",10F,0,0,0," + X(VersionWord(KeyOf(*pKeys, "version"))));
  return true;
}

bool CStravelFrames::HandleJ(const std::string& body, const FrameKeys& keys, std::vector<std::string>& replies,
                             std::string& verdict) {
  // For "J:1,20,?,7,1" the fields are editor 1, frame 20, the "?" of a request, operation 7 and
  // its argument 1.
  const auto f = Split(body.substr(2), ',');
  int ea = 0, id = 0, op = 0;
  if (f.size() < 4 || !Hex(f[0], ea) || !Hex(f[1], id) || !Hex(f[3], op)) return false;
  const auto* pKeys = keys(id);
  if (pKeys == nullptr) return false;
  const std::string head = "J:" + X(ea) + "," + X(id) + ",!,";
  // Lines of other forms are left to the device table's common answers.
  if (f[2] == "!") {
    // Only the firmware upgrade's confirmation "J:a,f,!,C,1" comes this way.
    if (op != 0xC || f.size() != 5 || f[4] != "1") return false;
    verdict = "stravel confirm";
    return true;
  }
  if (f[2] != "?") return false;
  int v = 0;
  switch (op) {
    case 2: {
      // "2,F,0.0.0.0,<i>"
      int port = 0;
      if (f.size() != 7 || !Hex(f[4], v) || v != 0xF || f[5] != "0.0.0.0" || !Hex(f[6], port)) return false;
      verdict = "stravel port " + X(port);
      // An undeclared port is still a recognised request: it is logged and gets no reply.
      auto it = m_ports.find({id, port});
      if (it == m_ports.end()) return true;
      const Port& p = it->second;
      const std::pair<int, std::string> items[] = {{1, p.address}, {2, p.gateway}, {4, p.mask}, {8, p.mac}};
      for (const auto& [kind, text] : items) replies.push_back(head + "2," + X(kind) + ",0," + text + "," + X(p.id));
      return true;
    }
    case 3: {
      // "3,<direction>,<bits>,<name>"
      int direction = 0, bits = 0;
      if (f.size() != 7 || !Hex(f[4], direction) || !Hex(f[5], bits) || f[6].empty() ||
          (direction != 1 && direction != 2))
        return false;
      // The bits must equal 1000 exactly; 1001 in direction 1 is treated as an ordinary
      // notification.
      if (direction == 1 && bits == 0x1000) {
        verdict = "stravel firmware " + f[6];
        const std::string firmware = KeyOf(*pKeys, "firmware");
        // "silent": the frame takes the files and never answers.
        if (firmware == "silent") return true;
        // "fail:<n>": the first n packages fail, the later ones install.
        Frame& frame = m_frames[id];
        int nFailures = 0;
        // The counter moves only for a well-formed "fail:<n>", thanks to the short-circuit. With
        // "fail:2" it reads 0, 1, 2 on successive packages, so two fail and the third installs.
        // Plain "fail" fails them all and leaves the counter alone.
        const bool bFail = firmware == "fail" || (firmware.rfind("fail:", 0) == 0 && Hex(firmware.substr(5), nFailures) &&
                                                  frame.firmwareFailures++ < nFailures);
        replies.push_back(head + "3,1,1000,0");
        replies.push_back(head + "6,1,0,0,0,Erasing");
        replies.push_back(head + "6,1,0,0,4,Programming");
        replies.push_back(head + "3,1,1000," + (bFail ? "2" : "1"));
        return true;
      }
      verdict = "stravel notify " + X(direction) + " " + X(bits) + " " + f[6];
      if (direction == 2) {
        // Copying comes before the reply is queued, so the files are in place when the answer
        // announces them. The copier's result is not looked at: a missing source still gets the
        // success reply. Bits 1D trigger both groups of copies.
        if (m_copy && (bits & 0x1C) != 0) {
          m_copy(id, "prepare/snapshot.xml", "ramfs2:/snapshot.xml");
          m_copy(id, "prepare/HWMatrix.xml", "ramfs2:/HWMatrix.xml");
        }
        if (m_copy && (bits & 0x01) != 0) m_copy(id, "prepare/partitions.xml", "vflash:/partitions.xml");
        replies.push_back(head + "3,2," + X(bits) + ",1");
        return true;
      }
      if (KeyOf(*pKeys, "notify") == "refuse") {
        replies.push_back(head + "3,1,0,2");
      } else {
        replies.push_back(head + "3,1," + X(bits) + ",1");
      }
      return true;
    }
    case 4:
      if (f.size() != 4) return false;
      verdict = "stravel login";
      // Without a key of exactly two comma-separated parts, the request is logged but not
      // answered.
      if (const auto login = Split(KeyOf(*pKeys, "ftp"), ','); login.size() == 2)
        replies.push_back(head + "4," + login[0] + "," + login[1]);
      return true;
    case 5: {
      if (f.size() != 4) return false;
      verdict = "stravel addresses";
      const std::string list = KeyOf(*pKeys, "addresses");
      // The empty list is handled apart from Split so that it counts as no addresses and reaches
      // the "5,0,0," reply below.
      const auto addresses = list.empty() ? std::vector<std::string>() : Split(list, ';');
      // Unlike the protocol's numbers this one is decimal; a missing, negative or non-numeric gap
      // becomes 0, which sends the whole list at once.
      const int nGap = std::max(0, std::atoi(KeyOf(*pKeys, "addressgap").c_str()));
      for (std::size_t i = 0; i < addresses.size(); ++i) {
        const std::string line = head + "5," + X(static_cast<int>(addresses.size())) + ",0," + addresses[i];
        if (i == 0 || nGap == 0) {
          replies.push_back(line);
        } else {
          // Delays are measured from the request, not from the previous line: with a gap of 200,
          // three addresses go out at 0, 200 and 400. These lines stay in m_later until TakeLater,
          // so it has to be called after each Handle.
          m_later.push_back(CMorvessaFrames::Later{line, static_cast<int>(i) * nGap});
        }
      }
      if (addresses.empty()) replies.push_back(head + "5,0,0,");
      return true;
    }
    case 7:
      if (f.size() != 5 || f[4] != "1") return false;
      verdict = "stravel abort";
      replies.push_back(head + "7,1");
      return true;
    case 9:
    case 0xA: {
      if (f.size() != 5 || (f[4] != "1" && f[4] != "2")) return false;
      Frame& frame = m_frames[id];
      bool granted = true;
      // Operations 9 and A share one refusal count per frame, and only value 1 uses it up; value 2
      // is granted regardless. With "refuse:1", a refused 9 is followed by a granted A.
      if (f[4] == "1" && frame.refusalsGiven < Refusals(KeyOf(*pKeys, "access"))) {
        ++frame.refusalsGiven;
        granted = false;
      }
      verdict = "stravel access " + X(op) + " " + f[4] + (granted ? " granted" : " refused");
      replies.push_back(head + X(op) + (granted ? ",1" : ",0"));
      return true;
    }
    default:
      return false;
  }
}

bool CStravelFrames::HandleE(const std::string& body, const FrameKeys& keys, std::vector<std::string>& replies,
                             std::string& verdict) {
  const bool set = body[1] == ':';
  const auto f = Split(body.substr(4), ',');
  int n[6] = {0, 0, 0, 0, 0, 0};
  // A set has one field more than a query, the value, so a value containing a comma is rejected.
  if (f.size() != (set ? 7u : 6u)) return false;
  for (int i = 0; i < 6; ++i)
    if (!Hex(f[static_cast<std::size_t>(i)], n[i])) return false;
  // Checked before m_frames is indexed, since indexing would create an entry for an unknown frame.
  if (keys(n[1]) == nullptr) return false;
  const std::string place = X(n[2]) + "," + X(n[3]) + "," + X(n[4]) + "," + X(n[5]);
  Frame& frame = m_frames[n[1]];
  const auto key = std::make_tuple(n[2], n[3], n[4], n[5]);
  if (set) {
    verdict = "stravel set " + place + "=" + f[6];
    // Stored as received, without the hexadecimal check that AddLine applies to starting values.
    frame.params[key] = f[6];
    return true;
  }
  verdict = "stravel query " + place;
  auto it = frame.params.find(key);
  // A parameter with no stored value is logged and left unanswered, rather than reported as zero.
  if (it != frame.params.end()) replies.push_back("E!g," + X(n[0]) + "," + X(n[1]) + "," + place + "," + it->second);
  return true;
}

}  // namespace routersim
