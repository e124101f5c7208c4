/*
 * Draws pictures in memory through a device context and writes them as bitmap files, and stores
 * matching hot-spot layouts through an archive. SavePicture hands a memory context to the caller's
 * draw callback, where Box and Label can be used, then passes the pixels through WriteBmp to
 * WriteFile. SaveLayout is a separate path that needs no picture pixels, only the picture's name
 * and size. Failures to write come back as false.
 */
#include "tools/mcpicture/DrawnPicture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

void EnsureUiApp();

namespace drawn {

// The old pen and brush go back into the context before the local ones are destroyed, since a GDI
// object must not be deleted while selected.
void Box(CDC& dc, int x1, int y1, int x2, int y2, COLORREF fill, COLORREF line) {
  CBrush brush(fill);
  CPen pen(PS_SOLID, 1, line);
  CBrush* oldBrush = dc.SelectObject(&brush);
  CPen* oldPen = dc.SelectObject(&pen);
  dc.Rectangle(x1, y1, x2, y2);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

void Label(CDC& dc, int x1, int y1, int x2, int y2, const char* text, COLORREF colour, int px) {
  LOGFONT lf{};
  // A negative height asks for character height; a positive one would mean cell height, including
  // internal leading.
  lf.lfHeight = -px;
  lf.lfWeight = FW_BOLD;
  std::strcpy(lf.lfFaceName, "Arial");
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(colour);
  CRect r(x1, y1, x2, y2);
  dc.DrawText(text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(old);
}

namespace {

bool WriteFile(const char* path, const std::vector<std::uint8_t>& bytes) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs first, so the file is closed even after a short write, and a failed final flush
  // also gives false.
  return std::fclose(f) == 0 && ok;
}

bool WriteBmp(const char* path, int width, int height, const std::vector<std::uint8_t>& bgra) {
  // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and gets 16.
  const int rowBytes = (width * 3 + 3) & ~3;
  const std::uint32_t imageBytes = static_cast<std::uint32_t>(rowBytes * height);
  std::vector<std::uint8_t> out(54 + imageBytes, 0);
  auto put16 = [&](std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, static_cast<std::uint32_t>(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  put16(26, 1);
  put16(28, 24);
  put32(34, imageBytes);
  put32(38, 2835);
  put32(42, 2835);
  for (int y = 0; y < height; ++y) {
    // Source rows run top-down but the file stores the bottom row first: with height 3, y = 0
    // reads row 2. The fourth source byte is dropped.
    const std::uint8_t* src = &bgra[static_cast<std::size_t>((height - 1 - y) * width * 4)];
    std::uint8_t* dst = &out[54 + static_cast<std::size_t>(y * rowBytes)];
    for (int x = 0; x < width; ++x) {
      dst[x * 3] = src[x * 4];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  return WriteFile(path, out);
}

}  // namespace

bool SavePicture(const char* path, int width, int height, const std::function<void(CDC&)>& draw) {
  // Must precede EnsureUiApp, because Qt picks its platform when the application object is
  // created. A value already set is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EnsureUiApp();
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  CBitmap picture;
  picture.CreateBitmap(width, height, 1, 32, nullptr);
  CBitmap* old = screen.SelectObject(&picture);
  draw(screen);
  screen.SelectObject(old);
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width * height * 4));
  picture.GetBitmapBits(static_cast<DWORD>(bgra.size()), bgra.data());
  return WriteBmp(path, width, height, bgra);
}

bool SaveLayout(const char* path, const char* picture, int width, int height, std::span<const Spot> spots,
                COLORREF selection) {
  CNX_HotSpotManager window;
  window.SetBackgroundImage(picture);
  window.SetPictureArea(CNX_RelativeRect(0.0, 0.0, 1.0, 1.0));
  for (const Spot& spot : spots) {
    auto* hotSpot = new CNX_HotSpot;
    hotSpot->SetName(spot.name);
    hotSpot->SetToolTipText(spot.tip);
    // The casts force floating-point division: x1 = 160 in a width of 640 gives 0.25, where
    // integers would give 0. Width and height must be nonzero.
    hotSpot->SetRect(CNX_RelativeRect(static_cast<double>(spot.x1) / width, static_cast<double>(spot.y1) / height,
                                      static_cast<double>(spot.x2) / width, static_cast<double>(spot.y2) / height));
    // A negative result means the list refused the hot spot, so it is deleted here. The output
    // file is not yet open, so an existing one stays untouched.
    if (window.GetHotSpotList().AddHotSpot(hotSpot) < 0) {
      delete hotSpot;
      return false;
    }
  }
  window.SetEditMode(FALSE);
  window.SetPaintNotify(TRUE);
  window.SetSelectionColor(selection);
  window.SetSelectionPenWidth(4);
  window.SetSelectionMargin(1);
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return false;
  try {
    CArchive ar(&file, CArchive::store);
    window.Serialize(ar);
    // Closing inside the try block lets an exception from the final flush turn into false.
    ar.Close();
  } catch (CException&) {
    return false;
  }
  return true;
}

}  // namespace drawn
