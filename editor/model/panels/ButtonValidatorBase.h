// CButtonValidatorBase: what the key checks of the ABA panels and of the
// other hardware panels share: the caller's error list (none: the rules
// decide the result, no records are made), the logical database's counts
// read once when the check is made, the tests of a key's targets against
// the database, and the reporting of every key of a function.
#pragma once

#include "editor/model/xylcd/LCDKeySource.h"

class CNX_ErrorList;

class CButtonValidatorBase {
 public:
  CButtonValidatorBase();
  virtual ~CButtonValidatorBase();
  CButtonValidatorBase(const CButtonValidatorBase&) = delete;
  CButtonValidatorBase& operator=(const CButtonValidatorBase&) = delete;

  // The list the records go to; null for none.
  void SetErrorList(CNX_ErrorList* pErrors) { m_pErrors = pErrors; }
  CNX_ErrorList* GetErrorList() const { return m_pErrors; }

  // 0 <= n < the database's source (destination) count.
  BOOL IsValidSource(int n) const { return n >= 0 && n < m_nSources; }
  BOOL IsValidDestination(int n) const { return n >= 0 && n < m_nDestinations; }
  // Whether some local salvo of the document has the ID.
  static BOOL IsLocalSalvo(int nSalvoID);
  // 0 <= n < the number of the document's command strings.
  static BOOL IsCommandString(int n);

  // The destination keys the last check counted.
  int GetDestinationKeyCount() const { return m_nDestinationKeys; }

 protected:
  // Appends one record of the kind for the key (group or bank, number or
  // index); nothing without a list.
  virtual void AddRecord(int nKind, int nGroup, int nNumber) = 0;
  // The next key with the code from (group, number) on, in group order and
  // then key order; FALSE when there is none.
  virtual BOOL FindNextKey(int nCode, int nStartGroup, int nStartNumber, int& nGroup, int& nNumber) const = 0;
  // One record of the kind for every key with the code; nothing is searched
  // without a list.
  void ReportEach(int nCode, int nKind);
  // The checks of a key's targets that every panel shares: source kinds
  // (1, 17, 19) kind 12, Destination kind 13, crosspoint kinds (3, 18, 20)
  // kind 13 then 12, Salvo kind 14, Command String without a record. -1 for
  // a code that names no target, else whether the key passes.
  int CheckKeyTargets(int nGroup, int nNumber, const ButtonFunctionTriple& key);

  CNX_ErrorList* m_pErrors = nullptr;
  int m_nSources = 0;
  int m_nDestinations = 0;
  int m_nDestinationKeys = 0;
};
