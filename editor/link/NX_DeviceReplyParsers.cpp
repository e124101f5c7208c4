// The reply parsers of the device command channel: the device type and
// panel model tables, and the readers of the "I!", "MI", "F:", "T", "J:"
// and "J^" replies. A reply whose numeric fields are not hexadecimal, whose
// dotted parts pass 255, whose base 64 is broken or whose value count is
// wrong is no answer: it is refused with a line on the "devicecomm" trace.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/NX_XYFTP.h"
#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "platform/core/Trace.h"

namespace {

// One pointer for the whole process, shared by all channels. It is null until
// SetPanelModelIndexLookup is called, and both places that use it test for that.
CNX_DownloadableDeviceInterface::ModelIndexLookup g_fnModelIndex = nullptr;

void Malformed(const char* what, const char* text) {
  // The text comes from the line, so its length in the trace is limited to 99 characters.
  TraceChannel("devicecomm", "malformed %s reply dropped: %.99s\n", what, text ? text : "");
}

// Reads the next field as a hexadecimal number that must be all digits and
// not empty; ok turns false otherwise. Returns the next position.
const char* StrictHex(const CNX_NorvexPacketParser& parser, const char* pos, int& value, bool& ok) {
  char token[CNX_NorvexPacketParser::kMaxNumberToken + 1];
  if (!pos) {
    ok = false;
    return nullptr;
  }
  const char* next = parser.GetToken(pos, token);
  // Eight digits are the most that fit into 32 bits. The value is stored even when the field is
  // bad, so callers must look at ok before they use it.
  if (!token[0] || !CNX_NorvexPacketParser::IsHexString(token) || std::strlen(token) > 8) ok = false;
  value = CNX_NorvexPacketParser::HexToInt(token, static_cast<int>(std::strlen(token)));
  return next;
}

// The values of a comma-separated text, read by position: an empty field
// is the value 0 and keeps its place, so a later value is never taken for
// an earlier one; the empty field after a closing comma ends the line and
// is no value. False when a field is not hexadecimal or longer than eight
// digits. count gets the number of fields; with bLeaveTheRest the fields
// after the first maxValues are not read.
bool ReadHexValues(const char* text, int* values, int maxValues, int& count, bool bLeaveTheRest = false) {
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  count = 0;
  const char* pos = text;
  char token[CNX_NorvexPacketParser::kMaxNumberToken + 1];
  while (pos && !(bLeaveTheRest && count >= maxValues)) {
    // Ends the loop at a closing comma: "1,2," counts two values, while "1,,2" counts three and
    // gives 1, 0 and 2.
    if (!*pos && count > 0) break;
    // Checked before GetToken copies the field, as the token buffer holds no more than
    // kMaxNumberToken characters.
    if (std::strcspn(pos, ",") > CNX_NorvexPacketParser::kMaxNumberToken) return false;
    pos = parser.GetToken(pos, token);
    if (!CNX_NorvexPacketParser::IsHexString(token) || std::strlen(token) > 8) return false;
    // Surplus fields are counted but not stored, so count can be larger than the array. Callers
    // may use it to judge the form of a reply but not as an index limit.
    if (count < maxValues) values[count] = CNX_NorvexPacketParser::HexToInt(token, static_cast<int>(std::strlen(token)));
    ++count;
  }
  return true;
}

}  // namespace

void CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup(ModelIndexLookup fnLookup) { g_fnModelIndex = fnLookup; }

int CNX_DownloadableDeviceInterface::LookupPanelModelIndex(int nModelCode) {
  // 40 is the answer as long as no lookup has been set.
  return g_fnModelIndex ? g_fnModelIndex(nModelCode) : 40;
}

// Maps the family and model bytes of a type word to the editor's device type code. The result 0x1A
// stands for an unknown pair, except in families 4 and 10, whose unlisted models give 0x3A and
// 0x3B.
int CNX_DownloadableDeviceInterface::GetDeviceTypeCode(int nFamily, int nModel) {
  switch (nFamily) {
    case 0:
      // Older devices.
      if (nModel == 0x16) return 0x30;
      if (nModel == 0x41) return 0x2F;
      return 0x1A;
    case 1: {
      // Indexed by the model number, with entry 0 unused and -1 for a gap. Models 6 and 9 share
      // 0x26, and 10 and 11 share 0x41; ParseTypeAnnouncement tells them apart by its variant.
      static const int kCodes[] = {-1, 0x27, 0x2A, 0x29, 0x28, 0x2B, 0x26, 0x36, 0x40,
                                   0x26, 0x41, 0x41, -1, 0x48, 0x49, 0x4B};
      if (nModel >= 1 && nModel <= 15 && kCodes[nModel] >= 0) return kCodes[nModel];
      return 0x1A;
    }
    case 2:
      switch (nModel) {
        case 1: return 0x00;
        case 2: return 0x13;
        case 3: return 0x25;
        case 5: return 0x1B;
        case 6: return 0x20;
        default: return 0x1A;
      }
    case 4:
      return nModel == 1 ? 0x32 : 0x3A;
    case 9: {
      static const int kCodes[] = {-1,   0x02, 0x00, 0x03, 0x04, 0x05, 0x07, 0x08, 0x09, 0x0A, 0x0B,
                                   0x0D, -1,   0x0F, 0x10, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                                   0x19, 0x1F, 0x20, 0x21, 0x23, 0x22, 0x24, 0x2D, 0x2C, 0x2E, 0x25,
                                   0x35, 0x38, 0x46, 0x4E, 0x4D, 0x4F, 0x50, 0x51, 0x4C};
      // The table ends at index 41, so a new entry needs the limit raised with it. The test is for
      // 0 or more because 0x00 is a real code, that of model 2; the gap at model 12 falls through
      // to 0x1A.
      if (nModel >= 1 && nModel <= 41 && kCodes[nModel] >= 0) return kCodes[nModel];
      return 0x1A;
    }
    case 10:
      switch (nModel) {
        case 1: return 0x3C;
        case 2: return 0x3E;
        case 3: return 0x3D;
        case 4: return 0x3F;
        default: return 0x3B;
      }
    case 11:
      return nModel == 1 || nModel == 2 ? 0x4A : 0x1A;
    default:
      return 0x1A;
  }
}

// Uses the low byte of the type word together with the answer family. An unknown combination gives
// 24, but family 2 gives 25 for each model.
int CNX_DownloadableDeviceInterface::GetPanelModelCode(int nTypeWord, int nAnswerFamily) {
  const int nModel = nTypeWord & 0xFF;
  switch (nAnswerFamily) {
    case 0: {
      struct Pair { int model, code; };
      // The models of this family are sparse, so they are searched as pairs. Two models may share
      // a code, as 0 and 15 do with 2.
      static const Pair kPairs[] = {{0, 2},   {1, 3},   {2, 4},   {3, 5},   {4, 6},   {5, 7},   {6, 8},   {7, 9},
                                    {8, 10},  {9, 11},  {15, 2},  {17, 16}, {18, 18}, {19, 12}, {21, 17}, {23, 15},
                                    {26, 19}, {27, 14}, {31, 13}, {32, 0},  {33, 26}, {48, 1},  {49, 32}};
      for (const Pair& p : kPairs)
        if (p.model == nModel) return p.code;
      return 24;
    }
    case 1: {
      static const int kCodes[] = {20, 21, 22, 23, 28, 27, 29, 31};
      return nModel <= 7 ? kCodes[nModel] : 24;
    }
    case 2:
      return 25;
    // The codes of this family lie between 33 and 37, and ParsePanelReply relies on that range
    // when it derives a panel number.
    case 10:
      switch (nModel) {
        case 0: return 35;
        case 1: return 36;
        case 7: return 37;
        case 15: return 35;
        case 32: return 33;
        case 33: return 34;
        default: return 24;
      }
    case 0x21:
      return nModel == 11 ? 30 : 24;
    default:
      return 24;
  }
}

// Reads an address and a type word and ignores what follows. An answer of another address or
// family is refused without a trace, since it is well formed and merely not meant for this query.
// The word 0x010A means family 1 and model 10, which gives 0x41.
bool CNX_DownloadableDeviceInterface::ParseTypeReply(LPCTSTR lpszText, int nAddress, int nFamily, int& nTypeCode) {
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  bool ok = true;
  int nAddr = 0, nWord = 0;
  const char* pos = StrictHex(parser, lpszText, nAddr, ok);
  if (!ok) {
    Malformed("type", lpszText);
    return false;
  }
  if (nAddr != nAddress || !pos) return false;
  StrictHex(parser, pos, nWord, ok);
  if (!ok) {
    Malformed("type", lpszText);
    return false;
  }
  if (((nWord >> 8) & 0xFF) != nFamily) return false;
  nTypeCode = GetDeviceTypeCode(nFamily, nWord & 0xFF);
  return true;
}

bool CNX_DownloadableDeviceInterface::ParseTypeAnnouncement(LPCTSTR lpszText, DeviceTypeAnnouncement& a) {
  int values[8] = {0};
  int count = 0;
  if (!lpszText || !ReadHexValues(lpszText, values, 8, count) || count < 2) {
    Malformed("type announcement", lpszText);
    return false;
  }
  a = DeviceTypeAnnouncement();
  const int nFamily = (values[1] >> 8) & 0xFF, nModel = values[1] & 0xFF;
  a.address = values[0];
  a.typeCode = GetDeviceTypeCode(nFamily, nModel);
  // The three extra values are taken only from a reply with exactly five. With three or four
  // values the form below is still 3, but mode, CRC and firmware keep their 0.
  if (count == 5) {
    a.mode = values[2];
    a.crc = values[3] & 0xFFFF;
    a.firmware = values[4];
  }
  a.form = count > 2 ? 3 : (nFamily == 2 ? 1 : 2);
  // Marks the second model where two models have one type code, such as model 9 of family 1, which
  // shares 0x26 with model 6.
  if (a.typeCode == 0x26 && nModel == 9)
    a.variant = 1;
  else if (a.typeCode == 0x41 && nModel == 11)
    a.variant = 2;
  else if (a.typeCode == 0x4A && nModel == 2)
    a.variant = 3;
  return true;
}

// Builds the record in a local copy and assigns it at the end, so a refused reply leaves answer
// unchanged. lpszLine, if given, is what the trace shows in place of the parsed text.
bool CNX_DownloadableDeviceInterface::ParsePanelReply(LPCTSTR lpszText, PanelAnswer& answer, LPCTSTR lpszLine) {
  // Values 1 to 9 by position; what a newer firmware adds after them is
  // left alone.
  int v[9] = {0};
  int count = 0;
  if (!lpszText || !ReadHexValues(lpszText, v, 9, count, true) || count < 8) {
    Malformed("panel", lpszLine ? lpszLine : lpszText);
    return false;
  }
  PanelAnswer a;
  a.panelId = v[0];
  a.answerFamily = v[2];
  a.modelCode = GetPanelModelCode(v[1], a.answerFamily);
  a.firmware = v[3];
  a.version = v[4];
  a.crc = v[5] & 0xFFFF;
  a.panelNumber = v[6];
  a.eighth = v[7] & 0xFFFF;
  // A panel of family 10 reports its mode (0 dip-switch mode) as the ninth
  // value; one that reports none is taken as not in dip-switch mode.
  a.mode = a.answerFamily == 10 && count > 8 ? v[8] : 1;
  a.typeHigh = (v[1] >> 8) & 0xFF;
  // These two model codes each allow two panel numbers; another number is replaced by the first of
  // the pair.
  if (a.modelCode == 30 && a.panelNumber != 0x2D && a.panelNumber != 0x2E) a.panelNumber = 0x2D;
  if (a.modelCode == 32 && a.panelNumber != 0x32 && a.panelNumber != 0x33) a.panelNumber = 0x32;
  // Answers of family 10 in mode 0 name their panel by the model; other
  // model codes keep the number they sent.
  if (a.answerFamily == 10 && a.mode == 0 && a.modelCode >= 33 && a.modelCode <= 37)
    a.panelNumber = 0x35 + (a.modelCode - 33);
  // Comes last, so it fills in a number that is still 0 after the rules above. Without a lookup
  // the 0 stays.
  if (a.panelNumber == 0 && g_fnModelIndex) a.panelNumber = g_fnModelIndex(a.modelCode);
  answer = a;
  return true;
}

// Returns 1 for a defined slot, 0 for an empty one and -1 for a line that is no slot reply or is
// malformed. After 0 the record holds just the slot number and defaults; after -1 it is unchanged.
int CNX_DownloadableDeviceInterface::ParseSlotReply(LPCTSTR lpszLine, FrameSlotRecord& record) {
  if (!lpszLine || std::strncmp(lpszLine, "F:", 2) != 0) return -1;
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma | CNX_NorvexPacketParser::kColon |
                                CNX_NorvexPacketParser::kSlash);
  const char* p = lpszLine + 2;
  const char slotDigit[2] = {*p, '\0'};
  if (!*p || !CNX_NorvexPacketParser::IsHexString(slotDigit) || !parser.IsDelimiter(p + 1)) {
    Malformed("slot", lpszLine);
    return -1;
  }
  const int nSlot = CNX_NorvexPacketParser::HexDigitValue(p);
  p += 2;
  // A second delimiter right after the one behind the slot digit means that no values follow: the
  // slot is empty.
  if (parser.IsDelimiter(p)) {
    record = FrameSlotRecord();
    record.frame = -1;
    record.slot = nSlot;
    return 0;
  }
  int a = 0, b = 0, c = 0, d = 0;
  bool ok = true;
  p = StrictHex(parser, p, a, ok);
  p = StrictHex(parser, p, b, ok);
  p = StrictHex(parser, p, c, ok);
  const char* rest = StrictHex(parser, p, d, ok);
  if (!ok) {
    Malformed("slot", lpszLine);
    return -1;
  }
  int nFrame = -1;
  if (rest) {
    // "I" is no hexadecimal digit, so the search can't stop inside a number. Without an "I" the
    // frame stays -1.
    if (const char* pI = std::strchr(rest, 'I')) {
      StrictHex(parser, pI + 1, nFrame, ok);
      if (!ok) {
        Malformed("slot", lpszLine);
        return -1;
      }
    }
  }
  record.frame = nFrame;
  record.slot = nSlot;
  // The reply gives the last index and the count less one for each side. With a = 23, b = 15, c =
  // 7 and d = 3 there are 4 inputs from 12 and 8 outputs from 16.
  record.inputs = d + 1;
  record.outputs = c + 1;
  record.firstInput = b - d;
  record.firstOutput = a - c;
  return 1;
}

bool CNX_DownloadableDeviceInterface::ParseThreadReplyHeader(LPCTSTR lpszText, int nEditorAddress, int& nDeviceId,
                                                             LPCTSTR* ppValues) {
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  // The token count is checked before a field is read, so a shortened or longer line is refused as
  // a whole.
  if (!lpszText || parser.CountTokens(lpszText) != 10) {
    Malformed("thread", lpszText);
    return false;
  }
  bool ok = true;
  int nEa = 0, nId = 0, nZero = 0;
  const char* p = StrictHex(parser, lpszText, nEa, ok);
  p = StrictHex(parser, p, nId, ok);
  p = StrictHex(parser, p, nZero, ok);
  char bang[8] = {0};
  p = parser.GetToken(p, bang);
  if (!ok || !p) {
    Malformed("thread", lpszText);
    return false;
  }
  // The query has "?" in the place of "!", so this also keeps out a query line. A reply to another
  // editor is passed over without a trace.
  if (nEa != nEditorAddress || nZero != 0 || bang[0] != '!') return false;
  nDeviceId = nId;
  // Points into the caller's text and is valid only as long as that text is.
  if (ppValues) *ppValues = p;
  return true;
}

bool CNX_DownloadableDeviceInterface::ParseThreadReplyValues(LPCTSTR lpszValues, FrameThreadReply& reply) {
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  bool ok = true;
  const char* p = lpszValues;
  // Writes straight into the reply, so after a false return some values may already have changed
  // and the record must not be used.
  for (int& v : reply.values) p = StrictHex(parser, p, v, ok);
  if (!ok) {
    Malformed("thread", lpszValues);
    return false;
  }
  return true;
}

bool CNX_DownloadableDeviceInterface::ParseVersionReply(LPCTSTR lpszText, int nAddress, int nFamily, int& nFirst,
                                                        int& nSecond) {
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  bool ok = true;
  int nAddr = 0, nWord = 0, nSkip = 0, nV1 = 0, nV2 = 0;
  const char* p = StrictHex(parser, lpszText, nAddr, ok);
  // Tested before the remaining fields, so another device's answer is skipped silently, whatever
  // it holds. If the address itself is unreadable, the check at the end reports it.
  if (ok && (nAddr != nAddress || !p)) return false;
  p = StrictHex(parser, p, nWord, ok);
  p = StrictHex(parser, p, nSkip, ok);
  // The versions are the fourth and sixth fields. "5,103,0,12,0,7" from address 5 and family 1
  // gives 0x12 and 7.
  p = StrictHex(parser, p, nV1, ok);
  p = StrictHex(parser, p, nSkip, ok);
  StrictHex(parser, p, nV2, ok);
  if (!ok) {
    Malformed("version", lpszText);
    return false;
  }
  if (((nWord >> 8) & 0xFF) != nFamily) return false;
  nFirst = nV1;
  nSecond = nV2;
  return true;
}

// Accepts exactly four decimal parts from 0 to 255, with nothing before or after them. The limit
// of 19 characters matches the 20-byte buffers that take these texts.
bool CNX_DownloadableDeviceInterface::IsDottedAddress(LPCTSTR lpszText) {
  if (!lpszText || std::strlen(lpszText) > 19) return false;
  int parts = 0;
  const char* p = lpszText;
  for (;;) {
    int value = 0, digits = 0;
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + (*p - '0');
      // More than three digits are refused at once, which also keeps the value from overflowing.
      if (++digits > 3) return false;
      ++p;
    }
    if (!digits || value > 255) return false;
    ++parts;
    if (*p == '\0') break;
    if (*p != '.') return false;
    ++p;
  }
  return parts == 4;
}

// Puts the first part into the highest byte. It does not check the parts: each is cut to its low
// byte, so 256 would count as 0. Null and empty texts give 0.
DWORD CNX_DownloadableDeviceInterface::DottedToAddress(LPCTSTR lpszText) {
  if (!lpszText || !*lpszText) return 0;
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kDot);
  int a = 0, b = 0, c = 0, d = 0;
  const char* p = parser.GetDecimalToken(lpszText, a);
  p = parser.GetDecimalToken(p, b);
  p = parser.GetDecimalToken(p, c);
  parser.GetDecimalToken(p, d);
  return (static_cast<DWORD>(a & 0xFF) << 24) | (static_cast<DWORD>(b & 0xFF) << 16) |
         (static_cast<DWORD>(c & 0xFF) << 8) | static_cast<DWORD>(d & 0xFF);
}

// Returns 1 when the value was copied out, 2 for an answer of this device that holds no address to
// keep, 0 for a line meant for another query and -1 for a malformed one. nBits and pszText are
// written only with 1.
int CNX_DownloadableDeviceInterface::ParseNetworkReply(LPCTSTR lpszText, int nEditorAddress, int nId, int& nBits,
                                                       char* pszText, size_t nTextSize) {
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  bool ok = true;
  int nEa = 0, nDev = 0, nOp = 0;
  char bang[8] = {0};
  const char* p = StrictHex(parser, lpszText, nEa, ok);
  p = StrictHex(parser, p, nDev, ok);
  if (!ok) {
    Malformed("network", lpszText);
    return -1;
  }
  if (nEa != nEditorAddress || nDev != nId || !p) return 0;
  p = parser.GetToken(p, bang);
  if (bang[0] != '!' || !p) return 0;
  p = StrictHex(parser, p, nOp, ok);
  if (!ok) {
    Malformed("network", lpszText);
    return -1;
  }
  if (nOp != 2) return 0;
  int bits = 0;
  p = StrictHex(parser, p, bits, ok);
  char text[64] = {0};
  parser.GetToken(p, text);
  if (!ok) {
    Malformed("network", lpszText);
    return -1;
  }
  if (bits == 8 || (bits & 0xF) == 0) return 2;
  if ((bits == 1 || bits == 2 || bits == 4) && !IsDottedAddress(text)) {
    Malformed("network", lpszText);
    return -1;
  }
  nBits = bits;
  if (pszText && nTextSize) std::snprintf(pszText, nTextSize, "%s", text);
  return 1;
}

// Reads the user name as plain text and the password as base 64. nSize applies to both output
// buffers, so both must have at least that size; neither is written when the login is refused.
bool CNX_DownloadableDeviceInterface::ParseFtpLogin(LPCTSTR lpszText, char* pszUser, char* pszPassword,
                                                    size_t nSize) {
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  char user[100] = {0}, encoded[100] = {0};
  const char* p = parser.GetToken(lpszText, user);
  parser.GetToken(p, encoded);
  if (!p || !IsBase64(encoded)) {
    // The line carries a password: it stays out of the trace.
    Malformed("FTP login", "(not shown)");
    return false;
  }
  std::snprintf(pszUser, nSize, "%s", user);
  Base64Decode(pszPassword, nSize, encoded);
  return true;
}

namespace {
// Two hexadecimal values at the start of a reply's text.
bool ReadTwoHex(const char* what, const char* text, int& first, int& second) {
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  bool ok = true;
  int a = 0, b = 0;
  const char* p = StrictHex(parser, text, a, ok);
  StrictHex(parser, p, b, ok);
  if (!ok) {
    Malformed(what, text);
    return false;
  }
  first = a;
  second = b;
  return true;
}
}  // namespace

bool CNX_DownloadableDeviceInterface::ParseCaretReply(LPCTSTR lpszText, int& nFirst, int& nSecond) {
  return ReadTwoHex("caret", lpszText, nFirst, nSecond);
}

bool CNX_DownloadableDeviceInterface::ParseFileOperationReply(LPCTSTR lpszText, int& nBits, int& nState) {
  return ReadTwoHex("file operation", lpszText, nBits, nState);
}

// The same rule as for FTP file names. SetNetworkValue applies it to its texts too, since a comma
// would split a field there as well.
bool CNX_DownloadableDeviceInterface::IsSafeFileName(LPCTSTR lpszName) { return CNX_XYFTP::IsSafeName(lpszName); }
