/*
 * Provides the file, folder, colour, font and print dialogs behind class-library style interfaces.
 * The first four are Qt dialogs run by RunQtDialog, which shows the dialog, announces it to the
 * modal hook and waits in a nested event loop until the user or the hook ends it. Their callers
 * set info.answer to store a scripted answer in locals, and after IDOK take that answer in
 * preference to the widget's state. The print dialog is a CDialog built from a template, and its
 * output goes to a PDF file. The Qt dialogs are kept non-native, since the code reaches into their
 * widgets.
 */
#include "platform/ui/CommonDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>

#include <cstdlib>
#include <cstring>

#include "platform/core/CNumbers.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Paths.h"
#include "platform/ui/DC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtDialog.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

namespace {

// Falls back to the main window, then to no parent. window() climbs from a child control to its
// top-level window, which is what a dialog should belong to.
QWidget* OwnerWidget(CWnd* parent) {
  CWnd* owner = parent ? parent : AfxGetMainWnd();
  return owner && owner->GetWidget() ? owner->GetWidget()->window() : nullptr;
}

// Runs a Qt dialog as a modal loop that the modal hook can answer: an
// answer given through info.answer wins over what the dialog shows.
int RunQtDialog(QDialog* dlg, ModalInfo& info) {
  uiqt::FocusKeeper focus;
  QEventLoop loop;
  // -1 means undecided. The finished handler fills it only while undecided, so a result set
  // through info.end stays.
  int result = -1;
  QObject::connect(dlg, &QDialog::finished, &loop, [&](int r) {
    if (result < 0) result = r == QDialog::Accepted ? IDOK : IDCANCEL;
    loop.quit();
  });
  // end captures this function's locals by reference but holds its own copy of the alive pointer.
  // A call that comes after the flag has turned false returns before it touches those locals.
  auto alive = info.alive;
  info.end = [&, alive](int r) {
    if (!*alive) return;
    result = r;
    dlg->hide();
    loop.quit();
  };
  dlg->setWindowModality(Qt::ApplicationModal);
  uiqt::ShowModal(dlg);
  AnnounceModal(info);
  // The hook may have answered during AnnounceModal. quit() has no effect on a loop that is not
  // yet running, so entering it then would wait for an answer already given.
  if (result < 0 && *alive) loop.exec(QEventLoop::DialogExec);
  RetireModal(info);
  dlg->hide();
  focus.Restore();
  // A loop that ended without any decision counts as Cancel.
  return result < 0 ? IDCANCEL : result;
}

// The face's style that shows a weight and slant best (Qt's dialog would
// otherwise start at the first style the face lists, which a bare weight
// does not name when the face calls its regular style "Book").
QString StyleOf(const QString& family, int weight, bool italic) {
  QString best;
  int bestDistance = 0;
  for (const QString& style : QFontDatabase::styles(family)) {
    // Oblique faces slant as italic ones do (QFontDatabase::italic knows
    // italic only).
    const bool slanted = QFontDatabase::font(family, style, 10).style() != QFont::StyleNormal;
    // Font weights reach 1000 at most, so the penalty makes a wrong slant worse than any
    // difference in weight. Asked for upright 400, an upright 500 scores 100 and an italic 400
    // scores 1000.
    const int distance = std::abs(QFontDatabase::weight(family, style) - weight) + (slanted != italic ? 1000 : 0);
    // On a tie the style listed first stays. A family without styles gives an empty name.
    if (best.isEmpty() || distance < bestDistance) {
      best = style;
      bestDistance = distance;
    }
  }
  return best;
}

// "Text (*.txt)|*.txt|All (*.*)|*.*||" to Qt's "Text (*.txt);;All (*)".
QStringList QtFilters(const CString& filter) {
  QStringList out;
  QStringList parts = uiqt::Q(filter).split(u'|');
  // Parts come in pairs of description and patterns; a last part without a partner is ignored.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // The closing "||" yields an empty description, which ends the list.
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    // Qt separates patterns by spaces: "*.png;*.jpg" becomes "*.png *.jpg".
    patterns.replace(u';', u' ');
    // To Qt "*.*" would match just the names that contain a dot.
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    QString desc = parts[i];
    int paren = static_cast<int>(desc.indexOf(u'('));
    // Qt reads the patterns from the parentheses, so those in the description are cut off and
    // written anew from the pattern part.
    if (paren >= 0) desc = desc.left(paren).trimmed();
    out << QStringLiteral("%1 (%2)").arg(desc, patterns);
  }
  return out;
}

// The name a save is to write, asked about as a user of the system expects:
// a file that exists under this name or under another spelling of it is
// "already exists" (a case-blind lookup would otherwise let the new name
// land on it unasked). Yes answers with the existing file's own name; No
// with false. A path without an extension gets the default one.
void AddDefaultExtension(CString& path, const CString& defExt) {
  // A dot counts as an extension only after the last slash: "/a.b/report" gets one,
  // "/a/report.doc" does not. A bare "report" has neither character, -1 <= -1 holds, and it gets
  // one too. A second call changes nothing, which the callers rely on. defExt comes without its
  // dot.
  if (!defExt.IsEmpty() && path.ReverseFind('.') <= path.ReverseFind('/')) path += "." + defExt;
}

bool ConfirmSaveName(CString& path, const CString& defExt, const CString& caption, bool askExact) {
  // The extension goes on before the lookup, because the completed name is the one that will be
  // written.
  AddDefaultExtension(path, defExt);
  const CString existing = FindFileAnyCase(path);
  if (existing.IsEmpty()) return true;
  const bool exact = PathFileName(existing) == PathFileName(path);
  // askExact is false for a path that was chosen beforehand; then just a differing spelling raises
  // the question.
  if (exact && !askExact) return true;
  CString question;
  question.Format("%s already exists.\nDo you want to replace it?", PathFileName(existing).GetString());
  if (ShowMessageBox(nullptr, question, caption, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
  // Saving under the existing spelling replaces that file instead of putting a second one beside
  // it.
  path = existing;
  return true;
}

// The save dialog reads the name the user typed whole: Qt would take text
// in double quotes as a list of names ("bob's \"A\" db" is one name here),
// and asks about replacing a file the way ConfirmSaveName does.
class SaveFileDialog : public QFileDialog {
 public:
  SaveFileDialog(QWidget* parent, CString defExt, CString caption, bool confirm)
      : QFileDialog(parent), m_defExt(std::move(defExt)), m_caption(std::move(caption)), m_confirm(confirm) {}
  // The full path accepted by the save dialog, empty until then. RunOnce reads this and not
  // selectedFiles().
  const CString& Chosen() const { return m_chosen; }

  void accept() override {
    if (acceptMode() != AcceptSave) {
      QFileDialog::accept();
      return;
    }
    // Qt's own name field, found by its object name; this needs Qt's widget dialog, not a native
    // one. If it is not found, the name counts as empty and the dialog stays open.
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text() : QString();
    if (typed.isEmpty()) return;
    CString path = uiqt::CPath(typed);
    // A relative name belongs to the folder the dialog is showing.
    if (!IsAbsolutePath(path)) path = PathJoin(uiqt::CPath(directory().absolutePath()), path);
    if (QFileInfo(uiqt::QPath(path)).isDir()) {
      // A folder's name opens the folder, as in every save dialog.
      setDirectory(uiqt::QPath(path));
      edit->clear();
      return;
    }
    // Returning without accepting leaves the user in the dialog with the typed name.
    if (m_confirm && !ConfirmSaveName(path, m_defExt, m_caption, true)) return;
    // Needed when m_confirm is off, as ConfirmSaveName has then not added the extension.
    AddDefaultExtension(path, m_defExt);
    m_chosen = path;
    // Calls QDialog directly to bypass QFileDialog::accept, which would parse the typed text again
    // by Qt's rules.
    QDialog::accept();
  }

 private:
  CString m_defExt, m_caption, m_chosen;
  bool m_confirm;
};

}  // namespace

// ---------------------------------------------------------------------------
// CFileDialog

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog), m_defExt(lpszDefExt ? lpszDefExt : ""), m_filter(lpszFilter ? lpszFilter : ""),
      m_pParent(pParentWnd) {
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.Flags = dwFlags;
  // m_ofn points into this object's own buffer and strings, so these pointers are good only while
  // the object lives.
  m_ofn.lpstrFile = m_szFile;
  m_ofn.nMaxFile = sizeof m_szFile;
  m_ofn.lpstrDefExt = m_defExt.IsEmpty() ? nullptr : m_defExt.GetString();
  m_ofn.lpstrFilter = m_filter.IsEmpty() ? nullptr : m_filter.GetString();
  m_ofn.nFilterIndex = 1;
  if (lpszFileName) std::strncpy(m_szFile, lpszFileName, sizeof m_szFile - 1);
}

INT_PTR CFileDialog::DoModal() {
  uiqt::EnsureUiApplication();
  const bool confirm = !m_bOpen && (m_ofn.Flags & OFN_OVERWRITEPROMPT);
  // Title, flags and extension are read from m_ofn here and not in the constructor, so changes a
  // caller makes to it before DoModal take effect.
  CString title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_bOpen ? "Open" : "Save As");
  const CString defExt = m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : "";
  // A scripted answer that a question turns down shows the dialog again, as
  // a No to the question leaves a user in the dialog.
  for (;;) {
    const INT_PTR r = RunOnce(title, defExt, confirm);
    if (r != IDRETRY) return r;
  }
}

INT_PTR CFileDialog::RunOnce(const CString& title, const CString& defExt, bool confirm) {
  SaveFileDialog dlg(OwnerWidget(m_pParent), defExt, title, confirm);
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  if (m_bOpen)
    dlg.setFileMode((m_ofn.Flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  else
    dlg.setFileMode(QFileDialog::AnyFile);
  // The save dialog asks its own question (ConfirmSaveName).
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  QStringList filters = QtFilters(m_ofn.lpstrFilter ? m_ofn.lpstrFilter : "");
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    // nFilterIndex counts from 1. A value outside the list leaves Qt's own choice of filter.
    int idx = static_cast<int>(m_ofn.nFilterIndex) - 1;
    if (idx >= 0 && idx < filters.size()) dlg.selectNameFilter(filters[idx]);
  }
  if (m_ofn.lpstrDefExt) dlg.setDefaultSuffix(uiqt::Q(m_ofn.lpstrDefExt));
  if (m_ofn.lpstrInitialDir) dlg.setDirectory(uiqt::QPath(m_ofn.lpstrInitialDir));
  if (m_szFile[0]) dlg.selectFile(uiqt::QPath(m_szFile));
  dlg.setWindowTitle(uiqt::Q(title));
  ModalInfo info;
  info.kind = ModalKind::FileDialog;
  info.caption = title;
  CString answered;
  bool hasAnswer = false;
  info.answer = [&](const CString& path) {
    answered = path;
    hasAnswer = true;
  };
  int r = RunQtDialog(&dlg, info);
  // Paths of an earlier run go even on Cancel; GetPathName then falls back to m_szFile.
  m_paths.clear();
  if (r != IDOK) return IDCANCEL;
  if (hasAnswer && (m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
    // A scripted answer of several files: one path a line.
    int at = 0;
    // Blank lines are skipped and the last path needs no line end: "a", "b", an empty line and "c"
    // give three paths.
    for (int end; (end = answered.Find('\n', at)) >= 0; at = end + 1)
      if (end > at) m_paths.push_back(answered.Mid(at, end - at));
    if (at < answered.GetLength()) m_paths.push_back(answered.Mid(at));
  } else if (hasAnswer) {
    // A path chosen already: only a name that would land on a file of
    // another spelling is asked about.
    if (confirm && !ConfirmSaveName(answered, defExt, title, false)) return IDRETRY;
    // With confirm on, the extension is already there and this adds nothing; it matters for a save
    // without the overwrite prompt.
    if (!m_bOpen) AddDefaultExtension(answered, defExt);
    m_paths.push_back(answered);
  } else if (!m_bOpen) {
    m_paths.push_back(dlg.Chosen());
  } else {
    for (const QString& f : dlg.selectedFiles()) m_paths.push_back(uiqt::CPath(f));
  }
  // An OK without a usable path, such as an empty scripted answer, is reported as Cancel.
  if (m_paths.empty() || m_paths.front().IsEmpty()) return IDCANCEL;
  // m_szFile may cut a long path short; m_paths keeps it whole, and GetPathName prefers that.
  std::strncpy(m_szFile, m_paths.front(), sizeof m_szFile - 1);
  return IDOK;
}

CString CFileDialog::GetPathName() const { return m_paths.empty() ? CString(m_szFile) : m_paths.front(); }

CString CFileDialog::GetFileName() const {
  CString p = GetPathName();
  int slash = p.ReverseFind('/');
  return slash >= 0 ? p.Mid(slash + 1) : p;
}

CString CFileDialog::GetFileExt() const {
  CString n = GetFileName();
  // The last dot decides: "a.tar.gz" has the extension "gz" and, in GetFileTitle, the title
  // "a.tar".
  int dot = n.ReverseFind('.');
  return dot >= 0 ? n.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const {
  CString n = GetFileName();
  int dot = n.ReverseFind('.');
  return dot >= 0 ? n.Left(dot) : n;
}

CString CFileDialog::GetFolderPath() const {
  CString p = GetPathName();
  int slash = p.ReverseFind('/');
  return slash >= 0 ? p.Left(slash) : CString();
}

POSITION CFileDialog::GetStartPosition() const {
  // A POSITION here is the index plus 1, so that null can mean the end. Two paths give 1, then 2,
  // then null.
  return m_paths.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
  // A null position wraps round to the largest size_t, fails the range check and yields an empty
  // string.
  auto i = static_cast<size_t>(reinterpret_cast<intptr_t>(pos)) - 1;
  if (i >= m_paths.size()) {
    pos = nullptr;
    return "";
  }
  pos = i + 1 < m_paths.size() ? reinterpret_cast<POSITION>(static_cast<intptr_t>(i + 2)) : nullptr;
  return m_paths[i];
}

BOOL AfxBrowseForFolder(CWnd* pParent, LPCSTR lpszTitle, LPCSTR lpszInitial, CString& rFolder) {
  uiqt::EnsureUiApplication();
  QFileDialog dlg(OwnerWidget(pParent));
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOption(QFileDialog::ShowDirsOnly, true);
  if (lpszInitial) dlg.setDirectory(uiqt::QPath(lpszInitial));
  dlg.setWindowTitle(uiqt::Q(lpszTitle ? lpszTitle : "Browse for Folder"));
  ModalInfo info;
  info.kind = ModalKind::FolderDialog;
  info.caption = lpszTitle ? lpszTitle : "Browse for Folder";
  CString answered;
  bool hasAnswer = false;
  info.answer = [&](const CString& path) {
    answered = path;
    hasAnswer = true;
  };
  // rFolder is written on success only; after Cancel the caller's value stands.
  if (RunQtDialog(&dlg, info) != IDOK) return FALSE;
  if (hasAnswer) {
    rFolder = answered;
    return TRUE;
  }
  QStringList sel = dlg.selectedFiles();
  if (sel.isEmpty()) return FALSE;
  rFolder = uiqt::CPath(sel.front());
  return TRUE;
}

// ---------------------------------------------------------------------------
// CColorDialog

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : m_pParent(pParentWnd) {
  m_cc.lStructSize = sizeof m_cc;
  m_cc.rgbResult = clrInit;
  // Black is 0, so it does not add CC_RGBINIT; DoModal starts from rgbResult in either case.
  m_cc.Flags = dwFlags | (clrInit ? CC_RGBINIT : 0);
  m_cc.lpCustColors = m_custom;
}

INT_PTR CColorDialog::DoModal() {
  uiqt::EnsureUiApplication();
  QColorDialog dlg(OwnerWidget(m_pParent));
  dlg.setOption(QColorDialog::DontUseNativeDialog, true);
  dlg.setCurrentColor(uiqt::QC(m_cc.rgbResult));
  ModalInfo info;
  info.kind = ModalKind::ColorDialog;
  info.caption = "Color";
  bool hasAnswer = false;
  COLORREF answered = 0;
  info.answer = [&](const CString& rrggbb) {
    // The answer is hexadecimal with red first, while a COLORREF keeps red in its lowest byte, so
    // the parts are taken out and reordered: "FF8000" becomes RGB(255, 128, 0). Text without hex
    // digits reads as 0, black.
    unsigned v = static_cast<unsigned>(std::strtoul(rrggbb, nullptr, 16));
    answered = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    hasAnswer = true;
  };
  int r = RunQtDialog(&dlg, info);
  if (r != IDOK) return IDCANCEL;
  m_cc.rgbResult = hasAnswer ? answered : uiqt::CC(dlg.currentColor());
  return IDOK;
}

// ---------------------------------------------------------------------------
// CFontDialog

CFontDialog::CFontDialog(LOGFONT* lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd)
    : m_plfUser(lplfInitial), m_pParent(pParentWnd) {
  m_cf.lStructSize = sizeof m_cf;
  m_cf.Flags = dwFlags;
  if (lplfInitial) m_lf = *lplfInitial;
  else GetDefaultGuiLogFont(&m_lf);
  m_cf.lpLogFont = &m_lf;
  // iPointSize is in tenths of a point at 96 dots per inch: a height of -16 gives 16 * 720 / 96 =
  // 120, or 12 points. A height of 0 or more falls back to 8 points.
  m_cf.iPointSize = m_lf.lfHeight < 0 ? MulDiv(-m_lf.lfHeight, 720, 96) : 80;
}

CString CFontDialog::GetFaceName() const { return m_lf.lfFaceName; }

INT_PTR CFontDialog::DoModal() {
  uiqt::EnsureUiApplication();
  QFontDialog dlg(OwnerWidget(m_pParent));
  dlg.setOption(QFontDialog::DontUseNativeDialog, true);
  QFont initial = uiqt::FontFromLogFont(m_lf);
  // The size comes from iPointSize and not from lfHeight, so a caller may adjust it before
  // DoModal.
  initial.setPointSizeF(m_cf.iPointSize / 10.0);
  initial.setStyleName(StyleOf(initial.family(), initial.weight(), initial.italic()));
  dlg.setCurrentFont(initial);
  // Underline and strike-out are offered only when the caller asks for
  // effects; otherwise the font keeps its own.
  const bool effects = (m_cf.Flags & CF_EFFECTS) != 0;
  if (!effects) {
    for (QCheckBox* box : dlg.findChildren<QCheckBox*>()) {
      QWidget* group = box->parentWidget();
      // The box's parent is what gets hidden, so a check box lying directly on the dialog is
      // passed over; hiding its parent would hide the dialog.
      if (!group || group == &dlg) continue;
      // The place stays, so that the sample keeps its size.
      QSizePolicy policy = group->sizePolicy();
      policy.setRetainSizeWhenHidden(true);
      group->setSizePolicy(policy);
      group->hide();
    }
  }
  ModalInfo info;
  info.kind = ModalKind::FontDialog;
  info.caption = "Font";
  bool hasAnswer = false;
  CString answered;
  info.answer = [&](const CString& a) {
    answered = a;
    hasAnswer = true;
  };
  if (RunQtDialog(&dlg, info) != IDOK) return IDCANCEL;
  CString face;
  int tenths;
  // Underline and strike-out start from the present font, so they survive a scripted answer or a
  // dialog without effects.
  bool bold, italic, underline = m_lf.lfUnderline != 0, strike = m_lf.lfStrikeOut != 0;
  if (hasAnswer) {
    // "Face,points[,bold][,italic]"
    int comma = answered.Find(',');
    face = comma >= 0 ? answered.Left(comma) : answered;
    CString rest = comma >= 0 ? answered.Mid(comma + 1) : CString("8");
    // CAtof reads the leading number and stops at the next comma: "12,bold" gives 120 tenths. An
    // answer with no comma is a face name alone and gets 8 points.
    tenths = static_cast<int>(CAtof(rest) * 10);
    bold = rest.Find("bold") >= 0;
    italic = rest.Find("italic") >= 0;
  } else {
    QFont f = dlg.currentFont();
    face = uiqt::C(f.family());
    tenths = static_cast<int>(f.pointSizeF() * 10);
    bold = f.bold();
    italic = f.italic();
    if (effects) {
      underline = f.underline();
      strike = f.strikeOut();
    }
  }
  // Clearing the whole field first keeps the name terminated, as at most LF_FACESIZE - 1
  // characters are copied.
  std::memset(m_lf.lfFaceName, 0, sizeof m_lf.lfFaceName);
  std::strncpy(m_lf.lfFaceName, face, LF_FACESIZE - 1);
  // Reverses the constructor's sum: 120 tenths give 16, stored as -16 because a negative lfHeight
  // means character height without internal leading.
  m_lf.lfHeight = -MulDiv(tenths, 96, 720);
  // Only two weights come out: a light or medium face is returned as FW_NORMAL.
  m_lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  m_lf.lfItalic = italic;
  m_lf.lfUnderline = underline;
  m_lf.lfStrikeOut = strike;
  m_cf.iPointSize = tenths;
  // The caller's LOGFONT changes only here, after OK.
  if (m_plfUser) *m_plfUser = m_lf;
  return IDOK;
}

// ---------------------------------------------------------------------------
// CPrintDialog

namespace {

// Ties the template's edit field to the code that fills and reads it.
constexpr int kIdPrintFile = 1100;

// Print Setup only chooses the printer: the window says so in its title.
DialogTemplate PrintTemplate(bool setupOnly) {
  using namespace dlg;
  return DialogTemplate(0, setupOnly ? "Print Setup" : "Print", 220, 62, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                        {LTEXT("Printer:", IDC_STATIC, 7, 9, 40, 8), LTEXT("PDF file", IDC_STATIC, 50, 9, 100, 8),
                         LTEXT("File:", IDC_STATIC, 7, 25, 40, 8), EDITTEXT(kIdPrintFile, 50, 23, 163, 12),
                         DEFPUSHBUTTON("OK", IDOK, 109, 41, 50, 14), PUSHBUTTON("Cancel", IDCANCEL, 163, 41, 50, 14)});
}

CString DefaultPrintPath() {
  CString app = AfxGetAppName();
  // An application without a name still needs a non-empty stem for the file.
  if (app.IsEmpty()) app = "vantrel";
  return DefaultPrintFile(app + "-print");
}

}  // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(PrintTemplate(bPrintSetupOnly != FALSE), pParentWnd), m_output(DefaultPrintPath()) {
  m_pd.lStructSize = sizeof m_pd;
  m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
  m_pd.nCopies = 1;
  m_pd.nFromPage = m_pd.nToPage = 1;
  m_pd.nMinPage = m_pd.nMaxPage = 1;
}

BOOL CPrintDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(kIdPrintFile, m_output);
  return TRUE;
}

void CPrintDialog::OnOK() {
  GetDlgItemText(kIdPrintFile, m_output);
  m_output.Trim();
  // A field left blank, or with nothing but spaces, falls back to the default file.
  if (m_output.IsEmpty()) m_output = DefaultPrintPath();
  EndDialog(IDOK);
}

void CPrintDialog::DescribeModal(ModalInfo& info) {
  info.kind = ModalKind::PrintDialog;
  // The field is set as well as m_output, because OnOK reads the path back from the field and
  // would otherwise overwrite the answer.
  info.answer = [this](const CString& path) {
    m_output = path;
    SetDlgItemText(kIdPrintFile, path);
  };
}

INT_PTR CPrintDialog::DoModal() {
  INT_PTR r = CDialog::DoModal();
  // Waits for OK, since the device context is created on the path the user settled on.
  if (r == IDOK && (m_pd.Flags & PD_RETURNDC)) m_pd.hDC = CreatePrinterDC();
  return r;
}

BOOL CPrintDialog::GetDefaults() {
  // Shows no dialog: the device context uses m_output as it stands, the default path unless it has
  // been changed.
  if (m_pd.Flags & PD_RETURNDC) m_pd.hDC = CreatePrinterDC();
  return TRUE;
}

HDC CPrintDialog::GetPrinterDC() const { return m_pd.hDC; }

// m_output must be final before this runs. The new handle also replaces the one in m_pd, which
// GetPrinterDC returns.
HDC CPrintDialog::CreatePrinterDC() {
  auto* dc = new CDC;
  dc->CreateDC("PDF", "PDF", m_output, &m_devMode);
  m_pd.hDC = dc->m_hDC;
  return dc->m_hDC;
}
