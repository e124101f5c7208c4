// abapictures FOLDER: draws the panel fronts the ABA panel editors show
// ("aba1ru.bmp", "aba2ru.bmp", "vestraaba.bmp") and writes where their
// windows and keys lie ("aba1ru.hsp", "aba2ru.hsp", "vestraaba.hsp") into
// FOLDER. The layouts are this program's own: each is a table of pixel
// rectangles that both the picture and the position file come from. The
// single-unit ABA editor's pages take the one-unit front again as
// "Lvls1ru.BMP" and, in the colours of models 42-44, "Lvl_sc.BMP", with its
// positions alone in "hspos1ru.dat", and the auxiliary key areas
// "abafk.bmp" and "func_sc.bmp" (four keys under the page's placeholders).
// The Vestra editor's "Vestra Primary Inputs" page shows the Vestra front
// with its keys as "Lvlsvs.BMP", with its positions alone in "hsposvs.dat".
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "editor/model/panels/NX_1RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_2RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_2RU_VestraABAHotSpotPositions.h"

namespace {

struct Rgb {
  unsigned char r, g, b;
};

// A 24-bit picture drawn rectangle by rectangle.
class Picture {
 public:
  Picture(int w, int h, Rgb fill) : m_w(w), m_h(h), m_pixels(static_cast<size_t>(w * h), fill) {}
  void Fill(const CRect& rc, Rgb c) {
    for (int y = std::max(0, static_cast<int>(rc.top)); y < std::min(m_h, static_cast<int>(rc.bottom)); ++y)
      for (int x = std::max(0, static_cast<int>(rc.left)); x < std::min(m_w, static_cast<int>(rc.right)); ++x)
        m_pixels[static_cast<size_t>(y * m_w + x)] = c;
  }
  // A raised part: a light top-left edge, a dark bottom-right edge, the face.
  void Part(const CRect& rc, Rgb face) {
    Fill(rc, Rgb{30, 30, 30});
    Fill(CRect(rc.left, rc.top, rc.right - 2, rc.bottom - 2), Rgb{230, 230, 230});
    Fill(CRect(rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2), face);
  }
  bool Write(const std::string& path) const {
    const int row = (m_w * 3 + 3) & ~3;
    std::vector<unsigned char> file(54 + static_cast<size_t>(row * m_h));
    auto put32 = [&](size_t at, unsigned v) {
      for (int i = 0; i < 4; ++i) file[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<unsigned>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<unsigned>(m_w));
    put32(22, static_cast<unsigned>(m_h));
    file[26] = 1;
    file[28] = 24;
    put32(34, static_cast<unsigned>(row * m_h));
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x) {
        const Rgb& c = m_pixels[static_cast<size_t>((m_h - 1 - y) * m_w + x)];
        unsigned char* p = &file[54 + static_cast<size_t>(y * row + x * 3)];
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
      }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
  }

 private:
  int m_w, m_h;
  std::vector<Rgb> m_pixels;
};

constexpr Rgb kPanel{64, 66, 72};
constexpr Rgb kWindow{20, 40, 90};
constexpr Rgb kKey{200, 200, 196};
constexpr Rgb kFunctionKey{214, 190, 90};
constexpr Rgb kWindowKey{130, 160, 210};

CRect Box(int x, int y, int w, int h) { return CRect(x, y, x + w, y + h); }

// One panel front: its rectangles, drawn and stored alike.
struct Front {
  int width, height;
  std::vector<CRect> windows, keys, functionKeys;
  std::vector<std::vector<CRect>> windowKeys;  // per window, two keys
  // The keys drawn, of the first; the others are places of the key block only.
  std::size_t drawnKeys = SIZE_MAX;
};

// The colours of one drawing of a front.
struct Palette {
  Rgb panel, window, key, functionKey, windowKey;
};
constexpr Palette kClassic{kPanel, kWindow, kKey, kFunctionKey, kWindowKey};
constexpr Palette kScreened{{34, 36, 40}, {10, 70, 60}, {220, 222, 226}, {230, 150, 60}, {120, 190, 170}};

Picture Draw(const Front& front, const Palette& colours) {
  Picture picture(front.width, front.height, colours.panel);
  for (const CRect& rc : front.windows) picture.Part(rc, colours.window);
  for (std::size_t k = 0; k < front.keys.size() && k < front.drawnKeys; ++k) picture.Part(front.keys[k], colours.key);
  for (const CRect& rc : front.functionKeys) picture.Part(rc, colours.functionKey);
  for (const auto& keys : front.windowKeys)
    for (const CRect& rc : keys) picture.Part(rc, colours.windowKey);
  return picture;
}

bool Emit(const Front& front, CNX_ABAHotSpotPositions& positions, const std::string& folder, const char* bmp,
          const char* hsp) {
  const Picture picture = Draw(front, kClassic);
  positions.SetFrame(0, 0, front.width, front.height);
  for (size_t i = 0; i < front.windows.size(); ++i) positions.SetWindowRect(static_cast<int>(i), front.windows[i]);
  for (size_t i = 0; i < front.keys.size(); ++i) positions.SetKeyRect(static_cast<int>(i), front.keys[i]);
  for (size_t i = 0; i < front.functionKeys.size(); ++i)
    positions.SetFunctionKeyRect(static_cast<int>(i), front.functionKeys[i]);
  for (size_t w = 0; w < front.windowKeys.size(); ++w)
    for (size_t b = 0; b < front.windowKeys[w].size(); ++b)
      positions.SetWindowButtonRect(static_cast<int>(w), static_cast<int>(b), front.windowKeys[w][b]);
  const std::string bmpPath = folder + "/" + bmp, hspPath = folder + "/" + hsp;
  if (!picture.Write(bmpPath) || !positions.SaveFile(hspPath.c_str())) {
    std::fprintf(stderr, "abapictures: cannot write %s or %s\n", bmpPath.c_str(), hspPath.c_str());
    return false;
  }
  return true;
}

// One unit: four windows with two keys under each, four function keys in
// a square, sixteen keys in two rows of eight.
Front OneUnit() {
  Front f{960, 120, {}, {}, {}, {}};
  for (int w = 0; w < 4; ++w) {
    f.windows.push_back(Box(20 + w * 115, 12, 100, 34));
    f.windowKeys.push_back({Box(20 + w * 115, 56, 48, 44), Box(72 + w * 115, 56, 48, 44)});
  }
  for (int k = 0; k < 4; ++k) f.functionKeys.push_back(Box(486 + (k % 2) * 48, 12 + (k / 2) * 48, 44, 44));
  for (int k = 0; k < 16; ++k) f.keys.push_back(Box(598 + (k % 8) * 45, 12 + (k / 8) * 48, 41, 44));
  return f;
}

// Two units: five windows with their keys, four function keys, block A of
// thirty-six keys (four rows of nine) and block B of twelve (four rows of three).
Front TwoUnit() {
  Front f{1200, 240, {}, {}, {}, {}};
  for (int w = 0; w < 5; ++w) {
    f.windows.push_back(Box(20 + w * 100, 20, 90, 40));
    f.windowKeys.push_back({Box(20 + w * 100, 72, 43, 42), Box(67 + w * 100, 72, 43, 42)});
  }
  for (int k = 0; k < 4; ++k) f.functionKeys.push_back(Box(20 + k * 60, 150, 50, 50));
  for (int k = 0; k < 36; ++k) f.keys.push_back(Box(540 + (k % 9) * 46, 20 + (k / 9) * 52, 42, 46));
  for (int k = 0; k < 12; ++k) f.keys.push_back(Box(980 + (k % 3) * 46, 20 + (k / 3) * 52, 42, 46));
  return f;
}

// Vestra: sixteen windows in two rows of eight.
Front Vestra() {
  Front f{1200, 160, {}, {}, {}, {}};
  for (int w = 0; w < 16; ++w) f.windows.push_back(Box(20 + (w % 8) * 145, 20 + (w / 8) * 64, 135, 48));
  return f;
}

// The Vestra front the Vestra editor edits: the sixteen windows in two
// rows of eight, the select and function keys of windows 1-5 below them,
// the four fixed keys, and the keypad block of two rows of eight key places
// of which the fourteen keypad keys are drawn.
Front VestraEditor() {
  // 990 pixels wide: at the editor's 60 percent it fits the VGA page.
  Front f{990, 140, {}, {}, {}, {}};
  for (int w = 0; w < 16; ++w) f.windows.push_back(Box(12 + (w % 8) * 64, 10 + (w / 8) * 40, 58, 32));
  for (int w = 0; w < 5; ++w) f.windowKeys.push_back({Box(12 + w * 64, 92, 28, 38), Box(42 + w * 64, 92, 28, 38)});
  for (int k = 0; k < 4; ++k) f.functionKeys.push_back(Box(340 + k * 44, 92, 40, 38));
  for (int k = 0; k < 16; ++k) f.keys.push_back(Box(540 + (k % 8) * 56, 12 + (k / 8) * 62, 50, 56));
  f.drawnKeys = 14;
  return f;
}

bool EmitVestraEditor(const std::string& folder) {
  const Front front = VestraEditor();
  CNX_2RU_VestraABAHotSpotPositions positions;
  positions.CountEditorKeys();
  return Emit(front, positions, folder, "Lvlsvs.BMP", "hsposvs.dat");
}

// The auxiliary key area of the single-unit editor's first page: two
// groups of two keys, where the page's placeholders put its four keys.
// The page draws it with the colour of its top-left pixel transparent: the
// groups lie inside a margin of the panel colour, which is that colour, so
// the groups and keys show and the margin and the gap take the page's.
bool EmitAuxiliary(const std::string& folder, const char* bmp, const Palette& colours) {
  constexpr Rgb kGroup{90, 92, 98};
  Picture picture(350, 100, colours.panel);
  picture.Fill(Box(2, 2, 166, 96), kGroup);
  picture.Fill(Box(182, 2, 166, 96), kGroup);
  for (int x : {7, 83, 192, 268}) picture.Part(Box(x, 13, 63, 65), colours.functionKey);
  const std::string path = folder + "/" + bmp;
  if (picture.Write(path)) return true;
  std::fprintf(stderr, "abapictures: cannot write %s\n", path.c_str());
  return false;
}

// The single-unit editor's pictures of the one-unit front.
bool EmitSingleUnitEditor(const std::string& folder) {
  const Front front = OneUnit();
  CNX_1RU_ABAHotSpotPositions positions;
  if (!Emit(front, positions, folder, "Lvls1ru.BMP", "hspos1ru.dat")) return false;
  const std::string path = folder + "/Lvl_sc.BMP";
  if (!Draw(front, kScreened).Write(path)) {
    std::fprintf(stderr, "abapictures: cannot write %s\n", path.c_str());
    return false;
  }
  return EmitAuxiliary(folder, "abafk.bmp", kClassic) && EmitAuxiliary(folder, "func_sc.bmp", kScreened);
}

// The two-unit editor's pictures: the two-unit front as "Lvls2ru.bmp" with
// its positions alone in "hspos2ru.dat", and the auxiliary key area
// "vpx_2ru.BMP".
bool EmitTwoUnitEditor(const std::string& folder) {
  CNX_2RU_ABAHotSpotPositions positions;
  return Emit(TwoUnit(), positions, folder, "Lvls2ru.bmp", "hspos2ru.dat") &&
         EmitAuxiliary(folder, "vpx_2ru.BMP", kClassic);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: abapictures FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  CNX_1RU_ABAHotSpotPositions one;
  CNX_2RU_ABAHotSpotPositions two;
  CNX_2RU_VestraABAHotSpotPositions vestra;
  const bool ok = Emit(OneUnit(), one, folder, one.kPictureFile, one.kPositionFile) &&
                  Emit(TwoUnit(), two, folder, two.kPictureFile, two.kPositionFile) &&
                  Emit(Vestra(), vestra, folder, vestra.kPictureFile, vestra.kPositionFile) &&
                  EmitSingleUnitEditor(folder) && EmitTwoUnitEditor(folder) && EmitVestraEditor(folder);
  return ok ? 0 : 1;
}
