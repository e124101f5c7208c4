/*
 * Plays an animation by stepping a QMovie from frame to frame with a window timer, so playback
 * depends on the control's message handling. The control's methods send ACM_ messages to
 * AnimateProc, which works on the AnimationData kept in the window's state. Opening loads the
 * movie and shows frame 0; playing sets a range and a repeat count and arms the timer. Each
 * WM_TIMER then shows the next frame and arms the timer again, until the repeats run out or a stop
 * or a new open ends it.
 */
#include "platform/ui/AnimateCtrl.h"

#include <QLabel>
#include <QMovie>
#include <QPixmap>

#include <memory>

#include "platform/ui/ResourceTable.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtUtil.h"
#include "platform/win/MessageLoop.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

namespace {

// The timer that advances the frames (an id no caller of this class uses).
constexpr UINT_PTR kFrameTimer = 0xA41A;
constexpr int kDefaultDelayMs = 100;

// Playback state of one control. The first and last frames are both inclusive, current is -1 until
// a frame has been shown, and repeatsLeft counts the pass now running as well. While playing is
// true, the frame timer is set.
struct AnimationData {
  std::unique_ptr<QMovie> movie;
  int first = 0, last = 0, current = -1;
  int repeatsLeft = 0;  // -1: without end
  bool playing = false;
};

// Creates the data on first use, so handlers need no separate setup step. The cast relies on this
// control class being the one user of the state's data slot. Null comes back only when the window
// has no state.
AnimationData* AnimationDataOf(const CWnd* w) {
  WndState* st = w->GetState();
  if (!st) return nullptr;
  if (!st->data) st->data = std::make_shared<AnimationData>();
  return static_cast<AnimationData*>(st->data.get());
}

QLabel* LabelOf(const CWnd* w) { return qobject_cast<QLabel*>(w->GetWidget()); }

// 0 means that nothing is open. A movie that reports no count is treated as having one frame, so
// callers can tell it from a closed control.
int FrameCount(const AnimationData& d) {
  if (!d.movie) return 0;
  const int n = d.movie->frameCount();
  return n > 0 ? n : 1;
}

void ShowFrame(CWnd* w, AnimationData& d, int frame) {
  d.current = frame;
  if (!d.movie) return;
  d.movie->jumpToFrame(frame);
  if (QLabel* label = LabelOf(w)) label->setPixmap(d.movie->currentPixmap());
}

// Call it after ShowFrame, because the delay belongs to the frame the movie currently stands on.
// Setting the same timer id again replaces the running timer, which lets each frame have its own
// duration.
void ArmTimer(CWnd* w, AnimationData& d) {
  const int delay = d.movie ? d.movie->nextFrameDelay() : 0;
  ::SetTimer(w->m_hWnd, kFrameTimer, static_cast<UINT>(delay > 0 ? delay : kDefaultDelayMs), nullptr);
}

// Leaves the movie, the range and the current frame alone, so the picture stays on screen.
void StopPlaying(CWnd* w, AnimationData& d) {
  if (d.playing) ::KillTimer(w->m_hWnd, kFrameTimer);
  d.playing = false;
}

bool Start(CWnd* w, AnimationData& d, int first, int last, int repeats) {
  const int count = FrameCount(d);
  if (count == 0) return false;
  // With 10 frames, a last of 0xFFFF or 20 becomes 9. A first of 12 then exceeds it and is
  // refused, and since the checks come before StopPlaying, a refused call leaves a running
  // playback untouched.
  if (last == 0xFFFF || last >= count) last = count - 1;
  if (first < 0 || first > last) return false;
  StopPlaying(w, d);
  d.first = first;
  d.last = last;
  d.repeatsLeft = repeats;
  ShowFrame(w, d, first);
  // One frame or zero repeats needs no timer: the first frame is shown and the call succeeds, yet
  // the control does not count as playing.
  if (first == last || repeats == 0) return true;
  d.playing = true;
  ArmTimer(w, d);
  return true;
}

void Advance(CWnd* w, AnimationData& d) {
  if (!d.playing) return;
  int next = d.current + 1;
  if (next > d.last) {
    // Only a positive count goes down, so -1 loops forever. With frames 2 to 4 and two repeats,
    // the frames shown are 2, 3, 4, 2, 3, 4; the next tick brings the count to 0 and stops with
    // frame 4 still visible.
    if (d.repeatsLeft > 0 && --d.repeatsLeft == 0) {
      StopPlaying(w, d);
      return;
    }
    next = d.first;
  }
  ShowFrame(w, d, next);
  ArmTimer(w, d);
}

// Closes the old animation first, so a failed open leaves the control empty. A null name is a
// plain close and succeeds even when nothing was open.
bool OpenMovie(CWnd* w, AnimationData& d, LPCSTR nameOrId) {
  StopPlaying(w, d);
  d.movie.reset();
  d.current = -1;
  if (QLabel* label = LabelOf(w)) label->clear();
  if (!nameOrId) return true;
  CString path;
  if (IS_INTRESOURCE(nameOrId)) {
    const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(nameOrId));
    path = AfxGetResourceTable().FindFile(CResourceTable::Kind::Other, id);
    if (path.IsEmpty()) path = AfxGetResourceTable().FindFile(CResourceTable::Kind::Bitmap, id);
  } else {
    path = nameOrId;
  }
  if (path.IsEmpty()) return false;
  auto movie = std::make_unique<QMovie>(uiqt::QPath(path));
  // Keeps decoded frames in memory, so going back to the first frame of a loop does not decode it
  // again.
  movie->setCacheMode(QMovie::CacheAll);
  // Decoding frame 0 before the movie is stored rejects files whose format is recognised but whose
  // picture cannot be read.
  if (!movie->isValid() || !movie->jumpToFrame(0)) return false;
  d.movie = std::move(movie);
  ShowFrame(w, d, 0);
  if (w->GetStyle() & ACS_AUTOPLAY) Start(w, d, 0, 0xFFFF, -1);
  return true;
}

bool AnimateProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  AnimationData* d = AnimationDataOf(w);
  if (!d) return false;
  switch (msg) {
    case ACM_OPEN:
      *result = OpenMovie(w, *d, reinterpret_cast<LPCSTR>(lParam)) ? TRUE : FALSE;
      return true;
    case ACM_PLAY:
      *result = Start(w, *d, LOWORD(lParam), HIWORD(lParam), static_cast<int>(static_cast<UINT>(wParam))) ? TRUE : FALSE;
      return true;
    case ACM_STOP:
      StopPlaying(w, *d);
      *result = TRUE;
      return true;
    case ACM_ISPLAYING:
      *result = d->playing ? TRUE : FALSE;
      return true;
    case ACM_GETFRAME:
      *result = d->current;
      return true;
    case ACM_GETFRAMECOUNT:
      *result = FrameCount(*d);
      return true;
    case WM_TIMER:
      // Timers with other ids are reported as not handled.
      if (wParam != kFrameTimer) return false;
      Advance(w, *d);
      *result = 0;
      return true;
    default:
      return false;
  }
}

QWidget* CreateAnimation(WndHook*, const CREATESTRUCT& cs, QWidget* parent) {
  auto* label = new QLabel(parent);
  const DWORD style = static_cast<DWORD>(cs.style);
  label->setAlignment((style & ACS_CENTER) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
  label->setFocusPolicy(Qt::NoFocus);
  if (style & ACS_TRANSPARENT) label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

}  // namespace

namespace uiqt {

void RegisterAnimateClass() {
  WndClass c;
  c.name = ANIMATE_CLASS;
  c.create = CreateAnimation;
  c.proc = AnimateProc;
  c.qtPaints = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CAnimateCtrl); };
  RegisterWndClass(c);
}

}  // namespace uiqt

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(ANIMATE_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CAnimateCtrl::Open(LPCSTR lpszFileName) {
  // A null name has to stop here, since ACM_OPEN would take it as a request to close and report
  // success.
  if (!lpszFileName) return FALSE;
  return static_cast<BOOL>(SendMessage(ACM_OPEN, 0, reinterpret_cast<LPARAM>(lpszFileName)));
}

BOOL CAnimateCtrl::Open(UINT nID) {
  return static_cast<BOOL>(SendMessage(ACM_OPEN, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(nID))));
}

// Both frame numbers are cut to 16 bits to share lParam, and 0xFFFF survives this as the
// last-frame mark. An nRep of -1 travels as 0xFFFFFFFF and becomes -1 again when AnimateProc casts
// it to int.
BOOL CAnimateCtrl::Play(UINT nFrom, UINT nTo, UINT nRep) {
  return static_cast<BOOL>(SendMessage(ACM_PLAY, nRep, MAKELONG(static_cast<WORD>(nFrom), static_cast<WORD>(nTo))));
}

BOOL CAnimateCtrl::Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP)); }

BOOL CAnimateCtrl::Close() { return static_cast<BOOL>(SendMessage(ACM_OPEN, 0, 0)); }

BOOL CAnimateCtrl::IsPlaying() const {
  return static_cast<BOOL>(const_cast<CAnimateCtrl*>(this)->SendMessage(ACM_ISPLAYING));
}

int CAnimateCtrl::GetCurrentFrame() const {
  return static_cast<int>(const_cast<CAnimateCtrl*>(this)->SendMessage(ACM_GETFRAME));
}

int CAnimateCtrl::GetFrameCount() const {
  return static_cast<int>(const_cast<CAnimateCtrl*>(this)->SendMessage(ACM_GETFRAMECOUNT));
}
