/*
 * Moves a master-control configuration to and from the frame as numbered parameter records,
 * working on m_image, a copy of the configuration's chunks. Attach has to come first, because it
 * sets the interface and fills the image. Download walks DownloadSteps through WriteRecord,
 * EncodeRecord and WriteParameter; Upload walks UploadSteps through ReadRecord, ReadParameter and
 * DecodeRecord. The kDefs table gives the codes, length and selectors of a record, and Codec moves
 * its fields in both directions with one set of offsets. Values read by Upload stay in the image
 * until StoreImageToConfiguration copies them out.
 */
#include "editor/model/mastercontrol/NX_MasterControlCfgDnldManager.h"

#include <cstdio>
#include <cstring>

#include "editor/model/mastercontrol/NX_MasterControlSocketDnldInterface.h"
#include "platform/ui/MessageBox.h"

namespace {

using Record = CCfgMasterControl::Record;

// How the selection of a record lies in its first bytes.
enum Sel {
  kNone,     // no selection
  kU16,      // u16 a
  kU16U16,   // u16 a, u16 b
  kU16U8,    // u16 a, u8 b
  kU8,       // u8 a
  kU8U8,     // u8 a, u8 b
  kGpio,     // u8 a (table), -, u16 b
  kStage,    // u16 a, u8 b, u8 c
  kOnTop,    // u16 a, u8 b, value, u8 c
};

// One parameter record: write code, select code, read code (-1 none), its
// length, its selection and the ranges of its selectors (lo <= x < hi),
// with the result a refused selector gives.
struct Def {
  int write;
  int select;
  int read;
  int length;
  Sel sel;
  int aLo, aHi, bLo, bHi, cLo, cHi;
  int refused;
};

// Two bounds of 0 make lo equal hi, which InRange takes as "selector not used".
constexpr int N = 0;  // no range
// One row per record, looked up by write or read code. Row 14, for example, is read with 303, is 8
// bytes long and takes an input 0-15 and a command 0-6; its command reference fills bytes 4-7. A
// new record needs a row here, its fields in Codec, NameField or NetworkText, and an entry in the
// step lists.
constexpr Def kDefs[] = {
    // network
    {0, -1, 200, 4, kNone, N, N, N, N, N, N, 7},
    {1, -1, 201, 9, kNone, N, N, N, N, N, N, 7},
    {2, -1, 202, 33, kNone, N, N, N, N, N, N, 7},
    {3, -1, 203, 4, kNone, N, N, N, N, N, N, 7},
    {4, -1, 204, 9, kNone, N, N, N, N, N, N, 7},
    {5, -1, 205, 33, kNone, N, N, N, N, N, N, 7},
    {6, -1, 206, 4, kNone, N, N, N, N, N, N, 7},
    {7, -1, 207, 33, kNone, N, N, N, N, N, N, 7},
    {8, -1, 208, 4, kNone, N, N, N, N, N, N, 7},
    {9, -1, 209, 33, kNone, N, N, N, N, N, N, 7},
    {10, -1, 210, 1, kNone, N, N, N, N, N, N, 7},
    {59, -1, 225, 4, kNone, N, N, N, N, N, N, 7},
    // primary inputs
    {11, 100, 300, 12, kU16, 0, 16, N, N, N, N, 7},
    {12, 101, 301, 12, kU16, 0, 16, N, N, N, N, 7},
    {13, 102, 302, 12, kU16U16, 0, 16, 0, 5, N, N, 7},
    {14, 103, 303, 8, kU16U8, 0, 16, 0, 7, N, N, 7},
    // key sources and keyer modes
    {15, 104, 304, 12, kU16, 0, 8, N, N, N, N, 7},
    {17, 106, 306, 4, kU16, 0, 8, N, N, N, N, 7},
    {18, 107, 307, 4, kU16, 0, 8, N, N, N, N, 7},
    {19, 108, 308, 12, kU16, 0, 8, N, N, N, N, 7},
    {63, 135, 335, 8, kU16U8, 0, 8, 0, 7, N, N, 7},
    {16, 105, 305, 4, kU16, 0, 2, N, N, N, N, 7},
    {53, 132, 332, 4, kU16, 0, 2, N, N, N, N, 7},
    // audio-over sources (8: the preview source)
    {20, 109, 309, 12, kU16, 0, 9, N, N, N, N, 7},
    {21, 110, 310, 4, kU16, 0, 9, N, N, N, N, 7},
    {22, 111, 311, 12, kU16, 0, 9, N, N, N, N, 7},
    {23, 112, 312, 6, kU16, 0, 9, N, N, N, N, 7},
    {24, 113, 313, 4, kU16, 0, 9, N, N, N, N, 7},
    {25, 114, 314, 4, kU16, 0, 9, N, N, N, N, 7},
    {64, 136, 336, 8, kU16U8, 0, 9, 0, 7, N, N, 7},
    // audio, breakaway, transition
    {26, 115, 315, 4, kU16, 0, 4, N, N, N, N, 7},
    {27, -1, 211, 1, kNone, N, N, N, N, N, N, 7},
    {28, -1, 212, 1, kNone, N, N, N, N, N, N, 7},
    {29, -1, 213, 1, kNone, N, N, N, N, N, N, 7},
    {38, 119, 319, 4, kU8, 1, 3, N, N, N, N, 7},
    {31, 117, 317, 4, kU8, 1, 5, N, N, N, N, 5},
    {30, 116, 316, 4, kU8, 1, 5, N, N, N, N, 5},
    {32, -1, 215, 2, kNone, N, N, N, N, N, N, 7},
    {33, -1, 216, 2, kNone, N, N, N, N, N, N, 7},
    {35, 118, 318, 2, kU8, 1, 4, N, N, N, N, 7},
    {34, -1, 214, 1, kNone, N, N, N, N, N, N, 7},
    {36, -1, 217, 1, kNone, N, N, N, N, N, N, 7},
    // genlock and operation standard
    {39, 120, 320, 4, kU16, 0, 12, N, N, N, N, 5},
    {40, 121, 321, 4, kU16, 0, 12, N, N, N, N, 5},
    {41, 122, 322, 4, kU16, 0, 12, N, N, N, N, 5},
    {42, 123, 323, 4, kU16, 0, 12, N, N, N, N, 5},
    {44, 124, 324, 4, kU16, 0, 12, N, N, N, N, 5},
    {46, -1, 219, 1, kNone, N, N, N, N, N, N, 7},
    // GPI (table 1) and GPO (table 0)
    {48, 128, 328, 14, kGpio, 0, 2, 0, 36, N, N, 7},
    // time display
    {49, 129, 329, 12, kU16, 0, 14, N, N, N, N, 7},
    {50, -1, 221, 1, kNone, N, N, N, N, N, N, 7},
    {51, 130, 330, 4, kU8, 0, 2, N, N, N, N, 7},
    {52, 131, 331, 2, kU8, 0, 2, N, N, N, N, 7},
    {54, -1, 222, 1, kNone, N, N, N, N, N, N, 7},
    {55, -1, 223, 1, kNone, N, N, N, N, N, N, 7},
    {56, -1, 224, 1, kNone, N, N, N, N, N, N, 7},
    // quick selects and panel link
    {60, 133, 333, 3, kU8U8, 0, 8, 0, 7, N, N, 7},
    {61, -1, 228, 1, kNone, N, N, N, N, N, N, 7},
    {62, 134, 334, 4, kU16, 0, 16, N, N, N, N, 7},
    // embedded audio
    {66, -1, 229, 1, kNone, N, N, N, N, N, N, 7},
    {67, -1, 230, 1, kNone, N, N, N, N, N, N, 7},
    {68, -1, 231, 1, kNone, N, N, N, N, N, N, 7},
    {65, 142, 343, 4, kU16, 0, 16, N, N, N, N, 7},
    {69, 143, 344, 4, kU16, 0, 16, N, N, N, N, 7},
    {70, 144, 345, 4, kU16, 0, 16, N, N, N, N, 7},
    // effects
    {80, 154, 355, 12, kU16, 0, 16, N, N, N, N, 7},
    {79, 153, 354, 4, kU16, 0, 16, N, N, N, N, 7},
    {85, 155, 357, 4, kU16, 0, 16, N, N, N, N, 7},
    {78, 152, 353, 4, kU16U8, 0, 16, 0, 2, N, N, 5},
    {73, 147, 348, 10, kU16U8, 0, 16, 0, 2, N, N, 5},
    {74, 148, 349, 8, kU16U8, 0, 16, 0, 2, N, N, 5},
    {75, 149, 350, 6, kU16U8, 0, 16, 0, 2, N, N, 5},
    {76, 150, 351, 12, kU16U8, 0, 16, 0, 2, N, N, 5},
    {84, 156, 356, 4, kU16U8, 0, 16, 0, 2, N, N, 5},
    {71, 145, 346, 8, kStage, 0, 16, 0, 2, 0, 6, 5},
    {72, 146, 347, 8, kStage, 0, 16, 0, 2, 0, 6, 5},
    {77, 151, 352, 6, kOnTop, 0, 16, 0, 2, 0, 6, 5},
    // other settings
    {81, 157, 358, 4, kNone, N, N, N, N, N, N, 7},
    {82, 139, 339, 4, kU16, 0, 16, N, N, N, N, 7},
    {83, 138, 338, 3, kNone, N, N, N, N, N, N, 7},
    {86, -1, 232, 1, kNone, N, N, N, N, N, N, 7},
    {88, 140, 340, 12, kU16, 0, 2, N, N, N, N, 7},
    {87, 141, 341, 4, kU16, 0, 2, N, N, N, N, 7},
    {89, 158, 342, 8, kU16, 0, 16, N, N, N, N, 7},
    {90, -1, 233, 1, kNone, N, N, N, N, N, N, 7},
    {91, -1, 234, 4, kNone, N, N, N, N, N, N, 7},
    // records of no field: the end of a download and the live writes
    {57, -1, -1, 1, kNone, N, N, N, N, N, N, 7},
    {43, -1, -1, 4, kU16, 0, 12, N, N, N, N, 5},
    {45, -1, -1, 4, kU16, 0, 12, N, N, N, N, 5},
    {47, -1, -1, 1, kNone, N, N, N, N, N, N, 5},
};

// Linear search; write codes are unique in the table, so row order does not matter. Null means the
// code has no record.
const Def* FindWrite(int nCode) {
  for (const Def& d : kDefs)
    if (d.write == nCode) return &d;
  return nullptr;
}

const Def* FindRead(int nCode) {
  for (const Def& d : kDefs)
    if (d.read == nCode) return &d;
  return nullptr;
}

// The upper bound is exclusive, and equal bounds accept any value. With 1 and 5 the selectors 1 to
// 4 pass, while 0 and 5 are refused.
bool InRange(int v, int lo, int hi) { return lo == hi || (v >= lo && v < hi); }

bool SelectorsValid(const Def& d, int a, int b, int c) {
  return InRange(a, d.aLo, d.aHi) && InRange(b, d.bLo, d.bHi) && InRange(c, d.cLo, d.cHi);
}

// Records carry 16-bit numbers high byte first whatever the host order: 0x0123 becomes 01 23. Bits
// above the low 16 are dropped.
void Put16(BYTE* p, unsigned v) {
  p[0] = static_cast<BYTE>((v >> 8) & 0xFF);
  p[1] = static_cast<BYTE>(v & 0xFF);
}

unsigned Get16(const BYTE* p) { return (static_cast<unsigned>(p[0]) << 8) | p[1]; }

// Writes the selector bytes and nothing else, so the caller zeroes the record beforehand.
// Selectors are cut to their field width here, which is why they are range-checked earlier.
void PutSelection(Sel sel, BYTE* rec, int a, int b, int c) {
  switch (sel) {
    case kNone:
      break;
    case kU16:
      Put16(rec, static_cast<unsigned>(a));
      break;
    case kU16U16:
      Put16(rec, static_cast<unsigned>(a));
      Put16(rec + 2, static_cast<unsigned>(b));
      break;
    case kU16U8:
      Put16(rec, static_cast<unsigned>(a));
      rec[2] = static_cast<BYTE>(b);
      break;
    case kU8:
      rec[0] = static_cast<BYTE>(a);
      break;
    case kU8U8:
      rec[0] = static_cast<BYTE>(a);
      rec[1] = static_cast<BYTE>(b);
      break;
    case kGpio:
      rec[0] = static_cast<BYTE>(a);
      Put16(rec + 2, static_cast<unsigned>(b));
      break;
    case kStage:
      Put16(rec, static_cast<unsigned>(a));
      rec[2] = static_cast<BYTE>(b);
      rec[3] = static_cast<BYTE>(c);
      break;
    case kOnTop:
      Put16(rec, static_cast<unsigned>(a));
      rec[2] = static_cast<BYTE>(b);
      // Byte 3 is left free for the on-top value that Codec places between the channel and stage
      // selectors.
      rec[4] = static_cast<BYTE>(c);
      break;
  }
}

// The reverse of PutSelection, with offsets that must stay the same as there. Selectors the layout
// lacks are not touched, so the caller presets a, b and c with the requested values.
void GetSelection(Sel sel, const BYTE* rec, int& a, int& b, int& c) {
  switch (sel) {
    case kNone:
      break;
    case kU16:
      a = static_cast<int>(Get16(rec));
      break;
    case kU16U16:
      a = static_cast<int>(Get16(rec));
      b = static_cast<int>(Get16(rec + 2));
      break;
    case kU16U8:
      a = static_cast<int>(Get16(rec));
      b = rec[2];
      break;
    case kU8:
      a = rec[0];
      break;
    case kU8U8:
      a = rec[0];
      b = rec[1];
      break;
    case kGpio:
      a = rec[0];
      b = static_cast<int>(Get16(rec + 2));
      break;
    case kStage:
      a = static_cast<int>(Get16(rec));
      b = rec[2];
      c = rec[3];
      break;
    case kOnTop:
      a = static_cast<int>(Get16(rec));
      b = rec[2];
      c = rec[4];
      break;
  }
}

// Moves fields between a record and the image in the direction asked.
struct Io {
  BYTE* rec;
  // True copies from the image to the record, false from the record to the image. One call per
  // field serves both directions, so an offset cannot differ between writing and reading.
  bool enc;
  void u8(int off, std::uint8_t& f) const {
    if (enc)
      rec[off] = f;
    else
      f = rec[off];
  }
  void u16(int off, std::uint16_t& f) const {
    if (enc)
      Put16(rec + off, f);
    else
      f = static_cast<std::uint16_t>(Get16(rec + off));
  }
  // Passes through the unsigned type so that the sign survives: -2 travels as FF FE and comes back
  // as -2. When encoding, f is assigned its own value again.
  void s16(int off, std::int16_t& f) const {
    std::uint16_t u = static_cast<std::uint16_t>(f);
    u16(off, u);
    f = static_cast<std::int16_t>(u);
  }
  void u32(int off, std::uint32_t& f) const {
    // High word first, then low word: 0x00012345 is stored as 00 01 23 45.
    if (enc) {
      Put16(rec + off, f >> 16);
      Put16(rec + off + 2, f & 0xFFFF);
    } else {
      f = (static_cast<std::uint32_t>(Get16(rec + off)) << 16) | Get16(rec + off + 2);
    }
  }
  // Copies bytes in the order they lie in memory, without the high-byte-first conversion of u16
  // and u32.
  void raw(int off, void* f, int n) const {
    if (enc)
      std::memcpy(rec + off, f, static_cast<size_t>(n));
    else
      std::memcpy(f, rec + off, static_cast<size_t>(n));
  }
  // Takes four bytes: the kind, one byte that is left alone, and the 16-bit index.
  void gpio(int off, McGpioRef& r) const {
    u8(off, r.kind);
    u16(off + 2, r.index);
  }
  // Takes eight bytes. At offset 4 the status is byte 4, the command kind byte 6, its index bytes
  // 8-9 and the duration bytes 10-11, which fills a 12-byte record exactly.
  void preroll(int off, McPreroll& p) const {
    u8(off, p.status);
    gpio(off + 2, p.command);
    u16(off + 6, p.duration);
  }
};

// The name field a name record carries, with its size; null for others.
char* NameField(Record& image, int nWriteCode, int a, int& nSize) {
  // Most name fields hold 10 bytes; codes 49 and 88 override this with 9. The selector indexes the
  // arrays directly, so callers must have passed SelectorsValid first.
  nSize = 10;
  switch (nWriteCode) {
    case 12:
      return image.inputs[a].name;
    case 15:
      return image.keySources[a].name;
    case 20:
      // Selector 8 is the preview source, which lives outside the array of eight audio-over
      // sources.
      return a == 8 ? image.audioOverPreview.name : image.audioOverSources[a].name;
    case 80:
      return image.effects[a].name;
    case 49:
      nSize = 9;
      return image.timeDisplay.names[a];
    case 88:
      nSize = 9;
      return image.externalKeys[a];
    default:
      return nullptr;
  }
}

// The network text a code carries (1, 4 short names; 2, 5, 7, 9 host names).
char* NetworkText(Record& image, int nWriteCode, int& nSize) {
  McNetworkEntry* e = image.network.entries;
  switch (nWriteCode) {
    case 1:
    case 4:
      nSize = 9;
      return e[nWriteCode == 1 ? 0 : 1].shortName;
    case 2:
    case 5:
    case 7:
    case 9:
      nSize = 33;
      // Integer division maps the codes to entries: 2 gives 0, 5 gives 1, 7 gives 2 and 9 gives 3.
      return e[(nWriteCode - 2) / 2].hostName;
    default:
      return nullptr;
  }
}


}  // namespace

CNX_MasterControlCfgDnldManager::CNX_MasterControlCfgDnldManager() = default;

CNX_MasterControlCfgDnldManager::~CNX_MasterControlCfgDnldManager() = default;

void CNX_MasterControlCfgDnldManager::Attach(CCfgMasterControl* pConfiguration,
                                             CNX_MasterControlSocketDnldInterface* pInterface) {
  // With either pointer null nothing changes, so an earlier attachment and its image remain in
  // force.
  if (!pInterface || !pConfiguration) return;
  m_pConfiguration = pConfiguration;
  m_pInterface = pInterface;
  LoadImage(*pConfiguration);
}

// Lays chunks 1 to kChunkCount end to end over the image. This works only while the chunks, in
// that order, match the layout of Record and their sizes together do not exceed it. Later edits to
// the configuration do not reach the image without another load.
void CNX_MasterControlCfgDnldManager::LoadImage(const CCfgMasterControl& configuration) {
  auto* pImage = reinterpret_cast<BYTE*>(&m_image);
  std::size_t nOffset = 0;
  for (int n = 1; n <= CCfgMasterControl::kChunkCount; ++n) {
    const std::size_t nSize = CCfgMasterControl::GetChunkSize(n);
    std::memcpy(pImage + nOffset, configuration.GetChunk(n), nSize);
    nOffset += nSize;
  }
}

// The way back from LoadImage, with the same chunk order and offsets. Neither Download nor Upload
// calls it, so after an upload the caller decides whether the configuration takes the values.
// Without an attached configuration it does nothing.
void CNX_MasterControlCfgDnldManager::StoreImageToConfiguration() {
  if (!m_pConfiguration) return;
  const auto* pImage = reinterpret_cast<const BYTE*>(&m_image);
  std::size_t nOffset = 0;
  for (int n = 1; n <= CCfgMasterControl::kChunkCount; ++n) {
    const std::size_t nSize = CCfgMasterControl::GetChunkSize(n);
    std::memcpy(m_pConfiguration->GetChunk(n), pImage + nOffset, nSize);
    nOffset += nSize;
  }
}

// Compares raw bytes, chunk by chunk, and stops at the first difference. Bytes behind the
// terminator of a name count too, so two images showing the same texts can still be unequal.
int CNX_MasterControlCfgDnldManager::IsImageEqualToConfiguration(const CCfgMasterControl& configuration) const {
  const auto* pImage = reinterpret_cast<const BYTE*>(&m_image);
  std::size_t nOffset = 0;
  for (int n = 1; n <= CCfgMasterControl::kChunkCount; ++n) {
    const std::size_t nSize = CCfgMasterControl::GetChunkSize(n);
    if (std::memcmp(configuration.GetChunk(n), pImage + nOffset, nSize) != 0) return 0;
    nOffset += nSize;
  }
  return 1;
}

// ---- packets

int CNX_MasterControlCfgDnldManager::BuildPacket(BYTE* pOut, char cLetter, int nCode, const BYTE* pRecord,
                                                 int nLength) {
  // The 12-character head is '~', the letter, 00, the code in three digits, 00 and the record
  // length in three digits. Writing code 11 with 12 bytes gives ~W0001100012 and a packet of 27
  // bytes in all.
  char head[16];
  std::snprintf(head, sizeof(head), "~%c%02d%03d%02d%03d", cLetter, 0, nCode, 0, nLength);
  std::memcpy(pOut, head, 12);
  if (nLength > 0) std::memcpy(pOut + 12, pRecord, static_cast<size_t>(nLength));
  // Four bytes are copied: a backslash, two '0' characters and the string's own terminator. pOut
  // therefore needs 16 + nLength bytes, although the returned packet length leaves the terminator
  // out.
  std::memcpy(pOut + 12 + nLength, "\\00", 4);
  return 15 + nLength;
}

// Returns the record length of a well-formed reply or -1. The reply has the packet form of a
// request, but with 01 in the first two-digit field where the request has 00, and it must repeat
// the request's letter and code.
int CNX_MasterControlCfgDnldManager::CheckReply(const BYTE* p, int nReplyLength, char cLetter, int nCode) {
  if (!p || nReplyLength < 15) return -1;
  // Reads a fixed-width decimal field; a non-digit gives -1, which matches none of the expected
  // values and fails the length test as well.
  auto number = [p](int from, int count) {
    int v = 0;
    for (int i = from; i < from + count; ++i) {
      if (p[i] < '0' || p[i] > '9') return -1;
      v = v * 10 + (p[i] - '0');
    }
    return v;
  };
  if (p[0] != '~' || p[1] != static_cast<BYTE>(cLetter) || number(2, 2) != 1 || number(4, 3) != nCode ||
      number(7, 2) != 0)
    return -1;
  const int nRecord = number(9, 3);
  // The length comes from the reply itself, so it is checked against the bytes received and the
  // buffer size before it is used to find the trailer. A record of 4 bytes needs a reply of at
  // least 19.
  if (nRecord < 0 || 15 + nRecord > nReplyLength || 15 + nRecord > kWorkBufferSize) return -1;
  if (p[12 + nRecord] != '\\' || p[13 + nRecord] != '0' || p[14 + nRecord] != '0') return -1;
  return nRecord;
}

int CNX_MasterControlCfgDnldManager::WriteParameter(int nCode, const BYTE* pRecord, int nLength) {
  // After an abort a write counts as done without being sent, so a running Download passes quickly
  // through its remaining steps instead of stopping with a failure.
  if (m_pInterface && m_pInterface->IsAborted()) return kRecordDone;
  // Codes 100-158 are the select codes. They are accepted here without any traffic, even with no
  // interface attached, because the selection travels inside the record itself.
  if (nCode >= 100 && nCode <= 158) return kRecordDone;
  // 33 bytes is the longest record, a host name. The test for a negative length also catches the
  // -1 with which EncodeRecord refuses a record.
  if (!m_pInterface || nLength < 0 || nLength > 33) return kRecordFailed;
  BYTE work[kWorkBufferSize] = {0};
  const int nPacket = BuildPacket(work, 'W', nCode, pRecord, nLength);
  int nReply = 0;
  // The work buffer holds the outgoing packet and is then overwritten by the reply, so nothing of
  // the request may be needed after this call.
  if (!m_pInterface->Transfer(work, nPacket, kWorkBufferSize, &nReply)) return kRecordFailed;
  return CheckReply(work, nReply, 'W', nCode) >= 0 ? kRecordDone : kRecordFailed;
}

int CNX_MasterControlCfgDnldManager::ReadParameter(int nCode, BYTE* pBuffer, int nLength, int* pReplyLength,
                                                   int nBufferSize) {
  // Unlike a write, a read fails after an abort, because there would be no values to hand back; an
  // upload therefore stops at its next step.
  if (!m_pInterface || m_pInterface->IsAborted() || nLength < 0 || nLength > 33) return kRecordFailed;
  BYTE work[kWorkBufferSize] = {0};
  // pBuffer serves twice: its first nLength bytes are the request with the selection, and the
  // record of the reply replaces them. The caller must size it for both, with nBufferSize limiting
  // the reply.
  const int nPacket = BuildPacket(work, 'R', nCode, pBuffer, nLength);
  int nReply = 0;
  if (!m_pInterface->Transfer(work, nPacket, kWorkBufferSize, &nReply)) return kRecordFailed;
  const int nRecord = CheckReply(work, nReply, 'R', nCode);
  // A record longer than the caller's buffer is refused as a whole, not cut. On any failure
  // pBuffer still holds the request.
  if (nRecord < 0 || nRecord > nBufferSize) return kRecordFailed;
  std::memcpy(pBuffer, work + 12, static_cast<size_t>(nRecord));
  if (pReplyLength) *pReplyLength = nRecord;
  return kRecordDone;
}

// ---- records

void CNX_MasterControlCfgDnldManager::Codec(int w, int a, int b, int c, BYTE* rec, int nLength, bool enc) {
  (void)nLength;
  Record& I = m_image;
  const Io io{rec, enc};
  // The reference is bound for every code, including those whose selector a runs up to 15, so an
  // index beyond the array falls back to entry 0. Only the audio-over codes use it, and for them 8
  // means the preview source.
  McAudioOverSource& ao = (w >= 20 && w <= 25 && a == 8) ? I.audioOverPreview : I.audioOverSources[a < 8 ? a : 0];
  switch (w) {
    case 0:
    case 3:
    case 6:
    case 8:
    case 59: {
      // Maps the address codes 0, 3, 6, 8 and 59 to network entries 0 to 4.
      const int e = w == 0 ? 0 : w == 3 ? 1 : w == 6 ? 2 : w == 8 ? 3 : 4;
      io.raw(0, &I.network.entries[e].address, 4);
      break;
    }
    case 10:
      io.u8(0, I.network.networkFlag);
      break;
    case 11:
      // Five crosspoints follow the 16-bit input number at offsets 2, 4, 6, 8 and 10, filling the
      // 12-byte record.
      for (int k = 0; k < 5; ++k) io.u16(2 + 2 * k, I.inputs[a].crosspoints[k]);
      break;
    case 13:
      io.preroll(4, I.inputs[a].prerolls[b]);
      break;
    case 14:
      io.gpio(4, I.inputs[a].commands[b]);
      break;
    case 17:
      io.u16(2, I.keySources[a].keyCrosspoint);
      break;
    case 18:
      io.u16(2, I.keySources[a].fillCrosspoint);
      break;
    case 19:
      io.preroll(4, I.keySources[a].preroll);
      break;
    case 63:
      io.gpio(4, I.keySourceCommands[a][b]);
      break;
    case 16:
      io.u8(2, I.keyerModes[a][0]);
      break;
    case 53:
      io.u8(2, I.keyerModes[a][1]);
      break;
    case 21:
      io.u16(2, ao.crosspoint);
      break;
    case 22:
      io.preroll(4, ao.preroll);
      // Only for a preview source being read: a command kind above 2 is replaced by 0. The other
      // sources keep the kind as it arrived.
      if (!enc && a == 8 && ao.preroll.command.kind > 2) ao.preroll.command.kind = 0;
      break;
    case 23:
      // Sends the bits of the float high byte first, so a level of 1.0 goes out as 3F 80 00 00.
      // Reading has no branch here, because DecodeRecord handles the two reply forms of the level
      // before Codec is reached.
      if (enc) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &ao.level, 4);
        io.u32(2, bits);
      }
      break;
    case 24:
      io.u8(2, ao.settingA);
      break;
    case 25:
      io.u8(2, ao.settingB);
      break;
    case 64:
      io.gpio(4, a == 8 ? I.audioOverPreviewCommands[b] : I.audioOverCommands[a][b]);
      break;
    case 26:
      io.u8(2, I.audioIO[a]);
      break;
    case 27:
    case 28:
    case 29:
      // The four values of code 26 come first in audioIO; codes 27, 28 and 29 use elements 4, 5
      // and 6.
      io.u8(0, I.audioIO[4 + (w - 27)]);
      break;
    case 38: {
      // The record has a 16-bit value but the image a single byte, so a local variable carries it;
      // reading keeps the low byte.
      std::uint16_t v = I.breakaway[a - 1];
      io.u16(2, v);
      // The value read replaces the byte.
      if (!enc) I.breakaway[a - 1] = static_cast<std::uint8_t>(v & 0xFF);
      break;
    }
    case 31:
      io.u16(2, I.transition.rates[a - 1]);
      break;
    case 30:
      // One array holds both groups of rates: selectors 1-4 of code 31 use elements 0-3, and those
      // of code 30 use elements 4-7.
      io.u16(2, I.transition.rates[4 + a - 1]);
      break;
    case 32:
      io.u16(0, I.transition.fadeToBlackRate);
      break;
    case 33:
      io.u16(0, I.transition.silentRate);
      break;
    case 35:
      // Selectors 1-3 count on from abortTake, so that field and the two bytes behind it must keep
      // their order and stay adjacent in the record type.
      io.u8(1, (&I.transition.abortTake)[a - 1]);
      break;
    case 34:
      io.u8(0, I.transition.audioTransitionType);
      break;
    case 36:
      io.u8(0, I.transition.silentWhileFadeToBlack);
      break;
    case 39:
      io.u8(2, I.genlock.entries[a].darsReference);
      break;
    case 40:
      io.u8(2, I.genlock.entries[a].sourceType);
      break;
    case 41:
      // The value is the constant 1 in both directions; whatever the frame answers, the image gets
      // 1.
      if (enc)
        rec[2] = 1;
      else
        I.genlock.entries[a].fixedOne = 1;
      break;
    case 42:
      io.u16(2, I.genlock.entries[a].hTiming);
      break;
    case 44:
      io.u16(2, I.genlock.entries[a].vTiming);
      break;
    case 46: {
      std::uint8_t v = I.genlock.operationStandard;
      io.u8(0, v);
      // A value outside the known operation standards is ignored when read, and the image keeps
      // the standard it had.
      if (!enc && v < kOperationStandards) I.genlock.operationStandard = v;
      break;
    }
    case 48: {
      // Table 1 is GPI and table 0 is GPO; both share one entry layout, with the fields starting
      // behind the 4-byte selection.
      McGpioEntry& e = a == 1 ? I.gpiTable[b] : I.gpoTable[b];
      io.u16(4, e.function);
      io.u32(6, e.duration);
      io.u8(10, e.optionA);
      io.u8(11, e.optionB);
      io.u8(12, e.optionC);
      break;
    }
    case 50: {
      // Only the low byte of the 16-bit field travels. On reading the high byte is kept: 0x0102
      // with a received 3 becomes 0x0103.
      std::uint8_t v = static_cast<std::uint8_t>(I.timeDisplay.clockFormat & 0xFF);
      io.u8(0, v);
      if (!enc) I.timeDisplay.clockFormat = static_cast<std::uint16_t>((I.timeDisplay.clockFormat & 0xFF00) | v);
      break;
    }
    case 51:
      io.u16(2, a == 1 ? I.timeDisplay.timeoutAfterTake : I.timeDisplay.timeoutBeforeTake);
      break;
    case 52:
      io.u8(1, I.timeDisplay.settings[a]);
      break;
    case 54:
    case 55:
    case 56:
      // Codes 54, 55 and 56 use settings 2, 3 and 4; settings 0 and 1 belong to code 52.
      io.u8(0, I.timeDisplay.settings[2 + (w - 54)]);
      break;
    case 60:
      // Positions 0-5 lie in the quick-select table, while position 6 is kept apart in miscPair.
      io.u8(2, b < 6 ? I.quickSelects[a][b] : I.miscPair[a]);
      break;
    case 61:
      io.u8(0, I.panelLink.panelId);
      break;
    case 62:
      io.u16(2, I.panelLink.windowDestinations[a]);
      break;
    case 67:
    case 68:
      // Elements 0 and 1 belong to codes 67 and 68, and code 66 uses element 2, so code order and
      // array order differ.
      io.u8(0, I.embedMode[w - 67]);
      break;
    case 66:
      io.u8(0, I.embedMode[2]);
      break;
    case 65:
      // While embedding is not enabled as a whole, 0 is sent for every entry and the entry's own
      // choice stays in the image. Reading turns any non-zero byte into 1.
      if (enc)
        rec[2] = I.embedEnabled == 1 ? I.embedTable[a].embed : 0;
      else
        I.embedTable[a].embed = rec[2] != 0 ? 1 : 0;
      break;
    case 69:
      io.u8(2, I.embedTable[a].groupAes12);
      break;
    case 70:
      io.u8(2, I.embedTable[a].groupAes34);
      break;
    case 79:
      io.u8(2, I.effects[a].background);
      break;
    case 85:
      io.u8(2, I.effects[a].segmentCount);
      break;
    case 78:
    case 73:
    case 74:
    case 75:
    case 76:
    case 84:
    case 71:
    case 72:
    case 77: {
      // These codes share the selectors effect (a) and channel (b, 0 for A and 1 for B). The stage
      // codes 71, 72 and 77 also use c, a stage 0-5.
      McEffectChannel& ch = b == 0 ? I.effects[a].channelA : I.effects[a].channelB;
      if (w == 78) io.u8(3, ch.enabled);
      if (w == 73) {
        io.u16(4, ch.borderY);
        io.u16(6, ch.borderCr);
        io.u16(8, ch.borderCb);
      }
      if (w == 74) {
        io.u16(4, ch.borderWidthH);
        io.u16(6, ch.borderWidthV);
      }
      if (w == 75) io.u16(4, ch.borderSoftness);
      if (w == 76) {
        io.u16(4, ch.cropLeft);
        io.u16(6, ch.cropRight);
        io.u16(8, ch.cropTop);
        io.u16(10, ch.cropBottom);
      }
      if (w == 84) io.u8(3, ch.fullAtEnd);
      if (w == 71) {
        // Positions are signed, unlike the squeeze sizes of code 72, so they need the signed
        // transfer.
        io.s16(4, ch.stages[c].posH);
        io.s16(6, ch.stages[c].posV);
      }
      if (w == 72) {
        io.u16(4, ch.stages[c].squeezeH);
        io.u16(6, ch.stages[c].squeezeV);
      }
      if (w == 77) io.u8(3, ch.stages[c].onTop);
      break;
    }
    case 81:
      io.u16(0, I.timerOptions);
      io.u16(2, I.transitionTimerOptions);
      break;
    case 82:
      io.u16(2, I.inputQuickSelects[a]);
      break;
    case 83:
      io.raw(0, I.transitionOptions, 3);
      break;
    case 86:
      io.u8(0, I.squeezeOption);
      break;
    case 87:
      // The two directions normalise differently: any non-zero option is sent as 1, but only a
      // received 1 sets it.
      if (enc)
        rec[2] = I.externalKeyOptions[a] != 0 ? 1 : 0;
      else
        I.externalKeyOptions[a] = rec[2] == 1 ? 1 : 0;
      break;
    case 89:
      io.raw(2, I.inputBackgroundFlags[a], 6);
      break;
    case 90:
      io.u8(0, I.transitionOption2);
      break;
    case 91:
      io.u16(0, I.miscValue);
      io.u8(2, I.miscOption);
      break;
    case 57:
      // This record has no field in the image; the constant 1 is its whole content.
      if (enc) rec[0] = 1;
      break;
    default:
      break;
  }
}

int CNX_MasterControlCfgDnldManager::WriteRecord(int nCode, int a, int b, int c) {
  const Def* d = FindWrite(nCode);
  // A select code has no row of its own but still counts as written; any other unknown code fails.
  if (!d) return nCode >= 100 && nCode <= 158 ? WriteParameter(nCode, nullptr, 0) : kRecordFailed;
  // The refusal value from the table is not zero, so Download treats a refused selector as a
  // failure.
  if (!SelectorsValid(*d, a, b, c)) return d->refused;
  BYTE rec[kMaxRecord] = {0};
  return WriteParameter(nCode, rec, EncodeRecord(nCode, a, b, c, rec));
}

// Builds the record without sending it and returns its length, or -1 for an unknown code, a null
// buffer or a refused selector. The buffer must hold kMaxRecord bytes whatever the length of the
// record, since all of them are cleared.
int CNX_MasterControlCfgDnldManager::EncodeRecord(int nCode, int a, int b, int c, BYTE* rec) {
  const Def* d = FindWrite(nCode);
  if (!d || !rec || d->length > kMaxRecord || !SelectorsValid(*d, a, b, c)) return -1;
  std::memset(rec, 0, kMaxRecord);
  PutSelection(d->sel, rec, a, b, c);
  int nSize = 0;
  if (char* pName = NameField(m_image, nCode, a, nSize)) {
    char text[12] = {0};
    // Copying only up to the terminator into a zeroed buffer keeps leftover bytes of an older,
    // longer name out of the record. It also allows 10 bytes to be sent from a field of 9.
    std::memcpy(text, pName, strnlen(pName, static_cast<size_t>(nSize)));
    std::memcpy(rec + 2, text, 10);
  } else if (char* pText = NetworkText(m_image, nCode, nSize)) {
    // Host names and short names go out as whole fields, which is why DecodeRecord clears the full
    // field before storing a new text.
    std::memcpy(rec, pText, static_cast<size_t>(nSize));
  } else {
    Codec(nCode, a, b, c, rec, d->length, true);
  }
  return d->length;
}

// Asks the frame for one element and stores the answer in the image. A failure before decoding
// leaves the image unchanged.
int CNX_MasterControlCfgDnldManager::ReadRecord(int nReadCode, int a, int b, int c) {
  const Def* d = FindRead(nReadCode);
  if (!d) return kRecordFailed;
  if (!SelectorsValid(*d, a, b, c)) return d->refused;
  if (d->select >= 0) WriteParameter(d->select, nullptr, 0);  // never sent
  BYTE rec[kWorkBufferSize] = {0};
  PutSelection(d->sel, rec, a, b, c);
  int nSize = 0;
  const bool bNetworkText = NetworkText(m_image, d->write, nSize) != nullptr;
  // The request length is not always the table's length: network texts are asked for with 9 bytes,
  // even the 33-byte host names, and the level (312) with 8 although its write record has 6.
  const int nRequest = bNetworkText ? 9 : nReadCode == 312 ? 8 : d->length;
  int nReply = 0;
  // A network text may not be longer than its field in the image; for other records the limit is
  // the work buffer less the 15 bytes of packet frame.
  if (ReadParameter(nReadCode, rec, nRequest, &nReply, bNetworkText ? nSize : kWorkBufferSize - 15) != 0)
    return kRecordFailed;
  return DecodeRecord(nReadCode, a, b, c, rec, nReply);
}

// Stores a reply record in the image and can be used without a transfer. The requested selectors
// are checked first, because they index the image for names and serve as the default element for
// the rest.
int CNX_MasterControlCfgDnldManager::DecodeRecord(int nReadCode, int a, int b, int c, BYTE* rec, int nReply) {
  const Def* d = FindRead(nReadCode);
  if (!d || !rec || nReply < 0 || nReply > kWorkBufferSize - 15) return kRecordFailed;
  if (!SelectorsValid(*d, a, b, c)) return d->refused;
  // Bytes the reply did not bring read as zeros.
  BYTE padded[kWorkBufferSize] = {0};
  // Working on a zero-filled copy lets short replies be decoded without reading stale bytes, and
  // leaves the caller's buffer unchanged.
  std::memcpy(padded, rec, static_cast<size_t>(nReply));
  rec = padded;
  int nSize = 0;
  if (char* pName = NameField(m_image, d->write, a, nSize)) {
    // The requested element takes the name.
    const int nText = nReply > 2 ? static_cast<int>(strnlen(reinterpret_cast<char*>(rec + 2), static_cast<size_t>(nReply - 2))) : 0;
    // At most 8 characters are kept, so a 9-byte field still has room for the terminator. A reply
    // of only the 2 selector bytes gives an empty name.
    const int nKeep = nText < 8 ? nText : 8;
    // Clears the text and its terminator, not the whole field: a 4-character name clears 5 bytes.
    // What lies behind stays, and EncodeRecord does not send it.
    std::memset(pName, 0, static_cast<size_t>(nKeep + 1 <= nSize ? nKeep + 1 : nSize));
    std::memcpy(pName, rec + 2, static_cast<size_t>(nKeep));
    return kRecordDone;
  }
  if (char* pText = NetworkText(m_image, d->write, nSize)) {
    const int nText = static_cast<int>(strnlen(reinterpret_cast<char*>(rec), static_cast<size_t>(nReply)));
    if (nText > nSize) return kRecordFailed;
    // The last byte is reserved for the terminator: 33 characters in a host name field are cut to
    // 32.
    const int nKeep = nText < nSize - 1 ? nText : nSize - 1;
    // The whole field is cleared: the texts go out whole, and nothing of a
    // longer text read before may follow the new one's terminator.
    std::memset(pText, 0, static_cast<size_t>(nSize));
    std::memcpy(pText, rec, static_cast<size_t>(nKeep));
    return kRecordDone;
  }
  if (nReadCode == 312) {
    // Two forms: element, two bytes, the level at +4; or a byte element
    // and a whole signed number at +2.
    int m = a;
    float level = 0.0F;
    // The reply length alone tells the forms apart. With 8 bytes the float's bits lie at 4-7, so
    // 3F 80 00 00 gives 1.0; with 6 bytes the level is the signed byte 2, so FD gives -3.0.
    if (nReply == 8) {
      std::uint32_t bits = (static_cast<std::uint32_t>(Get16(rec + 4)) << 16) | Get16(rec + 6);
      std::memcpy(&level, &bits, 4);
      if (a != 8) m = static_cast<int>(Get16(rec));
    } else if (nReply == 6) {
      level = static_cast<float>(static_cast<signed char>(rec[2]));
      if (a != 8) m = rec[0];
    } else {
      return kRecordFailed;
    }
    // The element number may come from the reply, so it is checked again before it indexes the
    // sources. A request for source 8 ignores the number in the reply.
    if (m < 0 || m > 8) return kRecordFailed;
    (m == 8 ? m_image.audioOverPreview : m_image.audioOverSources[m]).level = level;
    return kRecordDone;
  }
  // The element the reply names takes the values (the preview source's
  // records go to the preview source).
  int ra = a, rb = b, rc = c;
  // For most records the reply's own selection wins: if input 3 was asked for and the reply names
  // 5, input 5 is changed. For the preview source the requested 8 is kept whatever the reply
  // names.
  if (!(d->sel == kU16 && d->write >= 20 && d->write <= 25 && a == 8) && !(d->write == 64 && a == 8))
    GetSelection(d->sel, rec, ra, rb, rc);
  // Selectors taken from the reply are used as array indexes in Codec, so they must pass the same
  // ranges as requested ones.
  if (!SelectorsValid(*d, ra, rb, rc)) return kRecordFailed;
  Codec(d->write, ra, rb, rc, rec, nReply, false);
  return kRecordDone;
}

int CNX_MasterControlCfgDnldManager::QueryFirmware(int& nLevel, int& nVersion) {
  BYTE rec[kWorkBufferSize] = {0};
  int nReply = 0;
  // Both results are cleared first, so after a failed query the caller sees 0 and not old values.
  nLevel = 0;
  nVersion = 0;
  if (ReadParameter(226, rec, 4, &nReply, kWorkBufferSize - 15) != 0) return kRecordFailed;
  nLevel = static_cast<int>(Get16(rec));
  nVersion = static_cast<int>(Get16(rec + 2));
  return kRecordDone;
}

// The return value says whether the frame answered, and bPresent whether it has the option.
// Callers need both, since bPresent is also false after a failed query.
int CNX_MasterControlCfgDnldManager::QueryOption(int nOption, bool& bPresent) {
  bPresent = false;
  WriteParameter(137, nullptr, 0);  // never sent
  BYTE rec[kWorkBufferSize] = {0};
  Put16(rec, static_cast<unsigned>(nOption));
  int nReply = 0;
  if (ReadParameter(337, rec, 4, &nReply, kWorkBufferSize - 15) != 0) return kRecordFailed;
  bPresent = rec[2] != 0;
  return kRecordDone;
}

// Gives -1 both for an unknown code and for a record that can only be written, such as 57.
int CNX_MasterControlCfgDnldManager::ReadCodeOf(int nWriteCode) {
  const Def* d = FindWrite(nWriteCode);
  return d ? d->read : -1;
}

int CNX_MasterControlCfgDnldManager::WriteCodeOf(int nReadCode) {
  const Def* d = FindRead(nReadCode);
  return d ? d->write : -1;
}

// ---- sequences

std::vector<CNX_MasterControlCfgDnldManager::Step> CNX_MasterControlCfgDnldManager::DownloadSteps() {
  // Lists each record with its selectors in sending order. The selectors must lie within the
  // table's ranges, because a single refused step ends the download.
  std::vector<Step> s;
  auto add = [&s](int code, int a = 0, int b = 0, int c = 0) { s.push_back({code, a, b, c}); };
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 59}) add(code);
  // Each of the 16 inputs takes 14 steps: crosspoints, name, 5 prerolls and 7 commands, 224 in
  // all.
  for (int i = 0; i < 16; ++i) {
    add(11, i);
    add(12, i);
    for (int p = 0; p < 5; ++p) add(13, i, p);
    for (int k = 0; k < 7; ++k) add(14, i, k);
  }
  for (int j = 0; j < 8; ++j) {
    for (int code : {15, 17, 18, 19}) add(code, j);
    for (int k = 0; k < 7; ++k) add(63, j, k);
  }
  for (int k = 0; k < 2; ++k) add(16, k);
  for (int k = 0; k < 2; ++k) add(53, k);
  // Nine rounds, because selector 8 stands for the preview source.
  for (int m = 0; m < 9; ++m) {
    for (int code : {20, 21, 22, 23, 24, 25}) add(code, m);
    for (int k = 0; k < 7; ++k) add(64, m, k);
  }
  for (int k = 0; k < 4; ++k) add(26, k);
  for (int code : {27, 28, 29}) add(code);
  // These selectors count from 1, as their table ranges do; starting at 0 would be refused.
  for (int t = 1; t <= 4; ++t) add(31, t);
  for (int t = 1; t <= 4; ++t) add(30, t);
  add(32);
  add(33);
  for (int t = 1; t <= 3; ++t) add(35, t);
  add(34);
  add(36);
  for (int t = 1; t <= 2; ++t) add(38, t);
  for (int g = 0; g < 12; ++g)
    for (int code : {39, 40, 41, 42, 44}) add(code, g);
  add(46);
  for (int n = 0; n < 36; ++n) add(48, 1, n);
  for (int n = 0; n < 36; ++n) add(48, 0, n);
  for (int q = 0; q < 14; ++q) add(49, q);
  add(50);
  add(51, 1);
  add(51, 0);
  for (int k = 0; k < 2; ++k) add(52, k);
  for (int code : {54, 55, 56}) add(code);
  for (int q = 0; q < 8; ++q)
    for (int t = 0; t < 7; ++t) add(60, q, t);
  for (int code : {66, 67, 68}) add(code);
  for (int e = 0; e < 16; ++e)
    for (int code : {65, 69, 70}) add(code, e);
  // The largest block: each channel takes 1 + 6 * 3 + 5 = 24 steps, an effect 3 + 2 * 24 = 51, and
  // the 16 effects together 816.
  for (int x = 0; x < 16; ++x) {
    for (int code : {80, 79, 85}) add(code, x);
    for (int h = 0; h < 2; ++h) {
      add(78, x, h);
      for (int st = 0; st < 6; ++st)
        for (int code : {71, 72, 77}) add(code, x, h, st);
      for (int code : {73, 74, 75, 76, 84}) add(code, x, h);
    }
  }
  add(81);
  for (int v = 0; v < 16; ++v) add(82, v);
  add(83);
  add(86);
  for (int k = 0; k < 2; ++k) {
    add(88, k);
    add(87, k);
  }
  for (int r = 0; r < 16; ++r) add(89, r);
  add(90);
  add(91);
  add(61);
  for (int w = 0; w < 16; ++w) add(62, w);
  // Code 54 goes out a second time here, right before the end record 57, which has to remain the
  // last step.
  add(54);
  add(57);
  return s;
}

std::vector<CNX_MasterControlCfgDnldManager::Step> CNX_MasterControlCfgDnldManager::UploadSteps(int nVersion) {
  // Follows DownloadSteps with read codes in place of write codes. The end record has no read code
  // and so has no counterpart here.
  std::vector<Step> s;
  auto add = [&s](int code, int a = 0, int b = 0, int c = 0) { s.push_back({code, a, b, c}); };
  for (int code : {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 225}) add(code);
  for (int i = 0; i < 16; ++i) {
    add(300, i);
    add(301, i);
    for (int p = 0; p < 5; ++p) add(302, i, p);
    for (int k = 0; k < 7; ++k) add(303, i, k);
  }
  for (int j = 0; j < 8; ++j) {
    for (int code : {304, 306, 307, 308}) add(code, j);
    for (int k = 0; k < 7; ++k) add(335, j, k);
  }
  for (int k = 0; k < 2; ++k) add(305, k);
  for (int k = 0; k < 2; ++k) add(332, k);
  // Shared by the eight normal sources and, for newer firmware, the preview source 8.
  auto audioOver = [&](int m) {
    for (int code : {309, 310, 311, 312, 313, 314}) add(code, m);
    for (int k = 0; k < 7; ++k) add(336, m, k);
  };
  for (int m = 0; m < 8; ++m) audioOver(m);
  for (int k = 0; k < 4; ++k) add(315, k);
  for (int code : {211, 212, 213}) add(code);
  for (int t = 1; t <= 4; ++t) add(317, t);
  for (int t = 1; t <= 4; ++t) add(316, t);
  add(215);
  add(216);
  for (int t = 1; t <= 3; ++t) add(318, t);
  add(214);
  add(217);
  for (int t = 1; t <= 2; ++t) add(319, t);
  for (int g = 0; g < 12; ++g)
    for (int code : {320, 321, 322, 323, 324}) add(code, g);
  add(219);
  for (int n = 0; n < 36; ++n) add(328, 1, n);
  for (int n = 0; n < 36; ++n) add(328, 0, n);
  for (int q = 0; q < 14; ++q) add(329, q);
  add(221);
  add(330, 1);
  add(330, 0);
  for (int k = 0; k < 2; ++k) add(331, k);
  for (int code : {222, 223, 224}) add(code);
  for (int q = 0; q < 8; ++q)
    for (int t = 0; t < 6; ++t) add(333, q, t);
  for (int code : {229, 230, 231}) add(code);
  for (int e = 0; e < 16; ++e)
    for (int code : {343, 344, 345}) add(code, e);
  for (int x = 0; x < 16; ++x) {
    for (int code : {355, 354, 357}) add(code, x);
    for (int h = 0; h < 2; ++h) {
      add(353, x, h);
      for (int st = 0; st < 6; ++st)
        for (int code : {346, 347, 352}) add(code, x, h, st);
      for (int code : {348, 349, 350, 351, 356}) add(code, x, h);
    }
  }
  add(358);
  for (int v = 0; v < 16; ++v) add(339, v);
  add(338);
  add(232);
  for (int k = 0; k < 2; ++k) {
    add(340, k);
    add(341, k);
  }
  for (int r = 0; r < 16; ++r) add(342, r);
  add(228);
  for (int w = 0; w < 16; ++w) add(334, w);
  // Older firmware is not asked for these records, since one failed read would end the whole
  // upload. The matching fields of the image then keep the values they had.
  if (nVersion >= kFullUploadVersion) {
    add(233);
    add(234);
    audioOver(8);
    for (int q = 0; q < 8; ++q) add(333, q, 6);
  }
  return s;
}

// ---- download and upload

void CNX_MasterControlCfgDnldManager::CheckGpoAssignments() {
  // The question appears only if at least one GPO uses a function above kLastOldGpoFunction;
  // otherwise the check is silent.
  bool bFound = false;
  for (const McGpioEntry& e : m_image.gpoTable)
    if (e.function > kLastOldGpoFunction) bFound = true;
  if (!bFound) return;
  char text[256];
  std::snprintf(text, sizeof(text), "%s \n%s", "The current firmware version does not support GPO assignments to Video PST.",
                "Do you want these to be unassigned");
  // Any answer but Yes leaves the assignments in place, and the download goes on with them.
  if (ShowMessageBox(nullptr, text, "Version Conflict", MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
  for (McGpioEntry& e : m_image.gpoTable)
    if (e.function > kLastOldGpoFunction) e.function = 0;
  // The cleared table is also written to the attached configuration, so the user's answer changes
  // the edited data and not just what is sent.
  if (m_pConfiguration) m_pConfiguration->SetGpoTable(m_image.gpoTable);
}

void CNX_MasterControlCfgDnldManager::CheckOptions() {
  // Asks the frame only about options the configuration has switched on. An option counts as
  // missing when the query fails as well as when the frame denies it; either way the user just
  // gets a message.
  bool bPresent = false;
  if (m_image.embedEnabled == 1 && (QueryOption(105, bPresent) != 0 || !bPresent))
    AfxMessageBox("Embedded Audio not present", MB_OK);
  if (m_image.effectsEnabled == 1 && (QueryOption(99, bPresent) != 0 || !bPresent))
    AfxMessageBox("Effects not present", MB_OK);
}

int CNX_MasterControlCfgDnldManager::Download() {
  if (!m_pInterface || !m_pInterface->Reconnect()) return kNoConnection;
  int nLevel = 0;
  int nVersion = 0;
  // Runs before the steps are sent, because it may change the GPO table in the image. A failed
  // firmware query is treated like old firmware.
  if (QueryFirmware(nLevel, nVersion) != 0 || nLevel < kUploadLevel) CheckGpoAssignments();
  // The first step that does not return 0 ends the download; the steps before it have already been
  // carried out.
  for (const Step& step : DownloadSteps())
    if (WriteRecord(step.code, step.a, step.b, step.c) != 0) return kFailure;
  // Comes after the last record and does not affect the result: a missing option still ends in
  // kSuccess.
  CheckOptions();
  return kSuccess;
}

int CNX_MasterControlCfgDnldManager::Upload() {
  if (!m_pInterface || !m_pInterface->Reconnect()) return kNoConnection;
  int nLevel = 0;
  int nVersion = 0;
  // Unsupported firmware or a failed query ends here with a message and kSuccess, and the image
  // stays as it was.
  if (QueryFirmware(nLevel, nVersion) != 0 || nLevel < kUploadLevel) {
    AfxMessageBox("This Master Control firmware doesn't support configuration upload.", MB_OK);
    return kSuccess;
  }
  // Fills the image record by record. If a read fails, the values read before it remain in the
  // image, which is then a mixture of old and new.
  for (const Step& step : UploadSteps(nVersion))
    if (ReadRecord(step.code, step.a, step.b, step.c) != 0) return kFailure;
  return kSuccess;
}

// ---- live items

int CNX_MasterControlCfgDnldManager::SendLiveItem(int nItem, BYTE* pBuffer, int nSize) {
  // Six bytes cover the furthest field used below, the 16-bit value at offset 4, so the cases need
  // no size checks of their own.
  if (!pBuffer || nSize < 6) return kFailure;
  // 16-bit values in the caller's buffer are in host order, while records are high byte first.
  // Copying with memcpy also avoids any alignment demand on the buffer.
  auto host16 = [pBuffer](int off) {
    std::uint16_t v = 0;
    std::memcpy(&v, pBuffer + off, 2);
    return static_cast<int>(v);
  };
  auto setHost16 = [pBuffer](int off, unsigned v) {
    const auto w = static_cast<std::uint16_t>(v);
    std::memcpy(pBuffer + off, &w, 2);
  };
  BYTE rec[kWorkBufferSize] = {0};
  int nReply = 0;
  int nResult = kRecordFailed;
  switch (nItem) {
    case 99:
    case 105: {
      WriteParameter(137, nullptr, 0);
      // The item number doubles as the option number that is asked about, as in CheckOptions.
      Put16(rec, static_cast<unsigned>(nItem));
      nResult = ReadParameter(337, rec, 4, &nReply, kWorkBufferSize - 15);
      // The reply is copied as it came, so its 16-bit numbers stay high byte first, unlike in the
      // other items.
      if (nResult == 0) std::memcpy(pBuffer, rec, static_cast<size_t>(nReply < nSize ? nReply : nSize));
      break;
    }
    case 100:
      if (pBuffer[0] > 1) return kFailure;
      rec[0] = pBuffer[0];
      nResult = WriteParameter(47, rec, 1);
      break;
    case 101:
      nResult = ReadParameter(220, rec, 1, &nReply, kWorkBufferSize - 15);
      if (nResult == 0) pBuffer[0] = rec[0];
      break;
    case 102:
    case 103:
    case 104: {
      const int nSelector = pBuffer[0];
      const int nIndex = host16(2);
      // Selector 0 allows indexes 0-15, selectors 1 and 2 only 0-3. No lower bound is needed,
      // because host16 yields an unsigned 16-bit value.
      if (!((nSelector == 0 && nIndex < 16) || ((nSelector == 1 || nSelector == 2) && nIndex < 4))) return kFailure;
      const int nCode = nItem == 102 ? 325 : nItem == 103 ? 326 : 327;
      // 325-327 less 200 gives 125-127, which lie among the select codes, so nothing is sent.
      WriteParameter(nCode - 200, nullptr, 0);
      rec[0] = static_cast<BYTE>(nSelector);
      Put16(rec + 2, static_cast<unsigned>(nIndex));
      nResult = ReadParameter(nCode, rec, 6, &nReply, kWorkBufferSize - 15);
      if (nResult == 0) {
        pBuffer[0] = rec[0];
        setHost16(2, Get16(rec + 2));
        // Item 102 returns a single byte at offset 4; items 103 and 104 return a 16-bit value
        // there.
        if (nItem == 102)
          pBuffer[4] = rec[4];
        else
          setHost16(4, Get16(rec + 4));
      }
      break;
    }
    case 200:
    case 201:
    case 202:
    case 203: {
      const int nGenlock = host16(0);
      if (nGenlock >= kMcGenlockSettings) return kFailure;
      Put16(rec, static_cast<unsigned>(nGenlock));
      Put16(rec + 2, static_cast<unsigned>(host16(2)));
      // Items 200 and 201 write the same records as the download, 42 and 44; items 202 and 203 use
      // 43 and 45, which have no field in the image. None of them updates the image.
      nResult = WriteParameter(nItem == 200 ? 42 : nItem == 201 ? 44 : nItem == 202 ? 43 : 45, rec, 4);
      break;
    }
    case 204:
      rec[0] = pBuffer[0];
      nResult = WriteParameter(46, rec, 1);
      break;
    case 205:
      // The value comes from the image, not from the caller's buffer, so this sends the setting as
      // last loaded or read.
      rec[0] = m_image.timeDisplay.settings[2];
      nResult = WriteParameter(54, rec, 1);
      break;
    case 206:
      rec[0] = 1;
      nResult = WriteParameter(57, rec, 1);
      break;
    case 207: {
      int nLevel = 0;
      int nVersion = 0;
      nResult = QueryFirmware(nLevel, nVersion);
      if (nResult == 0) {
        setHost16(0, static_cast<unsigned>(nLevel));
        setHost16(2, static_cast<unsigned>(nVersion));
      }
      break;
    }
    case 300:
    case 301: {
      const int nGenlock = host16(0);
      if (nGenlock >= kMcGenlockSettings) return kFailure;
      // Goes through ReadRecord, so the timing read also changes the image; the buffer is then
      // filled from there.
      nResult = ReadRecord(nItem == 300 ? 323 : 324, nGenlock);
      if (nResult == 0) {
        const McGenlockEntry& e = m_image.genlock.entries[nGenlock];
        setHost16(2, nItem == 300 ? e.hTiming : e.vTiming);
      }
      break;
    }
    case 304: {
      nResult = ReadParameter(219, rec, 1, &nReply, kWorkBufferSize - 15);
      if (nResult == 0) {
        // The image takes only a known standard, but the caller gets the byte exactly as the frame
        // sent it.
        if (rec[0] < kOperationStandards) m_image.genlock.operationStandard = rec[0];
        pBuffer[0] = rec[0];
      }
      break;
    }
    default:
      return kFailure;
  }
  // Folds the different record results, including refusals, into the two results a caller sees.
  return nResult == 0 ? kSuccess : kFailure;
}
