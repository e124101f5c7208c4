// CNX_RulesDatabaseProvider: where the allowed-size lookup gets the rules
// database of a firmware version. The Altrivon rules factory is the real
// provider (it reads the catalogue of rules files) and installs itself for
// the program (SetRulesDatabaseProvider); tests give one built in memory.
// Until one is installed, readers that ask GetRulesDatabaseProvider get
// null and go without rules.
//
// LookupAllowedMatrixSize resolves a matrix a frame reports: in the rules
// for the firmware, the first type whose ID is the matrix type, in its size
// list the first size with the given inputs and outputs, in that size's
// stuffed-as list the first size with the given logical inputs and outputs.
// Found, the info holds the size codes and board counts of both sizes and a
// new copy of the type's signal list (the caller owns it); otherwise only
// bFound (0) is meaningful.
#pragma once

#include <memory>

class CNX_RouterRulesDatabase;
class CNX_AltrivonAllowedMatrixSignalList;

class CNX_RulesDatabaseProvider {
 public:
  virtual ~CNX_RulesDatabaseProvider() = default;
  // A new rules database for the firmware version (the caller owns it), or
  // null when no rules cover it or they cannot be read.
  virtual CNX_RouterRulesDatabase* LoadRulesDatabase(int nFirmwareVersion) = 0;
};

// The provider installed for the program; null when none is.
CNX_RulesDatabaseProvider* GetRulesDatabaseProvider();
// Installs the provider (not owned; nullptr: none) and returns the one
// installed before.
CNX_RulesDatabaseProvider* SetRulesDatabaseProvider(CNX_RulesDatabaseProvider* pProvider);

struct AllowedSizeInfo {
  int bFound = 0;
  std::unique_ptr<CNX_AltrivonAllowedMatrixSignalList> pSignalList;
  int nSizeCode = 0;
  int nLogicalSizeCode = 0;
  int nBoardCount = 0;
  int nInputBoardCount = 0;
  int nOutputBoardCount = 0;
  int nLogicalBoardCount = 0;
  int nLogicalInputBoardCount = 0;
  int nLogicalOutputBoardCount = 0;

  AllowedSizeInfo();
  ~AllowedSizeInfo();
};

void LookupAllowedMatrixSize(CNX_RulesDatabaseProvider& provider, int nFirmwareVersion, int nMatrixType,
                             int nInputs, int nOutputs, int nLogicalInputs, int nLogicalOutputs,
                             AllowedSizeInfo& info);
