/*
 * Speaks the Altrivon frame's line protocol: comma-separated hexadecimal fields, with ':' marking
 * a set, '?' a query and '!' a reply. Sets are sent without waiting for an answer, while queries
 * are repeated up to kTries times and their replies checked for address, frame, command number and
 * keys before a value is taken. Both sides share the reply queue, the abort and busy flags and the
 * current frame number, so that number must be set before a command goes out. The thread entries
 * are read from the queue after the thread list query and depend on that order.
 */
#include "editor/model/families/altrivon/devices/NX_AltrivonInterface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "editor/base/support/NX_EditorContext.h"
#include "platform/core/Trace.h"
#include "platform/win/MessageLoop.h"

namespace {

// Command numbers.
enum : int {
  // A set and its query share one number and differ in the kind character. The constants named
  // kValue carry their number in decimal, so kValue43 is 0x2B. BeginConfiguration is the exception
  // on the reply side: kBegin may be answered under kBeginAccepted.
  kBegin = 0x01, kBeginAccepted = 0x02, kSetCRC = 0x03, kStartWrite = 0x04, kBeginRead = 0x05, kEndRead = 0x06,
  kFrameType = 0x07, kStampTime = 0x08, kStampName = 0x09, kStampDatabase = 0x0A, kValue11 = 0x0B,
  kValue12 = 0x0C, kMatrixCount = 0x0D, kMatrixType = 0x0E, kMatrixSize = 0x0F, kMatrixCombiner = 0x10,
  kMatrixStereo = 0x11, kMatrixSlots = 0x12, kComponentCount = 0x13, kComponent = 0x14,
  kComponentInput = 0x15, kComponentOutput = 0x16, kSlotCount = 0x17, kElevator = 0x18,
  kElevatorDescr = 0x19, kBackPanel = 0x1A, kBackPanelDescr = 0x1B, kCardClassType = 0x1C,
  kCardClassDescr = 0x1D, kCardTypeDescr = 0x1E, kCardOptions = 0x1F, kCardVersion = 0x20,
  kDaughterCount = 0x21, kDaughterCard = 0x22, kDaughterDescr = 0x23, kControlSummary = 0x24,
  kControlCard = 0x25, kDipSwitch = 0x26, kAlarmFlags = 0x27, kMAC = 0x28, kIPAddress = 0x29,
  kGateway = 0x2A, kValue43 = 0x2B, kValue44 = 0x2C, kCommPortCount = 0x2D, kCommPortType = 0x2E,
  kCommPort = 0x2F, kConfigCRC = 0x30, kValue49 = 0x31, kValue50 = 0x32, kValue51 = 0x33,
  kControlCRC = 0x34, kMatrixCRC = 0x35, kCardCRC = 0x36, kNetMask = 0x37, kPartition = 0x38,
  kComponentName = 0x39, kNotifyAll = 0x3A, kInputSide = 0x3B, kOutputSide = 0x3C, kOutputMon = 0x3D,
  kThreadReport = 0x80, kThreadList = 0x81,
};

// A whole field of one to eight hexadecimal digits, up to the next comma
// (or the end); the position after the comma, or null.
LPCTSTR ReadHexField(LPCTSTR p, int& value) {
  // Passing null through lets callers chain several reads and test the last pointer once.
  if (!p) return nullptr;
  const char* end = std::strchr(p, ',');
  const size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
  // Eight digits are the most that fit 32 bits. An empty field fails as well, so reading on past
  // the end of a line gives null instead of a zero.
  if (len == 0 || len > 8) return nullptr;
  for (size_t i = 0; i < len; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(p[i]))) return nullptr;
  // "1F,2," gives 31 and leaves the position at "2,". FFFFFFFF becomes -1, the counterpart of how
  // FormatLine writes a negative number.
  value = static_cast<int>(std::strtoul(std::string(p, len).c_str(), nullptr, 16));
  // At the end of the line this points to the terminator and is not null, so a last field without
  // a comma still counts as read.
  return end ? end + 1 : p + len;
}

// Packs two bytes into one version word: major 2 and minor 0x15 give 0x0215. Higher bits of either
// part are dropped.
int Word(int major, int minor) { return ((major & 0xFF) << 8 | (minor & 0xFF)) & 0xFFFF; }

}  // namespace

CNX_AltrivonInterface::CNX_AltrivonInterface(CWnd* pParent)
    : CNX_DownloadableDeviceInterface(pParent),
      m_pParser(new CNX_NorvexPacketParser(CNX_NorvexPacketParser::kComma)) {}

// The parser is made in the constructor and belongs to this object.
CNX_AltrivonInterface::~CNX_AltrivonInterface() { delete m_pParser; }

// Registers a creator under kInterfaceKind, so that the base class can build this interface from
// the kind alone. The object comes from new.
void RegisterAltrivonInterface() {
  CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(
      CNX_AltrivonInterface::kInterfaceKind,
      [](CWnd* pParent) -> CNX_DownloadableDeviceInterface* { return new CNX_AltrivonInterface(pParent); });
}

// ---- lines

CString CNX_AltrivonInterface::FormatLine(int nFrame, int n, char cKind, const std::vector<int>& fields,
                                          LPCTSTR lpszText) const {
  // The buffer is just large enough: "T,", three numbers of up to eight digits with their commas,
  // the kind with its comma and the terminator make 32 characters. A further field in this format
  // needs a larger one.
  char buf[32];
  std::snprintf(buf, sizeof buf, "T,%X,%X,%X,%c,", static_cast<unsigned>(GetDeviceAddress()),
                static_cast<unsigned>(nFrame), static_cast<unsigned>(n), cKind);
  std::string line = buf;
  // Numbers go out in hexadecimal without leading zeros. Address 1, frame 2, command 0x0D and the
  // fields 0 and 12 give "T,1,2,D,:,0,C,".
  for (int v : fields) {
    std::snprintf(buf, sizeof buf, "%X,", static_cast<unsigned>(v));
    line += buf;
  }
  // A text is preceded by its length in hexadecimal: "Main" becomes "4,Main,". Null leaves out
  // both fields, whereas an empty text still sends "0,,", so the two are different commands to the
  // frame.
  if (lpszText) {
    std::snprintf(buf, sizeof buf, "%X,", static_cast<unsigned>(std::strlen(lpszText)));
    line += buf;
    line += lpszText;
    line += ",";
  }
  return CString(line.c_str());
}

// True means that the line was sent, not that the frame took it, as no reply is awaited. A
// download finds out at its end, through the configuration CRC query.
bool CNX_AltrivonInterface::Set(int n, const std::vector<int>& fields, LPCTSTR lpszText) {
  ClearReplies();
  const CString line = FormatLine(m_nFrameID, n, ':', fields, lpszText);
  // A text the frame's line cannot hold is not sent cut short: the frame
  // would keep another text than the editor's and its stamp would not
  // match.
  if (line.GetLength() > kMaxLine) {
    TraceChannel("devicecomm", "Altrivon frame %d: a text of %d characters makes command %X %d characters long, over %d; not sent\n",
                 m_nFrameID, lpszText ? static_cast<int>(std::strlen(lpszText)) : 0, static_cast<unsigned>(n),
                 line.GetLength(), kMaxLine);
    return false;
  }
  return SendCommand(line) >= 0;
}

// Returns 0 with the matching line in pszBuffer, 1 after an abort and 2 at the deadline. The
// matching line also stays at the head of the queue, which ReadThreadEntry relies on; lines with
// another number are dropped on the way.
int CNX_AltrivonInterface::WaitForReply(int n, char* pszBuffer, size_t nSize) {
  m_bBusy = TRUE;
  const long start = Clock();
  const long deadline = GetMaxWaitDeadline(1);
  for (;;) {
    if (m_bAbort) {
      m_bBusy = FALSE;
      return 1;
    }
    // The queue is emptied before the clock is looked at, so a reply that is already there counts
    // even when the deadline has passed.
    while (!m_replies.IsEmpty()) {
      std::snprintf(pszBuffer, nSize, "%s", static_cast<LPCTSTR>(m_replies.GetHead()));
      int number = -1;
      if (std::strncmp(pszBuffer, "T,", 2) == 0) {
        // The fourth field is the command number.
        LPCTSTR p = pszBuffer + 2;
        // Starting after "T,", two commas are skipped, past address and frame. In
        // "T,1,2,30,!,1A2B," that leaves "30,!,1A2B," and the number is 0x30. A line without a
        // readable number keeps -1 and matches no command.
        for (int i = 0; i < 2 && p; ++i) {
          p = std::strchr(p, ',');
          if (p) ++p;
        }
        if (p && !ReadHexField(p, number)) number = -1;
      }
      // Only the number is compared here. A reply from another address or frame gets through and
      // is turned away by CheckReply.
      if (number == n || (n == kBegin && number == kBeginAccepted)) {
        m_bBusy = FALSE;
        return 0;
      }
      m_replies.DropFirst();
    }
    if (Clock() >= deadline) {
      // Leaves an empty string, so a caller cannot take the last dropped line for its answer.
      if (nSize) pszBuffer[0] = '\0';
      m_bBusy = FALSE;
      NoteNoAnswer(deadline - start);
      return 2;
    }
    WaitForLine(deadline);
  }
}

// Returns the position of the values, or null if any part of the header does not fit. For frame 2
// at address 1, "T,1,2,30,!,1A2B," gives "1A2B,".
LPCTSTR CNX_AltrivonInterface::CheckReply(LPCTSTR lpszLine, int n) const {
  if (!lpszLine || std::strncmp(lpszLine, "T,", 2) != 0) return nullptr;
  int address = 0, frame = 0, number = 0;
  LPCTSTR p = ReadHexField(lpszLine + 2, address);
  p = ReadHexField(p, frame);
  p = ReadHexField(p, number);
  // A failed read leaves p null through the reads after it, so this one test covers all three
  // fields.
  if (!p || address != GetDeviceAddress() || frame != m_nFrameID) return nullptr;
  if (number != n && !(n == kBegin && number == kBeginAccepted)) return nullptr;
  if (std::strncmp(p, "!,", 2) != 0) return nullptr;
  return p + 2;
}

// The reply repeats the keys of the query before its values. Comparing them keeps a late answer
// about matrix 1 from being taken for matrix 2. With keys 0 and 2, "0,2,8," leaves "8,", while
// "0,1,8," gives null.
LPCTSTR CNX_AltrivonInterface::SkipKeys(LPCTSTR p, const std::vector<int>& keys) {
  for (int key : keys) {
    int v = 0;
    p = ReadHexField(p, v);
    if (!p || v != key) return nullptr;
  }
  return p;
}

// The form has one letter for each value: N is a number, C a text with its length before it, and
// any other letter, such as S, a text taken as it stands. On false, values may already hold the
// ones read before the failure, so it must not be used.
bool CNX_AltrivonInterface::ReadValues(LPCTSTR lpszValues, const char* pszForm, std::vector<Value>& values) {
  values.clear();
  if (!lpszValues) return false;
  // Every value ends with its comma.
  // The values are read in order; the last may end the line without its
  // comma, and what follows the values asked for is left alone.
  std::vector<std::string> fields;
  std::string cur;
  for (LPCTSTR p = lpszValues; *p; ++p) {
    if (*p == ',') {
      fields.push_back(cur);
      cur.clear();
    } else {
      cur += *p;
    }
  }
  // Without this a last value lacking its comma would be lost. An empty value after the final
  // comma is not added.
  if (!cur.empty()) fields.push_back(cur);
  size_t i = 0;
  for (const char* f = pszForm; *f; ++f) {
    Value v;
    if (i >= fields.size()) return false;
    if (*f == 'N') {
      LPCTSTR end = ReadHexField(fields[i].c_str(), v.n);
      if (!end || *end) return false;
    } else if (*f == 'C') {
      int len = 0;
      LPCTSTR end = ReadHexField(fields[i].c_str(), len);
      // C uses up two fields, so a length with no text field after it fails.
      if (!end || *end || i + 1 >= fields.size()) return false;
      ++i;
      // The stated length can only shorten the field: "3,Main," gives "Mai", and a length of 9
      // gives the whole "Main".
      v.text = fields[i].substr(0, static_cast<size_t>(len)).c_str();
    } else {
      v.text = fields[i].c_str();
    }
    ++i;
    values.push_back(v);
  }
  return true;
}

// Sends the query up to kTries times until a reply fits both keys and form. A reply that does not
// fit costs a try just as silence does, and an abort ends the query at once without a note.
bool CNX_AltrivonInterface::Query(int n, const std::vector<int>& keys, const char* pszForm,
                                  std::vector<Value>& values) {
  const CString line = FormatLine(m_nFrameID, n, '?', keys, nullptr);
  char buf[kMaxLineLength];
  // What the frame did, told once all tries are spent: silent through
  // every one of them, or the last line it answered that did not fit; a
  // last try that could not be sent has told why (the link closed).
  int nSilent = 0;
  bool bSendFailed = false;
  CString unfit;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // Overwritten on each try, so after the loop it tells about the last one.
    bSendFailed = SendAndClear(line) < 0;
    if (bSendFailed) continue;
    const int r = WaitForReply(n, buf, sizeof buf);
    if (r == 1) return false;
    if (r == 2) {
      ++nSilent;
      continue;
    }
    // The helpers pass null along, so a wrong header or a wrong key ends up here as a failed read.
    if (ReadValues(SkipKeys(CheckReply(buf, n), keys), pszForm, values)) return true;
    unfit = buf;
  }
  m_bBusy = FALSE;
  // An answer that did not fit is reported in preference to silence. No answer is noted only if
  // all tries were silent, and the difference taken here is the length of one wait.
  if (!bSendFailed && !unfit.IsEmpty()) NoteAnswer(unfit);
  else if (nSilent == kTries) NoteNoAnswer(GetMaxWaitDeadline(1) - Clock(), kTries);
  return false;
}

bool CNX_AltrivonInterface::QueryText(int n, const std::vector<int>& keys, CString& strText) {
  std::vector<Value> v;
  if (!Query(n, keys, "C", v)) {
    strText.Empty();
    return false;
  }
  strText = v[0].text;
  return true;
}

// The outputs are written after the whole reply has been read, so a failure leaves them untouched.
// Callers that promise a default on failure have to set it themselves.
bool CNX_AltrivonInterface::QueryNumbers(int n, const std::vector<int>& keys, std::vector<int*> outs) {
  // One N for each output: three pointers ask for "NNN", and a reply with fewer numbers fails.
  const std::string form(outs.size(), 'N');
  std::vector<Value> v;
  if (!Query(n, keys, form.c_str(), v)) return false;
  for (size_t i = 0; i < outs.size(); ++i) *outs[i] = v[i].n;
  return true;
}

// ---- configuration

int CNX_AltrivonInterface::BeginConfiguration() {
  // Sent once and not repeated, unlike a query. The value 6 stands for a command that was not
  // sent, got no answer or got one that cannot be read.
  if (SendAndClear(FormatLine(m_nFrameID, kBegin, ':', {}, nullptr)) < 0) return 6;
  char buf[kMaxLineLength];
  if (WaitForReply(kBegin, buf, sizeof buf) != 0) return 6;
  // The acceptance may come as the flag alone; a refusal carries its
  // error code after it.
  std::vector<Value> v;
  LPCTSTR values = CheckReply(buf, kBegin);
  if (!ReadValues(values, "N", v)) {
    NoteAnswer(buf);
    return 6;
  }
  // Any flag other than 0 is an acceptance, so "1," returns 0. For "0,3," the same values are read
  // again with two numbers, the refusal is noted and 3 is returned.
  if (v[0].n) return 0;
  if (!ReadValues(values, "NN", v)) {
    NoteAnswer(buf);
    return 6;
  }
  CString how;
  how.Format("with code %d", v[1].n);
  NoteRefusal(how);
  return v[1].n;
}

// Cut to 16 bits, so a negative or wider value goes out as at most four digits.
bool CNX_AltrivonInterface::SetConfigurationCRC(int nCRC) { return Set(kSetCRC, {nCRC & 0xFFFF}); }
bool CNX_AltrivonInterface::StartConfigurationWrite() { return Set(kStartWrite, {}); }
bool CNX_AltrivonInterface::BeginConfigurationRead() { return Set(kBeginRead, {}); }
bool CNX_AltrivonInterface::EndConfigurationRead() { return Set(kEndRead, {}); }

// Does not go through Set, because Set addresses the current frame and this line is addressed to
// kAllFrames.
bool CNX_AltrivonInterface::NotifyAllFrames() {
  ClearReplies();
  return SendCommand(FormatLine(kAllFrames, kNotifyAll, ':', {}, nullptr)) >= 0;
}

// The set number comes first in the stamp and matrix commands, and in their queries it is the
// first key the reply has to repeat.
bool CNX_AltrivonInterface::SetFrameType(int nSet, int nType) { return Set(kFrameType, {nSet, nType}); }
bool CNX_AltrivonInterface::QueryFrameType(int nSet, int& nType) { return QueryNumbers(kFrameType, {nSet}, {&nType}); }
bool CNX_AltrivonInterface::SetStampTime(int nSet, LPCTSTR lpszText) { return Set(kStampTime, {nSet}, lpszText); }
bool CNX_AltrivonInterface::QueryStampTime(int nSet, CString& strText) { return QueryText(kStampTime, {nSet}, strText); }
bool CNX_AltrivonInterface::SetStampName(int nSet, LPCTSTR lpszText) { return Set(kStampName, {nSet}, lpszText); }
bool CNX_AltrivonInterface::QueryStampName(int nSet, CString& strText) { return QueryText(kStampName, {nSet}, strText); }

CString CNX_AltrivonInterface::CurrentDatabaseFile() {
  const std::string path = static_cast<LPCTSTR>(GetEditorContext().GetDatabasePath());
  // Accepts both separators, so "C:\data\main.db" and "/data/main.db" both give "main.db". A path
  // without one is returned whole, and a path ending in one gives an empty name.
  const std::size_t slash = path.find_last_of("/\\");
  return CString((slash == std::string::npos ? path : path.substr(slash + 1)).c_str());
}

bool CNX_AltrivonInterface::SetStampDatabase(int nSet) { return SetStampDatabase(nSet, CurrentDatabaseFile()); }

bool CNX_AltrivonInterface::SetStampDatabase(int nSet, LPCTSTR lpszName) {
  // Null is replaced by an empty text, since FormatLine would otherwise leave out the length and
  // text fields altogether.
  return Set(kStampDatabase, {nSet}, lpszName ? lpszName : "");
}

bool CNX_AltrivonInterface::QueryStampDatabase(int nSet, CString& strText) {
  return QueryText(kStampDatabase, {nSet}, strText);
}

// A failed query gives 0, which cannot be told from a frame that answers 0.
int CNX_AltrivonInterface::QueryValue11(int nKey) {
  int v = 0;
  return QueryNumbers(kValue11, {nKey}, {&v}) ? v : 0;
}

int CNX_AltrivonInterface::QueryValue12(int nKey) {
  int v = 0;
  return QueryNumbers(kValue12, {nKey}, {&v}) ? v : 0;
}

// ---- matrices and components

bool CNX_AltrivonInterface::SetMatrixCount(int nSet, int nCount) { return Set(kMatrixCount, {nSet, nCount}); }

// On failure the count is 0, so a loop over the matrices does nothing even if the caller ignores
// the result.
bool CNX_AltrivonInterface::QueryMatrixCount(int nSet, int& nCount) {
  if (QueryNumbers(kMatrixCount, {nSet}, {&nCount})) return true;
  nCount = 0;
  return false;
}

bool CNX_AltrivonInterface::SetMatrixType(int nSet, int nMatrix, int nType) {
  return Set(kMatrixType, {nSet, nMatrix, nType});
}

bool CNX_AltrivonInterface::QueryMatrixType(int nSet, int nMatrix, int& nType) {
  if (QueryNumbers(kMatrixType, {nSet, nMatrix}, {&nType})) return true;
  nType = 0;
  return false;
}

bool CNX_AltrivonInterface::SetMatrixSize(int nSet, int nMatrix, int nInputs, int nLogicalInputs, int nOutputs,
                                          int nLogicalOutputs) {
  return Set(kMatrixSize, {nSet, nMatrix, nInputs, nLogicalInputs, nOutputs, nLogicalOutputs});
}

// Set and matrix are the keys and the four sizes the values. On failure the outputs keep what the
// caller had in them.
bool CNX_AltrivonInterface::QueryMatrixSize(int nSet, int nMatrix, int& nInputs, int& nLogicalInputs, int& nOutputs,
                                            int& nLogicalOutputs) {
  return QueryNumbers(kMatrixSize, {nSet, nMatrix}, {&nInputs, &nLogicalInputs, &nOutputs, &nLogicalOutputs});
}

// The parameter is a plain pointer despite the 5, so the caller must supply five numbers; the
// compiler does not check it.
bool CNX_AltrivonInterface::SetMatrixCombiner(int nSet, int nMatrix, const int values[5]) {
  return Set(kMatrixCombiner, {nSet, nMatrix, values[0], values[1], values[2], values[3], values[4]});
}

bool CNX_AltrivonInterface::QueryMatrixCombiner(int nSet, int nMatrix, int values[5]) {
  if (QueryNumbers(kMatrixCombiner, {nSet, nMatrix}, {&values[0], &values[1], &values[2], &values[3], &values[4]}))
    return true;
  // QueryNumbers leaves the array alone on failure, so the zeros have to be set here.
  for (int i = 0; i < 5; ++i) values[i] = 0;
  return false;
}

bool CNX_AltrivonInterface::SetMatrixStereo(int nSet, int nMatrix, int nStereo) {
  return Set(kMatrixStereo, {nSet, nMatrix, nStereo});
}

bool CNX_AltrivonInterface::QueryMatrixStereo(int nSet, int nMatrix, int& nStereo) {
  return QueryNumbers(kMatrixStereo, {nSet, nMatrix}, {&nStereo});
}

bool CNX_AltrivonInterface::SetMatrixSlots(int nSet, int nMatrix, int nFirstSlot, int nBoards) {
  return Set(kMatrixSlots, {nSet, nMatrix, nFirstSlot, nBoards});
}

bool CNX_AltrivonInterface::QueryMatrixSlots(int nSet, int nMatrix, int& nFirstSlot, int& nBoards) {
  return QueryNumbers(kMatrixSlots, {nSet, nMatrix}, {&nFirstSlot, &nBoards});
}

bool CNX_AltrivonInterface::SetComponentCount(int nSet, int nMatrix, int nCount) {
  return Set(kComponentCount, {nSet, nMatrix, nCount});
}

bool CNX_AltrivonInterface::QueryComponentCount(int nSet, int nMatrix, int& nCount) {
  return QueryNumbers(kComponentCount, {nSet, nMatrix}, {&nCount});
}

bool CNX_AltrivonInterface::SetComponent(int nSet, int nMatrix, int nComponent, const int values[5]) {
  return Set(kComponent, {nSet, nMatrix, nComponent, values[0], values[1], values[2], values[3], values[4]});
}

// On failure the caller's values stay as they were, whereas QueryMatrixCombiner sets its five to
// 0.
bool CNX_AltrivonInterface::QueryComponent(int nSet, int nMatrix, int nComponent, int values[5]) {
  int v[5];
  if (!QueryNumbers(kComponent, {nSet, nMatrix, nComponent}, {&v[0], &v[1], &v[2], &v[3], &v[4]})) return false;
  for (int i = 0; i < 5; ++i) values[i] = v[i];
  return true;
}

bool CNX_AltrivonInterface::SetComponentInput(int nSet, int nMatrix, int nComponent, int nIndex, int nPort,
                                              int nSignal) {
  return Set(kComponentInput, {nSet, nMatrix, nComponent, nIndex, nPort, nSignal});
}

// Four keys pick the entry: set, matrix, component and index. The reply must repeat them all
// before port and signal are taken.
bool CNX_AltrivonInterface::QueryComponentInput(int nSet, int nMatrix, int nComponent, int nIndex, int& nPort,
                                                int& nSignal) {
  return QueryNumbers(kComponentInput, {nSet, nMatrix, nComponent, nIndex}, {&nPort, &nSignal});
}

bool CNX_AltrivonInterface::SetComponentOutput(int nSet, int nMatrix, int nComponent, int nIndex, int nPort,
                                               int nSignal) {
  return Set(kComponentOutput, {nSet, nMatrix, nComponent, nIndex, nPort, nSignal});
}

bool CNX_AltrivonInterface::QueryComponentOutput(int nSet, int nMatrix, int nComponent, int nIndex, int& nPort,
                                                 int& nSignal) {
  return QueryNumbers(kComponentOutput, {nSet, nMatrix, nComponent, nIndex}, {&nPort, &nSignal});
}

bool CNX_AltrivonInterface::SetMatrixPartition(int nSet, int nMatrix, int nCode) {
  return Set(kPartition, {nSet, nMatrix, nCode});
}

bool CNX_AltrivonInterface::QueryMatrixPartition(int nSet, int nMatrix, int& nCode) {
  if (QueryNumbers(kPartition, {nSet, nMatrix}, {&nCode})) return true;
  nCode = 0;
  return false;
}

// The colour precedes the name because the query reads them back in that order, as a number and
// then a text with its length. A null name is sent as an empty one.
bool CNX_AltrivonInterface::SetComponentName(int nSet, int nMatrix, int nComponent, int nColour, LPCTSTR lpszName) {
  return Set(kComponentName, {nSet, nMatrix, nComponent, nColour}, lpszName ? lpszName : "");
}

bool CNX_AltrivonInterface::QueryComponentName(int nSet, int nMatrix, int nComponent, int& nColour,
                                               CString& strName) {
  std::vector<Value> v;
  // The colour is not among the keys here although the set command lists it beside them; it comes
  // back as the first value.
  if (!Query(kComponentName, {nSet, nMatrix, nComponent}, "NC", v)) return false;
  nColour = v[0].n;
  strName = v[1].text;
  return true;
}

bool CNX_AltrivonInterface::SetMatrixInputSide(int nSet, int nMatrix, const int values[3]) {
  return Set(kInputSide, {nSet, nMatrix, values[0], values[1], values[2]});
}

bool CNX_AltrivonInterface::QueryMatrixInputSide(int nSet, int nMatrix, int values[3]) {
  if (QueryNumbers(kInputSide, {nSet, nMatrix}, {&values[0], &values[1], &values[2]})) return true;
  // The middle value falls back to kUnknownSignal and not to 0, so a failed query does not look
  // like signal 0. QueryMatrixOutputSide does the same.
  values[0] = 0, values[1] = kUnknownSignal, values[2] = 0;
  return false;
}

bool CNX_AltrivonInterface::SetMatrixOutputSide(int nSet, int nMatrix, const int values[3]) {
  return Set(kOutputSide, {nSet, nMatrix, values[0], values[1], values[2]});
}

bool CNX_AltrivonInterface::QueryMatrixOutputSide(int nSet, int nMatrix, int values[3]) {
  if (QueryNumbers(kOutputSide, {nSet, nMatrix}, {&values[0], &values[1], &values[2]})) return true;
  values[0] = 0, values[1] = kUnknownSignal, values[2] = 0;
  return false;
}

// ---- cards

namespace {

// Sets every output to 0 and gives false: the failure default of the card
// and control-card queries.
template <class... T>
bool Zero(T&... outs) {
  ((outs = 0), ...);
  // Giving false lets the queries below write "QueryNumbers(...) || Zero(...)": the right side
  // runs after a failure, clears the outputs and keeps the result false.
  return false;
}

}  // namespace

bool CNX_AltrivonInterface::QueryCardSlotCount(int& nCount) {
  return QueryNumbers(kSlotCount, {}, {&nCount}) || Zero(nCount);
}

bool CNX_AltrivonInterface::QueryElevator(int nSlot, int& nType, int& nFlags) {
  return QueryNumbers(kElevator, {nSlot}, {&nType, &nFlags}) || Zero(nType, nFlags);
}

bool CNX_AltrivonInterface::QueryElevatorDescr(int nType, CString& strText) {
  return QueryText(kElevatorDescr, {nType}, strText);
}

bool CNX_AltrivonInterface::QueryBackPanel(int nSlot, int& nType, int& nFlags) {
  return QueryNumbers(kBackPanel, {nSlot}, {&nType, &nFlags}) || Zero(nType, nFlags);
}

bool CNX_AltrivonInterface::QueryBackPanelDescr(int nType, CString& strText) {
  return QueryText(kBackPanelDescr, {nType}, strText);
}

bool CNX_AltrivonInterface::QueryCardClassAndType(int nSlot, int& nClass, int& nClassFlags, int& nType,
                                                  int& nTypeFlags) {
  return QueryNumbers(kCardClassType, {nSlot}, {&nClass, &nClassFlags, &nType, &nTypeFlags}) ||
         Zero(nClass, nClassFlags, nType, nTypeFlags);
}

bool CNX_AltrivonInterface::QueryCardClassDescr(int nClass, CString& strText) {
  return QueryText(kCardClassDescr, {nClass}, strText);
}

bool CNX_AltrivonInterface::QueryCardTypeDescr(int nType, CString& strText) {
  return QueryText(kCardTypeDescr, {nType}, strText);
}

bool CNX_AltrivonInterface::QueryCardOptions(int nSlot, int& nOptions) {
  return QueryNumbers(kCardOptions, {nSlot}, {&nOptions}) || Zero(nOptions);
}

// The frame sends the version as two numbers, joined here into one word; 1 and 4 give 0x0104.
bool CNX_AltrivonInterface::QueryCardVersion(int nSlot, int& nVersion) {
  int major = 0, minor = 0;
  if (!QueryNumbers(kCardVersion, {nSlot}, {&major, &minor})) return Zero(nVersion);
  nVersion = Word(major, minor);
  return true;
}

bool CNX_AltrivonInterface::QueryDaughterCardCount(int nSlot, int& nCount) {
  return QueryNumbers(kDaughterCount, {nSlot}, {&nCount}) || Zero(nCount);
}

bool CNX_AltrivonInterface::QueryDaughterCard(int nSlot, int nCard, int& nPresent, int& nFlags) {
  return QueryNumbers(kDaughterCard, {nSlot, nCard}, {&nPresent, &nFlags}) || Zero(nPresent, nFlags);
}

bool CNX_AltrivonInterface::QueryDaughterCardDescr(int nSlot, int nCard, CString& strText) {
  return QueryText(kDaughterDescr, {nSlot, nCard}, strText);
}

bool CNX_AltrivonInterface::QueryOutputMonCard(int nSlot, int& nPresent, int& nPrimary, int& nSecondary) {
  if (QueryNumbers(kOutputMon, {nSlot}, {&nPresent, &nPrimary, &nSecondary})) return true;
  // A card that could not be queried reads as absent, with both signals unknown.
  nPresent = 0, nPrimary = kUnknownSignal, nSecondary = kUnknownSignal;
  return false;
}

// ---- control cards

bool CNX_AltrivonInterface::QueryControlCardSummary(int& nValue) {
  return QueryNumbers(kControlSummary, {}, {&nValue}) || Zero(nValue);
}

// The versions arrive as two pairs of numbers and are joined after the query has succeeded. On
// failure only nPresent is set to 0 and the other outputs keep their old contents, so look at the
// result or at nPresent first.
bool CNX_AltrivonInterface::QueryControlCard(int nCard, int& nPresent, int& nActive, int& nProgramMode,
                                             int& nFirmwareType, int& nFirmware, int& nFpga) {
  int fwMajor = 0, fwMinor = 0, fpgaMajor = 0, fpgaMinor = 0;
  if (!QueryNumbers(kControlCard, {nCard},
                    {&nPresent, &nActive, &nProgramMode, &nFirmwareType, &fwMajor, &fwMinor, &fpgaMajor, &fpgaMinor}))
    return Zero(nPresent);
  nFirmware = Word(fwMajor, fwMinor);
  nFpga = Word(fpgaMajor, fpgaMinor);
  return true;
}

bool CNX_AltrivonInterface::QueryDipSwitchSettings(int nCard, int& nValue) {
  return QueryNumbers(kDipSwitch, {nCard}, {&nValue}) || Zero(nValue);
}

bool CNX_AltrivonInterface::QueryAlarmCardFlags(int nCard, int& nValue) {
  return QueryNumbers(kAlarmFlags, {nCard}, {&nValue}) || Zero(nValue);
}

bool CNX_AltrivonInterface::QueryMACAddress(int nCard, CString& strText) { return QueryText(kMAC, {nCard}, strText); }

namespace {

bool QueryWord(bool ok, int v, DWORD& out) {
  out = ok ? static_cast<DWORD>(v) : 0;
  return ok;
}

}  // namespace

// An address above 7FFFFFFF turns negative as an int, but FormatLine casts it back to unsigned, so
// the same eight digits reach the line. Gateway and net mask are sent the same way.
bool CNX_AltrivonInterface::SetControlCardIPAddress(int nCard, DWORD dwAddress) {
  return Set(kIPAddress, {nCard, static_cast<int>(dwAddress)});
}

bool CNX_AltrivonInterface::QueryControlCardIPAddress(int nCard, DWORD& dwAddress) {
  int v = 0;
  return QueryWord(QueryNumbers(kIPAddress, {nCard}, {&v}), v, dwAddress);
}

bool CNX_AltrivonInterface::SetControlCardGateway(int nCard, DWORD dwAddress) {
  return Set(kGateway, {nCard, static_cast<int>(dwAddress)});
}

bool CNX_AltrivonInterface::QueryControlCardGateway(int nCard, DWORD& dwAddress) {
  int v = 0;
  return QueryWord(QueryNumbers(kGateway, {nCard}, {&v}), v, dwAddress);
}

bool CNX_AltrivonInterface::SetControlCardNetMask(int nCard, DWORD dwMask) {
  return Set(kNetMask, {nCard, static_cast<int>(dwMask)});
}

bool CNX_AltrivonInterface::QueryControlCardNetMask(int nCard, DWORD& dwMask) {
  int v = 0;
  return QueryWord(QueryNumbers(kNetMask, {nCard}, {&v}), v, dwMask);
}

bool CNX_AltrivonInterface::SetValue43(int nFirst, int nSecond) { return Set(kValue43, {nFirst, nSecond}); }

bool CNX_AltrivonInterface::QueryValue43(int nKey, int& nValue) {
  return QueryNumbers(kValue43, {nKey}, {&nValue}) || Zero(nValue);
}

bool CNX_AltrivonInterface::SetValue44(int nFirst, int nSecond, int nThird) {
  return Set(kValue44, {nFirst, nSecond, nThird});
}

bool CNX_AltrivonInterface::QueryValue44(int nFirst, int nSecond, int& nValue) {
  return QueryNumbers(kValue44, {nFirst, nSecond}, {&nValue}) || Zero(nValue);
}

bool CNX_AltrivonInterface::QueryCommPortCount(int nCard, int& nCount) {
  return QueryNumbers(kCommPortCount, {nCard}, {&nCount}) || Zero(nCount);
}

bool CNX_AltrivonInterface::QueryCommPortType(int nCard, int nPort, int& nType) {
  return QueryNumbers(kCommPortType, {nCard, nPort}, {&nType}) || Zero(nType);
}

bool CNX_AltrivonInterface::SetCommPort(int nCard, int nPort, int nProtocol, int nBaud) {
  return Set(kCommPort, {nCard, nPort, nProtocol, nBaud});
}

bool CNX_AltrivonInterface::QueryCommPort(int nCard, int nPort, int& nProtocol, int& nBaud) {
  if (QueryNumbers(kCommPort, {nCard, nPort}, {&nProtocol, &nBaud})) return true;
  // The defaults after a failure are protocol 0 and 9600 baud, so a caller never gets a baud rate
  // of 0 from a failed query.
  nProtocol = 0, nBaud = 9600;
  return false;
}

// ---- CRCs

namespace {

// Marks a failed query with -1, which no 16-bit CRC can equal. The value is taken by reference, so
// the mark reaches the caller's variable.
bool Crc(bool ok, int& value) {
  if (!ok) value = -1;
  return ok;
}

}  // namespace

bool CNX_AltrivonInterface::QueryConfigurationCRC(int& nCRC) { return Crc(QueryNumbers(kConfigCRC, {}, {&nCRC}), nCRC); }
bool CNX_AltrivonInterface::QueryValue49(int& nValue) { return Crc(QueryNumbers(kValue49, {}, {&nValue}), nValue); }
bool CNX_AltrivonInterface::QueryValue50(int nKey, int& nValue) {
  return Crc(QueryNumbers(kValue50, {nKey}, {&nValue}), nValue);
}
bool CNX_AltrivonInterface::QueryValue51(int nFirst, int nSecond, int& nValue) {
  return Crc(QueryNumbers(kValue51, {nFirst, nSecond}, {&nValue}), nValue);
}
bool CNX_AltrivonInterface::QueryControlCardCRC(int nCard, int& nCRC) {
  return Crc(QueryNumbers(kControlCRC, {nCard}, {&nCRC}), nCRC);
}
bool CNX_AltrivonInterface::QueryDetectedMatrixCRC(int& nCRC) { return Crc(QueryNumbers(kMatrixCRC, {}, {&nCRC}), nCRC); }
bool CNX_AltrivonInterface::QueryCardCRC(int& nCRC) { return Crc(QueryNumbers(kCardCRC, {}, {&nCRC}), nCRC); }

// ---- threads

bool CNX_AltrivonInterface::RequestThreadReport() {
  ClearReplies();
  // "T,<address>,<frame>,80,:,3,,": the fixed value and an empty field.
  const bool sent = SendCommand(FormatLine(m_nFrameID, kThreadReport, ':', {3}, nullptr) + ",") >= 0;
  // Waits while messages are served, up to the limit or until an abort. The wait also takes place
  // when the command could not be sent, and the result speaks of the sending alone.
  WaitServingMessages([this] { return m_bAbort != FALSE; }, 3000, WAIT_PUMP_ALL);
  return sent;
}

// True means that a reply with this command number came. If its values do not fit, strText is
// empty and the three numbers are untouched, so set them before the call.
bool CNX_AltrivonInterface::QueryThreadSummary(CString& strText, int& nRecord, int& nMode, int& nThird) {
  strText.Empty();
  const CString line = FormatLine(m_nFrameID, kThreadReport, '?', {3}, nullptr);
  char buf[kMaxLineLength];
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // A command that cannot be sent uses up a try.
    if (SendAndClear(line) < 0) continue;
    const int r = WaitForReply(kThreadReport, buf, sizeof buf);
    if (r == 1) return false;
    if (r == 2) continue;
    std::vector<Value> v;
    // The text here has no length before it, hence S. The leading 3 repeats the fixed value of the
    // query.
    if (ReadValues(CheckReply(buf, kThreadReport), "NSNNN", v) && v[0].n == 3) {
      strText = v[1].text;
      nRecord = v[2].n;
      nMode = v[3].n;
      nThird = v[4].n;
    }
    return true;
  }
  m_bBusy = FALSE;
  return false;
}

// Asks for the list and reads its first reply, marked by 3 and 1, followed by the seven values.
// Entries that come after it are fetched with ReadThreadEntry. As in QueryThreadSummary, a reply
// that does not fit still gives true and leaves values unchanged.
bool CNX_AltrivonInterface::QueryThreadList(int values[7]) {
  const CString line = FormatLine(m_nFrameID, kThreadList, '?', {3}, nullptr);
  char buf[kMaxLineLength];
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (SendAndClear(line) < 0) continue;
    const int r = WaitForReply(kThreadList, buf, sizeof buf);
    if (r == 1) return false;
    if (r == 2) continue;
    std::vector<Value> v;
    if (ReadValues(CheckReply(buf, kThreadList), "NNNNNNNNN", v) && v[0].n == 3 && v[1].n == 1)
      for (int i = 0; i < 7; ++i) values[i] = v[2 + i].n;
    return true;
  }
  m_bBusy = FALSE;
  return false;
}

// Sends nothing: it takes the next line of the list that QueryThreadList asked for. Call it right
// after that query or after another ReadThreadEntry, because a set command in between clears the
// queue and the entries waiting in it.
bool CNX_AltrivonInterface::ReadThreadEntry(int& nRecord, int& nFlag, int& nNumber) {
  // The previous reply is still queued.
  if (!m_replies.IsEmpty()) m_replies.DropFirst();
  char buf[kMaxLineLength];
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const int r = WaitForReply(kThreadList, buf, sizeof buf);
    if (r == 1) return false;
    // With nothing to send again, a further try is simply another full wait for the same entry.
    if (r == 2) continue;
    std::vector<Value> v;
    // Entries carry 2 as their second number where the list's first reply carries 1. In
    // "3,2,5,1,7," the record is 5, the flag 1 and the number 7.
    if (ReadValues(CheckReply(buf, kThreadList), "NNNNN", v) && v[0].n == 3 && v[1].n == 2) {
      nRecord = v[2].n;
      nFlag = v[3].n;
      nNumber = v[4].n;
    }
    return true;
  }
  return false;
}
