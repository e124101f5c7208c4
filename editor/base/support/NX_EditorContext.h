// CNX_EditorContext: what the editor's stored model classes may ask of the
// open document and of the program around it, without knowing either.
//
// Model classes (devices, panels, cards, the logical database helpers) load,
// store, check and compute; a few of them need a name, a count, a
// preference or a yes/no answer from the editor while they do. They ask the
// context installed for the running program:
//
//   const CNX_EditorContext& ctx = GetEditorContext();
//   if (ctx.AreLogicalCountsKnown()) TrimToDatabase(ctx.GetSourceCount(), ...);
//
// The document installs itself (SetEditorContext) once it is open. Until
// then, and in programs and tests that have no document, the null context
// answers: counts 0 and not known, empty names, no levels, the defaults
// given for preferences, "No" to every question, and messages dropped.
// Tests install a CNX_EditorContextFixture (NX_EditorContextFixture.h) with
// the values they need, for the life of a CNX_EditorContextScope.
//
// Model classes never show a window: every question and message goes
// through the context, and its answer is the only thing they act on.
//
// Numbering: sources, destinations, categories and indexes are numbers of
// the logical database (0-based); levels are 0-15 (bit n of the level mask
// is level n). A name getter returns FALSE, with an empty name, for a
// number the database does not hold.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNXBitFlag;
class CNX_CommandList;              // the document's command strings (editor/model/panels)
class CValidParametricInformation;  // the definitions read from "ParametricInfo.xml"
class CNX_DownloadNameManager;      // the names of a panel download run (editor/model/panels)

class CNX_EditorContext {
 public:
  // Kinds of message for ReportMessage.
  enum MessageKind { kInformation = 0, kWarning = 1, kError = 2 };

  virtual ~CNX_EditorContext() = default;

  // ---- logical database counts
  // TRUE once the logical database has been read from the engine; before
  // that the counts below are 0 and mean nothing (panel loads keep their
  // keys as stored then).
  virtual BOOL AreLogicalCountsKnown() const = 0;
  virtual int GetSourceCount() const = 0;
  virtual int GetDestinationCount() const = 0;

  // ---- names and icons of the logical database
  virtual BOOL GetSourceName(int nSource, CString& strName) const = 0;
  virtual BOOL GetDestinationName(int nDestination, CString& strName) const = 0;
  // The position of the source's (destination's) icon in the database's
  // icon list; -1 when it has none or the number is not held.
  virtual int GetSourceIconIndex(int nSource) const = 0;
  virtual int GetDestinationIconIndex(int nDestination) const = 0;
  // The database's icon list: how many icons it holds, and icon nIcon
  // drawn on white at its 32 x 32 size, 1024 colours row by row from the
  // top (FALSE, pixels left alone, for a number it does not hold).
  virtual int GetIconCount() const { return 0; }
  virtual BOOL GetIconPixels(int /*nIcon*/, std::vector<COLORREF>& /*pixels*/) const { return FALSE; }
  // Category and index names by their number in the router image's lists.
  virtual BOOL GetCategoryName(int nCategory, CString& strName) const = 0;
  virtual BOOL GetIndexName(int nIndex, CString& strName) const = 0;
  // The sizes of the category and index name tables (numbers below them
  // may still have no name). A context that does not know them answers 0.
  virtual int GetCategoryCount() const { return 0; }
  virtual int GetIndexCount() const { return 0; }
  // The number of the index name (compared with case), added to the table
  // when it is missing; -1 when it cannot be added. This default only
  // finds names already in the table, as every context does while a
  // CNX_IndexNameAdditionsHeld lives.
  virtual int AddIndexName(LPCTSTR lpszName);

  // ---- levels
  // The number of levels the database uses (1-16).
  virtual int GetLevelCount() const = 0;
  // Bit n set while level n is enabled.
  virtual DWORD GetLevelEnables() const = 0;
  virtual BOOL GetLevelName(int nLevel, CString& strName) const = 0;
  // The colour the editor shows the level in; black for an unknown level.
  virtual COLORREF GetLevelColor(int nLevel) const = 0;

  // ---- physical numbers and valid levels of the logical database
  // The physical input (output) of a logical source (destination) on a
  // level; -2 when the number is not held. This default holds none.
  virtual int GetPhysicalSource(int nLevel, int nSource) const;
  virtual int GetPhysicalDestination(int nLevel, int nDestination) const;
  // The levels the source (destination) is valid on, ANDed with the level
  // enables; FALSE with the mask cleared when the number is not held.
  virtual BOOL GetSourceValidLevels(int nSource, CNXBitFlag& levels) const;
  virtual BOOL GetDestinationValidLevels(int nDestination, CNXBitFlag& levels) const;

  // The logical destination that uses a physical output on a level; -1
  // when none does. This default searches GetPhysicalDestination.
  virtual int GetLogicalDestination(int nLevel, int nPhysical) const;

  // The physical sources of a level; 0 when not known.
  virtual int GetPhysicalSourceCount(int /*nLevel*/) const { return 0; }
  // The status name of a physical source on a level; empty when it has none.
  virtual CString GetStatusName(int /*nLevel*/, int /*nPhysical*/) const { return CString(); }

  // ---- local salvos, in list order
  virtual int GetLocalSalvoCount() const = 0;
  // The engine's salvo ID and the name of the salvo at list position nPos.
  virtual BOOL GetLocalSalvo(int nPos, int& nSalvoID, CString& strName) const = 0;
  // The name of the first salvo in list order whose ID is nSalvoID.
  BOOL FindLocalSalvoName(int nSalvoID, CString& strName) const;
  // The number of crosspoint entries of the salvo at list position nPos
  // (what a panel stores for it); 0 for a position not held. A context that
  // does not know them answers 0.
  virtual int GetLocalSalvoEntryCount(int /*nPos*/) const { return 0; }
  // The crosspoint entries of the salvo at list position nPos: the level
  // flags, the physical destination and the physical source of each. This
  // default holds none.
  virtual BOOL GetLocalSalvoEntry(int nPos, int nEntry, DWORD& dwLevels, int& nPhysicalDestination,
                                  int& nPhysicalSource) const;

  // ---- documents the model reads but does not own
  // The document's command list; nullptr when there is none.
  virtual const CNX_CommandList* GetCommandList() const = 0;
  // The valid parametric definitions; nullptr when none were read.
  virtual const CValidParametricInformation* GetValidParametrics() const = 0;

  // The names every panel download of a run numbers its names with;
  // nullptr when there are none.
  virtual CNX_DownloadNameManager* GetPanelDownloadNames() const { return nullptr; }

  // ---- preferences and profile values, by their key
  // ("PanelAlphaScrollView", "MorvessaFileSysPrefix", "UseDownloadTimeStamp", ...)
  virtual int GetPreferenceInt(LPCTSTR lpszKey, int nDefault) const = 0;
  virtual CString GetPreferenceString(LPCTSTR lpszKey, LPCTSTR lpszDefault) const = 0;

  // The connection kind the device command channels of a download or a
  // poll are given (0: the local wait settings; 1 to 3 the remote ones).
  virtual int GetDeviceInterfaceMode() const { return 0; }

  // ---- places and this computer
  // The open database's name (its file title, no folder or extension);
  // empty when none is open.
  virtual CString GetDatabaseName() const = 0;
  // The configuration name the workstation software gave the editor when it
  // started it with a workstation operation; empty otherwise.
  virtual CString GetWorkstationConfigName() const { return CString(); }
  // The folder the editor's program files are in (no trailing separator).
  virtual CString GetProgramFolder() const = 0;
  // The open database's full path, with its extension; empty when none is
  // open. Files that belong to the database are written beside it.
  virtual CString GetDatabasePath() const { return CString(); }
  // The boot timing values the editor read at start (section "BootTiming":
  // 0 "RestoreDelay", 1 "CombinerDelay", 2 "PrimaryDelay", 3
  // "ThreadRestoreDelay"); -1 when absent.
  virtual int GetBootTiming(int /*nWhich*/) const { return -1; }
  // This computer's host name and its first address (IPv4, first octet in
  // the lowest byte; 0 when the name does not resolve).
  virtual CString GetHostName() const = 0;
  virtual DWORD GetHostAddress() const = 0;

  // ---- the router service's defined data (the document's copy)
  // The service's id of the entry of a defined-data list (12 device types,
  // 13 device categories, ...) whose name has the same bytes; FALSE when the
  // list has none (or nothing was loaded).
  virtual BOOL FindDefinedDataId(int /*nList*/, LPCTSTR /*lpszName*/, int& /*nId*/) const { return FALSE; }

  // ---- the user
  // Asks a yes/no question; TRUE for yes.
  virtual BOOL AskYesNo(LPCTSTR lpszText, LPCTSTR lpszCaption) = 0;
  // Asks with OK and Cancel; TRUE for OK.
  virtual BOOL AskOkCancel(LPCTSTR lpszText, LPCTSTR lpszCaption) = 0;
  // Tells the user something (or logs it where no one watches).
  virtual void ReportMessage(LPCTSTR lpszText, MessageKind nKind) = 0;
  // Asks whether a frame edit that removes the tie lines listed may go on
  // (the "Tieline Change" warning); TRUE to go on. This default asks
  // AskYesNo with the lines, each ended by "\r\n", caption "Tieline Change".
  virtual BOOL AskTieLineChange(const std::vector<CString>& lines);
  // The database's tie lines changed (they are saved with it). This
  // default does nothing.
  virtual void NoteTieLinesChanged() {}
};

// While one of these lives on a thread, AddIndexName there only finds names
// already in the table: a device made as the copy of another starts with its
// model's default keys, and their index names must not reach the database
// before the copy's own keys replace them.
class CNX_IndexNameAdditionsHeld {
 public:
  CNX_IndexNameAdditionsHeld();
  ~CNX_IndexNameAdditionsHeld();
  CNX_IndexNameAdditionsHeld(const CNX_IndexNameAdditionsHeld&) = delete;
  CNX_IndexNameAdditionsHeld& operator=(const CNX_IndexNameAdditionsHeld&) = delete;
  static BOOL IsHeld();
};

// The context that answers when none is installed: nothing known, nothing
// named, preferences at their defaults, "No" (or "Cancel") to questions,
// messages dropped.
class CNX_NullEditorContext : public CNX_EditorContext {
 public:
  BOOL AreLogicalCountsKnown() const override { return FALSE; }
  int GetSourceCount() const override { return 0; }
  int GetDestinationCount() const override { return 0; }
  BOOL GetSourceName(int, CString& strName) const override;
  BOOL GetDestinationName(int, CString& strName) const override;
  int GetSourceIconIndex(int) const override { return -1; }
  int GetDestinationIconIndex(int) const override { return -1; }
  BOOL GetCategoryName(int, CString& strName) const override;
  BOOL GetIndexName(int, CString& strName) const override;
  int GetLevelCount() const override { return 0; }
  DWORD GetLevelEnables() const override { return 0; }
  BOOL GetLevelName(int, CString& strName) const override;
  COLORREF GetLevelColor(int) const override { return 0; }
  int GetLocalSalvoCount() const override { return 0; }
  BOOL GetLocalSalvo(int, int& nSalvoID, CString& strName) const override;
  const CNX_CommandList* GetCommandList() const override { return nullptr; }
  const CValidParametricInformation* GetValidParametrics() const override { return nullptr; }
  int GetPreferenceInt(LPCTSTR, int nDefault) const override { return nDefault; }
  CString GetPreferenceString(LPCTSTR, LPCTSTR lpszDefault) const override;
  CString GetDatabaseName() const override { return CString(); }
  CString GetProgramFolder() const override;
  CString GetHostName() const override { return CString(); }
  DWORD GetHostAddress() const override { return 0; }
  BOOL AskYesNo(LPCTSTR, LPCTSTR) override { return FALSE; }
  BOOL AskOkCancel(LPCTSTR, LPCTSTR) override { return FALSE; }
  void ReportMessage(LPCTSTR, MessageKind) override {}
};

// The context of the running program: the installed one, else the null one.
CNX_EditorContext& GetEditorContext();
// Installs pContext (nullptr: back to the null context); returns the one
// installed before. The installer keeps ownership.
CNX_EditorContext* SetEditorContext(CNX_EditorContext* pContext);

// Installs a context for the life of the scope and puts the previous one
// back at its end (tests, and the document while it is open).
class CNX_EditorContextScope {
 public:
  explicit CNX_EditorContextScope(CNX_EditorContext& context) : m_pPrevious(SetEditorContext(&context)) {}
  ~CNX_EditorContextScope() { SetEditorContext(m_pPrevious); }
  CNX_EditorContextScope(const CNX_EditorContextScope&) = delete;
  CNX_EditorContextScope& operator=(const CNX_EditorContextScope&) = delete;

 private:
  CNX_EditorContext* m_pPrevious;
};
