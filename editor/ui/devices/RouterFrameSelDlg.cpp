/*
 * Lets the user pick a router frame model from a picture with hot spots. A factory installed
 * beforehand supplies the picture; OnInitDialog creates it, loads its layout and preselects the
 * model stored in the settings file. The picture then reports back through window messages: a
 * selection sets m_nType, a double click acts as OK, and a text request is answered with an
 * allocated copy of the name. OnDestroy writes both the choice and the layout, however the dialog
 * was closed. Without a picture the dialog still opens and offers the stored type.
 */
#include "editor/ui/devices/RouterFrameSelDlg.h"

#include <cstdlib>
#include <cstring>

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CRouterFrameSelDlg, CDialog)

namespace {

using SelDlg = CRouterFrameSelDlg;

struct Model {
  const char* name;
  int clicked;  // the type a click chooses
  int stored;   // the stored type that preselects it
};
// The two codes differ for the Lite models: a stored 0x48 preselects "Morvessa Lite", while a
// click on that hot spot chooses 0x26. The names are compared exactly, case included, so they must
// equal the hot-spot names in the layout.
constexpr Model kModels[] = {
    {"Altrivon", 0x26, 0x26}, {"Marl16", 0x27, 0x27},    {"Sundral", 0x28, 0x28},  {"Corda", 0x29, 0x29},
    {"Tornel", 0x2A, 0x2A},   {"Kelvasta", 0x2B, 0x2B},  {"Omenral", 0x36, 0x36},  {"Combiner", 0x37, 0x37},
    {"Vestra", 0x40, 0x40},   {"Morvessa", 0x41, 0x41},  {"Generic", 0x42, 0x42},  {"Lumo", 0x45, 0x45},
    {"Morvessa Lite", 0x26, 0x48}, {"Morvessa Lite with LCP", 0x26, 0x49}, {"Stravel", 0x4B, 0x4B},
};
constexpr int kArchiveBuffer = 4096;

SelDlg::PictureFactory& Factory() {
  // A function-local static is built on first use, so a factory can be installed even during
  // another module's static initialisation. Until then it is empty and OnInitDialog skips the
  // picture.
  static SelDlg::PictureFactory factory;
  return factory;
}

const DialogTemplate& SelectTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      SelDlg::IDD, "Select Router Type", 400, 300, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          DEFPUSHBUTTON("OK", IDOK, 140, 276, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 210, 276, 50, 14),
      }};
  return t;
}

}  // namespace

void CRouterFrameSelDlg::SetPictureFactory(PictureFactory fn) { Factory() = std::move(fn); }

CRouterFrameSelDlg::CRouterFrameSelDlg(CWnd* pParent) : CDialog(SelectTemplate(), pParent) {
  MapMessage(WM_HOTSPOT_SELECTED, &CRouterFrameSelDlg::OnHotSpotSelected);
  MapMessage(WM_HOTSPOT_DOUBLE_CLICKED, &CRouterFrameSelDlg::OnHotSpotDoubleClicked);
  MapMessage(WM_HOTSPOT_TEXT, &CRouterFrameSelDlg::OnCopyHotSpotText);
  // These notifications need no action; the handlers only answer them with 0.
  for (UINT message : {WM_HOTSPOT_OVER, WM_HOTSPOT_DOWN, WM_HOTSPOT_1527, WM_HOTSPOT_1528, WM_HOTSPOT_1531})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT { return 0; }));
  // F1 help ends in the same topic as OnHelpInfo, which ignores its argument, so nullptr will do.
  // TRUE reports the request as handled.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               OnHelpInfo(nullptr);
               return TRUE;
             }));
}

CRouterFrameSelDlg::~CRouterFrameSelDlg() = default;

int CRouterFrameSelDlg::TypeOfClickedName(LPCTSTR lpszName) {
  for (const Model& m : kModels)
    if (lpszName && std::strcmp(m.name, lpszName) == 0) return m.clicked;
  return kDefaultType;
}

LPCTSTR CRouterFrameSelDlg::NameOfStoredType(int nType) {
  for (const Model& m : kModels)
    if (m.stored == nType) return m.name;
  return nullptr;
}

CString CRouterFrameSelDlg::GetLayoutFilePath() { return GetEditorDataFile(kLayoutFile); }
CString CRouterFrameSelDlg::GetSettingsFilePath() { return GetEditorDataFile(kSettingsFile); }

BOOL CRouterFrameSelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (Factory()) m_pPicture = Factory()();
  if (m_pPicture) {
    CRect rc;
    GetClientRect(&rc);
    // The margins are in pixels; the deep one at the bottom leaves room for the OK and Cancel
    // buttons.
    rc.left += 20;
    rc.right -= 20;
    rc.top += 30;
    rc.bottom -= 100;
    if (m_pPicture->Create(this, rc, IDC_PICTURE)) {
      m_pPicture->ResetToolTips();
      LoadPicture();
      m_pPicture->SetEditMode(FALSE);
    } else {
      // A picture whose window could not be created is dropped, so that the null tests further on,
      // here and in SaveLayout, cover this case too.
      m_pPicture.reset();
    }
  }
  const int stored = static_cast<int>(::GetPrivateProfileInt(kSection, kKey, kDefaultType, GetSettingsFilePath()));
  LPCTSTR name = NameOfStoredType(stored);
  // The stored type is the choice until the user clicks another.
  m_nType = name ? stored : kDefaultType;
  if (!name) name = NameOfStoredType(kDefaultType);
  if (m_pPicture) m_pPicture->SelectHotSpotByName(name, TRUE);
  return TRUE;
}

void CRouterFrameSelDlg::LoadPicture() {
  const CString background = FindProgramFile(kBackgroundFile);
  // The data folder's layout, else the one shipped beside the program, so
  // that a damaged copy does not lose the hot spots for good.
  BOOL bRead = FALSE;
  for (const CString& path : {GetLayoutFilePath(), FindProgramFile(kLayoutFile)}) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) continue;
    try {
      CArchive ar(&file, CArchive::load, kArchiveBuffer);
      bRead = m_pPicture->Load(ar);
      ar.Close();
    } catch (CException&) {
      // Needed even after a good Load: Close can throw once bRead is already set, and the next
      // path must then still be tried.
      bRead = FALSE;
    }
    if (bRead) break;
  }
  m_pPicture->SetBackgroundImage(background);
  // A layout that did not read back whole starts from the drawing defaults;
  // closing writes it anew.
  if (!bRead) m_pPicture->SetDrawingDefaults();
}

void CRouterFrameSelDlg::SaveLayout() {
  if (!m_pPicture) return;
  CFile file;
  // modeCreate empties an existing file at once, so a failed store leaves a damaged copy.
  // LoadPicture falls back to the shipped layout if that copy does not load.
  if (!file.Open(GetLayoutFilePath(), CFile::modeCreate | CFile::modeWrite)) return;
  try {
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    m_pPicture->Store(ar);
    ar.Close();
  } catch (CException&) {
    // The layout stays unsaved.
  }
}

void CRouterFrameSelDlg::OnOK() {
  if (m_nType == kNoChoice) {
    MessageBox("Please select a router frame before continue.", "Select Router Frame", MB_OK);
    return;
  }
  CDialog::OnOK();
}

void CRouterFrameSelDlg::OnDestroy() {
  CString value;
  // Written in decimal, as GetPrivateProfileInt reads it back: 0x45 is stored as "69". This runs
  // after Cancel too, so a click that was then cancelled is still preselected next time.
  value.Format("%d", m_nType);
  ::WritePrivateProfileString(kSection, kKey, value, GetSettingsFilePath());
  CDialog::OnDestroy();
  SaveLayout();
}

LRESULT CRouterFrameSelDlg::OnHotSpotSelected(WPARAM, LPARAM lParam) {
  const auto* record = reinterpret_cast<const HotSpotSelectRecord*>(lParam);
  // The record is used only during the message. A name missing from the table chooses 0x26, and a
  // null record leaves the choice as it was.
  if (record) m_nType = TypeOfClickedName(record->szName);
  return 0;
}

LRESULT CRouterFrameSelDlg::OnHotSpotDoubleClicked(WPARAM, LPARAM) {
  CWnd* ok = GetDlgItem(IDOK);
  // Sent as a click on OK so that the double click passes through OnOK like the button. It takes
  // no type of its own; m_nType holds what the last selection set.
  SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), static_cast<LPARAM>(ok ? ok->GetSafeHwnd() : HWND{}));
  return 0;
}

LRESULT CRouterFrameSelDlg::OnCopyHotSpotText(WPARAM, LPARAM lParam) {
  // The window shows the text and frees it.
  auto* record = reinterpret_cast<HotSpotToolTipRecord*>(lParam);
  if (!record || record->nMaxLength <= 0) return 0;
  const auto size = static_cast<std::size_t>(record->nMaxLength);
  record->pszText = static_cast<char*>(std::malloc(size));
  if (!record->pszText) return 0;
  // nMaxLength counts the terminator. strncpy adds none when the name fills the space, so the last
  // byte is set by hand: with a length of 5, "Altrivon" becomes "Altr".
  std::strncpy(record->pszText, record->szName, size - 1);
  record->pszText[size - 1] = '\0';
  return 0;
}

BOOL CRouterFrameSelDlg::OnHelpInfo(HELPINFO*) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
  return TRUE;
}
