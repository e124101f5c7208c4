/*
 * Holds an SNMP agent's configuration in memory, converts between its codes and the words of the
 * agent file, and stores it in an archive. The object owns four lists of rows through unique_ptr;
 * the pointers handed out are borrowed and end with their row. Trap destinations refer to
 * communities and notify tags by number, with 0 standing for no match, so those two tables must be
 * filled before targets are added by name. Copying is deep, and loading builds a separate object
 * that is assigned at the end.
 */
#include "editor/link/SNMPData.h"

#include <cstdio>
#include <cstring>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

IMPLEMENT_SERIAL(CTrapAddress, CItemInfo, 1)
IMPLEMENT_SERIAL(CSNMPData, CObject, 1)

namespace {

// A null text holds no digit, so the word parsers built on this fall through to their result for
// no match.
bool HasDigit(const char* text, char digit) { return text && std::strchr(text, digit) != nullptr; }

// The smallest stored elements, for the count checks.
constexpr UINT kMinTrapBytes = 4 + 1 + 6 * 4;
// A string counts with at least 1 byte and each LONG with 4. A number and a string thus need 5
// bytes, a number, a string and a code 9, and a trap row with seven LONGs 29. These follow the
// layout in Serialize and must change with it.
constexpr UINT kMinPairBytes = 4 + 1;
constexpr UINT kMinTripleBytes = 4 + 1 + 4;

// Compares the rows pairwise by position, so the same rows in another order count as different.
// The sizes are checked first because the loop indexes both lists by the length of the first.
template <class T>
bool SameLists(const std::vector<std::unique_ptr<T>>& a, const std::vector<std::unique_ptr<T>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(*a[i] == *b[i])) return false;
  }
  return true;
}

// Replaces the target's rows with new copies, so the two objects share none. The target must not
// be the source: the clear would empty both.
template <class T>
void CopyList(std::vector<std::unique_ptr<T>>& to, const std::vector<std::unique_ptr<T>>& from) {
  to.clear();
  for (const auto& p : from) to.push_back(std::make_unique<T>(*p));
}

}  // namespace

// ------------------------------------------------------------ CTrapAddress

CTrapAddress::CTrapAddress() = default;
// The base is built afresh instead of copied, so only the fields listed in Copy come over.
CTrapAddress::CTrapAddress(const CTrapAddress& other) : CItemInfo() { Copy(other); }
CTrapAddress::~CTrapAddress() = default;

void CTrapAddress::Copy(const CTrapAddress& other) {
  m_nNumber = other.m_nNumber;
  m_strAddress = other.m_strAddress;
  m_nPort = other.m_nPort;
  m_nTimeout = other.m_nTimeout;
  m_nRetryCount = other.m_nRetryCount;
  m_nCommunityNumber = other.m_nCommunityNumber;
  m_nNotifyTagNumber = other.m_nNotifyTagNumber;
  m_nVersion = other.m_nVersion;
}

// Compares the same eight fields that Copy carries. A new field has to go into both, or copies
// would lose it or changes to it would go unnoticed.
BOOL CTrapAddress::IsEqual(const CTrapAddress& other) const {
  return m_nNumber == other.m_nNumber && m_strAddress == other.m_strAddress && m_nPort == other.m_nPort &&
         m_nTimeout == other.m_nTimeout && m_nRetryCount == other.m_nRetryCount &&
         m_nCommunityNumber == other.m_nCommunityNumber && m_nNotifyTagNumber == other.m_nNotifyTagNumber &&
         m_nVersion == other.m_nVersion;
}

CString CTrapAddress::GetVersionName() const {
  if (m_nVersion == 0) return CString("SNMPv1");
  if (m_nVersion == 1) return CString("SNMPv2c");
  return CString();
}

// ------------------------------------------------------------ element words

int CNotifyTag::ParseType(const char* lpszText) {
  // The digit decides, not the word: "trap(1)" gives 1 and "inform(2)" gives 2. A text with both
  // digits gives 1.
  if (HasDigit(lpszText, '1')) return 1;
  if (HasDigit(lpszText, '2')) return 2;
  return 0;
}

CString CNotifyTag::GetTypeWord(int nType) {
  if (nType == 1) return CString("trap(1)");
  if (nType == 2) return CString("inform(2)");
  return CString();
}

int CCommunity::ParseAccess(const char* lpszText) {
  // The lowest digit wins, not the leftmost: "readCreate(4)" gives 4, but a text holding "41"
  // gives 1.
  for (char digit : {'1', '2', '3', '4'}) {
    if (HasDigit(lpszText, digit)) return digit - '0';
  }
  return 0;
}

CString CCommunity::GetAccessWord(int nAccess) {
  static const char* const kWords[] = {"notify(1)", "readOnly(2)", "readWrite(3)", "readCreate(4)"};
  // Access codes start at 1 and the table at 0, so code 4 reads kWords[3]. The range test comes
  // first and keeps other codes off the table.
  return (nAccess >= 1 && nAccess <= 4) ? CString(kWords[nAccess - 1]) : CString();
}

// Fills two parallel arrays: codes[i] belongs to words[i], so they must be kept in step. These
// words hold no digit, and ParseAccess would return 0 for them; the choice is to be passed on by
// its code.
void CCommunity::GetAccessChoices(CDWordArray& codes, CStringArray& words) {
  static const char* const kDisplay[] = {"Notify", "Read Only", "Read Write", "Read Create"};
  codes.RemoveAll();
  words.RemoveAll();
  for (int i = 0; i < 4; ++i) {
    codes.Add(static_cast<DWORD>(i + 1));
    words.Add(CString(kDisplay[i]));
  }
}

// ------------------------------------------------------------ CSNMPData

CSNMPData::CSNMPData() = default;
CSNMPData::CSNMPData(const CSNMPData& other) : CObject() { *this = other; }
CSNMPData::~CSNMPData() = default;

CSNMPData& CSNMPData::operator=(const CSNMPData& other) {
  // Without this test, assigning an object to itself would clear its lists before they were
  // copied.
  if (this == &other) return *this;
  m_nAllManagers = other.m_nAllManagers;
  m_nPort = other.m_nPort;
  m_nAuthenTraps = other.m_nAuthenTraps;
  m_strSysName = other.m_strSysName;
  m_strSysDescr = other.m_strSysDescr;
  m_strSysLocation = other.m_strSysLocation;
  m_strSysContact = other.m_strSysContact;
  m_strAgentVersion = other.m_strAgentVersion;
  m_nWorkerThreads = other.m_nWorkerThreads;
  m_nMonitorThreads = other.m_nMonitorThreads;
  m_nNotRespondingInterval = other.m_nNotRespondingInterval;
  m_strSysObjectID = other.m_strSysObjectID;
  m_nSysServices = other.m_nSysServices;
  m_nVacmEnable = other.m_nVacmEnable;
  // Earlier rows are destroyed here, so pointers taken from this object's lists before the
  // assignment are no longer valid.
  m_traps.clear();
  for (const auto& p : other.m_traps) m_traps.push_back(std::make_unique<CTrapAddress>(*p));
  CopyList(m_managers, other.m_managers);
  CopyList(m_tags, other.m_tags);
  CopyList(m_communities, other.m_communities);
  return *this;
}

// Compares the plain values first, then the lists row by row. Row numbers take part, so two lists
// with equal contents but other numbering differ.
BOOL CSNMPData::operator==(const CSNMPData& other) const {
  if (m_nPort != other.m_nPort || m_nAuthenTraps != other.m_nAuthenTraps || m_nAllManagers != other.m_nAllManagers ||
      m_strSysName != other.m_strSysName || m_strSysDescr != other.m_strSysDescr ||
      m_strSysLocation != other.m_strSysLocation || m_strSysContact != other.m_strSysContact ||
      m_strAgentVersion != other.m_strAgentVersion || m_nWorkerThreads != other.m_nWorkerThreads ||
      m_nMonitorThreads != other.m_nMonitorThreads || m_nNotRespondingInterval != other.m_nNotRespondingInterval ||
      m_strSysObjectID != other.m_strSysObjectID || m_nSysServices != other.m_nSysServices ||
      m_nVacmEnable != other.m_nVacmEnable)
    return FALSE;
  if (m_traps.size() != other.m_traps.size()) return FALSE;
  for (std::size_t i = 0; i < m_traps.size(); ++i) {
    if (!m_traps[i]->IsEqual(*other.m_traps[i])) return FALSE;
  }
  // Both switches are known to be equal here, so testing one is enough and the result does not
  // depend on the side. When the switch is not 0, differing manager lists are ignored, though
  // assignment still copies them.
  if (m_nAllManagers == 0 && !SameLists(m_managers, other.m_managers)) return FALSE;
  return SameLists(m_tags, other.m_tags) && SameLists(m_communities, other.m_communities);
}

// Resets the plain values, the communities and the notify tags. Trap destinations and permitted
// managers stay as they are, so a caller wanting an empty configuration has to clear those itself.
void CSNMPData::SetDefaults(const char* lpszDescription) {
  m_nPort = 161;
  m_nAuthenTraps = 1;
  m_nAllManagers = 1;
  m_strSysName = "Multiprotocol agent";
  m_strSysDescr = lpszDescription ? lpszDescription : "";
  m_strSysLocation = kDefaultLocation;
  m_strSysContact = kDefaultContact;
  m_strAgentVersion = "SNMPv2c(1)";
  m_nWorkerThreads = 3;
  m_nMonitorThreads = 1;
  m_nNotRespondingInterval = 5;
  m_strSysObjectID = kDefaultObjectID;
  m_nSysServices = 7;
  m_nVacmEnable = 0;
  // Clearing first keeps a second call from doubling the rows. The order of adding matters:
  // GetReadCommunity returns the first row and GetWriteCommunity the second, whatever their access
  // codes.
  RemoveAllCommunities();
  AddCommunity(1, "tarwik", "readOnly(2)");
  AddCommunity(2, "lomvesk", "readCreate(4)");
  RemoveAllNotifyTags();
  AddNotifyTag(1, "tag1", "trap(1)");
  AddNotifyTag(2, "tag2", "inform(2)");
}

// Takes a position from 0, not a row number; after renumbering, row number 1 is at index 0. The
// list keeps ownership of the row returned.
CTrapAddress* CSNMPData::GetTrapAddress(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetTrapAddressCount()) AfxThrowInvalidArgException();
  return m_traps[static_cast<std::size_t>(nIndex)].get();
}

// Returns the first row with that number, or null. Numbers can repeat, as AddTrapTarget and
// Serialize take them as given.
CTrapAddress* CSNMPData::FindTrapAddress(int nNumber) const {
  for (const auto& p : m_traps) {
    if (p->GetNumber() == nNumber) return p.get();
  }
  return nullptr;
}

int CSNMPData::AddTrapAddress(const CTrapAddress& trap) {
  m_traps.push_back(std::make_unique<CTrapAddress>(trap));
  // The number the caller's object carried is overwritten: as the third row, the copy gets number
  // 3 and the returned index is 2. Rows that had gaps in their numbers are renumbered as well.
  RenumberTrapAddresses();
  return GetTrapAddressCount() - 1;
}

int CSNMPData::AddTrapTarget(int nNumber, const char* lpszTarget, int nTimeout, int nRetries, const char* lpszTag,
                             const char* lpszCommunity, const char* lpszVersion) {
  auto trap = std::make_unique<CTrapAddress>();
  trap->SetNumber(nNumber);
  trap->SetTimeout(nTimeout);
  trap->SetRetryCount(nRetries);
  trap->SetVersion(ParseVersionWord(lpszVersion));
  // The names are resolved now, against the tables as they stand. A name not found leaves 0, and a
  // community or tag added later does not change this row.
  trap->SetCommunityNumber(FindCommunityNumber(lpszCommunity));
  trap->SetNotifyTagNumber(FindNotifyTagNumber(lpszTag));
  CString address;
  int port = -1;
  // A target that cannot be read still adds a row, with an empty address and port -1.
  SplitTargetAddress(lpszTarget, address, port);
  trap->SetAddress(address);
  trap->SetPort(port);
  m_traps.push_back(std::move(trap));
  return GetTrapAddressCount() - 1;
}

void CSNMPData::RemoveTrapAddress(int nNumber) {
  for (auto it = m_traps.begin(); it != m_traps.end(); ++it) {
    if ((*it)->GetNumber() == nNumber) {
      // The erase invalidates the iterator, hence the return right after renumbering. Of rows
      // sharing a number only the first goes, and an unknown number changes nothing.
      m_traps.erase(it);
      RenumberTrapAddresses();
      return;
    }
  }
}

// Sets the numbers to 1, 2, 3 and so on in list order. The rows are changed in place, so pointers
// to them stay valid, but numbers remembered by callers may then mean another row.
void CSNMPData::RenumberTrapAddresses() {
  for (std::size_t i = 0; i < m_traps.size(); ++i) m_traps[i]->SetNumber(static_cast<int>(i) + 1);
}

CPermittedMnger* CSNMPData::GetPermittedManager(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetPermittedManagerCount()) AfxThrowInvalidArgException();
  return m_managers[static_cast<std::size_t>(nIndex)].get();
}

CPermittedMnger* CSNMPData::FindPermittedManager(int nNumber) const {
  for (const auto& p : m_managers) {
    if (p->GetNumber() == nNumber) return p.get();
  }
  return nullptr;
}

// Appends without checking the address or looking for a duplicate number, and returns the new
// row's index from 0.
int CSNMPData::AddPermittedManager(int nNumber, const char* lpszAddress) {
  auto manager = std::make_unique<CPermittedMnger>();
  manager->SetNumber(nNumber);
  manager->SetAddress(lpszAddress);
  m_managers.push_back(std::move(manager));
  return GetPermittedManagerCount() - 1;
}

int CSNMPData::SetPermittedManagerList(const CStringArray& addresses) {
  RemoveAllPermittedManagers();
  // Numbers follow the positions in the array: addresses[0] becomes manager 1. The "all managers
  // permitted" switch is left alone.
  for (INT_PTR i = 0; i < addresses.GetSize(); ++i) AddPermittedManager(static_cast<int>(i) + 1, addresses[i]);
  return GetPermittedManagerCount();
}

int CSNMPData::AddNotifyTag(int nNumber, const char* lpszTag, const char* lpszTypeWord) {
  const int type = CNotifyTag::ParseType(lpszTypeWord);
  // The type is tested before anything is built, so a refused word leaves the list unchanged.
  if (type == 0) return -1;
  auto tag = std::make_unique<CNotifyTag>();
  tag->SetNumber(nNumber);
  tag->SetTag(lpszTag);
  tag->SetType(type);
  m_tags.push_back(std::move(tag));
  return static_cast<int>(m_tags.size()) - 1;
}

// Looks for an exact match and returns the number of the first one, or 0. Null is treated as an
// empty name, so it finds a row whose tag is empty.
int CSNMPData::FindNotifyTagNumber(const char* lpszTag) const {
  const CString tag(lpszTag ? lpszTag : "");
  for (const auto& p : m_tags) {
    if (p->GetTag() == tag) return p->GetNumber();
  }
  return 0;
}

// The way back from a stored number to its name. An empty result can mean an unknown number or a
// row with an empty tag.
CString CSNMPData::GetNotifyTagName(int nNumber) const {
  for (const auto& p : m_tags) {
    if (p->GetNumber() == nNumber) return p->GetTag();
  }
  return CString();
}

int CSNMPData::AddCommunity(int nNumber, const char* lpszName, const char* lpszAccessWord) {
  const int access = CCommunity::ParseAccess(lpszAccessWord);
  // As with notify tags, a word without a usable digit is refused before a row is made; the index
  // returned otherwise counts from 0.
  if (access == 0) return -1;
  auto community = std::make_unique<CCommunity>();
  community->SetNumber(nNumber);
  community->SetName(lpszName);
  community->SetAccess(access);
  m_communities.push_back(std::move(community));
  return static_cast<int>(m_communities.size()) - 1;
}

// Gives the row number that a trap destination stores, not the index. Of equal names the first row
// counts.
int CSNMPData::FindCommunityNumber(const char* lpszName) const {
  const CString name(lpszName ? lpszName : "");
  for (const auto& p : m_communities) {
    if (p->GetName() == name) return p->GetNumber();
  }
  return 0;
}

CString CSNMPData::GetCommunityName(int nNumber) const {
  for (const auto& p : m_communities) {
    if (p->GetNumber() == nNumber) return p->GetName();
  }
  return CString();
}

CString CSNMPData::GetVersionWord(int nVersion) { return CString(nVersion == 1 ? "SNMPv2c(1)" : "SNMPv1(0)"); }

void CSNMPData::GetVersionChoices(CStringArray& words) {
  words.RemoveAll();
  words.Add(CString("SNMPv1"));
  words.Add(CString("SNMPv2c"));
}

int CSNMPData::ParseVersionWord(const char* lpszText) {
  // 0 has to be tested first: "SNMPv1(0)" also holds a 1 in its name and would otherwise be read
  // as version 1. "SNMPv2c(1)" holds no 0 and gives 1.
  if (HasDigit(lpszText, '0')) return 0;
  if (HasDigit(lpszText, '1')) return 1;
  return 0;
}

BOOL CSNMPData::ParseDottedAddress(const char* lpszText, int& a, int& b, int& c, int& d) {
  a = b = c = d = -1;
  if (!lpszText) return FALSE;
  const int n = std::sscanf(lpszText, "%d.%d.%d.%d", &a, &b, &c, &d);
  return n == 4 && a >= 0 && b >= 0 && c >= 0 && d >= 0;
}

void CSNMPData::SplitTargetAddress(const char* lpszTarget, CString& strAddress, int& nPort) {
  strAddress.Empty();
  nPort = -1;
  if (!lpszTarget) return;
  int a = -1, b = -1, c = -1, d = -1, port = -1;
  const int n = std::sscanf(lpszTarget, "%d.%d.%d.%d:%d", &a, &b, &c, &d, &port);
  if (n < 4 || a < 0 || b < 0 || c < 0 || d < 0) return;
  strAddress.Format("%d.%d.%d.%d", a, b, c, d);
  if (n == 5) nPort = port;
}

// Writes or reads the whole record as one sequence of values. Nothing in the stream names a field,
// so both branches must keep the same order and widths.
void CSNMPData::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<LONG>(m_nPort) << static_cast<LONG>(m_nAuthenTraps)
       << static_cast<LONG>(m_nAllManagers);
    ar << m_strSysName << m_strSysDescr << m_strSysLocation << m_strSysContact << m_strAgentVersion;
    ar << static_cast<LONG>(m_nWorkerThreads) << static_cast<LONG>(m_nMonitorThreads)
       << static_cast<LONG>(m_nNotRespondingInterval);
    ar << m_strSysObjectID << static_cast<LONG>(m_nSysServices) << static_cast<LONG>(m_nVacmEnable);
    // Each list is preceded by its count, which tells the reader where the next list begins.
    ar << static_cast<LONG>(m_traps.size());
    for (const auto& t : m_traps) {
      ar << static_cast<LONG>(t->GetNumber()) << t->GetAddress() << static_cast<LONG>(t->GetPort())
         << static_cast<LONG>(t->GetTimeout()) << static_cast<LONG>(t->GetRetryCount())
         << static_cast<LONG>(t->GetCommunityNumber()) << static_cast<LONG>(t->GetNotifyTagNumber())
         << static_cast<LONG>(t->GetVersion());
    }
    ar << static_cast<LONG>(m_managers.size());
    for (const auto& m : m_managers) ar << static_cast<LONG>(m->GetNumber()) << m->GetAddress();
    ar << static_cast<LONG>(m_tags.size());
    for (const auto& t : m_tags) ar << static_cast<LONG>(t->GetNumber()) << t->GetTag() << static_cast<LONG>(t->GetType());
    ar << static_cast<LONG>(m_communities.size());
    for (const auto& c : m_communities)
      ar << static_cast<LONG>(c->GetNumber()) << c->GetName() << static_cast<LONG>(c->GetAccess());
    return;
  }
  LONG version = 0;
  // An unaccepted version ends the reading before a field has been touched, so the object keeps
  // its values.
  if (!ReadVersion32(ar, version, 1, kVersion, "CSNMPData")) return;
  // Read everything into a fresh object first: a damaged record leaves
  // this one as it was.
  CSNMPData read;
  // Numbers are read into LONG locals, the type the storing branch casts to, and then moved to the
  // int members.
  LONG port = 0, traps = 0, all = 0, workers = 0, monitors = 0, interval = 0, services = 0, vacm = 0;
  ar >> port >> traps >> all;
  ar >> read.m_strSysName >> read.m_strSysDescr >> read.m_strSysLocation >> read.m_strSysContact >>
      read.m_strAgentVersion;
  ar >> workers >> monitors >> interval;
  ar >> read.m_strSysObjectID >> services >> vacm;
  read.m_nPort = port;
  read.m_nAuthenTraps = traps;
  read.m_nAllManagers = all;
  read.m_nWorkerThreads = workers;
  read.m_nMonitorThreads = monitors;
  read.m_nNotRespondingInterval = interval;
  read.m_nSysServices = services;
  read.m_nVacmEnable = vacm;

  // The smallest row size goes along with the count, so that the count can be checked before the
  // loop relies on it.
  const int trapCount = ReadCount32(ar, 0x7FFFFFFF, "CSNMPData", "trap count", kMinTrapBytes);
  for (int i = 0; i < trapCount; ++i) {
    auto t = std::make_unique<CTrapAddress>();
    LONG number = 0, tport = 0, timeout = 0, retries = 0, community = 0, tag = 0, tversion = 0;
    CString address;
    ar >> number >> address >> tport >> timeout >> retries >> community >> tag >> tversion;
    // Stored numbers are kept as they are, with no renumbering and no new lookup of community or
    // tag.
    t->SetNumber(number);
    t->SetAddress(address);
    t->SetPort(tport);
    t->SetTimeout(timeout);
    t->SetRetryCount(retries);
    t->SetCommunityNumber(community);
    t->SetNotifyTagNumber(tag);
    t->SetVersion(tversion);
    read.m_traps.push_back(std::move(t));
  }
  const int managerCount = ReadCount32(ar, 0x7FFFFFFF, "CSNMPData", "manager count", kMinPairBytes);
  for (int i = 0; i < managerCount; ++i) {
    LONG number = 0;
    CString address;
    ar >> number >> address;
    read.AddPermittedManager(number, address);
  }
  const int tagCount = ReadCount32(ar, 0x7FFFFFFF, "CSNMPData", "tag count", kMinTripleBytes);
  for (int i = 0; i < tagCount; ++i) {
    LONG number = 0, type = 0;
    CString tag;
    ar >> number >> tag >> type;
    // The row is built directly because AddNotifyTag expects a type word and refuses one without a
    // type; this way a stored code of 0 is kept.
    auto t = std::make_unique<CNotifyTag>();
    t->SetNumber(number);
    t->SetTag(tag);
    t->SetType(type);
    read.m_tags.push_back(std::move(t));
  }
  const int communityCount = ReadCount32(ar, 0x7FFFFFFF, "CSNMPData", "community count", kMinTripleBytes);
  for (int i = 0; i < communityCount; ++i) {
    LONG number = 0, access = 0;
    CString name;
    ar >> number >> name >> access;
    auto c = std::make_unique<CCommunity>();
    c->SetNumber(number);
    c->SetName(name);
    // The access code is taken as stored, even outside 1-4; GetAccessWord then returns an empty
    // text for it.
    c->SetAccess(access);
    read.m_communities.push_back(std::move(c));
  }
  *this = read;
}
