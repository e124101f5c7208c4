/*
 * Checks how one font is fitted to a set of key buttons, and how the font dialog edits the LOGFONT
 * such a fit starts from. The fixture opens a host window and owns the buttons; tests pass raw
 * pointers to them to a CNXFontManager, and CreateFonts then searches for a height at which the
 * captions fit. AllFitAt measures the same buttons independently to confirm the result. Byte
 * records for the reader are built by hand, and the dialog tests register a script before DoModal,
 * because that call returns only once the script has closed the dialog.
 */
#include "editor/widgets/NXFontManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "editor/widgets/CustomButton.h"
#include "editor/widgets/FontDlg.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// The engine's font record: five 32-bit fields, eight bytes, the face name.
std::vector<BYTE> Record(LONG height, LONG weight, BYTE italic, const char* face, size_t faceBytes) {
  // 28 bytes are the fixed part: 5 x 4 for the numbers plus 8 single bytes. The zero fill
  // terminates a face name shorter than its field.
  std::vector<BYTE> r(28 + faceBytes, 0);
  // Order matters and follows LOGFONT: height, width, escapement, orientation, weight. The fixed
  // values differ from one another, so exchanged fields show up in the test.
  const LONG numbers[5] = {height, 3, 900, 450, weight};
  std::memcpy(r.data(), numbers, sizeof numbers);
  const BYTE styles[8] = {italic, 1, 1, 2, 3, 4, 5, 34};
  std::memcpy(r.data() + 20, styles, 8);
  // Copies the terminator only if it fits. A name of 34 characters in a 32-byte field fills it
  // completely and leaves no terminator.
  std::memcpy(r.data() + 28, face, std::min(faceBytes, std::strlen(face) + 1));
  return r;
}

class FontManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_host.Open(640, 400)); }
  // A key button of the given size and caption.
  CCustomButton* Key(const char* caption, int cx, int cy) {
    // The fixture keeps ownership; the returned pointer stays valid while the vector grows,
    // because only the unique_ptr moves and not the button.
    auto button = std::make_unique<CCustomButton>();
    const int n = static_cast<int>(m_buttons.size());
    EXPECT_TRUE(button->Create(nullptr, caption, WS_CHILD | WS_VISIBLE, CRect(10, 10 + n * 5, 10 + cx, 10 + n * 5 + cy),
                               &m_host, 100 + static_cast<UINT>(n)));
    button->SetText(caption);
    m_buttons.push_back(std::move(button));
    return m_buttons.back().get();
  }
  // True when every button's caption fits with a font of this height.
  bool AllFitAt(CNXFontManager& m, int height) {
    // A copy of the manager's description in which only the height is replaced, so face and weight
    // match the font being judged.
    LOGFONT lf = m.GetFontDescription();
    lf.lfHeight = height;
    CFont font;
    font.CreateFontIndirect(&lf);
    bool fit = true;
    for (auto& b : m_buttons) {
      b->SetFont(&font, FALSE);
      // Once one caption fails, the remaining ones are no longer measured, though their font is
      // still set.
      fit = fit && b->MeasureCaption();
    }
    // The local font is deleted on return, so the buttons must be given the manager's font back
    // first, or they would be left with a dead handle.
    for (auto& b : m_buttons) b->SetFont(m.GetFont(), FALSE);
    return fit;
  }
  // Must stay ahead of the buttons: members are destructed in reverse order, which lets the child
  // windows go before their parent.
  CTestHost m_host;
  std::vector<std::unique_ptr<CCustomButton>> m_buttons;
};

TEST_F(FontManagerTest, StartValues) {
  CNXFontManager m;
  const LOGFONT& lf = m.GetFontDescription();
  EXPECT_EQ(lf.lfHeight, 75);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfEscapement, 0);
  EXPECT_EQ(lf.lfOrientation, 0);
  EXPECT_EQ(lf.lfWeight, 100);
  // These fields are unsigned bytes, so their sum is 0 only if every one of them is 0.
  EXPECT_EQ(lf.lfItalic + lf.lfUnderline + lf.lfStrikeOut + lf.lfCharSet + lf.lfOutPrecision + lf.lfClipPrecision +
                lf.lfQuality,
            0);
  EXPECT_EQ(lf.lfPitchAndFamily, 16);
  EXPECT_STREQ(lf.lfFaceName, "");
  EXPECT_EQ(m.GetFont(), nullptr);
  EXPECT_EQ(m.GetCount(), 0);
}

TEST_F(FontManagerTest, ReadFontRecordTakesEveryFieldAndStopsBehindTheName) {
  CNXFontManager m;
  std::vector<BYTE> r = Record(-13, 700, 1, "Tahoma", 32);
  // The reader returns the address behind the terminator, not behind the field: 28 + 6 letters + 1
  // = 35, although the buffer holds 60 bytes.
  EXPECT_EQ(m.ReadFontRecord(r.data()), r.data() + 28 + 7);
  const LOGFONT& lf = m.GetFontDescription();
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWidth, 3);
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfOrientation, 450);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfCharSet, 2);
  EXPECT_EQ(lf.lfQuality, 5);
  EXPECT_EQ(lf.lfPitchAndFamily, 34);
  EXPECT_STREQ(lf.lfFaceName, "Tahoma");

  // A name that fills the record without a terminator is cut to 31.
  const char* longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh";
  std::vector<BYTE> full = Record(10, 400, 0, longName, 32);
  // Without a terminator the whole 32-byte field is consumed, 28 + 32 = 60, while 31 characters
  // are kept to leave room for the closing zero.
  EXPECT_EQ(m.ReadFontRecord(full.data()), full.data() + 60);
  EXPECT_STREQ(m.GetFontDescription().lfFaceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
  // The cast picks the byte-pointer overload; another one takes a LOGFONT. Null comes back as
  // null.
  EXPECT_EQ(m.ReadFontRecord(static_cast<const BYTE*>(nullptr)), nullptr);
}

TEST_F(FontManagerTest, WithoutButtonsMakesHeightSeventyFive) {
  CNXFontManager m;
  m.CreateFonts();
  ASSERT_NE(m.GetFont(), nullptr);
  EXPECT_EQ(m.GetFontHeight(), 75);
  LOGFONT lf{};
  // Read back from the created font itself, so the check covers more than the manager's stored
  // number.
  m.GetFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, 75);
}

TEST_F(FontManagerTest, CaptionThatFitsAtSeventyFiveKeepsIt) {
  CNXFontManager m;
  m.AddButton(Key("A", 300, 120));
  m.AddButton(Key("", 40, 40));  // an empty caption always fits
  m.CreateFonts();
  EXPECT_EQ(m.GetFontHeight(), 75);
}

TEST_F(FontManagerTest, CaptionThatNeverFitsLeavesHeightTwo) {
  CNXFontManager m;
  m.AddButton(Key("OK", 200, 80));
  // A single key that cannot fit drags the shared height down to the lower bound of 2, whatever
  // room the other key has.
  m.AddButton(Key("A caption far too long for any key", 12, 12));
  m.CreateFonts();
  EXPECT_EQ(m.GetFontHeight(), 2);
  LOGFONT lf{};
  m.GetFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, 2);
}

TEST_F(FontManagerTest, FitsTheLargestHeightAtWhichEveryKeyFits) {
  CNXFontManager m;
  m.AddButton(Key("VTR 1", 90, 40));
  m.AddButton(Key("Studio 12", 90, 40));
  m.AddButton(Key("CAM", 60, 60));
  m.CreateFonts();
  const int h = m.GetFontHeight();
  // Strictly between both bounds, the height must come from measuring. Together with the failure
  // at h + 1 below, this shows that the search stops at the largest fitting height.
  ASSERT_GT(h, 2);
  ASSERT_LT(h, 75);
  EXPECT_TRUE(AllFitAt(m, h));
  EXPECT_FALSE(AllFitAt(m, h + 1));
  // Every key shares the one font.
  for (auto& b : m_buttons) EXPECT_EQ(b->GetFont()->GetSafeHandle(), m.GetFont()->GetSafeHandle());
  // The size slack lets the keys take a larger font.
  for (auto& b : m_buttons) b->SetSizeSlack(40, 40);
  // A second call fits the already registered buttons afresh, so they need not be added again
  // after their slack changes.
  m.CreateFonts();
  EXPECT_GT(m.GetFontHeight(), h);
}

TEST_F(FontManagerTest, FontDialogDisablesSizeAndEffectsAndGivesBoldKeyCaps) {
  LOGFONT font{};
  font.lfHeight = 20;
  font.lfWeight = 400;
  std::strcpy(font.lfFaceName, "Arial");
  // The same record is passed twice; after OK it holds the choices made in the dialog.
  CFontDlg dlg(&font, CFontDlg::kScreenFonts | CFontDlg::kEffects, nullptr, &m_host, &font);
  uitest::ModalScript script;
  script.Dialog(CFontDlg::IDD, [](CDialog& d) {
    EXPECT_FALSE(uitest::Enabled(d, CFontDlg::IDC_STRIKEOUT));
    EXPECT_FALSE(uitest::Enabled(d, CFontDlg::IDC_UNDERLINE));
    EXPECT_FALSE(uitest::Enabled(d, CFontDlg::IDC_SIZE));
    EXPECT_TRUE(uitest::Enabled(d, CFontDlg::IDC_FACE));
    EXPECT_EQ(uitest::Text(d, CFontDlg::IDC_FACE), CString("Arial"));
    EXPECT_EQ(uitest::Text(d, CFontDlg::IDC_STYLE), CString("Regular"));
    EXPECT_EQ(uitest::Text(d, CFontDlg::IDC_SIZE), CString("20"));
    uitest::PickCombo(d, CFontDlg::IDC_FACE, "Verdana");
    uitest::PickCombo(d, CFontDlg::IDC_STYLE, "Bold");
    uitest::Click(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 0);
  EXPECT_EQ(font.lfHeight, 20);  // the size is not the dialog's to change
  EXPECT_STREQ(font.lfFaceName, "Verdana");

  // A page reads the record, adds its keys and fits: the caps are bold.
  CNXFontManager m;
  m.ReadFontRecord(font);
  m.AddButton(Key("CAM 1", 120, 50));
  m.CreateFonts();
  LOGFONT made{};
  m.GetFont()->GetLogFont(&made);
  EXPECT_EQ(made.lfWeight, 700);
  EXPECT_STREQ(made.lfFaceName, "Verdana");
}

TEST_F(FontManagerTest, FontDialogCancelLeavesTheFont) {
  LOGFONT font{};
  font.lfHeight = 16;
  font.lfWeight = 700;
  font.lfItalic = 1;
  std::strcpy(font.lfFaceName, "Tahoma");
  // The record was zeroed before filling, so even the bytes behind the face name are defined and a
  // bytewise comparison is meaningful.
  const LOGFONT before = font;
  CFontDlg dlg(&font, CFontDlg::kScreenFonts | CFontDlg::kEffects, nullptr, &m_host, &font);
  uitest::ModalScript script;
  script.Dialog(CFontDlg::IDD, [](CDialog& d) {
    EXPECT_EQ(uitest::Text(d, CFontDlg::IDC_STYLE), CString("Bold Italic"));
    // Changes something before cancelling, so that there is an edit to discard.
    uitest::PickCombo(d, CFontDlg::IDC_STYLE, "Regular");
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(std::memcmp(&font, &before, sizeof font), 0);
}

// Asked for effects, the dialog shows the effects group as the common font
// dialog does: strike-out and underline disabled (the keys' fonts carry
// neither), the colour choice live and shown in the sample; not asked, the
// group is hidden.
TEST_F(FontManagerTest, FontDialogShowsTheEffectsGroupOnlyWhenAskedWithALiveColourChoice) {
  struct Row {
    const char* what;
    DWORD flags;
    bool effects;
    const char* picture;
  } rows[] = {
      {"with effects", CFontDlg::kScreenFonts | CFontDlg::kEffects, true, "editor-font-dialog-effects.png"},
      {"without effects", CFontDlg::kScreenFonts, false, "editor-font-dialog-plain.png"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LOGFONT font{};
    font.lfHeight = 20;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "Arial");
    CFontDlg dlg(&font, r.flags, nullptr, &m_host, &font);
    uitest::ModalScript script;
    // Capturing by reference is fine here: the script runs inside DoModal, while the dialog and
    // the row are still in scope.
    script.Dialog(CFontDlg::IDD, [&](CDialog& d) {
      for (int id : {CFontDlg::IDC_EFFECTS, CFontDlg::IDC_STRIKEOUT, CFontDlg::IDC_UNDERLINE,
                     CFontDlg::IDC_COLOR_LABEL, CFontDlg::IDC_COLOR})
        EXPECT_EQ(uitest::Visible(d, id), r.effects) << id;
      EXPECT_FALSE(uitest::Enabled(d, CFontDlg::IDC_STRIKEOUT));
      EXPECT_FALSE(uitest::Enabled(d, CFontDlg::IDC_UNDERLINE));
      EXPECT_FALSE(uitest::Enabled(d, CFontDlg::IDC_SIZE));
      if (r.effects) {
        EXPECT_TRUE(uitest::Enabled(d, CFontDlg::IDC_COLOR));
        EXPECT_EQ(uitest::Text(d, CFontDlg::IDC_COLOR), CString("Black"));
        uitest::PickCombo(d, CFontDlg::IDC_COLOR, "Maroon");
        // The pick takes effect at once, before OK is clicked.
        EXPECT_EQ(dlg.GetColor(), RGB(128, 0, 0));
      }
      uitest::Screenshot(d, testenv::ArtifactPath(r.picture).c_str());
      uitest::Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // With the group hidden nothing can be picked, and the colour stays at its black start value.
    EXPECT_EQ(dlg.GetColor(), r.effects ? RGB(128, 0, 0) : RGB(0, 0, 0));
    // The colour is not part of the font; the font is as it was.
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfHeight, 20);
    EXPECT_STREQ(font.lfFaceName, "Arial");
  }
}

}  // namespace
