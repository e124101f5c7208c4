// The tie-line records a tie-line capable frame stores in its device record,
// and the tie-line connections file (".mln") as the tests read it back; the
// first byte chooses the reader, the rest is the archive:
//   0  the connections file (TLM_TieLineConnectionsManager)
//   1  the per-level tie-line information (CNX_AltrivonTieLineInformationManager)
//   2  the remote-input access manager (CNX_TieLinesRemoteInputsAccessManager)
//   3  the ghost frames (CNX_GhostFramesList)
//   4  the loops of the connection model (TLM_TieLineLoopsManager)
//   5  a frame-ID list of the connection model (TLM_TieLineFrameIDs)
//   6  a remote-input property (CNX_RemoteInputProperty)
// What was read is written again.
#include <cstddef>
#include <cstdint>

#include "editor/model/pollresults/NX_RemoteInputProperty.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielines/TLM_TieLineConnectionsManager.h"
#include "editor/model/tielines/TLM_TieLineFrameIDs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (4u << 20)) return 0;
  const std::uint8_t which = data[0];
  ++data;
  --size;
  switch (which % 7) {
    case 0: {
      TLM_TieLineConnectionsManager model;
      if (fuzz::LoadAndStore(data, size, model, [](TLM_TieLineConnectionsManager& m, CArchive& ar) { m.Serialize(ar); })) {
        TLM_TieLineConnectionsManager copy(model);
        (void)(copy == model);
        model.FindLoops();
      }
      break;
    }
    case 1:
      fuzz::LoadAndStore<CNX_AltrivonTieLineInformationManager>(data, size);
      break;
    case 2:
      fuzz::LoadAndStore<CNX_TieLinesRemoteInputsAccessManager>(data, size);
      break;
    case 3:
      fuzz::LoadAndStore<CNX_GhostFramesList>(data, size);
      break;
    case 4:
      fuzz::LoadAndStore<TLM_TieLineLoopsManager>(data, size);
      break;
    case 5:
      fuzz::LoadAndStore<TLM_TieLineFrameIDs>(data, size);
      break;
    case 6:
      fuzz::LoadAndStore<CNX_RemoteInputProperty>(data, size);
      break;
  }
  return 0;
}
