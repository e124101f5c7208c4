// What the message-layer tests ask of win_test_peer: the messages its
// windows understand. Shared by the peer and the tests.
#pragma once

#include <vector>

#include "platform/win/Messages.h"

namespace peerproto {

constexpr UINT kEcho = WM_APP + 1;          // returns lParam + 1
constexpr UINT kSetNext = WM_APP + 2;       // wParam: the window later messages go to
constexpr UINT kChain = WM_APP + 3;         // returns SendMessage(next, kChain, 0, lParam + 1) + 1
constexpr UINT kSleepReturn = WM_APP + 4;   // sleeps wParam ms without serving, returns lParam
constexpr UINT kGo = WM_APP + 5;            // (posted) sleeps wParam ms, sends kFromPeer(lParam) to next, prints "go <result>"
constexpr UINT kFromPeer = WM_APP + 6;      // what kGo sends
constexpr UINT kDie = WM_APP + 7;           // the process kills itself
constexpr UINT kLockThenCount = WM_APP + 8; // (posted) waits for the named mutex, then expects wParam kCount records
constexpr UINT kCount = WM_APP + 9;         // lParam: 0, 1, 2, ... in order
constexpr UINT kCountDone = WM_APP + 10;    // sent to next: wParam count, lParam 1 when in order
constexpr UINT kQueryBroadcast = WM_APP + 11;  // returns how often window wParam (0, 1, 2) saw the broadcast
constexpr UINT kQuit = WM_APP + 12;         // PostQuitMessage(lParam)
constexpr UINT kNotifyThenReturn = WM_APP + 13;  // sends wParam kCount(0, 1, ...) one-way to next, then
                                                 // returns SendMessage(next, kChain, 0, lParam) when
                                                 // lParam is not 0, else 0
constexpr UINT kBatchToNext = WM_APP + 14;  // sends next one batch of wParam kCount(0, 1, ...) records
constexpr UINT kBatchCaseToNext = WM_APP + 15;  // sends next the batch BatchCase(wParam)
constexpr UINT kLater = WM_APP + 16;  // returns 1 at once; wParam ms later sends kFromPeer(lParam) to
                                      // next and prints "later <result>"
constexpr UINT kBurst = WM_APP + 17;  // (posted) sends next kEcho(1, 2, ...) back to back until one
                                      // returns 0 or wParam were sent, then prints "burst <sent>"

// The batches of kBatchCaseToNext: records that share their message and
// fit 32 bits travel compact, the others as they are.
inline std::vector<NOTIFYRECORD> BatchCase(WPARAM n) {
  switch (n) {
    case 0:  // one message, values up to 2^32 - 1
      return {{kCount, 0, 0}, {kCount, 0xFFFFFFFFu, static_cast<LPARAM>(0xFFFFFFFFu)}, {kCount, 7, 0xFFFF0000}};
    case 1:  // two messages
      return {{kCount, 1, 2}, {kEcho, 3, 4}, {kCount, 5, 6}};
    case 2:  // a wParam past 32 bits
      return {{kCount, 1, 2}, {kCount, static_cast<WPARAM>(1) << 32, 5}};
    case 3:  // a negative lParam
      return {{kCount, 5, -1}, {kCount, 6, 7}};
    case 4:  // an lParam past 32 bits
      return {{kCount, 5, static_cast<LPARAM>(1) << 40}};
    default:
      return {};
  }
}

// The registered message the broadcast tests use.
constexpr const char* kBroadcastName = "VtTest_Broadcast";

}  // namespace peerproto
