// CScripLine: one line of the shell script the Stravel frame upgrade runs
// over telnet before it upgrades the frame's resource cards: the command,
// the text a good reply holds, and whether the session is closed and opened
// again (after the pause) before the next line.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CScripLine : public CObject {
  DECLARE_DYNAMIC(CScripLine)
 public:
  CScripLine() = default;
  CScripLine(LPCTSTR lpszCommand, LPCTSTR lpszExpected, int nPauseMs = 0, int bReconnect = 0)
      : m_strCommand(lpszCommand), m_strExpected(lpszExpected), m_nPauseMs(nPauseMs), m_bReconnect(bReconnect) {}
  ~CScripLine() override = default;

  const CString& GetCommand() const { return m_strCommand; }
  const CString& GetExpectedReply() const { return m_strExpected; }
  int GetPause() const { return m_nPauseMs; }
  int GetReconnect() const { return m_bReconnect; }
  // TRUE when the reply line holds the expected text.
  BOOL IsAnsweredBy(LPCTSTR lpszLine) const;

  // The pre-resource script: with redundant resource cards the frame's
  // parameter 18 is set to 1 and then 2 (each followed by a reconnect after
  // 30 s), the slot checked after each and the four detaches run twice (12
  // lines); with one card the four detaches alone.
  static void BuildPreResourceScript(BOOL bRedundantCards, std::vector<std::unique_ptr<CScripLine>>& lines);

 private:
  CString m_strCommand;
  CString m_strExpected;
  int m_nPauseMs = 0;
  int m_bReconnect = 0;
};
