// The dialect's framing, checks and grammar, on their own.
#include "comms/Dialect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace norvex {
namespace {

// The check value pins the whole CRC definition, so a different polynomial, start value or bit
// order would fail here.
TEST(DialectChecks, CrcIsCrc16Arc) {
  // The standard check value of CRC-16/ARC.
  EXPECT_EQ(Crc16Arc("123456789"), 0xBB3D);
  EXPECT_EQ(LineTableCrc("123456789"), "BB3D");
  // With no bytes the CRC stays at its start value of zero, and the text form still has four
  // digits.
  EXPECT_EQ(LineTableCrc(""), "0000");
}

// The sum is kept to its low eight bits and written as two digits, so the check on a line has a
// fixed width. An empty line gives zero.
TEST(DialectChecks, ChecksumIsByteSumModulo256InUpperHex) {
  EXPECT_EQ(LineChecksum(""), "00");
  EXPECT_EQ(LineChecksum("A"), "41");
  // 'X' ':' '1' ',' '5' = 0x58+0x3A+0x31+0x2C+0x35 = 0x124 -> 24
  EXPECT_EQ(LineChecksum("X:1,5"), "24");
  // The two bytes add up to 0x1FE, of which FE remains. The explicit length makes the string from
  // exactly these two bytes.
  EXPECT_EQ(LineChecksum(std::string("\xFF\xFF", 2)), "FE");
}

// One call of FrameCommand and its outcome. For a refused line, wire is the empty string, because
// the call must clear its output.
struct FrameCase {
  const char* line;
  int flags;
  bool accepted;
  std::string wire;
};

// Both checks cover the "@ " prefix as well as the body, so the prefix has to be added before the
// check is taken. "Q?" sums to 0x51 + 0x3F = 0x90, while "@ Q?" adds 0x40 + 0x20 and gives F0. The
// carriage return is outside the check.
TEST(DialectFraming, FlagsBuildTheExactBytes) {
  const std::string sumQ = LineChecksum("Q?");
  const std::string sumAtQ = LineChecksum("@ Q?");
  const std::string crcQ = LineTableCrc("Q?");
  const std::string crcAtQ = LineTableCrc("@ Q?");
  const FrameCase cases[] = {
      {"Q?", 0, true, "Q?\r"},
      {"Q?", kFramePrefix, true, "@ Q?\r"},
      {"Q?", kFrameChecksum, true, "Q?" + sumQ + "\r"},
      {"Q?", kFrameTableCrc, true, "Q?" + crcQ + "\r"},
      {"Q?", kFramePrefix | kFrameChecksum, true, "@ Q?" + sumAtQ + "\r"},
      {"Q?", kFramePrefix | kFrameTableCrc, true, "@ Q?" + crcAtQ + "\r"},
      // The table CRC replaces the checksum when both are asked for.
      {"Q?", kFrameChecksum | kFrameTableCrc, true, "Q?" + crcQ + "\r"},
      // A caller's own trailing CR is not doubled.
      {"Q?\r", 0, true, "Q?\r"},
      // The lone carriage return is a command of its own.
      {"\r", 0, true, "\r"},
      {"\r", kFramePrefix, true, "@ \r"},
      // One call, one line: embedded line ends are refused.
      {"Q?\rX?15", 0, false, ""},
      {"Q?\n", 0, false, ""},
      {"A\nB", kFrameChecksum, false, ""},
      {"\r\r", 0, false, ""},
      {"", 0, false, ""},
  };
  for (const FrameCase& c : cases) {
    // The old content shows that an accepted call replaces the output rather than appending to it,
    // and that a refused call empties it.
    std::string wire = "stale";
    EXPECT_EQ(FrameCommand(c.line, c.flags, wire), c.accepted) << EscapeBytes(c.line) << " flags " << c.flags;
    EXPECT_EQ(wire, c.wire) << EscapeBytes(c.line) << " flags " << c.flags;
  }
}

TEST(DialectFraming, InspectFindsWhatFrameCommandPut) {
  // The numbers are sums of the flag bits: 2 is the checksum, 4 the prefix and 8 the table CRC. So
  // 6 is prefix with checksum, and 12 is prefix with CRC.
  for (int flags : {0, 2, 4, 6, 8, 12}) {
    std::string wire;
    ASSERT_TRUE(FrameCommand("X:02,5,3,7", flags, wire));
    FrameInfo fi = InspectCommand(wire);
    // The body must come back without prefix, check digits or carriage return, whichever of them
    // were added.
    EXPECT_EQ(fi.body, "X:02,5,3,7") << flags;
    EXPECT_EQ(fi.prefix, (flags & kFramePrefix) != 0) << flags;
    EXPECT_TRUE(fi.cr);
    // The CRC is tested first because it takes precedence over the checksum in FrameCommand.
    CheckKind want = (flags & kFrameTableCrc) ? CheckKind::kTableCrc
                     : (flags & kFrameChecksum) ? CheckKind::kChecksum
                                                : CheckKind::kNone;
    EXPECT_EQ(fi.check, want) << flags;
  }
}

// A received line, without its carriage return, and what CheckReplyLine must make of it. The text
// is the line without its check digits, or empty when there is a fault.
struct ReplyLineCase {
  std::string line;
  LineFault fault;
  std::string text;
};

// "X!1,5,3" sums to 0x16A, so its check is 6A, and 6a is accepted too. The binary lines end in 00,
// which is not their sum either, yet the fault wanted is kBinary: the byte test has to come before
// the checksum test.
TEST(DialectReplies, LineChecksRefuseDamagedLines) {
  const std::string good = "X!1,5,3";
  const std::string sum = LineChecksum(good);
  // Picks a value that is sure to differ from the real sum, even if the sample line is changed
  // later.
  const std::string wrong = sum == "00" ? "01" : "00";
  const ReplyLineCase cases[] = {
      {good + sum, LineFault::kNone, good},
      {"X!1,5,3" + std::string(1, static_cast<char>(std::tolower(sum[0]))) +
           static_cast<char>(std::tolower(sum[1])),
       LineFault::kNone, good},
      {good + wrong, LineFault::kBadChecksum, ""},
      {good, LineFault::kBadChecksum, ""},  // no checksum at all
      {"4", LineFault::kBadChecksum, ""},
      {"", LineFault::kEmpty, ""},
      {std::string("X!1,\x01,3") + "00", LineFault::kBinary, ""},
      {std::string("X!1,\xC3,3") + "00", LineFault::kBinary, ""},
      {std::string(kMaxLineLength + 1, 'A'), LineFault::kTooLong, ""},
  };
  for (const ReplyLineCase& c : cases) {
    std::string text = "stale";
    EXPECT_EQ(CheckReplyLine(c.line, text), c.fault) << EscapeBytes(c.line);
    EXPECT_EQ(text, c.text) << EscapeBytes(c.line);
  }
  // The longest line allowed still passes.
  std::string longest(kMaxLineLength - 2, 'A');
  std::string text;
  // The two check digits bring this line to exactly kMaxLineLength, so the limit counts them. One
  // character more is the kTooLong case above.
  EXPECT_EQ(CheckReplyLine(longest + LineChecksum(longest), text), LineFault::kNone);
  EXPECT_EQ(FrameReply(good), good + sum + "\r");
}

TEST(DialectGrammar, CommandsAreWrittenInUpperHexWithoutPadding) {
  // Bits of the level mask become hex digits, lowest level first: 0x0005 has bits 0 and 2 set and
  // gives "02". In the next call 0x8001 gives "0F" for levels 0 and 15.
  EXPECT_EQ(FormatTake(0x0005, 0x3FFE, 0x1A, 7), "X:02,3FFE,1A,7");
  EXPECT_EQ(FormatTake(0x8001, 10, kDisconnected, kAnyOwner), "X:0F,A,FFFF,FFFF");
  // A source of -1 is written as its low 16 bits, FFFF, the same text as kDisconnected.
  EXPECT_EQ(FormatTake(0x0002, 0, -1, 0), "X:1,0,FFFF,0");
  // The letter chooses between lock and protect, which share one layout: level, destination,
  // owner, then 1 for on or 0 for off.
  EXPECT_EQ(FormatLockCommand('L', 15, 255, 0x1FF, true), "L:F,FF,1FF,1");
  EXPECT_EQ(FormatLockCommand('P', 0, 0, kAnyOwner, false), "P:0,0,FFFF,0");
  EXPECT_EQ(FormatCrosspointReport(3, 16382, kDisconnected), "X!3,3FFE,FFFF");
  EXPECT_EQ(FormatLockReport('P', 1, 2, 3, true), "P!1,2,3,1");
  EXPECT_EQ(FormatSignalReport(2, 11, 1), "E!s,2,B,1");
  EXPECT_EQ(FormatDestParamReport(1, 300, 3), "E!d,1,12C,3");
  EXPECT_EQ(FormatRebootReport(2, 2), "R!2,2");
  // The name is cut to 15 characters, the longest that ParseReport accepts.
  EXPECT_EQ(FormatOwnerNameReport(300, "A name longer than fifteen"), "N!12C,A name longer t");
  EXPECT_EQ(FormatKeepAliveReply(3), "! 3");
}

// A command line and the fields it must parse into. Rows of kind kUnknown are checked for the
// refusal and the kind, not for the numbers.
struct CommandCase {
  const char* body;
  Command::Kind kind;
  int a;  // level mask, level or number
  int dst;
  int src;
  int owner;
};

// Queries put the level in one hex digit and the destination in the digits right after it, so
// "X?15" is level 1, destination 5, and "W?F3FFE" is level 15, destination 0x3FFE. In a take, the
// level digits become mask bits: "02" gives 0x5 and "F" gives 0x8000. Salvo numbers are decimal,
// which is why "E 1A" is refused.
TEST(DialectGrammar, RouterReadsEveryCommandForm) {
  const CommandCase cases[] = {
      {"X:02,5,3,7", Command::kTake, 0x5, 5, 3, 7},
      {"X:F,3FFE,FFFF,FFFF", Command::kTake, 0x8000, 0x3FFE, 0xFFFF, 0xFFFF},
      {"X:1,5,3", Command::kTake, 0x2, 5, 3, 0xFFFE},  // no requester: no control point
      {"L:1,5,2A,1", Command::kLock, 1, 5, 0, 0x2A},
      {"P:0,0,FFFF,0", Command::kProtect, 0, 0, 0, 0xFFFF},
      {"X?15", Command::kQueryCrosspoint, 1, 5, 0, 0},
      {"W?F3FFE", Command::kQueryLockProtect, 15, 0x3FFE, 0, 0},
      {"S?A", Command::kQueryLevel, 10, 0, 0, 0},
      {"H?F", Command::kQueryHolds, 15, 0, 0, 0},
      {"H?", Command::kUnknown, 0, 0, 0, 0},
      {"H?10", Command::kUnknown, 0, 0, 0, 0},
      {"Q?", Command::kQueryEnd, 0, 0, 0, 0},
      {"? 3", Command::kKeepAlive, 3, 0, 0, 0},
      {"? 9", Command::kKeepAlive, 9, 0, 0, 0},
      {"E?s,,,", Command::kQuerySignals, 0, 0, 0, 0},
      {"E 0", Command::kFireSalvo, 0, 0, 0, 0},
      {"E 254", Command::kFireSalvo, 254, 0, 0, 0},
      {"E 255", Command::kUnknown, 0, 0, 0, 0},   // beyond the salvo store
      {"E 1A", Command::kUnknown, 0, 0, 0, 0},    // the sequencer writes decimal
      {"E ", Command::kUnknown, 0, 0, 0, 0},
      // Malformed or foreign lines.
      {"X:1,5", Command::kUnknown, 0, 0, 0, 0},
      {"X:11,5,3,7", Command::kUnknown, 0, 0, 0, 0},      // level named twice
      {"X:1,3FFF,3,7", Command::kUnknown, 0, 0, 0, 0},    // destination out of range
      {"X:1,5,12345,7", Command::kUnknown, 0, 0, 0, 0},   // five digits
      {"X:G,5,3,7", Command::kUnknown, 0, 0, 0, 0},
      {"L:10,5,2,1", Command::kUnknown, 0, 0, 0, 0},      // level 16
      {"L:1,5,2,2", Command::kUnknown, 0, 0, 0, 0},
      {"L:1,5,2", Command::kUnknown, 0, 0, 0, 0},
      {"S?", Command::kUnknown, 0, 0, 0, 0},
      {"X?1", Command::kUnknown, 0, 0, 0, 0},
      {"I?T", Command::kUnknown, 0, 0, 0, 0},
      {"", Command::kUnknown, 0, 0, 0, 0},
  };
  for (const CommandCase& c : cases) {
    // A new Command for each row, so that a field left over from an earlier line can't satisfy a
    // check.
    Command cmd;
    bool ok = ParseCommand(c.body, cmd);
    // The return value and the kind must agree: a refused line returns false and also reads
    // kUnknown.
    EXPECT_EQ(ok, c.kind != Command::kUnknown) << c.body;
    EXPECT_EQ(cmd.kind, c.kind) << c.body;
    if (!ok) continue;
    // Column a is compared with a different field for each group of kinds: the mask for takes, the
    // number for keep-alives and salvos, and the level for locks, protects and the level queries.
    switch (c.kind) {
      case Command::kTake:
        EXPECT_EQ(cmd.levelMask, c.a) << c.body;
        EXPECT_EQ(cmd.src, c.src) << c.body;
        break;
      case Command::kKeepAlive:
      case Command::kFireSalvo: EXPECT_EQ(cmd.number, c.a) << c.body; break;
      case Command::kQueryEnd:
      case Command::kQuerySignals: break;
      default: EXPECT_EQ(cmd.level, c.a) << c.body; break;
    }
    // Destination and owner are compared for each accepted kind, so a command that doesn't carry
    // them must leave them at zero.
    EXPECT_EQ(cmd.dst, c.dst) << c.body;
    EXPECT_EQ(cmd.owner, c.owner) << c.body;
  }
}

// A report line, the verdict on it and the fields it must fill. The columns after result count
// only in kOk rows.
struct ReportCase {
  const char* text;
  ReportParse result;
  Report::Kind kind;
  // Fields serve several kinds: src holds the signal number in "E!s,2,B,1" (B is 11), and value
  // holds a signal state, a keep-alive number, a parameter or the reason of a refusal. Those a
  // kind doesn't use must be zero.
  int level, dst, src, owner, on, value;
};

// A line with a known start but wrong fields is kMalformed, and one with an unknown start is
// kUnknown. So "E!s,2,B" is broken, while "E!m,1" is merely foreign. Starts are case-sensitive, as
// "x!1,5,3" shows. The link relies on the difference, since it logs the two cases differently.
TEST(DialectGrammar, LinkReadsReportsAndTellsForeignFromBroken) {
  const ReportCase cases[] = {
      {"X!1,5,3", ReportParse::kOk, Report::kCrosspoint, 1, 5, 3, 0, 0, 0},
      {"X!F,3FFE,FFFF", ReportParse::kOk, Report::kCrosspoint, 15, 0x3FFE, 0xFFFF, 0, 0, 0},
      {"x!1,5,3", ReportParse::kUnknown, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"L!2,7,1FF,1", ReportParse::kOk, Report::kLock, 2, 7, 0, 0x1FF, 1, 0},
      {"P!2,7,FFFF,0", ReportParse::kOk, Report::kProtect, 2, 7, 0, 0xFFFF, 0, 0},
      {"E!s,2,B,1", ReportParse::kOk, Report::kSignal, 2, 0, 11, 0, 0, 1},
      {"! 3", ReportParse::kOk, Report::kKeepAlive, 0, 0, 0, 0, 0, 3},
      {"Q!", ReportParse::kOk, Report::kQueryEnd, 0, 0, 0, 0, 0, 0},
      {"E!d,1,7,3", ReportParse::kOk, Report::kDestParam, 1, 7, 0, 0, 0, 3},
      {"R!2,2", ReportParse::kOk, Report::kReboot, 0, 0, 0, 2, 0, 2},
      {"N!12C,Desk 3", ReportParse::kOk, Report::kOwnerName, 0, 0, 0, 0x12C, 0, 0},
      {"F!2,7,1,1FF", ReportParse::kOk, Report::kRefused, 2, 7, 0, 0x1FF, 0, kRefusedLocked},
      {"F!0,3FFE,3,FFFF", ReportParse::kOk, Report::kRefused, 0, 0x3FFE, 0, 0xFFFF, 0, kRefusedNoCrosspoint},
      {"F!2,7,4,1FF", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"F!2,7,1", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      // Device text is not a report but is not broken either.
      {"I!T,1,2", ReportParse::kUnknown, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"E!m,1", ReportParse::kUnknown, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"J^", ReportParse::kUnknown, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      // Truncated or out of range.
      {"X!1,5", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"X!1,5,", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"X!", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"X!10,5,3", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"X!1,4000,3", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"X!1,5,3,9", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"L!2,7,1FF", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"L!2,7,1FF,5", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"E!s,2,B", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"! ", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"E!d,1,7", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"E!d,10,7,3", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"R!2", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"N!12C", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"N!12C,", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
      {"N!12C,SIXTEEN CHARS 16", ReportParse::kMalformed, Report::kCrosspoint, 0, 0, 0, 0, 0, 0},
  };
  for (const ReportCase& c : cases) {
    Report r;
    EXPECT_EQ(ParseReport(c.text, r), c.result) << c.text;
    // Nothing is promised about the fields of a line that was not accepted.
    if (c.result != ReportParse::kOk) continue;
    EXPECT_EQ(r.kind, c.kind) << c.text;
    EXPECT_EQ(r.level, c.level) << c.text;
    EXPECT_EQ(r.dst, c.dst) << c.text;
    EXPECT_EQ(r.src, c.src) << c.text;
    EXPECT_EQ(r.owner, c.owner) << c.text;
    EXPECT_EQ(r.on, c.on) << c.text;
    EXPECT_EQ(r.value, c.value) << c.text;
  }
  // The table has no column for the name, so it is checked here. The space inside it must survive.
  Report named;
  ASSERT_EQ(ParseReport("N!12C,Desk 3", named), ReportParse::kOk);
  EXPECT_EQ(named.name, "Desk 3");
}

TEST(DialectGrammar, NewQueriesAndReportsHaveTheirExactText) {
  EXPECT_EQ(FormatHoldQuery(0), "H?0");
  EXPECT_EQ(FormatHoldQuery(15), "H?F");
  // The order is level, destination, reason, owner, which is how ParseReport reads an "F!" line.
  EXPECT_EQ(FormatRefusalReport(1, 0x3FFE, kRefusedProtected, 0x2A), "F!1,3FFE,2,2A");
  EXPECT_EQ(FormatRefusalReport(2, 5, kRefusedNoCrosspoint, kAnyOwner), "F!2,5,3,FFFF");
}

// The fields are built by hand; printf's "%X", "%02X" and "%04X" are what
// they must equal, across each field's range.
TEST(DialectGrammar, HandBuiltFieldsMatchPrintfAcrossTheirRanges) {
  // Sixteen bytes are ample: a 32-bit value takes at most eight hex digits and the terminator.
  auto hex = [](const char* format, unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, format, v);
    return std::string(buf);
  };
  // The values lie on both sides of each change in digit count, such as 15 and 16, 255 and 256, or
  // 0xFFF and 0x1000, where a missing or extra leading zero would show.
  for (unsigned v : {0u, 1u, 9u, 10u, 15u, 16u, 255u, 256u, 0xFFFu, 0x1000u, 0x3FFEu, 0xFFFFu}) {
    const int i = static_cast<int>(v);
    EXPECT_EQ(FormatCrosspointReport(static_cast<int>(v & 15), i & 0x3FFF, i),
              "X!" + hex("%X", v & 15) + "," + hex("%X", v & 0x3FFF) + "," + hex("%X", v));
    // A mask with a single bit gives a single level digit. For v = 0xFFFF the owner passed is
    // 0x10000, and its low 16 bits must come out as "0".
    EXPECT_EQ(FormatTake(static_cast<std::uint16_t>(1u << (v & 15)), i & 0x3FFF, i, i + 1),
              "X:" + hex("%X", v & 15) + "," + hex("%X", v & 0x3FFF) + "," + hex("%X", v) + "," +
                  hex("%X", (v + 1) & 0xFFFF));
  }
  // The text grows by one byte per round and starts with a zero byte, so both functions must go by
  // the string's length. The sum first passes 255 at b = 23, where 276 is 0x114 and the check is
  // "14".
  std::string text;
  for (int b = 0; b < 256; ++b) {
    text += static_cast<char>(b);
    unsigned sum = 0;
    for (unsigned char c : text) sum += c;
    EXPECT_EQ(LineChecksum(text), hex("%02X", sum & 0xFF)) << b;
    // The expected CRC comes from Crc16Arc itself, so this checks the four-digit text; the CRC's
    // value is pinned by its own test.
    EXPECT_EQ(LineTableCrc(text), hex("%04X", Crc16Arc(text))) << b;
  }
}

// Only a few fields of a line are kept; the count still tells a line with
// too many from a good one.
TEST(DialectGrammar, LinesWithManyFieldsAreRefused) {
  Report r;
  EXPECT_EQ(ParseReport("X!1,5,3,9,9,9,9,9,9", r), ReportParse::kMalformed);
  EXPECT_EQ(ParseReport("L!2,7,1FF,1,0,0,0,0,0,0", r), ReportParse::kMalformed);
  // Empty fields count too: the seven commas after a valid refusal make eleven fields instead of
  // four.
  EXPECT_EQ(ParseReport("F!2,7,1,1FF,,,,,,,", r), ReportParse::kMalformed);
  Command c;
  EXPECT_FALSE(ParseCommand("X:1,5,3,7,1,1,1,1", c));
  EXPECT_FALSE(ParseCommand("L:1,5,3,1,,,,,,", c));
  // The same Command took two refused lines before this one, and a good line must still be read
  // correctly into it.
  EXPECT_TRUE(ParseCommand("X:1,5,3,7", c));
  EXPECT_EQ(c.owner, 7);
}

TEST(DialectEscapes, EscapeAndUnescapeRoundTripEveryByte) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  std::string escaped = EscapeBytes(all);
  // The result must be printable ASCII, 0x20 to 0x7E, so that it fits on one line of a log or a
  // control command.
  for (char c : escaped) EXPECT_TRUE(c >= 0x20 && c < 0x7F);
  EXPECT_EQ(UnescapeBytes(escaped), all);
  // The backslash is doubled so that unescaping can tell it from the start of an escape. Carriage
  // return and line feed have short forms, and byte 1 is written as \x01.
  EXPECT_EQ(EscapeBytes(std::string("a\\b\r\n\x01", 6)), "a\\\\b\\r\\n\\x01");
}

}  // namespace
}  // namespace norvex
