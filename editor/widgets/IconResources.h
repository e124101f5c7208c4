// The icons of an icon file (".ico") or of the icon resources of a Windows
// program or library file (".exe", ".dll"), read from the file's bytes by
// a bounded reader: every offset, count and size is checked against the
// bytes before it is used, so a damaged or hostile file gives fewer icons,
// never a read outside them.
//
// Each icon comes back as the bytes of a one-image ".ico" file holding the
// image nearest to 32 x 32 pixels, ready for LoadIconFromMemory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace iconres {

// The most icons one file gives and the largest image taken.
inline constexpr std::size_t kMaxIcons = 1000;
inline constexpr std::size_t kMaxImageBytes = 1u << 20;

// The icons of the bytes, in file order, at most nMax: an ".ico" file is
// one icon; a program or library file gives one per icon group resource.
std::vector<std::string> ReadIcons(const std::uint8_t* data, std::size_t size, std::size_t nMax);
// The same for a file; none when it cannot be read (files over 64 MB are
// not read).
std::vector<std::string> ReadIconFile(const char* lpszPath, std::size_t nMax);

}  // namespace iconres
