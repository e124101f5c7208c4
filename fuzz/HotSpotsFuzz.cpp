// Records of the editor's pictures; the first byte chooses the reader, the
// rest is the archived record:
//   0  a hot spot (CNX_HotSpot)
//   1  a hot-spot list (CNX_HotSpotList)
//   2  a hot-spot window (CNX_HotSpotWindowRecord)
//   3  key positions of the one-unit ABA picture (CNX_1RU_ABAHotSpotPositions)
//   4  ... of the two-unit ABA picture (CNX_2RU_ABAHotSpotPositions)
//   5  ... of the Vestra ABA picture (CNX_2RU_VestraABAHotSpotPositions)
// What was read is written again; the positions are also hit-tested over a
// grid of their frame.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "editor/model/panels/NX_1RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_2RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_2RU_VestraABAHotSpotPositions.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "editor/model/panels/NX_HotSpotList.h"
#include "editor/model/panels/NX_HotSpotWindowRecord.h"
#include "fuzz/FuzzSupport.h"

namespace {

template <class T>
void Positions(const std::uint8_t* data, std::size_t size) {
  T positions;
  if (!fuzz::LoadAndStore(data, size, positions, [](T& p, CArchive& ar) { p.Serialize(ar); })) return;
  positions.SetFrame(0, 0, 640, 160);
  positions.Recalculate();
  for (int y = -8; y <= 168; y += 8)
    for (int x = -8; x <= 648; x += 8) {
      positions.IsOnHotSpot(x, y);
      std::unique_ptr<CNX_HotSpotDescription> hit(positions.HitTest(x, y));
      if (hit) {
        CRect rc;
        positions.GetHotSpotRect(*hit, rc);
      }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const std::uint8_t which = data[0];
  ++data;
  --size;
  switch (which % 6) {
    case 0: fuzz::LoadAndStore<CNX_HotSpot>(data, size); break;
    case 1: fuzz::LoadAndStore<CNX_HotSpotList>(data, size); break;
    case 2: {
      CNX_HotSpotWindowRecord record;
      fuzz::LoadAndStore(data, size, record, [](CNX_HotSpotWindowRecord& r, CArchive& ar) { r.Serialize(ar); });
      break;
    }
    case 3: Positions<CNX_1RU_ABAHotSpotPositions>(data, size); break;
    case 4: Positions<CNX_2RU_ABAHotSpotPositions>(data, size); break;
    default: Positions<CNX_2RU_VestraABAHotSpotPositions>(data, size); break;
  }
  return 0;
}
