// CNX_UnknownPollResult: the poll result of an unknown device, a master-control device and every code without a kind of its own.
// It adds the one word of CNX_WordPollResult.
#pragma once

#include "editor/model/pollresults/NX_WordPollResult.h"

class CNX_UnknownPollResult : public CNX_WordPollResult {
  DECLARE_SERIAL(CNX_UnknownPollResult)
 public:
  CNX_UnknownPollResult() = default;
  CNX_UnknownPollResult(const CNX_UnknownPollResult& other) = default;
  ~CNX_UnknownPollResult() override = default;
};
