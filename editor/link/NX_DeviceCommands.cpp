// The device query and settings commands of the device command channel:
// type and version queries, thread, panel and slot queries of the poll, the
// panel sweep, reboots, the caret query and the "J" commands of a device's
// FTP login, network settings, flags and file operations.
#include <cstdio>
#include <cstring>

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "engine/MandatedWaits.h"
#include "platform/core/Profile.h"
#include "platform/core/Trace.h"
#include "platform/win/MessageLoop.h"

namespace {

// The comparison stops at the end of the prefix, so a line shorter than the prefix fails at its
// own terminator. Callers then step over the tag by a fixed offset, which is why several of them
// test the length of the line first.
bool Begins(const char* line, const char* prefix) { return std::strncmp(line, prefix, std::strlen(prefix)) == 0; }

}  // namespace

// The wait that the queries here share. It takes queued lines one by one and hands each to take,
// which returns true to finish and may move the deadline through its second argument. The result
// is 1 when take finished, 0 when the deadline passed and -2 when m_bAbort ended the wait; the
// callers map these to their own codes.
template <class Take>
int CNX_DownloadableDeviceInterface::WaitForReplies(long& deadline, Take take) {
  m_bBusy = TRUE;
  m_nBurstResponseTime = -1;
  // From here, or from the last answer that moved the deadline, to the
  // deadline: the wait the protocol set, when it runs out.
  long lastAnswer = Clock();
  // Kept apart from lastAnswer, since the two measure different things at a timeout. With a start
  // at 1000, a deadline of 1500 and an answer at 1200 that moves the deadline to 1400,
  // AddMandatedWait gets 200 and NoteNoAnswer gets 400.
  const long start = lastAnswer;
  while (!m_bAbort) {
    // The answers to a broadcast query come in bursts, and a take re-arms
    // the deadline after each of them: the engine is asked for its
    // response time once a burst, not once a line (the value moves only
    // with the router's answer to a command; one sent meanwhile asks anew).
    if (m_replies.IsEmpty()) m_nBurstResponseTime = -1;
    WaitForLine(deadline);
    if (m_bAbort) break;
    char szLine[kMaxLineLength];
    // The queue is looked at before the clock. A line that is already there when the deadline
    // passes is still offered to take, and if take re-arms the deadline the wait goes on.
    if (TakeHead(szLine, sizeof(szLine))) {
      m_bTakingBurst = TRUE;
      const long before = deadline;
      const bool bDone = take(static_cast<const char*>(szLine), deadline);
      m_bTakingBurst = FALSE;
      if (bDone) {
        m_bBusy = FALSE;
        return 1;
      }
      // An answer that moved the deadline starts the rest of the wait anew.
      if (deadline != before) lastAnswer = Clock();
    }
    // Reached after a line that did not finish the wait as well as after an empty wake-up, so a
    // stream of unrelated lines can't hold the loop beyond the deadline.
    if (Clock() >= deadline) {
      m_bBusy = FALSE;
      AddMandatedWait(deadline - lastAnswer);
      // The user learns how long the editor waited in all.
      NoteNoAnswer(deadline - start);
      return 0;
    }
  }
  m_bBusy = FALSE;
  return -2;
}

// Sleeps until a reply is queued, the abort flag is set or the clock reaches until, while messages
// are still served. It takes nothing from the queue; the caller finds out which of the three
// happened.
void CNX_DownloadableDeviceInterface::WaitForLine(long until) {
  const long left = until - Clock();
  // A time already past counts as 0. Without that test a negative rest would turn into a huge
  // unsigned timeout.
  WaitServingMessages([this] { return m_bAbort || !m_replies.IsEmpty(); }, left > 0 ? static_cast<DWORD>(left) : 0,
                      WAIT_PUMP_ALL);
}

// WaitForReplies is a template defined in this source file, so code elsewhere can't instantiate
// it. This plain method gives such code the same wait, with the same 1, 0 and -2 results.
int CNX_DownloadableDeviceInterface::WaitForLines(long& deadline, const LineTaker& take) {
  return WaitForReplies(deadline, take);
}

// Copies the oldest line out before dropping it, because GetHead gives a different line
// afterwards. A line longer than the buffer is cut to nSize - 1 characters and stays terminated.
// False means that the queue was empty and pszLine was not touched.
bool CNX_DownloadableDeviceInterface::TakeHead(char* pszLine, size_t nSize) {
  if (m_replies.IsEmpty()) return false;
  std::snprintf(pszLine, nSize, "%s", static_cast<LPCTSTR>(m_replies.GetHead()));
  m_replies.DropFirst();
  return true;
}

// Starts a query. The queue is emptied before the send and not after it, so leftovers of an
// earlier query can't pass for answers while early answers to this one are kept. On success
// m_bBusy stays set until the wait that follows clears it; a negative result means that no wait
// should follow, and the flag is taken back here.
int CNX_DownloadableDeviceInterface::SendAndClear(LPCTSTR lpszCommand) {
  m_replies.Clear();
  // The query is under way from its send on: the first answers can come
  // while the line is still going out, and the wait that follows takes them.
  m_bBusy = TRUE;
  const int nResult = SendCommand(lpszCommand);
  if (nResult < 0) m_bBusy = FALSE;
  return nResult;
}

// The pause in milliseconds before the sweep sends to nNextAddress. Before address 64, and after
// the last query when the argument is 128, it is 50; for 1 to 63 and 65 to 127 it is 10.
DWORD CNX_DownloadableDeviceInterface::PanelSweepInterval(int nNextAddress) {
  return nNextAddress % 64 == 0 ? 50 : 10;
}

// ---- device types

int CNX_DownloadableDeviceInterface::QueryDeviceTypes(int nAddress, int nFamily, int nExpectedType,
                                                      int& nPollStatus) {
  char szCommand[64];
  // Both ends of the range are the same address, so address 0x1F is asked with "I?T,B:1F,E:1F".
  std::snprintf(szCommand, sizeof(szCommand), "I?T,B:%X,E:%X", nAddress, nAddress);
  const int nSent = SendAndClear(szCommand);
  if (nSent < 0) return nSent;
  long deadline = GetMaxWaitDeadline(1);
  // The callback never finishes the wait: a second answer from the same address changes the
  // status, so the query listens until the line has been quiet for the reply gap. The wait
  // therefore ends with 0 or -2.
  const int nWait = WaitForReplies(deadline, [&](const char* line, long& dl) {
    if (!Begins(line, "I!")) return false;
    // Every answer taken, whoever sent it, shortens the wait to the gap.
    dl = GetReplyDeadline(1);
    int nCode = 0;
    if (std::strlen(line) < 4 || !ParseTypeReply(line + 4, nAddress, nFamily, nCode)) return false;
    // The status carries over from what the caller passed in. Starting from 0, one answer of the
    // expected type gives 2 and a second one gives 5; one answer of another type gives 7 and a
    // second one 5.
    if (nCode == nExpectedType) {
      if (nPollStatus == 0 || nPollStatus == 1)
        nPollStatus = 2;
      else if (nPollStatus == 2 || nPollStatus == 5)
        nPollStatus = 5;
    } else {
      if (nPollStatus == 0 || nPollStatus == 1)
        nPollStatus = 7;
      else if (nPollStatus == 7 || nPollStatus == 2 || nPollStatus == 5)
        nPollStatus = 5;
    }
    return false;
  });
  if (nWait == -2) return -2;
  // Nothing usable came for a device that had no status yet. A status other than 0 from an earlier
  // query is left as it was.
  if (nPollStatus == 0) nPollStatus = 1;
  return nSent;
}

// Broadcasts the type query and passes each readable announcement to the sink. The result 1 says
// that the query ran to its end, not that a device answered; 0 stands for a failed send or an
// abort.
int CNX_DownloadableDeviceInterface::QueryAllDeviceTypes(CNX_DevicePollSink* pPoll) {
  if (SendAndClear("I?T") < 0) return 0;
  // Two limits work together: each answer moves the deadline on by the reply gap, but never beyond
  // overall. If overall is 5000 and an answer would set 5200, the wait still ends at 5000, so
  // steady traffic can't prolong the poll without end.
  const long overall = GetMaxWaitDeadline(1);
  long deadline = GetReplyDeadline(1);
  if (deadline > overall) deadline = overall;
  const int nWait = WaitForReplies(deadline, [&](const char* line, long& dl) {
    // "I!T" alone has three characters, and line + 4 would then point past its terminator. The
    // length test has to come before the parse.
    if (!Begins(line, "I!T") || std::strlen(line) < 4) return false;
    DeviceTypeAnnouncement a;
    if (ParseTypeAnnouncement(line + 4, a) && pPoll) pPoll->OnTypeAnnouncement(a);
    // Re-armed even when the announcement could not be read, since the line still shows that
    // answers are coming in.
    dl = GetReplyDeadline(1);
    if (dl > overall) dl = overall;
    return false;
  });
  return nWait == -2 ? 0 : 1;
}

// ---- threads

int CNX_DownloadableDeviceInterface::QueryThread(int nDeviceId, CNX_DevicePollSink* pPoll) {
  char szCommand[64];
  std::snprintf(szCommand, sizeof(szCommand), "T,%X,%X,%X,?,", m_nEditorAddress, nDeviceId, 0);
  if (SendAndClear(szCommand) < 0) return 0;
  const long overall = GetMaxWaitDeadline(1);
  long deadline = GetReplyDeadline(1);
  if (deadline > overall) deadline = overall;
  const int nWait = WaitForReplies(deadline, [&](const char* line, long&) {
    if (line[0] != 'T' || std::strlen(line) < 2) return false;
    int nId = 0;
    const char* pValues = nullptr;
    if (!ParseThreadReplyHeader(line + 2, m_nEditorAddress, nId, &pValues)) return false;
    FrameThreadReply reply;
    reply.deviceId = nId;
    // The sink sees a reply only after the header and all five values were read, so it never gets
    // a half-filled record.
    if (!ParseThreadReplyValues(pValues, reply)) return false;
    if (pPoll) pPoll->OnFrameReply(reply);
    // An answer from the one device asked for ends the wait. With 0xFFFF nobody knows how many
    // will answer, so the wait runs to the deadline.
    return nDeviceId != 0xFFFF && nId == nDeviceId;
  });
  return nWait == -2 ? 0 : 1;
}

// ---- panels

void CNX_DownloadableDeviceInterface::RecordPanelAnswer(const PanelAnswer& answer, CNX_DevicePollSink* pPoll) {
  m_nPanelAnswerMode = answer.mode;
  m_nPanelFirmware = answer.firmware;
  m_nPanelTypeHigh = answer.typeHigh;
  if (pPoll) pPoll->OnPanelReply(answer);
}

// Finishes on the answer whose panel ID is nAddress and skips those of other panels. It neither
// calls a sink nor changes the members that RecordPanelAnswer keeps. nFirmware is 0 after each
// failure.
bool CNX_DownloadableDeviceInterface::QueryPanel(int nAddress, int& nFirmware) {
  nFirmware = 0;
  char szCommand[32];
  std::snprintf(szCommand, sizeof(szCommand), "M?%X,?,", nAddress);
  // A download that stops here names the step in its report.
  if (SendAndClear(szCommand) < 0) {
    SetFailedStep("the panel query");
    return false;
  }
  long deadline = GetMaxWaitDeadline(1);
  int nFound = 0;
  const int nWait = WaitForReplies(deadline, [&](const char* line, long&) {
    PanelAnswer a;
    if (!Begins(line, "MI") || !ParsePanelReply(line + 2, a) || a.panelId != nAddress) return false;
    nFound = a.firmware;
    return true;
  });
  // Covers the timeout and the abort alike; both leave the same failed step.
  if (nWait != 1) {
    SetFailedStep("the panel's answer to the panel query");
    return false;
  }
  nFirmware = nFound;
  return true;
}

int CNX_DownloadableDeviceInterface::QueryPanelInfo(int nAddress, CNX_DevicePollSink* pPoll) {
  char szCommand[32];
  std::snprintf(szCommand, sizeof(szCommand), "M?%X,?,", nAddress);
  if (SendAndClear(szCommand) < 0) return 0;
  long deadline = GetMaxWaitDeadline(1);
  int nAnswers = 0;
  const int nWait = WaitForReplies(deadline, [&](const char* line, long& dl) {
    PanelAnswer a;
    if (!Begins(line, "MI") || !ParsePanelReply(line + 2, a)) return false;
    // Recorded before the address is compared, so a panel other than the one asked for also
    // reaches the sink. Such an answer also shortens the wait to the reply gap.
    RecordPanelAnswer(a, pPoll);
    ++nAnswers;
    if (nAddress != 0xFFFF && a.panelId == nAddress) return true;
    dl = GetReplyDeadline(1);
    return false;
  });
  if (nWait == 1) return 1;
  if (nWait == -2) return 0;
  // After a timeout a broadcast counts as answered if at least one panel spoke. For a single
  // address it is a failure even if other panels answered, because the right one would have ended
  // the wait with 1.
  return nAddress == 0xFFFF && nAnswers > 0 ? 1 : 0;
}

int CNX_DownloadableDeviceInterface::QueryAllPanels(CNX_DevicePollSink* pPoll) {
  char szCommand[32];
  std::snprintf(szCommand, sizeof(szCommand), "M?%X,?,", 0xFFFF);
  if (SendAndClear(szCommand) < 0) return 0;
  const long overall = GetMaxWaitDeadline(1);
  long deadline = GetReplyDeadline(1);
  if (deadline > overall) deadline = overall;
  const int nWait = WaitForReplies(deadline, [&](const char* line, long& dl) {
    PanelAnswer a;
    if (!Begins(line, "MI") || !ParsePanelReply(line + 2, a)) return false;
    // Panels 0 to 127 are left out here, as PollPanels asks for each of them by address
    // afterwards. Their answers still re-arm the deadline below.
    if (a.panelId >= 128) RecordPanelAnswer(a, pPoll);
    dl = GetReplyDeadline(1);
    if (dl > overall) dl = overall;
    return false;
  });
  return nWait == -2 ? 0 : 1;
}

// Polls in two passes: the broadcast of QueryAllPanels for IDs from 128 up, then a paced sweep
// through addresses 0 to 127. The sweep takes answers between its sends instead of waiting for
// each one, so it has its own loop in place of WaitForReplies.
int CNX_DownloadableDeviceInterface::PollPanels(CNX_DevicePollSink* pPoll) {
  if (!QueryAllPanels(pPoll)) return 0;
  long deadline = GetMaxWaitDeadline(1);
  // Late answers to the broadcast are dropped, so they are not counted as answers of the sweep.
  m_replies.Clear();
  int nNext = 0;
  long nextSend = Clock();
  int nAnswers = 0;
  bool bSwept = false;
  // The sweep's pauses between its queries and the quiet time after its
  // last answer are the waits it must keep.
  long paced = 0, lastMoved = 0;
  m_bBusy = TRUE;
  while (!m_bAbort) {
    if (nNext < 128 && Clock() >= nextSend) {
      char szCommand[32];
      std::snprintf(szCommand, sizeof(szCommand), "M?%X,?,", nNext);
      if (SendCommand(szCommand) < 0) {
        m_bBusy = FALSE;
        return 0;
      }
      ++nNext;
      // nNext is already the following address at this point. After the query to address 63 it is
      // 64 and the pause is 50; after address 10 it is 11 and the pause is 10.
      nextSend = Clock() + static_cast<long>(PanelSweepInterval(nNext));
      // Sums the pauses between two queries and leaves out the one after the last. Over the whole
      // sweep that is 126 pauses of 10 and one of 50, or 1310 milliseconds.
      if (nNext < 128) paced += static_cast<long>(PanelSweepInterval(nNext));
      // The last query is out, and from here the reply gap decides the end. Until then no deadline
      // is tested, so a slow sweep is not cut short.
      if (nNext == 128) {
        bSwept = true;
        deadline = GetReplyDeadline(1);
        lastMoved = Clock();
      }
    }
    // Wakes for a reply, for the next send of the sweep, or at the end.
    WaitForLine(nNext < 128 ? nextSend : deadline);
    if (m_bAbort) break;
    char szLine[kMaxLineLength];
    if (TakeHead(szLine, sizeof(szLine))) {
      PanelAnswer a;
      if (Begins(szLine, "MI") && ParsePanelReply(szLine + 2, a)) {
        RecordPanelAnswer(a, pPoll);
        ++nAnswers;
        // Answers during the sweep leave the deadline alone; after it each readable one starts a
        // new gap.
        if (bSwept) {
          deadline = GetReplyDeadline(1);
          lastMoved = Clock();
        }
      }
    }
    if (nNext >= 128 && Clock() >= deadline) {
      AddMandatedWait(paced + deadline - lastMoved);
      break;
    }
  }
  m_bBusy = FALSE;
  if (m_bAbort) return 0;
  // Counts the answers taken in the sweep, not those that QueryAllPanels passed on.
  return nAnswers > 0 ? 1 : 0;
}

// ---- frame slots

int CNX_DownloadableDeviceInterface::QueryFrameSlotsImpl(CNX_DevicePollSink* pPoll, bool bOnlyWithoutFrame) {
  m_replies.Clear();
  for (int nSlot = 0; nSlot < 16; ++nSlot) {
    char szCommand[16];
    std::snprintf(szCommand, sizeof(szCommand), "F?%X", nSlot);
    if (SendCommand(szCommand) < 0) return 0;
  }
  const long overall = GetMaxWaitDeadline(1);
  long deadline = GetReplyDeadline(1);
  if (deadline > overall) deadline = overall;
  const int nWait = WaitForReplies(deadline, [&](const char* line, long& dl) {
    if (!Begins(line, "F:")) return false;
    FrameSlotRecord r;
    // An empty slot gives 0 and a malformed reply -1. Neither reaches the sink nor re-arms the
    // deadline.
    if (ParseSlotReply(line, r) != 1) return false;
    dl = GetReplyDeadline(1);
    if (dl > overall) dl = overall;
    // B - D is the first input, A - C the first output: A + 1 and B + 1
    // are the last output and input plus one.
    const int nA = r.firstOutput + r.outputs - 1, nB = r.firstInput + r.inputs - 1;
    // A slot with just one input and one output is passed over. For the range, it is enough that
    // one of the two sides fits.
    const bool bSized = r.inputs > 1 || r.outputs > 1;
    const bool bInRange = nA + 1 <= 0x3FFF || nB + 1 <= 0x3FFF;
    if (!bSized || !bInRange) return false;
    if (bOnlyWithoutFrame && r.frame >= 0) return false;
    if (pPoll) pPoll->OnFrameDefinition(r);
    return false;
  });
  return nWait == -2 ? 0 : 1;
}

int CNX_DownloadableDeviceInterface::QueryFrameSlots(CNX_DevicePollSink* pPoll) {
  return QueryFrameSlotsImpl(pPoll, false);
}

int CNX_DownloadableDeviceInterface::QueryFrameSlotsAlt(CNX_DevicePollSink* pPoll) {
  return QueryFrameSlotsImpl(pPoll, true);
}

// ---- versions

int CNX_DownloadableDeviceInterface::QueryDeviceVersions(int nAddress, int nFamily, int& nFirstVersion,
                                                         int& nSecondVersion) {
  char szCommand[64];
  std::snprintf(szCommand, sizeof(szCommand), "I?V,B:%X,E:%X", nAddress, nAddress);
  const int nSent = SendAndClear(szCommand);
  if (nSent < 0) return nSent;
  long deadline = GetMaxWaitDeadline(1);
  // The device's own answer that could not be read: what the user is told
  // it answered, rather than that it said nothing.
  char szOwn[32];
  std::snprintf(szOwn, sizeof(szOwn), "I!V,%X,", nAddress);
  CString unfit;
  const int nWait = WaitForReplies(deadline, [&](const char* line, long& dl) {
    if (!Begins(line, "I!") || std::strlen(line) < 4) return false;
    // Moved for "I!" lines of other devices too, so the full wait applies only until the first
    // such line arrives.
    dl = GetReplyDeadline(1);
    if (ParseVersionReply(line + 4, nAddress, nFamily, nFirstVersion, nSecondVersion)) return true;
    if (Begins(line, szOwn)) unfit = line;
    return false;
  });
  if (nWait == 1) return nSent;
  // Not done after an abort, where the wait did not run its course. If several own answers were
  // unreadable, the last one is reported.
  if (nWait == 0 && !unfit.IsEmpty()) NoteAnswer(unfit);
  return nWait == -2 ? -2 : -6;
}

// ---- reboots and the caret

int CNX_DownloadableDeviceInterface::RebootList(int nLastId, const int* pIds, int nCount) {
  CFlagsScope flags(*this, 4);
  m_replies.Clear();
  char szCommand[64];
  for (int i = 0; pIds && i < nCount; ++i) {
    // The last device is skipped here so that it is not rebooted twice or too early. Only the low
    // 16 bits count, which makes -1 and 0xFFFF the same ID.
    if ((pIds[i] & 0xFFFF) == (nLastId & 0xFFFF)) continue;
    std::snprintf(szCommand, sizeof(szCommand), "J:%X,%X,?,0,3,AA", m_nEditorAddress, pIds[i]);
    const int nSent = SendCommand(szCommand);
    if (nSent < 0) return nSent;
  }
  // Both values mean that there is no separate last device.
  if (nLastId != -1 && nLastId != 0xFFFF) {
    std::snprintf(szCommand, sizeof(szCommand), "J:%X,%X,?,0,3,AA", m_nEditorAddress, nLastId);
    const int nSent = SendCommand(szCommand);
    if (nSent < 0) return nSent;
  }
  return 0;
}

int CNX_DownloadableDeviceInterface::RebootDevices(int nLastId, const int* pIds, int nCount) {
  return RebootList(nLastId, pIds, nCount);
}

int CNX_DownloadableDeviceInterface::RebootPanels(int nLastId, const int* pIds, int nCount) {
  return RebootList(nLastId, pIds, nCount);
}

int CNX_DownloadableDeviceInterface::SendCaret() { return SendCommand("^"); }

int CNX_DownloadableDeviceInterface::QueryCaretStatus(int& nFirst, int& nSecond) {
  // ParseCaretReply writes both values or neither, so after a failed query the caller still finds
  // -1 in both.
  nFirst = nSecond = -1;
  CFlagsScope flags(*this, 4);
  const int nSent = SendAndClear("^");
  if (nSent < 0) return nSent;
  long deadline = GetMaxWaitDeadline(1);
  const int nWait = WaitForReplies(deadline, [&](const char* line, long&) {
    return Begins(line, "J^") && ParseCaretReply(line + 2, nFirst, nSecond);
  });
  if (nWait == 1) return nSent;
  return nWait == -2 ? -2 : -6;
}

// ---- FTP login and flags

int CNX_DownloadableDeviceInterface::GetFtpLogin(int nId, char* pszUser, size_t nUserSize, char* pszPassword,
                                                 size_t nPasswordSize) {
  // A buffer of size 0 is treated like a null one, because even the terminator would not fit. The
  // other two are emptied before the send, so a failed query leaves empty texts and no old login.
  if (!nUserSize) pszUser = nullptr;
  if (!nPasswordSize) pszPassword = nullptr;
  if (pszUser) pszUser[0] = '\0';
  if (pszPassword) pszPassword[0] = '\0';
  char szCommand[64], szExpected[64];
  std::snprintf(szCommand, sizeof(szCommand), "J:%X,%X,?,%X", m_nEditorAddress, nId, 4);
  std::snprintf(szExpected, sizeof(szExpected), "J:%X,%X,!,%X,", m_nEditorAddress, nId, 4);
  const int nSent = SendAndClear(szCommand);
  if (nSent < 0) return nSent;
  long deadline = GetReplyDeadline(1);
  const int nWait = WaitForReplies(deadline, [&](const char* line, long&) {
    if (!Begins(line, "J:")) return false;
    const char* p = std::strstr(line, szExpected);
    if (!p) return false;
    // Full-length local buffers, because ParseFtpLogin takes one size for both texts while the
    // caller's buffers may differ. A text too long for the caller is cut when it is copied.
    char user[kMaxLineLength], password[kMaxLineLength];
    if (!ParseFtpLogin(p + std::strlen(szExpected), user, password, sizeof(user))) return false;
    if (pszUser) std::snprintf(pszUser, nUserSize, "%s", user);
    if (pszPassword) std::snprintf(pszPassword, nPasswordSize, "%s", password);
    return true;
  });
  if (nWait == 1) return nSent;
  return nWait == -2 ? -2 : -6;
}

int CNX_DownloadableDeviceInterface::SetDeviceFlag(int nId, BOOL bFlag) {
  // Switching on and off are two operations, not two values: the command ends in 1 either way. For
  // editor 1 and device 2, FALSE sends "J:1,2,?,A,1" and expects "J:1,2,!,A,1".
  const int nOp = bFlag ? 9 : 10;
  char szCommand[64], szYes[64], szNo[64];
  std::snprintf(szCommand, sizeof(szCommand), "J:%X,%X,?,%X,1", m_nEditorAddress, nId, nOp);
  std::snprintf(szYes, sizeof(szYes), "J:%X,%X,!,%X,1", m_nEditorAddress, nId, nOp);
  std::snprintf(szNo, sizeof(szNo), "J:%X,%X,!,%X,0", m_nEditorAddress, nId, nOp);
  const int nSent = SendAndClear(szCommand);
  if (nSent < 0) return nSent;
  long deadline = GetReplyDeadline(1);
  bool bAccepted = false;
  const int nWait = WaitForReplies(deadline, [&](const char* line, long&) {
    if (!Begins(line, "J:")) return false;
    if (std::strstr(line, szYes)) {
      bAccepted = true;
      return true;
    }
    // A refusal ends the wait at once instead of letting it run out. bAccepted stays false, so the
    // caller gets -6 as after a timeout.
    return std::strstr(line, szNo) != nullptr;
  });
  if (nWait == -2) return -2;
  return bAccepted ? nSent : -6;
}

// ---- network settings

bool CNX_DownloadableDeviceInterface::GetNetworkSettings(int nId, char* pszAddress, char* pszGateway,
                                                         char* pszMask) {
  // The sizes of the three buffers are not passed in, so each non-null one must hold at least 20
  // characters.
  constexpr size_t kText = 20;
  if (pszAddress) pszAddress[0] = '\0';
  if (pszGateway) pszGateway[0] = '\0';
  if (pszMask) pszMask[0] = '\0';
  char szCommand[64];
  // The last field is a bit mask. 15 asks for everything at once, and the answers come back singly
  // with bit 1 for the address, 2 for the gateway and 4 for the mask.
  std::snprintf(szCommand, sizeof(szCommand), "J:%X,%X,?,%X,%X", m_nEditorAddress, nId, 2, 15);
  if (SendAndClear(szCommand) < 0) return false;
  const long overall = GetMaxWaitDeadline(1);
  long deadline = overall;
  bool bValid = false;
  const int nWait = WaitForReplies(deadline, [&](const char* line, long& dl) {
    if (!Begins(line, "J:")) return false;
    int nBits = 0;
    char text[kText] = {0};
    const int nParsed = ParseNetworkReply(line + 2, m_nEditorAddress, nId, nBits, text, sizeof(text));
    if (nParsed <= 0) return false;
    bValid = nParsed == 1;
    if (bValid) {
      char* pOut = nBits == 1 ? pszAddress : nBits == 2 ? pszGateway : nBits == 4 ? pszMask : nullptr;
      if (pOut) std::snprintf(pOut, kText, "%s", text);
    }
    dl = GetReplyDeadline(1);
    if (dl > overall) dl = overall;
    // Stops early once all three texts are there. If the caller passed null for one of them this
    // is never true, and the wait runs to its deadline.
    return pszAddress && pszGateway && pszMask && pszAddress[0] && pszGateway[0] && pszMask[0];
  });
  if (nWait == -2) return false;
  // True tells that the last answer accepted held a value. A text for which no answer came is
  // still empty.
  return bValid;
}

bool CNX_DownloadableDeviceInterface::GetNetworkAddresses(int nId, DWORD& dwAddress, DWORD& dwGateway,
                                                          DWORD& dwMask) {
  char szAddress[20], szGateway[20], szMask[20];
  // The texts are emptied before anything is sent, so the conversions below also work after a
  // failure and then give 0.
  const bool bResult = GetNetworkSettings(nId, szAddress, szGateway, szMask);
  dwAddress = DottedToAddress(szAddress);
  dwGateway = DottedToAddress(szGateway);
  dwMask = DottedToAddress(szMask);
  return bResult;
}

// Passes on the result of the wait unchanged: 1 confirmed, 0 timed out, -2 aborted. The expected
// text may stand anywhere in a "J:" line.
int CNX_DownloadableDeviceInterface::WaitForReplyText(LPCTSTR lpszExpected) {
  long deadline = GetMaxWaitDeadline(1);
  const int nWait = WaitForReplies(deadline, [&](const char* line, long&) {
    return Begins(line, "J:") && std::strstr(line, lpszExpected) != nullptr;
  });
  return nWait;
}

// Sends one network value and waits for its confirmation; a negative nPort leaves the port field
// out. The answer repeats the command with "!" for "?" and a 1 before the text, so text T for
// device 2 from editor 1 with parameter 0x11 goes out as "J:1,2,?,2,11,T," and comes back as
// "J:1,2,!,2,11,1,T". A refused text and a failed send both give 0, like a timeout.
int CNX_DownloadableDeviceInterface::SetNetworkValue(int nId, int nParam, LPCTSTR lpszText, int nPort) {
  if (!lpszText || !IsSafeFileName(lpszText)) {
    TraceChannel("devicecomm", "network value not sent: not a printable text without commas\n");
    return 0;
  }
  char szCommand[kMaxLineLength], szExpected[kMaxLineLength];
  if (nPort < 0) {
    std::snprintf(szCommand, sizeof(szCommand), "J:%X,%X,?,%X,%X,%s,", m_nEditorAddress, nId, 2, nParam, lpszText);
    std::snprintf(szExpected, sizeof(szExpected), "J:%X,%X,!,%X,%X,1,%s", m_nEditorAddress, nId, 2, nParam,
                  lpszText);
  } else {
    std::snprintf(szCommand, sizeof(szCommand), "J:%X,%X,?,%X,%X,%s,%X,", m_nEditorAddress, nId, 2, nParam,
                  lpszText, nPort);
    std::snprintf(szExpected, sizeof(szExpected), "J:%X,%X,!,%X,%X,1,%s,%X", m_nEditorAddress, nId, 2, nParam,
                  lpszText, nPort);
  }
  if (SendAndClear(szCommand) < 0) return 0;
  return WaitForReplyText(szExpected);
}

// The low digits 1, 2 and 4 of the three parameters are the bits under which GetNetworkSettings
// receives the same values.
int CNX_DownloadableDeviceInterface::SetIPAddressText(int nId, LPCTSTR t) { return SetNetworkValue(nId, 0x11, t, -1); }
int CNX_DownloadableDeviceInterface::SetGatewayText(int nId, LPCTSTR t) { return SetNetworkValue(nId, 0x12, t, -1); }
int CNX_DownloadableDeviceInterface::SetSubnetMaskText(int nId, LPCTSTR t) { return SetNetworkValue(nId, 0x14, t, -1); }
int CNX_DownloadableDeviceInterface::SetPortIPAddressText(int nId, LPCTSTR t, int nPort) {
  return SetNetworkValue(nId, 0x11, t, nPort);
}
int CNX_DownloadableDeviceInterface::SetPortGatewayText(int nId, LPCTSTR t, int nPort) {
  return SetNetworkValue(nId, 0x12, t, nPort);
}
int CNX_DownloadableDeviceInterface::SetPortSubnetMaskText(int nId, LPCTSTR t, int nPort) {
  return SetNetworkValue(nId, 0x14, t, nPort);
}

namespace {
// Writes the highest byte first, the order DottedToAddress reads, so 0x01020304 gives the parts 1,
// 2, 3 and 4. Each part is masked to 255, so the longest text is 15 characters and fits with its
// terminator.
void FormatDotted(DWORD dwValue, char (&out)[20]) {
  std::snprintf(out, sizeof(out), "%d.%d.%d.%d", static_cast<int>((dwValue >> 24) & 0xFF),
                static_cast<int>((dwValue >> 16) & 0xFF), static_cast<int>((dwValue >> 8) & 0xFF),
                static_cast<int>(dwValue & 0xFF));
}
}  // namespace

int CNX_DownloadableDeviceInterface::SetIPAddress(int nId, DWORD dwValue) {
  char text[20];
  FormatDotted(dwValue, text);
  return SetIPAddressText(nId, text);
}

int CNX_DownloadableDeviceInterface::SetGateway(int nId, DWORD dwValue) {
  char text[20];
  FormatDotted(dwValue, text);
  return SetGatewayText(nId, text);
}

int CNX_DownloadableDeviceInterface::SetSubnetMask(int nId, DWORD dwValue) {
  char text[20];
  FormatDotted(dwValue, text);
  return SetSubnetMaskText(nId, text);
}

// ---- file operations

int CNX_DownloadableDeviceInterface::SendFileOperation(int nId, int nOperation, int nFileBits, LPCTSTR lpszName,
                                                       BOOL bLongWait) {
  // The name is a field of the line: a comma or a line end in it would
  // change what the device reads.
  if (!IsSafeFileName(lpszName)) {
    TraceChannel("devicecomm", "file operation not sent: the name holds a comma or unprintable bytes\n");
    return -1;
  }
  char szCommand[kMaxLineLength * 2], szExpected[64];
  std::snprintf(szCommand, sizeof(szCommand), "J:%X,%X,?,%X,%X,%X,%s", m_nEditorAddress, nId, 3, nOperation,
                nFileBits, lpszName);
  // Ends before the file bits, since the device may answer for some of the requested bits. The
  // callback reads them from the text after this prefix.
  std::snprintf(szExpected, sizeof(szExpected), "J:%X,%X,!,%X,%X,", m_nEditorAddress, nId, 3, nOperation);
  const int nSent = SendAndClear(szCommand);
  if (nSent < 0) return nSent;
  // The long wait of a file the device works on for a while is the Stravel
  // frames' setting.
  long deadline = bLongWait ? GetMaxWaitDeadline(static_cast<int>(GetProfileInt("Stravel", "DebugLongWait", 30)))
                            : GetReplyDeadline(1);
  const int nWait = WaitForReplies(deadline, [&](const char* line, long&) {
    if (!Begins(line, "J:")) return false;
    const char* p = std::strstr(line, szExpected);
    int nBits = 0, nState = 0;
    if (!p || !ParseFileOperationReply(p + std::strlen(szExpected), nBits, nState)) return false;
    // Done when the state is 1 and at least one requested bit is in the answer: for nFileBits 6,
    // bits 2 with state 1 suffice. Another state does not end the wait, which then gives -6 at the
    // deadline.
    return nState == 1 && (nBits & nFileBits) != 0;
  });
  if (nWait == 1) return nSent;
  return nWait == -2 ? -2 : -6;
}

int CNX_DownloadableDeviceInterface::NotifyFileLoaded(int nId, int nFileBits, LPCTSTR lpszName) {
  return SendFileOperation(nId, 1, nFileBits, lpszName, FALSE);
}
