// The common font dialog as a user meets it: it opens on the caller's font
// (face, size and style as given) and OK without a change gives that font
// back; the effects (underline, strike-out) are offered exactly when the
// caller asks for them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>

#include <cctype>
#include <cstring>
#include <string>

#include "platform/ui/CommonDialogs.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

struct FontCase {
  const char* what;
  LONG weight;
  BYTE italic;
  BYTE underline;
  DWORD flags;
  const char* picture;
};

class FontDialogTest : public ::testing::TestWithParam<FontCase> {
 protected:
  void SetUp() override { uitest::InitUi(); }
};

TEST_P(FontDialogTest, OpensOnTheCallersFontAndOffersEffectsOnlyWhenAsked) {
  const FontCase& c = GetParam();
  LOGFONT lf{};
  lf.lfHeight = -13;  // 10 points
  lf.lfWeight = c.weight;
  lf.lfItalic = c.italic;
  lf.lfUnderline = c.underline;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  const LOGFONT before = lf;
  CFontDialog dlg(&lf, c.flags);
  uitest::ModalScript script;
  script.Any([&](ModalInfo& info) {
    ASSERT_EQ(info.kind, ModalKind::FontDialog);
    auto* qt = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(qt, nullptr);
    const bool effects = (c.flags & CF_EFFECTS) != 0;
    const auto boxes = qt->findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 2);  // strike-out and underline
    for (QCheckBox* box : boxes) {
      EXPECT_EQ(box->isVisibleTo(qt), effects) << box->text().toStdString();
      EXPECT_TRUE(box->isEnabled());
    }
    qt->grab().save(QString::fromStdString(testenv::ArtifactPath(c.picture)));
    // The user presses OK without changing anything.
    auto* buttons = qt->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans Condensed");  // the bundled face "MS Sans Serif" stands for
  EXPECT_EQ(lf.lfHeight, before.lfHeight);
  EXPECT_EQ(lf.lfWeight, before.lfWeight);
  EXPECT_EQ(lf.lfItalic, before.lfItalic);
  EXPECT_EQ(lf.lfUnderline, before.lfUnderline);
  EXPECT_EQ(lf.lfStrikeOut, 0);
  EXPECT_EQ(dlg.GetSize(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontDialogTest,
    ::testing::Values(FontCase{"regular", FW_NORMAL, 0, 0, CF_SCREENFONTS | CF_EFFECTS, "ui-font-dialog-effects.png"},
                      FontCase{"bold", FW_BOLD, 0, 1, CF_SCREENFONTS | CF_EFFECTS, "ui-font-dialog-bold.png"},
                      FontCase{"italic", FW_NORMAL, 1, 0, CF_SCREENFONTS | CF_EFFECTS, "ui-font-dialog-italic.png"},
                      FontCase{"no effects, underlined", FW_NORMAL, 0, 1, CF_SCREENFONTS, "ui-font-dialog-plain.png"}),
    [](const auto& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

// The print dialog's title says what it is for: choosing a printer only
// ("Printer Setup..." in the File menus) or printing.
TEST(PrintDialogTest, TheTitleSaysWhetherItOnlySetsUpThePrinter) {
  uitest::InitUi();
  struct Case {
    BOOL setupOnly;
    const char* title;
  };
  for (const Case& c : {Case{TRUE, "Print Setup"}, Case{FALSE, "Print"}}) {
    CPrintDialog dlg(c.setupOnly, PD_ALLPAGES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION);
    CString shown;
    uitest::ModalScript script;
    script.Any([&](ModalInfo& info) {
      shown = info.caption;
      info.end(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(shown, CString(c.title)) << "setup only: " << c.setupOnly;
  }
}

}  // namespace
