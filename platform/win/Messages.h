// Window messages within and across the suite's processes: the message
// numbers, the copy-data record, and the calls that post, send and notify.
// A message to a window of another process travels over that process's
// message endpoint; to a window of this process it goes straight to its
// window procedure (send) or through the posted queue (post).
#pragma once

#include <cstddef>

#include "platform/core/WinTypes.h"

// ---------------------------------------------------------------------------
// Message numbers (the Windows values, so that numbers in stored files and
// wire records keep their meaning).

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
constexpr UINT WM_DEVICECHANGE = 0x0219;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
// The class library's private messages that the Parts name.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_COMMANDHELP = 0x0365;
constexpr UINT WM_KICKIDLE = 0x036A;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Registered messages take numbers from this range.
constexpr UINT WM_REGISTERED_FIRST = 0xC000;
constexpr UINT WM_REGISTERED_LAST = 0xFFFF;

// The record of WM_COPYDATA. Across processes the cbData bytes at lpData
// travel; the receiver's record and its lpData are valid only while its
// window procedure handles the message.
struct COPYDATASTRUCT {
  ULONG_PTR dwData;
  DWORD cbData;
  void* lpData;
};
using PCOPYDATASTRUCT = COPYDATASTRUCT*;

// One queued message, as PeekMessage and GetMessage return it.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

// One record of a notification burst (see SendNotifyBatch).
struct NOTIFYRECORD {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// SendMessageTimeout flags (accepted; the wait is always "normal").
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_BLOCK = 0x0001;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
constexpr UINT SMTO_NOTIMEOUTIFNOTHUNG = 0x0008;

// Largest copy-data record that may cross processes.
constexpr DWORD MAX_COPYDATA_BYTES = 64u * 1024u * 1024u;

// ---------------------------------------------------------------------------
// Registered messages

// The message number of a name: the same number in every process of the
// suite for the same name (case-insensitive), from 0xC000 to 0xFFFF.
// Returns 0 for an empty name or when the table is full.
UINT RegisterWindowMessage(LPCSTR name);

// ---------------------------------------------------------------------------
// Delivery. The window may belong to any process of the suite; hWnd may be
// HWND_BROADCAST (every top-level window of every live process).
//
// Only WM_COPYDATA carries a pointer across processes (its bytes travel);
// any other lParam travels as a number. Posting and notifying WM_COPYDATA
// is allowed here (the bytes are copied at the call), unlike on Windows.

// Queues the message; returns FALSE when the window is unknown locally, its
// process is gone, or the message could not be queued.
BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Calls the window procedure and returns its result. To another process the
// caller waits, serving messages sent to it meanwhile (so two processes
// sending to each other never deadlock). Returns 0 when the window is
// unknown or its process died (noticed within about 100 ms). A receiver
// that is alive but never answers is given up after 120 s of program time
// (logged), where Windows would hang.
LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Like SendMessage, but the caller gives up after timeoutMs of program time
// (scaled by the program clock). Returns non-zero on success and stores the
// result in *result; returns 0 with ERROR_TIMEOUT when the time ran out.
LRESULT SendMessageTimeout(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags,
                           UINT timeoutMs, DWORD_PTR* result);

// Memory the calling thread reads as soon as the next message for it comes
// in (the answer area of a request it is about to send; the request area of a
// peer that calls back to back): its cache lines are fetched while that
// message is taken in, instead of after. A hint that changes nothing else; up
// to four ranges, forgotten once a message has come.
void PrefetchOnNextMessage(const void* p, std::size_t bytes);

// Delivers the message without waiting for it to be handled. A window of
// this process's message thread gets it at once; a window of another
// process gets it ahead of that process's posted messages, even inside its
// nested waits. Never blocks on a slow or stuck receiver.
BOOL SendNotifyMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Sends a burst of notifications to one window as one unit on the wire;
// the receiver handles them one by one in order, as if each had been sent
// with SendNotifyMessage.
BOOL SendNotifyBatch(HWND hWnd, const NOTIFYRECORD* records, UINT count);

// ---------------------------------------------------------------------------
// Window handles

// TRUE while the handle names a live window of any process of the suite
// (asks the owning process when it is another one).
BOOL IsWindow(HWND hWnd);

// The process (and thread) that owns a window; 0 when the handle names no
// live process. For windows of other processes the process is known from
// the handle alone.
DWORD GetWindowThreadProcessId(HWND hWnd, DWORD* processId);
