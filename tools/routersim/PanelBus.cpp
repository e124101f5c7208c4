/*
 * Plays the panels' side of a download: Handle updates the panel a line concerns and produces
 * replies and a verdict, while Acknowledgement works out the router's receipt for the same body
 * separately. Both depend on m_openId, since an "M:" line carries no panel ID, and on m_lastEa,
 * which lines with an editor number supply for those without. Opening either kind of download
 * closes all panels first, so at most one is open. Control only reads kept lines or queues a line
 * to send.
 */
#include "tools/routersim/PanelBus.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "comms/Dialect.h"
#include "tools/routersim/DeviceTable.h"
#include "tools/routersim/PanelConfigCrc.h"
#include "tools/routersim/TextFields.h"

namespace routersim {
namespace {

std::string Key(const std::map<std::string, std::string>& keys, const std::string& k) {
  auto it = keys.find(k);
  return it == keys.end() ? std::string() : it->second;
}

// "<ea>,<id>," after "MP", "MQ" and "M$", and for "MQ" optionally the CRC
// field "<crc>,": the two numbers and the fields.
bool Head(const std::string& rest, bool bCrcAllowed, int& ea, int& id, std::vector<std::string>& fields) {
  fields = Split(rest, ',');
  int crc = 0;
  // The trailing comma yields an empty last field: "1,5," splits into three fields and "1,5,3A,"
  // into four.
  const bool bPlain = fields.size() == 3;
  const bool bWithCrc = bCrcAllowed && fields.size() == 4 && Hex(fields[2], crc);
  return (bPlain || bWithCrc) && fields.back().empty() && Hex(fields[0], ea) && Hex(fields[1], id);
}

}  // namespace

std::string CPanelBus::Answer(int id, const std::string& crc, const CDeviceTable& devices) const {
  const auto* keys = devices.FindPanel(id);
  if (!keys) return {};
  auto fields = Split(Key(*keys, "panel"), ',');
  // type word, family, firmware, version, crc, number, eighth[, mode]
  if (fields.size() < 7) return {};
  const std::string mode = Key(*keys, "mq");
  int answerId = id;
  std::string answerCrc = crc.empty() ? fields[4] : crc;
  if (mode == "silent") return {};
  // This replaces even a computed CRC. An "id:" value that is not hexadecimal suppresses the
  // answer.
  if (mode.rfind("crc:", 0) == 0) answerCrc = mode.substr(4);
  if (mode.rfind("id:", 0) == 0 && !Hex(mode.substr(3), answerId)) return {};
  fields[4] = answerCrc;
  std::string line = "MI" + X(answerId);
  for (const std::string& f : fields) {
    std::string up;
    // Only a to f are raised, in every field: 3fa becomes 3FA, and letters past f stay as they
    // are.
    for (char c : f) up += static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
    line += "," + up;
  }
  return line;
}

bool CPanelBus::Refuses(const std::vector<std::string>& fields, const CDeviceTable& devices) const {
  const auto* keys = devices.FindPanel(m_openId);
  if (keys == nullptr || fields.size() < 2 || fields[1].empty()) return false;
  return Key(*keys, "nak").find(fields[1][0]) != std::string::npos;
}

void CPanelBus::LcdKey(const std::map<std::string, std::string>* keys, int& credit, std::string& answer) {
  // Set before any return, so a panel without the key gets 32 and no special closing answer;
  // "10,echo" gives 16 and echo.
  credit = 32;
  answer.clear();
  const std::string value = keys ? Key(*keys, "lcd") : std::string();
  if (value.empty()) return;
  const auto fields = Split(value, ',');
  if (!Hex(fields[0], credit)) credit = 32;
  if (fields.size() > 1) answer = fields[1];
}

bool CPanelBus::HandleLcdLine(const std::string& body, Panel& p, int id, const CDeviceTable& devices,
                              std::vector<std::string>& replies) {
  p.lines.push_back(body);
  // Bytes count as signed and the mask keeps 16 bits: with a sum of 0x10, byte 0xE9 adds -23 and
  // leaves 0xFFF9. The whole body is summed, its "M:" included.
  for (char c : body) p.lcdSum = (p.lcdSum + static_cast<unsigned>(static_cast<int>(static_cast<signed char>(c)))) & 0xFFFF;
  int credit = 0;
  std::string answer;
  LcdKey(devices.FindPanel(id), credit, answer);
  // Credit 0 is tested first, so no further credit goes out and lcdSent stays put. With 32, the
  // 32nd line sends one and the count restarts.
  if (credit > 0 && ++p.lcdSent >= credit) {
    p.lcdSent = 0;
    replies.push_back("M#" + X(id) + "," + X(credit) + ",");
  }
  return true;
}

bool CPanelBus::Handle(const std::string& body, CDeviceTable& devices, std::vector<std::string>& replies,
                       std::string& verdict) {
  if (body == "M ?,") {
    m_queried = devices.HasPanels();
    if (!m_queried) return false;
    verdict = "panel query";
    return true;
  }
  // Taken and cleared on each body other than "M ?,", so an "M$" opens an LCD download only as the
  // very next body handled.
  const bool bQueried = m_queried;
  m_queried = false;
  if (body.size() < 2 || body[0] != 'M') return false;
  const char kind = body[1];
  std::vector<std::string> f;
  int ea = 0, id = 0;
  if (kind == 'P') {
    if (!Head(body.substr(2), false, ea, id, f) || !devices.FindPanel(id)) return false;
    m_lastEa = ea;
    for (auto& [pid, p] : m_panels) p.open = false;
    Panel& p = m_panels[id];
    p.open = true;
    p.lines.clear();
    m_openId = id;
    verdict = "panel program " + X(id);
    return true;
  }
  if (kind == ':') {
    const auto fields = Split(body.substr(2), ',');
    if (fields.empty() || !Hex(fields[0], ea)) return false;
    // Noted even when no panel is open or the line is refused, as later acknowledgements without
    // an editor number use it.
    m_lastEa = ea;
    auto it = m_panels.find(m_openId);
    if (it == m_panels.end() || !it->second.open) {
      verdict = "panel line: no panel open";
      return true;
    }
    // Comes ahead of both ways of keeping a line, so a refused one enters neither the CRC nor the
    // LCD sum and credit.
    if (Refuses(fields, devices)) {
      verdict = "panel line refused " + X(m_openId);
      return true;
    }
    verdict = "panel line " + X(m_openId);
    if (it->second.lcd) return HandleLcdLine(body, it->second, m_openId, devices, replies);
    it->second.lines.push_back(body);
    return true;
  }
  if (kind == 'Q' || kind == '$') {
    if (!Head(body.substr(2), kind == 'Q', ea, id, f) || !devices.FindPanel(id)) return false;
    m_lastEa = ea;
    if (kind == '$' && bQueried) {
      for (auto& [pid, p] : m_panels) p.open = false;
      Panel& p = m_panels[id];
      // A fresh Panel drops the lines, count and sum left from an earlier download.
      p = Panel();
      p.open = p.lcd = true;
      m_openId = id;
      int credit = 0;
      std::string answer;
      LcdKey(devices.FindPanel(id), credit, answer);
      replies.push_back("M#" + X(id) + "," + X(credit) + ",");
      verdict = "panel LCD download " + X(id);
      return true;
    }
    auto it = m_panels.find(id);
    if (kind == 'Q' && it != m_panels.end() && it->second.lcd) {
      Panel& p = it->second;
      // With lcd cleared, a later "MQ" takes the configuration path below. A silent panel is
      // closed all the same.
      p.open = p.lcd = false;
      if (m_openId == id) m_openId = -1;
      int credit = 0, sent = 0;
      std::string answer;
      LcdKey(devices.FindPanel(id), credit, answer);
      if (f.size() == 4) Hex(f[2], sent);
      verdict = "panel LCD close " + X(id) + " sum " + X(static_cast<int>(p.lcdSum)) + " sent " + X(sent);
      if (answer == "silent") return true;
      std::string value = X(static_cast<int>(p.lcdSum));
      if (answer == "echo") value = X(sent);
      else if (!answer.empty()) value = answer;
      replies.push_back("M#" + X(id) + "," + value + ",");
      return true;
    }
    // An "MQ" with a CRC ends a configuration download; one without, and
    // "M$", an LCD download.
    const bool withCrc = f.size() == 4;
    if (it != m_panels.end()) it->second.open = false;
    if (m_openId == id) m_openId = -1;
    verdict = std::string(withCrc ? "panel check " : "panel close ") + X(id);
    if (kind == 'Q') {
      int crc = 0;
      if (withCrc) Hex(f[2], crc);
      std::string answerCrc;
      if (withCrc) {
        // An ABA panel answers with the CRC of what it kept; the panels
        // whose sections it does not know with the CRC it was sent.
        int computed = 0;
        const std::vector<std::string> none;
        // Closing leaves the lines in place, so a dump or a repeated "MQ" still finds them. A
        // panel without an entry counts as having kept none.
        const std::vector<std::string>& kept = it != m_panels.end() ? it->second.lines : none;
        answerCrc = X(ComputeAbaConfigurationCrc(kept, computed) ? computed : crc);
        verdict += " " + X(crc) + (answerCrc == X(crc) ? " agreed" : " answered " + answerCrc);
        // This is the CRC from the lines or the command; the "mq" key changes only the answer
        // built below.
        devices.KeepPanelCrc(id, answerCrc);
      }
      // Without a CRC, answerCrc is empty and Answer falls back to the fifth field of the "panel"
      // key.
      const std::string line = Answer(id, answerCrc, devices);
      if (!line.empty()) replies.push_back(line);
    }
    return true;
  }
  return false;
}

// Checks the line again by itself and opens or closes nothing. "M:" lines need the open panel that
// Handle has recorded.
std::string CPanelBus::Acknowledgement(const std::string& body, const CDeviceTable& devices) {
  if (body.size() < 3) return {};
  std::vector<std::string> f;
  int ea = 0, id = 0;
  if (body[0] == 'M' && (body[1] == 'P' || body[1] == 'Q' || body[1] == '$')) {
    if (!Head(body.substr(2), body[1] == 'Q', ea, id, f) || !devices.FindPanel(id)) return {};
    return "MR" + X(ea) + "," + X(id) + ",";
  }
  if (body.rfind("M:", 0) == 0) {
    const auto fields = Split(body.substr(2), ',');
    auto it = m_panels.find(m_openId);
    if (fields.empty() || !Hex(fields[0], ea) || it == m_panels.end() || !it->second.open) return {};
    if (Refuses(fields, devices)) return {};
    return "MR" + X(ea) + "," + X(m_openId) + ",";
  }
  if (body == "M ?,") return devices.HasPanels() ? "MR" + X(m_lastEa) + ",FFFF," : std::string();
  if (body.rfind("M?", 0) == 0) {
    const auto fields = Split(body.substr(2), ',');
    if (fields.size() != 3 || fields[1] != "?" || !Hex(fields[0], id)) return {};
    const bool reached = id == 0xFFFF ? devices.HasPanels() : devices.FindPanel(id) != nullptr;
    return reached ? "MR" + X(m_lastEa) + "," + X(id) + "," : std::string();
  }
  if (body.rfind("J:", 0) == 0 || body.rfind("J+", 0) == 0 || body.rfind("J-", 0) == 0) {
    const auto fields = Split(body.substr(2), ',');
    if (fields.size() < 2 || !Hex(fields[0], ea) || !Hex(fields[1], id)) return {};
    // Tested before m_lastEa changes, so a line that reaches no panel leaves it alone. The answer
    // repeats the ID as sent: an "oldide" panel 5, reached at 5 + 128, is acknowledged as 85.
    if (devices.PanelReachedByJ(id) < 0) return {};
    m_lastEa = ea;
    return "MR" + X(ea) + "," + X(id) + ",";
  }
  return {};
}

bool CPanelBus::Control(const std::string& args, std::vector<std::string>& log, std::vector<std::string>& send) const {
  std::istringstream in(args);
  std::string idText, what;
  int id = 0;
  if (!(in >> idText >> what) || !Hex(idText, id)) return false;
  if (what == "dump") {
    auto it = m_panels.find(id);
    // An ID with nothing kept is still a valid dump and logs nothing.
    if (it != m_panels.end())
      for (const std::string& line : it->second.lines) log.push_back("PN\t" + X(id) + "\t" + norvex::EscapeBytes(line));
    return true;
  }
  if (what == "ack") {
    std::string valueText;
    int value = 0;
    if (!(in >> valueText) || !Hex(valueText, value)) return false;
    // The ID is not looked up, so any hexadecimal one is sent, whether or not a panel has it.
    send.push_back("M#" + X(id) + "," + X(value) + ",");
    return true;
  }
  return false;
}

}  // namespace routersim
