/*
 * Finds one panel's block in the GPI file and turns its lines into keys, name and levels of a
 * physical panel. ReadPanel calls ReadBlock until a block carries the wanted ID. A block's ID is
 * known only once it has been read, so each block is loaded into the same panel and the next one
 * starts by resetting it. Line errors set m_nResult to 0 but reading goes on, so that one pass
 * collects all the messages of a block.
 */
#include "editor/model/panels/NX_GpiFileReader.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "editor/link/NX_CStringList.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/widgets/NX_TextScanner.h"
#include "platform/core/File.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"

namespace {

// Used for errors that belong to no line: the text between the two tabs is empty, which keeps the
// layout of SetLineContext.
constexpr const char* kFileContext = "\t\t";

// Copies the template of the program's folder to the path when no file is there.
void CreateFromTemplate(const CString& path) {
  // With an error code these calls report failure without throwing. A failed copy shows up later,
  // when ReadPanel can't open the file.
  std::error_code error;
  if (path.IsEmpty() || std::filesystem::exists(static_cast<const char*>(path), error)) return;
  // The template ships as "untitled.GPI"; a copy spelt otherwise is found too.
  const CString templatePath =
      MatchFileCase(PathJoin(GetEditorContext().GetProgramFolder(), CNX_GpiFileReader::kTemplateName));
  if (std::filesystem::equivalent(static_cast<const char*>(templatePath), static_cast<const char*>(path), error))
    return;
  std::filesystem::copy_file(static_cast<const char*>(templatePath), static_cast<const char*>(path), error);
}

}  // namespace

CNX_GpiFileReader::CNX_GpiFileReader(CNXPhysicalPanel& panel, int nPanelId)
    : m_panel(panel), m_path(GetGpiFilePath()), m_nPanelId(nPanelId) {
  m_parser.SetMode(CNX_PanelKeyParser::kGpiMode);
}

CNX_GpiFileReader::~CNX_GpiFileReader() {
  if (m_pFile != nullptr) std::fclose(m_pFile);
}

CString CNX_GpiFileReader::GetGpiFilePath() {
  const CString database = GetEditorContext().GetDatabasePath();
  // Save As copies "<database>.GPI", a Windows copy may be "DEMO.GPI": one
  // file whatever its case, made as ".gpi" when there is none.
  return database.IsEmpty() ? CString() : CompanionFile(database, ".gpi");
}

void CNX_GpiFileReader::SetErrorList(CNX_CStringList* pErrors) {
  m_pErrors = pErrors;
  m_parser.SetErrorList(pErrors);
}

void CNX_GpiFileReader::AddError(const char* pszMessage) {
  // Messages are dropped when no list is attached; the failure then shows only in m_nResult or the
  // return value.
  if (m_pErrors != nullptr) m_pErrors->AddTail(new CString(m_context + pszMessage));
}

void CNX_GpiFileReader::SetLineContext(const CString& line) {
  m_context = "\t" + line + "\t";
  // The parser gets the same context, so its messages name the same line as those of AddError.
  m_parser.SetContext(m_context);
}

BOOL CNX_GpiFileReader::ReadLine(CString& line) {
  if (m_pFile == nullptr) return FALSE;
  char buffer[kMaxLine + 1];
  int n = 0;
  int ch = std::fgetc(m_pFile);
  // Only an end of file before the first character ends the reading. An empty line gives an empty
  // text and TRUE, and a last line without a line end is still returned.
  if (ch == EOF) return FALSE;
  // The first 127 characters are kept, the rest of a longer line is skipped.
  for (; ch != EOF && ch != '\n'; ch = std::fgetc(m_pFile)) {
    if (n < kMaxLine) buffer[n++] = static_cast<char>(ch);
  }
  if (n > 0 && buffer[n - 1] == '\r') --n;
  buffer[n] = 0;  // a zero byte in the line ends it
  line = buffer;
  line.MakeUpper();
  return TRUE;
}

void CNX_GpiFileReader::ReadKeyLine(const char* pszValue, BOOL bContact) {
  int nNumber = 0;
  char szKey[kMaxLine + 1] = {};
  // For "CONTACT5=SOURCE,3" the text here is "5=SOURCE,3", giving number 5 and key text
  // "SOURCE,3". The key text ends at the first blank. If no number can be read, nNumber stays 0
  // and fails the range check below.
  std::sscanf(pszValue, "%d=%127s", &nNumber, szKey);
  if (bContact ? (nNumber < 1 || nNumber > 64) : (nNumber < 1 || nNumber > 2)) {
    AddError(bContact ? "Contact Index Out of Range" : "Aux Index Out of Range");
    m_nResult = 0;
    return;
  }
  CString name;
  int nFirst = 0;
  int nSecond = 0;
  CNX_PanelKeyParser::SplitKeyText(szKey, name, nFirst, nSecond);
  ButtonFunctionTriple key;
  if (!m_parser.ParseKey(name, nFirst, nSecond, key)) {
    m_nResult = 0;
    return;
  }
  if (key.code == CNX_ButtonDefinition::kBreakaway) {
    CNXBitFlag levels;
    CNX_PanelKeyParser::ParseLevels(szKey, levels);
    // The mask of levels comes from the whole key text and replaces the argument that ParseKey
    // set.
    key.arg1 = static_cast<int>(levels.Value());
  }
  // These two keys take their first argument from the user's preference, 10 when it is not set,
  // and not from the file.
  if (key.code == CNX_ButtonDefinition::kPanelStatus || key.code == CNX_ButtonDefinition::kChop)
    key.arg1 = GetEditorContext().GetPreferenceInt("StatusButnInterval", 10);
  if (!bContact) {
    m_panel.SetKey(0, nNumber - 1, key);
  } else if (nNumber <= 32) {
    // Contact 5 becomes key 4 of bank 2, and contact 40 becomes key 7 of bank 1.
    m_panel.SetKey(2, nNumber - 1, key);
  } else {
    m_panel.SetKey(1, nNumber - 33, key);
  }
}

BOOL CNX_GpiFileReader::ReadBlock() {
  m_nResult = 1;
  m_nBlockId = -1;
  m_bEndOfBlock = FALSE;
  // Messages of blocks passed over on the way are thrown away here, so only those of the last
  // block read remain.
  if (m_pErrors != nullptr) m_pErrors->RemoveAll();
  CString line;
  for (;;) {
    if (!ReadLine(line)) {
      m_context = kFileContext;
      AddError("BeginGPI keyword not Found!");
      m_nResult = 0;
      return FALSE;
    }
    // The whole line must equal the keyword; unlike the keywords inside a block, it may not have
    // blanks around it.
    if (line == "BEGINGPI") break;
  }
  // Clears what a block of another panel left behind.
  m_panel.Reset();
  m_panel.SetLevelCount(8);
  m_panel.SetLongKeyRecords(TRUE);
  while (!m_bEndOfBlock && ReadLine(line)) {
    SetLineContext(line);
    // The scanner's cursor is the program's: each line is scanned through
    // before the next one is set.
    SetScanText(line);
    if (MatchKeyword("PANELID")) {
      // An unreadable ID becomes -1 again, even if an earlier line of the block had set one.
      if (std::sscanf(GetScanPosition(), "=%d", &m_nBlockId) != 1) m_nBlockId = -1;
    } else if (MatchKeyword("PANELNAME")) {
      const char* pszName = GetScanPosition();
      // Steps over the "=" after the keyword. The name keeps its blanks but is in upper case, as
      // ReadLine made it.
      if (*pszName != 0) ++pszName;
      if (std::strlen(pszName) > kMaxName) {
        AddError("Panel Name Too Long");
        m_nResult = 0;
      } else {
        m_panel.SetPanelName(pszName);
      }
    } else if (MatchKeyword("VALIDLEVELS")) {
      // Levels that are not given stay -1 and are skipped below, so "=0,1" sets just bits 0 and 1.
      int n[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
      std::sscanf(GetScanPosition(), "=%d,%d,%d,%d,%d,%d,%d,%d", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6],
                  &n[7]);
      CNXBitFlag levels;
      for (int level : n) {
        if (level >= 0 && level <= 15) levels.SetBit(level, 1);
      }
      m_panel.SetValidLevels(levels);
    } else if (MatchKeyword("CONTACT")) {
      ReadKeyLine(GetScanPosition(), TRUE);
    } else if (MatchKeyword("AUX")) {
      ReadKeyLine(GetScanPosition(), FALSE);
    } else if (MatchKeyword("ENDGPI")) {
      m_bEndOfBlock = TRUE;
    }
  }
  return TRUE;
}

int CNX_GpiFileReader::ReadPanel() {
  CreateFromTemplate(m_path);
  m_pFile = m_path.IsEmpty() ? nullptr : OpenRegularStream(m_path, "rb");
  if (m_pFile == nullptr) {
    if (m_pErrors != nullptr) {
      CString message;
      message.Format("The GPI file %s was not found!", static_cast<const char*>(m_path));
      GetEditorContext().ReportMessage(message, CNX_EditorContext::kError);
    }
    return 0;
  }
  for (;;) {
    if (!ReadBlock()) {
      // Replaces the message ReadBlock left about the missing keyword, as the end of the file here
      // means that no block had the panel's ID.
      if (m_pErrors != nullptr) m_pErrors->RemoveAll();
      m_context = kFileContext;
      AddError("Panel Definition not Found!");
      return 0;
    }
    // The first block with the ID ends the search, with or without errors; a later block with the
    // same ID is not read.
    if (m_nBlockId != m_nPanelId) continue;
    // The panel check concerns the block as a whole, so its messages must not carry the last line
    // read.
    m_parser.SetContext("");
    return m_parser.CheckPanel(m_panel) ? m_nResult : 0;
  }
}
