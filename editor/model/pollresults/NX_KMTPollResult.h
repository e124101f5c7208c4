// CNX_KMTPollResult: the poll result of a protocol translator or gateway (0x2F, 0x32, 0x3A-0x3F).
// It adds the one word of CNX_WordPollResult.
#pragma once

#include "editor/model/pollresults/NX_WordPollResult.h"

class CNX_KMTPollResult : public CNX_WordPollResult {
  DECLARE_SERIAL(CNX_KMTPollResult)
 public:
  CNX_KMTPollResult() = default;
  CNX_KMTPollResult(const CNX_KMTPollResult& other) = default;
  ~CNX_KMTPollResult() override = default;
};
