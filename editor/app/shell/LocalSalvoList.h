// CLocalSalvoList: the document's local salvos, one per salvo the engine
// holds, in the engine's order. Rebuilt from the engine when a database is
// opened or created and before device and panel downloads.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"

class CLocalSalvo;
class ILocalSalvoSource;

class CLocalSalvoList : public CObject {
 public:
  CLocalSalvoList();
  ~CLocalSalvoList() override;
  CLocalSalvoList(const CLocalSalvoList&) = delete;
  CLocalSalvoList& operator=(const CLocalSalvoList&) = delete;

  // Replaces the list with the engine's salvos, read through the active
  // document (or the source given).
  void LoadFromEngine();
  void LoadFromEngine(const ILocalSalvoSource& source);

  int GetCount() const { return static_cast<int>(m_salvos.size()); }
  // An index outside the list gives the first salvo (an empty one when the
  // list is empty).
  const CLocalSalvo& GetSalvo(int nIndex) const;
  void RemoveAll();

 private:
  std::vector<std::unique_ptr<CLocalSalvo>> m_salvos;
};
