// CPindralPollResult: the poll result of a Pindral gateway (result kind 5):
// the gateway type the poll reported (-1 until a poll sets it).
//
// Stored record: the base poll-result record, then i32 type; the result
// writes no schema word of its own.
#pragma once

#include "editor/model/pollresults/NX_DevicePollResult.h"

class CPindralPollResult : public CNX_DevicePollResult {
  DECLARE_SERIAL(CPindralPollResult)
 public:
  CPindralPollResult();
  CPindralPollResult(const CPindralPollResult& other);
  ~CPindralPollResult() override;

  void Serialize(CArchive& ar) override;
  CNX_DevicePollResult& operator=(const CNX_DevicePollResult& other) override;
  BOOL operator==(const CNX_DevicePollResult& other) const override;

  // Stores and returns the type.
  int SetType(int nType) { return m_nType = nType; }
  int GetType() const { return m_nType; }

 private:
  int m_nType = -1;
};

// Makes CNX_DevicePollResult::CreateForKind(5) give a CPindralPollResult.
// Calling it again does nothing.
void RegisterPindralPollResultClass();
