/*
 * Turns commands and reports into text and back, and adds or checks the prefix, check digits and
 * CR around them. A command runs from its Format function through FrameCommand to the wire; at the
 * other end InspectCommand strips the framing and ParseCommand reads the body. A report runs from
 * its Format function through FrameReply; once the CR is off, CheckReplyLine verifies it and hands
 * the text to ParseReport. The parsers reset their output first and fill it only after every field
 * has passed its check. Nothing here keeps state between calls.
 */
#include "comms/Dialect.h"

#include "comms/Crc16.h"

#include <string_view>

namespace norvex {
namespace {

constexpr char kUpperHex[] = "0123456789ABCDEF";

// Upper-case hex without leading zeros ("0" for zero), appended: the lines
// of a take are built field by field on every command and report.
void AppendHex(std::string& out, unsigned value) {
  // Eight digits are enough for a 32-bit value. The lowest digit comes out first, so the buffer is
  // filled from its end; the do loop runs at least once, which is what gives "0" for zero.
  char buf[8];
  char* end = buf + sizeof buf;
  char* p = end;
  do {
    *--p = kUpperHex[value & 15u];
    value >>= 4;
  } while (value != 0);
  out.append(p, static_cast<std::size_t>(end - p));
}

std::string Hex(unsigned value) {
  std::string out;
  AppendHex(out, value);
  return out;
}

// Exactly `digits` upper-case hex digits of the value's low bits.
std::string FixedHex(unsigned value, int digits) {
  // Filled from the right, and bits beyond the width are dropped: with two digits, 0x5 and 0x105
  // both give "05".
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kUpperHex[value & 15u];
  return out;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The character must have passed IsHexDigit: whatever is not a digit or an upper-case letter is
// computed as a lower-case one.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return c - 'a' + 10;
}

// A field of 1 to 4 hex digits; -1 when it is not one.
int ParseHexField(std::string_view field) {
  // The limit of four digits keeps the result within 0 to 0xFFFF, so it cannot overflow or be
  // mistaken for the -1 of a bad field. "1F" gives 1 * 16 + 15 = 31.
  if (field.empty() || field.size() > 4) return -1;
  int v = 0;
  for (char c : field) {
    if (!IsHexDigit(c)) return -1;
    v = v * 16 + HexValue(c);
  }
  return v;
}

// The comma-separated fields of a line, empty ones kept. No command or
// report has more than four, so only the first few are kept; size() still
// counts them all, which is what the parsers check.
class CFields {
 public:
  explicit CFields(std::string_view text) {
    std::size_t start = 0;
    for (;;) {
      // Without a comma the whole text is one field, so an empty text counts as one empty field
      // and a trailing comma adds an empty last one. "1,,2" gives three fields.
      std::size_t comma = text.find(',', start);
      std::string_view field = comma == std::string_view::npos ? text.substr(start) : text.substr(start, comma - start);
      if (m_count < kKept) m_fields[m_count] = field;
      ++m_count;
      if (comma == std::string_view::npos) return;
      start = comma + 1;
    }
  }
  std::size_t size() const { return m_count; }
  // The index is not checked, so callers compare size() with the expected count first. The fields
  // are views into the text given to the constructor, which must outlive them.
  std::string_view operator[](std::size_t i) const { return m_fields[i]; }

 private:
  static constexpr std::size_t kKept = 6;
  std::string_view m_fields[kKept];
  std::size_t m_count = 0;
};

CFields SplitFields(std::string_view text) { return CFields(text); }

// These range checks also turn down the -1 of ParseHexField. Owners and plain values have no range
// of their own, so the parsers test those for being negative instead.
bool IsLevel(int v) { return v >= 0 && v < kMaxLevels; }
// The limit is exclusive: the highest number accepted is 16382 (0x3FFE).
bool IsDestination(int v) { return v >= 0 && v < kMaxDestinations; }
// 0xFFFF passes as the disconnect, but 0x3FFF to 0xFFFE are refused.
bool IsSource(int v) { return IsDestination(v) || v == kDisconnected; }
bool IsFlag(int v) { return v == 0 || v == 1; }

// `expected` must hold at least `digits` characters in upper case, since only the received tail is
// folded to upper case before comparing.
bool EndsWithCheck(std::string_view raw, std::size_t digits, const std::string& expected) {
  if (raw.size() < digits) return false;
  std::string_view tail = raw.substr(raw.size() - digits);
  for (char c : tail)
    if (!IsHexDigit(c)) return false;
  // Compare without regard to case: a router writing lower-case digits is
  // still sending the right value.
  for (std::size_t i = 0; i < digits; ++i) {
    char a = tail[i];
    if (a >= 'a' && a <= 'f') a = static_cast<char>(a - 'a' + 'A');
    if (a != expected[i]) return false;
  }
  return true;
}

}  // namespace

std::uint16_t Crc16Arc(std::string_view bytes) {
  CCrc16 crc;
  // An empty view may carry a null pointer; UpdateBuffer accepts that, and the result is 0.
  return static_cast<std::uint16_t>(crc.UpdateBuffer(bytes.data(), bytes.size()));
}

std::string LineChecksum(std::string_view text) {
  unsigned sum = 0;
  for (unsigned char b : text) sum += b;
  return FixedHex(sum & 0xFF, 2);
}

std::string LineTableCrc(std::string_view text) { return FixedHex(Crc16Arc(text), 4); }

bool FrameCommand(std::string_view line, int flags, std::string& wire) {
  // Cleared before anything is checked, so a refusal leaves no earlier line behind. `line` must
  // therefore not be a view into `wire`.
  wire.clear();
  if (line.empty()) return false;
  // Only one CR is dropped. A lone "\r" becomes empty here and goes on, while a text that was
  // empty from the start has already been refused.
  if (line.back() == '\r') line.remove_suffix(1);
  // Only the lone carriage return may end up empty.
  if (line.find_first_of("\r\n") != std::string_view::npos) return false;
  std::string out;
  // The prefix goes in before the check digits are computed, because they cover it. "Q?" with
  // prefix and checksum sums 0x40 + 0x20 + 0x51 + 0x3F = 0xF0 and is sent as "@ Q?F0" and CR.
  if (flags & kFramePrefix) out = "@ ";
  out.append(line);
  if (flags & kFrameTableCrc)
    out += LineTableCrc(out);
  else if (flags & kFrameChecksum)
    out += LineChecksum(out);
  // The CR comes last and is not covered by the check, which is why InspectCommand removes it
  // before looking at the digits.
  out += '\r';
  wire = std::move(out);
  return true;
}

FrameInfo InspectCommand(std::string_view raw) {
  FrameInfo info;
  if (!raw.empty() && raw.back() == '\r') {
    info.cr = true;
    raw.remove_suffix(1);
  }
  // From here `raw` shrinks to the bare command while `framed` keeps the prefix. Both must be
  // longer than the check digits, so stripping them leaves at least one character of command. For
  // "@ Q?F0" `raw` is "Q?F0", too short for a CRC; the checksum of "@ Q?" is F0, so the body
  // becomes "Q?".
  std::string_view framed = raw;  // what the check digits cover
  if (raw.size() >= 2 && raw[0] == '@' && raw[1] == ' ') {
    info.prefix = true;
    raw.remove_prefix(2);
  }
  // The CRC is the longer and rarer match, so it is tried first.
  if (framed.size() > 4 && raw.size() > 4 &&
      EndsWithCheck(framed, 4, LineTableCrc(framed.substr(0, framed.size() - 4)))) {
    info.check = CheckKind::kTableCrc;
    raw.remove_suffix(4);
  } else if (framed.size() > 2 && raw.size() > 2 &&
             EndsWithCheck(framed, 2, LineChecksum(framed.substr(0, framed.size() - 2)))) {
    info.check = CheckKind::kChecksum;
    raw.remove_suffix(2);
  }
  info.body.assign(raw);
  return info;
}

std::string FrameReply(std::string_view text) {
  std::string out(text);
  // "Q!" sums 0x51 + 0x21 = 0x72, so the line goes out as "Q!72" and CR.
  out += LineChecksum(text);
  out += '\r';
  return out;
}

const char* LineFaultName(LineFault fault) {
  switch (fault) {
    case LineFault::kNone: return "ok";
    case LineFault::kEmpty: return "empty line";
    case LineFault::kTooLong: return "line too long";
    case LineFault::kBinary: return "binary bytes";
    case LineFault::kBadChecksum: return "bad checksum";
  }
  return "?";
}

LineFault CheckReplyLine(std::string_view line, std::string& text) {
  // `text` stays empty for every fault; it is filled only once the checksum has matched.
  text.clear();
  if (line.empty()) return LineFault::kEmpty;
  // The limit includes the two check digits. It is tested before the byte scan, so overlong noise
  // is refused without being read through.
  if (line.size() > kMaxLineLength) return LineFault::kTooLong;
  for (unsigned char c : line)
    if (c < 0x20 || c >= 0x7F) return LineFault::kBinary;
  // The shortest line that can pass is one character and its checksum, such as "A41".
  if (line.size() < 3) return LineFault::kBadChecksum;  // no room for text and check
  std::string_view body = line.substr(0, line.size() - 2);
  if (!EndsWithCheck(line, 2, LineChecksum(body))) return LineFault::kBadChecksum;
  text.assign(body);
  return LineFault::kNone;
}

std::string EscapeBytes(std::string_view bytes) {
  std::string out;
  AppendEscapedBytes(out, bytes);
  return out;
}

void AppendEscapedBytes(std::string& out, std::string_view bytes) {
  // Runs of plain text, most lines whole, go in one append.
  std::size_t plain = 0;
  while (plain < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[plain]);
    if (c < 0x20 || c >= 0x7F || c == '\\') break;
    ++plain;
  }
  out.append(bytes.data(), plain);
  bytes.remove_prefix(plain);
  // Each remaining byte needs at least one character, so this is a lower bound; an escaped byte
  // takes two or four.
  out.reserve(out.size() + bytes.size());
  for (unsigned char c : bytes) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      // Two digits are written even for small values, so text that follows cannot run into the
      // escape: byte 0x07 and then "A" become "\x07A", which UnescapeBytes splits correctly.
      out += "\\x";
      out += kUpperHex[c >> 4];
      out += kUpperHex[c & 15];
    }
  }
}

std::string UnescapeBytes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (c != '\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    char e = text[++i];
    if (e == 'r') {
      out += '\r';
    } else if (e == 'n') {
      out += '\n';
    } else if (e == 'x' && i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2])) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      // Stops on the second digit; the loop's own increment moves past it.
      i += 2;
    } else {
      // A doubled backslash ends up here and gives one. An "\x" without two hex digits after it
      // loses only its backslash, and what follows is read as ordinary text.
      out += e;
    }
  }
  return out;
}

// Mask 0x0005, destination 31, source 10 and requester 2 give "X:02,1F,A,2". An empty mask leaves
// the level field empty, which ParseCommand refuses.
std::string FormatTake(std::uint16_t levelMask, int dst, int src, int requester) {
  std::string out = "X:";
  for (int level = 0; level < kMaxLevels; ++level)
    if (levelMask & (1u << level)) out += kUpperHex[level];
  out += ',';
  AppendHex(out, static_cast<unsigned>(dst));
  out += ',';
  // Masking turns a source of -1 into FFFF, the disconnect number. Unmasked it would be written
  // with eight digits, more than ParseHexField accepts.
  AppendHex(out, static_cast<unsigned>(src) & 0xFFFF);
  out += ',';
  AppendHex(out, static_cast<unsigned>(requester) & 0xFFFF);
  return out;
}

// Lock on level 3, destination 16, owner 2 gives "L:3,10,2,1". The kind is written unchecked, and
// ParseCommand knows only 'L' and 'P'.
std::string FormatLockCommand(char kind, int level, int dst, int owner, bool on) {
  std::string out(1, kind);
  out += ':' + Hex(static_cast<unsigned>(level)) + ',' + Hex(static_cast<unsigned>(dst)) + ',' +
         Hex(static_cast<unsigned>(owner) & 0xFFFF) + ',' + (on ? "1" : "0");
  return out;
}

// ParseCommand takes exactly one level digit here, so only the low four bits are written; the
// caller must pass a level of 0 to 15.
std::string FormatHoldQuery(int level) { return "H?" + Hex(static_cast<unsigned>(level) & 0xF); }

// Dispatches on the first two characters, then checks the rest by the rules of that command. Every
// failure goes through `fail`, which resets `out`, so a refused line leaves no half-filled
// command.
bool ParseCommand(std::string_view body, Command& out) {
  out = Command{};
  auto fail = [&out] {
    out = Command{};
    return false;
  };
  if (body.size() < 2) return fail();
  std::string_view head = body.substr(0, 2);
  std::string_view rest = body.substr(2);

  if (head == "X:") {
    auto f = SplitFields(rest);
    if (f.size() != 3 && f.size() != 4) return fail();
    if (f[0].empty() || f[0].size() > static_cast<std::size_t>(kMaxLevels)) return fail();
    std::uint16_t mask = 0;
    for (char c : f[0]) {
      if (!IsHexDigit(c)) return fail();
      // A hex digit is at most 15, so the shift stays inside the 16-bit mask. Levels "02" set bits
      // 0 and 2, giving 0x0005; the order of the digits does not matter.
      std::uint16_t bit = static_cast<std::uint16_t>(1u << HexValue(c));
      if (mask & bit) return fail();  // a level named twice is a garbled line
      mask |= bit;
    }
    int dst = ParseHexField(f[1]);
    int src = ParseHexField(f[2]);
    // A missing requester becomes 0xFFFE rather than 0xFFFF, because 0xFFFF is kAnyOwner and would
    // override locks and protects. A requester that is present but unreadable gives -1 and is
    // refused below.
    int requester = f.size() == 4 ? ParseHexField(f[3]) : 0xFFFE;
    if (!IsDestination(dst) || !IsSource(src) || requester < 0) return fail();
    out.kind = Command::kTake;
    out.levelMask = mask;
    out.dst = dst;
    out.src = src;
    out.owner = requester;
    return true;
  }
  if (head == "L:" || head == "P:") {
    auto f = SplitFields(rest);
    if (f.size() != 4) return fail();
    int level = ParseHexField(f[0]), dst = ParseHexField(f[1]), owner = ParseHexField(f[2]),
        on = ParseHexField(f[3]);
    if (!IsLevel(level) || !IsDestination(dst) || owner < 0 || !IsFlag(on)) return fail();
    out.kind = head[0] == 'L' ? Command::kLock : Command::kProtect;
    out.level = level;
    out.dst = dst;
    out.owner = owner;
    out.on = on;
    return true;
  }
  if (head == "X?" || head == "W?") {
    // One level digit, then the destination.
    if (rest.size() < 2 || !IsHexDigit(rest[0])) return fail();
    // No comma separates level and destination: "X?21F" is level 2, destination 0x1F = 31. One hex
    // digit covers exactly the 16 levels, so no range check is needed.
    int level = HexValue(rest[0]);
    int dst = ParseHexField(rest.substr(1));
    if (!IsDestination(dst)) return fail();
    out.kind = head[0] == 'X' ? Command::kQueryCrosspoint : Command::kQueryLockProtect;
    out.level = level;
    out.dst = dst;
    return true;
  }
  if (head == "S?" || head == "H?") {
    if (rest.size() != 1 || !IsHexDigit(rest[0])) return fail();
    out.kind = head[0] == 'S' ? Command::kQueryLevel : Command::kQueryHolds;
    out.level = HexValue(rest[0]);
    return true;
  }
  // The whole body is compared, so "Q?" with anything after it ends up refused.
  if (body == "Q?") {
    out.kind = Command::kQueryEnd;
    return true;
  }
  if (head == "? ") {
    int n = ParseHexField(rest);
    if (n < 0) return fail();
    out.kind = Command::kKeepAlive;
    out.number = n;
    return true;
  }
  if (body == "E?s,,,") {
    out.kind = Command::kQuerySignals;
    return true;
  }
  if (head == "E " && !rest.empty() && rest.size() <= 3) {
    // Salvo numbers are decimal, unlike the other numbers: "E 10" is ten, while "? 10" is sixteen.
    // Three digits at most keep the sum small; "254" passes and "255" is refused.
    int n = 0;
    for (char c : rest) {
      if (c < '0' || c > '9') return fail();
      n = n * 10 + (c - '0');
    }
    if (n > kMaxSalvoNumber) return fail();
    out.kind = Command::kFireSalvo;
    out.number = n;
    return true;
  }
  return fail();
}

std::string FormatSalvoEvent(int salvo) { return "E " + std::to_string(salvo); }

std::string FormatCrosspointReport(int level, int dst, int src) {
  std::string out = "X!";
  AppendHex(out, static_cast<unsigned>(level));
  out += ',';
  AppendHex(out, static_cast<unsigned>(dst));
  out += ',';
  // A source of -1 goes out as FFFF: level 2, destination 31 gives "X!2,1F,FFFF".
  AppendHex(out, static_cast<unsigned>(src) & 0xFFFF);
  return out;
}

std::string FormatLockReport(char kind, int level, int dst, int owner, bool on) {
  std::string out(1, kind);
  out += '!' + Hex(static_cast<unsigned>(level)) + ',' + Hex(static_cast<unsigned>(dst)) + ',' +
         Hex(static_cast<unsigned>(owner) & 0xFFFF) + ',' + (on ? "1" : "0");
  return out;
}

std::string FormatSignalReport(int level, int src, int value) {
  return "E!s," + Hex(static_cast<unsigned>(level)) + ',' + Hex(static_cast<unsigned>(src)) + ',' +
         Hex(static_cast<unsigned>(value) & 0xFFFF);
}

// The number is not masked, so it must fit four hex digits for ParseReport to accept the line.
std::string FormatKeepAliveReply(int number) { return "! " + Hex(static_cast<unsigned>(number)); }

std::string FormatDestParamReport(int level, int dst, int value) {
  return "E!d," + Hex(static_cast<unsigned>(level)) + ',' + Hex(static_cast<unsigned>(dst)) + ',' +
         Hex(static_cast<unsigned>(value) & 0xFFFF);
}

std::string FormatRebootReport(int unit, int kind) {
  return "R!" + Hex(static_cast<unsigned>(unit) & 0xFFFF) + ',' + Hex(static_cast<unsigned>(kind) & 0xFFFF);
}

std::string FormatOwnerNameReport(int owner, std::string_view name) {
  // Longer names are cut to the 15 characters ParseReport allows. An empty name would be read as
  // malformed.
  return "N!" + Hex(static_cast<unsigned>(owner) & 0xFFFF) + ',' + std::string(name.substr(0, kMaxOwnerName));
}

std::string FormatRefusalReport(int level, int dst, int reason, int holder) {
  return "F!" + Hex(static_cast<unsigned>(level)) + ',' + Hex(static_cast<unsigned>(dst)) + ',' +
         Hex(static_cast<unsigned>(reason)) + ',' + Hex(static_cast<unsigned>(holder) & 0xFFFF);
}

// An unrecognised beginning gives kUnknown; a recognised one with a bad field count or value gives
// kMalformed. In both cases `out` keeps its defaults, whose kind is kCrosspoint, so it may be used
// only after kOk.
ReportParse ParseReport(std::string_view text, Report& out) {
  out = Report{};
  if (text == "Q!") {
    out.kind = Report::kQueryEnd;
    return ReportParse::kOk;
  }
  if (text.size() < 2) return ReportParse::kUnknown;
  std::string_view head = text.substr(0, 2);
  std::string_view rest = text.substr(2);
  if (head == "X!") {
    auto f = SplitFields(rest);
    if (f.size() != 3) return ReportParse::kMalformed;
    int level = ParseHexField(f[0]), dst = ParseHexField(f[1]), src = ParseHexField(f[2]);
    if (!IsLevel(level) || !IsDestination(dst) || !IsSource(src)) return ReportParse::kMalformed;
    out.kind = Report::kCrosspoint;
    out.level = level;
    out.dst = dst;
    out.src = src;
    return ReportParse::kOk;
  }
  if (head == "L!" || head == "P!") {
    auto f = SplitFields(rest);
    if (f.size() != 4) return ReportParse::kMalformed;
    int level = ParseHexField(f[0]), dst = ParseHexField(f[1]), owner = ParseHexField(f[2]),
        on = ParseHexField(f[3]);
    if (!IsLevel(level) || !IsDestination(dst) || owner < 0 || !IsFlag(on)) return ReportParse::kMalformed;
    out.kind = head[0] == 'L' ? Report::kLock : Report::kProtect;
    out.level = level;
    out.dst = dst;
    out.owner = owner;
    out.on = on;
    return ReportParse::kOk;
  }
  if (head == "E!" && rest.size() >= 1 && rest[0] == 's') {
    // "E!s,<level>,<src>,<value>"; other "E!" lines belong to device families.
    auto f = SplitFields(rest);
    if (f.size() != 4 || f[0] != "s") return ReportParse::kMalformed;
    int level = ParseHexField(f[1]), src = ParseHexField(f[2]), value = ParseHexField(f[3]);
    // The source is held to the destination range: a signal needs a real source, so the disconnect
    // number is refused here although "X!" accepts it.
    if (!IsLevel(level) || !IsDestination(src) || value < 0) return ReportParse::kMalformed;
    out.kind = Report::kSignal;
    out.level = level;
    out.src = src;
    out.value = value;
    return ReportParse::kOk;
  }
  // The comma is part of the test, so another "E!" line that merely starts with d stays kUnknown,
  // whereas one starting with s has already been claimed by the branch above.
  if (head == "E!" && rest.size() >= 2 && rest.substr(0, 2) == "d,") {
    // "E!d,<level>,<dst>,<value>".
    auto f = SplitFields(rest);
    if (f.size() != 4) return ReportParse::kMalformed;
    int level = ParseHexField(f[1]), dst = ParseHexField(f[2]), value = ParseHexField(f[3]);
    if (!IsLevel(level) || !IsDestination(dst) || value < 0) return ReportParse::kMalformed;
    out.kind = Report::kDestParam;
    out.level = level;
    out.dst = dst;
    out.value = value;
    return ReportParse::kOk;
  }
  if (head == "F!") {
    auto f = SplitFields(rest);
    if (f.size() != 4) return ReportParse::kMalformed;
    int level = ParseHexField(f[0]), dst = ParseHexField(f[1]), reason = ParseHexField(f[2]),
        holder = ParseHexField(f[3]);
    // The lower bound on the reason also catches an unreadable field, as -1 is below
    // kRefusedLocked. A holder of FFFF is valid and means there is none.
    if (!IsLevel(level) || !IsDestination(dst) || reason < kRefusedLocked || reason > kRefusedNoCrosspoint ||
        holder < 0)
      return ReportParse::kMalformed;
    out.kind = Report::kRefused;
    out.level = level;
    out.dst = dst;
    out.value = reason;
    out.owner = holder;
    return ReportParse::kOk;
  }
  if (head == "R!") {
    auto f = SplitFields(rest);
    if (f.size() != 2) return ReportParse::kMalformed;
    int unit = ParseHexField(f[0]), kind = ParseHexField(f[1]);
    if (unit < 0 || kind < 0) return ReportParse::kMalformed;
    out.kind = Report::kReboot;
    out.owner = unit;
    out.value = kind;
    return ReportParse::kOk;
  }
  if (head == "N!") {
    // Split at the first comma only, because a name may contain commas itself: "N!2,Hall,East" is
    // owner 2 with the name "Hall,East".
    std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return ReportParse::kMalformed;
    int owner = ParseHexField(rest.substr(0, comma));
    std::string_view name = rest.substr(comma + 1);
    // A name over the limit is refused, not shortened.
    if (owner < 0 || name.empty() || name.size() > kMaxOwnerName) return ReportParse::kMalformed;
    out.kind = Report::kOwnerName;
    out.owner = owner;
    out.name.assign(name);
    return ReportParse::kOk;
  }
  if (head == "! ") {
    int n = ParseHexField(rest);
    if (n < 0) return ReportParse::kMalformed;
    out.kind = Report::kKeepAlive;
    out.value = n;
    return ReportParse::kOk;
  }
  // Lines with any other beginning, and "Q!" with extra text after it, end here as kUnknown.
  return ReportParse::kUnknown;
}

}  // namespace norvex
