/*
 * Reads a catalogue of firmware ranges into parallel arrays and loads the rules file whose range
 * covers a given version. Constructing from a folder runs ReadCatalogue, which clears the arrays,
 * builds the catalogue path and fills them through ReadRules; copying takes another factory's
 * arrays without reading the file again. Entries below m_nCount have a range object, and the
 * loaders, Assign and IsEqual dereference them on that basis. LoadRulesDatabase picks the rule,
 * checks its file name and reads the file into a new database. At the end, a small provider wraps
 * this for the rest of the program.
 */
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesFactory.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/devices/NX_FirmwareVersionsCovered.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesDatabaseRev1.h"
#include "platform/core/Archive.h"
#include "platform/core/Profile.h"
#include "platform/core/Trace.h"

namespace {

constexpr const char* kTrace = "altrivon";

// The leading decimal digits of a text (none: 0).
int LeadingNumber(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
    // Stopping past 0xFFFF keeps a long run of digits from overflowing the int: the largest value
    // reached is 65535 * 10 + 9.
    if (value > 0xFFFF) break;
  }
  return value;
}

}  // namespace

CNX_AltrivonRulesFactory::CNX_AltrivonRulesFactory() {
  ReadCatalogue(GetEditorContext().GetProgramFolder());
}

CNX_AltrivonRulesFactory::CNX_AltrivonRulesFactory(LPCTSTR lpszFolder) { ReadCatalogue(lpszFolder); }

CNX_AltrivonRulesFactory::CNX_AltrivonRulesFactory(const CNX_AltrivonRulesFactory& other)
    : CObject(), CNX_RulesDatabaseProvider() {
  Assign(other);
}

// Defined here because the header only forward-declares CNX_FirmwareVersionsCovered, and
// destroying the unique_ptr ranges needs the complete type.
CNX_AltrivonRulesFactory::~CNX_AltrivonRulesFactory() = default;

void CNX_AltrivonRulesFactory::Clear() {
  for (int i = 0; i < kMaxRules; ++i) {
    m_ranges[i].reset();
    m_objectIDs[i] = 0;
    m_fileNames[i].Empty();
  }
  m_nCount = 0;
}

void CNX_AltrivonRulesFactory::ReadCatalogue(LPCTSTR lpszFolder) {
  Clear();
  m_folder = lpszFolder ? lpszFolder : "";
  // An empty folder gives the bare catalogue name rather than "/rulefact.ini", which would point
  // at the root.
  m_iniPath = m_folder.IsEmpty() ? CString(kCatalogueName) : m_folder + "/" + kCatalogueName;
  ReadRules();
}

int CNX_AltrivonRulesFactory::ParseVersion(LPCTSTR lpszText) {
  const std::string text = lpszText ? lpszText : "";
  const std::size_t dot = text.find('.');
  const int major = LeadingNumber(text.substr(0, dot));
  const int minor = dot == std::string::npos ? 0 : LeadingNumber(text.substr(dot + 1));
  // Major goes in the high byte and minor in the low byte, so "7.12" gives 0x070C and "7" gives
  // 0x0700. Each part keeps only its low 8 bits. Text after a second point is ignored: "3.1.4"
  // reads as 3.1.
  return (major & 0xFF) << 8 | (minor & 0xFF);
}

void CNX_AltrivonRulesFactory::ReadRules() {
  char buf[261];
  for (int n = 0; n < kMaxRules; ++n) {
    const std::string section = "Rule" + std::to_string(n);
    // The default "Z" makes a missing section or key look like the end mark, so one test ends the
    // loop for both.
    GetPrivateProfileString(section.c_str(), "MinFirmwareVersion", "Z", buf, sizeof buf, m_iniPath);
    if (buf[0] == 'Z') break;
    auto range = std::make_unique<CNX_FirmwareVersionsCovered>();
    range->SetMinVersion(ParseVersion(buf));
    GetPrivateProfileString(section.c_str(), "MaxFirmwareVersion", "0", buf, sizeof buf, m_iniPath);
    range->SetMaxVersion(ParseVersion(buf));
    m_ranges[n] = std::move(range);
    // A missing ID becomes -1, which LoadRulesDatabase refuses because it accepts only 0.
    m_objectIDs[n] = static_cast<int>(GetPrivateProfileInt(section.c_str(), "RulesObjectID", -1, m_iniPath));
    GetPrivateProfileString(section.c_str(), "RulesDatabaseFilename", "", buf, sizeof buf, m_iniPath);
    m_fileNames[n] = buf;
    // Raised only once all three arrays are filled for this rule, so the count never includes a
    // partly read entry.
    m_nCount = n + 1;
  }
}

void CNX_AltrivonRulesFactory::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<WORD>(1);
  } else {
    WORD schema = 0;
    // The word is read to keep the archive in step and its value is not used; the rules already in
    // memory stay as they are.
    ar >> schema;
  }
}

CNX_AltrivonRulesFactory& CNX_AltrivonRulesFactory::Assign(const CNX_AltrivonRulesFactory& other) {
  // Without this test, Clear would empty the source before it is copied.
  if (this == &other) return *this;
  Clear();
  m_folder = other.m_folder;
  m_iniPath = other.m_iniPath;
  m_nCount = other.m_nCount;
  for (int i = 0; i < m_nCount; ++i) {
    // Ranges are cloned, so the two factories share no range object. m_lastUnreadable is not
    // copied.
    m_ranges[i] = std::make_unique<CNX_FirmwareVersionsCovered>(*other.m_ranges[i]);
    m_objectIDs[i] = other.m_objectIDs[i];
    m_fileNames[i] = other.m_fileNames[i];
  }
  return *this;
}

BOOL CNX_AltrivonRulesFactory::IsEqual(const CNX_AltrivonRulesFactory& other) const {
  // The folder needs no test of its own, as the catalogue path is built from it.
  if (m_iniPath != other.m_iniPath || m_nCount != other.m_nCount) return FALSE;
  for (int i = 0; i < m_nCount; ++i) {
    if (*m_ranges[i] != *other.m_ranges[i] || m_objectIDs[i] != other.m_objectIDs[i] ||
        m_fileNames[i] != other.m_fileNames[i])
      return FALSE;
  }
  return TRUE;
}

const CNX_FirmwareVersionsCovered* CNX_AltrivonRulesFactory::GetRange(int nRule) const {
  return nRule >= 0 && nRule < m_nCount ? m_ranges[nRule].get() : nullptr;
}

int CNX_AltrivonRulesFactory::GetRulesObjectID(int nRule) const {
  return nRule >= 0 && nRule < m_nCount ? m_objectIDs[nRule] : -1;
}

CString CNX_AltrivonRulesFactory::GetFileName(int nRule) const {
  return nRule >= 0 && nRule < m_nCount ? m_fileNames[nRule] : CString();
}

CNX_AltrivonRulesDatabaseRev1* CNX_AltrivonRulesFactory::LoadRulesDatabase(int nFirmwareVersion) {
  m_lastUnreadable.Empty();
  int rule = -1;
  // The loop runs on after a match so that the last covering rule wins: with 1.0 to 3.0 as rule 0
  // and 2.0 to 4.0 as rule 1, version 2.5 (0x0205) takes rule 1.
  for (int i = 0; i < m_nCount; ++i)
    if (m_ranges[i]->CoversVersion(nFirmwareVersion)) rule = i;
  // Both cases return null with m_lastUnreadable still empty, since no file was tried.
  if (rule < 0 || m_objectIDs[rule] != 0) return nullptr;
  // The name is a file of the program folder, never a path elsewhere.
  const CString& name = m_fileNames[rule];
  const std::string text = static_cast<LPCTSTR>(name);
  if (text.empty() || text.find('/') != std::string::npos || text.find('\\') != std::string::npos ||
      text == "." || text == "..") {
    m_lastUnreadable = name;
    TraceChannel(kTrace, "rules database name \"%s\" is not a file of the program folder\n", text.c_str());
    return nullptr;
  }
  const CString path = m_folder.IsEmpty() ? name : m_folder + "/" + name;
  // The unique_ptr frees a partly read database on failure; release() hands it to the caller only
  // after a complete read.
  auto database = std::make_unique<CNX_AltrivonRulesDatabaseRev1>();
  CString error;
  const int result = ReadStoredFile(
      path, [&](CArchive& ar) { database->Serialize(ar); }, CNX_RouterRulesDatabase::kMaxFileBytes, &error);
  if (result != kStoredFileOk) {
    m_lastUnreadable = name;
    TraceChannel(kTrace, "rules database \"%s\" cannot be read (%d) %s\n", static_cast<LPCTSTR>(path), result,
                 static_cast<LPCTSTR>(error));
    return nullptr;
  }
  return database.release();
}

CNX_AltrivonRulesDatabaseRev1* CNX_AltrivonRulesFactory::LoadLatestRulesDatabase() {
  if (m_nCount == 0) return nullptr;
  // Goes through the normal lookup with the last rule's upper limit, so the object ID and file
  // name checks apply here too. The empty catalogue is handled above, as the index would be -1.
  return LoadRulesDatabase(m_ranges[m_nCount - 1]->GetMaxVersion());
}

namespace {

// The program's provider: a fresh factory per load, so a catalogue that
// changes is read anew.
class CProgramRules : public CNX_RulesDatabaseProvider {
 public:
  CNX_RouterRulesDatabase* LoadRulesDatabase(int nFirmwareVersion) override {
    // The temporary factory is gone after this line, and its GetLastUnreadableFile text with it;
    // the database lives on and belongs to the caller.
    return CNX_AltrivonRulesFactory().LoadRulesDatabase(nFirmwareVersion);
  }
};

}  // namespace

void InstallAltrivonRulesFactory() {
  // Static because the provider is registered by address and must outlive this call. A repeated
  // call finds a provider installed and changes nothing.
  static CProgramRules rules;
  if (!GetRulesDatabaseProvider()) SetRulesDatabaseProvider(&rules);
}
