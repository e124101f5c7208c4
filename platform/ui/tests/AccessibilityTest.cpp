// What assistive technology reads from the layer's windows, through Qt's
// accessibility interfaces as a screen reader's bridge does: a message box
// is an alert with its caption and message, static texts and group boxes
// are labels named by their text (kept in step with it), and list rows read
// as they are shown, those an owner draws included.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include <map>
#include <string>

#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace dlg;

enum : int { IDC_LABEL = 100, IDC_PLAIN, IDC_GROUP, IDC_LIST, IDC_DRAWN };

QAccessibleInterface* Accessible(CWnd* wnd) {
  return wnd && wnd->GetWidget() ? QAccessible::queryAccessibleInterface(wnd->GetWidget()) : nullptr;
}

CString Name(QAccessibleInterface* a) { return a ? CString(a->text(QAccessible::Name).toLatin1().constData()) : CString(); }

// The child of a window's interface with a name, or null.
QAccessibleInterface* ChildNamed(QAccessibleInterface* parent, const char* name) {
  for (int i = 0; parent && i < parent->childCount(); ++i)
    if (Name(parent->child(i)) == name) return parent->child(i);
  return nullptr;
}

// A dialog with labels, a group and two lists: one of strings, one whose
// rows hold only a number that the dialog draws as a source name.
class CLabelled : public CDialog {
 public:
  std::map<ULONG_PTR, CString> sources{{1, "Camera 1"}, {2, "VTR &A"}};

  void Open() {
    static const DialogTemplate t{
        0,
        "Sources",
        200,
        140,
        WS_POPUP | WS_CAPTION,
        {LTEXT("&Source:", IDC_LABEL, 7, 7, 60, 9),
         CONTROL("Levels && names", IDC_PLAIN, WC_STATIC, SS_LEFT | SS_NOPREFIX, 70, 7, 100, 9),
         GROUPBOX("&Outputs", IDC_GROUP, 7, 20, 186, 112),
         LISTBOX(IDC_LIST, 14, 32, 80, 90, LBS_NOTIFY | WS_BORDER | WS_VSCROLL),
         LISTBOX(IDC_DRAWN, 104, 32, 80, 90, LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_BORDER | WS_VSCROLL)}};
    ASSERT_TRUE(CreateIndirect(t));
    ShowWindow(SW_SHOW);
    uitest::Drain();
  }

 protected:
  void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) override {
    if (id != IDC_DRAWN) return CDialog::OnDrawItem(id, dis);
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect rc(dis->rcItem);
    dc->FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
    // The number in a box, then the name: a reader hears both.
    CString number;
    number.Format("%u", static_cast<unsigned>(dis->itemData));
    dc->TextOut(rc.left + 2, rc.top, number);
    CRect name(rc.left + 24, rc.top, rc.right, rc.bottom);
    dc->DrawText(sources[dis->itemData], &name, DT_SINGLELINE | DT_VCENTER);
  }
};

class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }
};

TEST_F(AccessibilityTest, AMessageBoxReadsAsAnAlertWithItsCaptionAndMessage) {
  uitest::ModalScript script;
  script.Any([](ModalInfo& info) {
    QAccessibleInterface* box = Accessible(info.wnd);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::AlertMessage);
    EXPECT_EQ(Name(box), CString("Warning"));
    EXPECT_EQ(box->text(QAccessible::Description), QStringLiteral("The router does not answer.\nCheck the link."));
    // Its message is a label of its own, beside the icon and the button.
    QAccessibleInterface* text = ChildNamed(box, "The router does not answer.\nCheck the link.");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->role(), QAccessible::StaticText);
    QAccessibleInterface* ok = ChildNamed(box, "OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->role(), QAccessible::PushButton);
    int pictures = 0;
    for (int i = 0; i < box->childCount(); ++i)
      if (box->child(i)->role() == QAccessible::Graphic) ++pictures;
    EXPECT_EQ(pictures, 1) << "the icon";
    info.end(IDOK);
  });
  EXPECT_EQ(ShowMessageBox(nullptr, "The router does not answer.\nCheck the link.", "Warning", MB_OK | MB_ICONEXCLAMATION),
            IDOK);
}

TEST_F(AccessibilityTest, StaticTextsAndGroupsAreNamedByWhatTheyShowAndFollowIt) {
  CLabelled dlg;
  dlg.Open();
  struct Row {
    int id;
    const char* name;
    QAccessible::Role role;
  } rows[] = {
      {IDC_LABEL, "Source:", QAccessible::StaticText},  // the mnemonic marker is not read
      {IDC_PLAIN, "Levels && names", QAccessible::StaticText},  // SS_NOPREFIX: as it stands
      {IDC_GROUP, "Outputs", QAccessible::Grouping},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QAccessibleInterface* a = Accessible(dlg.GetDlgItem(r.id));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Name(a), CString(r.name));
    EXPECT_EQ(a->role(), r.role);
  }
  // A changed text is read as changed.
  dlg.SetDlgItemText(IDC_LABEL, "&Destination && level:");
  EXPECT_EQ(Name(Accessible(dlg.GetDlgItem(IDC_LABEL))), CString("Destination & level:"));
  dlg.SetDlgItemText(IDC_GROUP, "Inputs");
  EXPECT_EQ(Name(Accessible(dlg.GetDlgItem(IDC_GROUP))), CString("Inputs"));
  uitest::Screenshot(dlg, testenv::ArtifactPath("ui-accessible-labels.png").c_str());
  dlg.DestroyWindow();
}

TEST_F(AccessibilityTest, ListRowsReadAsShownThoseAnOwnerDrawsIncluded) {
  CLabelled dlg;
  dlg.Open();
  auto* list = static_cast<CListBox*>(dlg.GetDlgItem(IDC_LIST));
  list->AddString("Studio A");
  list->AddString("Studio B");
  auto* drawn = static_cast<CListBox*>(dlg.GetDlgItem(IDC_DRAWN));
  drawn->AddString(reinterpret_cast<LPCSTR>(ULONG_PTR{1}));
  drawn->AddString(reinterpret_cast<LPCSTR>(ULONG_PTR{2}));
  uitest::Drain();

  QAccessibleInterface* rows = Accessible(list);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->role(), QAccessible::List);
  ASSERT_EQ(rows->childCount(), 2);
  EXPECT_EQ(Name(rows->child(0)), CString("Studio A"));
  EXPECT_EQ(Name(rows->child(1)), CString("Studio B"));

  QAccessibleInterface* owned = Accessible(drawn);
  ASSERT_NE(owned, nullptr);
  ASSERT_EQ(owned->childCount(), 2);
  EXPECT_EQ(Name(owned->child(0)), CString("1 Camera 1"));
  EXPECT_EQ(Name(owned->child(1)), CString("2 VTR A"));
  // The owner draws something else now: that is what is read.
  dlg.sources[2] = "Graphics";
  EXPECT_EQ(Name(owned->child(1)), CString("2 Graphics"));
  uitest::Screenshot(dlg, testenv::ArtifactPath("ui-accessible-lists.png").c_str());
  dlg.DestroyWindow();
}

}  // namespace
