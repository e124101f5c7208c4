// Message boxes: the buttons of each type, the default button, what Escape
// does, the answer coming back to the caller, captions, and texts that
// keep their line breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// The id under which the tests look up the control that shows the message text.
constexpr int kTextId = 0xFFFF;
// The tests find buttons by probing these ids. A button whose id is not listed would go unnoticed,
// so a new button id has to be added here as well.
const int kAllButtons[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDTRYAGAIN, IDCONTINUE, IDHELP};

class MessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }
};

struct TypeCase {
  UINT type;
  std::vector<int> buttons;  // left to right
  int defaultButton;
  int onEscape;  // 0: Escape does nothing
};

TEST_F(MessageBoxes, EachTypeShowsItsButtonsAndDefaultAndEscapeAnswersOnlyWhereItMay) {
  const TypeCase cases[] = {
      {MB_OK, {IDOK}, IDOK, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, 0},
      {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0},
      {MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_ICONSTOP, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, 0},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
      {MB_OK | MB_HELP, {IDOK, IDHELP}, IDOK, IDOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << c.type);
    // Declared ahead of the script because its handler captures them by reference and fills them
    // while ShowMessageBox is running.
    std::vector<int> shown;
    int def = 0;
    bool closedByEscape = false;
    uitest::ModalScript script;
    script.Any([&](ModalInfo& info) {
      EXPECT_EQ(info.kind, ModalKind::MessageBox);
      EXPECT_EQ(info.type, c.type);
      CWnd* box = info.wnd;
      // An ASSERT inside the handler leaves only the handler; the test body still goes on after
      // ShowMessageBox.
      ASSERT_NE(box, nullptr);
      // Pairs sort by their left edge first, so the result is the order on screen and not that of
      // kAllButtons. For MB_YESNOCANCEL the probe finds Cancel, Yes, No, and sorting gives Yes,
      // No, Cancel.
      std::vector<std::pair<int, int>> byX;
      for (int id : kAllButtons) {
        if (CWnd* b = box->GetDlgItem(id)) {
          CRect r;
          b->GetWindowRect(&r);
          byX.push_back({r.left, id});
        }
      }
      std::sort(byX.begin(), byX.end());
      for (auto& [x, id] : byX) shown.push_back(id);
      // GetDefID carries a flag in its high word; the id is the low word alone.
      def = LOWORD(static_cast<CDialog*>(box)->GetDefID());
      // The check is skipped when no window has the focus, and Escape is then sent to the box
      // itself.
      if (CWnd* f = CWnd::GetFocus()) {
        EXPECT_EQ(f->GetDlgCtrlID(), def) << "the default button has the focus";
      }
      EXPECT_EQ(box->GetDlgItem(20) != nullptr, (c.type & MB_ICONMASK) != 0) << "an icon only when asked for";
      uitest::Key(CWnd::GetFocus() ? CWnd::GetFocus() : box, VK_ESCAPE);
      // A modal result of -1 means the box is still running. Where Escape did nothing, the handler
      // has to end the box itself, or ShowMessageBox would go on waiting.
      closedByEscape = static_cast<CDialog*>(box)->GetModalResult() != -1;
      if (!closedByEscape) info.end(def);
    });
    int r = ShowMessageBox(nullptr, "Proceed?", "Question", c.type);
    EXPECT_EQ(shown, c.buttons);
    EXPECT_EQ(def, c.defaultButton);
    EXPECT_EQ(closedByEscape, c.onEscape != 0);
    // With MB_YESNO | MB_DEFBUTTON2 Escape is ignored, the handler ends the box with the default
    // and r is IDNO. With MB_OKCANCEL Escape itself gives IDCANCEL, although the default is IDOK.
    EXPECT_EQ(r, c.onEscape ? c.onEscape : c.defaultButton);
  }
}

TEST_F(MessageBoxes, TheButtonPressedIsTheAnswer) {
  struct Case {
    UINT type;
    int press;
  } cases[] = {{MB_YESNOCANCEL, IDYES}, {MB_YESNOCANCEL, IDNO},     {MB_YESNOCANCEL, IDCANCEL},
               {MB_OKCANCEL, IDOK},     {MB_ABORTRETRYIGNORE, IDIGNORE}, {MB_RETRYCANCEL, IDRETRY}};
  for (const auto& c : cases) {
    // Pressed by a real click on the button.
    uitest::ModalScript script;
    script.Any([&](ModalInfo& info) { uitest::Click(*info.wnd, c.press); });
    EXPECT_EQ(ShowMessageBox(nullptr, "Save changes?", "Editor", c.type), c.press);
    // And through the script's answer.
    uitest::ModalScript scripted;
    // The first script is still alive, but its only entry is spent, so this one answers the second
    // box.
    scripted.MessageBox("Editor", "Save changes?", c.press);
    EXPECT_EQ(ShowMessageBox(nullptr, "Save changes?", "Editor", c.type), c.press);
  }
}

// The letter of a button, typed alone on the focused button, presses it,
// as Alt and the letter does; a letter no button has changes nothing.
TEST_F(MessageBoxes, AButtonsLetterTypedAlonePressesIt) {
  struct Case {
    UINT type;
    const char* typed;
    int answer;
  } cases[] = {{MB_YESNOCANCEL, "n", IDNO}, {MB_YESNOCANCEL, "Y", IDYES}, {MB_YESNO, "qn", IDNO},
               {MB_ABORTRETRYIGNORE, "i", IDIGNORE}, {MB_RETRYCANCEL, "r", IDRETRY}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    uitest::ModalScript script;
    script.Any([&](ModalInfo& info) {
      // On the default button, which has the focus.
      CWnd* button = info.wnd->GetDlgItem(LOWORD(static_cast<CDialog*>(info.wnd)->GetDefID()));
      ASSERT_NE(button, nullptr);
      // The letters are typed one after another into the same button: for "qn" the q matches no
      // button and leaves the box open, then the n answers IDNO. The "Y" case shows that capitals
      // work too.
      uitest::Type(button, c.typed);
      // If no letter closed the box, it ends with 0, which is none of the expected answers, so the
      // case fails at once instead of waiting for the time out.
      if (static_cast<CDialog*>(info.wnd)->GetModalResult() == -1) info.end(0);
    });
    EXPECT_EQ(ShowMessageBox(nullptr, "Save changes?", "Editor", c.type), c.answer);
  }
}

TEST_F(MessageBoxes, TextsKeepTheirLinesWhateverTheBreak) {
  // Shows the text in a box, hands back what the label holds through shownText and returns the
  // label's height, from which the caller works out the number of lines.
  auto labelOf = [](const char* text, CString& shownText) {
    int height = 0;
    uitest::ModalScript script;
    script.Any([&](ModalInfo& info) {
      EXPECT_EQ(info.text, CString(text));
      CWnd* label = info.wnd->GetDlgItem(kTextId);
      ASSERT_NE(label, nullptr);
      label->GetWindowText(shownText);
      CRect r;
      label->GetClientRect(&r);
      height = r.Height();
      // Only a text with a CR is pictured, so the single-line and blank-line texts do not
      // overwrite the file.
      if (CString(text).Find('\r') >= 0) uitest::Screenshot(*info.wnd, testenv::ArtifactPath("ui-message-box.png").c_str());
      info.end(IDOK);
    });
    ShowMessageBox(nullptr, text, "Lines", MB_OK | MB_ICONINFORMATION);
    return height;
  };
  CString shown;
  int one = labelOf("Just one line", shown);
  // The height of one line is the unit for the checks below; at 0 they would hold for a label of
  // no height.
  ASSERT_GT(one, 0);
  // Three breaks make four lines. Taking CR LF as two breaks would give five and fail the height
  // check.
  const char* mixed = "First line\nSecond line\r\nThird line\rFourth line";
  int four = labelOf(mixed, shown);
  EXPECT_EQ(shown, CString(mixed));
  EXPECT_EQ(four, 4 * one) << "LF, CR LF and a lone CR each break the line";
  int three = labelOf("Blank line follows\n\nand then this", shown);
  EXPECT_EQ(three, 3 * one) << "an empty line keeps its place";
}

TEST_F(MessageBoxes, APathInTheTextShowsAsItIsSpelt) {
  // The text is what the caller passes and info.text keeps it unchanged; shown is what the label
  // holds, where \xc3\x9c has become the single byte \xdc. In the second case \xdc is followed by
  // a space, which is not valid UTF-8, and it stays. When editing these strings, keep hex digits
  // from directly following an escape, since the compiler would read them as part of it.
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      // A path is the file system's UTF-8: "Studio \xc3\x9c" is "Studio Ü".
      {"An error occurred while trying to save the database\n\n/root/Studio \xc3\x9c/studio.da4",
       "An error occurred while trying to save the database\n\n/root/Studio \xdc/studio.da4"},
      // A router name in the code page stays as it is.
      {"Source CAM \xdc is locked", "Source CAM \xdc is locked"},
  };
  for (const Case& c : cases) {
    CString shown;
    uitest::ModalScript script;
    script.Any([&](ModalInfo& info) {
      EXPECT_EQ(info.text, CString(c.text));
      CWnd* label = info.wnd->GetDlgItem(kTextId);
      ASSERT_NE(label, nullptr);
      label->GetWindowText(shown);
      info.end(IDOK);
    });
    ShowMessageBox(nullptr, c.text, "Paths", MB_OK | MB_ICONSTOP);
    EXPECT_EQ(shown, CString(c.shown)) << c.text;
  }
}

// A path longer than a line has no space to break at: it is broken after a
// '/' (or where the line ends) so that the box fits a 1366x768 screen, and
// no character of it is lost.
TEST_F(MessageBoxes, ALongPathIsBrokenIntoLinesThatFitTheScreen) {
  // Each pass adds 41 characters to the first 4, so the loop stops after eight passes at 332.
  std::string path = "/tmp";
  while (path.size() < 320) path += "/" + std::string(40, 'd');
  const struct {
    std::string text;
  } cases[] = {
      {"Tessaline cannot save the database\n\n" + path + "/long.da4\n\nThe path is too long."},
      {"A folder without separators: " + std::string(200, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CString shown;
    int width = 0;
    uitest::ModalScript script;
    script.Any([&](ModalInfo& info) {
      CRect box;
      info.wnd->GetWindowRect(&box);
      width = box.Width();
      info.wnd->GetDlgItem(kTextId)->GetWindowText(shown);
      info.end(IDOK);
    });
    ShowMessageBox(nullptr, c.text.c_str(), "Paths", MB_OK | MB_ICONSTOP);
    EXPECT_GT(width, 0);
    // Half the screen's width is 683 pixels, a tighter bound than fitting the screen.
    EXPECT_LE(width, 1366 / 2);
    std::string joined = shown.GetString(), original = c.text;
    // Line breaks are taken out of both strings because the first text has four of its own. What
    // remains must match exactly, so a lost character or an added space or hyphen fails the test.
    joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
    original.erase(std::remove(original.begin(), original.end(), '\n'), original.end());
    EXPECT_EQ(joined, original);
  }
}

TEST_F(MessageBoxes, CaptionsComeFromTheCallerOrTheProgram) {
  // Runs the given call under a script of its own and returns the caption the script was told,
  // after checking that the window's title is the same.
  auto captionOf = [](const std::function<void()>& show) {
    CString caption;
    uitest::ModalScript script;
    script.Any([&](ModalInfo& info) {
      caption = info.caption;
      CString title;
      info.wnd->GetWindowText(title);
      EXPECT_EQ(title, info.caption);
      info.end(IDOK);
    });
    show();
    return caption;
  };
  // No CWinApp has been created in this test yet; a null caption gives "Error".
  EXPECT_EQ(captionOf([] { MessageBox(0, "x", nullptr, MB_OK); }), CString("Error"));
  EXPECT_EQ(captionOf([] { MessageBox(0, "x", "Given", MB_OK); }), CString("Given"));
  {
    // The program object has to live as long as the boxes below, since AfxMessageBox is given no
    // caption and shows the program's name.
    CWinApp app("Router Editor");
    EXPECT_EQ(captionOf([] { AfxMessageBox("x"); }), CString("Router Editor"));
    CResourceTable::Get().AddString(61001, "Cannot open the file.");
    CString text;
    uitest::ModalScript script;
    // The entry names both caption and text, so IDOK comes back only if the id was turned into the
    // string added above.
    script.MessageBox("Router Editor", "Cannot open the file.", IDOK);
    EXPECT_EQ(AfxMessageBox(61001, MB_OK | MB_ICONSTOP), IDOK);
  }
}

TEST_F(MessageBoxes, TheBoxSitsOverItsOwnerAndGivesTheFocusBack) {
  CDialog owner;
  ASSERT_TRUE(owner.CreateIndirect(DialogTemplate{0, "Owner", 200, 120, WS_POPUP | WS_CAPTION, {dlg::EDITTEXT(100, 10, 10, 80, 12)}}));
  owner.ShowWindow(SW_SHOW);
  // Gives the focus a known place before the box opens, so that its return can be checked at the
  // end.
  owner.GetDlgItem(100)->SetFocus();
  uitest::Drain();
  uitest::ModalScript script;
  script.Any([&](ModalInfo& info) {
    EXPECT_EQ(info.wnd->GetOwner(), &owner);
    CRect o, b;
    owner.GetWindowRect(&o);
    info.wnd->GetWindowRect(&b);
    // Centring in whole pixels can be off by one: a box 301 wide over an owner from 0 to 400
    // starts at 49, and the centres come out as 200 and 199.
    EXPECT_LE(std::abs(o.CenterPoint().x - b.CenterPoint().x), 2);
    EXPECT_LE(std::abs(o.CenterPoint().y - b.CenterPoint().y), 2);
    info.end(IDOK);
  });
  EXPECT_EQ(ShowMessageBox(&owner, "Over the owner", "Box", MB_OK), IDOK);
  uitest::Drain();
  EXPECT_EQ(CWnd::GetFocus(), owner.GetDlgItem(100)) << "the focus goes back where it was";
  owner.DestroyWindow();
}

}  // namespace
