#include "editor/model/tielineconnections/NX_TieLineFileReader.h"

#include "editor/model/pollresults/NX_ParsedAccessListsManager.h"
#include "editor/model/pollresults/NX_ParsedRemoteInputs.h"
#include "editor/model/pollresults/NX_ParsedTieLine.h"
#include "editor/model/pollresults/NX_ParsedTieLineList.h"
#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"

namespace {

// The fields of a line split at "," and ":", surrounding spaces removed.
std::vector<std::string> Fields(const std::string& line) {
  const CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma | CNX_NorvexPacketParser::kColon);
  std::vector<std::string> fields;
  char token[CNX_TieLineFileReader::kMaxLine + 2];
  for (LPCTSTR p = line.c_str(); p != nullptr;) {
    p = parser.GetToken(p, token);
    std::string field(token);
    const std::size_t first = field.find_first_not_of(' ');
    const std::size_t last = field.find_last_not_of(' ');
    fields.push_back(first == std::string::npos ? std::string() : field.substr(first, last - first + 1));
  }
  return fields;
}

// A signed decimal without other characters, within [nMin, nMax].
bool ToNumber(const std::string& text, int nMin, int nMax, int& nValue) {
  std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  if (i == text.size() || text.size() - i > 9) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (text[0] == '-') v = -v;
  if (v < nMin || v > nMax) return false;
  nValue = static_cast<int>(v);
  return true;
}

// Back to the start of a stream that is open and not broken.
bool Rewind(std::istream& in) {
  if (in.bad()) return false;
  in.clear();
  in.seekg(0);
  return static_cast<bool>(in);
}

bool StartsWith(const std::string& line, const char* pszTag) { return line.rfind(pszTag, 0) == 0; }

constexpr int kAnyNumber = 9999999;

}  // namespace

// Lines of at most 998 characters, CR LF or LF ended; nothing past a line
// is consumed.
class CNX_TieLineFileReader::LineSource {
 public:
  enum { kEnd = 0, kLine = 1, kTooLong = -1 };
  explicit LineSource(std::istream& in) : m_in(in) {}
  int Next(std::string& line) {
    line.clear();
    ++m_nLine;
    int c = 0;
    bool bAny = false;
    while ((c = m_in.get()) != EOF) {
      bAny = true;
      if (c == '\n') break;
      if (line.size() >= static_cast<std::size_t>(kMaxLine) + 1) return kTooLong;  // one CR may follow the text
      line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > static_cast<std::size_t>(kMaxLine)) return kTooLong;
    return bAny ? kLine : kEnd;
  }
  int GetLineNumber() const { return m_nLine; }

 private:
  std::istream& m_in;
  int m_nLine = 0;
};

CNX_TieLineFileReader::CNX_TieLineFileReader() { Reset(); }

CNX_TieLineFileReader::~CNX_TieLineFileReader() = default;

void CNX_TieLineFileReader::Reset() {
  m_lists.clear();
  m_accessGroups.clear();
  m_inputGroups.clear();
  m_pSystem = std::make_unique<CNX_AltrivonCombinerSystem>();
  m_nFirmware = 0;
  m_nResult = kReadOk;
  m_nErrorLine = 0;
}

CNX_ParsedTieLineList* CNX_TieLineFileReader::GetList(int nIndex) const {
  return nIndex >= 0 && nIndex < GetListCount() ? m_lists[static_cast<std::size_t>(nIndex)].get() : nullptr;
}

LPCTSTR CNX_TieLineFileReader::GetResultText(int nResult) {
  switch (nResult) {
    case kReadOk: return "The tie-line file was read.";
    case kReadNotOpen: return "The tie-line file could not be opened.";
    case kReadBadHeader: return "The file is not a tie-line configuration file.";
    case kReadBadVersion: return "The tie-line file has another version than V1.3.";
    case kReadLineTooLong: return "A line of the tie-line file is too long.";
    case kReadBadNumber: return "A number of the tie-line file is damaged or out of range.";
    case kReadMissingFields: return "A record of the tie-line file lacks fields.";
    case kReadTruncated: return "The tie-line file ends inside a section.";
    case kReadNoAccessLists: return "No access lists were given for the tie-line file.";
    default: return "The tie-line file could not be read.";
  }
}

BOOL CNX_TieLineFileReader::Fail(int nResult, const LineSource& lines) {
  m_nResult = nResult;
  m_nErrorLine = lines.GetLineNumber();
  // A damaged file yields no data.
  m_lists.clear();
  m_accessGroups.clear();
  m_inputGroups.clear();
  return FALSE;
}

BOOL CNX_TieLineFileReader::ReadHeader(LineSource& lines, BOOL bStrictVersion) {
  std::string line[3];
  const char* tags[3] = {"VEX", "TIE", "AIP"};
  for (int i = 0; i < 3; ++i) {
    const int rc = lines.Next(line[i]);
    if (rc == LineSource::kTooLong) return Fail(kReadLineTooLong, lines);
    if (rc == LineSource::kEnd || line[i].find(tags[i]) == std::string::npos) return Fail(kReadBadHeader, lines);
    if (i == 1) {
      m_nFirmware = line[1].find("V1.3") != std::string::npos ? 1 : 0;
      if (bStrictVersion && m_nFirmware == 0) return Fail(kReadBadVersion, lines);
    }
  }
  return TRUE;
}

// "G", "H", "X" and "N" lines into the parsed combiner system; TRUE for
// other lines.
BOOL CNX_TieLineFileReader::ReadSystemLine(const std::string& line, LineSource& lines) {
  CNX_AltrivonCombinerSystem& s = *m_pSystem;
  const std::vector<std::string> f = Fields(line);
  auto number = [&f](std::size_t i, int& v) { return ToNumber(f[i], -kAnyNumber, kAnyNumber, v); };
  if (StartsWith(line, "G") && !(line.size() > 2 && line[2] == '-')) {
    if (f.size() < 6) return Fail(kReadMissingFields, lines);
    int v[6] = {};
    for (std::size_t i = 1; i < 6; ++i) {
      if (!number(i, v[i])) return Fail(kReadBadNumber, lines);
    }
    s.SetSystemID(v[1]);
    s.SetCombNumSources(v[3]);
    s.SetCombNumDests(v[4]);
    s.SetCombLevel(v[5]);
  } else if (StartsWith(line, "H")) {
    if (f.size() < 5) return Fail(kReadMissingFields, lines);
    int v[5] = {};
    for (std::size_t i = 1; i < 5; ++i) {
      if (!number(i, v[i])) return Fail(kReadBadNumber, lines);
    }
    if (v[3] < 0 || v[3] > CNX_AltrivonCombinerSystem::kMaxFrames || v[4] < 0 ||
        v[4] > CNX_AltrivonCombinerSystem::kMaxFrames) {
      return Fail(kReadBadNumber, lines);
    }
    if (f.size() < 5u + static_cast<std::size_t>(v[3] + v[4])) return Fail(kReadMissingFields, lines);
    s.SetCombFirstSource(v[1]);
    s.SetMinCost(v[2]);
    s.SetCombNumPrimFrames(v[3]);
    s.SetCombNumCombFrames(v[4]);
    for (int i = 0; i < v[3] + v[4]; ++i) {
      int nFrameID = 0;
      if (!number(5 + static_cast<std::size_t>(i), nFrameID)) return Fail(kReadBadNumber, lines);
      if (i < v[3]) {
        s.SetPrimFrameID(i, nFrameID);
      } else {
        s.SetCombFrameID(i - v[3], nFrameID);
      }
    }
  } else if (StartsWith(line, "X")) {
    if (f.size() < 4) return Fail(kReadMissingFields, lines);
    int v[4] = {};
    for (std::size_t i = 1; i < 4; ++i) {
      if (!number(i, v[i])) return Fail(kReadBadNumber, lines);
    }
    s.SetCombFirstDest(v[1]);
    s.SetCombStartingSourceOffset(v[2]);
    s.SetCombStartingDestOffset(v[3]);
  } else if (StartsWith(line, "N")) {
    if (f.size() < 3) return Fail(kReadMissingFields, lines);
    // The length is not used; the name ends at the next "," or ":".
    std::string name = f[2];
    if (name.size() > CNX_AltrivonCombinerSystem::kMaxName) name.resize(CNX_AltrivonCombinerSystem::kMaxName);
    s.SetSystemName(name.c_str());
  }
  return TRUE;
}

void CNX_TieLineFileReader::FileEntry(int nFrameID, int nLevel, int nKind, std::unique_ptr<CNX_ParsedTieLine> pEntry) {
  for (const auto& pList : m_lists) {
    if (pList->GetFrameID() == nFrameID && pList->GetLevel() == nLevel && pList->GetKind() == nKind) {
      if (pList->Add(pEntry.get()) >= 0) pEntry.release();
      return;
    }
  }
  if (GetListCount() >= kMaxLists) return;
  auto pList = std::make_unique<CNX_ParsedTieLineList>();
  pList->SetFrameID(nFrameID);
  pList->SetLevel(nLevel);
  pList->SetKind(nKind);
  if (pList->Add(pEntry.get()) >= 0) pEntry.release();
  m_lists.push_back(std::move(pList));
}

// nCount entry lines of a "TI" (kind 1, six numbers) or "TO" (kind 2, five
// numbers) section of level nLevel.
BOOL CNX_TieLineFileReader::ReadEntries(LineSource& lines, int nCount, int nLevel, int nKind) {
  const std::size_t nFields = nKind == 1 ? 6 : 5;
  std::string line;
  for (int nTaken = 0; nTaken < nCount;) {
    const int rc = lines.Next(line);
    if (rc == LineSource::kTooLong) return Fail(kReadLineTooLong, lines);
    if (rc == LineSource::kEnd) return Fail(kReadTruncated, lines);
    if (line.empty()) continue;
    const std::vector<std::string> f = Fields(line);
    if (f.size() < nFields) return Fail(kReadMissingFields, lines);
    int v[6] = {};
    const int ranges[6][2] = {{0, 511}, {-1, 0xFFFF}, {-1, 15}, {0, 8199}, {-1, 0xFFFF}, {-1, 0xFFFF}};
    for (std::size_t i = 0; i < nFields; ++i) {
      if (!ToNumber(f[i], ranges[i][0], ranges[i][1], v[i])) return Fail(kReadBadNumber, lines);
    }
    if (v[0] != nTaken) continue;  // an index that does not follow on is passed over
    auto pEntry = std::make_unique<CNX_ParsedTieLine>();
    pEntry->SetIndex(v[0]);
    pEntry->SetFrameValue(v[2]);
    pEntry->SetNumber(v[3]);
    pEntry->SetTimeout(v[4]);
    if (nKind == 1) pEntry->SetThreadTimeout(v[5]);
    FileEntry(v[1], nLevel, nKind, std::move(pEntry));
    ++nTaken;
  }
  return TRUE;
}

BOOL CNX_TieLineFileReader::ReadAccessLines(LineSource& lines, int nCount) {
  std::string line;
  for (int n = 0; n < nCount; ++n) {
    const int rc = lines.Next(line);
    if (rc == LineSource::kTooLong) return Fail(kReadLineTooLong, lines);
    if (rc == LineSource::kEnd) return Fail(kReadTruncated, lines);
    const std::vector<std::string> f = Fields(line);
    if (!StartsWith(line, "L") || f.size() < 2) return Fail(kReadMissingFields, lines);
    int nID = 0;
    int nRefs = 0;
    if (!ToNumber(f[0].substr(1), 0, 1023, nID) || !ToNumber(f[1], 0, kMaxPosition + 1, nRefs)) {
      return Fail(kReadBadNumber, lines);
    }
    CNX_ParsedRemoteInputs* pGroup = nullptr;
    for (const auto& p : m_accessGroups) {
      if (p->GetID() == nID) pGroup = p.get();
    }
    if (pGroup == nullptr && static_cast<int>(m_accessGroups.size()) < kMaxGroups) {
      m_accessGroups.push_back(std::make_unique<CNX_ParsedRemoteInputs>());
      pGroup = m_accessGroups.back().get();
      pGroup->SetID(nID);
    }
    // At most the stated number of positions, and not past the line's end
    // (a line without references ends in its comma).
    for (int i = 0; i < nRefs && 2 + static_cast<std::size_t>(i) < f.size(); ++i) {
      const std::string& field = f[2 + static_cast<std::size_t>(i)];
      if (field.empty() && 3 + static_cast<std::size_t>(i) == f.size()) break;
      int nPosition = 0;
      if (!ToNumber(field, 0, kMaxPosition, nPosition)) return Fail(kReadBadNumber, lines);
      if (pGroup != nullptr) pGroup->AddInput(nPosition);
    }
  }
  return TRUE;
}

BOOL CNX_TieLineFileReader::ReadRemoteInputSections(LineSource& lines, int nCount) {
  std::string line;
  for (int k = 0; k < nCount; ++k) {
    int rc = lines.Next(line);
    if (rc == LineSource::kTooLong) return Fail(kReadLineTooLong, lines);
    if (rc == LineSource::kEnd) return Fail(kReadTruncated, lines);
    std::vector<std::string> f = Fields(line);
    if (!StartsWith(line, "I") || f.size() < 3) return Fail(kReadMissingFields, lines);
    int nEntries = 0;
    int nLevel = 0;
    if (!ToNumber(f[1], 0, 1024, nEntries) || !ToNumber(f[2], 0, 15, nLevel)) return Fail(kReadBadNumber, lines);
    for (int j = 0; j < nEntries; ++j) {
      rc = lines.Next(line);
      if (rc == LineSource::kTooLong) return Fail(kReadLineTooLong, lines);
      if (rc == LineSource::kEnd) return Fail(kReadTruncated, lines);
      f = Fields(line);
      if (f.size() < 3) return Fail(kReadMissingFields, lines);
      int v[3] = {};
      if (!ToNumber(f[0], 0, 1023, v[0]) || !ToNumber(f[1], 0, kMaxPosition, v[1]) ||
          !ToNumber(f[2], 0, 1023, v[2])) {
        return Fail(kReadBadNumber, lines);
      }
      CNX_ParsedRemoteInputs* pGroup = nullptr;
      for (const auto& p : m_inputGroups) {
        if (p->GetID() == v[2] && p->GetLevel() == nLevel) pGroup = p.get();
      }
      if (pGroup == nullptr && static_cast<int>(m_inputGroups.size()) < kMaxGroups) {
        m_inputGroups.push_back(std::make_unique<CNX_ParsedRemoteInputs>());
        pGroup = m_inputGroups.back().get();
        pGroup->SetID(v[2]);
        pGroup->SetLevel(nLevel);
      }
      if (pGroup != nullptr) pGroup->AddInput(v[1]);
    }
  }
  return TRUE;
}

void CNX_TieLineFileReader::JoinRemoteInputs() {
  for (auto& pGroup : m_inputGroups) {
    const int nFileID = pGroup->GetID();
    const int nNewID = m_pAccessLists->AddList(pGroup.get());
    if (nNewID < 0) continue;
    pGroup.release();
    for (const auto& pAccess : m_accessGroups) {
      if (pAccess->GetID() != nFileID) continue;
      for (int p = 0; p <= pAccess->GetHighestInput(); ++p) {
        if (!pAccess->HasInput(p)) continue;
        bool bDone = false;
        for (const auto& pList : m_lists) {
          for (int e = 0; !bDone && e < pList->GetEntryCount(); ++e) {
            CNX_ParsedTieLine* pEntry = pList->GetEntry(e);
            if (pEntry->GetIndex() == p) {
              pEntry->AddAccessList(nNewID);
              bDone = true;
            }
          }
          if (bDone) break;
        }
      }
    }
  }
  m_inputGroups.clear();
  m_pSystem->SetFirmwareSupported(m_nFirmware);
}

BOOL CNX_TieLineFileReader::Parse(std::istream& in, int nMode, const CNX_DeviceList* pDevices,
                                  CNX_ParsedAccessListsManager* pAccessLists) {
  LineSource lines(in);
  if (!Rewind(in)) return Fail(kReadNotOpen, lines);
  if (nMode == 1 && pAccessLists == nullptr) return Fail(kReadNoAccessLists, lines);
  m_pDevices = pDevices;
  m_pAccessLists = pAccessLists;
  m_lists.clear();
  m_inputGroups.clear();
  m_accessGroups.clear();
  m_nResult = kReadOk;
  m_nErrorLine = 0;
  if (!ReadHeader(lines, TRUE)) return FALSE;

  std::string line;
  for (;;) {
    const int rc = lines.Next(line);
    if (rc == LineSource::kTooLong) return Fail(kReadLineTooLong, lines);
    if (rc == LineSource::kEnd) break;
    const std::vector<std::string> f = Fields(line);
    int nCount = 0;
    int nLevel = 0;
    if (nMode == 1) {
      if (StartsWith(line, "TIX")) continue;
      if (StartsWith(line, "TI") || StartsWith(line, "LX") || StartsWith(line, "IX")) {
        const BOOL bSection = StartsWith(line, "TI");
        if (f.size() < (bSection ? 3u : 2u)) return Fail(kReadMissingFields, lines);
        if (!ToNumber(f[1], 0, bSection ? 512 : 1024, nCount) || (bSection && !ToNumber(f[2], 0, 15, nLevel))) {
          return Fail(kReadBadNumber, lines);
        }
        BOOL bOk = TRUE;
        if (bSection) {
          bOk = ReadEntries(lines, nCount, nLevel, 1);
        } else if (StartsWith(line, "LX")) {
          bOk = ReadAccessLines(lines, nCount);
        } else {
          bOk = ReadRemoteInputSections(lines, nCount);
        }
        if (!bOk) return FALSE;
        continue;
      }
      if (!ReadSystemLine(line, lines)) return FALSE;
    } else {
      if (StartsWith(line, "TOX") || !StartsWith(line, "TO")) continue;
      if (f.size() < 3) return Fail(kReadMissingFields, lines);
      if (!ToNumber(f[1], 0, 512, nCount) || !ToNumber(f[2], 0, 15, nLevel)) return Fail(kReadBadNumber, lines);
      if (!ReadEntries(lines, nCount, nLevel, 2)) return FALSE;
    }
  }
  if (nMode == 1) JoinRemoteInputs();
  return GetListCount() > 0;
}

BOOL CNX_TieLineFileReader::ParseCombinerSystem(std::istream& in) {
  LineSource lines(in);
  if (!Rewind(in)) return Fail(kReadNotOpen, lines);
  m_nResult = kReadOk;
  m_nErrorLine = 0;
  if (!ReadHeader(lines, FALSE)) {
    if (m_nResult == kReadLineTooLong) return FALSE;
    m_pSystem->SetFirmwareSupported(0);
    return TRUE;
  }
  std::string line;
  for (;;) {
    const int rc = lines.Next(line);
    if (rc == LineSource::kTooLong) return Fail(kReadLineTooLong, lines);
    if (rc == LineSource::kEnd) break;
    if (!ReadSystemLine(line, lines)) return FALSE;
  }
  m_pSystem->SetFirmwareSupported(m_nFirmware);
  return TRUE;
}
