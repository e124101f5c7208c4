// icondraw: draws the 43 pictograms of the built-in icon set, 32 x 32 in
// the 16 colours of an icon file, and writes each as <name>.ico into the
// folder given on the command line:
//
//   icondraw editor/widgets/resources/icons
//
// With --panel-editors it draws what the 12x2 and SBA panel editors show
// instead: the drag cursors and the trash can (into
// <folder>/resources/paneledit) and the panel fronts of their key pages
// ("hd12x2a.bmp", "hd12x2b.bmp", "sba_aux.bmp", "sba_brk.bmp", into
// <folder>), each key page's two keys under the places its template gives
// them:
//
//   icondraw --panel-editors build/bin
//
// Magenta is the transparent colour of the drawing and never part of a
// picture.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor/widgets/IconFile.h"
#include "editor/widgets/NX_IconsManager.h"
#include "platform/core/Process.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

void EnsureUiApp();

namespace {

constexpr int kSize = 32;

// The 16 colours of the icon file.
constexpr COLORREF K = RGB(0, 0, 0);
constexpr COLORREF DR = RGB(128, 0, 0);
constexpr COLORREF DG = RGB(0, 128, 0);
constexpr COLORREF DY = RGB(128, 128, 0);
constexpr COLORREF DB = RGB(0, 0, 128);
constexpr COLORREF DM = RGB(128, 0, 128);
constexpr COLORREF DC_ = RGB(0, 128, 128);
constexpr COLORREF LG = RGB(192, 192, 192);
constexpr COLORREF G = RGB(128, 128, 128);
constexpr COLORREF R = RGB(255, 0, 0);
constexpr COLORREF GR = RGB(0, 255, 0);
constexpr COLORREF Y = RGB(255, 255, 0);
constexpr COLORREF B = RGB(0, 0, 255);
constexpr COLORREF C = RGB(0, 255, 255);
constexpr COLORREF W = RGB(255, 255, 255);
constexpr COLORREF kClear = RGB(255, 0, 255);

// Drawing helpers over one 32 x 32 memory context.
class Art {
 public:
  explicit Art(CDC& dc) : m_dc(dc) {}

  void Fill(int x1, int y1, int x2, int y2, COLORREF c) {
    CRect r(x1, y1, x2, y2);
    m_dc.FillSolidRect(&r, c);
  }
  void Box(int x1, int y1, int x2, int y2, COLORREF fill, COLORREF line = K) {
    Shape(fill, line, 1, [&] { m_dc.Rectangle(x1, y1, x2, y2); });
  }
  void Round(int x1, int y1, int x2, int y2, int r, COLORREF fill, COLORREF line = K) {
    Shape(fill, line, 1, [&] { m_dc.RoundRect(x1, y1, x2, y2, r, r); });
  }
  void Oval(int x1, int y1, int x2, int y2, COLORREF fill, COLORREF line = K) {
    Shape(fill, line, 1, [&] { m_dc.Ellipse(x1, y1, x2, y2); });
  }
  void Ring(int cx, int cy, int r, COLORREF fill, COLORREF line = K) { Oval(cx - r, cy - r, cx + r + 1, cy + r + 1, fill, line); }
  void Poly(std::initializer_list<POINT> pts, COLORREF fill, COLORREF line = K) {
    std::vector<POINT> v(pts);
    Shape(fill, line, 1, [&] { m_dc.Polygon(v.data(), static_cast<int>(v.size())); });
  }
  void Line(int x1, int y1, int x2, int y2, COLORREF c, int width = 1) {
    CPen pen(PS_SOLID, width, c);
    CPen* old = m_dc.SelectObject(&pen);
    m_dc.MoveTo(x1, y1);
    m_dc.LineTo(x2, y2);
    m_dc.SetPixel(x2, y2, c);
    m_dc.SelectObject(old);
  }
  void Lines(std::initializer_list<POINT> pts, COLORREF c, int width = 1) {
    std::vector<POINT> v(pts);
    CPen pen(PS_SOLID, width, c);
    CPen* old = m_dc.SelectObject(&pen);
    m_dc.Polyline(v.data(), static_cast<int>(v.size()));
    m_dc.SelectObject(old);
  }
  void ArcLine(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey, COLORREF c, int width = 1) {
    CPen pen(PS_SOLID, width, c);
    CPen* old = m_dc.SelectObject(&pen);
    m_dc.Arc(x1, y1, x2, y2, sx, sy, ex, ey);
    m_dc.SelectObject(old);
  }
  void Text(int x1, int y1, int x2, int y2, const char* text, COLORREF c, int px, bool bold = true) {
    LOGFONT lf{};
    lf.lfHeight = -px;
    lf.lfWeight = bold ? FW_BOLD : 400;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = m_dc.SelectObject(&font);
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.SetTextColor(c);
    CRect r(x1, y1, x2, y2);
    m_dc.DrawText(text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    m_dc.SelectObject(old);
  }

  // A television with a screen colour; the screen's rectangle is left for
  // the caller to draw on.
  void Television(COLORREF screen) {
    Round(2, 5, 30, 27, 6, LG);
    Round(5, 8, 27, 24, 4, screen);
    Line(11, 27, 8, 30, K, 2);
    Line(21, 27, 24, 30, K, 2);
  }
  // A satellite dish facing up and right, its feed in front.
  void Dish(int ox, int oy) {
    Poly({{ox + 2, oy + 4}, {ox + 16, oy + 18}, {ox + 12, oy + 20}, {ox + 5, oy + 18}, {ox + 1, oy + 12}}, LG);
    Line(ox + 9, oy + 11, ox + 15, oy + 5, K);
    Ring(ox + 15, oy + 5, 1, DR);
    Line(ox + 8, oy + 18, ox + 6, oy + 24, K, 2);
    Fill(ox + 2, oy + 24, ox + 12, oy + 26, G);
  }
  // A loudspeaker cone facing right.
  void Speaker(int ox, int oy, COLORREF body) {
    Box(ox, oy + 8, ox + 7, oy + 17, body);
    Poly({{ox + 6, oy + 8}, {ox + 14, oy + 2}, {ox + 14, oy + 23}, {ox + 6, oy + 17}}, body);
  }
  // An arrow on a vertical shaft, up or down.
  void VArrow(int x, int y1, int y2, COLORREF c) {
    const int dir = y2 < y1 ? -1 : 1;
    Fill(x - 2, std::min(y1, y2 - dir * 5), x + 2, std::max(y1, y2 - dir * 5), c);
    Poly({{x - 6, y2 - dir * 6}, {x + 6, y2 - dir * 6}, {x, y2}}, c, c);
  }
  // A painter's palette with a number on it.
  void Palette(const char* number) {
    Poly({{3, 12}, {8, 5}, {18, 3}, {28, 7}, {30, 15}, {26, 24}, {16, 29}, {8, 28}, {11, 22}, {5, 20}}, Y, DY);
    Ring(10, 11, 2, R);
    Ring(17, 8, 2, B);
    Ring(24, 11, 2, GR);
    Ring(25, 18, 2, W);
    Text(12, 14, 24, 27, number, DB, 11);
  }
  // A small person: head and shoulders.
  void Person(int ox, int oy, COLORREF clothes) {
    Ring(ox + 8, oy + 5, 5, Y, DY);
    Round(ox, oy + 12, ox + 17, oy + 26, 8, clothes);
  }

 private:
  void Shape(COLORREF fill, COLORREF line, int width, const std::function<void()>& draw) {
    CBrush brush(fill);
    CPen pen(PS_SOLID, width, line);
    CBrush* oldBrush = m_dc.SelectObject(&brush);
    CPen* oldPen = m_dc.SelectObject(&pen);
    draw();
    m_dc.SelectObject(oldPen);
    m_dc.SelectObject(oldBrush);
  }

  CDC& m_dc;
};

struct Picture {
  const char* name;
  std::function<void(Art&)> draw;
};

const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> list = {
      {"IDI_VTR", [](Art& a) {  // a video cassette
         a.Round(2, 7, 30, 25, 3, K, G);
         a.Fill(6, 9, 26, 14, W);
         a.Text(6, 8, 26, 15, "VTR", DB, 6);
         a.Fill(8, 16, 24, 23, G);
         a.Ring(11, 19, 3, W);
         a.Ring(21, 19, 3, W);
         a.Ring(11, 19, 1, K);
         a.Ring(21, 19, 1, K);
       }},
      {"IDI_ATR", [](Art& a) {  // a reel-to-reel audio recorder
         a.Box(2, 17, 30, 30, G);
         a.Ring(9, 9, 7, LG);
         a.Ring(23, 9, 7, LG);
         a.Ring(9, 9, 2, K);
         a.Ring(23, 9, 2, K);
         a.Line(9, 16, 23, 16, DR);
         a.Fill(6, 22, 12, 26, K);
         a.Fill(14, 22, 18, 26, R);
         a.Fill(20, 22, 26, 26, K);
       }},
      {"IDI_CAM", [](Art& a) {  // a video camera
         a.Box(3, 10, 21, 25, DB);
         a.Poly({{21, 14}, {30, 10}, {30, 25}, {21, 21}}, G);
         a.Box(6, 5, 15, 10, G);
         a.Ring(7, 14, 1, R, R);
         a.Fill(6, 18, 18, 22, C);
       }},
      {"IDI_ESSMO", [](Art& a) {  // an effects unit
         a.Box(1, 8, 31, 24, LG);
         a.Text(2, 9, 30, 18, "ESS", DB, 8);
         a.Fill(4, 19, 8, 22, GR);
         a.Fill(10, 19, 14, 22, Y);
         a.Fill(16, 19, 28, 22, K);
       }},
      {"IDI_MIC", [](Art& a) {  // a studio microphone on a stand
         a.Round(11, 2, 21, 17, 10, G);
         a.Line(12, 7, 20, 7, K);
         a.Line(12, 11, 20, 11, K);
         a.Line(16, 17, 16, 27, K, 2);
         a.Fill(9, 27, 24, 30, K);
       }},
      {"IDI_SAT", [](Art& a) {  // a satellite dish
         a.Dish(6, 2);
         a.ArcLine(18, 0, 32, 14, 31, 7, 25, 1, DB);
       }},
      {"IDI_SPKR", [](Art& a) {  // a loudspeaker cabinet
         a.Box(6, 2, 26, 30, DY);
         a.Ring(16, 10, 5, K, G);
         a.Ring(16, 10, 2, G);
         a.Ring(16, 22, 6, K, G);
         a.Ring(16, 22, 2, G);
       }},
      {"IDI_BARS", [](Art& a) {  // colour bars
         const COLORREF bars[] = {W, Y, C, GR, DM, R, B};
         for (int i = 0; i < 7; ++i) a.Fill(2 + i * 4, 4, 6 + i * 4, 23, bars[i]);
         a.Fill(2, 23, 30, 28, DB);
         a.Lines({{1, 3}, {30, 3}, {30, 28}, {1, 28}, {1, 3}}, K);
       }},
      {"IDI_HEADPHONE", [](Art& a) {  // headphones
         a.ArcLine(4, 3, 28, 29, 28, 16, 4, 16, K, 3);
         a.Round(2, 15, 10, 28, 4, DR);
         a.Round(22, 15, 30, 28, 4, DR);
       }},
      {"IDI_LASER", [](Art& a) {  // a laser disc and its beam
         a.Ring(14, 18, 12, LG, G);
         a.Ring(14, 18, 8, W, LG);
         a.Ring(14, 18, 2, K);
         a.Line(30, 1, 18, 15, R, 2);
       }},
      {"IDI_MUSIC", [](Art& a) {  // two beamed notes
         a.Oval(4, 21, 13, 28, K);
         a.Oval(18, 18, 27, 25, K);
         a.Line(12, 24, 12, 6, K, 2);
         a.Line(26, 21, 26, 3, K, 2);
         a.Poly({{12, 6}, {26, 3}, {26, 7}, {12, 10}}, K);
       }},
      {"IDI_NBC", [](Art& a) {  // a network feed
         a.Television(DB);
         a.Text(5, 8, 27, 24, "NBC", W, 9);
       }},
      {"IDI_CABLEBOX", [](Art& a) {  // a cable set-top box
         a.Box(1, 11, 31, 23, G);
         a.Fill(4, 14, 16, 20, K);
         a.Text(4, 13, 16, 21, "88", GR, 7);
         a.Ring(21, 17, 1, LG);
         a.Ring(26, 17, 1, LG);
         a.Fill(4, 23, 8, 25, K);
         a.Fill(24, 23, 28, 25, K);
       }},
      {"IDI_CDPLAYR2", [](Art& a) {  // a disc player with its tray out
         a.Box(1, 14, 31, 26, K, G);
         a.Box(5, 9, 23, 16, LG);
         a.Oval(7, 10, 21, 15, C, DC_);
         a.Fill(24, 19, 28, 22, GR);
         a.Fill(4, 20, 16, 22, G);
       }},
      {"IDI_CD01", [](Art& a) {  // a compact disc
         a.Ring(16, 16, 14, LG, G);
         a.ArcLine(5, 5, 28, 28, 28, 10, 10, 3, C, 3);
         a.Ring(16, 16, 4, W, G);
         a.Ring(16, 16, 1, kClear, G);
       }},
      {"IDI_SPKR2", [](Art& a) {  // a speaker sounding
         a.Speaker(3, 4, G);
         a.ArcLine(10, 8, 22, 25, 21, 24, 21, 9, K, 2);
         a.ArcLine(10, 3, 30, 30, 28, 28, 28, 5, K, 2);
       }},
      {"IDI_MIC2", [](Art& a) {  // a hand microphone
         a.Poly({{15, 14}, {19, 18}, {6, 31}, {2, 27}}, K);
         a.Ring(21, 11, 8, LG, G);
         a.Line(16, 8, 24, 16, G);
         a.Line(18, 5, 27, 14, G);
       }},
      {"IDI_BLK_SILENCE", [](Art& a) {  // black picture and silence
         a.Box(1, 3, 20, 18, K, G);
         a.Speaker(12, 9, LG);
         a.Line(22, 14, 30, 26, R, 2);
         a.Line(30, 14, 22, 26, R, 2);
       }},
      {"IDI_BLACK", [](Art& a) {  // black picture
         a.Television(K);
       }},
      {"IDI_CART", [](Art& a) {  // a broadcast cartridge
         a.Box(3, 6, 29, 27, DR);
         a.Fill(6, 9, 26, 16, W);
         a.Line(8, 11, 23, 11, B);
         a.Line(8, 13, 19, 13, B);
         a.Fill(9, 20, 23, 27, K);
         a.Ring(16, 22, 2, LG);
       }},
      {"IDI_UPLINK", [](Art& a) {  // a dish sending up
         a.Dish(0, 5);
         a.VArrow(25, 18, 1, R);
       }},
      {"IDI_DOWNLINK", [](Art& a) {  // a dish receiving
         a.Dish(0, 5);
         a.VArrow(25, 1, 18, B);
       }},
      {"IDI_SIDELINK", [](Art& a) {  // a link between two towers
         a.Poly({{2, 30}, {5, 8}, {8, 30}}, LG);
         a.Poly({{24, 30}, {27, 8}, {30, 30}}, LG);
         a.Fill(9, 12, 23, 15, R);
         a.Poly({{9, 8}, {9, 19}, {4, 13}}, R, R);
         a.Poly({{23, 8}, {23, 19}, {28, 13}}, R, R);
       }},
      {"IDI_EDITOR", [](Art& a) {  // an edit suite: picture over a timeline
         a.Box(2, 2, 30, 20, LG);
         a.Fill(5, 5, 27, 17, DC_);
         a.Fill(2, 22, 30, 30, K);
         a.Fill(4, 24, 14, 27, B);
         a.Fill(15, 24, 28, 27, GR);
         a.Line(17, 21, 17, 30, R);
       }},
      {"IDI_PRODUCTION", [](Art& a) {  // a clapperboard
         a.Box(3, 13, 29, 29, K, G);
         a.Poly({{3, 7}, {27, 2}, {28, 7}, {4, 12}}, W);
         a.Line(8, 6, 10, 11, K, 2);
         a.Line(15, 5, 17, 10, K, 2);
         a.Line(22, 3, 24, 8, K, 2);
         a.Fill(6, 17, 26, 18, W);
         a.Fill(6, 22, 20, 23, W);
       }},
      {"IDI_SILENCE", [](Art& a) {  // a muted speaker
         a.Speaker(2, 4, G);
         a.Line(19, 10, 29, 22, R, 3);
         a.Line(29, 10, 19, 22, R, 3);
       }},
      {"IDI_WEATHER_RADAR", [](Art& a) {  // a radar screen with a storm
         a.Ring(16, 16, 14, K, DG);
         a.Ring(16, 16, 9, K, DG);
         a.Ring(16, 16, 4, K, DG);
         a.Line(16, 16, 26, 6, GR, 2);
         a.Oval(7, 18, 14, 24, Y, Y);
         a.Oval(9, 19, 12, 22, R, R);
       }},
      {"IDI_PAINT1", [](Art& a) { a.Palette("1"); }},
      {"IDI_PAINT2", [](Art& a) { a.Palette("2"); }},
      {"IDI_PAINT3", [](Art& a) { a.Palette("3"); }},
      {"IDI_TIME_CODE", [](Art& a) {  // a clock over a counter
         a.Ring(16, 11, 10, W);
         a.Line(16, 11, 16, 4, K, 2);
         a.Line(16, 11, 21, 13, K, 2);
         a.Box(2, 22, 30, 31, K);
         a.Text(2, 22, 30, 31, "00:00", GR, 7, false);
       }},
      {"IDI_TONE_GEN", [](Art& a) {  // a sine wave on a scope
         a.Box(1, 4, 31, 28, K, G);
         a.Lines({{3, 16}, {5, 11}, {7, 8}, {9, 11}, {11, 16}, {13, 21}, {15, 24}, {17, 21}, {19, 16},
                  {21, 11}, {23, 8}, {25, 11}, {27, 16}, {29, 21}},
                 GR, 2);
       }},
      {"IDI_VH1", [](Art& a) {  // a music channel
         a.Television(DM);
         a.Text(5, 8, 27, 24, "VH1", W, 9);
       }},
      {"IDI_ENC", [](Art& a) {  // an encoder
         a.Box(2, 7, 30, 25, DB);
         a.Text(3, 8, 29, 18, "ENC", W, 8);
         a.Fill(5, 19, 20, 22, GR);
         a.Poly({{21, 17}, {27, 20}, {21, 24}}, Y, Y);
       }},
      {"IDI_MTV", [](Art& a) {  // a music channel
         a.Television(DR);
         a.Text(5, 8, 27, 24, "MTV", Y, 9);
       }},
      {"IDI_PROC", [](Art& a) {  // a signal processor chip
         for (int i = 0; i < 4; ++i) {
           a.Fill(9 + i * 4, 2, 11 + i * 4, 7, G);
           a.Fill(9 + i * 4, 25, 11 + i * 4, 30, G);
           a.Fill(2, 9 + i * 4, 7, 11 + i * 4, G);
           a.Fill(25, 9 + i * 4, 30, 11 + i * 4, G);
         }
         a.Box(6, 6, 26, 26, K, G);
         a.Text(6, 6, 26, 26, "DSP", W, 7);
       }},
      {"IDI_UKLIVING", [](Art& a) {  // a lifestyle channel
         a.Television(DG);
         a.Text(5, 8, 27, 24, "UK", W, 10);
       }},
      {"IDI_EXIT", [](Art& a) {  // a door and an arrow out
         a.Box(4, 2, 18, 30, DY);
         a.Poly({{4, 2}, {12, 6}, {12, 31}, {4, 30}}, Y, DY);
         a.Ring(10, 17, 1, K);
         a.Fill(18, 14, 25, 19, GR);
         a.Poly({{24, 10}, {31, 16}, {24, 23}}, GR, GR);
       }},
      {"IDI_BRIDGE", [](Art& a) {  // a bridge over water
         a.Fill(0, 24, 32, 31, B);
         a.Line(2, 27, 8, 27, C);
         a.Line(20, 29, 28, 29, C);
         a.Fill(0, 13, 32, 16, G);
         a.ArcLine(6, 14, 26, 40, 26, 27, 6, 27, K, 2);
         a.Fill(4, 16, 7, 26, G);
         a.Fill(25, 16, 28, 26, G);
       }},
      {"IDI_INTERSTATE", [](Art& a) {  // a highway into the distance
         a.Fill(0, 8, 32, 31, DG);
         a.Poly({{13, 8}, {19, 8}, {31, 31}, {1, 31}}, G, G);
         a.Fill(15, 11, 17, 14, Y);
         a.Fill(15, 17, 17, 21, Y);
         a.Fill(15, 24, 17, 29, Y);
       }},
      {"IDI_OVERPASS", [](Art& a) {  // one road crossing over another
         a.Fill(11, 0, 21, 32, G);
         a.Fill(15, 1, 17, 5, W);
         a.Fill(15, 27, 17, 31, W);
         a.Fill(0, 11, 32, 21, LG);
         a.Line(0, 10, 31, 10, K);
         a.Line(0, 21, 31, 21, K);
         a.Fill(3, 15, 8, 17, Y);
         a.Fill(13, 15, 19, 17, Y);
         a.Fill(24, 15, 29, 17, Y);
       }},
      {"IDI_DOCTOR", [](Art& a) {  // a doctor with a red cross
         a.Person(2, 3, W);
         a.ArcLine(5, 14, 17, 26, 6, 16, 16, 16, K);
         a.Box(19, 15, 31, 27, W);
         a.Fill(23, 17, 27, 26, R);
         a.Fill(21, 19, 30, 23, R);
       }},
      {"IDI_PATIENT", [](Art& a) {  // a patient in bed
         a.Fill(2, 10, 4, 28, G);
         a.Fill(28, 16, 30, 28, G);
         a.Box(3, 19, 29, 24, W);
         a.Ring(9, 15, 4, Y, DY);
         a.Round(13, 14, 29, 21, 4, C, DC_);
       }},
  };
  return list;
}

// Draws one picture and returns it as an icon (the caller destroys it).
HICON DrawIcon(const Picture& p) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap color;
  color.CreateBitmap(kSize, kSize, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&color);
  dc.FillSolidRect(0, 0, kSize, kSize, kClear);
  Art art(dc);
  p.draw(art);
  dc.SelectObject(old);

  std::vector<BYTE> bgra(kSize * kSize * 4);
  color.GetBitmapBits(static_cast<DWORD>(bgra.size()), bgra.data());
  const int stride = ((kSize + 15) / 16) * 2;
  std::vector<BYTE> maskBits(static_cast<size_t>(stride) * kSize, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const BYTE* px = &bgra[(static_cast<size_t>(y) * kSize + x) * 4];
      if (RGB(px[2], px[1], px[0]) == kClear) maskBits[static_cast<size_t>(y) * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  CBitmap mask;
  mask.CreateBitmap(kSize, kSize, 1, 1, maskBits.data());
  ICONINFO info{TRUE, 0, 0, static_cast<HBITMAP>(mask.GetSafeHandle()), static_cast<HBITMAP>(color.GetSafeHandle())};
  return ::CreateIconIndirect(&info);
}


// ---- the panel editors' pictures

// The drag cursors and the trash can, drawn like the icons.
const std::vector<Picture>& PanelEditorPictures() {
  static const std::vector<Picture> list = {
      {"okcursor", [](Art& a) {
         a.Poly({{2, 2}, {2, 22}, {7, 17}, {11, 25}, {14, 24}, {10, 16}, {17, 16}}, W);
         a.Lines({{18, 24}, {22, 28}, {30, 18}}, DG, 3);
       }},
      {"copyobject", [](Art& a) {
         a.Poly({{2, 2}, {2, 22}, {7, 17}, {11, 25}, {14, 24}, {10, 16}, {17, 16}}, W);
         a.Box(18, 18, 31, 31, W);
         a.Fill(20, 24, 30, 26, K);
         a.Fill(24, 20, 26, 30, K);
       }},
      {"question", [](Art& a) {
         a.Poly({{2, 2}, {2, 22}, {7, 17}, {11, 25}, {14, 24}, {10, 16}, {17, 16}}, W);
         a.Ring(24, 23, 7, Y, K);
         a.Text(17, 16, 31, 31, "?", K, 12);
       }},
      {"nodrag", [](Art& a) {
         a.Ring(16, 16, 12, W, R);
         a.Ring(16, 16, 9, W, R);
         a.Line(8, 8, 24, 24, R, 4);
       }},
      {"oktodrop", [](Art& a) {
         a.Poly({{2, 2}, {2, 22}, {7, 17}, {11, 25}, {14, 24}, {10, 16}, {17, 16}}, W);
         a.Box(16, 20, 30, 30, LG);
         a.Line(18, 25, 28, 25, DB, 2);
       }},
      {"grabcursor", [](Art& a) {
         a.Round(8, 10, 26, 28, 6, W);
         for (int f = 0; f < 4; ++f) a.Round(8 + f * 4, 4 + (f == 0 || f == 3 ? 3 : 0), 13 + f * 4, 16, 4, W);
       }},
      // The levels pages' hot spots: a pointing hand over one that can be
      // selected, an arrow on a key cap over any other.
      {"hotspotselect", [](Art& a) {
         a.Round(11, 2, 16, 18, 2, W);
         a.Round(8, 14, 26, 30, 5, W);
         for (int f = 0; f < 3; ++f) a.Round(15 + f * 4, 10, 20 + f * 4, 18, 2, W);
       }},
      {"hotspotkey", [](Art& a) {
         a.Box(14, 16, 30, 30, LG);
         a.Poly({{2, 2}, {2, 22}, {7, 17}, {11, 25}, {14, 24}, {10, 16}, {17, 16}}, W);
       }},
      // The LCD Display page's style buttons and position arrows.
      {"lcdbold", [](Art& a) { a.Text(4, 2, 28, 30, "B", K, 24, true); }},
      {"lcditalic", [](Art& a) {
         a.Poly({{14, 4}, {24, 4}, {18, 28}, {8, 28}}, K);
       }},
      {"lcdunderline", [](Art& a) {
         a.Text(4, 0, 28, 24, "U", K, 20, true);
         a.Fill(6, 26, 26, 29, K);
       }},
      {"lcdup", [](Art& a) { a.Poly({{16, 4}, {28, 24}, {4, 24}}, DB); }},
      {"lcddown", [](Art& a) { a.Poly({{4, 8}, {28, 8}, {16, 28}}, DB); }},
      {"lcdleft", [](Art& a) { a.Poly({{4, 16}, {24, 4}, {24, 28}}, DB); }},
      {"lcdright", [](Art& a) { a.Poly({{8, 4}, {28, 16}, {8, 28}}, DB); }},
      {"trash", [](Art& a) {
         a.Box(6, 6, 26, 9, G);
         a.Box(13, 3, 19, 6, G);
         a.Poly({{8, 9}, {24, 9}, {22, 30}, {10, 30}}, LG);
         for (int x : {12, 16, 20}) a.Line(x, 12, x, 27, G);
       }},
  };
  return list;
}

// The key pages draw their picture 20 pixels in from the page's corner at
// 95 per cent; a key of the template (dialog units, 6 x 13 pixels a 4 x 8
// unit) lies at this rectangle of the bitmap.
CRect KeyOnPicture(int x, int y, int cx, int cy) {
  const auto px = [](int du) { return du * 6 / 4; };
  const auto py = [](int du) { return du * 13 / 8; };
  const auto back = [](int v) { return static_cast<int>((v - 20) / 0.95); };
  return CRect(back(px(x)), back(py(y)), back(px(x + cx)), back(py(y + cy)));
}

constexpr int kFrontWidth = 320;
constexpr int kFrontHeight = 120;

// A 24-bit ".bmp" file of a bitmap, bottom row first.
bool WriteBitmapFile(const std::string& path, CBitmap& bitmap, int w, int h) {
  std::vector<BYTE> bgra(static_cast<size_t>(w) * h * 4);
  bitmap.GetBitmapBits(static_cast<DWORD>(bgra.size()), bgra.data());
  // A 24-bit file, bottom row first.
  const int row = (w * 3 + 3) & ~3;
  std::vector<BYTE> file(54 + static_cast<size_t>(row) * h, 0);
  auto put32 = [&](size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) file[at + static_cast<size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<unsigned>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  file[26] = 1;
  file[28] = 24;
  put32(34, static_cast<unsigned>(row * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const BYTE* px = &bgra[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
      BYTE* out = &file[54 + static_cast<size_t>(y) * row + static_cast<size_t>(x) * 3];
      out[0] = px[0];
      out[1] = px[1];
      out[2] = px[2];
    }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  return std::fclose(f) == 0 && ok;
}

// One panel front: the body, the two keys of the page where the page puts
// its buttons, the panel's other keys smaller beside them and its name.
bool WriteFront(const std::string& path, const char* name, int rows, int perRow, const char* first,
                const char* second) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(kFrontWidth, kFrontHeight, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  Art a(dc);
  // The frame's colour is in no other part: the pages take the corner's
  // colour as the clear one.
  a.Fill(0, 0, kFrontWidth, kFrontHeight, RGB(24, 24, 28));
  a.Fill(2, 2, kFrontWidth - 2, kFrontHeight - 2, RGB(64, 66, 72));
  a.Fill(4, 4, kFrontWidth - 4, 6, RGB(110, 112, 120));
  for (const auto& [rc, label] : {std::pair{KeyOnPicture(30, 30, 36, 34), first}, std::pair{KeyOnPicture(78, 30, 36, 34), second}}) {
    a.Box(rc.left - 3, rc.top - 3, rc.right + 3, rc.bottom + 3, RGB(40, 40, 44), RGB(40, 40, 44));
    a.Box(rc.left, rc.top, rc.right, rc.bottom, RGB(200, 200, 196));
    a.Text(rc.left, rc.bottom + 4, rc.right, rc.bottom + 16, label, W, 10, false);
  }
  const int left = 175, width = kFrontWidth - left - 10;
  const int size = std::max(4, width / perRow - 2);
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < perRow; ++k) {
      const int x = left + k * (size + 2), y = 30 + r * (size + 6);
      a.Box(x, y, x + size, y + size, RGB(170, 170, 166));
    }
  a.Text(left, kFrontHeight - 24, kFrontWidth - 10, kFrontHeight - 8, name, W, 11);
  dc.SelectObject(old);
  return WriteBitmapFile(path, bitmap, kFrontWidth, kFrontHeight);
}


// The selection marker of the LCD Display page's keys: a frame 3 pixels
// wide around a key of 46 x 34 (the key covers the middle).
bool WriteLcdMarker(const std::string& path) {
  constexpr int w = 53, h = 41;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(w, h, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  Art a(dc);
  a.Fill(0, 0, w, h, RGB(0, 0, 160));
  a.Fill(1, 1, w - 1, h - 1, RGB(40, 120, 255));
  a.Fill(3, 3, w - 3, h - 3, RGB(192, 192, 192));
  dc.SelectObject(old);
  return WriteBitmapFile(path, bitmap, w, h);
}

int WritePanelEditorPictures(const std::string& folder) {
  int failed = 0;
  const std::string resources = folder + "/resources/paneledit";
  std::error_code error;
  std::filesystem::create_directories(resources, error);
  for (const Picture& p : PanelEditorPictures()) {
    HICON icon = DrawIcon(p);
    const std::string path = resources + "/" + p.name + ".ico";
    if (!icon || !SaveIconFile(icon, path.c_str())) {
      std::fprintf(stderr, "icondraw: cannot write %s\n", path.c_str());
      ++failed;
    }
    if (icon) ::DestroyIcon(icon);
  }
  const struct {
    const char* file;
    const char* name;
    int rows, perRow;
    const char* first;
    const char* second;
  } fronts[] = {
      {"hd12x2a.bmp", "VPX-12x2p", 2, 12, "Enable", "Lock"},
      {"hd12x2b.bmp", "VPX-12x2p", 2, 12, "Video", "Audio"},
      {"sba_aux.bmp", "VPX-16x1p SBA", 1, 16, "Enable", "Lock"},
      {"sba_brk.bmp", "VPX-16x1p SBA", 1, 16, "Video", "Audio"},
  };
  if (!WriteLcdMarker(resources + "/lcdmarker.bmp")) {
    std::fprintf(stderr, "icondraw: cannot write the LCD marker\n");
    ++failed;
  }
  for (const auto& front : fronts) {
    const std::string path = folder + "/" + front.file;
    if (!WriteFront(path, front.name, front.rows, front.perRow, front.first, front.second)) {
      std::fprintf(stderr, "icondraw: cannot write %s\n", path.c_str());
      ++failed;
    }
  }
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  if (argc == 3 && std::strcmp(argv[1], "--panel-editors") == 0) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EnsureUiApp();
    return WritePanelEditorPictures(argv[2]);
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: icondraw <folder>\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EnsureUiApp();
  const auto& pictures = Pictures();
  if (static_cast<int>(pictures.size()) != CNX_IconsManager::kDefaultIconCount) {
    std::fprintf(stderr, "icondraw: %zu pictures for %d icons\n", pictures.size(), CNX_IconsManager::kDefaultIconCount);
    return 1;
  }
  int failed = 0;
  for (int i = 0; i < CNX_IconsManager::kDefaultIconCount; ++i) {
    if (std::strcmp(pictures[static_cast<size_t>(i)].name, CNX_IconsManager::kDefaultIconNames[i]) != 0) {
      std::fprintf(stderr, "icondraw: picture %d is %s, the set wants %s\n", i, pictures[static_cast<size_t>(i)].name,
                   CNX_IconsManager::kDefaultIconNames[i]);
      return 1;
    }
    HICON icon = DrawIcon(pictures[static_cast<size_t>(i)]);
    std::string path = std::string(argv[1]) + "/" + pictures[static_cast<size_t>(i)].name + ".ico";
    if (!icon || !SaveIconFile(icon, path.c_str())) {
      std::fprintf(stderr, "icondraw: cannot write %s\n", path.c_str());
      ++failed;
    }
    if (icon) ::DestroyIcon(icon);
  }
  return failed ? 1 : 0;
}
