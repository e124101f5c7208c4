/*
 * Keeps a set of values per frame ID and turns command text into reply text and a log verdict.
 * Declaration lines enter through AddLine and commands through Handle; both work on m_frames, so a
 * command sees declared values and can replace or add to them. Each handler parses the whole
 * command before it asks FindFrame for the frame, which keeps malformed commands from touching
 * m_frames. AddLine does not consult the frame lookup; the commands do.
 */
#include "tools/routersim/MorvessaFrames.h"

#include <sstream>

#include "tools/routersim/TextFields.h"

namespace routersim {
namespace {

// A hexadecimal field, or "-" for none (-1).
bool HexOrNone(const std::string& text, int& value) {
  if (text == "-") {
    value = -1;
    return true;
  }
  return Hex(text, value);
}

// Every field a hexadecimal number.
bool AllHex(const std::vector<std::string>& fields, std::size_t from, std::vector<int>& out) {
  out.clear();
  for (std::size_t i = from; i < fields.size(); ++i) {
    int v = 0;
    if (!Hex(fields[i], v)) return false;
    out.push_back(v);
  }
  return true;
}

// A parameter class: one lower-case letter.
bool IsClass(const std::string& text) { return text.size() == 1 && text[0] >= 'a' && text[0] <= 'z'; }

std::string OrDash(int v) { return v < 0 ? std::string("-") : X(v); }

}  // namespace

// Returns a pointer into the vector, which a later addition to params can invalidate, so the
// callers use it at once.
int* CMorvessaFrames::Frame::Find(const ParamKey& key) {
  for (auto& [k, value] : params)
    if (k == key) return &value;
  return nullptr;
}

// The lookup decides before m_frames is touched, because operator[] creates a missing entry. An
// accepted ID thus gets an empty frame on first use, even without declaration lines, while a
// refused one leaves the map as it was.
CMorvessaFrames::Frame* CMorvessaFrames::FindFrame(const FrameLookup& isFrame, int id, int& autotimeMs,
                                                   std::string& verdict) {
  autotimeMs = 0;
  if (!isFrame(id, autotimeMs)) {
    verdict = "morvessa no frame " + X(id);
    return nullptr;
  }
  return &m_frames[id];
}

// Replacing in place keeps the key's position, and with it the order in which a list query reports
// the values.
void CMorvessaFrames::Keep(Frame& frame, const ParamKey& key, int value) {
  if (int* p = frame.Find(key))
    *p = value;
  else
    frame.params.emplace_back(key, value);
}

bool CMorvessaFrames::IsFrameLine(const std::string& word) {
  return word == "mparam" || word == "mreg" || word == "mmatrix" || word == "mcomp";
}

bool CMorvessaFrames::IsFrameCommand(const std::string& body) {
  return body.rfind("E:", 0) == 0 || body.rfind("E?", 0) == 0 || body.rfind("g?R,", 0) == 0 ||
         body.rfind("g:R,", 0) == 0;
}

bool CMorvessaFrames::AddLine(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  std::vector<std::string> v;
  for (std::string f; in >> f;) v.push_back(f);
  int id = 0;
  if (v.empty() || !Hex(v[0], id)) return false;
  // Handled apart because the class letter and the dashes would fail AllHex below. "mparam 10 x 1
  // - 40 - 2" keeps 2 under (x, 1, -1, 0x40, -1) in frame 0x10.
  if (word == "mparam") {
    int object = 0, index = 0, param = 0, sub = 0, value = 0;
    if (v.size() != 7 || !IsClass(v[1]) || !Hex(v[2], object) || !HexOrNone(v[3], index) || !Hex(v[4], param) ||
        !HexOrNone(v[5], sub) || !Hex(v[6], value))
      return false;
    Keep(m_frames[id], ParamKey{v[1][0], object, index, param, sub}, value);
    return true;
  }
  // The counts below leave out the frame ID. A repeated mreg address replaces the earlier value,
  // whereas repeated mmatrix and mcomp lines add entries that are each reported.
  std::vector<int> n;
  if (!AllHex(v, 1, n)) return false;
  if (word == "mreg" && n.size() == 2) {
    m_frames[id].registers[static_cast<unsigned>(n[0])] = n[1];
    return true;
  }
  if (word == "mmatrix" && n.size() == 6) {
    m_frames[id].matrices.push_back(Matrix{n[0], n[1], n[2], n[3], n[4], n[5]});
    return true;
  }
  if (word == "mcomp" && n.size() == 8) {
    m_frames[id].components.push_back(Component{n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]});
    return true;
  }
  return false;
}

void CMorvessaFrames::Handle(const std::string& body, const FrameLookup& isFrame, std::vector<std::string>& replies,
                             std::vector<Later>& later, std::string& verdict) {
  // Preset so that a handler that gives up while parsing need only return; FindFrame or the
  // handler replaces it later.
  verdict = "morvessa malformed";
  if (body.rfind("E:", 0) == 0) {
    HandleSet(Split(body.substr(2), ','), isFrame, replies, later, verdict);
  } else if (body.rfind("E?m,", 0) == 0 || body.rfind("E?p,", 0) == 0) {
    HandleDiscovery(Split(body.substr(2), ','), isFrame, replies, verdict);
  } else if (body.rfind("E?", 0) == 0) {
    HandleQuery(body, isFrame, replies, verdict);
  } else {
    HandleRegister(body, isFrame, replies, verdict);
  }
}

void CMorvessaFrames::HandleSet(const std::vector<std::string>& f, const FrameLookup& isFrame,
                                std::vector<std::string>& replies, std::vector<Later>& later, std::string& verdict) {
  std::vector<int> n;
  if (f.size() < 2 || !IsClass(f[0]) || !AllHex(f, 1, n)) return;
  const char c = f[0][0];
  const int id = n[0];
  int object = 0, index = -1, param = 0, sub = -1, value = 0;
  // Counts the fields after the frame ID, the last being the value. With four, the class decides:
  // x,F,1,40,0,2 is object 1, parameter 0x40, sub-index 0, value 2, while s,F,3,0,13,7 is object
  // 3, index 0, parameter 0x13, value 7. What is not given stays -1 and becomes part of the key.
  switch (n.size() - 1) {
    case 3: object = n[1], param = n[2], value = n[3]; break;
    case 4:
      if (c == 'x')
        object = n[1], param = n[2], sub = n[3], value = n[4];
      else
        object = n[1], index = n[2], param = n[3], value = n[4];
      break;
    case 5: object = n[1], index = n[2], param = n[3], sub = n[4], value = n[5]; break;
    default: return;
  }
  int autotime = 0;
  Frame* pFrame = FindFrame(isFrame, id, autotime, verdict);
  if (!pFrame) return;
  Keep(*pFrame, ParamKey{c, object, index, param, sub}, value);
  verdict = std::string("morvessa set ") + c + "," + X(object) + "," + OrDash(index) + "," + X(param) +
            (sub >= 0 ? ',' + X(sub) : std::string()) + "=" + X(value);
  // Absent fields are skipped here, not shown as a dash, so the echo has the command's own shape:
  // verdict "x,1,-,40=2" goes with "E!x,F,1,40,2".
  std::string echo = std::string("E!") + c + "," + X(id) + "," + X(object);
  if (index >= 0) echo += ',' + X(index);
  echo += ',' + X(param);
  if (sub >= 0) echo += ',' + X(sub);
  replies.push_back(echo + "," + X(value));
  // Executing the settings: busy first, done after the frame's time.
  if (c == 'x' && param == 0x14 && value == 1 && sub < 0)
    later.push_back(Later{"E!x," + X(id) + "," + X(object) + ",14,0", autotime});
}

void CMorvessaFrames::HandleQuery(const std::string& body, const FrameLookup& isFrame,
                                  std::vector<std::string>& replies, std::string& verdict) {
  // The last ":I" introduces the frame ID. The body begins with "E?", so at is at least 2 and at -
  // 2 below cannot wrap.
  const std::size_t at = body.rfind(":I");
  int id = 0;
  if (at == std::string::npos || !Hex(body.substr(at + 2), id)) return;
  const std::vector<std::string> f = Split(body.substr(2, at - 2), ',');
  if (f.empty() || !IsClass(f[0])) return;
  const char c = f[0][0];
  // An empty index among four fields asks for a list. It is removed before the hexadecimal check:
  // s,3,,13 becomes s,3,13, and n holds 3 and 0x13.
  const bool list = f.size() == 4 && f[2].empty();
  std::vector<std::string> numbers(f);
  if (list) numbers.erase(numbers.begin() + 2);
  std::vector<int> n;
  if (!AllHex(numbers, 1, n)) return;
  int object = 0, index = -1, param = 0, sub = -1;
  if (list) {
    object = n[0], param = n[1];
  } else if (n.size() == 2) {
    object = n[0], param = n[1];
  } else if (n.size() == 3) {
    if (c == 'x' || c == 'e')
      object = n[0], param = n[1], sub = n[2];
    else
      object = n[0], index = n[1], param = n[2];
  } else if (n.size() == 4) {
    object = n[0], index = n[1], param = n[2], sub = n[3];
  } else {
    return;
  }
  int autotime = 0;
  Frame* pFrame = FindFrame(isFrame, id, autotime, verdict);
  if (!pFrame) return;
  Frame& frame = *pFrame;
  const std::string head = std::string("E!") + c + "," + X(id) + "," + X(object);
  if (list) {
    verdict = std::string("morvessa list ") + c + "," + X(object) + "," + X(param);
    for (const auto& [key, value] : frame.params) {
      // These names follow the order of ParamKey's elements and must change with it. Values
      // without an index or with a sub-index are passed over.
      const auto& [kc, ko, ki, kp, ks] = key;
      if (kc == c && ko == object && ki >= 0 && kp == param && ks < 0)
        replies.push_back(head + "," + X(ki) + "," + X(param) + "," + X(value));
    }
    return;
  }
  verdict = std::string("morvessa query ") + c + "," + X(object) + "," + OrDash(index) + "," + X(param) +
            (sub >= 0 ? ',' + X(sub) : std::string());
  // The whole key must match, -1 included, so a value kept with a sub-index is not found by a
  // query without one.
  const int* pValue = frame.Find(ParamKey{c, object, index, param, sub});
  if (!pValue) return;
  std::string line = head;
  if (index >= 0) line += ',' + X(index);
  line += ',' + X(param);
  if (sub >= 0) line += ',' + X(sub);
  replies.push_back(line + "," + X(*pValue));
}

void CMorvessaFrames::HandleDiscovery(const std::vector<std::string>& f, const FrameLookup& isFrame,
                                      std::vector<std::string>& replies, std::string& verdict) {
  // m,K,F,,0 and p,K,F,m,,0
  const bool matrices = f[0] == "m";
  const std::size_t size = matrices ? 5 : 6;
  if (f.size() != size || !f[size - 2].empty()) return;
  std::vector<std::string> numbers(f.begin() + 1, f.end());
  // Dropping the leading letter moved the fields down by one, so the blank one is now at size - 3.
  // For m,10A,20,,0 that is position 2, leaving 0x10A, 0x20 and 0; for p,10A,20,1,,0 it is
  // position 3.
  numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(size - 3));
  std::vector<int> n;
  if (!AllHex(numbers, 0, n)) return;
  const int card = n[0], id = n[1];
  int autotime = 0;
  const Frame* pFrame = FindFrame(isFrame, id, autotime, verdict);
  if (!pFrame) return;
  const Frame& frame = *pFrame;
  const std::string head = ',' + X(card) + "," + X(id) + ",";
  if (matrices) {
    verdict = "morvessa matrices " + X(card);
    for (const Matrix& m : frame.matrices) {
      if (m.card != card) continue;
      int count = 0;
      // Counted afresh for each reply, so matrix and component lines may be declared in either
      // order.
      for (const Component& c : frame.components) count += c.card == card && c.matrix == m.number;
      replies.push_back("E!m" + head + X(m.number) + ",0," + X(m.type) + "," + X(m.v1) + "," + X(m.v2) + "," +
                        X(m.v3) + "," + X(count));
    }
    return;
  }
  const int matrix = n[2];
  verdict = "morvessa partitions " + X(card) + "," + X(matrix);
  for (const Component& c : frame.components) {
    if (c.card != card || c.matrix != matrix) continue;
    replies.push_back("E!p" + head + X(matrix) + "," + X(c.id) + ",0," + X(c.level) + "," + X(c.ins) + "," +
                      X(c.outs) + "," + X(c.firstIn) + "," + X(c.firstOut));
  }
}

void CMorvessaFrames::HandleRegister(const std::string& body, const FrameLookup& isFrame,
                                     std::vector<std::string>& replies, std::string& verdict) {
  // g?R,0,C,F,1,X and g:R,0,C,F,N,X,D
  const std::vector<std::string> f = Split(body, ',');
  const bool read = body[1] == '?';
  int id = 0, count = 0, address = 0, data = 0;
  // The size test comes first and protects the indexed reads after it. f[2] and the count are
  // checked and echoed but do not select the register: the same address under another f[2] reaches
  // the same value.
  if (f.size() != (read ? 6u : 7u) || f[1] != "0" || f[2].empty() || !Hex(f[3], id) || !Hex(f[4], count) ||
      !Hex(f[5], address) || (!read && !Hex(f[6], data)))
    return;
  int autotime = 0;
  Frame* pFrame = FindFrame(isFrame, id, autotime, verdict);
  if (!pFrame) return;
  Frame& frame = *pFrame;
  const unsigned key = static_cast<unsigned>(address);
  const std::string head = "g!R,0," + f[2] + "," + X(id) + "," + X(count) + "," + X(address) + ",";
  if (read) {
    verdict = "morvessa read " + f[2] + "," + X(address);
    auto it = frame.registers.find(key);
    if (it != frame.registers.end()) replies.push_back(head + X(it->second));
    return;
  }
  // The number is kept, but the reply and verdict repeat the text as sent: writing 05 is answered
  // with 05, and a later read gives 5.
  frame.registers[key] = data;
  verdict = "morvessa write " + f[2] + "," + X(address) + "=" + f[6];
  replies.push_back(head + f[6]);
}

}  // namespace routersim
