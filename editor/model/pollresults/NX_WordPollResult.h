// CNX_WordPollResult: what the old-device, unknown-device and translator
// poll results share: one int the poll never sets, copied, compared and
// stored.
//
// Stored record: the base record, then w16 1 | w16 the word (read
// unsigned). Another schema word reads nothing more.
#pragma once

#include "editor/model/pollresults/NX_DevicePollResult.h"

class CNX_WordPollResult : public CNX_DevicePollResult {
  DECLARE_SERIAL(CNX_WordPollResult)
 public:
  static constexpr WORD kOwnSchema = 1;

  CNX_WordPollResult();
  CNX_WordPollResult(const CNX_WordPollResult& other);
  ~CNX_WordPollResult() override;

  void Serialize(CArchive& ar) override;
  CNX_DevicePollResult& operator=(const CNX_DevicePollResult& other) override;
  BOOL operator==(const CNX_DevicePollResult& other) const override;

  int GetWord() const { return m_nWord; }
  void SetWord(int n) { m_nWord = n; }

 private:
  int m_nWord = 0;
};
