// CNX_AltrivonRulesDatabaseRev1: the rules database a rules file is read
// into (the only revision). Its placement rule refuses multi-rate digital
// members altogether, and more than two output boards with fewer than two
// logical output boards for every type.
#pragma once

#include "editor/model/families/altrivon/devices/NX_AltrivonRulesDatabase.h"

class CNX_AltrivonRulesDatabaseRev1 : public CNX_AltrivonRulesDatabase {
 public:
  CNX_AltrivonRulesDatabaseRev1() = default;
  CNX_AltrivonRulesDatabaseRev1(const CNX_AltrivonRulesDatabaseRev1& other) : CNX_AltrivonRulesDatabase(other) {}

  bool IsCombinerPlacementAllowed(const CNX_RouterFrame& frame, int nMatrixType, int nFirstSlot, int nOutputBoards,
                                  int nLogicalOutputBoards, int nStereo) const;

 protected:
  bool PlacementAllowed(const CNX_RouterFrame& frame, int nMatrixType, int nFirstSlot, int nOutputBoards,
                        int nLogicalOutputBoards, int nStereo) const override {
    return IsCombinerPlacementAllowed(frame, nMatrixType, nFirstSlot, nOutputBoards, nLogicalOutputBoards, nStereo);
  }
};
