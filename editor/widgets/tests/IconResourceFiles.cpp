/*
 * Builds icon files as byte strings for tests: a bare icon image, an .ico file and a small PE32
 * library with icon resources. Numbers are written low byte first at fixed offsets, and both file
 * builders wrap the same 32 x 32, 32-bit image of a single colour. Sizes and offsets are taken
 * from the strings as they grow, so the order in which parts are appended matters. WriteBytes then
 * puts a finished string on disk.
 */
#include "editor/widgets/tests/IconResourceFiles.h"

#include <cstdio>

namespace icontest {

namespace {

// Grows the string with zero bytes when the offset lies past its end. Only the low 16 bits are
// kept: 0x14C is stored as 4C 01.
void Put16(std::string& s, std::size_t at, std::uint32_t v) {
  if (s.size() < at + 2) s.resize(at + 2);
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
  Put16(s, at, v & 0xFFFF);
  Put16(s, at + 2, v >> 16);
}

}  // namespace

// The colour is 0xRRGGBB, unlike a COLORREF, because its low byte goes out first and the pixels
// are stored blue, green, red. The size is the same for any colour: 40 + 4096 + 128 = 4264 bytes.
std::string IconImage(std::uint32_t rgb) {
  std::string s(40, '\0');
  Put32(s, 0, 40);
  Put32(s, 4, 32);
  Put32(s, 8, 64);  // colour and mask
  Put16(s, 12, 1);
  Put16(s, 14, 32);
  for (int i = 0; i < 32 * 32; ++i) {
    s.push_back(static_cast<char>(rgb & 0xFF));
    s.push_back(static_cast<char>((rgb >> 8) & 0xFF));
    s.push_back(static_cast<char>((rgb >> 16) & 0xFF));
    s.push_back(static_cast<char>(0xFF));
  }
  s.append(32 * 4, '\0');  // the mask: every pixel shows
  return s;
}

std::string IcoFile(std::uint32_t rgb) {
  const std::string image = IconImage(rgb);
  // A header of 6 bytes and one entry of 16, so the image starts at offset 22.
  std::string s(22, '\0');
  Put16(s, 2, 1);
  Put16(s, 4, 1);
  s[6] = 32;
  s[7] = 32;
  Put16(s, 10, 1);
  Put16(s, 12, 32);
  Put32(s, 14, static_cast<std::uint32_t>(image.size()));
  Put32(s, 18, 22);
  return s + image;
}

std::string LibraryFile(const std::vector<std::uint32_t>& colours) {
  const std::uint32_t n = static_cast<std::uint32_t>(colours.size());
  constexpr std::uint32_t kRaw = 0x200, kRva = 0x1000;
  // The resource tree: root, the two type directories, a language
  // directory per resource, then the data entries and the data.
  std::string r;
  auto dir = [&](std::size_t at, std::uint32_t ids) {
    if (r.size() < at + 16 + ids * 8) r.resize(at + 16 + ids * 8);
    Put16(r, at + 14, ids);
  };
  // The high bit of the second field tells a subdirectory from a data entry. Both kinds of offset
  // count from the start of the resource section.
  auto entry = [&](std::size_t dirAt, std::uint32_t i, std::uint32_t id, std::uint32_t child, bool sub) {
    Put32(r, dirAt + 16 + i * 8, id);
    Put32(r, dirAt + 20 + i * 8, child | (sub ? 0x80000000u : 0));
  };
  // The root takes 16 + 2 * 8 = 32 bytes. With two colours the icons' directory is at 32 and the
  // groups' at 32 + 16 + 16 = 64.
  const std::size_t root = 0, icons = 32, groups = icons + 16 + n * 8;
  dir(root, 2);
  dir(icons, n);
  dir(groups, n);
  // Type 3 is an icon image and 14 an icon group; ids within a directory must ascend.
  entry(root, 0, 3, static_cast<std::uint32_t>(icons), true);
  entry(root, 1, 14, static_cast<std::uint32_t>(groups), true);
  // Each resource: its language directory (one language) and data entry.
  std::vector<std::size_t> leaves;
  auto resource = [&](std::size_t typeDir, std::uint32_t i, std::uint32_t id) {
    const std::size_t language = r.size();
    dir(language, 1);
    entry(typeDir, i, id, static_cast<std::uint32_t>(language), true);
    const std::size_t leaf = r.size();
    r.resize(leaf + 16);
    entry(language, 0, 0x409, static_cast<std::uint32_t>(leaf), false);
    // Leaves are gathered images first, then groups, so group i is found at n + i.
    leaves.push_back(leaf);
  };
  for (std::uint32_t i = 0; i < n; ++i) resource(icons, i, i + 1);
  for (std::uint32_t i = 0; i < n; ++i) resource(groups, i, 100 + i);
  auto data = [&](std::size_t leaf, const std::string& bytes) {
    const std::size_t at = r.size();
    r += bytes;
    // Unlike the directory offsets, a data entry holds an address in the loaded image, hence the
    // added kRva.
    Put32(r, leaf, kRva + static_cast<std::uint32_t>(at));
    Put32(r, leaf + 4, static_cast<std::uint32_t>(bytes.size()));
  };
  for (std::uint32_t i = 0; i < n; ++i) {
    std::string group(20, '\0');
    Put16(group, 2, 1);
    Put16(group, 4, 1);
    group[6] = 32;
    group[7] = 32;
    Put16(group, 10, 1);
    Put16(group, 12, 32);
    Put32(group, 14, static_cast<std::uint32_t>(IconImage(0).size()));
    // A group entry ends in the id of its image, not in a file offset; i + 1 matches the ids given
    // to the images above.
    Put16(group, 18, i + 1);
    data(leaves[n + i], group);
  }
  // The images last, so that a file cut short loses its last icons.
  for (std::uint32_t i = 0; i < n; ++i) data(leaves[i], IconImage(colours[i]));
  // The headers: DOS, "PE", COFF, the PE32 optional header and one section.
  std::string s(kRaw, '\0');
  s[0] = 'M';
  s[1] = 'Z';
  Put32(s, 0x3C, 0x40);
  s[0x40] = 'P';
  s[0x41] = 'E';
  const std::size_t coff = 0x44;
  Put16(s, coff, 0x14C);
  Put16(s, coff + 2, 1);
  Put16(s, coff + 16, 224);
  const std::size_t optional = coff + 20;
  Put16(s, optional, 0x10B);
  Put32(s, optional + 92, 16);
  // Data directories are 8 bytes each from offset 96, and the resource table is the third, at 96 +
  // 16.
  Put32(s, optional + 96 + 16, kRva);
  Put32(s, optional + 96 + 20, static_cast<std::uint32_t>(r.size()));
  const std::size_t section = optional + 224;
  s.replace(section, 5, ".rsrc");
  Put32(s, section + 8, static_cast<std::uint32_t>(r.size()));
  Put32(s, section + 12, kRva);
  Put32(s, section + 16, static_cast<std::uint32_t>(r.size()));
  // The headers were sized to kRaw bytes, so appending the section puts it exactly at this file
  // offset.
  Put32(s, section + 20, kRaw);
  return s + r;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The file is closed even after a short write, and a failed close counts too, since buffered
  // bytes may be written only then.
  return std::fclose(file) == 0 && ok;
}

}  // namespace icontest
