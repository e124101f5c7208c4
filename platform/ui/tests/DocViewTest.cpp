// Document and view: the recent-file list in the profile, a document's
// views and updates, the single-document template's New and Open, and a
// form view whose controls come from a dialog template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Profile.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FormView.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Five distinct paths go into a list of four. After "/e.da4" the list is e, d, c, b and "/a.da4"
// has dropped off the end; adding "/c.da4" again moves it to the front instead of storing it
// twice, which gives c, e, d, b.
TEST(RecentFileList, KeepsTheNewestFourWithoutDoubles) {
  // A null key clears the whole section, so entries left from before cannot reach the checks
  // below.
  WriteProfileString("Recent File List", nullptr, nullptr);
  CRecentFileList list(4);
  for (const char* path : {"/a.da4", "/b.da4", "/c.da4", "/d.da4", "/e.da4", "/c.da4"}) list.Add(path);
  const std::vector<CString> expected{"/c.da4", "/e.da4", "/d.da4", "/b.da4"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.GetEntry(i), expected[static_cast<std::size_t>(i)]) << i;
    CString key;
    key.Format("File%d", i + 1);
    // Profile keys count from 1 and entries from 0, so entry 0 is stored as "File1". Nothing but
    // Add has run, so Add itself must write the profile.
    EXPECT_EQ(GetProfileString("Recent File List", key, ""), expected[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_TRUE(list.GetEntry(4).IsEmpty());
  // A second list starts from what the first one stored, and ReadList must run before its entries
  // are looked at.
  CRecentFileList again(4);
  again.ReadList();
  EXPECT_EQ(again.GetEntry(0), CString("/c.da4"));
  // Paths are compared byte for byte.
  again.Add("/C.da4");
  EXPECT_EQ(again.GetEntry(0), CString("/C.da4"));
  // Had the two spellings counted as one path, "/c.da4" would have been replaced and "/e.da4"
  // would stand here.
  EXPECT_EQ(again.GetEntry(1), CString("/c.da4"));
}

// A document that records what the framework asks of it.
class CRecordingDoc : public CDocument {
 public:
  // The call is noted before the base class runs, so an attempt is recorded whatever its result.
  BOOL OnNewDocument() override {
    calls.push_back("new");
    return CDocument::OnNewDocument();
  }
  BOOL OnOpenDocument(LPCSTR path) override {
    calls.push_back(std::string("open ") + path);
    // A refusal returns before the base class is reached, so the document keeps the path it had.
    return refuseOpen ? FALSE : CDocument::OnOpenDocument(path);
  }
  std::vector<std::string> calls;
  bool refuseOpen = false;
};

class CCountingView : public CView {
 public:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject*) override {
    ++updates;
    lastHint = lHint;
    lastSender = pSender;
  }
  int updates = 0;
  LPARAM lastHint = 0;
  CView* lastSender = nullptr;
};

TEST(Document, PathTitleViewsAndUpdates) {
  CRecordingDoc doc;
  doc.SetPathName("/data/site one.da4", FALSE);
  EXPECT_EQ(doc.GetTitle(), CString("site one.da4"));
  // The views are declared after the document and so are destroyed before it, while it can still
  // take them off its list.
  CCountingView a, b;
  doc.AddView(&a);
  doc.AddView(&b);
  EXPECT_EQ(a.GetDocument(), &doc);
  // The sender is passed over because it already shows its own change; the other view gets the
  // hint and the sender.
  doc.UpdateAllViews(&a, 7);
  EXPECT_EQ(a.updates, 0);
  EXPECT_EQ(b.updates, 1);
  EXPECT_EQ(b.lastHint, 7);
  EXPECT_EQ(b.lastSender, &a);
  {
    CCountingView gone;
    doc.AddView(&gone);
  }  // a view that goes leaves the document
  EXPECT_EQ(doc.GetViews().size(), 2u);
  doc.SetModifiedFlag();
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.GetPathName().IsEmpty());
}

TEST(SingleDocTemplate, NewAndOpenGoThroughTheDocumentAndTheRecentFiles) {
  uitest::InitUi();
  CWinApp app("docview");
  // The fields are split at line breaks and found by position. The empty second field must stay,
  // or "untitled" and the fields after it would each move up one place.
  CResourceTable::Get().AddString(7001, "Test Editor\n\nuntitled\nTest DB (*.tdb)\n.tdb");
  CCountingView* view = nullptr;
  CSingleDocTemplate tmpl(
      7001, [] { return new CRecordingDoc; },
      [](UINT, CDocument*) {
        auto* frame = new CFrameWnd;
        frame->Create(nullptr, "Test", WS_OVERLAPPEDWINDOW);
        return frame;
      },
      [&view](CFrameWnd* frame, CDocument*) {
        view = new CCountingView;
        view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, 0xE900);
        return view;
      });
  tmpl.LoadStdProfileSettings(4);
  EXPECT_EQ(tmpl.GetDocString(CSingleDocTemplate::windowTitle), CString("Test Editor"));
  EXPECT_EQ(tmpl.GetDocString(CSingleDocTemplate::fileNewName), CString("untitled"));
  EXPECT_EQ(tmpl.GetDocString(CSingleDocTemplate::filterExt), CString(".tdb"));

  auto* doc = dynamic_cast<CRecordingDoc*>(tmpl.OpenDocumentFile(nullptr, FALSE));
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(tmpl.GetFrame(), nullptr);
  EXPECT_EQ(app.m_pMainWnd, tmpl.GetFrame());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument(), doc);
  // The second call reuses the document but runs OnNewDocument again, hence two "new" entries in
  // the list below.
  EXPECT_EQ(tmpl.OpenDocumentFile(nullptr, FALSE), doc);  // one document
  ASSERT_EQ(tmpl.OpenDocumentFile("/sites/north.tdb", FALSE), doc);
  EXPECT_EQ(doc->GetPathName(), CString("/sites/north.tdb"));
  EXPECT_EQ(tmpl.GetRecentFileList()->GetEntry(0), CString("/sites/north.tdb"));
  // A failed open returns null yet leaves the document, its earlier path and its record of calls
  // in place.
  doc->refuseOpen = true;
  EXPECT_EQ(tmpl.OpenDocumentFile("/sites/south.tdb", FALSE), nullptr);
  EXPECT_EQ(doc->GetPathName(), CString("/sites/north.tdb"));
  const std::vector<std::string> calls{"new", "new", "open /sites/north.tdb", "open /sites/south.tdb"};
  EXPECT_EQ(doc->calls, calls);
  delete view;
  tmpl.CloseAll();
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

// A form with an edit box and a button.
class CTestForm : public CFormView {
 public:
  // The number must match the id of the template registered in the test, since CreateForm finds
  // the controls by it.
  CTestForm() : CFormView(7002) {}
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    if (LOWORD(wParam) == 1001) {
      ++clicks;
      return TRUE;
    }
    return FALSE;
  }
  int clicks = 0;
};

TEST(FormView, ItsControlsComeFromTheTemplateAndTheirCommandsReachTheView) {
  uitest::InitUi();
  using namespace dlg;
  static const DialogTemplate form{7002, "", 200, 80, WS_CHILD,
                                   {EDITTEXT(1000, 10, 10, 100, 12), PUSHBUTTON("Apply", 1001, 10, 30, 50, 14)}};
  CResourceTable::Get().AddDialog(form);
  CFrameWnd frame;
  // The frame lives on the stack, so it must not delete itself when its window is destroyed.
  frame.m_bAutoDelete = FALSE;
  ASSERT_TRUE(frame.Create(nullptr, "Form host", WS_OVERLAPPEDWINDOW));
  CTestForm view;
  ASSERT_TRUE(view.CreateForm(&frame, CRect(0, 0, 400, 200), 0xE900));
  ASSERT_NE(view.GetDlgItem(1000), nullptr);
  view.GetDlgItem(1000)->SetWindowText("CAM 1");
  CString text;
  view.GetDlgItem(1000)->GetWindowText(text);
  EXPECT_EQ(text, CString("CAM 1"));
  CWnd* button = view.GetDlgItem(1001);
  ASSERT_NE(button, nullptr);
  // The click goes to the button's actual parent, as a control's notification does, so the test
  // also covers the way from there to the view's OnCommand. The id travels in the low word, which
  // OnCommand compares.
  button->GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED),
                                   static_cast<LPARAM>(button->GetSafeHwnd()));
  EXPECT_EQ(view.clicks, 1);
  // No template is registered here under this id, so creation must fail rather than give an empty
  // form.
  CFormView missing(9999);
  EXPECT_FALSE(missing.CreateForm(&frame, CRect(0, 0, 10, 10), 0xE901));
  view.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
