#include "editor/app/shell/LocalSalvoList.h"

#include "common/RouterDbDefs.h"
#include "editor/app/shell/LocalSalvo.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"

CLocalSalvoList::CLocalSalvoList() = default;

CLocalSalvoList::~CLocalSalvoList() = default;

void CLocalSalvoList::LoadFromEngine() {
  RemoveAll();
  CSadiraApp* app = GetSadiraApp();
  CSadiraDoc* doc = app ? app->GetActiveDocument() : nullptr;
  if (!doc) return;
  LoadFromEngine(*MakeDocumentSalvoSource(*doc));
}

void CLocalSalvoList::LoadFromEngine(const ILocalSalvoSource& source) {
  RemoveAll();
  const int count = source.GetSalvoCount();
  if (count <= 0) return;
  // The sizes are engine requests: asked once for the whole list.
  int sources[routerdb::kMaxLevels], destinations[routerdb::kMaxLevels];
  source.GetPhysicalSizes(sources, destinations);
  for (int i = 0; i < count; ++i) {
    const int id = source.GetSalvoID(i);
    if (id < 0) continue;
    auto salvo = std::make_unique<CLocalSalvo>(&source);
    salvo->Load(id, sources, destinations);
    // The source lives only for this load.
    salvo->ForgetSource();
    m_salvos.push_back(std::move(salvo));
  }
}

const CLocalSalvo& CLocalSalvoList::GetSalvo(int nIndex) const {
  static const CLocalSalvo kEmpty(nullptr);
  if (m_salvos.empty()) return kEmpty;
  if (nIndex < 0 || nIndex >= GetCount()) nIndex = 0;
  return *m_salvos[static_cast<size_t>(nIndex)];
}

void CLocalSalvoList::RemoveAll() { m_salvos.clear(); }
