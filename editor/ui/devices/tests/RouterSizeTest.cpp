// The level and size dialog on a small image: what it shows, the names it
// refuses, the count ranges, the checks of OK and the colour buttons. Each
// run leaves its picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/NXBitFlag.h"
#include "common/RouterImage.h"
#include "editor/ui/devices/RouterSize.h"
#include "editor/widgets/CustomButton.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using RS = CRouterSize;

// OK gives one text for both a missing and a repeated name, so the cases of either kind compare
// against this constant.
constexpr char kNameError[] =
    "One or more level names is invalid (no name or duplicate name)\nPlease review and edit level names";

// Three levels in use and enabled: "Video" 32 x 16, "Audio1" 64 x 8,
// "Audio2" 64 x 8; 40 logical sources, 20 destinations.
class RouterSizeDialog : public ::testing::Test {
 protected:
  // Some tests call this again inside their case loops, so it has to rebuild the whole image and
  // not rely on a fresh fixture.
  void SetUp() override {
    uitest::InitUi();
    m_image = CRouterImage();
    m_image.SetLevelCount(3);
    // The level count says how many levels are in use, and these flags say which of them are
    // enabled. The two are set separately, and the OK test relies on that by raising the count to
    // 8 while only bits 0 to 2 stay set.
    CNXBitFlag on;
    for (int l = 0; l < 3; ++l) on.SetBit(l);
    m_image.SetLevelEnableFlags(on);
    const char* names[] = {"Video", "Audio1", "Audio2"};
    const int sources[] = {32, 64, 64};
    const int destinations[] = {16, 8, 8};
    for (int l = 0; l < 3; ++l) {
      m_image.SetLevelName(l, names[l]);
      m_image.SetPhysicalSourceCount(l, sources[l]);
      m_image.SetPhysicalDestinationCount(l, destinations[l]);
    }
    m_image.SetLogicalSourceCount(40);
    m_image.SetLogicalDestinationCount(20);
  }

  // Runs the dialog with the action; the dialog's result.
  // Later modals, expected inside the action, are added by then.
  INT_PTR Run(const std::function<void(CDialog&)>& action, uitest::ModalScript& script,
              const std::function<void()>& then = {}) {
    // The dialog works on the fixture's own image through this pointer, so a test can read m_image
    // while the dialog is still open and again after it has closed.
    RS dlg;
    dlg.SetRouterImage(&m_image);
    // The script must be filled before DoModal, which returns only once the dialog is closed. For
    // that reason every action has to end by closing it, with IDOK or IDCANCEL.
    script.Dialog(RS::IDD, action);
    if (then) then();
    return dlg.DoModal();
  }

  // Checks the layout and that the window fits a 1366 x 768 screen, then saves the picture under
  // the given name.
  static void Picture(CDialog& d, const char* name) {
    EXPECT_TRUE(uitest::LayoutFaults(d).empty()) << name;
    CRect r;
    d.GetWindowRect(&r);
    EXPECT_LE(r.Width(), 1366);
    EXPECT_LE(r.Height(), 768);
    EXPECT_TRUE(uitest::Screenshot(d, testenv::ArtifactPath(std::string(name) + ".png").c_str())) << name;
  }

  CRouterImage m_image;
};

TEST_F(RouterSizeDialog, OpensWithTheImagesLevelsSizesAndCounts) {
  uitest::ModalScript script;
  Run(
      [&](CDialog& d) {
        CString title;
        d.GetWindowText(title);
        EXPECT_STREQ(title, "Router Level Definitions");
        const char* names[] = {"Video", "Audio1", "Audio2"};
        const char* sources[] = {"32", "64", "64"};
        const char* destinations[] = {"16", "8", "8"};
        // Rows past the third belong to no level in use. Their name is empty, but their two count
        // fields hold a single space, so row 3 expects "" and then " " twice.
        for (int row = 0; row < RS::kRows; ++row) {
          SCOPED_TRACE(row);
          const bool on = row < 3;
          EXPECT_STREQ(uitest::Text(d, RS::IDC_LEVEL_NAME + row), on ? names[row] : "");
          EXPECT_STREQ(uitest::Text(d, RS::IDC_PHYSICAL_SOURCES + row), on ? sources[row] : " ");
          EXPECT_STREQ(uitest::Text(d, RS::IDC_PHYSICAL_DESTINATIONS + row), on ? destinations[row] : " ");
          EXPECT_EQ(uitest::Enabled(d, RS::IDC_LEVEL_NAME + row), on);
          CCustomButton* button = static_cast<RS&>(d).GetColorButton(row);
          ASSERT_NE(button, nullptr);
          // The button reports a BOOL, which is turned into a bool before it is compared with the
          // expected state.
          EXPECT_EQ(button->IsButtonEnabled() != FALSE, on);
        }
        EXPECT_STREQ(uitest::Text(d, RS::IDC_SOURCES), "40");
        EXPECT_STREQ(uitest::Text(d, RS::IDC_DESTINATIONS), "20");
        Picture(d, "router-level-definitions");
        uitest::Click(d, IDCANCEL);
      },
      script);
}

TEST_F(RouterSizeDialog, RefusedNamesShowTheStoredNameAgain) {
  struct Case {
    const char* typed;
    const char* message;  // null: stored
  } cases[] = {
      {"A,B", "Level name cannot contain ' , '"},
      {"A\\B", "Level name cannot contain ' \\ '"},
      {"A~", "Level name cannot contain ' ~ '"},
      {"\"Q\"", "Level name cannot contain ' \" '"},
      {"Key 2", nullptr},
      {"SDI 10", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // An accepted name is written into the image, so without this reset "Key 2" would still be the
    // name of level 1 when the next case starts.
    SetUp();
    uitest::ModalScript script;
    Run(
        [&](CDialog& d) {
          d.SetDlgItemText(RS::IDC_LEVEL_NAME + 1, c.typed);
          uitest::Drain();
          // Edit and image must agree either way: after "A,B" both hold "Audio1", after "Key 2"
          // both hold the new name.
          EXPECT_STREQ(uitest::Text(d, RS::IDC_LEVEL_NAME + 1), c.message ? "Audio1" : c.typed);
          EXPECT_STREQ(m_image.GetLevelName(1), c.message ? "Audio1" : c.typed);
          uitest::Click(d, IDCANCEL);
        },
        script, [&] {
          // Only a refused name announces a message box; an accepted one is expected to raise
          // none.
          if (c.message) script.MessageBox("Illegal Character", c.message, IDOK);
        });
  }
  // A control character is refused too, without a dialog.
  uitest::ModalScript script;
  // Only the start of the message is matched here, because the refused character is a tab.
  // ValidateLevelName is static and returns 0 for a refused name and 1 for an accepted one.
  script.MessageBoxContaining("Level name cannot contain", IDOK);
  EXPECT_EQ(RS::ValidateLevelName("A\tB"), 0);
  EXPECT_EQ(RS::ValidateLevelName("Mono 12"), 1);
}

TEST_F(RouterSizeDialog, ANinthCharacterCannotBeTyped) {
  uitest::ModalScript script;
  Run(
      [&](CDialog& d) {
        d.SetDlgItemText(RS::IDC_LEVEL_NAME, "");
        uitest::Type(d, RS::IDC_LEVEL_NAME, "ABCDEFGHI");
        EXPECT_STREQ(uitest::Text(d, RS::IDC_LEVEL_NAME), "ABCDEFGH");
        EXPECT_STREQ(m_image.GetLevelName(0), "ABCDEFGH");
        uitest::Click(d, IDCANCEL);
      },
      script);
}

// The count edits take four characters, so no typed count passes the upper
// bound; below the lower one the spin goes to it.
TEST_F(RouterSizeDialog, CountsBelowTheirRangeAreSetToTheLowerBound) {
  struct Case {
    int edit;
    int spin;
    const char* typed;
    const char* message;
    int corrected;
  } cases[] = {
      {RS::IDC_SOURCES, RS::IDC_SOURCES_SPIN, "1", "Please enter a value between 2 and 16383.", 2},
      {RS::IDC_DESTINATIONS, RS::IDC_DESTINATIONS_SPIN, "0", "Please enter a value between 1 and 16383.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    uitest::ModalScript script;
    Run(
        [&](CDialog& d) {
          d.SetDlgItemText(c.edit, "");
          uitest::Type(d, c.edit, "20000");
          EXPECT_STREQ(uitest::Text(d, c.edit), "2000");
          // The count is checked when the edit loses the focus, so the edit must own it before the
          // text is set and the focus moves on to the name.
          d.GetDlgItem(c.edit)->SetFocus();
          uitest::Drain();
          // Each typed value lies one below its own lower bound: 1 source against a minimum of 2,
          // and 0 destinations against a minimum of 1.
          d.SetDlgItemText(c.edit, c.typed);
          // The user leaves the edit for the first name.
          d.GetDlgItem(RS::IDC_LEVEL_NAME)->SetFocus();
          uitest::Drain();
          auto* spin = dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(c.spin));
          ASSERT_NE(spin, nullptr);
          // The corrected value is read from the spin's position, not from the text of the edit.
          EXPECT_EQ(spin->GetPos32(), c.corrected);
          uitest::Click(d, IDCANCEL);
        },
        script, [&] { script.MessageBox("", c.message, IDOK); });
  }
}

TEST_F(RouterSizeDialog, OkChecksLevelsAndNamesBeforeItTakesTheCounts) {
  // Each case changes the image before the dialog opens. A null caption means that OK must close
  // the dialog without any message.
  struct Case {
    const char* what;
    std::function<void(CRouterImage&)> prepare;
    const char* caption;  // null: OK closes
    const char* message;
  } cases[] = {
      {"no enabled level", [](CRouterImage& i) { i.SetLevelEnableFlags(CNXBitFlag()); }, "",
       "You MUST enable at least one Level before exiting this dialog."},
      {"two levels Video", [](CRouterImage& i) { i.SetLevelName(2, "Video"); }, "Name Error", kNameError},
      {"a level in use without a name", [](CRouterImage& i) { i.SetLevelName(1, ""); }, "Name Error", kNameError},
      {"an unused level without a name", [](CRouterImage& i) { i.SetLevelName(10, ""); }, nullptr, nullptr},
      // Eight levels in use, three of them enabled and named, as a database
      // whose other levels were never switched on: their rows are locked.
      {"disabled levels in use without names", [](CRouterImage& i) { i.SetLevelCount(8); }, nullptr, nullptr},
      {"an enabled level named as a disabled one",
       [](CRouterImage& i) {
         i.SetLevelCount(8);
         // Level 5 is in use but not enabled, and its name repeats that of level 0. A disabled
         // level may lack a name, as the case before shows, yet a name it does have still counts
         // as a duplicate.
         i.SetLevelName(5, "Video");
       },
       "Name Error", kNameError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.prepare(m_image);
    uitest::ModalScript script;
    const INT_PTR result = Run(
        [&](CDialog& d) {
          // New counts are entered in every case, so a refused OK can be told from an accepted
          // one: the image keeps 40 and 20 after a refusal and takes 48 and 24 otherwise.
          d.SetDlgItemText(RS::IDC_SOURCES, "48");
          d.SetDlgItemText(RS::IDC_DESTINATIONS, "24");
          uitest::Click(d, IDOK);
          uitest::Drain();
          if (c.caption) {
            // A refused OK leaves the dialog open, so it takes a second click to end DoModal, and
            // the result is then IDCANCEL.
            EXPECT_TRUE(d.IsWindowVisible());
            uitest::Click(d, IDCANCEL);
          }
        },
        script, [&] {
          if (c.caption) script.MessageBox(c.caption, c.message, IDOK);
        });
    EXPECT_EQ(result, c.caption ? IDCANCEL : IDOK);
    EXPECT_EQ(m_image.GetSourceCount(), c.caption ? 40 : 48);
    EXPECT_EQ(m_image.GetDestinationCount(), c.caption ? 20 : 24);
  }
}

TEST_F(RouterSizeDialog, AChosenColourReachesTheImageAndBothFaces) {
  uitest::ModalScript script;
  Run(
      [&](CDialog& d) {
        CCustomButton* button = static_cast<RS&>(d).GetColorButton(1);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetCurrentFaceColor(), m_image.GetLevelColor(1));
        uitest::Click(button);
        uitest::Drain();
        // The scripted colour dialog answers "A0B0C0", read as red, green and blue in that order.
        EXPECT_EQ(m_image.GetLevelColor(1), RGB(0xA0, 0xB0, 0xC0));
        // Both setters return the colour they replace, which is how the two faces are read here.
        // The reading overwrites them with 0, so it comes after the other checks.
        const COLORREF face = button->SetFaceColor(0);
        const COLORREF checked = button->SetCheckedFaceColor(0);
        EXPECT_EQ(face, RGB(0xA0, 0xB0, 0xC0));
        EXPECT_EQ(checked, RGB(0xA0, 0xB0, 0xC0));
        uitest::Click(d, IDCANCEL);
      },
      script, [&] { script.ColorDialog("A0B0C0"); });
}

}  // namespace
