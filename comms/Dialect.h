// The router dialect: how command lines are framed on the wire, the two line
// checks (checksum and table CRC), and the grammar of takes, locks, protects
// and the router's reports. The link and the router simulator both compile
// this file, so the two ends can never disagree; if the real router rules
// ever surface, this is the one place to change.
//
// Wire rules, router side to link side: every line the router sends is its
// text, then the two-digit checksum of that text, then CR. A line whose last
// two characters are not the checksum of the rest is refused.
//
// Numbers are upper-case hexadecimal without leading zeros; readers accept
// 1 to 4 digits in either case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvex {

// Framing flags of a command line (the caller's flag word).
constexpr int kFrameChecksum = 2;  // append the two-digit checksum
constexpr int kFramePrefix = 4;    // put "@ " in front
constexpr int kFrameTableCrc = 8;  // append the table CRC (wins over the checksum)

constexpr int kMaxLevels = 16;
constexpr int kMaxDestinations = 16383;
constexpr int kDisconnected = 0xFFFF;  // source number of a disconnect
constexpr int kAnyOwner = 0xFFFF;      // requester that overrides locks and protects
// Longest line accepted from the wire, CR excluded. Anything longer is noise.
constexpr std::size_t kMaxLineLength = 256;

// CRC-16/ARC (poly 0xA001 reflected, initial 0) of the bytes.
std::uint16_t Crc16Arc(std::string_view bytes);
// Sum of the bytes modulo 256 as two upper-case hex digits.
std::string LineChecksum(std::string_view text);
// CRC-16/ARC of the bytes as four upper-case hex digits.
std::string LineTableCrc(std::string_view text);

// Builds the wire bytes of a command line. A trailing CR of the caller's text
// is dropped first; any CR or LF left inside is refused (one call sends one
// line), except that a lone "\r" is the carriage-return command and sends an
// empty framed line. The check digits cover everything before them, the
// "@ " prefix included. Returns false and leaves `wire` empty when refused.
bool FrameCommand(std::string_view line, int flags, std::string& wire);

// How a received command line was framed, as far as it can be told from the
// bytes: the simulator logs this for every line it receives.
enum class CheckKind { kNone, kChecksum, kTableCrc };
struct FrameInfo {
  bool prefix = false;    // began with "@ "
  CheckKind check = CheckKind::kNone;
  bool cr = false;        // ended with CR
  std::string body;       // the command with prefix, check digits and CR removed
};
FrameInfo InspectCommand(std::string_view raw);

// The bytes the router sends for one reply text: text, checksum, CR.
std::string FrameReply(std::string_view text);

// Why a received line was refused.
enum class LineFault { kNone, kEmpty, kTooLong, kBinary, kBadChecksum };
const char* LineFaultName(LineFault fault);
// Checks one received line (CR already removed) and, when sound, gives its
// text without the checksum.
LineFault CheckReplyLine(std::string_view line, std::string& text);

// Wire bytes as one line of text: printable ASCII stays, a backslash is
// doubled, CR and LF become \r and \n, anything else \xNN. Logs use it.
std::string EscapeBytes(std::string_view bytes);
// The same, appended to `out` (the logs build a line in one buffer).
void AppendEscapedBytes(std::string& out, std::string_view bytes);
// The reverse; unknown escapes keep their character.
std::string UnescapeBytes(std::string_view text);

// ---- commands (link to router)

// "X:<levels>,<dst>,<src>,<requester>": one hex digit per level in the mask,
// lowest first. The requester is what the router's lock and protect rules
// look at; a take without it counts as no control point.
std::string FormatTake(std::uint16_t levelMask, int dst, int src, int requester);
// "L:<level>,<dst>,<owner>,<on>" or "P:..." for kind 'L' or 'P'.
std::string FormatLockCommand(char kind, int level, int dst, int owner, bool on);
// "H?<level>" (one hex digit): every lock and protect the router holds on
// the level. The router answers one "L!...,1" or "P!...,1" per held
// destination and nothing for free ones, so the asker forgets the holds of
// the level it asked about unless they come back; a "Q?" after the queries
// marks where the answers end. Framed like "S?" (prefix, CR).
std::string FormatHoldQuery(int level);

// A command as the router reads it.
struct Command {
  enum Kind {
    kUnknown,
    kTake,          // X:
    kLock,          // L:
    kProtect,       // P:
    kQueryCrosspoint,   // X?ld
    kQueryLockProtect,  // W?ld
    kQueryLevel,        // S?l
    kQueryHolds,        // H?l
    kQueryEnd,          // Q?
    kKeepAlive,         // "? n"
    kQuerySignals,      // E?s,,,
    kFireSalvo,         // "E <salvo>"
  };
  Kind kind = kUnknown;
  std::uint16_t levelMask = 0;  // takes
  int level = 0;
  int dst = 0;
  int src = 0;
  int owner = 0;      // lock/protect owner, take requester
  int on = 0;
  int number = 0;     // keep-alive number, salvo number
};
// "E <salvo>": the salvo event of a sequencer. The router fires the salvo it
// stores under that number (0-254, in decimal, as the sequencer writes it)
// and reports each crosspoint it made as a take's "X!" to everyone; it
// answers nothing else, and says nothing for a salvo it does not hold.
constexpr int kMaxSalvoNumber = 254;
std::string FormatSalvoEvent(int salvo);
// Parses a command body (framing already removed). Returns false for a line
// that is not in the dialect or is malformed; `out.kind` is then kUnknown.
bool ParseCommand(std::string_view body, Command& out);

// ---- reports (router to link)

std::string FormatCrosspointReport(int level, int dst, int src);      // X!l,d,s
std::string FormatLockReport(char kind, int level, int dst, int owner, bool on);  // L!/P!
std::string FormatSignalReport(int level, int src, int value);        // E!s,l,s,v
std::string FormatKeepAliveReply(int number);                         // "! n"
// A parameter of a destination: "E!d,<level>,<dst>,<value>".
std::string FormatDestParamReport(int level, int dst, int value);
// A device restarted: "R!<unit>,<kind>"; kind 2 is back within a second,
// any other kind takes longer.
std::string FormatRebootReport(int unit, int kind);
// The name of a control point: "N!<owner>,<name>" (the name runs to the end
// of the line, at most 15 characters).
std::string FormatOwnerNameReport(int owner, std::string_view name);
// Why the router refused one level of a take.
enum RefusalReason : int {
  kRefusedLocked = 1,     // a lock holds the destination
  kRefusedProtected = 2,  // another owner protects it
  kRefusedNoCrosspoint = 3,  // the router has no such level, destination or source
};
// A take the router will not make, sent at once to the asker only, one line
// per refused level: "F!<level>,<dst>,<reason>,<holder>"; the holder is the
// owner of the lock or protect, FFFF when none. A take is either reported
// ("X!") or refused ("F!") level by level; only silence is retried.
std::string FormatRefusalReport(int level, int dst, int reason, int holder);

struct Report {
  enum Kind { kCrosspoint, kLock, kProtect, kSignal, kKeepAlive, kQueryEnd, kDestParam, kReboot, kOwnerName, kRefused };
  Kind kind = kCrosspoint;
  int level = 0;
  int dst = 0;
  int src = 0;
  int owner = 0;   // lock/protect/name owner; the reboot's unit; a refusal's holder
  int on = 0;
  int value = 0;   // signal or parameter value, keep-alive number, reboot kind, refusal reason
  std::string name;  // owner names
};
constexpr std::size_t kMaxOwnerName = 15;
enum class ReportParse {
  kOk,         // a report of the dialect
  kUnknown,    // not a report of the dialect (device text, for instance)
  kMalformed,  // looks like a report but is truncated or out of range
};
ReportParse ParseReport(std::string_view text, Report& out);

}  // namespace norvex
