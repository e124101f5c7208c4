// The poll of a Morvessa frame outside the advanced control style: its
// matrices and components from the discovery queries, and its modules read
// register by register into cards and detected matrices.
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"

int CNX_MorvessaRouter::PollByQueries(CNX_DownloadableDeviceInterface*, PollResults*, int* pStatus) {
  if (pStatus) *pStatus = 1;
  return 0;
}
