// CNX_ABAPanel: the configuration CRC in its sections, the names CRC, the
// download step count and the download itself, line by line or as the
// file "localpanel.txt" sent by FTP.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "comms/Crc16.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/PanelInterface.h"
#include "editor/link/PingAddress.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/model/panels/PanelFileTransfer.h"
#include "editor/model/panels/PanelKeyDownload.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/widgets/NX_CategoryIndexLogical.h"
#include "editor/widgets/NX_NameString.h"
#include "editor/model/panels/LoneCarriageReturn.h"
#include "engine/MandatedWaits.h"
#include "engine/RouterEngine.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/Clock.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"

namespace {

// These codes go into the CRC and out in the key lines, so their values are part of what the panel
// receives. MarkKey decides which argument of each code names a source, destination, salvo or
// command string.
enum KeyCode {
  kSourceKey = 1,
  kDestinationKey = 2,
  kCrosspointKey = 3,
  kSalvoKey = 4,
  kCommandStringKey = 6,
  kCategoryIndexKey = 16,
  kJoyStickSourceKey = 17,
  kJoyStickCrosspointKey = 18,
  kStatusOnlySourceKey = 19,
  kStatusOnlyCrosspointKey = 20,
};

// Key banks of the key lines.
constexpr int kFixedBank = 0;
// Window w has a bank of its own, 0x40 + w, holding its two keys at index 0 and 1: the keys of
// window 3 go out in bank 0x43.
constexpr int kWindowBank = 0x40;
constexpr int kCategoryBank = 0x80;

constexpr int kNameTagBits = CNX_DownloadNameManager::kMaxIds;
constexpr int kSalvoIds = 255;
constexpr int kCommandStrings = 200;
// A last number, not a count. ForEachSet takes an inclusive limit, so this is passed as it is,
// while kSalvoIds and kCommandStrings are passed less one.
constexpr int kLastSetNumber = 16382;
// Takes the place of the status names of a disabled level. It is numbered, fed to the CRC and sent
// like any other name.
constexpr const char* kDisabledLevelName = "--------";

// The engine's link to the router is a network link.
constexpr int kABAIpConnection = 2;
// The last firmware that takes its configuration line by line only.
constexpr int kABALastCommandFirmware = 785;

// The configuration files whose transfer failed. They do not stop the
// lines, but a download that lost one is no success: it ends failed at that
// step, naming the files, so the panel stays "Needs Download".
class CFileFailures {
 public:
  // Zero means the transfer succeeded. The names of failed files are joined with commas for the
  // message in End.
  void Note(int nResult, const char* pszName) {
    if (nResult == 0) return;
    if (!m_names.IsEmpty()) m_names += ", ";
    m_names += pszName;
  }
  // An error from the lines wins and is returned unchanged, with the failed step left as it was
  // set there. Lost files turn a result of 0 into -2 and name themselves as the step.
  int End(CPanelInterface& channel, int nResult) const {
    if (nResult != 0 || m_names.IsEmpty()) return nResult;
    channel.SetFailedStep(CString("the configuration files (") + m_names + ")");
    return -2;
  }

 private:
  CString m_names;
};

// Records between pauses of a paced download, and the pause.
constexpr int kPaceRecords = 30;
constexpr DWORD kPaceMs = 1000;

// Indexed by section number less one. Section expects 1 to 16 and does not check the range.
const char* const kSectionLabels[16] = {
    "CRC: Button Definitions ( 1 ): ",
    "CRC: Logical Source Definitions ( 2 ): ",
    "CRC: Logical Destination Definitions ( 3 ): ",
    "CRC: Valid Levels ( 4 ): ",
    "CRC: Command Strings ( 5 ): ",
    "CRC: Panel Name ( 6 ): ",
    "CRC: Panel Comment ( 7 ): ",
    "CRC: Salvos ( 8 ): ",
    "CRC: Panel Style ( 9 ): ",
    "CRC: Status Names ( 10 ): ",
    "CRC: Logical Source Names ( 11 ): ",
    "CRC: Logical Destination Names ( 12 ): ",
    "CRC: Names Table ( 13 ): ",
    "CRC: Window Definitions ( 14 ): ",
    "CRC: Page Definitions ( 15 ): ",
    "CRC: Total ( 16 ): ",
};

// "PanelCRC.txt" beside the database: the running CRC after each section.
// Without a database, or when the file cannot be written, the CRC is still
// computed.
class CrcReport {
 public:
  // Holds the CRC by reference and reads its running value at every section, so the CRC must be
  // declared before the report and outlive it. Opening with "wb" empties an earlier report and
  // writes the line ends exactly as given.
  explicit CrcReport(const CCrc16& crc) : m_crc(crc) {
    const CString database = GetEditorContext().GetDatabasePath();
    if (database.IsEmpty()) return;
    const CString path = MatchFileCase(PathJoin(PathFolder(database), "PanelCRC.txt"));
    m_pFile = std::fopen(path, "wb");
  }
  ~CrcReport() {
    if (m_pFile != nullptr) std::fclose(m_pFile);
  }
  // A copy would close the same file a second time in its destructor.
  CrcReport(const CrcReport&) = delete;
  CrcReport& operator=(const CrcReport&) = delete;

  // The values accumulate and are not per section, so when two reports are compared, the first
  // line that differs points at the section where the configurations part.
  void Section(int nNumber) {
    if (m_pFile != nullptr)
      std::fprintf(m_pFile, "%s %4.4X\r\n", kSectionLabels[nNumber - 1], static_cast<unsigned>(m_crc.GetValue() & 0xFFFF));
  }

 private:
  const CCrc16& m_crc;
  std::FILE* m_pFile = nullptr;
};

// Calls fn for the set bits in ascending order, which is what gives the CRC and the lines a
// repeatable order. nLimit is inclusive and a shorter set ends the loop earlier: 100 bits with a
// limit of 254 visit 0 to 99.
template <typename Fn>
void ForEachSet(const CNXTag& set, int nLimit, Fn fn) {
  const int nBits = std::min(set.GetBitCount(), nLimit + 1);
  for (int i = 0; i < nBits; ++i)
    if (set.TestBit(i)) fn(i);
}

CString SourceName(int nSource) {
  CString name;
  GetEditorContext().GetSourceName(nSource, name);
  return name;
}

CString DestinationName(int nDestination) {
  CString name;
  GetEditorContext().GetDestinationName(nDestination, name);
  return name;
}

// A negative number stands for no category and gives an empty name; IndexName does the same for an
// index.
CString CategoryName(int nCategory) {
  CString name;
  if (nCategory >= 0) GetEditorContext().GetCategoryName(nCategory, name);
  return name;
}

CString IndexName(int nIndex) {
  CString name;
  if (nIndex >= 0) GetEditorContext().GetIndexName(nIndex, name);
  return name;
}

// Bit n of the enables belongs to level n. The shift binds tighter than the mask, so the
// expression takes that one bit.
bool LevelEnabled(int nLevel) { return (GetEditorContext().GetLevelEnables() >> nLevel & 1) != 0; }

// The status name of physical source r on a level; the placeholder on a
// level the router system does not enable.
CString StatusName(int nLevel, int nRow) {
  return LevelEnabled(nLevel) ? GetEditorContext().GetStatusName(nLevel, nRow) : CString(kDisabledLevelName);
}

// The number of a name in the download names; a new one is added, a number
// given is marked in the tag.
int DownloadNumber(CNX_DownloadNameManager& names, CNXTag* pTag, const char* pszName) {
  // A refused name gives a negative number, which must not reach SetBit. The tag later decides
  // which names go into the names table, so an accepted name left unmarked would have a number but
  // no line.
  const int n = names.AddName(pszName);
  if (n >= 0 && pTag != nullptr) pTag->SetBit(n);
  return n;
}

// A sorted-names entry that names what the info says (the caller fills it).
CNX_NameString* NewEntry(const char* pszText, CNX_CategoryIndexLogical*& pInfo) {
  // The info is handed back as well as given to the entry, so the caller can set its destination,
  // source or status flag before the entry is inserted.
  pInfo = new CNX_CategoryIndexLogical;
  return new CNX_NameString(pszText, pInfo);
}

// Pauses a paced download after every nEvery-th record of a step.
class Pacer {
 public:
  // With nEvery at 30 the pause falls after records 30, 60 and so on. Each step makes its own
  // Pacer, so the count starts again at every step. The pause is also reported through
  // AddMandatedWait.
  Pacer(BOOL bOn, int nEvery) : m_bOn(bOn), m_nEvery(nEvery) {}
  void Record() {
    if (m_bOn && ++m_nCount % m_nEvery == 0) {
      Sleep(kPaceMs);
      AddMandatedWait(kPaceMs);
    }
  }

 private:
  BOOL m_bOn;
  int m_nEvery;
  int m_nCount = 0;
};

}  // namespace

// ---- names that the lists refuse

void CNX_ABAPanel::NoteRefusedName(int nNumber, const char* pszName) {
  // Keeps the first refused name, as the message can name one. An empty m_refusedName is what
  // callers read as "nothing refused", so it must be emptied before a new run.
  if (nNumber < 0 && m_refusedName.IsEmpty()) m_refusedName = pszName != nullptr ? pszName : "";
}

// ---- sorted names

void CNX_ABAPanel::SaveCategoryKeys() { std::copy(std::begin(m_keys), std::end(m_keys), std::begin(m_savedKeys)); }

// BuildSortedNames overwrites the category and index numbers in m_keys with list numbers. Without
// this step a later build would look those list numbers up as categories and indexes. It copies
// back whatever was saved last, so SaveCategoryKeys must come before the build.
void CNX_ABAPanel::RestoreCategoryKeys() { std::copy(std::begin(m_savedKeys), std::end(m_savedKeys), std::begin(m_keys)); }

namespace {

// What BuildSortedNames and the step count share: the entries of the
// category keys (their arguments become the entries' numbers), the used
// destinations and sources, and the status names of the rows.
struct SortedNamesInput {
  // Written to, not just read: a caller that must keep its keys passes a copy, as
  // GetDownloadStepCount does, or saves and restores them.
  ButtonFunctionTriple* pKeys;
  int nKeys;
  const CNXTag* pDestinations;
  const CNXTag* pSources;
  int nLevels;
  int nRows;
};

// Fills the names; calls refused(text) for every entry the list refuses.
template <typename Refused>
void FillSortedNames(CNX_SortedNamesManager& sorted, const SortedNamesInput& in, Refused refused) {
  CNX_CategoryIndexLogical* pInfo = nullptr;
  auto insert = [&](CNX_NameString* pEntry) {
    // The text is taken before the insert because the entry is handed over there; the refusal can
    // then be reported without touching the entry again.
    const CString text = pEntry->GetText();
    const int n = sorted.Insert(pEntry);
    if (n < 0) refused(text);
    return n;
  };
  for (int i = 0; i < in.nKeys; ++i) {
    ButtonFunctionTriple& key = in.pKeys[i];
    if (key.code != kCategoryIndexKey) continue;
    // From here on the key's arguments are entry numbers in the sorted list, or negative when the
    // name was refused. The key lines and section 1 of the CRC use these numbers directly.
    key.arg1 = insert(NewEntry(CategoryName(key.arg1), pInfo));
    key.arg2 = insert(NewEntry(IndexName(key.arg2), pInfo));
  }
  ForEachSet(*in.pDestinations, kLastSetNumber, [&](int d) {
    CNX_NameString* pEntry = NewEntry(DestinationName(d), pInfo);
    pInfo->SetDestination(d);
    insert(pEntry);
  });
  ForEachSet(*in.pSources, kLastSetNumber, [&](int s) {
    CNX_NameString* pEntry = NewEntry(SourceName(s), pInfo);
    pInfo->SetSource(s);
    insert(pEntry);
  });
  for (int r = 0; r < in.nRows; ++r) {
    for (int l = 0; l < in.nLevels; ++l) {
      CNX_NameString* pEntry = NewEntry(StatusName(l, r), pInfo);
      // ComputeSections feeds a status name's number in section 10 only when its entry carries
      // this flag.
      pInfo->SetStatusFlag(1);
      insert(pEntry);
    }
  }
}

// The largest physical source count among the enabled levels below the
// panel's level count.
int StatusRowCount(int nLevels) {
  // With two enabled levels of 64 and 128 sources the result is 128 rows; a disabled level of 256
  // does not count. No enabled level gives 0 rows, and so no status names. At most 16 levels are
  // looked at.
  int nRows = 0;
  for (int l = 0; l < nLevels && l < 16; ++l)
    if (LevelEnabled(l)) nRows = std::max(nRows, GetEditorContext().GetPhysicalSourceCount(l));
  return nRows;
}

// The destinations of the single-bus windows of all pages.
void SingleBusDestinations(const CNX_PageManager& pages, CNXTag& set) {
  // The set is replaced, not added to, so anything that marks further destinations has to run
  // after this.
  set.ClearAll();
  for (POSITION pos = pages.GetHeadPosition(); pos != nullptr;) {
    const CNX_PageDefinition* pPage = pages.GetNext(pos);
    for (int w = 0; pPage != nullptr && w < pPage->GetWindowCount(); ++w) {
      const auto* pWindow = dynamic_cast<const CNX_SingleBusWindowDefinition*>(pPage->GetWindow(w));
      if (pWindow != nullptr) set.SetBit(pWindow->GetDestination());
    }
  }
}

// For these models the destinations come from the windows of the pages. BuildSortedNames and
// GetDownloadStepCount both ask here, so that the list and the step count start from the same
// destinations.
bool IsMultiBusModel(int nModel) { return nModel == 36 || nModel == 39 || nModel == 44; }

}  // namespace

// Rebuilds m_sortedNames from the keys, the used numbers and the status names. It changes the
// panel on the way: the arguments of category keys become entry numbers, and m_sources and
// m_destinations may grow. Callers therefore call SaveCategoryKeys first and RestoreCategoryKeys
// once the numbers have been used. The window destinations are set before the keys are marked,
// since setting them clears the set.
void CNX_ABAPanel::BuildSortedNames() {
  m_sortedNames.DeleteAll();
  if (IsMultiBusModel(GetPanelModel())) SingleBusDestinations(m_pages, m_destinations);
  // The configuration CRC feeds every source and destination a key names
  // (it marks them into the sets); their names and definitions go out only
  // when they have sorted names, so they join the sets first, or a panel
  // whose keys name one outside its sets could never agree with the CRC.
  ForEachKey(nullptr, nullptr, [this](int, int, const ButtonFunctionTriple& key) { MarkKey(key); });
  // The same cap of 16 levels as in ComputeSections and SendConfiguration, so the status names
  // entered here cover the levels those two look up.
  const int nLevels = std::min(GetLevelCount(), 16);
  const SortedNamesInput in{m_keys, m_nKeyCount, &m_destinations, &m_sources, nLevels, StatusRowCount(nLevels)};
  FillSortedNames(m_sortedNames, in, [this](const CString& text) { NoteRefusedName(-1, text); });
}

// ---- the configuration CRC

int CNX_ABAPanel::ComputeConfigurationCRC() {
  // In alphabetical order the CRC reads m_sortedNames and the entry numbers in the keys, so
  // BuildSortedNames must have run before this call. The null arguments select that list; logical
  // order needs no such preparation.
  if (m_nAlphabetical == 0) return ComputeConfigurationCRCLogical();
  return ComputeSections(nullptr, nullptr);
}

// Gives the CRC to compare with what a panel holds, and can be called at any time. In alphabetical
// order it does the whole sequence itself: save the keys, build the names, compute, restore the
// keys.
int CNX_ABAPanel::ComputeDownloadedCRC() {
  if (m_nAlphabetical == 0) return ComputeConfigurationCRC();
  // A poll's comparison refuses no name: a refusal is the download's to tell.
  const CString refused = m_refusedName;
  SaveCategoryKeys();
  BuildSortedNames();
  const int nCrc = ComputeConfigurationCRC();
  RestoreCategoryKeys();
  // Both the build and the CRC change m_refusedName, since ComputeSections empties it at the
  // start, so the earlier value is put back last.
  m_refusedName = refused;
  return nCrc;
}

int CNX_ABAPanel::ComputeConfigurationCRCLogical() {
  CNXTag tag;
  if (!tag.Create(kNameTagBits)) {
    const CCrc16 crc;
    // Creating the report empties PanelCRC.txt, so no sections of an earlier run stay there beside
    // the 0xFFFE result.
    CrcReport empty(crc);
    return 0xFFFE;
  }
  // Without the shared download names the numbers come from a list that lasts for this call, so a
  // CRC can still be given. A download does not go that way: PrepareConfiguration refuses when
  // logical order has no list.
  CNX_DownloadNameManager scratch;
  CNX_DownloadNameManager* pNames = GetEditorContext().GetPanelDownloadNames();
  return ComputeSections(pNames != nullptr ? pNames : &scratch, &tag);
}

// Sources are in arg2; destinations, salvos and command strings are in arg1. A crosspoint key with
// arg1 5 and arg2 12 marks destination 5 and source 12. Marking twice does no harm. Category keys
// mark nothing, because they go out as name numbers.
void CNX_ABAPanel::MarkKey(const ButtonFunctionTriple& key) {
  switch (key.code) {
    case kSourceKey:
    case kJoyStickSourceKey:
    case kStatusOnlySourceKey:
      m_sources.SetBit(key.arg2);
      break;
    case kCrosspointKey:
    case kJoyStickCrosspointKey:
    case kStatusOnlyCrosspointKey:
      m_sources.SetBit(key.arg2);
      m_destinations.SetBit(key.arg1);
      break;
    case kDestinationKey:
      m_destinations.SetBit(key.arg1);
      break;
    case kSalvoKey:
      m_salvos.SetBit(key.arg1);
      break;
    case kCommandStringKey:
      m_commandStrings.SetBit(key.arg1);
      break;
    default:
      break;
  }
}

// Returns a copy, so numbering a category key in logical order leaves m_keys alone. With pNames
// null the key is returned as it is: in alphabetical order BuildSortedNames has already put the
// entry numbers into it.
ButtonFunctionTriple CNX_ABAPanel::CategoryKeyForLine(int n, CNX_DownloadNameManager* pNames, CNXTag* pTag) {
  ButtonFunctionTriple key = m_keys[n];
  if (pNames == nullptr || key.code != kCategoryIndexKey) return key;
  const CString category = CategoryName(key.arg1);
  const CString index = IndexName(key.arg2);
  key.arg1 = DownloadNumber(*pNames, pTag, category);
  NoteRefusedName(key.arg1, category);
  key.arg2 = DownloadNumber(*pNames, pTag, index);
  NoteRefusedName(key.arg2, index);
  return key;
}

// The number is returned even when it is negative. The caller carries on with it, and the refusal
// is picked up afterwards from m_refusedName.
int CNX_ABAPanel::NameNumber(CNX_DownloadNameManager& names, CNXTag* pTag, const char* pszName) {
  const int n = DownloadNumber(names, pTag, pszName);
  NoteRefusedName(n, pszName);
  return n;
}

// Visits the fixed keys, then two keys per window, then the category keys. The CRC and the key
// lines both use this walk, so their order cannot drift apart. In logical order the visit has an
// effect of its own: category names are added to pNames and marked in pTag.
void CNX_ABAPanel::ForEachKey(CNX_DownloadNameManager* pNames, CNXTag* pTag, const KeyVisitor& fn) {
  for (int i = 0; i < kFixedKeys; ++i) fn(kFixedBank, i, m_fixed[i]);
  for (int w = 0; w < m_nWindowCount && w < kMaxWindows; ++w)
    for (int h = 0; h < 2; ++h) fn(kWindowBank + w, h, m_windowKeys[w][h]);
  for (int i = 0; i < m_nKeyCount && i < kMaxCategoryKeys; ++i) fn(kCategoryBank, i, CategoryKeyForLine(i, pNames, pTag));
}

// A panel that does not use pages is described by the windows of its first page, so the loop stops
// after one page. Null pages and null windows are passed over.
void CNX_ABAPanel::ForEachWindow(const WindowVisitor& fn) const {
  const BOOL bPages = UsesPages();
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) {
    const CNX_PageDefinition* pPage = m_pages.GetNext(pos);
    for (int w = 0; pPage != nullptr && w < pPage->GetWindowCount(); ++w)
      if (const CNX_WindowDefinition* pWindow = pPage->GetWindow(w)) fn(*pWindow);
    if (!bPages) break;
  }
}

// Feeds the configuration to the CRC in fifteen sections; their order and widths determine the
// result, so any change here changes the CRC of every panel. pNames selects logical order with
// numbers from the download names; null selects m_sortedNames. It empties the salvo and command
// string sets and m_refusedName, then refills them as it goes. Section 1 has to come first,
// because the sections after it walk the sets that MarkKey fills there.
int CNX_ABAPanel::ComputeSections(CNX_DownloadNameManager* pNames, CNXTag* pTag) {
  CCrc16 crc;
  CrcReport report(crc);
  const int nLevels = std::min(GetLevelCount(), 16);
  m_refusedName.Empty();
  m_salvos.ClearAll();
  m_commandStrings.ClearAll();

  // 1: the keys, marking what they name.
  ForEachKey(pNames, pTag, [&](int, int, const ButtonFunctionTriple& key) {
    MarkKey(key);
    crc.UpdateByte(static_cast<std::uint32_t>(key.code));
    crc.UpdateShort(static_cast<std::uint32_t>(key.arg1));
    crc.UpdateShort(static_cast<std::uint32_t>(key.arg2));
  });
  report.Section(1);
  // 2, 3: the physical numbers of the used sources and destinations.
  auto definitions = [&](const CNXTag& set, bool bSource) {
    ForEachSet(set, kLastSetNumber, [&](int n) {
      for (int l = 0; l < nLevels; ++l) CPanelKeyDownload::FeedWord(crc, CPanelKeyDownload::LevelValue(bSource, n, l));
    });
  };
  definitions(m_sources, true);
  report.Section(2);
  definitions(m_destinations, false);
  report.Section(3);
  // 4: the valid levels, a word with 16 levels, else a byte.
  const DWORD dwValid = GetValidLevelFlags()->Value();
  if (GetLevelCount() == 16)
    crc.UpdateShort(dwValid & 0xFFFF);
  else
    crc.UpdateByte(dwValid & 0xFF);
  report.Section(4);
  // 5: the bytes of the used command strings.
  ForEachSet(m_commandStrings, kCommandStrings - 1, [&](int n) { CPanelKeyDownload::FeedCommandString(crc, n); });
  report.Section(5);
  CPanelKeyDownload::FeedText(crc, GetPanelName());
  report.Section(6);
  CPanelKeyDownload::FeedText(crc, m_szComment);
  report.Section(7);
  // 8: the entries of the used local salvos.
  ForEachSet(m_salvos, kSalvoIds - 1, [&](int nID) { CPanelKeyDownload::FeedSalvo(crc, nID); });
  report.Section(8);
  crc.UpdateShort(static_cast<std::uint32_t>(GetPanelModel()));
  report.Section(9);
  // 10: the status names of the rows.
  const int nRows = StatusRowCount(nLevels);
  for (int r = 0; r < nRows; ++r) {
    for (int l = 0; l < nLevels; ++l) {
      const CString name = StatusName(l, r);
      // Logical order feeds a number for every level of every row, numbering the name as it goes.
      // Alphabetical order looks the name up and feeds nothing when there is no entry or the entry
      // is not flagged as a status name.
      if (pNames != nullptr) {
        crc.UpdateShort(static_cast<std::uint32_t>(NameNumber(*pNames, pTag, name)));
        continue;
      }
      const CNX_NameString* pEntry = m_sortedNames.GetAt(m_sortedNames.FindIndexByText(name));
      if (pEntry != nullptr && pEntry->GetInfo() != nullptr && pEntry->GetInfo()->GetStatusFlag() != 0)
        crc.UpdateShort(static_cast<std::uint32_t>(pEntry->GetNumber()));
    }
  }
  report.Section(10);
  // 11, 12: the name numbers of the used sources and destinations.
  auto nameNumbers = [&](const CNXTag& set, bool bSource) {
    ForEachSet(set, kLastSetNumber, [&](int n) {
      int nNumber = 0;
      if (pNames != nullptr)
        nNumber = NameNumber(*pNames, pTag, bSource ? SourceName(n) : DestinationName(n));
      else
        nNumber = bSource ? m_sortedNames.FindIdBySource(n) : m_sortedNames.FindIdByDestination(n);
      crc.UpdateShort(static_cast<std::uint32_t>(nNumber));
    });
  };
  nameNumbers(m_sources, true);
  report.Section(11);
  nameNumbers(m_destinations, false);
  report.Section(12);
  // 13: the names table.
  if (pNames != nullptr) {
    // By now the tag holds the numbers given in sections 1, 10, 11 and 12. The table is limited to
    // these, so names that other users put into the shared list do not affect this panel's CRC.
    ForEachSet(*pTag, kNameTagBits - 1, [&](int n) {
      // One byte longer than the longest name and zeroed, so the text is terminated and a name
      // that is not filled in reads as empty.
      char szName[CNX_DownloadNameManager::kMaxName + 1] = {};
      pNames->GetName(n, szName);
      CPanelKeyDownload::FeedText(crc, szName);
    });
  } else {
    std::vector<const CNX_NameString*> entries;
    // The table is fed by ascending entry number, which need not be the order of the list. The
    // stable sort keeps list order among equal numbers, so the result is repeatable.
    for (int i = 0; i < m_sortedNames.GetCount(); ++i) entries.push_back(m_sortedNames.GetAt(i));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CNX_NameString* a, const CNX_NameString* b) { return a->GetNumber() < b->GetNumber(); });
    for (const CNX_NameString* pEntry : entries) CPanelKeyDownload::FeedText(crc, pEntry->GetText());
  }
  report.Section(13);
  // 14: the kinds of the windows, then what each window adds.
  ForEachWindow([&](const CNX_WindowDefinition& window) { crc.UpdateByte(static_cast<std::uint32_t>(window.GetKind())); });
  // A second pass over the windows: for windows A and B the feed is kind A, kind B, then the
  // contents of A and of B. Merging the two passes would change the CRC.
  ForEachWindow([&](const CNX_WindowDefinition& window) { window.AddToCRC(crc); });
  report.Section(14);
  // 15: the pages, when the panel uses them.
  if (UsesPages()) {
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) {
      const CNX_PageDefinition* pPage = m_pages.GetNext(pos);
      if (pPage == nullptr) continue;
      crc.UpdateShort(static_cast<std::uint32_t>(pPage->GetPageNumber()));
      crc.UpdateByte(static_cast<std::uint32_t>(pPage->GetAttribute()));
      crc.UpdateByte(static_cast<std::uint32_t>(pPage->GetWindowCount()));
      for (int w = 0; w < pPage->GetWindowCount(); ++w) {
        const CNX_WindowDefinition* pWindow = pPage->GetWindow(w);
        // A window of value 3 feeds 67. An empty place feeds 64, the same as a value of 0, which
        // agrees with the 0 that SendConfiguration sends for it.
        crc.UpdateByte(static_cast<std::uint32_t>(pWindow != nullptr ? pWindow->GetValue() + 64 : 64));
      }
    }
  }
  report.Section(15);
  // Nothing is fed after section 15, so the last two lines of the report show the same value, the
  // one returned.
  report.Section(16);
  return static_cast<int>(crc.GetValue() & 0xFFFF);
}

// ---- the names CRC

WORD CNX_ABAPanel::ComputeNamesCRC() {
  const CNX_EditorContext& ctx = GetEditorContext();
  CCrc16 crc;
  // Each used number feeds itself, its name and its physical number on every level. Destinations
  // come before sources, the reverse of ComputeSections. The sets are taken as they stand; the
  // keys are not marked here first.
  auto feed = [&](const CNXTag& set, bool bSource) {
    ForEachSet(set, kLastSetNumber, [&](int n) {
      crc.UpdateShort(static_cast<std::uint32_t>(n));
      CPanelKeyDownload::FeedText(crc, bSource ? SourceName(n) : DestinationName(n));
      for (int l = 0; l < GetLevelCount(); ++l)
        crc.UpdateShort(static_cast<std::uint32_t>(bSource ? ctx.GetPhysicalSource(l, n) : ctx.GetPhysicalDestination(l, n)));
    });
  };
  feed(m_destinations, false);
  feed(m_sources, true);
  return static_cast<WORD>(crc.GetValue());
}

// ---- the step count

int CNX_ABAPanel::GetDownloadStepCount() const {
  // Steps that one definition or status row counts for: one with 8 levels, otherwise two. A source
  // then adds L definition steps and one name step, so 2 with 8 levels and 3 with 16.
  const int L = GetLevelCount() == 8 ? 1 : 2;
  const int nLevels = std::min(GetLevelCount(), 16);
  // FillSortedNames overwrites the category arguments, so this const method works on a copy of the
  // keys and has nothing to restore. The destinations are copied for the same reason.
  ButtonFunctionTriple keys[kMaxCategoryKeys];
  std::copy(std::begin(m_keys), std::end(m_keys), std::begin(keys));
  CNXTag destinations = m_destinations;
  if (IsMultiBusModel(GetPanelModel())) SingleBusDestinations(m_pages, destinations);
  const int nRows = StatusRowCount(nLevels);
  CNX_SortedNamesManager sorted;
  const SortedNamesInput in{keys, m_nKeyCount, &destinations, &m_sources, nLevels, nRows};
  // Refusals are ignored here, because the list is needed only for its count.
  FillSortedNames(sorted, in, [](const CString&) {});

  // Collected in local flags because MarkKey would change the panel's own sets. Two keys that name
  // the same salvo count once.
  std::vector<bool> salvos(kSalvoIds, false);
  std::vector<bool> commands(kCommandStrings, false);
  auto collect = [&](const ButtonFunctionTriple& key) {
    // The range test comes first because the argument is used as an index; a number outside 0 to
    // 254 is not counted.
    if (key.code == kSalvoKey && key.arg1 >= 0 && key.arg1 < kSalvoIds) salvos[static_cast<size_t>(key.arg1)] = true;
    if (key.code == kCommandStringKey && key.arg1 >= 0 && key.arg1 < kCommandStrings)
      commands[static_cast<size_t>(key.arg1)] = true;
  };
  for (int i = 0; i < m_nKeyCount && i < kMaxCategoryKeys; ++i) collect(m_keys[i]);
  for (const ButtonFunctionTriple& key : m_fixed) collect(key);
  for (int w = 0; w < m_nWindowCount && w < kMaxWindows; ++w)
    for (const ButtonFunctionTriple& key : m_windowKeys[w]) collect(key);

  int nSalvoEntries = 0;
  for (int nID = 0; nID < kSalvoIds; ++nID) {
    if (!salvos[static_cast<size_t>(nID)]) continue;
    nSalvoEntries += CPanelKeyDownload::GetSalvoEntryCount(nID);
  }
  int nWindows = 0;
  for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;) {
    const CNX_PageDefinition* pPage = m_pages.GetNext(pos);
    if (pPage != nullptr) nWindows += pPage->GetWindowCount();
  }
  const int nSources = m_sources.CountSet();
  const int nDestinations = destinations.CountSet();
  const int nCommands = static_cast<int>(std::count(commands.begin(), commands.end(), true));
  // An example with 8 levels, no pages in use: 10 keys, 64 rows, 2 windows, 5 sources, 3
  // destinations, 1 command string, no salvos, 40 names and 2 page windows give 10 + 64 + 4 + 4 +
  // 5 + 3 + 1 + 0 + 5 + 3 + 40 + 2 + 0 + 7 = 148.
  return m_nKeyCount + nRows * L + 4 + 2 * m_nWindowCount + nSources * L + nDestinations * L + nCommands +
         nSalvoEntries + nSources + nDestinations + sorted.GetCount() + nWindows + (UsesPages() ? GetPageCount() : 0) +
         7;
}

// ---- the configuration lines

int CNX_ABAPanel::SendConfigurationLogical(CPanelInterface& channel, CNX_DownloadNameManager& names, CNXTag& nameTag,
                                           BOOL bPace) {
  // The tag comes in empty and fills up while the lines go out: each name that gets a number is
  // marked in it, and step 13 sends the marked names.
  return SendConfiguration(channel, &names, &nameTag, bPace);
}

int CNX_ABAPanel::SendConfigurationAlphabetical(CPanelInterface& channel, BOOL bPace) {
  // The null arguments select m_sortedNames throughout. The category keys must still hold their
  // entry numbers here, so the caller restores them after this returns, not before.
  return SendConfiguration(channel, nullptr, nullptr, bPace);
}

// Sends the configuration step by step and returns 0, or -2 after the first line that fails, with
// nothing more sent. The steps depend on each other: the keys mark the sources, destinations,
// command strings and salvos that follow, and in logical order the names can go out only after
// every earlier step has numbered its own. What is sent here has to describe the same
// configuration that ComputeSections feeds, or the comparison at the end of the download fails.
int CNX_ABAPanel::SendConfiguration(CPanelInterface& channel, CNX_DownloadNameManager* pNames, CNXTag* pTag,
                                    BOOL bPace) {
  const int nLevels = std::min(GetLevelCount(), 16);
  // With 16 levels a definition or status row counts as two steps, so the pause comes after 15
  // records instead of 30.
  const int nDefinitionPace = GetLevelCount() == 16 ? kPaceRecords / 2 : kPaceRecords;
  int nResult = 0;
  // Turns any failure into -2 and keeps it: once a line has failed, the answer stays false for the
  // rest of the download.
  auto sent = [&nResult](int nLine) {
    if (nLine != 0) nResult = -2;
    return nResult == 0;
  };

  // 1: the keys.
  ForEachKey(pNames, pTag, [&](int nBank, int nIndex, const ButtonFunctionTriple& key) {
    // The walk cannot be stopped part way, so the test on nResult is what keeps further lines from
    // going out after a failure.
    MarkKey(key);
    if (nResult == 0) sent(channel.SendKeyDefinition(nBank, nIndex, key.code, key.arg1, key.arg2));
  });
  if (nResult != 0) return nResult;

  // The used sources (destinations) in the order of the lines: ascending in
  // logical order, in the sorted names' order in alphabetical order, each
  // with its name number.
  struct Named {
    // number is the source or destination itself; name is its number among the names. In logical
    // order name stays -1 until the definitions step fills it in.
    int number;
    int name;
  };
  auto used = [&](bool bSource) {
    std::vector<Named> items;
    if (pNames != nullptr) {
      ForEachSet(bSource ? m_sources : m_destinations, kLastSetNumber, [&](int n) { items.push_back({n, -1}); });
      return items;
    }
    // In alphabetical order the list decides both the order and the contents: a source without an
    // entry there gets no line, which is why BuildSortedNames marks the keys before it fills the
    // list.
    for (int i = 0; i < m_sortedNames.GetCount(); ++i) {
      const CNX_NameString* pEntry = m_sortedNames.GetAt(i);
      const CNX_CategoryIndexLogical* pInfo = pEntry->GetInfo();
      if (pInfo == nullptr) continue;
      if (bSource && pInfo->HasSource()) items.push_back({pInfo->GetSource(), pEntry->GetNumber()});
      if (!bSource && pInfo->HasDestination()) items.push_back({pInfo->GetDestination(), pEntry->GetNumber()});
    }
    return items;
  };
  // Taken after the key step, because that step may still add to the sets. The later steps use
  // these copies and not the sets.
  std::vector<Named> sources = used(true);
  std::vector<Named> destinations = used(false);

  // 2, 3: the definitions; in logical order each name is numbered after its lines.
  auto definitions = [&](std::vector<Named>& items, bool bSource) {
    Pacer pacer(bPace, nDefinitionPace);
    // By reference, since the name number stored in the item is what the name index lines send
    // later.
    for (Named& item : items) {
      if (!sent(CPanelKeyDownload::SendMap(channel, bSource, item.number))) return;
      if (pNames != nullptr)
        item.name = NameNumber(*pNames, pTag, bSource ? SourceName(item.number) : DestinationName(item.number));
      pacer.Record();
    }
  };
  definitions(sources, true);
  if (nResult == 0) definitions(destinations, false);
  if (nResult != 0) return nResult;

  // 4: the command strings.
  ForEachSet(m_commandStrings, kCommandStrings - 1, [&](int n) {
    if (nResult == 0) sent(CPanelKeyDownload::SendCommandString(channel, n));
  });
  // 5: the salvos.
  ForEachSet(m_salvos, kSalvoIds - 1, [&](int nID) {
    if (nResult == 0) sent(CPanelKeyDownload::SendSalvo(channel, nID, 0xFFFF));
  });
  if (nResult != 0) return nResult;
  // 6-9: valid levels, name, comment, model.
  if (!sent(channel.SendValidLevels(GetValidLevelFlags()->Value())) || !sent(channel.SendPanelName(GetPanelName())) ||
      !sent(channel.SendPanelComment(m_szComment)) ||
      !sent(channel.SendModelAndNamesCRC(GetPanelModel(), GetNamesCRC())))
    return nResult;

  // 10: the status-name rows.
  {
    Pacer pacer(bPace, nDefinitionPace);
    const int nRows = StatusRowCount(nLevels);
    for (int r = 0; r < nRows && nResult == 0; ++r) {
      // Always sixteen entries; those from nLevels on stay 0, so an 8-level panel leaves
      // numbers[8] to numbers[15] at 0.
      int numbers[16] = {};
      for (int l = 0; l < nLevels; ++l) {
        const CString name = StatusName(l, r);
        if (pNames != nullptr) {
          numbers[l] = NameNumber(*pNames, pTag, name);
        } else {
          const CNX_NameString* pEntry = m_sortedNames.GetAt(m_sortedNames.FindIndexByText(name));
          // A status name without an entry goes out as -1.
          numbers[l] = pEntry != nullptr ? pEntry->GetNumber() : -1;
        }
      }
      if (sent(channel.SendLevelNameRow(r, numbers))) pacer.Record();
    }
  }
  if (nResult != 0) return nResult;

  // 11, 12: the name numbers of the sources and destinations.
  auto names = [&](const std::vector<Named>& items, bool bSource) {
    // Each name index is one line, so the full kPaceRecords applies whatever the level count.
    Pacer pacer(bPace, kPaceRecords);
    for (const Named& item : items) {
      if (!sent(bSource ? channel.SendSourceNameIndex(item.number, item.name)
                        : channel.SendDestinationNameIndex(item.number, item.name)))
        return;
      pacer.Record();
    }
  };
  names(sources, true);
  if (nResult == 0) names(destinations, false);
  if (nResult != 0) return nResult;

  // 13: the names.
  {
    Pacer pacer(bPace, kPaceRecords);
    if (pNames != nullptr) {
      // The tag is complete at this point: category names, source and destination names and status
      // names have all been numbered by the steps above.
      ForEachSet(*pTag, kNameTagBits - 1, [&](int n) {
        char szName[CNX_DownloadNameManager::kMaxName + 1] = {};
        pNames->GetName(n, szName);
        if (nResult == 0 && sent(channel.SendSortedName(n, szName))) pacer.Record();
      });
    } else {
      for (int i = 0; i < m_sortedNames.GetCount() && nResult == 0; ++i) {
        const CNX_NameString* pEntry = m_sortedNames.GetAt(i);
        if (sent(channel.SendSortedName(pEntry->GetNumber(), pEntry->GetText()))) pacer.Record();
      }
    }
  }
  if (nResult != 0) return nResult;

  // 14: the windows.
  ForEachWindow([&](const CNX_WindowDefinition& window) {
    if (nResult != 0) return;
    // The zeros stand for a window kind that has no level or no destination. The two casts are
    // independent, so a window that matches both fills in all three values.
    int nLevel = 0;
    int nMask = 0;
    int nDestination = 0;
    if (const auto* pSource = dynamic_cast<const CNX_SourceWindowDefinition*>(&window)) {
      CNXBitFlag levels;
      pSource->GetControlledLevels(levels);
      nLevel = pSource->GetEffectiveLevel();
      nMask = static_cast<int>(levels.Value() & 0xFFFF);
    }
    if (const auto* pBus = dynamic_cast<const CNX_SingleBusWindowDefinition*>(&window))
      nDestination = pBus->GetDestination();
    sent(channel.SendWindowDefinition(window.GetValue(), window.GetKind(), nLevel, nMask, nDestination));
  });
  // 15: the pages.
  if (nResult == 0 && UsesPages()) {
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr && nResult == 0;) {
      const CNX_PageDefinition* pPage = m_pages.GetNext(pos);
      if (pPage == nullptr) continue;
      std::vector<int> windows;
      for (int w = 0; w < pPage->GetWindowCount(); ++w) {
        const CNX_WindowDefinition* pWindow = pPage->GetWindow(w);
        // An empty place is sent as 0 to keep the windows behind it in their positions.
        windows.push_back(pWindow != nullptr ? pWindow->GetValue() : 0);
      }
      sent(channel.SendPageDefinition(pPage->GetPageNumber(), pPage->GetAttribute(), windows.data(),
                                      static_cast<int>(windows.size())));
    }
  }
  return nResult;
}

// ---- the download

int CNX_ABAPanel::PrepareConfiguration(CNXTag& nameTag, CNX_DownloadNameManager*& pNames, int& nCrc) {
  // On 0 the caller owns the next step: in alphabetical order the category keys now hold entry
  // numbers and must be restored after the lines are sent. On -2 there is nothing to restore,
  // because the early returns come before the save and the refusal below restores by itself.
  // pNames is never null after success in logical order, so callers may dereference it there.
  pNames = GetEditorContext().GetPanelDownloadNames();
  if (m_nAlphabetical == 0 && pNames == nullptr) return -2;
  if (!nameTag.Create(kNameTagBits)) return -2;
  m_salvos.ClearAll();
  m_commandStrings.ClearAll();
  m_refusedName.Empty();
  if (m_nAlphabetical != 0) {
    SaveCategoryKeys();
    BuildSortedNames();
  }
  // Computing the CRC empties m_refusedName, so a refusal from the build is kept aside. Afterwards
  // it is put back unless the CRC noted one itself.
  const CString refused = m_refusedName;
  nCrc = ComputeConfigurationCRC();
  if (m_refusedName.IsEmpty()) m_refusedName = refused;
  if (m_refusedName.IsEmpty()) return 0;
  // A name the panel's lists cannot hold would go out as a number the
  // panel does not have: nothing is sent.
  if (m_nAlphabetical != 0) RestoreCategoryKeys();
  CString message;
  message.Format("The name \"%s\" cannot be sent to the panel: the panel's name list is full or the name is too long.",
                 static_cast<const char*>(m_refusedName));
  GetEditorContext().ReportMessage(message, CNX_EditorContext::kError);
  return -2;
}

// Sets the channel up for this panel, asks for its firmware, tries whether its FTP server can be
// used and then picks the way to send. An interface that is not a CPanelInterface, or a panel that
// does not answer, gives -2. The command flags the caller had are put back on both ways out once
// they have been changed.
int CNX_ABAPanel::Download(CNX_DownloadableDeviceInterface* pInterface) {
  auto* pChannel = dynamic_cast<CPanelInterface*>(pInterface);
  if (pChannel == nullptr) return -2;
  CPanelInterface& channel = *pChannel;
  channel.SetPanelId(GetPanelId());
  channel.SetPanelModel(GetPanelModel());
  channel.SetLevelCount(GetLevelCount());
  CString prefix;
  // The device address is written in hexadecimal: address 26 gives the prefix "MR1A,".
  prefix.Format("MR%X,", channel.GetDeviceAddress());
  channel.SetCommandPrefix(prefix);
  const WORD wFlags = channel.GetCommandFlags();
  channel.SetCommandFlags(12);
  int nFirmware = 0;
  if (!channel.QueryPanel(GetPanelId(), nFirmware)) {
    channel.SetCommandFlags(wFlags);
    return -2;
  }
  channel.SetCommandFlags(4);
  char szUser[64] = {};
  char szPassword[64] = {};
  char szAddress[20] = {};
  char szGateway[20] = {};
  char szMask[20] = {};
  BOOL bFtp = FALSE;
  // The order matters: the network settings supply the address that the ping needs, and the verify
  // below needs the login as well. A failure anywhere leaves bFtp FALSE, which is no error but
  // sends the download line by line.
  if (channel.GetFtpLogin(GetPanelId(), szUser, szPassword) >= 0 &&
      channel.GetNetworkSettings(GetPanelId(), szAddress, szGateway, szMask) && PingAddress(szAddress, 1000)) {
    FtpTransferRequest verify;
    verify.operation = FtpTransferRequest::kVerify;
    verify.warnNoServer = 0;
    verify.server = szAddress;
    verify.user = szUser;
    verify.password = szPassword;
    verify.remoteFolder = "devfs:/";
    bFtp = RunFtpTransfer(verify, nullptr);
  }
  int nResult = -2;
  // All four conditions are needed for the file transfer. Firmware 785 still goes line by line;
  // 786 is the first that may take the file.
  if (::GetConnectionType() == kABAIpConnection && bFtp && nFirmware > kABALastCommandFirmware &&
      GetTransferMode() == 2)
    nResult = DownloadByFtp(channel, szAddress, szUser, szPassword, nFirmware);
  else
    nResult = DownloadByCommands(channel, nFirmware);
  channel.SetCommandFlags(wFlags);
  return nResult;
}

// Sends the configuration files when the transfer mode asks for them, then prepares the names and
// the CRC, enters program mode, sends the lines and compares CRCs. Every path after a successful
// PrepareConfiguration restores the category keys in alphabetical order, also when program mode is
// refused.
int CNX_ABAPanel::DownloadByCommands(CPanelInterface& channel, int nFirmware) {
  CFileFailures files;
  if (GetTransferMode() == 2) {
    // These transfers tell their own failures; the lines go out regardless.
    files.Note(SendSystemConfigByTransfer(&channel, nFirmware), "sysconfig.xml");
    if (NeedsNamesFile(nFirmware)) files.Note(SendNamesFileByTransfer(nFirmware), "names.txt");
    if (nFirmware > kABALastCommandFirmware) files.Note(SendDBSyncConfigByTransfer(nFirmware), "namescfg.xml");
  }
  CNXTag nameTag;
  CNX_DownloadNameManager* pNames = nullptr;
  int nCrc = 0;
  if (PrepareConfiguration(nameTag, pNames, nCrc) != 0) return -2;
  // Read once, so that the log is closed exactly when it was opened, even if the preference
  // changes during a long download.
  const BOOL bLog = GetEditorContext().GetPreferenceInt("UseDebugStream", 0) != 0;
  if (bLog) {
    CString suffix;
    suffix.Format("P%d", GetPanelId());
    CNX_DownloadableDeviceInterface::OpenCommandLog(suffix);
  }
  channel.SetCommandFlags(12);
  int nResult = 0;
  if (channel.SendProgramMode() != 0) {
    nResult = -2;
    if (m_nAlphabetical != 0) RestoreCategoryKeys();
  } else {
    int nLines = 0;
    if (m_nAlphabetical != 0) {
      nLines = SendConfigurationAlphabetical(channel, TRUE);
      // Restored whatever the lines returned. The CRC to compare with is already in nCrc, so the
      // entry numbers are no longer needed.
      RestoreCategoryKeys();
    } else {
      nLines = SendConfigurationLogical(channel, *pNames, nameTag, TRUE);
    }
    PanelAnswer answer;
    if (nLines != 0) {
      // Read before the check goes out, because the check is itself a send and could replace the
      // result of the line that failed.
      const int nLast = CNX_DownloadableDeviceInterface::GetLastSendResult();
      channel.SendConfigurationCheck(answer, nCrc, FALSE);
      channel.SetFailedStep("the configuration lines");
      if (nLast == -1)
        ShowMessageBox(nullptr, "Unable to re-estasblish communication during panel download!", "Panel Download",
                       MB_OK | MB_ICONSTOP);
      nResult = -2;
    } else if (channel.SendConfigurationCheck(answer, nCrc, TRUE) != 0) {
      nResult = -2;
    } else {
      SendLoneCarriageReturn(channel);
      // Sending every line is not enough for success: the CRC in the panel's answer is compared
      // with the one computed before the first line went out.
      nResult = channel.CompareConfigurationCRC(answer, nCrc);
    }
  }
  if (bLog) CNX_DownloadableDeviceInterface::CloseCommandLog();
  return files.End(channel, nResult);
}

// Sends the configuration files, then runs the same line steps in batch mode, writes the collected
// lines to "localpanel.txt" beside the database and sends that file. Only the program mode and the
// CRC check at the end go out as commands. Both this and DownloadByCommands end with the same
// comparison, so a panel is judged alike whichever way was used.
int CNX_ABAPanel::DownloadByFtp(CPanelInterface& channel, const char* pszAddress, const char* pszUser,
                                const char* pszPassword, int nFirmware) {
  CFileFailures files;
  files.Note(SendProtocolConfigByFtp(GetPanelId(), pszAddress, pszUser, pszPassword), "sysconfig.xml");
  if (NeedsNamesFile(nFirmware)) files.Note(SendNamesFileByFtp(pszAddress, pszUser, pszPassword), "names.txt");
  if (nFirmware > kABALastCommandFirmware)
    files.Note(SendDBSyncConfigByFtp(pszAddress, pszUser, pszPassword), "namescfg.xml");
  CNXTag nameTag;
  CNX_DownloadNameManager* pNames = nullptr;
  int nCrc = 0;
  if (PrepareConfiguration(nameTag, pNames, nCrc) != 0) return -2;

  channel.SetBatchMode(1);
  int nResult = 0;
  if (m_nAlphabetical != 0) {
    // No pauses here, since the lines are collected for the file and not sent one by one.
    nResult = SendConfigurationAlphabetical(channel, FALSE);
    RestoreCategoryKeys();
  } else {
    nResult = SendConfigurationLogical(channel, *pNames, nameTag, FALSE);
  }
  const CString path = MatchFileCase(PathJoin(PathFolder(GetEditorContext().GetDatabasePath()), "localpanel.txt"));
  // The file is written while batch mode is still on, and not at all when collecting the lines
  // failed. Batch mode is then switched off before either error return, or later commands on this
  // channel would be collected too.
  const BOOL bWritten = nResult == 0 && channel.WriteBatchFile(path);
  channel.SetBatchMode(0);
  if (nResult != 0) return -2;
  if (!bWritten) {
    GetEditorContext().ReportMessage("Failed to create panel configuration file!", CNX_EditorContext::kError);
    return -2;
  }
  FtpTransferRequest request;
  request.operation = FtpTransferRequest::kSend;
  request.warnNoServer = 0;
  request.textTransfer = 1;
  request.server = pszAddress;
  request.user = pszUser;
  request.password = pszPassword;
  request.localPath = path;
  request.remoteFolder = "devfs:/";
  request.remoteFile = "localpanel.txt";
  if (!SendPanelFileByFtp(channel, request, "Panel configuration file transfer error!")) return -2;
  // SetCommandFlags returns the flags it replaces. The failed transfer above returns before this
  // change, and both branches below reach the line that puts them back.
  const WORD wFlags = channel.SetCommandFlags(12);
  PanelAnswer answer;
  if (channel.SendProgramMode() != 0 || channel.SendConfigurationCheck(answer, nCrc, TRUE) != 0) {
    nResult = -2;
  } else {
    SendLoneCarriageReturn(channel);
    nResult = channel.CompareConfigurationCRC(answer, nCrc);
  }
  channel.SetCommandFlags(wFlags);
  // Lost configuration files are judged last, so a CRC that agrees still ends as -2 when one of
  // them was not transferred.
  return files.End(channel, nResult);
}
