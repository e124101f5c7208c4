// CNX_OldPollResult: the poll result of the old Altrivon device (0x30).
// It adds the one word of CNX_WordPollResult.
#pragma once

#include "editor/model/pollresults/NX_WordPollResult.h"

class CNX_OldPollResult : public CNX_WordPollResult {
  DECLARE_SERIAL(CNX_OldPollResult)
 public:
  CNX_OldPollResult() = default;
  CNX_OldPollResult(const CNX_OldPollResult& other) = default;
  ~CNX_OldPollResult() override = default;
};
