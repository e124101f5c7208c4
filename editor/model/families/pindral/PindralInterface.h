// CPindralInterface: the command channel to one Pindral gateway on the
// router link (interface kind 4, device type 0x4A). On top of the device
// channel it carries the gateway's frame ID (the second field of its "J:"
// requests, -1 until set) and two requests of its own:
//   RequestSnapshot   "J:A,F,?,0,4,0"; the first "J:" line that comes
//                     decides: only "J:A,F,!,0,4,0" accepts (0), any other
//                     gives -6 at once. Waits until the reply deadline.
//   QueryWebSupport   "J:A,F,?,D"; the answer "J:A,F,!,D,a,b" sets each flag
//                     to 1 when its number is not 0. Waits until the
//                     max-wait deadline; other lines are dropped.
// Numbers go out in upper-case hexadecimal without leading zeros. Results:
// 0 success, -6 no acceptable answer in time, -2 aborted, or the send's
// negative result. Answers are read field by field: an answer's numbers
// must be hexadecimal and nothing may follow the last one.
#pragma once

#include "editor/link/NX_DownloadableDeviceInterface.h"

class CPindralInterface : public CNX_DownloadableDeviceInterface {
 public:
  static constexpr int kInterfaceKind = 4;

  explicit CPindralInterface(CWnd* pParent);
  ~CPindralInterface() override;

  void SetFrameId(int nFrameId) { m_nFrameId = nFrameId; }
  int GetFrameId() const { return m_nFrameId; }

  int RequestSnapshot();
  // Both outputs 0 or 1 (0 unless answered).
  int QueryWebSupport(int* pFirst, int* pSecond);

  // Tells the notify window that one more command went (the progress of a
  // download whose steps were not all needed).
  void NotifyCommandSent();

  // Reads a gateway answer "J:<f0>,<f1>,!,<f2>,...": the hexadecimal
  // numbers after "J:" with the "!" third left out. False for another form
  // or more than nMax numbers.
  static bool ParseAnswer(LPCTSTR lpszLine, int* pFields, int nMax, int& nCount);

 private:
  int m_nFrameId = -1;
};

// Registers the channel with the channel factory for interface kind 4 (and
// so for device type 0x4A); calling it again registers it again.
void RegisterPindralInterface();
