#include "editor/widgets/IconResources.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/File.h"

namespace iconres {

namespace {

constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::uint16_t kIconType = 3;
constexpr std::uint16_t kGroupIconType = 14;
constexpr std::size_t kMaxEntries = 4096;
constexpr std::size_t kIcoHeader = 6;
constexpr std::size_t kIcoEntry = 16;
constexpr std::size_t kGroupEntry = 14;

// Bounded little-endian reads: false when the bytes do not hold the value.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  bool Has(std::size_t at, std::size_t n) const { return at <= size && n <= size - at; }
  bool U16(std::size_t at, std::uint16_t& v) const {
    if (!Has(at, 2)) return false;
    v = static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
    return true;
  }
  bool U32(std::size_t at, std::uint32_t& v) const {
    if (!Has(at, 4)) return false;
    v = static_cast<std::uint32_t>(data[at]) | (static_cast<std::uint32_t>(data[at + 1]) << 8) |
        (static_cast<std::uint32_t>(data[at + 2]) << 16) | (static_cast<std::uint32_t>(data[at + 3]) << 24);
    return true;
  }
};

void Put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// How far an image's size is from 32 x 32 (0 and 256 mean 256).
int Distance(int width, int height) {
  const int w = width == 0 ? 256 : width;
  const int h = height == 0 ? 256 : height;
  return std::abs(w - 32) + std::abs(h - 32);
}

// One image as a one-entry ".ico" file.
std::string OneImageIco(std::uint8_t width, std::uint8_t height, std::uint8_t colours, std::uint16_t planes,
                        std::uint16_t bits, const std::uint8_t* image, std::size_t bytes) {
  std::string out;
  out.reserve(kIcoHeader + kIcoEntry + bytes);
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  out.push_back(static_cast<char>(width));
  out.push_back(static_cast<char>(height));
  out.push_back(static_cast<char>(colours));
  out.push_back(0);
  Put16(out, planes);
  Put16(out, bits);
  Put32(out, static_cast<std::uint32_t>(bytes));
  Put32(out, static_cast<std::uint32_t>(kIcoHeader + kIcoEntry));
  out.append(reinterpret_cast<const char*>(image), bytes);
  return out;
}

// An ".ico" file: its image nearest to 32 x 32.
std::vector<std::string> ReadIco(const Bytes& b) {
  std::vector<std::string> icons;
  std::uint16_t reserved = 0, type = 0, count = 0;
  if (!b.U16(0, reserved) || !b.U16(2, type) || !b.U16(4, count) || reserved != 0 || type != 1 || count == 0)
    return icons;
  int best = -1, bestDistance = 0;
  for (std::size_t i = 0; i < count && i < kMaxEntries; ++i) {
    const std::size_t at = kIcoHeader + i * kIcoEntry;
    std::uint32_t bytes = 0, offset = 0;
    if (!b.Has(at, kIcoEntry) || !b.U32(at + 8, bytes) || !b.U32(at + 12, offset)) break;
    if (bytes == 0 || bytes > kMaxImageBytes || !b.Has(offset, bytes)) continue;
    const int d = Distance(b.data[at], b.data[at + 1]);
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  if (best < 0) return icons;
  const std::size_t at = kIcoHeader + static_cast<std::size_t>(best) * kIcoEntry;
  std::uint16_t planes = 0, bits = 0;
  std::uint32_t bytes = 0, offset = 0;
  b.U16(at + 4, planes);
  b.U16(at + 6, bits);
  b.U32(at + 8, bytes);
  b.U32(at + 12, offset);
  icons.push_back(OneImageIco(b.data[at], b.data[at + 1], b.data[at + 2], planes, bits, b.data + offset, bytes));
  return icons;
}

// The resource section of a program or library file.
struct Resources {
  Bytes b;
  std::size_t root = 0;  // file offset of the root directory
  std::uint32_t rootRva = 0;
  struct Section {
    std::uint32_t rva, size, raw, rawSize;
  };
  std::vector<Section> sections{};

  // The file offset of an RVA range; false outside every section's bytes.
  bool Map(std::uint32_t rva, std::uint32_t bytes, std::size_t& at) const {
    for (const Section& s : sections) {
      const std::uint32_t span = s.size > s.rawSize ? s.rawSize : s.size;
      if (rva >= s.rva && rva - s.rva < span && bytes <= span - (rva - s.rva)) {
        at = static_cast<std::size_t>(s.raw) + (rva - s.rva);
        return b.Has(at, bytes);
      }
    }
    return false;
  }
  // The entries of a directory at a root-relative offset: (id or name
  // flag, root-relative offset of the child, child is a directory).
  struct Entry {
    std::uint32_t id;
    bool named;
    std::uint32_t child;
    bool directory;
  };
  std::vector<Entry> Entries(std::uint32_t dir) const {
    std::vector<Entry> out;
    std::uint16_t named = 0, ids = 0;
    const std::size_t at = root + dir;
    if (!b.U16(at + 12, named) || !b.U16(at + 14, ids)) return out;
    const std::size_t n = static_cast<std::size_t>(named) + ids;
    for (std::size_t i = 0; i < n && i < kMaxEntries; ++i) {
      std::uint32_t name = 0, offset = 0;
      if (!b.U32(at + 16 + i * 8, name) || !b.U32(at + 20 + i * 8, offset)) break;
      out.push_back({name & 0x7FFFFFFF, (name & 0x80000000u) != 0, offset & 0x7FFFFFFF, (offset & 0x80000000u) != 0});
    }
    return out;
  }
  // The bytes of a resource's first language below a name-level entry.
  bool Data(const Entry& e, std::size_t& at, std::uint32_t& bytes) const {
    if (!e.directory) return false;
    const std::vector<Entry> languages = Entries(e.child);
    if (languages.empty() || languages.front().directory) return false;
    std::uint32_t rva = 0;
    const std::size_t leaf = root + languages.front().child;
    if (!b.U32(leaf, rva) || !b.U32(leaf + 4, bytes)) return false;
    if (bytes == 0 || bytes > kMaxImageBytes) return false;
    return Map(rva, bytes, at);
  }
};

bool OpenResources(const Bytes& b, Resources& r) {
  std::uint16_t mz = 0;
  std::uint32_t pe = 0, signature = 0;
  if (!b.U16(0, mz) || mz != 0x5A4D || !b.U32(0x3C, pe) || !b.U32(pe, signature) || signature != 0x00004550)
    return false;
  const std::size_t coff = static_cast<std::size_t>(pe) + 4;
  std::uint16_t sections = 0, optionalSize = 0, magic = 0;
  if (!b.U16(coff + 2, sections) || !b.U16(coff + 16, optionalSize)) return false;
  const std::size_t optional = coff + 20;
  if (!b.U16(optional, magic)) return false;
  std::size_t directories = 0;
  if (magic == 0x10B) directories = optional + 96;
  else if (magic == 0x20B) directories = optional + 112;
  else return false;
  std::uint32_t resourceRva = 0, resourceSize = 0;
  // The resource table is data directory 2.
  if (directories + 24 > optional + optionalSize || !b.U32(directories + 16, resourceRva) ||
      !b.U32(directories + 20, resourceSize) || resourceRva == 0)
    return false;
  const std::size_t table = optional + optionalSize;
  for (std::size_t i = 0; i < sections && i < 96; ++i) {
    Resources::Section s{};
    const std::size_t at = table + i * 40;
    if (!b.U32(at + 8, s.size) || !b.U32(at + 12, s.rva) || !b.U32(at + 16, s.rawSize) || !b.U32(at + 20, s.raw))
      return false;
    r.sections.push_back(s);
  }
  r.b = b;
  r.rootRva = resourceRva;
  return r.Map(resourceRva, 16, r.root);
}

// The icons of a program or library file: one per icon group.
std::vector<std::string> ReadExecutable(const Bytes& b, std::size_t nMax) {
  std::vector<std::string> icons;
  Resources r{b};
  if (!OpenResources(b, r)) return icons;
  const std::vector<Resources::Entry> types = r.Entries(0);
  const Resources::Entry* iconType = nullptr;
  const Resources::Entry* groupType = nullptr;
  for (const auto& t : types) {
    if (t.named || !t.directory) continue;
    if (t.id == kIconType) iconType = &t;
    if (t.id == kGroupIconType) groupType = &t;
  }
  if (!iconType || !groupType || iconType->child == 0 || groupType->child == 0) return icons;
  const std::vector<Resources::Entry> images = r.Entries(iconType->child);
  for (const auto& group : r.Entries(groupType->child)) {
    if (icons.size() >= nMax) break;
    std::size_t at = 0;
    std::uint32_t bytes = 0;
    if (!r.Data(group, at, bytes)) continue;
    std::uint16_t reserved = 0, type = 0, count = 0;
    if (!b.U16(at, reserved) || !b.U16(at + 2, type) || !b.U16(at + 4, count) || type != 1) continue;
    int best = -1, bestDistance = 0;
    for (std::size_t i = 0; i < count && i < kMaxEntries; ++i) {
      const std::size_t e = at + kIcoHeader + i * kGroupEntry;
      if (e + kGroupEntry > at + bytes || !b.Has(e, kGroupEntry)) break;
      const int d = Distance(b.data[e], b.data[e + 1]);
      if (best < 0 || d < bestDistance) {
        best = static_cast<int>(i);
        bestDistance = d;
      }
    }
    if (best < 0) continue;
    const std::size_t e = at + kIcoHeader + static_cast<std::size_t>(best) * kGroupEntry;
    std::uint16_t planes = 0, bits = 0, id = 0;
    b.U16(e + 4, planes);
    b.U16(e + 6, bits);
    b.U16(e + 12, id);
    for (const auto& image : images) {
      if (image.named || image.id != id) continue;
      std::size_t imageAt = 0;
      std::uint32_t imageBytes = 0;
      if (r.Data(image, imageAt, imageBytes))
        icons.push_back(OneImageIco(b.data[e], b.data[e + 1], b.data[e + 2], planes, bits, b.data + imageAt,
                                    imageBytes));
      break;
    }
  }
  return icons;
}

}  // namespace

std::vector<std::string> ReadIcons(const std::uint8_t* data, std::size_t size, std::size_t nMax) {
  std::vector<std::string> icons;
  if (!data || size < 6 || nMax == 0) return icons;
  if (nMax > kMaxIcons) nMax = kMaxIcons;
  const Bytes b{data, size};
  if (data[0] == 'M' && data[1] == 'Z') return ReadExecutable(b, nMax);
  return ReadIco(b);
}

std::vector<std::string> ReadIconFile(const char* lpszPath, std::size_t nMax) {
  std::vector<std::string> icons;
  if (!lpszPath) return icons;
  FILE* file = OpenRegularStream(lpszPath, "rb");
  if (!file) return icons;
  std::string bytes;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, n);
    if (bytes.size() > kMaxFileBytes) {
      std::fclose(file);
      return icons;
    }
  }
  std::fclose(file);
  return ReadIcons(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nMax);
}

}  // namespace iconres
