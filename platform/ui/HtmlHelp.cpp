#include "platform/ui/HtmlHelp.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSizeF>
#include <QStringList>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFragment>
#include <QTextList>
#include <QToolButton>
#include <QUrl>
#include <QVariant>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/FormView.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WindowFrame.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtUtil.h"
#include "platform/ui/qt/QtWnd.h"

namespace {

CString GuideFolder() { return CResourceTable::Get().ResolvePath("guide"); }

// Escape anywhere in the help window hides it, as it closes a dialog.
class EscapeCloses : public QObject {
 public:
  EscapeCloses(CWnd* wnd, QObject* parent) : QObject(parent), m_wnd(wnd) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
      m_wnd->SendMessage(WM_CLOSE);
      return true;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  CWnd* m_wnd;
};

// While the help window belongs to a modal dialog, the dialog's going
// gives it back to the desktop, still showing where it was.
class ReleaseOnHide : public QObject {
 public:
  ReleaseOnHide(QWidget* help, QObject* parent) : QObject(parent), m_help(help) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Hide && watched == parent() && m_help && m_help->parentWidget() == watched) {
      const QRect geo = m_help->geometry();
      const bool shown = m_help->isVisible();
      m_help->setParent(nullptr, m_help->windowFlags() | Qt::Window);
      m_help->setGeometry(geo);
      if (shown) m_help->show();
      deleteLater();
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  QPointer<QWidget> m_help;
};

// The guide's pages are plain Markdown: a "<path>" standing for a variable
// part of a message is text, not an HTML tag that would swallow the rest of
// the page. Each "<" outside code is escaped as the page is loaded (every
// way to a page, Back included, loads it here).
QString MarkdownWithoutTags(const QString& page) {
  QString out;
  out.reserve(page.size() + page.size() / 32);
  bool fenced = false;
  const QStringList lines = page.split(u'\n');
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QString& line = lines[n];
    if (n > 0) out += u'\n';
    if (line.trimmed().startsWith(QLatin1String("```"))) fenced = !fenced;
    if (fenced || line.trimmed().startsWith(QLatin1String("```"))) {
      out += line;
      continue;
    }
    bool code = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
      const QChar c = line[i];
      if (c == u'`') code = !code;
      if (c == u'\\' && i + 1 < line.size()) {  // already escaped: kept as it is
        out += c;
        out += line[++i];
        continue;
      }
      if (c == u'<' && !code) out += u'\\';
      out += c;
    }
  }
  return out;
}

class GuideBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl& name) override {
    QVariant data = QTextBrowser::loadResource(type, name);
    const bool markdown = type == QTextDocument::MarkdownResource ||
                          (type != QTextDocument::ImageResource && name.path().endsWith(".md", Qt::CaseInsensitive));
    if (!markdown || !data.isValid()) return data;
    const QString text = data.typeId() == QMetaType::QByteArray ? QString::fromUtf8(data.toByteArray()) : data.toString();
    return MarkdownWithoutTags(text);
  }
};

// The size a page's picture has of its own: the one the page gives it, else
// its file's (0x0 while it cannot be read).
QSize OwnPictureSize(QTextDocument* doc, const QTextImageFormat& image) {
  QSize file;
  const QVariant data = doc->resource(QTextDocument::ImageResource, QUrl(image.name()));
  if (data.typeId() == QMetaType::QImage) {
    file = data.value<QImage>().size();
  } else if (data.typeId() == QMetaType::QPixmap) {
    file = data.value<QPixmap>().size();
  } else if (data.typeId() == QMetaType::QByteArray) {
    QByteArray bytes = data.toByteArray();
    QBuffer buffer(&bytes);
    file = QImageReader(&buffer).size();
  }
  const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
  const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
  if (!hasWidth && !hasHeight) return file.isValid() ? file : QSize();
  if (hasWidth && hasHeight) return QSize(qRound(image.width()), qRound(image.height()));
  if (file.isEmpty()) return QSize();
  if (hasWidth) return QSize(qRound(image.width()), qRound(image.width() * file.height() / file.width()));
  return QSize(qRound(image.height() * file.width() / file.height()), qRound(image.height()));
}

class CHelpWnd;
// Fits the page's pictures to the width the browser has as it changes.
class PicturesFitWidth : public QObject {
 public:
  PicturesFitWidth(CHelpWnd* help, QObject* parent) : QObject(parent), m_help(help) {}
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  CHelpWnd* m_help;
};

// Keeps the size the user gives the help window as its own.
class UserSizeKept : public QObject {
 public:
  UserSizeKept(CHelpWnd* help, QObject* parent) : QObject(parent), m_help(help) {}
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  CHelpWnd* m_help;
};

// The one help window of the program: made once and hidden when closed, so
// it keeps its size for the next topic.
class CHelpWnd : public CWnd {
 public:
  QTextBrowser* browser = nullptr;
  QToolButton* contents = nullptr;
  // The size of the window's own area that it has where there is room: the
  // first one, or the one the user gave it; narrowed beside a window that
  // leaves less room, it has this size again where there is.
  QSize ownSize{760, 560};
  // The size the window was last given beside a window; the window system
  // reports it back, which is not the user's doing.
  QSize placedSize;
  // The section the page was opened at: the page is scrolled to it again
  // as it is laid out anew (its first show, a new width) until the user
  // scrolls or follows a link.
  CString pendingSection;
  // The window help was asked from and the control that had the keyboard
  // there: closing the help gives the keyboard back to them.
  QPointer<QWidget> askedFrom;
  QPointer<QWidget> askedFocus;

  void Remember(QWidget* front) {
    if (!front || front == GetWidget()) return;
    QWidget* focus = QApplication::focusWidget();
    askedFrom = front;
    askedFocus = focus && front->isAncestorOf(focus) ? focus : nullptr;
  }
  void GiveBack() {
    QWidget* front = askedFrom.data();
    if (!front || !front->isVisible() || !front->isEnabled()) return;
    front->activateWindow();
    QWidget* focus = askedFocus.data();
    if (focus && focus->isVisible() && focus->isEnabled() && focus->window() == front)
      focus->setFocus(Qt::ActiveWindowFocusReason);
  }

  bool Make() {
    if (GetWidget()) return true;
    if (!CreateEx(0, nullptr, "Help", WS_OVERLAPPEDWINDOW, 60, 60, 760, 560, 0, nullptr)) return false;
    QWidget* w = GetClientWidget();
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    auto* back = new QToolButton(w);
    back->setText("Back");
    contents = new QToolButton(w);
    contents->setText("Contents");
    bar->addWidget(back);
    bar->addWidget(contents);
    bar->addStretch(1);
    layout->addLayout(bar);
    browser = new GuideBrowser(w);
    browser->setOpenLinks(true);
    layout->addWidget(browser);
    QObject::connect(back, &QToolButton::clicked, browser, &QTextBrowser::backward);
    QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    back->setEnabled(false);
    QObject::connect(contents, &QToolButton::clicked, w, [this] { ShowContents(); });
    QObject::connect(browser, &QTextBrowser::sourceChanged, w, [this](const QUrl&) { UpdateTitle(); });
    QScrollBar* scroll = browser->verticalScrollBar();
    QObject::connect(scroll, &QScrollBar::rangeChanged, w, [this](int, int) {
      if (!pendingSection.IsEmpty()) ShowSection(pendingSection);
    });
    // (A value the new range clamps is no scroll of the user's.)
    QObject::connect(scroll, &QScrollBar::actionTriggered, w, [this](int) { pendingSection.Empty(); });
    QObject::connect(browser, &QTextBrowser::sourceChanged, w, [this](const QUrl&) { pendingSection.Empty(); });
    QObject::connect(browser, &QTextBrowser::sourceChanged, w, [this](const QUrl&) { FitPictures(); });
    browser->installEventFilter(new PicturesFitWidth(this, browser));
    GetWidget()->installEventFilter(new UserSizeKept(this, GetWidget()));
    auto* escape = new EscapeCloses(this, w);
    for (QObject* o : {static_cast<QObject*>(GetWidget()), static_cast<QObject*>(w), static_cast<QObject*>(browser),
                       static_cast<QObject*>(browser->viewport()), static_cast<QObject*>(back),
                       static_cast<QObject*>(contents)})
      o->installEventFilter(escape);
    return true;
  }

  // Help asked from a modal dialog stays usable while the dialog is open:
  // the window becomes the dialog's own (a window of its own still), which
  // the dialog's modality lets through.
  void BelongTo(QWidget* modal) {
    QWidget* w = GetWidget();
    if (!w || w->parentWidget() == modal) return;
    const QRect geo = w->geometry();
    w->setParent(modal, w->windowFlags() | Qt::Window);
    w->setGeometry(geo);
    if (modal) modal->installEventFilter(new ReleaseOnHide(w, modal));
  }

  // Beside the window it was asked from, where the screen has room, and
  // never over it; a place the user gave it that covers nothing is kept.
  void PlaceBeside(QWidget* front) {
    QWidget* w = GetWidget();
    if (!w || !front) return;
    const QRect d = front->frameGeometry();
    if (w->isVisible() && !w->frameGeometry().intersects(d)) return;
    // The title bar and borders; where the window manager does not say
    // what it will put around a window not yet shown, the window it goes
    // beside tells what the manager adds.
    QMargins margins = uiqt::WindowFrame(w);
    if (margins.isNull()) margins = uiqt::WindowFrame(front);
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    QSize size = ownSize + frame;
    QScreen* screen = front->screen() ? front->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    constexpr int kGap = 8;
    // The room on each side of the window, right first.
    const QRect sides[] = {
        QRect(QPoint(d.right() + 1 + kGap, avail.top()), avail.bottomRight()),
        QRect(avail.topLeft(), QPoint(d.left() - 1 - kGap, avail.bottom())),
        QRect(QPoint(avail.left(), d.bottom() + 1 + kGap), avail.bottomRight()),
        QRect(avail.topLeft(), QPoint(avail.right(), d.top() - 1 - kGap)),
    };
    const QRect* room = nullptr;
    for (const QRect& r : sides)
      if (r.width() >= size.width() && r.height() >= size.height()) {
        room = &r;
        break;
      }
    if (!room) {
      // No side takes the whole window: the largest, the window narrowed
      // to it, so the dialog stays in sight.
      for (const QRect& r : sides)
        if (r.isValid() && (!room || r.width() * r.height() > room->width() * room->height())) room = &r;
      if (!room || room->width() < 240 || room->height() < 160) {
        // No room beside it: the window stays where it is, over it, but
        // whole on the screen (narrowed to a small one), its title bar in
        // reach.
        const QSize whole = (w->size() + frame).boundedTo(avail.size());
        const int x = std::clamp(w->x(), avail.left(), std::max(avail.left(), avail.right() + 1 - whole.width()));
        const int y = std::clamp(w->y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - whole.height()));
        if (x != w->x() || y != w->y() || whole - frame != w->size())
          w->setGeometry(QRect(QPoint(x + margins.left(), y + margins.top()), whole - frame));
        return;
      }
      size = size.boundedTo(room->size());
    }
    // Level with the window (or its left side), inside the room.
    const int x = std::clamp(room == &sides[1] ? room->right() + 1 - size.width() : std::max(room->left(), d.left()),
                             room->left(), room->right() + 1 - size.width());
    const int y = std::clamp(d.top(), room->top(), room->bottom() + 1 - size.height());
    // The window's own area is placed inside the frame the manager will
    // draw: a window not yet framed takes a position as its own area's, and
    // its title bar would go above the room (above the screen at its top).
    placedSize = size - frame;
    w->setGeometry(QRect(QPoint(x + margins.left(), y + margins.top()), placedSize));
  }

  // A picture wider than the room the page gives it is drawn at that
  // width, its height in proportion, so no part of it is cut; one that
  // fits has its own size. The room leaves out the vertical scroll bar
  // whether it shows or not: a page that the fitting makes short enough to
  // lose its bar is not fitted anew to the wider room, and back.
  void FitPictures() {
    if (!browser) return;
    QTextDocument* doc = browser->document();
    const int bar = browser->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : browser->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, browser);
    const qreal room = browser->contentsRect().width() - bar - 2 * doc->documentMargin();
    if (room < 1) return;
    constexpr int kOwnSize = QTextFormat::UserProperty + 1;
    QTextCursor edit(doc);
    bool editing = false;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      const QTextBlockFormat block = b.blockFormat();
      qreal width = room - block.leftMargin() - block.rightMargin() - block.indent() * doc->indentWidth() -
                    std::max<qreal>(0, block.textIndent());
      if (QTextList* list = b.textList()) width -= list->format().indent() * doc->indentWidth();
      width = std::max<qreal>(1, width);
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.charFormat().isImageFormat()) continue;
        QTextImageFormat image = fragment.charFormat().toImageFormat();
        QSize own = image.property(kOwnSize).toSize();
        if (own.isEmpty()) own = OwnPictureSize(doc, image);
        if (own.isEmpty()) continue;
        QSizeF size(own);
        if (own.width() > width) size = QSizeF(width, own.height() * width / own.width());
        if (image.property(kOwnSize).toSize() == own && image.hasProperty(QTextFormat::ImageWidth) &&
            qFuzzyCompare(image.width(), size.width()) && qFuzzyCompare(image.height(), size.height()))
          continue;
        image.setProperty(kOwnSize, own);
        image.setWidth(size.width());
        image.setHeight(size.height());
        if (!editing) edit.beginEditBlock();
        editing = true;
        edit.setPosition(fragment.position());
        edit.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        edit.setCharFormat(image);
      }
    }
    if (editing) edit.endEditBlock();
  }

  // The guide's contents page, a click away from every page.
  void ShowContents() {
    CString index = GuideFolder() + "/index.md";
    if (std::filesystem::exists(index.GetString())) browser->setSource(QUrl::fromLocalFile(uiqt::QPath(index)));
  }

  // The page's first heading names the window: what it shows, not a file.
  void UpdateTitle() {
    CString heading;
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
      if (b.blockFormat().headingLevel() > 0) {
        heading = uiqt::C(b.text());
        break;
      }
    }
    SetWindowText(heading.IsEmpty() ? "Help" : "Help - " + heading);
  }

  // Scrolls the heading named section to the top; false when the page has none.
  bool ShowSection(const CString& section) {
    QString want = uiqt::Q(section);
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
      if (b.blockFormat().headingLevel() > 0 && b.text().trimmed() == want) {
        // The keyboard (and a reader) starts at the heading too; a text
        // cursor left at the page's top would bring the top back into sight
        // as the window takes the focus.
        browser->setTextCursor(QTextCursor(b));
        QRectF r = browser->document()->documentLayout()->blockBoundingRect(b);
        browser->verticalScrollBar()->setValue(static_cast<int>(r.top()));
        return true;
      }
    }
    return false;
  }

 protected:
  void OnClose() override {
    ShowWindow(SW_HIDE);
    GiveBack();
  }
  // A main window of its own, so assistive technology reads it as a window.
  QWidget* CreatePlainWidget(QWidget* parent, const CREATESTRUCT&) override {
    auto* main = new QMainWindow(parent, Qt::Window);
    auto* client = new QWidget(main);
    main->setCentralWidget(client);
    GetState()->client = client;
    return main;
  }
};

bool UserSizeKept::eventFilter(QObject* watched, QEvent* e) {
  // A size the window system reports of itself, other than the one the
  // window was placed with, is the user's.
  if (e->type() == QEvent::Resize && e->spontaneous() && watched == m_help->GetWidget()) {
    const QSize now = static_cast<QResizeEvent*>(e)->size();
    if (now != m_help->placedSize && !now.isEmpty()) m_help->ownSize = now;
  }
  return QObject::eventFilter(watched, e);
}

bool PicturesFitWidth::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Resize && watched == parent()) m_help->FitPictures();
  return QObject::eventFilter(watched, e);
}

CHelpWnd* g_help = nullptr;
HelpState g_state;

// "Pellum.chm" and "/opt/x/sadira.chm::/page.htm" name the help files "Pellum" and "sadira".
CString HelpName(const CString& file) {
  CString name = file;
  int sep = name.Find("::");
  if (sep >= 0) name = name.Left(sep);
  int slash = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
  if (slash >= 0) name = name.Mid(slash + 1);
  int dot = name.ReverseFind('.');
  if (dot > 0) name = name.Left(dot);
  return name;
}

CString HelpFolder(const CString& file) { return CResourceTable::Get().ResolvePath("help/" + HelpName(file)); }

// The template ids of the dialogs and forms the keyboard is in, innermost
// first (those of the window in front when nothing has the keyboard): the
// windows that share a topic may each have a place of their own.
std::vector<UINT> FormsOfTheFocus() {
  std::vector<UINT> ids;
  CWnd* w = CWnd::GetFocus();
  if (!w) w = CWnd::GetActiveWindow();
  for (int depth = 0; w && w->GetSafeHwnd() && depth < 64; ++depth) {
    if (const auto* dialog = dynamic_cast<const CDialog*>(w); dialog && dialog->m_nIDTemplate)
      ids.push_back(dialog->m_nIDTemplate);
    else if (const auto* form = dynamic_cast<const CFormView*>(w); form && form->GetTemplateId())
      ids.push_back(form->GetTemplateId());
    if (!(w->GetStyle() & WS_CHILD)) break;
    w = w->GetParent();
  }
  return ids;
}

// The guide's page (and section) of a help file's topic: a line
// "<help file> <topic> <page> [<section heading>]" of the guide's
// "topics.map"; a line whose topic is written "<topic>/<template id>" is
// the place of that topic asked from inside that dialog or form, and comes
// before the topic's own line. form is the id whose line was taken, else 0.
bool GuidePageFor(const CString& file, UINT topic, const std::vector<UINT>& forms, CString& page, CString& section,
                  UINT& form) {
  CString map = GuideFolder() + "/topics.map";
  FILE* f = std::fopen(map, "r");
  if (!f) return false;
  CString name = HelpName(file);
  char line[1024];
  // The rank of the line taken: its form's place among the forms, the
  // topic's own line last.
  size_t taken = forms.size() + 1;
  while (taken > 0 && std::fgets(line, sizeof line, f)) {
    char help[64] = {}, number[32] = {}, pagename[256] = {};
    int used = 0;
    if (line[0] == '#' || std::sscanf(line, "%63s %31s %255s %n", help, number, pagename, &used) < 3) continue;
    if (name.CompareNoCase(help) != 0) continue;
    char* end = nullptr;
    const unsigned long n = std::strtoul(number, &end, 10);
    if (end == number || n != topic) continue;
    UINT lineForm = 0;
    size_t rank = forms.size();
    if (*end == '/') {
      char* formEnd = nullptr;
      lineForm = static_cast<UINT>(std::strtoul(end + 1, &formEnd, 10));
      if (formEnd == end + 1 || *formEnd) continue;
      rank = static_cast<size_t>(std::find(forms.begin(), forms.end(), lineForm) - forms.begin());
      if (rank == forms.size()) continue;
    } else if (*end) {
      continue;
    }
    if (rank >= taken) continue;
    CString path = GuideFolder() + "/" + pagename;
    if (!std::filesystem::exists(path.GetString())) continue;
    CString rest = used > 0 ? CString(line + used) : CString();
    rest.TrimRight();
    page = path;
    section = rest;
    form = lineForm;
    taken = rank;
  }
  std::fclose(f);
  return taken <= forms.size();
}

// The page of a context number: N.html, N.htm, or the folder's context.map.
CString PageFor(const CString& folder, UINT topic) {
  CString base;
  base.Format("%s/%u", folder.GetString(), topic);
  for (const char* ext : {".html", ".htm"}) {
    CString p = base + ext;
    if (std::filesystem::exists(p.GetString())) return p;
  }
  CString map = folder + "/context.map";
  FILE* f = std::fopen(map, "r");
  if (!f) return "";
  char line[1024];
  CString found;
  while (std::fgets(line, sizeof line, f)) {
    unsigned n = 0;
    char page[900] = {};
    if (std::sscanf(line, "%u %899s", &n, page) == 2 && n == topic) {
      found = folder + "/" + page;
      break;
    }
  }
  std::fclose(f);
  return std::filesystem::exists(found.GetString()) ? found : CString();
}

}  // namespace

HWND HtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData) {
  if (uCommand == HH_UNINITIALIZE) {
    if (g_help && g_help->GetWidget()) g_help->DestroyWindow();
    delete g_help;
    g_help = nullptr;
    g_state = HelpState{};
    return 0;
  }
  if (uCommand == HH_CLOSE_ALL) {
    if (g_help && g_help->GetWidget()) g_help->ShowWindow(SW_HIDE);
    g_state.visible = false;
    return 0;
  }
  uiqt::EnsureUiApplication();
  if (!g_help) g_help = new CHelpWnd;
  if (!g_help->Make()) return 0;
  CString file = pszFile ? pszFile : "";
  CString folder = HelpFolder(file);
  g_state = HelpState{};
  g_state.file = file;
  CString page, section;
  bool guide = false;
  if (uCommand == HH_HELP_CONTEXT) {
    g_state.topic = static_cast<UINT>(dwData);
    page = PageFor(folder, g_state.topic);
    if (page.IsEmpty()) guide = GuidePageFor(file, g_state.topic, FormsOfTheFocus(), page, section, g_state.form);
    // A topic the map does not know opens the guide's contents.
    if (page.IsEmpty() && std::filesystem::exists((GuideFolder() + "/index.md").GetString())) {
      page = GuideFolder() + "/index.md";
      guide = true;
    }
  } else {
    int sep = file.Find("::");
    CString sub = sep >= 0 ? file.Mid(sep + 2) : CString("index.html");
    sub.TrimLeft('/');
    page = folder + "/" + sub;
    if (!std::filesystem::exists(page.GetString())) page.Empty();
    if (page.IsEmpty() && std::filesystem::exists((GuideFolder() + "/index.md").GetString())) {
      page = GuideFolder() + "/index.md";
      guide = true;
    }
  }
  g_help->contents->setVisible(guide);
  if (!page.IsEmpty()) {
    g_state.page = page;
    g_help->browser->setSource(QUrl::fromLocalFile(uiqt::QPath(page)));
    g_help->FitPictures();
    if (!section.IsEmpty() && g_help->ShowSection(section)) {
      g_state.section = section;
      g_help->pendingSection = section;
    }
  } else {
    CString text;
    if (uCommand == HH_HELP_CONTEXT) text.Format("no help for topic %u", g_state.topic);
    else text = "no help for this topic";
    g_help->browser->setPlainText(uiqt::Q(text));
  }
  g_state.text = uiqt::C(g_help->browser->toPlainText());
  g_help->UpdateTitle();
  // Asked from a modal dialog, the window is the dialog's to let through;
  // it goes beside the window it was asked from.
  QWidget* help = g_help->GetWidget();
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == help) modal = nullptr;
  g_help->BelongTo(modal);
  QWidget* front = modal ? modal : QApplication::activeWindow();
  if (!front || front == help) {
    CWnd* caller = CWnd::FromHandlePermanent(hwndCaller);
    front = caller && caller->GetWidget() ? caller->GetWidget()->window() : nullptr;
  }
  if (front && front != help && front->isVisible()) g_help->PlaceBeside(front);
  if (front && front != help) g_help->Remember(front);
  g_help->ShowWindow(SW_SHOW);
  g_state.visible = true;
  return g_help->m_hWnd;
}

HelpState GetHelpState() {
  HelpState s = g_state;
  s.visible = g_help && g_help->IsWindowVisible();
  if (g_help && g_help->GetWidget()) {
    g_help->GetWindowText(s.title);
    // A link the user followed shows another page.
    if (!s.page.IsEmpty()) s.page = uiqt::CPath(g_help->browser->source().toLocalFile());
  }
  return s;
}
