// The Morvessa documents as files: opening and writing them, the snapshot,
// and the small text forms every section shares. The sections are in
// MorvessaDriverDocument.cpp, MorvessaPartitionDocument.cpp,
// MorvessaFrameInformation.cpp and MorvessaSystemSection.cpp.
#include "editor/model/families/morvessa/NX_MorvessaXML.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_OutOfRangeMatrix.h"
#include "editor/model/devices/NX_RouterRulesDatabase.h"
#include "editor/model/devices/NX_RulesDatabaseProvider.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"

namespace {
// Written as the root of new documents and required of those opened, so changing it would make
// existing files unreadable.
constexpr LPCTSTR kDocumentRoot = "Norvex_CFG";
}  // namespace

// Without a frame or a rules provider m_pRules stays empty.
CNX_MorvessaXML::CNX_MorvessaXML(CNX_MorvessaRouter* pFrame) : m_pFrame(pFrame) {
  m_parser.SetDelimiters(CNX_NorvexPacketParser::kComma);
  if (m_pFrame) {
    if (CNX_RulesDatabaseProvider* pProvider = GetRulesDatabaseProvider())
      m_pRules.reset(pProvider->LoadRulesDatabase(m_pFrame->GetFirmwareVersion()));
  }
}

CNX_MorvessaXML::~CNX_MorvessaXML() = default;

CNX_ControlCard* CNX_MorvessaXML::ControlCard() const {
  return m_pFrame ? m_pFrame->GetControlCardManager()->GetControlCard(0) : nullptr;
}

// Null without a frame; otherwise true picks the configured list and false the detected one.
CNX_MatrixManager* CNX_MorvessaXML::Matrices(bool bConfigured) const {
  if (!m_pFrame) return nullptr;
  return bConfigured ? m_pFrame->GetMatrixManager() : m_pFrame->GetDetectedMatrixManager();
}

// ---- files

int CNX_MorvessaXML::OpenDocument(LPCTSTR lpszPath, CXmlElement& root) {
  // The document is left open on failure too, so callers have to release it whatever the result. A
  // file that loads but has another root gives kMissingItem.
  int nResult = CreateDocument();
  if (nResult == 0) nResult = LoadFile(lpszPath);
  if (nResult != 0) return nResult;
  root = m_pDocument->GetDocumentElement();
  return !root.IsNull() && root.GetTagName() == kDocumentRoot ? 0 : kMissingItem;
}

// The build callback returns nothing that is checked, so the file is saved whatever it did. The
// document is released after the save, even a failed one.
template <class Build>
int CNX_MorvessaXML::WriteDocument(LPCTSTR lpszPath, LPCTSTR lpszSection, Build build) {
  if (!m_pFrame) return kNoMatrix;
  int nResult = CreateDocument();
  if (nResult != 0) return nResult;
  const CXmlElement root = CreateElement(kDocumentRoot);
  const CXmlElement section = CreateElement(lpszSection);
  root.AppendChild(section);
  build(section);
  m_pDocument->AppendChild(root);
  nResult = SaveFile(lpszPath);
  ReleaseDocument();
  return nResult;
}

int CNX_MorvessaXML::WriteDriverFile(LPCTSTR lpszPath) {
  // Matrices(true) can't be null here: the callback runs only after WriteDocument has found a
  // frame.
  return WriteDocument(lpszPath, "DRV", [this](const CXmlElement& drv) { WriteDriver(drv, Matrices(true)); });
}

int CNX_MorvessaXML::WriteAdvancePartitionFile(LPCTSTR lpszPath) {
  return WriteDocument(lpszPath, "MP", [this](const CXmlElement& mp) { WritePartition(mp, Matrices(true)); });
}

// The document is released as soon as the read callback returns, so the callback must finish all
// work on its elements, saving included.
template <class Read>
int CNX_MorvessaXML::ReadDocument(LPCTSTR lpszPath, LPCTSTR lpszSection, Read read) {
  CXmlElement root;
  int nResult = OpenDocument(lpszPath, root);
  if (nResult == 0) {
    const CXmlElement section = FindElement(root, lpszSection);
    nResult = section.IsNull() ? kMissingItem : read(section);
  }
  ReleaseDocument();
  return nResult;
}

int CNX_MorvessaXML::ReadDriverFile(LPCTSTR lpszPath, int nMode) {
  return ReadDocument(lpszPath, "DRV", [&](const CXmlElement& drv) {
    const CXmlElement driver = FindElement(drv, "Driver");
    return driver.IsNull() ? kMissingItem : ReadDriver(driver, nMode);
  });
}

int CNX_MorvessaXML::ReadPartitionFile(LPCTSTR lpszPath) {
  // Mode 0 here, where ReadSnapshot passes 1 for its own partition section.
  return ReadDocument(lpszPath, "MP", [this](const CXmlElement& mp) { return ReadPartition(mp, 0); });
}

int CNX_MorvessaXML::ReadSystemFile(LPCTSTR lpszPath) {
  return ReadDocument(lpszPath, "System", [this](const CXmlElement& system) { return ReadSystemElement(system); });
}

int CNX_MorvessaXML::UpdateSystemFile(LPCTSTR lpszPath) {
  // Changes the loaded document in place and saves it inside the callback, while it is still open,
  // so content the two writers leave alone is kept. If either fails, nothing is saved and the file
  // stays as it was.
  return ReadDocument(lpszPath, "System", [&](const CXmlElement& system) {
    int nResult = WriteStructParms(system);
    if (nResult == 0) nResult = WriteSystemFileSettings(system);
    return nResult == 0 ? SaveFile(lpszPath) : nResult;
  });
}

// Mode 0 reads every section; any other mode reads only the card alarm availability. Missing MP,
// DRV or System sections are passed over and their read results ignored, but a missing FrameInfo
// gives kMissingItem.
int CNX_MorvessaXML::ReadSnapshot(LPCTSTR lpszPath, int nMode) {
  CXmlElement root;
  int nResult = OpenDocument(lpszPath, root);
  if (nResult != 0) {
    ReleaseDocument();
    return nResult;
  }
  if (nMode == 0) {
    // What the card found: its matrices and their driver values.
    const CXmlElement mp = FindElement(root, "MP");
    if (!mp.IsNull()) ReadPartition(mp, 1);
    const CXmlElement driver = FindElement(FindElement(root, "DRV"), "Driver");
    if (!driver.IsNull()) ReadDriver(driver, 1);
  }
  const CXmlElement frameInfo = FindElement(root, "FrameInfo");
  nResult = frameInfo.IsNull() ? kMissingItem : ReadCardAlarmAvailability(frameInfo, nMode == 0 ? 1 : 2);
  if (nMode == 0) {
    const CXmlElement system = FindElement(root, "System");
    if (!system.IsNull()) ReadSystemElement(system);
    // In mode 0 this replaces the alarm availability's result, so ReadFrameInfo decides what is
    // returned.
    nResult = frameInfo.IsNull() ? kMissingItem : ReadFrameInfo(frameInfo);
  }
  ReleaseDocument();
  return nResult;
}

// ---- text forms

CString CNX_MorvessaXML::Text(const CXmlNode& node) {
  CString text;
  GetNodeText(node, text);
  return text;
}

CXmlElement CNX_MorvessaXML::AppendElement(const CXmlNode& parent, LPCTSTR lpszName, LPCTSTR lpszText) {
  const CXmlElement element = CreateElement(lpszName);
  // A null text gives an element without a text node.
  if (lpszText) AppendText(element, lpszText);
  parent.AppendChild(element);
  return element;
}

void CNX_MorvessaXML::ReplaceOrAppend(const CXmlElement& parent, const CXmlElement& element) {
  const CXmlElement old = FindElement(parent, element.GetTagName());
  if (old.IsNull()) {
    parent.AppendChild(element);
    return;
  }
  // In place of the old one, under the old one's own parent.
  const CXmlNode holder = old.GetParentNode();
  // Inserted before the removal, because the old element marks the position.
  holder.InsertBefore(element, old);
  holder.RemoveChild(old);
}

// Returns false when there are more than nMax values, keeping the first ones: "1,2;3" with nMax 2
// leaves 1 and 2. Null or empty text is an empty list and succeeds.
bool CNX_MorvessaXML::ReadValues(LPCTSTR lpszText, std::vector<int>& values, std::size_t nMax) {
  values.clear();
  if (!lpszText || !*lpszText) return true;
  m_parser.SetDelimiters(CNX_NorvexPacketParser::kComma | CNX_NorvexPacketParser::kSemicolon);
  for (LPCTSTR p = lpszText; p;) {
    if (values.size() >= nMax) return false;
    long v = 0;
    p = m_parser.GetDecimalTokenL(p, v);
    // Where long is wider than int, a value out of range is clamped and not cut off: 3000000000
    // becomes 2147483647.
    values.push_back(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v));
  }
  return true;
}

CString CNX_MorvessaXML::JoinValues(const std::vector<int>& values) {
  CString text;
  CString value;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The comma leads every value but the first, so 3, 0, 7 give "3,0,7" and an empty list gives
    // empty text.
    value.Format(i == 0 ? "%d" : ",%d", values[i]);
    text += value;
  }
  return text;
}

void CNX_MorvessaXML::IndexNumbered(const CXmlNode& parent, LPCTSTR lpszPrefix, std::map<int, CXmlElement>& out) {
  // The same order as FindElement: the children, then inside each child.
  const std::size_t len = std::strlen(lpszPrefix);
  for (CXmlNode c = parent.GetFirstChild(); !c.IsNull(); c = c.GetNextSibling()) {
    if (c.GetNodeType() != XmlNodeType::Element) continue;
    const CString name = c.GetNodeName();
    const char* p = name.GetString();
    if (std::strncmp(p, lpszPrefix, len) != 0) continue;
    p += len;
    const std::size_t digits = std::strlen(p);
    // With the prefix "Card", "Card7" is taken, while "Card", "Card07" and "Card7a" are not. Nine
    // digits at most keep atoi within int.
    if (digits == 0 || digits > 9 || (p[0] == '0' && digits > 1)) continue;
    bool bNumber = true;
    for (const char* q = p; *q; ++q) bNumber = bNumber && *q >= '0' && *q <= '9';
    // emplace keeps the first element found for a number, so a later duplicate does not replace
    // it.
    if (bNumber) out.emplace(std::atoi(p), c.AsElement());
  }
  // A second loop, so that all direct children are entered before any deeper element with the same
  // number.
  for (CXmlNode c = parent.GetFirstChild(); !c.IsNull(); c = c.GetNextSibling()) IndexNumbered(c, lpszPrefix, out);
}

// Takes an optional sign and one to nine digits, so the value fits an int; "007" gives 7. On
// failure nValue is left untouched.
bool CNX_MorvessaXML::ParseDecimal(const CString& text, int& nValue) {
  const char* p = text.GetString();
  if (*p == '-' || *p == '+') ++p;
  if (*p == '\0' || std::strlen(p) > 9) return false;
  for (const char* q = p; *q; ++q)
    if (*q < '0' || *q > '9') return false;
  nValue = std::atoi(text.GetString());
  return true;
}

bool CNX_MorvessaXML::ParseVersion(const CString& text, int& nMajor, int& nMinor) {
  const int dot = text.Find('.');
  // The parts are whole numbers: "4.10" gives 4 and 10. ".5" and "4.1.2" fail. "4.x" fails too,
  // but only after nMajor has been set to 4, so the outputs count only when true is returned.
  return dot > 0 && ParseDecimal(text.Left(dot), nMajor) && ParseDecimal(text.Mid(dot + 1), nMinor);
}
