/*
 * Fills a physical panel from ini text. ReadPanel looks up the style word first, because the
 * resulting model decides how many button groups exist, how many keys each has and where they go.
 * ReadGroup then parses the keys of one group and stores them by bank and position. A bad entry
 * does not end the reading: it makes the result 0 and the rest is still read. The reader and its
 * parser share one error list, so SetErrorList has to come before ReadPanel for the problems to be
 * collected.
 */
#include "editor/model/panels/NX_WildPanelReader.h"

#include <cstdio>

#include "editor/link/NX_CStringList.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/base/support/NX_EditorContext.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Profile.h"

namespace {

// The lengths the file's values are read with.
constexpr DWORD kStyleChars = 50;
constexpr DWORD kNameChars = 15;
constexpr DWORD kValueChars = 128;

struct StyleGroups {
  int model;
  int groups[3];  // keys of groups 1-3; 0: the group does not exist
};

const StyleGroups kGroups[] = {
    {1, {2, 32, 32}}, {4, {2, 8, 32}}, {5, {2, 32, 0}},  {6, {2, 32, 0}},  {8, {2, 24, 0}},  {9, {2, 20, 0}},
    {10, {2, 16, 0}}, {11, {2, 16, 0}}, {12, {2, 8, 0}}, {14, {2, 10, 0}}, {16, {2, 8, 0}}, {17, {2, 4, 0}},
};

// Null for a model without a row. Model 0, which ReadPanel sets for an unknown style, is one of
// these, so no groups are read for it.
const StyleGroups* GroupsOf(int nModel) {
  for (const StyleGroups& row : kGroups) {
    if (row.model == nModel) return &row;
  }
  return nullptr;
}

// The source keys a row begins with before the gap up to position 16.
int KeysBeforeGap(int nModel) {
  switch (nModel) {
    case 8: case 11: return 8;
    case 9: case 16: return 4;
    case 14: return 5;
    default: return 0;
  }
}

}  // namespace

// The path is fixed here, from the database open at this moment; opening another one later does
// not change it.
CNX_WildPanelReader::CNX_WildPanelReader(CNXPhysicalPanel& panel, int nPanelId)
    : m_panel(panel), m_path(GetWildFilePath()), m_nPanelId(nPanelId) {
  m_parser.SetMode(CNX_PanelKeyParser::kWildMode);
}

CNX_WildPanelReader::~CNX_WildPanelReader() = default;

CString CNX_WildPanelReader::GetWildFilePath() {
  const CString database = GetEditorContext().GetDatabasePath();
  return database.IsEmpty() ? CString() : CompanionFile(database, ".wld");
}

void CNX_WildPanelReader::SetErrorList(CNX_CStringList* pErrors) {
  m_pErrors = pErrors;
  m_parser.SetErrorList(pErrors);
}

int CNX_WildPanelReader::GetGroupCount(int nModel) {
  const StyleGroups* pRow = GroupsOf(nModel);
  if (pRow == nullptr) return 0;
  return pRow->groups[2] != 0 ? 3 : 2;
}

int CNX_WildPanelReader::GetGroupKeyCount(int nModel, int nGroup) {
  const StyleGroups* pRow = GroupsOf(nModel);
  return pRow != nullptr && nGroup >= 0 && nGroup < 3 ? pRow->groups[nGroup] : 0;
}

// Models 1 and 4 give each key row its own bank; the others put group 1 into bank 2. There models
// 5 and 6 count straight through, while the rest jump to position 16 after their first keys. Model
// 8 has 8 keys before the gap: key 7 stays at 7, key 8 goes to 8 - 8 + 16 = 16 and key 23 to 31.
// Model 10 has none before it, so key 0 goes to 16.
void CNX_WildPanelReader::GetGroupPlace(int nModel, int nGroup, int nKey, int& nBank, int& nPosition) {
  nPosition = nKey;
  if (nGroup == 0) {
    nBank = 0;
  } else if (nModel == 1 || nModel == 4) {
    nBank = nGroup;
  } else {
    nBank = 2;
    const int nBefore = KeysBeforeGap(nModel);
    if (nModel != 5 && nModel != 6 && nKey >= nBefore) nPosition = nKey - nBefore + 16;
  }
}

int CNX_WildPanelReader::ReadGroup(const CProfileSnapshot& file, int nGroup) {
  int nResult = 1;
  CString section;
  section.Format("Panel%dButnGroup%d", m_nPanelId, nGroup + 1);
  const int nKeys = GetGroupKeyCount(m_nModel, nGroup);
  for (int n = 0; n < nKeys && n < kMaxGroupKeys; ++n) {
    CString keyName;
    keyName.Format("Butn%d", n + 1);
    const CString value = file.GetString(section, keyName, "", kValueChars);
    // The first missing key ends the group: with Butn1, Butn2 and Butn4 in the file, Butn4 is not
    // read.
    if (value.IsEmpty()) break;
    if (m_pErrors != nullptr) {
      CString context;
      context.Format(" [%s],\t%s=%s:\t", static_cast<const char*>(section), static_cast<const char*>(keyName),
                     static_cast<const char*>(value));
      m_parser.SetContext(context);
    }
    CString name;
    int nFirst = 0;
    int nSecond = 0;
    CNX_PanelKeyParser::SplitKeyText(value, name, nFirst, nSecond);
    ButtonFunctionTriple key;
    // A key that fails to parse leaves its place in the panel as it was, and the loop goes on so
    // that one pass reports the later errors too.
    if (!m_parser.ParseKey(name, nFirst, nSecond, key)) {
      nResult = 0;
      continue;
    }
    // The levels are parsed from the whole value, since the split above yields just two numbers.
    // They become a bit mask: levels 0 and 2 give 5.
    if (key.code == CNX_ButtonDefinition::kBreakaway) {
      CNXBitFlag levels;
      CNX_PanelKeyParser::ParseLevels(value, levels);
      key.arg1 = static_cast<int>(levels.Value());
    }
    // The interval comes from the preferences, 10 if not set there, and replaces whatever argument
    // the file gave.
    if (key.code == CNX_ButtonDefinition::kPanelStatus || key.code == CNX_ButtonDefinition::kChop)
      key.arg1 = GetEditorContext().GetPreferenceInt("StatusButnInterval", 10);
    int nBank = 0;
    int nPosition = 0;
    GetGroupPlace(m_nModel, nGroup, n, nBank, nPosition);
    if (nPosition >= 0 && nPosition < kMaxGroupKeys) m_panel.SetKey(nBank, nPosition, key);
  }
  return nResult;
}

int CNX_WildPanelReader::ReadPanel() {
  // A missing file reads as all defaults.
  const CProfileSnapshot file(m_path);
  int nResult = 1;
  CString section;
  section.Format("Panel%dDefn", m_nPanelId);

  const CString style = file.GetString(section, "PanelStyle", " ", kStyleChars);
  m_nModel = 0;
  if (!CNX_PanelKeyParser::LookupPanelStyle(style, m_nModel)) {
    m_nModel = 0;
    CString context;
    context.Format(" [%s],\tPanelStyle=%s\t", static_cast<const char*>(section), static_cast<const char*>(style));
    m_parser.SetContext(context);
    m_parser.AddError("Unrecognized Panel Style");
    nResult = 0;
  }
  m_panel.SetPanelModel(m_nModel);
  m_panel.SetPanelName(file.GetString(section, "PanelName", " ", kNameChars));

  // Numbers that sscanf does not reach stay -1 and are dropped by the range check below: "0,2"
  // sets bits 0 and 2. At most eight levels are read.
  int n[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  std::sscanf(file.GetString(section, "ValidLevels", " ", kValueChars), "%d,%d,%d,%d,%d,%d,%d,%d", &n[0], &n[1],
              &n[2], &n[3], &n[4], &n[5], &n[6], &n[7]);
  CNXBitFlag levels;
  for (int level : n) {
    if (level >= 0 && level <= 15) levels.SetBit(level, 1);
  }
  m_panel.SetValidLevels(levels);

  for (int g = 0; g < GetGroupCount(m_nModel); ++g) {
    if (!ReadGroup(file, g)) nResult = 0;
  }
  // The check runs even after a failed read, so its own findings are not lost.
  if (!m_parser.CheckPanel(m_panel)) return 0;
  return nResult;
}
