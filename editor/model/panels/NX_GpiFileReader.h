// CNX_GpiFileReader: reads one panel's block of the GPI panel file into a
// physical panel. The file lies beside the database (its path with the
// extension ".gpi") and holds any number of blocks:
//
//   BEGINGPI
//   PanelID=5
//   PanelName=Studio 1
//   ValidLevels=0,1
//   Contact1=SOURCE,3          contacts 1-32: bank 2, 33-64: bank 1
//   Aux1=TAKE                  auxiliary keys 1-2: bank 0
//   EndGPI
//
// Lines are read up to 127 characters (the rest of a longer line is
// skipped) and in upper case; keywords start a line after blanks, their
// value follows at once; other lines are ignored. A missing file is first
// copied from the template "untitled.GPI" of the program's folder. Each
// problem of the panel's block becomes one line of the attached list: the
// line as read between tabs, then the message.
#pragma once

#include <cstdio>

#include "editor/model/panels/NX_PanelKeyParser.h"
#include "platform/core/String.h"

class CNX_CStringList;
class CNXPhysicalPanel;

class CNX_GpiFileReader {
 public:
  // The longest line read; the rest of a longer line is skipped.
  static constexpr int kMaxLine = 127;
  static constexpr int kMaxName = 15;

  CNX_GpiFileReader(CNXPhysicalPanel& panel, int nPanelId);
  ~CNX_GpiFileReader();
  CNX_GpiFileReader(const CNX_GpiFileReader&) = delete;
  CNX_GpiFileReader& operator=(const CNX_GpiFileReader&) = delete;

  // The list the error lines go to (the parser's too); null for none.
  void SetErrorList(CNX_CStringList* pErrors);
  const CString& GetFilePath() const { return m_path; }
  // The GPI file of the open database; the template's name.
  static CString GetGpiFilePath();
  static constexpr const char* kTemplateName = "untitled.GPI";

  // 1 when the panel's block was found, read without error and passes the
  // panel check; else 0.
  int ReadPanel();

 private:
  // Reads the next line (upper case, no line end); FALSE at the end.
  BOOL ReadLine(CString& line);
  // Reads the next block into the panel; its panel ID stays in m_nBlockId.
  // FALSE at the end of the file before a block started.
  BOOL ReadBlock();
  void ReadKeyLine(const char* pszValue, BOOL bContact);
  void AddError(const char* pszMessage);
  void SetLineContext(const CString& line);

  CNX_CStringList* m_pErrors = nullptr;
  CNXPhysicalPanel& m_panel;
  CString m_path;
  int m_nPanelId;
  int m_nBlockId = -1;
  BOOL m_bEndOfBlock = FALSE;
  CString m_context;
  int m_nResult = 1;
  CNX_PanelKeyParser m_parser;
  std::FILE* m_pFile = nullptr;
};
