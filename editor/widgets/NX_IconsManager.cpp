/*
 * Holds a database's icons in one image list and converts that list to bytes and back. Storing
 * extracts each icon, folds its mask into an opacity byte and writes the whole stream as one
 * counted block; loading reads that block, checks it and rebuilds the icons one by one. The file
 * functions wrap this in an archive, over the file itself for reading and over memory for writing.
 * Loading and filling with the built-in set both replace the image list object, so a pointer taken
 * from GetImageList earlier is stale afterwards.
 */
#include "editor/widgets/NX_IconsManager.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_SERIAL(CNX_IconsManager, CObject, VERSIONABLE_SCHEMA | 1)

const char* const CNX_IconsManager::kDefaultIconNames[kDefaultIconCount] = {
    "IDI_VTR",       "IDI_ATR",          "IDI_CAM",      "IDI_ESSMO",       "IDI_MIC",         "IDI_SAT",
    "IDI_SPKR",      "IDI_BARS",         "IDI_HEADPHONE", "IDI_LASER",      "IDI_MUSIC",       "IDI_NBC",
    "IDI_CABLEBOX",  "IDI_CDPLAYR2",     "IDI_CD01",     "IDI_SPKR2",       "IDI_MIC2",        "IDI_BLK_SILENCE",
    "IDI_BLACK",     "IDI_CART",         "IDI_UPLINK",   "IDI_DOWNLINK",    "IDI_SIDELINK",    "IDI_EDITOR",
    "IDI_PRODUCTION", "IDI_SILENCE",     "IDI_WEATHER_RADAR", "IDI_PAINT1", "IDI_PAINT2",      "IDI_PAINT3",
    "IDI_TIME_CODE", "IDI_TONE_GEN",     "IDI_VH1",      "IDI_ENC",         "IDI_MTV",         "IDI_PROC",
    "IDI_UKLIVING",  "IDI_EXIT",         "IDI_BRIDGE",   "IDI_INTERSTATE",  "IDI_OVERPASS",    "IDI_DOCTOR",
    "IDI_PATIENT",
};

namespace {

// The icon stream inside the archived object: a byte count, then "NXIL",
// the stream version (1), the list flags, icon width and height (16 bits
// each), the icon count (32 bits) and each icon's pixels, top row first, as
// blue, green, red and an opacity byte (0 transparent, 255 opaque).
constexpr char kStreamTag[4] = {'N', 'X', 'I', 'L'};
constexpr WORD kStreamVersion = 1;
// The sum of the fields: tag 4, version 2, flags 2, width 2, height 2, count 4. The first icon's
// pixels start at this offset.
constexpr size_t kStreamHeader = 16;
constexpr int kMaxIconSide = 256;

// Low byte first, whatever the processor's own order. PutDword builds on it: 0x00010203 is written
// as 03 02 01 00.
void PutWord(std::vector<BYTE>& out, WORD v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}

void PutDword(std::vector<BYTE>& out, DWORD v) {
  PutWord(out, static_cast<WORD>(v));
  PutWord(out, static_cast<WORD>(v >> 16));
}

WORD GetWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
DWORD GetDword(const BYTE* p) { return GetWord(p) | (static_cast<DWORD>(GetWord(p + 2)) << 16); }

// One icon's pixels with its mask folded into the opacity byte.
bool IconPixels(HICON hIcon, int cx, int cy, BYTE* out) {
  // GetIconInfo makes new copies of both bitmaps. Attaching them to the CBitmap objects frees them
  // on each way out of the function.
  ICONINFO info{};
  if (!::GetIconInfo(hIcon, &info)) return false;
  CBitmap color, mask;
  color.Attach(info.hbmColor);
  mask.Attach(info.hbmMask);
  // This return comes before the first write to out, so the caller's zeroed pixels stay as they
  // were.
  if (color.GetSize() != CSize(cx, cy) || mask.GetSize() != CSize(cx, cy)) return false;
  const size_t pixels = static_cast<size_t>(cx) * cy;
  std::vector<BYTE> bgra(pixels * 4);
  // Mask rows hold one bit per pixel and are padded to 16 bits: 32 pixels take 4 bytes, 33 take 6.
  const int maskStride = ((cx + 15) / 16) * 2;
  std::vector<BYTE> maskBits(static_cast<size_t>(maskStride) * cy);
  color.GetBitmapBits(static_cast<DWORD>(bgra.size()), bgra.data());
  mask.GetBitmapBits(static_cast<DWORD>(maskBits.size()), maskBits.data());
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      const size_t i = (static_cast<size_t>(y) * cx + x) * 4;
      // The leftmost pixel is the highest bit of its byte, and a set bit means transparent. Pixel
      // x = 10 is in byte 1, shifted down by 5.
      const bool clear = (maskBits[static_cast<size_t>(y) * maskStride + x / 8] >> (7 - x % 8)) & 1;
      // Transparent pixels lose their colour too, so equal-looking icons give equal bytes. The
      // colour bitmap's own fourth byte is ignored.
      out[i] = clear ? 0 : bgra[i];
      out[i + 1] = clear ? 0 : bgra[i + 1];
      out[i + 2] = clear ? 0 : bgra[i + 2];
      out[i + 3] = clear ? 0 : 255;
    }
  return true;
}

// An icon made from stored pixels (the caller destroys it).
HICON IconFromPixels(const BYTE* in, int cx, int cy) {
  const size_t pixels = static_cast<size_t>(cx) * cy;
  std::vector<BYTE> bgra(in, in + pixels * 4);
  const int maskStride = ((cx + 15) / 16) * 2;
  std::vector<BYTE> maskBits(static_cast<size_t>(maskStride) * cy, 0);
  // Opacity is reduced to one mask bit: 127 becomes transparent, 128 opaque. Pixel x = 10 sets bit
  // 0x20 of byte 1 in its row.
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x)
      if (in[(static_cast<size_t>(y) * cx + x) * 4 + 3] < 128)
        maskBits[static_cast<size_t>(y) * maskStride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
  CBitmap color, mask;
  if (!color.CreateBitmap(cx, cy, 1, 32, bgra.data()) || !mask.CreateBitmap(cx, cy, 1, 1, maskBits.data()))
    return nullptr;
  // TRUE asks for an icon rather than a cursor, for which the hot spot is ignored.
  // CreateIconIndirect copies both bitmaps, so the local ones may go at the return.
  ICONINFO info{TRUE, 0, 0, static_cast<HBITMAP>(mask.GetSafeHandle()), static_cast<HBITMAP>(color.GetSafeHandle())};
  return ::CreateIconIndirect(&info);
}

}  // namespace

CNX_IconsManager::CNX_IconsManager() { CreateImageList(ILC_MASK | ILC_COLOR16, 10); }

CNX_IconsManager::~CNX_IconsManager() { delete m_pImageList; }

// Replaces the list object itself, which drops the icons it held. The list starts with room for
// nInitial icons and grows by one at a time.
void CNX_IconsManager::CreateImageList(UINT nFlags, int nInitial) {
  delete m_pImageList;
  m_pImageList = new CImageList;
  m_pImageList->Create(kIconSize, kIconSize, nFlags, nInitial, 1);
}

int CNX_IconsManager::GetIconCount() const { return m_pImageList ? m_pImageList->GetImageCount() : 0; }

int CNX_IconsManager::AddIcon(HICON hIcon) {
  if (!m_pImageList || !hIcon) return -1;
  return m_pImageList->Add(hIcon);
}

int CNX_IconsManager::ReplaceIcon(int nIcon, HICON hIcon) {
  if (!m_pImageList || !hIcon || nIcon < 0 || nIcon >= GetIconCount()) return -1;
  return m_pImageList->Replace(nIcon, hIcon);
}

// The number goes to the image list unchecked because -1 is a valid request here, unlike in
// ReplaceIcon and ExtractIcon.
BOOL CNX_IconsManager::RemoveIcon(int nIcon) {
  if (!m_pImageList) return FALSE;
  return m_pImageList->Remove(nIcon);
}

HICON CNX_IconsManager::ExtractIcon(int nIcon) const {
  if (!m_pImageList || nIcon < 0 || nIcon >= GetIconCount()) return nullptr;
  return m_pImageList->ExtractIcon(nIcon);
}

BOOL CNX_IconsManager::GetIconPixels(int nIcon, std::vector<COLORREF>& pixels) const {
  HICON hIcon = ExtractIcon(nIcon);
  if (!hIcon) return FALSE;
  CDC screen;
  screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  // Made compatible with the screen, not with the memory DC: a new memory DC holds a monochrome
  // bitmap, and the colours would be lost.
  bitmap.CreateCompatibleBitmap(&screen, kIconSize, kIconSize);
  CBitmap* pOld = memory.SelectObject(&bitmap);
  // The white ground shows through wherever the icon is transparent, so the result cannot tell
  // transparent from white.
  memory.FillSolidRect(0, 0, kIconSize, kIconSize, RGB(255, 255, 255));
  memory.DrawIcon(0, 0, hIcon);
  pixels.resize(static_cast<size_t>(kIconSize) * kIconSize);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) pixels[static_cast<size_t>(y) * kIconSize + x] = memory.GetPixel(x, y);
  // The bitmap must be out of the DC before its destructor runs, since GDI does not delete a
  // bitmap that is still selected.
  memory.SelectObject(pOld);
  ::DestroyIcon(hIcon);
  return TRUE;
}

void CNX_IconsManager::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    StoreIcons(ar);
    return;
  }
  const UINT schema = ar.GetObjectSchema();
  // Schema -1 is accepted as well: the archive reports it when Serialize is called directly
  // instead of through ReadObject.
  if (schema != 1 && schema != static_cast<UINT>(-1)) ar.ThrowArchiveException(CArchiveException::badSchema);
  LoadIcons(ar);
}

void CNX_IconsManager::StoreIcons(CArchive& ar) const {
  int cx = kIconSize, cy = kIconSize;
  if (m_pImageList) m_pImageList->GetImageSize(cx, cy);
  const int count = GetIconCount();
  const size_t iconBytes = static_cast<size_t>(cx) * cy * 4;
  std::vector<BYTE> stream;
  // Two 32 x 32 icons need 16 + 2 * 4096 = 8208 bytes.
  stream.reserve(kStreamHeader + iconBytes * static_cast<size_t>(count));
  for (char c : kStreamTag) stream.push_back(static_cast<BYTE>(c));
  PutWord(stream, kStreamVersion);
  // The flags are fixed, so a list filled with the 4-bit built-in set is also stored as a 16-bit
  // one.
  PutWord(stream, static_cast<WORD>(ILC_MASK | ILC_COLOR16));
  PutWord(stream, static_cast<WORD>(cx));
  PutWord(stream, static_cast<WORD>(cy));
  PutDword(stream, static_cast<DWORD>(count));
  for (int i = 0; i < count; ++i) {
    const size_t at = stream.size();
    // The slot is zeroed before extraction. An icon that cannot be read is thus stored fully
    // transparent and the icons after it keep their numbers.
    stream.resize(at + iconBytes, 0);
    HICON h = m_pImageList->ExtractIcon(i);
    if (h) {
      IconPixels(h, cx, cy, stream.data() + at);
      ::DestroyIcon(h);
    }
  }
  // The byte count in front lets the loader take the whole block before judging its contents.
  ar << static_cast<DWORD>(stream.size());
  ar.Write(stream.data(), static_cast<UINT>(stream.size()));
}

void CNX_IconsManager::LoadIcons(CArchive& ar) {
  // The old list goes whatever the stream holds.
  CreateImageList(ILC_MASK | ILC_COLOR16, 10);
  DWORD size = 0;
  ar >> size;
  ar.CheckCount(size, 1);
  std::vector<BYTE> stream(size);
  // The block is consumed before any check, so each early return below leaves the archive just
  // behind it and the manager with an empty list.
  if (size) ar.EnsureRead(stream.data(), size);

  if (size < kStreamHeader || std::memcmp(stream.data(), kStreamTag, 4) != 0) return;
  if (GetWord(stream.data() + 4) != kStreamVersion) return;
  const int cx = GetWord(stream.data() + 8), cy = GetWord(stream.data() + 10);
  const DWORD count = GetDword(stream.data() + 12);
  // Sides of at least 1 keep the division below from dividing by zero; sides of at most 256 limit
  // one icon to 262144 bytes.
  if (cx <= 0 || cy <= 0 || cx > kMaxIconSide || cy > kMaxIconSide) return;
  const size_t iconBytes = static_cast<size_t>(cx) * cy * 4;
  // The count must match the bytes exactly: 8208 bytes of 32 x 32 icons give 8192 / 4096 = 2,
  // remainder 0. Dividing avoids the overflow that multiplying by a huge stored count could cause.
  if (count != (size - kStreamHeader) / iconBytes || (size - kStreamHeader) % iconBytes != 0) return;

  m_pImageList->Create(cx, cy, GetWord(stream.data() + 6), static_cast<int>(count), 1);
  for (DWORD i = 0; i < count; ++i) {
    HICON h = IconFromPixels(stream.data() + kStreamHeader + iconBytes * i, cx, cy);
    bool added = h && m_pImageList->Add(h) >= 0;
    // The list has its own copy after Add, so the handle is destroyed whether or not adding
    // worked.
    if (h) ::DestroyIcon(h);
    if (!added) {
      // A list with holes would renumber the icons: none rather than wrong ones.
      m_pImageList->Remove(-1);
      return;
    }
  }
}

namespace {

// Where the built-in icons lie in a program's resources folder.
CString DefaultIconFile(const char* name) {
  CString file;
  file.Format("icons/%s.ico", name);
  return file;
}

}  // namespace

// Returns how many icons were added. A name that yields no icon is skipped and the later ones move
// up: if the third fails, the fourth gets number 2.
int CNX_IconsManager::LoadDefaultIcons() {
  CreateImageList(ILC_MASK | ILC_COLOR4, kDefaultIconCount);
  int added = 0;
  for (const char* name : kDefaultIconNames) {
    // The program's table first; else the file of the resources folder
    // (a copy the manager destroys once it has its own).
    HICON h = ::LoadIcon(AfxGetResourceHandle(), name);
    // Set only for an icon read from a file. Handles from LoadIcon are shared with the program and
    // must not be destroyed here.
    HICON loaded = nullptr;
    if (!h) h = loaded = ::LoadIconFromFile(CResourceTable::Get().ResolvePath(DefaultIconFile(name)));
    if (h && AddIcon(h) >= 0) ++added;
    if (loaded) ::DestroyIcon(loaded);
  }
  return added;
}

// Registers the same names and paths that LoadDefaultIcons looks up, such as IDI_VTR with
// icons/IDI_VTR.ico.
void CNX_IconsManager::AddDefaultIconResources(CResourceTable& table) {
  for (const char* name : kDefaultIconNames) table.AddFile(CResourceTable::Kind::Icon, name, DefaultIconFile(name));
}

// The caller owns the returned manager. A file whose archive is sound but whose icon block is
// rejected gives a manager without icons, not null.
CNX_IconsManager* CNX_IconsManager::ReadIconFile(LPCSTR lpszPath) {
  CFile file;
  if (!lpszPath || !file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite)) return nullptr;
  CObject* pObject = nullptr;
  try {
    CArchive ar(&file, CArchive::load, 4096);
    ar.m_strFileName = lpszPath;
    pObject = ar.ReadObject(RUNTIME_CLASS(CNX_IconsManager));
    ar.Close();
  } catch (CException&) {
    // Still null when ReadObject threw; it holds an object only if closing the archive failed.
    delete pObject;
    return nullptr;
  }
  return static_cast<CNX_IconsManager*>(pObject);
}

BOOL CNX_IconsManager::WriteIconFile(LPCSTR lpszPath) const {
  if (!lpszPath) return FALSE;
  // Archiving to memory first means a failure while storing icons never touches the file on disk.
  CMemFile file;
  try {
    CArchive ar(&file, CArchive::store, 4096);
    ar.m_strFileName = lpszPath;
    ar.WriteObject(this);
    // Closing flushes the archive's buffer, so it must come before the memory file's data is taken
    // below.
    ar.Close();
  } catch (CException&) {
    return FALSE;
  }
  // Through a temporary file: a save killed half-way keeps the old icons.
  return CNX_SafeFile::WriteWhole(lpszPath, file.GetData(), static_cast<std::size_t>(file.GetLength())) ==
                 routerdb::kFileOk
             ? TRUE
             : FALSE;
}
