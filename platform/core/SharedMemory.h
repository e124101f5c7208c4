// A plain POSIX shared memory object with a namespace-qualified name, for
// parts of the platform that manage an object's life themselves (the shared
// name table). Programs use CreateFileMapping, which also tracks who has an
// object open.
#pragma once

#include <cstddef>
#include <string>

// One shm object and at most one mapping of it.
class CSharedMemory {
 public:
  CSharedMemory() = default;
  ~CSharedMemory();  // unmaps and closes; never unlinks
  CSharedMemory(const CSharedMemory&) = delete;
  CSharedMemory& operator=(const CSharedMemory&) = delete;

  enum Result { kFailed = 0, kCreated, kOpened };

  // Creates the object "/vt.<ns>.<uid>.<object>" with `size` zero bytes, or
  // opens the existing one (whose size may differ: see Size()).
  Result CreateOrOpen(const char* object, std::size_t size);
  // Creates only if absent (kFailed with errno EEXIST otherwise).
  Result CreateNew(const char* object, std::size_t size);
  // Opens an existing object.
  bool Open(const char* object);

  // Current size of the object (fstat), 0 when not open.
  std::size_t Size() const;
  // Grows or shrinks the object.
  bool Resize(std::size_t size);

  // Maps the whole object read-write; returns the address or null.
  void* Map();
  void Unmap();
  void Close();  // unmaps and closes the descriptor

  // Removes the name (mappings stay valid).
  bool Unlink();
  static bool Unlink(const char* object);

  void* Data() const { return m_data; }
  std::size_t MappedSize() const { return m_mapped; }
  const std::string& Name() const { return m_name; }
  bool IsOpen() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
  void* m_data = nullptr;
  std::size_t m_mapped = 0;
  std::string m_name;
};
