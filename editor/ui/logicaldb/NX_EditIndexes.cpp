/*
 * Writes a typed index name into the name manager on each accepted change, so the edit is live and
 * EndEdit has to put the old name back when the user cancels. BeginEdit sets the length limit,
 * EditChanged filters and stores the text, and EndEdit settles the final name and refreshes the
 * error display. The list, selection and editor state come from the base page; this class adds the
 * index rules and the wording of the delete questions.
 */
#include "editor/ui/logicaldb/NX_EditIndexes.h"

#include <cstring>

#include "common/NX_CategoryNameManager.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/widgets/NX_MyLBEditBox.h"
#include "editor/widgets/NX_MyListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditIndexes, CNX_EditNameListPage)

namespace {

using IdxPage = CNX_EditIndexes;
using IdxBase = CNX_EditNameListPage;

// Used for the index list and for both error lists, so a change here affects all three.
constexpr DWORD kIndexListStyle = LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOINTEGRALHEIGHT;

const DialogTemplate& IndexesTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      IdxPage::IDD, logicalsheet::kIndexesCaption, 388, 221, WS_CHILD | WS_CAPTION | DS_CONTROL,
      {
          LTEXT("Number of Indexes: %d", IdxPage::IDC_COUNT, 7, 4, 110, 10),
          LISTBOX(IdxPage::IDC_PLACEHOLDER, 7, 16, 110, 198, kIndexListStyle),
          PUSHBUTTON("New", IdxPage::IDC_NEW, 123, 16, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Delete", IdxPage::IDC_DELETE, 123, 34, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Delete All", IdxPage::IDC_DELETE_ALL, 123, 52, 60, 14, WS_TABSTOP),
          GROUPBOX("Note", IdxPage::IDC_NOTE_GROUP, 190, 4, 191, 58),
          LTEXT(logicalsheet::kMasterControlNote, IdxPage::IDC_NOTE, 196, 15, 179, 42),
          GROUPBOX("Errors", IdxBase::IDC_ERRORS_GROUP, 190, 66, 191, 152),
          GROUPBOX("Sources", IdxBase::IDC_SOURCES_GROUP, 195, 76, 90, 126),
          LISTBOX(IdxBase::IDC_SOURCES_PLACE, 199, 86, 82, 100, kIndexListStyle),
          LTEXT("", IdxBase::IDC_SOURCES_COUNT, 199, 189, 82, 8),
          GROUPBOX("Destinations", IdxBase::IDC_DESTINATIONS_GROUP, 288, 76, 88, 126),
          LISTBOX(IdxBase::IDC_DESTINATIONS_PLACE, 292, 86, 80, 100, kIndexListStyle),
          LTEXT("", IdxBase::IDC_DESTINATIONS_COUNT, 292, 189, 80, 8),
          LTEXT("Double-click to correct errors", IdxBase::IDC_ERRORS_HINT, 195, 206, 181, 8),
      }};
  return t;
}

// The values are positional and must stay in the order of the base page's Traits fields.
const IdxBase::Traits& IndexesTraits() {
  static const IdxBase::Traits traits{FALSE, IdxPage::IDC_PLACEHOLDER, IdxPage::IDC_COUNT, IdxPage::IDC_NEW, IdxPage::IDC_DELETE,
                                IdxPage::IDC_DELETE_ALL, 180};
  return traits;
}

// Checked per character by EditChanged, so pasted text is covered as well as typed text.
bool RefusedInIndex(char c) { return c == '~' || c == '\\' || c == ','; }

}  // namespace

CNX_EditIndexes::CNX_EditIndexes(CRouterImage* pImage, CNX_LogicalDatabaseErrors*, CNX_EditLogicalDatabase* pSheet)
    : CNX_EditNameListPage(IndexesTemplate(), CNX_EditLogicalDatabase::kIndexes, IndexesTraits(), pImage, pSheet) {}

CNX_EditIndexes::~CNX_EditIndexes() = default;

// One character exactly and case-sensitive: "7" and "D" qualify, while "a", "E", "10" and an empty
// or null name do not.
BOOL CNX_EditIndexes::IsDefaultIndex(const char* lpszName) {
  if (!lpszName || std::strlen(lpszName) != 1) return FALSE;
  const char c = lpszName[0];
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') ? TRUE : FALSE;
}

void CNX_EditIndexes::BuildControls() {
  // The base goes first, so that the page's controls are set up before the note is looked for and
  // hidden.
  CNX_EditNameListPage::BuildControls();
  if (!m_pSheet->HasMasterControl()) {
    for (int id : {IDC_NOTE_GROUP, IDC_NOTE})
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  }
}

CString CNX_EditIndexes::DeleteQuestion(int nSelected) const {
  BOOL defaultIndex = FALSE;
  // Without master control no name is looked at and the plain questions are used.
  if (m_pSheet->HasMasterControl()) {
    for (int number : SelectedNumbers()) {
      if (IsDefaultIndex(Names().GetName(number))) {
        defaultIndex = TRUE;
        // One default index among the selected ones is enough to choose the stronger question.
        break;
      }
    }
  }
  // With one index selected the question is singular; with several, a default index among them
  // takes precedence over the question that states the count.
  if (nSelected == 1) return defaultIndex ? logicalsheet::kDeleteDefaultIndex : logicalsheet::kDeleteIndex;
  if (defaultIndex) return logicalsheet::kDeleteDefaultIndexes;
  CString text;
  text.Format(logicalsheet::kDeleteIndexes, nSelected);
  return text;
}

CString CNX_EditIndexes::DeleteAllQuestion() const {
  return m_pSheet->HasMasterControl() ? logicalsheet::kDeleteAllDefaultIndexes : logicalsheet::kDeleteAllIndexes;
}

void CNX_EditIndexes::BeginEdit() {
  // The limit is noted for the page and also given to the edit box, if there is one.
  m_nEditLimit = kEditLimit;
  if (CNX_MyLBEditBox* edit = m_pList->GetEditBox()) edit->LimitText(kEditLimit);
}

void CNX_EditIndexes::EditChanged() {
  const CString text = EditorText();
  // An empty text is not stored, so while the user clears the box the index keeps its previous
  // name and m_strLastGood stays usable for EndEdit.
  if (text.IsEmpty()) return;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (RefusedInIndex(text[i])) {
      // Leaves before m_strLastGood and the stored name are touched, so both still hold the last
      // accepted text.
      RefuseEditorChange();
      return;
    }
  }
  m_strLastGood = text;
  if (m_nSelectedNumber >= 0) Names().SetName(m_nSelectedNumber, text);
}

BOOL CNX_EditIndexes::EndEdit(BOOL bKeep) {
  BOOL accepted = TRUE;
  if (!bKeep) {
    // Typing has already renamed the index, so cancelling must write the former name back; an
    // empty former name is not written.
    if (m_nSelectedNumber >= 0 && !m_strOldName.IsEmpty()) Names().SetName(m_nSelectedNumber, m_strOldName);
    accepted = FALSE;
  } else if (EditorText().IsEmpty() && !m_strLastGood.IsEmpty()) {
    // An emptied index keeps the last name typed.
    m_bRestoring = 1;
    // If the user types "AB" and then clears the box, "AB" is shown again and matches the stored
    // name. Setting the text raises a change notification at once, so m_bRestoring is held around
    // the call to mark it as the page's own.
    if (CNX_MyLBEditBox* edit = m_pList->GetEditBox()) edit->SetWindowText(m_strLastGood);
    m_bRestoring = 0;
  }
  // Needed on both paths, since keeping and cancelling can each leave a different name from the
  // one last checked.
  RefreshInaccessible();
  ShowErrorsArea();
  return accepted;
}
