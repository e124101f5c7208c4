// CStravelInterface: the Stravel family's command channel (interface kind
// 5). It carries the frame ID of the frame addressed and asks the frame for
// its firmware version, which decides how a download goes and how many
// steps it shows.
#pragma once

#include "editor/link/NX_DownloadableDeviceInterface.h"

class CStravelInterface : public CNX_DownloadableDeviceInterface {
 public:
  // The channel factory's kind of the Stravel family.
  static constexpr int kInterfaceKind = 5;
  // The type word of the frame's version query and answer.
  static constexpr int kVersionType = 0x10F;

  explicit CStravelInterface(CWnd* pParent);

  void SetFrameId(int nFrameId) { m_nFrameId = nFrameId; }
  int GetFrameId() const { return m_nFrameId; }

  // Sends "I?V,B:%X,E:%X,T:10F" with the frame ID in both fields and waits
  // for the line that holds "I!V,<frame ID>,10F,": its fourth number after
  // that is the version word, major its high byte and minor its low byte
  // (both 0 until an answer). 0 on an answer, the send result when sending
  // failed, -6 without an answer in time, -2 when aborted.
  int QueryVersionInfo(int& nMajor, int& nMinor);
  // The version word from the text after "I!V,<frame ID>,10F,": the fourth
  // hexadecimal number; false when there are fewer than four.
  static bool ParseVersionInfo(LPCTSTR lpszText, int& nWord);

 private:
  int m_nFrameId = 0;
};

// Registers the family's channel with the channel factory (kind 5).
void RegisterStravelInterface();
