// The drop protocol of the drag-and-drop control, on two controls side by
// side in one window: the messages the parent sees, the records they carry
// and the cursors the drag shows.
#include <gtest/gtest.h>

#include "editor/widgets/DragDropControl.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

constexpr UINT ID_SOURCE = 101;
constexpr UINT ID_TARGET = 102;

// What the parent saw of one drop message: the message, the identifier and
// a copy of the record it carried.
struct Seen {
  UINT message;
  WPARAM id;
  DropInfo info;
};

// Places two controls 10 pixels apart in one host, which logs the messages they send to it. SetUp
// answers only the source's description request; a test calls TakePart to have the question and
// the drop answered too, so a parent that ignores them can be tested as well.
class DragDropFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Open(200, 60));
    ASSERT_TRUE(source.Create(nullptr, "A", WS_VISIBLE, CRect(10, 10, 60, 40), &host, ID_SOURCE));
    ASSERT_TRUE(target.Create(nullptr, "B", WS_VISIBLE, CRect(70, 10, 120, 40), &host, ID_TARGET));
    // Clears cursors left by an earlier test, since they are shared by the class and not held per
    // control.
    CDragDropControl::SetDropCursor(nullptr);
    CDragDropControl::SetNoDropCursor(nullptr);
    host.Handle(DescribeDropObjectMessage(), [this](WPARAM w, LPARAM l) -> LRESULT {
      auto* req = reinterpret_cast<DropRequest*>(l);
      // Logged before describe runs, so the entry shows the request as it came. A missing request
      // or object is logged as an empty record instead of being dereferenced.
      seen.push_back(Seen{DescribeDropObjectMessage(), w, req && req->pObject ? *req->pObject : DropInfo{}});
      // Most tests leave this hook unset, and calling an empty std::function throws, hence the
      // check.
      if (describe) describe(req);
      return 0;
    });
  }

  // The parent takes part: it answers the question with an accept flag and
  // a cursor, and records the drop.
  void TakePart(LONG accept, HCURSOR cursor) {
    // accept and cursor are captured by value because the handler runs long after TakePart has
    // returned. The record is copied before the answer is written into it, so seen keeps what was
    // sent.
    host.Handle(CheckDropObjectMessage(), [this, accept, cursor](WPARAM w, LPARAM l) -> LRESULT {
      auto* info = reinterpret_cast<DropInfo*>(l);
      seen.push_back(Seen{CheckDropObjectMessage(), w, *info});
      info->bAccept = accept;
      info->hCursor = cursor;
      return 0;
    });
    host.Handle(AcceptDropObjectMessage(), [this](WPARAM w, LPARAM l) -> LRESULT {
      seen.push_back(Seen{AcceptDropObjectMessage(), w, *reinterpret_cast<DropInfo*>(l)});
      return 0;
    });
  }

  std::vector<UINT> Sequence() const {
    std::vector<UINT> out;
    for (const auto& s : seen) out.push_back(s.message);
    return out;
  }

  // The result is in the window's own client coordinates: a control of 50 by 30 without a border
  // gives (25, 15).
  CPoint Centre(CWnd& w) {
    CRect rc;
    w.GetClientRect(&rc);
    return rc.CenterPoint();
  }

  CTestHost host;
  CDragDropControl source;
  CDragDropControl target;
  std::vector<Seen> seen;
  std::function<void(DropRequest*)> describe;
};

}  // namespace

TEST(DropMessages, AreRegisteredByTheirNames) {
  const struct {
    UINT (*get)();
    const char* name;
  } cases[] = {
      {DescribeDropObjectMessage, "RTTE_DescribeDropObject"}, {IsDropRecipientMessage, "RTTE_IsDropRecipient"},
      {CheckDropObjectMessage, "RTTE_CheckDropObject"},       {DropObjectMessage, "RTTE_DropObject"},
      {AcceptDropObjectMessage, "RTTE_AcceptDropObject"},
  };
  for (const auto& c : cases) {
    // Registering a name again yields the same number within a session, so this comparison shows
    // that each getter uses exactly the name listed.
    EXPECT_EQ(c.get(), RegisterWindowMessage(c.name)) << c.name;
    EXPECT_GE(c.get(), WM_REGISTERED_FIRST) << c.name;
  }
}

TEST_F(DragDropFixture, DragOntoOtherControlAsksThenDrops) {
  TakePart(1, nullptr);
  source.EnableDrag(1);
  // Moves at x 50 (the source), 65 (the window between), 80 and 95 (the
  // target), then the release on the target.
  uitest::Drag(&source, Centre(source), &target, Centre(target), 4);

  const UINT D = DescribeDropObjectMessage(), C = CheckDropObjectMessage(), A = AcceptDropObjectMessage();
  // The host positions run from 35 to 95 in four steps of 15. At 50 the pointer is still on the
  // source and nothing is sent; 65 gives D alone, as no control is there; 80 and 95 give D and C
  // each; the release gives D and A.
  ASSERT_EQ(Sequence(), (std::vector<UINT>{D, D, C, D, C, D, A}));
  for (const auto& s : seen) {
    // Descriptions are sent by the source and carry its identifier, while the question and the
    // drop are sent on by the target under its own. The record names the source in both of the
    // latter.
    const bool fromSource = s.message == D;
    EXPECT_EQ(s.id, fromSource ? ID_SOURCE : ID_TARGET);
    if (fromSource) continue;
    EXPECT_EQ(s.info.nSourceID, static_cast<LONG>(ID_SOURCE));
    EXPECT_EQ(s.info.nSourceColumn, 0);
    EXPECT_EQ(s.info.nSourceItem, 0);
    EXPECT_EQ(s.info.nTargetColumn, 0);
    EXPECT_EQ(s.info.nTargetItem, 0);
    EXPECT_EQ(s.info.nListWord1, 0);
    EXPECT_EQ(s.info.nListWord2, 0);
  }
  // The questions come while the left button is held; the drop after it
  // went up.
  EXPECT_TRUE(seen[2].info.nKeyState & MK_LBUTTON);
  EXPECT_FALSE(seen.back().info.nKeyState & MK_LBUTTON);
  // Both bits must be gone after the release, or the next move could be taken for part of a drag
  // that has ended.
  EXPECT_EQ(source.GetDragState() & (CDragDropControl::DDS_PRESSED | CDragDropControl::DDS_ARMED), 0u);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), CDragDropControl::GetReleaseCursor());
}

TEST_F(DragDropFixture, DropWithControlHeldCarriesTheKeyState) {
  TakePart(1, nullptr);
  source.EnableDrag(1);
  uitest::MouseDown(&source, Centre(source));
  CPoint over(85, 25);  // the target, in the source's client coordinates
  uitest::MouseMove(&source, over, MK_LBUTTON | MK_CONTROL);
  // The left button is no longer in the key state, only Control, so the drop's record has to take
  // its keys from the release itself.
  uitest::MouseUp(&source, over, uitest::Button::Left, MK_CONTROL);
  ASSERT_EQ(Sequence().back(), AcceptDropObjectMessage());
  EXPECT_TRUE(seen.back().info.nKeyState & MK_CONTROL);
  // Index 1 is the question: the single move sends a description first and then the question, and
  // the release adds two more messages.
  EXPECT_TRUE(seen[1].info.nKeyState & MK_CONTROL);
}

TEST_F(DragDropFixture, CursorFollowsTheParentsAnswer) {
  HCURSOR ok = LoadCursor(nullptr, IDC_HAND);
  TakePart(1, ok);
  source.EnableDrag(1);
  // The three moves below belong to one press. With the source at x 10 in the host, client x 30,
  // 55 and 85 are host x 40, 65 and 95: on the source, in the gap and on the target. The parent's
  // own cursor appears only at the last.
  uitest::MouseDown(&source, Centre(source));
  uitest::MouseMove(&source, CPoint(30, 20), MK_LBUTTON);  // over itself
  EXPECT_EQ(GetCursor(), CDragDropControl::GetNoDropCursor());
  uitest::MouseMove(&source, CPoint(55, 20), MK_LBUTTON);  // over the parent: no drop window
  EXPECT_EQ(GetCursor(), CDragDropControl::GetNoDropCursor());
  uitest::MouseMove(&source, CPoint(85, 20), MK_LBUTTON);  // over the target
  EXPECT_EQ(GetCursor(), ok);
  uitest::MouseUp(&source, CPoint(85, 20));
}

TEST_F(DragDropFixture, ParentThatTakesNoPartStillShowsTheDropCursor) {
  // TakePart isn't called, so no handler fills in a cursor, and the control falls back to the
  // class's drop cursor instead of refusing.
  source.EnableDrag(1);
  uitest::MouseDown(&source, Centre(source));
  uitest::MouseMove(&source, CPoint(85, 20), MK_LBUTTON);
  EXPECT_EQ(GetCursor(), CDragDropControl::GetDropCursor());
  uitest::MouseUp(&source, CPoint(85, 20));
  // Only the source's descriptions reached the parent; the check and the
  // drop went to it unanswered.
  for (const auto& s : seen) EXPECT_EQ(s.message, DescribeDropObjectMessage());
  // One description belongs to the move and one to the release.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(DragDropFixture, DisabledDragSendsNothing) {
  TakePart(1, nullptr);
  // The values on both sides of 1 and the 2 all leave dragging off, so the mode isn't a plain zero
  // or non-zero flag.
  for (int mode : {0, 2, -1}) {
    source.EnableDrag(mode);
    EXPECT_FALSE(source.IsDragEnabled()) << mode;
    uitest::Drag(&source, Centre(source), &target, Centre(target), 3);
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(DragDropFixture, ReleaseOverTheSourceItselfNeitherAsksNorDrops) {
  TakePart(1, nullptr);
  source.EnableDrag(1);
  // Both ends lie inside the 50 by 30 source, so the pointer never leaves it and not even a
  // description is sent.
  uitest::Drag(&source, CPoint(5, 5), &source, CPoint(40, 25), 3);
  EXPECT_TRUE(seen.empty());
}

TEST_F(DragDropFixture, ParentMayReplaceTheObjectAndParameter) {
  TakePart(1, nullptr);
  DropInfo mine{};
  mine.nSourceID = 7;
  // The hook holds a reference to mine, so mine has to stay alive for as long as a drag can call
  // it.
  describe = [&mine](DropRequest* req) {
    req->pObject = &mine;
    req->nParam = 555;
  };
  DWORD paramSeen = 0;
  DropInfo* objectSeen = nullptr;
  // Notes what reaches the target's check and then calls the base, so the protocol goes on as
  // usual. Both pointers are written through without a test and must be set before a drag reaches
  // this control.
  class Probe : public CDragDropControl {
   public:
    DWORD* param = nullptr;
    DropInfo** object = nullptr;
    int CheckDrop(DWORD nParam, DropInfo* pInfo) override {
      *param = nParam;
      *object = pInfo;
      return CDragDropControl::CheckDrop(nParam, pInfo);
    }
  } probe;
  probe.param = &paramSeen;
  probe.object = &objectSeen;
  ASSERT_TRUE(probe.Create(nullptr, "C", WS_VISIBLE, CRect(130, 10, 180, 40), &host, 103));
  source.EnableDrag(1);
  uitest::MouseDown(&source, Centre(source));
  uitest::MouseMove(&source, CPoint(145, 20), MK_LBUTTON);
  // The release is back on the source, so no drop follows and only the question reaches the probe.
  // Comparing addresses below shows that the parent's own object is passed on, not a copy.
  uitest::MouseUp(&source, CPoint(30, 20));
  EXPECT_EQ(paramSeen, 555u);
  EXPECT_EQ(objectSeen, &mine);
  // The source still fills its fields into the embedded record, not into
  // the parent's.
  EXPECT_EQ(mine.nSourceID, 7);
}

TEST_F(DragDropFixture, TargetAnswersOnlyRecordsOfTheProtocol) {
  TakePart(1, nullptr);
  // This record is well formed but isn't being sent by a DropRecord, so the target returns 0 and
  // passes nothing to the parent. Below, the same messages sent through SendTo are answered, and
  // the record is no longer live once they have returned.
  DropInfo stray{};
  // An object that no drag source is sending (an older control's words).
  EXPECT_EQ(target.SendMessage(IsDropRecipientMessage(), 10, reinterpret_cast<LPARAM>(&stray)), 0);
  EXPECT_EQ(target.SendMessage(DropObjectMessage(), 10, reinterpret_cast<LPARAM>(&stray)), 0);
  EXPECT_TRUE(seen.empty());
  DropRecord record;
  record.Reset(ID_SOURCE);
  EXPECT_EQ(record.SendTo(&target, IsDropRecipientMessage()), DROP_RECIPIENT_ANSWER);
  EXPECT_EQ(record.SendTo(&target, DropObjectMessage()), 0);
  EXPECT_EQ(Sequence(), (std::vector<UINT>{CheckDropObjectMessage(), AcceptDropObjectMessage()}));
  EXPECT_FALSE(IsLiveDropInfo(&record.info));
}

TEST_F(DragDropFixture, CursorsAreSharedByTheClass) {
  // SetUp passed nullptr to both setters, so these checks also show that nullptr brings back the
  // system cursors.
  EXPECT_EQ(CDragDropControl::GetDropCursor(), LoadCursor(nullptr, IDC_CROSS));
  EXPECT_EQ(CDragDropControl::GetNoDropCursor(), LoadCursor(nullptr, IDC_ICON));
  HCURSOR mine = LoadCursor(nullptr, IDC_SIZEALL);
  source.SetDropCursor(mine);
  EXPECT_EQ(target.GetDropCursor(), mine);
  source.EnableDrag(1);
  uitest::MouseDown(&source, Centre(source));
  uitest::MouseMove(&source, CPoint(85, 20), MK_LBUTTON);
  EXPECT_EQ(GetCursor(), mine);
  uitest::MouseUp(&source, CPoint(30, 20));
}

TEST_F(DragDropFixture, SpaceBarPressesAndRepeatsAreIgnored) {
  // Bit 30 of a key message's LPARAM says that the key was already down before. A normal key-up
  // carries it too, together with bit 31, so only the key-down may be ignored because of it.
  constexpr LPARAM repeat = 1 << 30;
  source.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_TRUE(source.GetDragState() & CDragDropControl::DDS_PRESSED);
  source.SendMessage(WM_KEYUP, VK_SPACE, 1 | repeat | (1u << 31));
  EXPECT_FALSE(source.GetDragState() & CDragDropControl::DDS_PRESSED);
  // An auto-repeated key-down does not press again.
  source.SendMessage(WM_KEYDOWN, VK_SPACE, 1 | repeat);
  EXPECT_FALSE(source.GetDragState() & CDragDropControl::DDS_PRESSED);
}

TEST_F(DragDropFixture, FocusAndDoubleClick) {
  source.SetFocus();
  // The focus bit is read only after pending messages have been handled, here and after the move
  // to the target.
  uitest::Drain();
  EXPECT_TRUE(source.GetDragState() & CDragDropControl::DDS_FOCUS);
  target.SetFocus();
  uitest::Drain();
  EXPECT_FALSE(source.GetDragState() & CDragDropControl::DDS_FOCUS);
  // Compared with its earlier value and not with 0, because the target has the focus and its focus
  // bit is set.
  const DWORD before = target.GetDragState();
  target.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(target.GetDragState(), before);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}
