// The errors the panel editor pages show: "Panel Errors" lists a check's
// records in order, the red sentence counts them, and the panel style list
// offers its models in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/link/NX_Error.h"
#include "editor/link/NX_ErrorList.h"
#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"
#include "editor/ui/panels/NXPanelStyleListBox.h"
#include "editor/ui/panels/NX_PanelConfigurationErrors.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// A minimal error record with a fixed text. It keeps its own copy of the string and passes the
// caller's buffer size on with the buffer.
class TextError : public CNX_Error {
 public:
  explicit TextError(const char* text) : m_text(text) {}
  void GetErrorText(char* pBuffer, int nBufferSize) const override { CopyMessage(m_text, pBuffer, nBufferSize); }

 private:
  CString m_text;
};

TEST(PanelErrorsTest, TheDialogListsTheRecordsInOrder) {
  uitest::InitUi();
  CNX_ErrorList errors;
  // The test keeps no pointer to these records, so their release is left to the list.
  for (const char* text : {"Source key 3 has no source.", "Destination key 1 is not assigned.", "Third"})
    errors.AddError(new TextError(text));
  std::vector<std::string> lines;
  uitest::ModalScript script;
  // The script is set up before DoModal, which does not return until the dialog closes; the click
  // on OK inside the script is what closes it.
  script.Dialog(CNX_PanelConfigurationErrors::IDD, [&](CDialog& dlg) {
    EXPECT_EQ(uitest::Text(&dlg), CString("Panel Errors"));
    auto* list = static_cast<CListBox*>(dlg.GetDlgItem(CNX_PanelConfigurationErrors::IDC_ERRORS));
    // The texts are copied out here because the list box exists only while the dialog is open.
    for (int i = 0; i < list->GetCount(); ++i) {
      CString line;
      list->GetText(i, line);
      lines.emplace_back(line.GetString());
    }
    uitest::Click(dlg, IDOK);
  });
  CNX_PanelConfigurationErrors dlg(nullptr);
  dlg.SetErrorList(&errors);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(lines, (std::vector<std::string>{"Source key 3 has no source.", "Destination key 1 is not assigned.",
                                               "Third"}));
}

TEST(PanelErrorsTest, TheSentenceCountsTheErrors) {
  // The download flag is on, yet the result is empty: the count is tested before the flag.
  EXPECT_EQ(FormatPanelErrorText(0, true), CString());
  EXPECT_EQ(FormatPanelErrorText(1, false), CString("This panel's configuration has 1 error."));
  EXPECT_EQ(FormatPanelErrorText(3, false), CString("This panel's configuration has 3 errors."));
  EXPECT_EQ(FormatPanelErrorText(2, true),
            CString("This panel's configuration has 2 errors. You will not be able to download it with errors!"));
}

TEST(PanelErrorsTest, TheStyleListOffersTheModelsInOrder) {
  uitest::InitUi();
  CDialog host;
  // The style list needs a parent window, and this bare dialog serves as one.
  ASSERT_TRUE(host.CreateIndirect(DialogTemplate{100, "Host", 200, 100, WS_POPUP | WS_CAPTION, {}}, nullptr));
  CNXPanelStyleListBox styles;
  ASSERT_TRUE(styles.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 150, 200), &host, 629));
  // With no items there is no first model to fall back on, hence -1.
  EXPECT_EQ(styles.GetSelectedModel(), -1);
  styles.AddXYModels(true);
  std::vector<int> models;
  for (int i = 0; i < styles.GetCount(); ++i) models.push_back(static_cast<int>(styles.GetItemData(i)));
  // The order is not numeric: 50 and 51 follow 57. A sorted list would fail here.
  EXPECT_EQ(models, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 48, 49, 52, 53,
                                      54, 55, 56, 57, 50, 51}));
  // No selection: the first item's model.
  EXPECT_EQ(styles.GetSelectedModel(), 1);
  // Model 49 sits at index 19, so the check would notice an index returned in place of a model.
  styles.SelectModel(49);
  EXPECT_EQ(styles.GetSelectedModel(), 49);
  host.DestroyWindow();
}

}  // namespace
