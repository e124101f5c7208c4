#include "editor/model/tielineconnections/NX_TieLineFileReader.h"

#include <cctype>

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

// A signed decimal without other characters that an int holds.
bool ToNumber(const std::string& text, int& nValue) {
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  if (start == text.size() || text.size() - start > 10) return false;
  long long v = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (start == 1) v = -v;
  if (v < -2147483647LL - 1 || v > 2147483647LL) return false;
  nValue = static_cast<int>(v);
  return true;
}

// The field at nIndex as a number, when there is one.
bool FieldNumber(const std::vector<std::string>& fields, std::size_t nIndex, int& nValue) {
  return nIndex < fields.size() && ToNumber(fields[nIndex], nValue);
}

// Back to the start of a stream that is open and not broken.
bool Rewind(std::istream& in) {
  if (in.bad()) return false;
  in.clear();
  in.seekg(0);
  return static_cast<bool>(in);
}

bool StartsWith(const std::string& line, const char* pszTag) { return line.rfind(pszTag, 0) == 0; }

// A section header's entry count and level 0-15; a header without them is
// passed over with its entries.
bool SectionHead(const std::vector<std::string>& fields, int& nCount, int& nLevel) {
  return FieldNumber(fields, 1, nCount) && FieldNumber(fields, 2, nLevel) && nLevel >= 0 && nLevel <= 15;
}

// Every record of the file but an entry line begins with its tag letter.
bool BeginsWithTag(const std::string& line) {
  return !line.empty() && std::isalpha(static_cast<unsigned char>(line[0])) != 0;
}

}  // namespace

// Lines of at most 998 characters, CR LF or LF ended; one line can be put
// back for the next reader (a section that ends early hands on the line
// that ended it).
class CNX_TieLineFileReader::LineSource {
 public:
  enum { kEnd = 0, kLine = 1, kTooLong = -1 };
  explicit LineSource(std::istream& in) : m_in(in) {}
  int Next(std::string& line) {
    if (m_bHeld) {
      m_bHeld = false;
      line = m_held;
      return kLine;
    }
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
  void PutBack(const std::string& line) {
    m_held = line;
    m_bHeld = true;
  }
  int GetLineNumber() const { return m_nLine; }

 private:
  std::istream& m_in;
  int m_nLine = 0;
  std::string m_held;
  bool m_bHeld = false;
};

CNX_TieLineFileReader::CNX_TieLineFileReader() { Reset(); }

CNX_TieLineFileReader::~CNX_TieLineFileReader() = default;

void CNX_TieLineFileReader::Reset() {
  Clear();
  m_pSystem = std::make_unique<CNX_AltrivonCombinerSystem>();
  m_nFirmware = 0;
  m_nResult = kReadOk;
  m_nErrorLine = 0;
}

void CNX_TieLineFileReader::Clear() {
  m_lists.clear();
  m_accessGroups.clear();
  m_inputGroups.clear();
}

CNX_ParsedTieLineList* CNX_TieLineFileReader::GetList(int nIndex) const {
  return nIndex >= 0 && nIndex < GetListCount() ? m_lists[static_cast<std::size_t>(nIndex)].get() : nullptr;
}

LPCTSTR CNX_TieLineFileReader::GetResultText(int nResult) {
  switch (nResult) {
    case kReadOk: return "The tie-line file was read.";
    case kReadNotOpen: return "The tie-line file could not be opened.";
    case kReadBadHeader: return "The file is not a tie-line configuration file.";
    case kReadNoAccessLists: return "No access lists were given for the tie-line file.";
    case kReadLineTooLong: return "A line of the tie-line file is too long: the reading stopped there.";
    default: return "The tie-line file could not be read.";
  }
}

BOOL CNX_TieLineFileReader::Stop(int nResult, const LineSource& lines) {
  m_nResult = nResult;
  m_nErrorLine = lines.GetLineNumber();
  return FALSE;
}

// The maker line, the version line and the address line; "V1.3" on the
// version line marks the frame's firmware.
BOOL CNX_TieLineFileReader::ReadHeader(LineSource& lines) {
  const char* tags[3] = {"VEX", "TIE", "AIP"};
  std::string line;
  for (int i = 0; i < 3; ++i) {
    if (lines.Next(line) != LineSource::kLine || line.find(tags[i]) == std::string::npos) {
      return Stop(kReadBadHeader, lines);
    }
    if (i == 1) m_nFirmware = line.find("V1.3") != std::string::npos ? 1 : 0;
  }
  return TRUE;
}

// "G", "H", "X" and "N" lines into the parsed combiner system; every value
// that is a number is taken, the others are dropped.
void CNX_TieLineFileReader::ReadSystemLine(const std::string& line) {
  CNX_AltrivonCombinerSystem& s = *m_pSystem;
  const std::vector<std::string> f = Fields(line);
  int v = 0;
  if (StartsWith(line, "G") && !(line.size() > 2 && line[2] == '-')) {
    // The role value (field 2) is passed over.
    if (FieldNumber(f, 1, v)) s.SetSystemID(v);
    if (FieldNumber(f, 3, v)) s.SetCombNumSources(v);
    if (FieldNumber(f, 4, v)) s.SetCombNumDests(v);
    if (FieldNumber(f, 5, v)) s.SetCombLevel(v);
  } else if (StartsWith(line, "H")) {
    if (FieldNumber(f, 1, v)) s.SetCombFirstSource(v);
    if (FieldNumber(f, 2, v)) s.SetMinCost(v);
    int nPrimary = 0;
    int nCombiner = 0;
    // The frame lists follow the two counts; counts the system cannot hold
    // leave the lists unread.
    if (!FieldNumber(f, 3, nPrimary) || !FieldNumber(f, 4, nCombiner) || nPrimary < 0 ||
        nPrimary > CNX_AltrivonCombinerSystem::kMaxFrames || nCombiner < 0 ||
        nCombiner > CNX_AltrivonCombinerSystem::kMaxFrames) {
      return;
    }
    s.SetCombNumPrimFrames(nPrimary);
    s.SetCombNumCombFrames(nCombiner);
    for (int i = 0; i < nPrimary + nCombiner; ++i) {
      if (!FieldNumber(f, 5 + static_cast<std::size_t>(i), v)) continue;
      if (i < nPrimary) {
        s.SetPrimFrameID(i, v);
      } else {
        s.SetCombFrameID(i - nPrimary, v);
      }
    }
  } else if (StartsWith(line, "X")) {
    if (FieldNumber(f, 1, v)) s.SetCombFirstDest(v);
    if (FieldNumber(f, 2, v)) s.SetCombStartingSourceOffset(v);
    if (FieldNumber(f, 3, v)) s.SetCombStartingDestOffset(v);
  } else if (StartsWith(line, "N")) {
    // The length is not used; the name ends at the next "," or ":".
    if (f.size() < 3) return;
    std::string name = f[2];
    if (name.size() > CNX_AltrivonCombinerSystem::kMaxName) name.resize(CNX_AltrivonCombinerSystem::kMaxName);
    s.SetSystemName(name.c_str());
  }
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

// Up to nCount entry lines of a "TI" (kind 1, six numbers) or "TO" (kind 2,
// five numbers) section of level nLevel. FALSE when the reading must stop.
BOOL CNX_TieLineFileReader::ReadEntries(LineSource& lines, int nCount, int nLevel, int nKind) {
  const std::size_t nFields = nKind == 1 ? 6 : 5;
  std::string line;
  for (int nTaken = 0; nTaken < nCount;) {
    const int rc = lines.Next(line);
    if (rc == LineSource::kTooLong) return Stop(kReadLineTooLong, lines);
    if (rc == LineSource::kEnd) return TRUE;  // the section keeps what it has
    if (line.empty()) continue;
    if (BeginsWithTag(line)) {
      // The next record: this section announced more than it holds.
      lines.PutBack(line);
      return TRUE;
    }
    const std::vector<std::string> f = Fields(line);
    int v[6] = {};
    bool bNumbers = f.size() >= nFields;
    for (std::size_t i = 0; bNumbers && i < nFields; ++i) bNumbers = ToNumber(f[i], v[i]);
    // Not an entry, or an index that does not follow on: passed over.
    if (!bNumbers || v[0] != nTaken) continue;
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

// Up to nCount "L" lines: the positions of each (at most its stated
// number, and not past the line's end) go to the access group of its id.
BOOL CNX_TieLineFileReader::ReadAccessLines(LineSource& lines, int nCount) {
  std::string line;
  for (int n = 0; n < nCount; ++n) {
    const int rc = lines.Next(line);
    if (rc == LineSource::kTooLong) return Stop(kReadLineTooLong, lines);
    if (rc == LineSource::kEnd) return TRUE;
    if (BeginsWithTag(line) && !StartsWith(line, "L")) {
      lines.PutBack(line);
      return TRUE;
    }
    const std::vector<std::string> f = Fields(line);
    int nID = 0;
    int nRefs = 0;
    if (!StartsWith(line, "L") || f.empty() || !ToNumber(f[0].substr(1), nID) || !FieldNumber(f, 1, nRefs)) continue;
    CNX_ParsedRemoteInputs* pGroup = nullptr;
    for (const auto& p : m_accessGroups) {
      if (p->GetID() == nID) pGroup = p.get();
    }
    if (pGroup == nullptr && static_cast<int>(m_accessGroups.size()) < kMaxGroups) {
      m_accessGroups.push_back(std::make_unique<CNX_ParsedRemoteInputs>(kMaxPosition + 1));
      pGroup = m_accessGroups.back().get();
      pGroup->SetID(nID);
    }
    for (int i = 0; i < nRefs && 2 + static_cast<std::size_t>(i) < f.size(); ++i) {
      int nPosition = 0;
      // A position that is no number or lies outside 0-1999 is dropped
      // alone (a line without references ends in its comma).
      if (!ToNumber(f[2 + static_cast<std::size_t>(i)], nPosition) || nPosition < 0 || nPosition > kMaxPosition) {
        continue;
      }
      if (pGroup != nullptr) pGroup->AddInput(nPosition);
    }
  }
  return TRUE;
}

void CNX_TieLineFileReader::AddRemoteInput(int nListID, int nLevel, int nInput) {
  if (nInput < 0 || nInput > kMaxRemoteInput) return;  // dropped alone
  CNX_ParsedRemoteInputs* pGroup = nullptr;
  for (const auto& p : m_inputGroups) {
    if (p->GetID() == nListID && p->GetLevel() == nLevel) pGroup = p.get();
  }
  if (pGroup == nullptr) {
    if (static_cast<int>(m_inputGroups.size()) >= kMaxGroups) return;
    m_inputGroups.push_back(std::make_unique<CNX_ParsedRemoteInputs>(kMaxRemoteInput + 1));
    pGroup = m_inputGroups.back().get();
    pGroup->SetID(nListID);
    pGroup->SetLevel(nLevel);
  }
  pGroup->AddInput(nInput);
}

// nCount "I" sections: the header "I" k ":" count ", " level, then its
// entries j ":" remote input "," access list id.
BOOL CNX_TieLineFileReader::ReadRemoteInputSections(LineSource& lines, int nCount) {
  std::string line;
  for (int k = 0; k < nCount;) {
    int rc = lines.Next(line);
    if (rc == LineSource::kTooLong) return Stop(kReadLineTooLong, lines);
    if (rc == LineSource::kEnd) return TRUE;
    if (line.empty()) continue;
    if (!StartsWith(line, "I")) {
      lines.PutBack(line);
      return TRUE;
    }
    ++k;
    const std::vector<std::string> header = Fields(line);
    int nEntries = 0;
    int nLevel = 0;
    if (!SectionHead(header, nEntries, nLevel)) continue;
    for (int j = 0; j < nEntries;) {
      rc = lines.Next(line);
      if (rc == LineSource::kTooLong) return Stop(kReadLineTooLong, lines);
      if (rc == LineSource::kEnd) return TRUE;
      if (line.empty()) continue;
      if (BeginsWithTag(line)) {
        lines.PutBack(line);
        break;
      }
      ++j;
      const std::vector<std::string> f = Fields(line);
      int nInput = 0;
      int nListID = 0;
      if (FieldNumber(f, 1, nInput) && FieldNumber(f, 2, nListID)) AddRemoteInput(nListID, nLevel, nInput);
    }
  }
  return TRUE;
}

// Each remote-input group goes to the poll's manager under a new id, and
// that id to the entries its access group names by position.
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
  m_nResult = kReadOk;
  m_nErrorLine = 0;
  Clear();
  if (!Rewind(in)) return Stop(kReadNotOpen, lines);
  if (nMode == 1 && pAccessLists == nullptr) return Stop(kReadNoAccessLists, lines);
  m_pDevices = pDevices;
  m_pAccessLists = pAccessLists;
  if (!ReadHeader(lines)) return FALSE;

  std::string line;
  BOOL bReading = TRUE;
  while (bReading) {
    const int rc = lines.Next(line);
    if (rc == LineSource::kTooLong) {
      Stop(kReadLineTooLong, lines);
      break;
    }
    if (rc == LineSource::kEnd) break;
    const std::vector<std::string> f = Fields(line);
    int nCount = 0;
    int nLevel = 0;
    if (nMode == 1) {
      if (StartsWith(line, "TIX")) continue;  // the count is not used
      if (StartsWith(line, "TI")) {
        if (SectionHead(f, nCount, nLevel)) bReading = ReadEntries(lines, nCount, nLevel, 1);
      } else if (StartsWith(line, "LX")) {
        if (FieldNumber(f, 1, nCount)) bReading = ReadAccessLines(lines, nCount);
      } else if (StartsWith(line, "IX")) {
        if (FieldNumber(f, 1, nCount)) bReading = ReadRemoteInputSections(lines, nCount);
      } else {
        ReadSystemLine(line);
      }
    } else if (StartsWith(line, "TO") && !StartsWith(line, "TOX")) {
      if (SectionHead(f, nCount, nLevel)) bReading = ReadEntries(lines, nCount, nLevel, 2);
    }
  }
  // What was read counts, also when the reading stopped early.
  if (nMode == 1) JoinRemoteInputs();
  return GetListCount() > 0;
}

BOOL CNX_TieLineFileReader::ParseCombinerSystem(std::istream& in) {
  LineSource lines(in);
  m_nResult = kReadOk;
  m_nErrorLine = 0;
  if (!Rewind(in)) return Stop(kReadNotOpen, lines);
  if (!ReadHeader(lines)) {
    m_pSystem->SetFirmwareSupported(0);
    return TRUE;
  }
  std::string line;
  for (;;) {
    const int rc = lines.Next(line);
    if (rc == LineSource::kTooLong) {
      Stop(kReadLineTooLong, lines);
      break;
    }
    if (rc == LineSource::kEnd) break;
    ReadSystemLine(line);
  }
  m_pSystem->SetFirmwareSupported(m_nFirmware);
  return TRUE;
}
