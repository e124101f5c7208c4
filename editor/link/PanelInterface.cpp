/*
 * Builds each panel line as text and passes it down one of two paths. Configuration and LCD lines
 * go through Emit, which queues or sends them by the batch mode; program mode, queries, checks and
 * monitored connections call the device channel directly and go out even in batch mode. Methods
 * that wait for an answer send first, then give WaitForLines a callback that examines the lines
 * and may move the deadline. Panel ID, level count and batch mode are shared state read at the
 * time of the call, so they must be set beforehand.
 */
#include "editor/link/PanelInterface.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/RouterEngine.h"
#include "platform/core/Trace.h"

namespace {

// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Measures the text with a first vsnprintf and writes it with a second. The first pass uses up its
// va_list, so it works on a copy. A format error or an empty result gives an empty string.
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    // The extra character is room for the terminator that vsnprintf writes; the second resize
    // drops it, so size() is the length of the text.
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

// A key argument of -1 goes as FFFF.
unsigned KeyArgument(int nValue) { return nValue == -1 ? 0xFFFFu : static_cast<unsigned>(nValue); }

bool ReplyBegins(const char* line, const char* prefix) { return std::strncmp(line, prefix, std::strlen(prefix)) == 0; }

// Traces at most 99 characters of the dropped line; a null text is traced as an empty one.
void Refused(const char* what, const char* text) {
  TraceChannel("devicecomm", "malformed %s reply dropped: %.99s\n", what, text ? text : "");
}

}  // namespace

CPanelInterface::CPanelInterface(CWnd* pParent) : CNX_DownloadableDeviceInterface(pParent) {}

CPanelInterface::~CPanelInterface() { m_queued.clear(); }

// ---- settings

int CPanelInterface::SetBatchMode(int nOn) {
  const int nOld = m_nBatchMode;
  m_nBatchMode = nOn;
  // The queue is emptied when the mode is switched off too, so WriteBatchFile has to run before
  // batch mode ends.
  m_queued.clear();
  return nOld;
}

int CPanelInterface::WriteBatchFile(LPCTSTR lpszPath) const {
  if (!lpszPath || !*lpszPath) return 0;
  const std::string path(lpszPath);
  // The temporary file stands beside the target, so the rename stays within one directory. An
  // empty queue makes an empty file and counts as success.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    for (const std::string& line : m_queued) out << line << "\r\n";
    // Flushing here brings out a write error, such as a full disk, while the old file can still be
    // kept. The stream is closed before the remove, and by the end of the block before the rename.
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return 0;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return 0;
  }
  return 1;
}

int CPanelInterface::SetPanelId(int nId) {
  // A stored ID is between 0 and 511, so a result of -1 can't be mistaken for a previous ID.
  if (nId < 0 || nId >= 512) return -1;
  const int nOld = m_nPanelId;
  m_nPanelId = nId;
  return nOld;
}

// Takes any model. SendModelAndNamesCRC gets its model as an argument and does not read this
// value.
int CPanelInterface::SetPanelModel(int nModel) {
  const int nOld = m_nPanelModel;
  m_nPanelModel = nModel;
  return nOld;
}

int CPanelInterface::SetLevelCount(int nCount) {
  // The level builders emit a line only when its eighth value is in, so a count that is not a
  // multiple of eight would lose its last values.
  if (nCount != 0 && nCount != 8 && nCount != 16) return -1;
  const int nOld = m_nLevelCount;
  m_nLevelCount = nCount;
  return nOld;
}

// Null is refused, an empty text passes. The bytes are read as unsigned so that characters from
// 0x80 up pass; as signed values they would be negative and fail the comparison with 0x20.
bool CPanelInterface::IsLineText(LPCTSTR lpszText) {
  if (!lpszText) return false;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszText); *p; ++p)
    if (*p < 0x20) return false;
  return true;
}

// ---- emitting

void CPanelInterface::NotifyCommandSent() {
  if (m_pNotifyWnd && m_pNotifyWnd->GetSafeHwnd()) m_pNotifyWnd->SendMessage(WM_DEVICE_COMMAND_SENT);
}

int CPanelInterface::Emit(const std::string& line) {
  // A queued line still gives one progress step and returns 0 like a sent one, so the builders
  // need not know the mode.
  if (m_nBatchMode) {
    m_queued.push_back(line);
    NotifyCommandSent();
    return 0;
  }
  return SendCommand(line.c_str());
}

// Tests the caller's text rather than the built line. A CR or LF in it would split one queued line
// into two in the batch file.
int CPanelInterface::EmitText(const std::string& line, LPCTSTR lpszText) {
  if (!IsLineText(lpszText)) {
    TraceChannel("devicecomm", "panel line not sent: its text holds a control character\n");
    return -1;
  }
  return Emit(line);
}

// ---- configuration lines

int CPanelInterface::SendKeyDefinition(int nGroup, int nIndex, int nFunction, int nArg1, int nArg2) {
  // Address 1, group 2, index 10, function 5 and arguments -1 and 3 give "M:1,B2,A,5,FFFF,3,".
  // Without KeyArgument the -1 would print as FFFFFFFF.
  return Emit(Format("M:%X,B%X,%X,%X,%X,%X,", m_nEditorAddress, nGroup, nIndex, nFunction, KeyArgument(nArg1),
                     KeyArgument(nArg2)));
}

// Emits one line per eight levels. With 16 levels each line closes with its first level number,
// "0," for levels 0-7 and "8," for levels 8-15; with 8 levels the single line has no such number.
// A level count of 0 emits nothing and returns 0.
int CPanelInterface::SendLevelLines(char cKind, int nNumber, const int* pValues) {
  if (!pValues) return -1;
  const std::string start = Format("M:%X,%c%X,", m_nEditorAddress, cKind, nNumber);
  std::string line = start;
  for (int n = 0; n < m_nLevelCount; ++n) {
    const int nValue = pValues[n];
    // With 16 levels a level not in use becomes an empty field; with 8 it is written out as FFFE.
    if (m_nLevelCount != 8 && nValue == kNotOnLevel)
      line += ",";
    else
      line += Format("%X,", nValue);
    if ((n + 1) % 8 == 0) {
      if (m_nLevelCount != 8) line += Format("%X,", n - 7);
      const int nResult = Emit(line);
      // Stops at the first refused line. With 16 levels the line for levels 0-7 may already be out
      // by then.
      if (nResult != 0) return nResult;
      line = start;
    }
  }
  return 0;
}

int CPanelInterface::SendSourceLevels(int nSource, const int* pValues) { return SendLevelLines('S', nSource, pValues); }

int CPanelInterface::SendDestinationLevels(int nDestination, const int* pValues) {
  return SendLevelLines('D', nDestination, pValues);
}

int CPanelInterface::SendPanelName(LPCTSTR lpszName) {
  if (!lpszName) return -1;
  // The length in bytes goes ahead of the text, in hexadecimal: "Studio" at address 1 gives
  // "M:1,N6,Studio,", and a text of 16 characters would have N10.
  return EmitText(Format("M:%X,N%X,%s,", m_nEditorAddress, static_cast<unsigned>(std::strlen(lpszName)), lpszName),
                  lpszName);
}

int CPanelInterface::SendPanelComment(LPCTSTR lpszComment) {
  if (!lpszComment) return -1;
  return EmitText(
      Format("M:%X,O%X,%s,", m_nEditorAddress, static_cast<unsigned>(std::strlen(lpszComment)), lpszComment),
      lpszComment);
}

int CPanelInterface::SendCommandString(int nNumber, LPCTSTR lpszText) {
  if (!lpszText) return -1;
  // The entry number comes before the length here: number 3 with "TAKE" at address 1 gives
  // "M:1,C3,4,TAKE,".
  return EmitText(Format("M:%X,C%X,%X,%s,", m_nEditorAddress, nNumber, static_cast<unsigned>(std::strlen(lpszText)),
                         lpszText),
                  lpszText);
}

int CPanelInterface::SendSalvoEvent(int nSalvo, int nIndex, int nCount, int nLevelMask, int nDestination,
                                    int nSource) {
  return Emit(Format("M:%X,V%X,%X,%X,%X,%X,%X,", m_nEditorAddress, nSalvo, nIndex, nCount, nLevelMask, nDestination,
                     nSource));
}

int CPanelInterface::SendAlarmEntry(int nAlarm, int nIndex, int nCount, DWORD dw1, DWORD dw2, DWORD dw3, DWORD dw4) {
  // The casts give %X the unsigned int it expects, whatever type DWORD is built on.
  return Emit(Format("M:%X,H%X,%X,%X,%X,%X,%X,%X,", m_nEditorAddress, nAlarm, nIndex, nCount,
                     static_cast<unsigned>(dw1), static_cast<unsigned>(dw2), static_cast<unsigned>(dw3),
                     static_cast<unsigned>(dw4)));
}

int CPanelInterface::SendParametricEntry(int nRuleSet, int nIndex, int nCount, char cKind, WORD w1, WORD w2, WORD w3,
                                         BYTE b4, WORD w5, WORD w6, BYTE b7, BYTE b8) {
  // The kind goes into the line as a raw character, so it gets the test that EmitText applies to
  // texts. A zero would also end the line early where it is sent through c_str().
  if (static_cast<unsigned char>(cKind) < 0x20) {
    TraceChannel("devicecomm", "panel line not sent: its text holds a control character\n");
    return -1;
  }
  return Emit(Format("M:%X,F%X,%X,%X,%c,%X,%X,%X,%X,%X,%X,%X,%X,", m_nEditorAddress, nRuleSet, nIndex, nCount, cKind,
                     unsigned{w1}, unsigned{w2}, unsigned{w3}, unsigned{b4}, unsigned{w5}, unsigned{w6}, unsigned{b7},
                     unsigned{b8}));
}

int CPanelInterface::SendModelAndNamesCRC(int nModel, int nNamesCRC) {
  return Emit(Format("M:%X,M%X,%X,", m_nEditorAddress, nModel, nNamesCRC));
}

int CPanelInterface::SendSortedName(int nPosition, LPCTSTR lpszName) {
  if (!lpszName) return -1;
  return EmitText(Format("M:%X,P%X,%X,%s,", m_nEditorAddress, nPosition,
                         static_cast<unsigned>(std::strlen(lpszName)), lpszName),
                  lpszName);
}

int CPanelInterface::SendLevelNameRow(int nRow, const int* pPositions) {
  // The count is tested first, so a null array is accepted when there are no levels.
  if (m_nLevelCount == 0) return 0;
  if (!pPositions) return -1;
  const std::string start = Format("M:%X,A%X", m_nEditorAddress, nRow);
  std::string line = start;
  for (int n = 0; n < m_nLevelCount; ++n) {
    line += Format(",%X", pPositions[n]);
    if ((n + 1) % 8 == 0) {
      // The values carry their comma in front, so the line is closed here: a plain comma with 8
      // levels, or with 16 the line's first level, ",0," and then ",8,".
      line += m_nLevelCount == 8 ? std::string(",") : Format(",%X,", n - 7);
      const int nResult = Emit(line);
      if (nResult != 0) return nResult;
      line = start;
    }
  }
  return 0;
}

int CPanelInterface::SendSourceNameIndex(int nSource, int nPosition) {
  return Emit(Format("M:%X,X%X,%X,", m_nEditorAddress, nSource, nPosition));
}

int CPanelInterface::SendDestinationNameIndex(int nDestination, int nPosition) {
  return Emit(Format("M:%X,Y%X,%X,", m_nEditorAddress, nDestination, nPosition));
}

int CPanelInterface::SendWindowDefinition(int nWindowValue, int nKind, int nEffectiveLevel, int nLevelMask,
                                          int nDestination) {
  // Window value 0 goes as 40 and 5 as 45 in hexadecimal. SendPageDefinition applies the same
  // shift, which keeps the window numbers of both lines in step.
  const int nNumber = nWindowValue + 64;
  const unsigned nKindByte = static_cast<unsigned>(nKind) & 0xFF;
  switch (nKind) {
    // Kind 0xFFFF shares the short form of kind 0 but goes as FF, its low byte. Kind 1 adds the
    // level and mask, kind 2 the destination as well.
    case 0:
    case 0xFFFF:
      return Emit(Format("M:%X,W%X,%X,", m_nEditorAddress, nNumber, nKindByte));
    case 1:
      return Emit(Format("M:%X,W%X,%X,%X,%X,", m_nEditorAddress, nNumber, nKindByte, nEffectiveLevel, nLevelMask));
    case 2:
      return Emit(Format("M:%X,W%X,%X,%X,%X,%X,", m_nEditorAddress, nNumber, nKindByte, nEffectiveLevel, nLevelMask,
                         nDestination));
    default:
      return -2;
  }
}

int CPanelInterface::SendPageDefinition(int nPage, int nSecondValue, const int* pWindowValues, int nWindows) {
  // A null array is accepted for a page without windows; the line then ends after the count of 0.
  if (nWindows < 0 || (nWindows > 0 && !pWindowValues)) return -1;
  std::string line = Format("M:%X,G%X,%X,%X,", m_nEditorAddress, nPage, static_cast<unsigned>(nSecondValue) & 0xFF,
                            nWindows);
  for (int i = 0; i < nWindows; ++i) line += Format("%X,", pWindowValues[i] + 64);
  return Emit(line);
}

int CPanelInterface::SendValidLevels(DWORD dwValidLevels) {
  DWORD dwMask = 0;
  // Bits at or above the level count are dropped: with 8 levels, 0x1FF goes as FF.
  for (int n = 0; n < 16 && n < m_nLevelCount; ++n)
    if (dwValidLevels & (1u << n)) dwMask |= 1u << n;
  return Emit(Format("M:%X,E%X,", m_nEditorAddress, static_cast<unsigned>(dwMask)));
}

// ---- LCD lines

WORD CPanelInterface::AddToLCDSum(WORD wSum, LPCTSTR lpszText) {
  if (!lpszText) return wSum;
  // Bytes from 0x80 up lower the sum: 0xE9 adds 0xFFE9, which takes 0x17 off. The cast to signed
  // char is needed because plain char is unsigned on some platforms, which would change the sum.
  for (const char* p = lpszText; *p; ++p)
    wSum = static_cast<WORD>(wSum + static_cast<WORD>(static_cast<int16_t>(static_cast<signed char>(*p))));
  return wSum;
}

// Only the low byte of nWhole chooses what is summed, so 0x100 counts the payload alone. The sum
// changes before the line goes out, so a refused line is already counted in it.
int CPanelInterface::SendLCD(char cLetter, const std::string& payload, WORD& wSum, int nWhole) {
  const std::string line = Format("M:%02X,I%c", m_nEditorAddress, cLetter) + payload;
  wSum = AddToLCDSum(wSum, (nWhole & 0xFF) ? line.c_str() : payload.c_str());
  return Emit(line);
}

int CPanelInterface::SendLCDPositionLine(BYTE b1, BYTE b2, BYTE b3, BYTE b4, const WORD* pValues8, WORD& wSum,
                                         int nWhole) {
  if (!pValues8) return -1;
  // The four bytes and eight words run together without separators, 40 digits in all, and one
  // comma ends them.
  std::string payload = Format("%02X%02X%02X%02X", unsigned{b1}, unsigned{b2}, unsigned{b3}, unsigned{b4});
  for (int i = 0; i < 8; ++i) payload += Format("%04X", unsigned{pValues8[i]});
  return SendLCD('P', payload + ",", wSum, nWhole);
}

int CPanelInterface::SendLCDLabelLine(BYTE b1, BYTE b2, BYTE b3, LPCTSTR lpszText, WORD& wSum, int nWhole) {
  if (!IsLineText(lpszText)) {
    TraceChannel("devicecomm", "panel line not sent: its text holds a control character\n");
    return -1;
  }
  // The text follows the six digits directly: 1, 2, 3 and "Go" give the payload "010203Go,". The
  // 'L' form of SendLCDTextLine has one byte and a comma there instead.
  return SendLCD('L', Format("%02X%02X%02X%s,", unsigned{b1}, unsigned{b2}, unsigned{b3}, lpszText), wSum, nWhole);
}

int CPanelInterface::SendLCDTextLine(char cLetter, BYTE b, LPCTSTR lpszText, WORD& wSum, int nWhole) {
  // strchr also finds the terminator of its string, so a zero letter needs a test of its own.
  if (!std::strchr("LBRAND", cLetter) || cLetter == '\0') return -1;
  if (!IsLineText(lpszText)) {
    TraceChannel("devicecomm", "panel line not sent: its text holds a control character\n");
    return -1;
  }
  return SendLCD(cLetter, Format("%02X,%s,", unsigned{b}, lpszText), wSum, nWhole);
}

int CPanelInterface::SendLCDColorLine(BYTE b, WORD& wSum, int nWhole) { return SendLCDContrast(b, wSum, nWhole); }

int CPanelInterface::SendLCDModeLine(BYTE b1, BYTE b2, BYTE b3, WORD& wSum, int nWhole) {
  return SendLCDAuxKey(b1, b2, b3, wSum, nWhole);
}

int CPanelInterface::SendLCDNumbered(char cLetter, int n, LPCTSTR lpszText, WORD& wSum, int nWhole) {
  // IsLineText refuses null before strchr reads the text. A comma is refused because a comma also
  // closes this field; SendLCDTextLine lets one through.
  if (!IsLineText(lpszText) || std::strchr(lpszText, ',') != nullptr) {
    TraceChannel("devicecomm", "panel line not sent: its text holds a control character or a comma\n");
    return -1;
  }
  return SendLCD(cLetter, Format("%02X,%s,", static_cast<unsigned>(n), lpszText), wSum, nWhole);
}

int CPanelInterface::SendLCDImageLine(int n, LPCTSTR lpszData, WORD& wSum, int nWhole) {
  return SendLCDNumbered('L', n, lpszData, wSum, nWhole);
}
int CPanelInterface::SendLCDInactiveColours(int n, LPCTSTR lpszChunk, WORD& wSum, int nWhole) {
  return SendLCDNumbered('B', n, lpszChunk, wSum, nWhole);
}
int CPanelInterface::SendLCDActiveColours(int n, LPCTSTR lpszChunk, WORD& wSum, int nWhole) {
  return SendLCDNumbered('R', n, lpszChunk, wSum, nWhole);
}
int CPanelInterface::SendLCDInverseFlags(int n, LPCTSTR lpszChunk, WORD& wSum, int nWhole) {
  return SendLCDNumbered('N', n, lpszChunk, wSum, nWhole);
}
int CPanelInterface::SendLCDDefaultTextFlags(int n, LPCTSTR lpszChunk, WORD& wSum, int nWhole) {
  return SendLCDNumbered('D', n, lpszChunk, wSum, nWhole);
}
int CPanelInterface::SendLCDAlarmColours(int n, LPCTSTR lpszDigits, WORD& wSum, int nWhole) {
  return SendLCDNumbered('A', n, lpszDigits, wSum, nWhole);
}
int CPanelInterface::SendLCDContrast(int nContrast, WORD& wSum, int nWhole) {
  // The first field is fixed at 00: a contrast of 128 at address 1 gives "M:01,IC00,80,".
  return SendLCD('C', Format("%02X,%02X,", 0u, static_cast<unsigned>(nContrast) & 0xFF), wSum, nWhole);
}
int CPanelInterface::SendLCDAuxKey(int nKey, int nBrightness, int nBackground, WORD& wSum, int nWhole) {
  // Cutting each number to its low byte keeps it two digits wide: 1, 16 and 255 give the payload
  // "01,10FF,".
  return SendLCD('M',
                 Format("%02X,%02X%02X,", static_cast<unsigned>(nKey) & 0xFF, static_cast<unsigned>(nBrightness) & 0xFF,
                        static_cast<unsigned>(nBackground) & 0xFF),
                 wSum, nWhole);
}

// ---- lines sent at once

int CPanelInterface::SendProgramMode() {
  const int nSent = SendCommand(Format("MP%X,%X,", m_nEditorAddress, m_nPanelId).c_str());
  if (nSent != 0) SetFailedStep("the program mode line");
  return nSent;
}

int CPanelInterface::SendCloseLCDDownload() {
  return SendCommand(Format("M$%02X,%02X,", m_nEditorAddress, m_nPanelId).c_str());
}

int CPanelInterface::SendGeneralQuery() { return SendCommand("M ?,"); }

int CPanelInterface::SendConfigurationQuery(int nValue) {
  const unsigned nLow = static_cast<unsigned>(nValue) & 0xFFFF;
  // Only the low 16 bits choose the form, so 0 and 0x10000 both give the line without a third
  // field.
  const std::string line = nLow ? Format("MQ%02X,%02X,%X,", m_nEditorAddress, m_nPanelId, nLow)
                                : Format("MQ%02X,%02X,", m_nEditorAddress, m_nPanelId);
  return SendAndClear(line.c_str());
}

int CPanelInterface::SendCheck(PanelAnswer& record, int nCRC, BOOL bWait, int nLimitSeconds) {
  const std::string line =
      Format("MQ%X,%X,%X,", m_nEditorAddress, m_nPanelId, static_cast<unsigned>(nCRC) & 0xFFFF);
  const int nSent = SendAndClear(line.c_str());
  if (nSent != 0) {
    SetFailedStep("the configuration check line");
    return nSent;
  }
  if (!bWait) return 0;
  // Answers are gathered in a local record, so the caller's record keeps its contents when none
  // came.
  PanelAnswer last;
  const int nCount = WaitForPanelInfo(last, nLimitSeconds);
  if (nCount > 0) record = last;
  // The last answer decides: the panel's own answer followed by another panel's still ends in -6,
  // with the other's data in record. An aborted wait counts as no answer and gives -6 too.
  if (nCount > 0 && last.panelId == m_nPanelId) return 0;
  // Another panel's answer is not this one's silence.
  if (nCount > 0)
    NotePeer(Format("%s was answered by panel %X only", QuotedCommand().GetString(),
                    static_cast<unsigned>(last.panelId))
                 .c_str());
  SetFailedStep("the panel's answer to the configuration check");
  return -6;
}

int CPanelInterface::CompareConfigurationCRC(const PanelAnswer& answer, int nCRC) {
  // Both sides are cut to 16 bits, so a sign-extended 0xFFFF8001 equals 0x8001.
  const unsigned nPanel = static_cast<unsigned>(answer.crc) & 0xFFFF;
  const unsigned nOwn = static_cast<unsigned>(nCRC) & 0xFFFF;
  if (nPanel == nOwn) return 0;
  SetFailedStep(Format("the configuration check (the panel's CRC %04X, the configuration's %04X)", nPanel, nOwn).c_str());
  return -2;
}

int CPanelInterface::SendConfigurationCheck(PanelAnswer& record, int nCRC, BOOL bWait) {
  return SendCheck(record, nCRC, bWait, kCheckSeconds);
}

int CPanelInterface::SendConfigurationCheckLong(PanelAnswer& record, int nCRC, BOOL bWait) {
  return SendCheck(record, nCRC, bWait, kCheckLongSeconds);
}

int CPanelInterface::CollectPanelInfo(int nPanelId, PanelAnswer* pRecord) {
  const int nSent = SendAndClear(Format("M?%X,?,", nPanelId).c_str());
  if (nSent != 0) return nSent;
  PanelAnswer last;
  // This limit also makes WaitForPanelInfo store the last answer's mode in m_nPanelAnswerMode,
  // which the longer configuration checks do not.
  const int nCount = WaitForPanelInfo(last, kCollectSeconds);
  if (nCount > 0 && pRecord) *pRecord = last;
  return nCount;
}

// The value 0xFFFF takes the place of a panel ID, so the line is "M?FFFF,?,".
int CPanelInterface::CollectAllPanelInfo(PanelAnswer* pRecord) { return CollectPanelInfo(0xFFFF, pRecord); }

int CPanelInterface::SendStatusRequest() {
  SendRouterCommand("? 3", " ", 4);
  return 1;
}

// ---- monitored connections

int CPanelInterface::WaitForJReply(const std::string& expected) {
  long deadline = GetReplyDeadline(1);
  // The expected text may stand anywhere in the line. Other lines are passed over and leave the
  // deadline as it is.
  const int nWait = WaitForLines(deadline, [&](const char* line, long&) {
    return std::strstr(line, expected.c_str()) != nullptr;
  });
  return nWait;
}

int CPanelInterface::SendMonitoredConnection(int nPanelIndex, int nA, int nB, DWORD dwAddress, int nGroup,
                                             int nValue) {
  // The top byte comes first: 0x01020304 gives a1 = 1 and a4 = 4. They print in decimal, unlike
  // the other numbers of the line.
  const unsigned a1 = (dwAddress >> 24) & 0xFF, a2 = (dwAddress >> 16) & 0xFF, a3 = (dwAddress >> 8) & 0xFF,
                 a4 = dwAddress & 0xFF;
  const std::string line = Format("J:%X,%X,?,%X,%X,%X,%X,%u.%u.%u.%u,%X,%X,", m_nEditorAddress, nPanelIndex, 9, 2, nA,
                                  nB, a1, a2, a3, a4, nGroup, nValue);
  // The confirmation must repeat the request's fields, with "!" in place of "?" and a 1 after the
  // last comma, so a reply for another connection does not match.
  const std::string expected = Format("J:%X,%X,!,%X,%X,%X,%X,%u.%u.%u.%u,%X,%X,1", m_nEditorAddress, nPanelIndex, 9,
                                      2, nA, nB, a1, a2, a3, a4, nGroup, nValue);
  if (SendAndClear(line.c_str()) != 0) return 0;
  return WaitForJReply(expected);
}

int CPanelInterface::SendMonitoredConnectionsEnd(int nPanelIndex) {
  const std::string line = Format("J:%X,%X,?,%X,%X,%X,", m_nEditorAddress, nPanelIndex, 1, 0, 0);
  // This text stops at the last comma, so whatever value follows it is accepted.
  const std::string expected = Format("J:%X,%X,!,%X,%X,%X,", m_nEditorAddress, nPanelIndex, 1, 0, 0);
  if (SendAndClear(line.c_str()) != 0) return 0;
  return WaitForJReply(expected);
}

// ---- replies

int CPanelInterface::WaitForPanelInfo(PanelAnswer& record, int nLimitSeconds) {
  // The first answer may take up to the limit; each later one must come within three seconds of
  // the one before. An abort gives 0 even if answers were already counted and written to record.
  const long start = Clock();
  const long overall = start + static_cast<long>(nLimitSeconds) * 1000L;
  // At the 20-second limit a steady run of answers may go on past it. Above that the limit is
  // firm: an answer at 118 of 120 seconds leaves 2 seconds, not 3.
  const bool bBounded = nLimitSeconds > kCollectSeconds;
  long deadline = overall;
  int nCount = 0;
  const int nWait = WaitForLines(deadline, [&](const char* line, long& dl) {
    PanelAnswer parsed;
    // The prefix is tested first because ParsePanelInfo traces what it refuses, and unrelated
    // lines would otherwise be reported as malformed panel replies.
    if (!ReplyBegins(line, "MI") || !ParsePanelInfo(line, parsed)) return false;
    record = parsed;
    // SendMessage hands out a pointer to the caller's record, which the next answer overwrites, so
    // a handler that needs the data later must copy it.
    ++nCount;
    if (m_pNotifyWnd && m_pNotifyWnd->GetSafeHwnd())
      m_pNotifyWnd->SendMessage(WM_PANEL_INFO, static_cast<WPARAM>(nCount), reinterpret_cast<LPARAM>(&record));
    dl = Clock() + kQuietSeconds * 1000L;
    if (bBounded && dl > overall) dl = overall;
    // Returning false keeps the wait open for more panels; it ends by its deadline or an abort.
    return false;
  });
  if (nWait == -2) return 0;
  if (nLimitSeconds == kCollectSeconds && nCount > 0) m_nPanelAnswerMode = record.mode;
  return nCount;
}

int CPanelInterface::WaitForAckValue() {
  const long overall = Clock() + kCheckSeconds * 1000L;
  long deadline = overall;
  int nValue = -1;
  const int nWait = WaitForLines(deadline, [&](const char* line, long& dl) {
    int nId = 0, nAck = 0;
    // Malformed confirmations are traced by ParseAckLine and skipped without moving the deadline.
    if (!ReplyBegins(line, "M#") || !ParseAckLine(line, nId, nAck)) return false;
    if (nId == m_nPanelId) {
      nValue = nAck;
      return true;
    }
    // A confirmation from another panel sets the deadline to three seconds from now, but not past
    // the overall limit.
    dl = Clock() + kQuietSeconds * 1000L;
    if (dl > overall) dl = overall;
    return false;
  });
  if (nWait == -2) return 0;
  return nWait == 1 ? nValue : -1;
}

bool CPanelInterface::ParsePanelInfo(LPCTSTR lpszLine, PanelAnswer& record) {
  // The device channel's reader of the same reply reads the fields; here
  // only the line itself is checked.
  if (!lpszLine || !ReplyBegins(lpszLine, "MI") || std::strlen(lpszLine) >= static_cast<size_t>(kMaxLineLength)) {
    Refused("panel", lpszLine);
    return false;
  }
  // The reader gets the text after "MI" and, separately, the whole line.
  return ParsePanelReply(lpszLine + 2, record, lpszLine);
}

// Reads exactly two hexadecimal fields, each closed by a comma: "M#17,1F," gives panel 23 and
// value 31. nPanelId may already be changed when the second field fails, so the outputs count only
// on true.
bool CPanelInterface::ParseAckLine(LPCTSTR lpszLine, int& nPanelId, int& nValue) {
  if (!lpszLine || !ReplyBegins(lpszLine, "M#")) return false;
  const char* p = lpszLine + 2;
  char* end = nullptr;
  auto field = [&](int& out) {
    const size_t len = std::strspn(p, "0123456789ABCDEFabcdef");
    // An empty field is refused, and eight digits are the most that fit in 32 bits. Testing the
    // digits first also keeps out the signs, blanks and "0x" that strtoul would accept.
    if (len == 0 || len > 8 || p[len] != ',') return false;
    out = static_cast<int>(std::strtoul(p, &end, 16));
    p += len + 1;
    return true;
  };
  // Anything after the second comma makes the line malformed.
  if (!field(nPanelId) || !field(nValue) || *p != '\0') {
    Refused("confirmation", lpszLine);
    return false;
  }
  return true;
}
