// What the message-layer tests ask of win_test_peer: the messages its
// windows understand. Shared by the peer and the tests.
#pragma once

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

// The registered message the broadcast tests use.
constexpr const char* kBroadcastName = "VtTest_Broadcast";

}  // namespace peerproto
