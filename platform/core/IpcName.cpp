/*
 * Builds each name in layers: the cleaned namespace word, then the user id and object around it,
 * then the form for shared memory.
 */
#include "platform/core/IpcName.h"

#include <unistd.h>

#include <cstdlib>

const std::string& IpcNamespace() {
  static const std::string ns = [] {
    const char* env = std::getenv("VT_IPC_NS");
    std::string value = (env && *env) ? env : "main";
    // The word becomes part of file and socket names: keep it to a safe set.
    for (char& c : value) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '_' || c == '-';
      if (!ok) c = '_';
    }
    // Replacement above is byte for byte, so this cut alone changes the length.
    if (value.size() > 64) value.resize(64);
    return value;
  }();
  return ns;
}

std::string IpcObjectName(const char* object) {
  std::string name = "vt.";
  name += IpcNamespace();
  name += '.';
  name += std::to_string(static_cast<unsigned>(getuid()));
  name += '.';
  name += object ? object : "";
  return name;
}

std::string IpcShmName(const char* object) {
  std::string name(1, '/');
  name.append(IpcObjectName(object));
  // Starts at 1 to keep the leading '/'; the object "a/b" ends as "a_b".
  for (std::size_t i = 1; i < name.size(); ++i)
    if (name[i] == '/' || name[i] == '\\') name[i] = '_';
  return name;
}
