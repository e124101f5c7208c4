// CNX_PanelKeyParser: turns the key texts of the hand-edited panel files
// (the wild panel file and the GPI panel file) into key triples and checks
// the keys of a finished panel. A key text names a function ("SOURCE",
// "CROSSPOINT", "TAKE" ...) and up to two numbers counted from 1; the
// triple gets them counted from 0, checked against the logical database,
// the local salvos and the command strings. Every problem becomes one line
// of the attached text list: the context the reader set, then the message.
// Mode 0 serves the wild files, mode 1 the GPI files (their check lines
// have one tab less).
#pragma once

#include "common/NXBitFlag.h"
#include "editor/model/xylcd/LCDKeySource.h"
#include "platform/core/String.h"

class CNX_CStringList;
class CNXPhysicalPanel;

class CNX_PanelKeyParser {
 public:
  enum { kWildMode = 0, kGpiMode = 1 };
  // The longest context kept.
  static constexpr int kMaxContext = 100;
  // Key positions of a panel: three banks of 32.
  static constexpr int kBanks = 3;
  static constexpr int kBankKeys = 32;

  CNX_PanelKeyParser();
  ~CNX_PanelKeyParser();
  CNX_PanelKeyParser(const CNX_PanelKeyParser&) = delete;
  CNX_PanelKeyParser& operator=(const CNX_PanelKeyParser&) = delete;

  void SetErrorList(CNX_CStringList* pErrors) { m_pErrors = pErrors; }
  CNX_CStringList* GetErrorList() const { return m_pErrors; }
  // Texts longer than 100 characters are cut.
  void SetContext(const char* pszContext);
  const CString& GetContext() const { return m_context; }
  void SetMode(int nMode) { m_nMode = nMode; }
  int GetMode() const { return m_nMode; }
  // Appends the context and the message to the list, when one is attached.
  void AddError(const char* pszMessage);

  // The code of a key function name (upper case, whole); FALSE when unknown.
  static BOOL LookupFunction(const char* pszName, int& nCode);
  // The panel model of a panel size word ("32X32P" ...); FALSE when unknown.
  static BOOL LookupPanelStyle(const char* pszWord, int& nModel);
  // The triple of a function name and its numbers (counted from 1); FALSE,
  // with its error line, when the name or a number is not acceptable.
  BOOL ParseKey(const char* pszName, int nFirst, int nSecond, ButtonFunctionTriple& key);
  // The levels listed after the name of a key text ("BREAKAWAY,0,2": levels
  // 0 and 2); numbers outside 0-15 are skipped.
  static BOOL ParseLevels(const char* pszText, CNXBitFlag& levels);
  // Splits a key text "NAME,first,second"; missing numbers are 0. FALSE
  // when no name could be read.
  static BOOL SplitKeyText(const char* pszText, CString& name, int& nFirst, int& nSecond);

  // The rules a finished panel must keep: a destination key for Lock,
  // Protect and Source keys, and at most one key of the single functions.
  BOOL CheckPanel(const CNXPhysicalPanel& panel);
  BOOL CheckKeys(const ButtonFunctionTriple (&keys)[kBanks][kBankKeys]);

 private:
  CNX_CStringList* m_pErrors = nullptr;
  CString m_context;
  int m_nMode = kWildMode;
  int m_nSources = 0;
  int m_nDestinations = 0;
};
