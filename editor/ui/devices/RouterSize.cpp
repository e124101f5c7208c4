/*
 * Edits the names and colours of a router's levels and its logical source and destination counts,
 * working on the image in m_pImage. OnInitDialog fills the controls from that image and creates
 * the colour buttons, which the template does not contain. Names and colours go into the image as
 * soon as they change, whereas the two counts are written only by OnOK after its checks.
 * m_bFilling marks the times when the code itself writes to the edits, so that OnNameChange
 * ignores those changes. Without an image the dialog opens unfilled and OK simply closes it.
 */
#include "editor/ui/devices/RouterSize.h"

#include <cstdio>

#include "common/NXBitFlag.h"
#include "common/RouterImage.h"
#include "editor/widgets/CheckSpinEditRange.h"
#include "editor/widgets/CustomButton.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CRouterSize, CDialog)

namespace routersize {

using RS = CRouterSize;

constexpr int kLevels = 16;
// The most of a name edit's text that is read.
constexpr int kReadLength = 20;
// The colour buttons sit this many pixels inside the "Colors" box.
constexpr int kColorInset = 15;

constexpr char kNoLevelText[] = "You MUST enable at least one Level before exiting this dialog.";
constexpr char kNameErrorText[] =
    "One or more level names is invalid (no name or duplicate name)\nPlease review and edit level names";

const DialogTemplate& RouterSizeTemplate() {
  using namespace dlg;
  // Built once by the lambda, since the level rows come from a loop and cannot stand in a plain
  // initialiser list.
  static const DialogTemplate t = [] {
    // UDS_AUTOBUDDY attaches a spin to the control just before it, so each spin must directly
    // follow its edit in the item list. UDS_NOTHOUSANDS keeps 1024 as plain digits, without a
    // separator.
    constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
    constexpr int kTop = 26;
    constexpr int kStep = 16;
    DialogTemplate d{RS::IDD, "Router Level Definitions", 282, 236,
                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, {}};
    // The boxes have room for eight rows: 8 * 16 + 28 = 156 units from y 4 down to 160. The
    // logical size box starts at 8 * 16 + 38 = 166. A change in the number of rows has to move
    // these with it.
    d.items.push_back(GROUPBOX("Level Names", IDC_STATIC, 5, 4, 86, 8 * kStep + 28));
    d.items.push_back(GROUPBOX("Level Size", IDC_STATIC, 96, 4, 116, 8 * kStep + 28));
    d.items.push_back(CTEXT("Sources", IDC_STATIC, 102, 15, 48, 9));
    d.items.push_back(CTEXT("Destinations", IDC_STATIC, 156, 15, 50, 9));
    d.items.push_back(GROUPBOX("Colors", RS::IDC_COLORS_GROUP, 217, 4, 60, 8 * kStep + 28));
    for (int i = 0; i < RS::kRows; ++i) {
      const int y = kTop + i * kStep;
      // Sized for the longest text that a 32-bit int can give, terminator included, so the label
      // is never cut.
      char label[sizeof "L-2147483648:"];
      std::snprintf(label, sizeof label, "L%d:", i);
      d.items.push_back(LTEXT(label, IDC_STATIC, 11, y + 2, 16, 9));
      d.items.push_back(EDITTEXT(RS::IDC_LEVEL_NAME + i, 29, y, 56, 12, ES_AUTOHSCROLL | WS_TABSTOP));
      d.items.push_back(EDITTEXT(RS::IDC_PHYSICAL_SOURCES + i, 102, y, 48, 12, ES_READONLY | ES_RIGHT));
      d.items.push_back(EDITTEXT(RS::IDC_PHYSICAL_DESTINATIONS + i, 156, y, 50, 12, ES_READONLY | ES_RIGHT));
    }
    const int y = 8 * kStep + 38;
    d.items.push_back(GROUPBOX("Logical Router Size", IDC_STATIC, 5, y, 207, 30));
    d.items.push_back(LTEXT("Sources:", IDC_STATIC, 11, y + 14, 32, 9));
    d.items.push_back(EDITTEXT(RS::IDC_SOURCES, 45, y + 12, 40, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP));
    d.items.push_back(CONTROL("", RS::IDC_SOURCES_SPIN, UPDOWN_CLASS, kSpin, 85, y + 12, 10, 12));
    d.items.push_back(LTEXT("Destinations:", IDC_STATIC, 104, y + 14, 48, 9));
    d.items.push_back(EDITTEXT(RS::IDC_DESTINATIONS, 154, y + 12, 40, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP));
    d.items.push_back(CONTROL("", RS::IDC_DESTINATIONS_SPIN, UPDOWN_CLASS, kSpin, 194, y + 12, 10, 12));
    d.items.push_back(DEFPUSHBUTTON("OK", IDOK, 53, 214, 50, 14, WS_GROUP | WS_TABSTOP));
    d.items.push_back(PUSHBUTTON("Cancel", IDCANCEL, 116, 214, 50, 14, WS_TABSTOP));
    d.items.push_back(PUSHBUTTON("Help", IDHELP, 179, 214, 50, 14, WS_TABSTOP));
    return d;
  }();
  return t;
}

}  // namespace routersize

CRouterSize::CRouterSize(CWnd* pParent) : CDialog(routersize::RouterSizeTemplate(), pParent) {
  for (int i = 0; i < kRows; ++i) {
    // Control IDs run on from a base, one per row. The row is captured by value, because the loop
    // variable is gone when the handler runs. The colour buttons can be mapped before they exist,
    // as the mapping goes by ID.
    MapControl(EN_CHANGE, static_cast<UINT>(IDC_LEVEL_NAME + i), std::function<void()>([this, i] { OnNameChange(i); }));
    MapControl(BN_CLICKED, static_cast<UINT>(IDC_COLOR + i), std::function<void()>([this, i] { OnColor(i); }));
  }
  MapControl(EN_KILLFOCUS, IDC_SOURCES,
             std::function<void()>([this] { OnCountKillFocus(IDC_SOURCES, IDC_SOURCES_SPIN); }));
  MapControl(EN_KILLFOCUS, IDC_DESTINATIONS,
             std::function<void()>([this] { OnCountKillFocus(IDC_DESTINATIONS, IDC_DESTINATIONS_SPIN); }));
  MapControl(BN_CLICKED, IDHELP, std::function<void()>([this] { OnCommandHelp(0, 0); }));
  MapMessage(WM_COMMANDHELP, &CRouterSize::OnCommandHelp);
}

CRouterSize::~CRouterSize() = default;

CCustomButton* CRouterSize::GetColorButton(int nRow) const {
  return nRow >= 0 && nRow < kRows ? m_buttons[nRow].get() : nullptr;
}

// Returns 1 when each character is printable ASCII other than backslash, tilde, comma and double
// quote; at the first other one it shows a message and returns 0. Null and empty text pass, since
// an edit may be empty while the user retypes a name; OnOK catches an empty name. After the cast a
// byte such as 0xE9 counts as 233 and is refused by the upper limit.
int CRouterSize::ValidateLevelName(const char* pszText) {
  for (const char* p = pszText ? pszText : ""; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\\' || c == '~' || c == ',' || c == '"' || c < 32 || c >= 127) {
      char text[64];
      std::snprintf(text, sizeof text, "Level name cannot contain ' %c '", *p);
      ShowMessageBox(nullptr, text, "Illegal Character", MB_OK | MB_ICONERROR);
      return 0;
    }
  }
  return 1;
}

BOOL CRouterSize::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pImage) return TRUE;
  // Setting an edit's text raises EN_CHANGE, which would otherwise send each name back through
  // validation and into the image while the dialog is being filled.
  m_bFilling = TRUE;
  const CNXBitFlag enables = m_pImage->GetLevelEnableFlags();
  for (int i = 0; i < kRows; ++i) {
    const BOOL on = enables.TestBit(i) ? TRUE : FALSE;
    SetDlgItemText(IDC_LEVEL_NAME + i, m_pImage->GetLevelName(i));
    if (on) {
      SetDlgItemInt(IDC_PHYSICAL_SOURCES + i, static_cast<UINT>(m_pImage->GetPhysicalSourceCount(i)), FALSE);
      SetDlgItemInt(IDC_PHYSICAL_DESTINATIONS + i, static_cast<UINT>(m_pImage->GetPhysicalDestinationCount(i)),
                    FALSE);
    } else {
      SetDlgItemText(IDC_PHYSICAL_SOURCES + i, " ");
      SetDlgItemText(IDC_PHYSICAL_DESTINATIONS + i, " ");
    }
  }
  // Must come before the last loop, which enables or disables the buttons made here.
  CreateColorButtons();
  if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SOURCES_SPIN))) {
    // The range goes first because a spin limits a new position to its current range. Setting the
    // position also writes the number into the buddy edit.
    spin->SetRange32(kMinSources, kMaxCount);
    spin->SetPos32(m_pImage->GetSourceCount());
  }
  if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_DESTINATIONS_SPIN))) {
    spin->SetRange32(kMinDestinations, kMaxCount);
    spin->SetPos32(m_pImage->GetDestinationCount());
  }
  for (int id : {IDC_SOURCES, IDC_DESTINATIONS})
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id))) edit->LimitText(4);
  for (int i = 0; i < kRows; ++i) {
    const BOOL on = enables.TestBit(i) ? TRUE : FALSE;
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_LEVEL_NAME + i))) {
      edit->LimitText(kNameLength);
      edit->EnableWindow(on);
    }
    if (m_buttons[i]) m_buttons[i]->EnableButton(on);
  }
  m_bFilling = FALSE;
  CenterWindow();
  return TRUE;
}

// Places one button per row inside the "Colors" box, level with that row's name edit. The
// positions are measured at run time because dialog units become pixels only when the window
// exists. Called after OnInitDialog has tested m_pImage, which is used here without a test. A row
// whose button cannot be created keeps a null entry, which the other methods check for.
void CRouterSize::CreateColorButtons() {
  CWnd* group = GetDlgItem(IDC_COLORS_GROUP);
  if (!group) return;
  CRect box;
  group->GetWindowRect(&box);
  ScreenToClient(&box);
  for (int i = 0; i < kRows; ++i) {
    CWnd* edit = GetDlgItem(IDC_LEVEL_NAME + i);
    if (!edit) continue;
    CRect row;
    edit->GetWindowRect(&row);
    ScreenToClient(&row);
    auto button = std::make_unique<CCustomButton>();
    // The inset applies on both sides: a box 100 pixels wide gets a button of 100 - 2 * 15 = 70.
    const CRect rect(box.left + routersize::kColorInset, row.top, box.right - routersize::kColorInset, row.bottom);
    if (!button->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(IDC_COLOR + i))) continue;
    button->SetFaceColor(m_pImage->GetLevelColor(i));
    // Both states get the same colour, so the button shows the level's colour whether checked or
    // not.
    button->SetCheckedFaceColor(m_pImage->GetLevelColor(i));
    m_buttons[i] = std::move(button);
  }
}

// Stores a valid name on each change, which makes the image's name the last accepted one. A
// refused text is replaced by it: typing "A" stores "A", and a comma typed next brings the edit
// back to "A", fully selected for retyping.
void CRouterSize::OnNameChange(int nRow) {
  if (m_bFilling || !m_pImage) return;
  CString text;
  GetDlgItemText(IDC_LEVEL_NAME + nRow, text);
  text = text.Left(routersize::kReadLength);
  if (ValidateLevelName(text)) {
    m_pImage->SetLevelName(nRow, text);
    return;
  }
  // Without the flag, restoring the text would call this method again from within itself.
  m_bFilling = TRUE;
  SetDlgItemText(IDC_LEVEL_NAME + nRow, m_pImage->GetLevelName(nRow));
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_LEVEL_NAME + nRow))) edit->SetSel(0, -1);
  m_bFilling = FALSE;
}

void CRouterSize::OnColor(int nRow) {
  if (!m_pImage || !m_buttons[nRow]) return;
  CColorDialog dlg(m_pImage->GetLevelColor(nRow), CC_FULLOPEN, this);
  if (dlg.DoModal() != IDOK) return;
  const COLORREF color = dlg.GetColor();
  m_pImage->SetLevelColor(nRow, color);
  m_buttons[nRow]->SetFaceColor(color);
  m_buttons[nRow]->SetCheckedFaceColor(color);
  m_buttons[nRow]->Invalidate();
  m_buttons[nRow]->UpdateWindow();
}

// Runs when the focus leaves the edit, not on each keystroke, so 12 is not judged on the way to
// 128.
void CRouterSize::OnCountKillFocus(int nEdit, int nSpin) {
  CheckSpinEditRange(dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(nSpin)), dynamic_cast<CEdit*>(GetDlgItem(nEdit)));
}

LRESULT CRouterSize::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
  return TRUE;
}

void CRouterSize::OnOK() {
  if (!m_pImage) {
    CDialog::OnOK();
    return;
  }
  if (m_pImage->GetLevelEnableFlags().CountBits() == 0) {
    AfxMessageBox(routersize::kNoLevelText, MB_OK | MB_ICONWARNING);
    return;
  }
  // The levels checked are those the user can mend here: in use, enabled
  // (a disabled level's row is locked) and shown. An unnamed level that is
  // switched off would otherwise keep the dialog from ever closing with OK.
  const CNXBitFlag enabled = m_pImage->GetLevelEnableFlags();
  for (int level = 0; level < kRows && level < m_pImage->GetLevelCount(); ++level) {
    if (!enabled.TestBit(level)) continue;
    if (m_pImage->IsLevelNameEmpty(level) || m_pImage->IsLevelNameDuplicate(level)) {
      MessageBox(routersize::kNameErrorText, "Name Error", MB_OK | MB_ICONWARNING);
      return;
    }
  }
  auto* sourceSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SOURCES_SPIN));
  auto* destinationSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_DESTINATIONS_SPIN));
  // Without both spins the counts cannot be read, so the dialog stays open and nothing is written.
  if (!sourceSpin || !destinationSpin) return;
  const int sources = sourceSpin->GetPos32();
  const int destinations = destinationSpin->GetPos32();
  // Tested here as well, because pressing Enter can trigger OK while the focus, and thus the range
  // check on leaving, is still with the edit. A count out of range keeps the dialog open.
  if (sources < kMinSources || sources > kMaxCount || destinations < kMinDestinations || destinations > kMaxCount)
    return;
  int physicalSources[routersize::kLevels];
  int physicalDestinations[routersize::kLevels];
  // Covers all 16 levels, not just the rows shown. Both arrays are filled before either logical
  // count changes, so the second call gets the physical counts as they stood before the first.
  for (int level = 0; level < routersize::kLevels; ++level) {
    physicalSources[level] = m_pImage->GetPhysicalSourceCount(level);
    physicalDestinations[level] = m_pImage->GetPhysicalDestinationCount(level);
  }
  // An unchanged count is not set again; the image's setters run only for a real change.
  if (sources != m_pImage->GetSourceCount()) m_pImage->SetLogicalSourceCount(sources, physicalSources);
  if (destinations != m_pImage->GetDestinationCount())
    m_pImage->SetLogicalDestinationCount(destinations, physicalDestinations);
  CDialog::OnOK();
}
