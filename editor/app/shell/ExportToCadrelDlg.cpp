/*
 * Runs an export of an engine database to a text file from a dialog that starts itself.
 * OnInitDialog posts an OK command, OnOK locks the buttons and calls ExportDatabase, and that
 * opens an engine session, has CollectData fill a CadrelExportData, lets CCadrelExport build the
 * text and writes it out. If a path is missing, the run returns at once and the Browse handlers
 * collect it before the user presses OK. Full paths and their shortened display forms are held in
 * separate members, and m_nFailed carries the outcome. The session must be open while CollectData
 * runs.
 */
#include "editor/app/shell/ExportToCadrelDlg.h"

#include <algorithm>
#include <memory>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NX_CategoryInfo.h"
#include "common/NX_CategoryNameManager.h"
#include "common/NX_StatusNames.h"
#include "common/RouterDbDefs.h"
#include "common/RouterImage.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/base/utilities/LogicalDefinitions.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/app/shell/CadrelExport.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Icons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CExportToCadrelDlg, CDialog)

namespace {

using ExportDlg = CExportToCadrelDlg;
constexpr int kShownPathLength = 20;
constexpr UINT kAppIcon = 2;

// Static for the same reason as any shared template: it is built once and outlives the constructor
// call that refers to it. OnInitDialog later hides the OK button and relabels Cancel, so the
// captions here are not what the user first sees.
const DialogTemplate& ExportTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      ExportDlg::IDD, "Export Logical Database", 262, 118, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Tessaline Database:", IDC_STATIC, 7, 9, 70, 8),
          EDITTEXT(ExportDlg::IDC_DATABASE, 80, 7, 122, 12, ES_AUTOHSCROLL | ES_READONLY),
          PUSHBUTTON("Browse ...", ExportDlg::IDC_BROWSE_DATABASE, 207, 6, 48, 14),
          LTEXT("Destination File:", IDC_STATIC, 7, 28, 70, 8),
          EDITTEXT(ExportDlg::IDC_DESTINATION, 80, 26, 122, 12, ES_AUTOHSCROLL | ES_READONLY),
          PUSHBUTTON("Browse ...", ExportDlg::IDC_BROWSE_DESTINATION, 207, 25, 48, 14),
          LTEXT("", ExportDlg::IDC_STATUS, 7, 48, 248, 10),
          CONTROL("", ExportDlg::IDC_PROGRESS, "msctls_progress32", WS_BORDER, 7, 62, 248, 12),
          DEFPUSHBUTTON("OK", IDOK, 148, 96, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 205, 96, 50, 14),
      }};
  return t;
}

// The progress control of the dialog (null before it exists).
CProgressCtrl* Progress(CWnd& dlg) { return dynamic_cast<CProgressCtrl*>(dlg.GetDlgItem(ExportDlg::IDC_PROGRESS)); }

// Adapts engine calls that fill a caller's buffer to a CString. The buffer starts empty, so a call
// that writes nothing yields an empty string, and the last byte is forced to zero so the
// conversion stops within the 256 bytes.
CString EngineText(int (*call)(char*, HWND), HWND hwnd) {
  char text[256] = "";
  call(text, hwnd);
  text[sizeof text - 1] = 0;
  return text;
}

}  // namespace

// A null path is stored as empty, and empty means that the user has to pick the file. The
// shortened copies are for display; the export uses the full ones.
CExportToCadrelDlg::CExportToCadrelDlg(CWnd* pParent, LPCSTR lpszDatabasePath, LPCSTR lpszDestinationPath,
                                       BOOL bAutomatic)
    : CDialog(ExportTemplate(), pParent),
      m_strDatabasePath(lpszDatabasePath ? lpszDatabasePath : ""),
      m_strDestinationPath(lpszDestinationPath ? lpszDestinationPath : ""),
      m_bAutomatic(bAutomatic) {
  m_strDatabaseShown = ShortenPath(m_strDatabasePath);
  m_strDestinationShown = ShortenPath(m_strDestinationPath);
}

CExportToCadrelDlg::~CExportToCadrelDlg() = default;

void CExportToCadrelDlg::SetLevelCount(int nCount) { m_nLevelCount = std::clamp(nCount, 1, routerdb::kMaxLevels); }

// The limit of 20 applies to the folder part, not to the result. For
// "/home/user/projects/site/db/main.da4" the folder part has 27 characters, is cut to 24 and then
// to 19, and the result is "/home/user/projects/.../main.da4". A short path, or one whose last "/"
// is missing or is its first character, comes back whole.
CString CExportToCadrelDlg::ShortenPath(LPCSTR lpszPath) {
  CString path = lpszPath ? lpszPath : "";
  if (path.GetLength() <= kShownPathLength) return path;
  const int last = path.ReverseFind('/');
  if (last <= 0) return path;
  const CString tail = path.Mid(last);
  CString head = path.Left(last);
  while (head.GetLength() > kShownPathLength) {
    const int cut = head.ReverseFind('/');
    // A folder part with no "/" left cannot be cut further and stays longer than the limit. If the
    // "/" is the first character, the part becomes empty and the result starts with "/...".
    if (cut < 0) break;
    head = head.Left(cut);
  }
  return head + "/..." + tail;
}

// Exchanges the shortened paths, so reading the boxes back cannot overwrite the full paths used by
// the export.
void CExportToCadrelDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DATABASE, m_strDatabaseShown);
  DDX_Text(pDX, IDC_DESTINATION, m_strDestinationShown);
  DDX_Text(pDX, IDC_STATUS, m_strStatus);
}

BOOL CExportToCadrelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Both boxes show paths: their bytes are the file system's.
  for (int id : {IDC_DATABASE, IDC_DESTINATION}) SetPathEntry(GetDlgItem(id));
  if (HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kAppIcon))) {
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
  }
  // A path supplied by the caller is fixed: its Browse button disappears. An empty one keeps the
  // button and disables OK until EnableOkWhenReady finds both paths.
  if (!m_strDatabasePath.IsEmpty())
    GetDlgItem(IDC_BROWSE_DATABASE)->ShowWindow(SW_HIDE);
  else
    GetDlgItem(IDOK)->EnableWindow(FALSE);
  if (!m_strDestinationPath.IsEmpty())
    GetDlgItem(IDC_BROWSE_DESTINATION)->ShowWindow(SW_HIDE);
  else
    GetDlgItem(IDOK)->EnableWindow(FALSE);
  // OK is hidden because the export starts without it, and Cancel takes over its caption as the
  // button that closes the dialog. EnableOkWhenReady brings the real OK back once the user has
  // picked the files.
  GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
  GetDlgItem(IDCANCEL)->SetWindowText("OK");
  if (m_bAutomatic) GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
  // Posted, not called, so that initialisation finishes before the export begins. It is posted
  // even when a path is missing; ExportDatabase then returns 0 and OnOK unlocks the Browse
  // buttons.
  PostMessage(WM_COMMAND, IDOK, 0);
  return TRUE;
}

// Handles the two Browse buttons by control ID and passes the rest to the base class, including
// the IDOK and IDCANCEL commands this dialog posts to itself.
BOOL CExportToCadrelDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_BROWSE_DATABASE: OnBrowseDatabase(); return TRUE;
    case IDC_BROWSE_DESTINATION: OnBrowseDestination(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

// Does not call the base OnOK, so the dialog stays open to show the outcome and is closed through
// IDCANCEL.
void CExportToCadrelDlg::OnOK() {
  CWaitCursor wait;
  // With all four buttons disabled, neither a second export nor a close can be started from them
  // while this one runs.
  for (int id : {IDC_BROWSE_DATABASE, IDC_BROWSE_DESTINATION, IDOK, IDCANCEL}) GetDlgItem(id)->EnableWindow(FALSE);
  // A result of 1 covers success and failure alike. After it the closing button alone is enabled
  // again, so the dialog does not offer a second run; automatic mode posts the close itself.
  if (ExportDatabase() == 1) {
    GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
    if (m_bAutomatic) PostMessage(WM_COMMAND, IDCANCEL, 0);
  } else {
    // Nothing started: the user picks the missing file.
    for (int id : {IDC_BROWSE_DATABASE, IDC_BROWSE_DESTINATION, IDCANCEL}) GetDlgItem(id)->EnableWindow(TRUE);
  }
}

// Called after each successful Browse. OK appears only when both paths are set, and pressing it
// leads to OnOK again.
void CExportToCadrelDlg::EnableOkWhenReady() {
  const BOOL ready = !m_strDatabasePath.IsEmpty() && !m_strDestinationPath.IsEmpty();
  GetDlgItem(IDOK)->EnableWindow(ready);
  if (ready) GetDlgItem(IDOK)->ShowWindow(SW_SHOW);
}

void CExportToCadrelDlg::OnBrowseDatabase() {
  CFileDialog dlg(TRUE, nullptr, m_strDatabasePath, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                  "Tessaline Database (*.da4)|*.da4||", this);
  // Cancelling the file dialog keeps the earlier path and its display form.
  if (dlg.DoModal() != IDOK) return;
  m_strDatabasePath = dlg.GetPathName();
  m_strDatabaseShown = ShortenPath(m_strDatabasePath);
  // Copies the members to the controls, so the shortened path must be set first. The status line
  // is rewritten as well, from the text SetStatus stored.
  UpdateData(FALSE);
  EnableOkWhenReady();
}

void CExportToCadrelDlg::OnBrowseDestination() {
  // FALSE makes this a save dialog: the file need not exist, "cadrel" is added when no extension
  // is typed, and replacing an existing file is confirmed by the user.
  CFileDialog dlg(FALSE, "cadrel", m_strDestinationPath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Cadrel Configuration (*.cadrel)|*.cadrel||", this);
  if (dlg.DoModal() != IDOK) return;
  m_strDestinationPath = dlg.GetPathName();
  m_strDestinationShown = ShortenPath(m_strDestinationPath);
  UpdateData(FALSE);
  EnableOkWhenReady();
}

// Stores the text even without a window, so GetStatusText works for an export run without the
// dialog being shown. The label is repainted at once because the export occupies the handler and
// the dialog's message loop does not get to paint.
void CExportToCadrelDlg::SetStatus(LPCSTR lpszText) {
  m_strStatus = lpszText;
  if (GetSafeHwnd()) {
    SetDlgItemText(IDC_STATUS, m_strStatus);
    if (CWnd* status = GetDlgItem(IDC_STATUS)) status->UpdateWindow();
  }
}

void CExportToCadrelDlg::SetProgress(int nPos, bool bForce) {
  CProgressCtrl* bar = GetSafeHwnd() ? Progress(*this) : nullptr;
  if (!bar) return;
  const unsigned long long now = GetTickCount64();
  // Updates that come too soon are dropped, not queued: after a repaint at 1000 ms, a call at 1020
  // is ignored and one at 1030 is drawn. Positions that must appear, such as the last, pass
  // bForce.
  if (!bForce && now - m_lastRepaint < kRepaintMs) return;
  m_lastRepaint = now;
  bar->SetPos(nPos);
  bar->UpdateWindow();
}

// Needs an open engine session for hwnd. Names and counts come from the engine, while physical
// numbers and validity come from the document's image when there is one, so the two sources are
// combined by index.
void CExportToCadrelDlg::CollectData(HWND hwnd, CadrelExportData& data) {
  // Names, levels and sizes from the engine in bulk.
  CRouterImage engineImage;
  PullLogicalDatabaseFromEngine(hwnd, engineImage);
  CSadiraApp* app = GetSadiraApp();
  CSadiraDoc* doc = app ? app->GetActiveDocument() : nullptr;
  // Physical numbers, valid levels, status, category and index names: the
  // document's image (the engine's own without a document).
  const CRouterImage& image = doc && doc->GetRouterImage() ? *doc->GetRouterImage() : engineImage;

  // Starts as all zero, so a level the engine does not report counts as disabled.
  int enables[routerdb::kMaxLevels] = {};
  GetLevelEnables(enables, hwnd);
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    auto& lv = data.levels[l];
    lv.enabled = enables[l] ? TRUE : FALSE;
    char name[64] = "";
    GetLevelName(l, name, hwnd);
    lv.name = name;
    lv.color = GetLevelColor(l);
    // A negative count is treated as none, here and wherever else a count sizes a list.
    lv.physSources = std::max(GetPhysicalSources(l, hwnd), 0);
    lv.physDestinations = std::max(GetPhysicalDestinations(l, hwnd), 0);
    const int statusCount = image.GetPhysicalSourceCount(l);
    lv.statusNames.resize(static_cast<size_t>(std::max(statusCount, 0)));
    for (int i = 0; i < statusCount; ++i) lv.statusNames[static_cast<size_t>(i)] = image.GetStatusNames().GetName(l, i);
  }
  // Shared by sources and destinations. Every index keeps its slot: an entry without an object is
  // marked as not existing but still has its name, so positions in the list match the logical
  // numbers.
  auto fill = [](std::vector<CadrelExportData::Object>& out, int count, auto name, auto object) {
    out.resize(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
      auto& o = out[static_cast<size_t>(i)];
      o.name = name(i);
      const CLogicalRouterObject* held = object(i);
      o.exists = held != nullptr;
      if (!held) continue;
      o.validLevels = held->GetValidLevelFlags().Value();
      for (int l = 0; l < routerdb::kMaxLevels; ++l) o.physical[l] = held->GetPhysicalIndex(l);
    }
  };
  fill(
      data.sources, GetLogicalSources(hwnd),
      [&](int i) {
        const CLogicalSource* s = engineImage.GetLogicalSource(i);
        return CString(s ? s->GetName() : "");
      },
      [&](int i) -> const CLogicalRouterObject* { return image.GetLogicalSource(i); });
  fill(
      data.destinations, GetLogicalDestinations(hwnd),
      [&](int i) {
        const CLogicalDestination* d = engineImage.GetLogicalDestination(i);
        return CString(d ? d->GetName() : "");
      },
      [&](int i) -> const CLogicalRouterObject* { return image.GetLogicalDestination(i); });

  // Copies a category list in its stored order. GetNextAt advances the position and fills the
  // record, and a failed read ends the walk with the names gathered so far. The terminator is
  // forced because the name is a fixed-size array.
  auto names = [](const CNX_CategoryNameManager& list, std::vector<CString>& out) {
    out.clear();
    CNX_CategoryRecord record{};
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      if (!list.GetNextAt(pos, &record)) break;
      record.name[sizeof record.name - 1] = 0;
      out.emplace_back(record.name);
    }
  };
  names(image.GetCategoryNames(), data.categories);
  names(image.GetIndexNames(), data.indices);

  // Tries addresses 0 to 127; one without a panel leaves its entry as it was. Without a document
  // or device list no panel names are set.
  if (CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr) {
    for (int a = 0; a < 128; ++a)
      if (const CControlPanel* panel = devices->FindPanelByAddress(a)) data.panels[a] = panel->GetPanelName();
  }

  // The document's preference "ExportSalvos" (a caller may ask for them too).
  if (doc && doc->GetPreferences() && doc->GetPreferences()->GetExportSalvos() != 0) data.exportSalvos = true;
  data.salvos.clear();
  if (data.exportSalvos) {
    const int count = GetSalvoCount(hwnd, 1);
    std::vector<SalvoPoint> points(256);
    for (int i = 0; i < count; ++i) {
      const int id = GetSalvoID(hwnd, i, 1);
      // A negative ID is skipped, so the list can hold fewer salvos than the engine counted.
      if (id < 0) continue;
      CadrelExportData::Salvo s;
      char name[64] = "";
      GetSalvoName(hwnd, id, name, 1);
      s.name = name;
      int n = GetSalvoCrosspoints(hwnd, id, points.data(), static_cast<int>(points.size()), 1);
      // The return value can exceed the buffer size, and then the buffer grows and the call is
      // repeated. With 300 crosspoints the first call returns 300 for 256 slots, and the second
      // has room for all 300. The larger buffer is kept for the following salvos.
      if (n > static_cast<int>(points.size())) {
        points.resize(static_cast<size_t>(n));
        n = GetSalvoCrosspoints(hwnd, id, points.data(), static_cast<int>(points.size()), 1);
      }
      // Bounded by both the returned count and the buffer, in case the second call reports more
      // again. A negative count adds nothing.
      for (int k = 0; k < std::min<int>(n, static_cast<int>(points.size())); ++k)
        s.crosspoints.push_back({points[static_cast<size_t>(k)].level, points[static_cast<size_t>(k)].destination,
                                 points[static_cast<size_t>(k)].source});
      data.salvos.push_back(std::move(s));
    }
  }

  auto& c = data.comm;
  c.demoMode = IsDemoMode(hwnd) ? 1 : 0;
  c.connectionType = GetConnectionType(hwnd);
  // The engine's port number is stored one lower: 1 becomes 0.
  c.commPort = GetCommPort(hwnd) - 1;
  c.baudRate = BaudCodeToRate(GetBaudRateCode(hwnd));
  c.phoneNumber = EngineText(&::GetPhoneNumber, hwnd);
  c.maxRetries = GetMaxRetries(hwnd);
  char dial[16] = "";
  GetDialMode(dial, hwnd);
  // Exactly "T" gives 0; any other answer, including an empty one, gives 1.
  c.dialMode = CString(dial) == "T" ? 0 : 1;
  c.modemString = EngineText(&::GetModemInitString, hwnd);
  c.waitAfterConnect = GetWaitAfterConnect(hwnd);
  c.waitPeriod = GetWaitPeriod(hwnd);
  c.pausePeriod = GetPausePeriod(hwnd);
  int ipCount = 0;
  GetIpAddressCount(&ipCount, hwnd);
  c.ipAddresses.clear();
  for (int i = 0; i < ipCount; ++i) {
    char address[64] = "";
    GetIpAddress(address, i, hwnd);
    c.ipAddresses.emplace_back(address);
  }
  GetIpFailover(&c.ipFailover, hwnd);
  GetIpRetries(&c.ipRetries, hwnd);
}

int CExportToCadrelDlg::ExportDatabase() {
  // Set before anything can return, so a run that stops early still counts as failed. It is
  // cleared at the very end, after the file was written and closed.
  m_nFailed = 1;
  if (m_strDatabasePath.IsEmpty() || m_strDestinationPath.IsEmpty()) return 0;
  // Shows the full path during the run. m_strDatabaseShown keeps the short form.
  if (GetSafeHwnd()) SetDlgItemText(IDC_DATABASE, m_strDatabasePath);
  // May be null when the export is called without a dialog window. The status, progress and
  // control calls check for that, so the export itself still runs.
  const HWND hwnd = GetSafeHwnd();
  OpenEngineSession(m_strDatabasePath, hwnd);
  CadrelExportData data;
  CollectData(hwnd, data);
  CCadrelExport::Options options;
  options.oneBased = m_nOneBased == 1;
  options.asciiSort = m_nAsciiSort;
  options.levelCount = m_nLevelCount;
  CCadrelExport exporter(data, options);
  // The exporter defines the scale of its own progress positions, so the bar must get this range
  // before the first position is set.
  const int range = exporter.GetProgressRange();
  if (CProgressCtrl* bar = hwnd ? Progress(*this) : nullptr) bar->SetRange32(0, range);
  SetProgress(6, true);
  // The complete text is built in memory before the destination is opened, so an existing file is
  // not truncated until its replacement is ready.
  const CString text = exporter.Build([this](const char* s) { SetStatus(s); },
                                      [this](int pos) { SetProgress(pos, false); });

  CFileException error;
  CFile file;
  bool written = false;
  if (file.Open(m_strDestinationPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
    try {
      file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
      file.Close();
      // Set after Close, because closing can still fail while buffered data is written out. Abort
      // then closes the file without throwing, and the copied exception supplies the message
      // below, as a failed Open does.
      written = true;
    } catch (CFileException& e) {
      file.Abort();
      error = e;
    }
  }
  // Reached whether the file was written or not, so both outcomes close the session before any
  // message box waits for the user.
  CloseEngineSession(hwnd);
  if (!written) {
    char message[512] = "";
    error.GetErrorMessage(message, sizeof message);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    SetProgress(0, true);
    SetStatus("Export Failed!");
    if (m_bAutomatic && hwnd) GetDlgItem(IDCANCEL)->ShowWindow(SW_SHOW);
    // Returns 1 although the export failed, since 0 is reserved for a run that did not start.
    // m_nFailed is still 1 and tells the two outcomes apart.
    return 1;
  }
  SetStatus("Export complete.");
  // Forced, because the last regular update may have been dropped by the repaint limit and the bar
  // would stop short of its end.
  SetProgress(range, true);
  m_nFailed = 0;
  return 1;
}
