// Quick end-to-end checks that a dialog, a message box, a sheet and a
// wizard come up and end as scripted.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

using namespace dlg;

// Builds small templates on the spot and runs them through their modal calls. Each case queues its
// answers on a ModalScript first, because the modal call does not return until the scripted click
// ends it, and then compares the returned value with the button pressed. Every case calls InitUi
// itself, so it can run alone.
TEST(Smoke, DialogRunsAndAnswers) {
  uitest::InitUi();
  DialogTemplate t(100, "Smoke", 160, 60, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                   {LTEXT("Name:", IDC_STATIC, 7, 9, 30, 8), EDITTEXT(10, 40, 7, 100, 12),
                    DEFPUSHBUTTON("OK", IDOK, 40, 40, 50, 14), PUSHBUTTON("Cancel", IDCANCEL, 100, 40, 50, 14)});
  CDialog dlg(t);
  uitest::ModalScript script;
  script.Dialog(100, [](CDialog& d) {
    uitest::Type(d, 10, "Hello");
    EXPECT_EQ(uitest::Text(d, 10), CString("Hello"));
    uitest::Screenshot(d, testenv::ArtifactPath("ui-smoke.png").c_str());
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST(Smoke, MessageBoxReturnsButton) {
  uitest::InitUi();
  uitest::ModalScript script;
  // The script takes the caption first and the text second, the reverse of ShowMessageBox below.
  script.MessageBox("Caption", "Line one\nLine two", IDNO);
  EXPECT_EQ(ShowMessageBox(nullptr, "Line one\nLine two", "Caption", MB_YESNO | MB_ICONQUESTION), IDNO);
}

TEST(Smoke, SheetAndWizard) {
  uitest::InitUi();
  DialogTemplate p1(201, "General", 180, 80, WS_CHILD | WS_CAPTION,
                    {LTEXT("Name:", IDC_STATIC, 7, 9, 30, 8), EDITTEXT(10, 40, 7, 100, 12),
                     AUTOCHECKBOX("Enabled", 11, 40, 25, 60, 10)});
  DialogTemplate p2(202, "Advanced", 180, 80, WS_CHILD | WS_CAPTION,
                    {GROUPBOX("Mode", IDC_STATIC, 7, 7, 160, 50), AUTORADIOBUTTON("Fast", 20, 14, 20, 50, 10).With(WS_GROUP),
                     AUTORADIOBUTTON("Safe", 21, 14, 34, 50, 10)});
  CPropertyPage a(p1), b(p2);
  CPropertySheet sheet("Settings");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  uitest::ModalScript script;
  script.Sheet("Settings", [](CWnd& s) {
    auto& sh = static_cast<CPropertySheet&>(s);
    EXPECT_TRUE(sh.GetActivePage()->IsWindowVisible());
    uitest::Screenshot(s, testenv::ArtifactPath("ui-smoke-sheet1.png").c_str());
    // Pages count from 0, so this is "Advanced". Draining lets the switch take effect before the
    // picture is taken.
    sh.SetActivePage(1);
    uitest::Drain();
    uitest::Screenshot(s, testenv::ArtifactPath("ui-smoke-sheet2.png").c_str());
    uitest::Click(s, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);

  // The wizard gets page objects of its own, built from the same templates; a and b were already
  // added to the first sheet.
  CPropertyPage w1(p1), w2(p2);
  CPropertySheet wiz("Wizard");
  wiz.AddPage(&w1);
  wiz.AddPage(&w2);
  wiz.SetWizardMode();
  script.Sheet("Wizard", [](CWnd& s) {
    uitest::Screenshot(s, testenv::ArtifactPath("ui-smoke-wiz1.png").c_str());
    uitest::Click(s, ID_WIZNEXT);
    // The last page does not turn Next into Finish by itself; the buttons must be set before
    // ID_WIZFINISH can be clicked.
    static_cast<CPropertySheet&>(s).SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    uitest::Drain();
    uitest::Screenshot(s, testenv::ArtifactPath("ui-smoke-wiz2.png").c_str());
    uitest::Click(s, ID_WIZFINISH);
  });
  // A finished wizard returns ID_WIZFINISH, where the plain sheet returned IDOK.
  EXPECT_EQ(wiz.DoModal(), static_cast<INT_PTR>(ID_WIZFINISH));
}
