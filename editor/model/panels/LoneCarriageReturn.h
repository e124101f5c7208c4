// The lone carriage return a panel's download sends after the panel's
// report (and Download IP Info after its settings).
#pragma once

#include "editor/link/NX_DownloadableDeviceInterface.h"

// Sent bare, with the command flags 0 for this one line, as the poll sends
// its own: under a download's flags (12: "@ " and the table CRC) the link
// would frame the empty line into "@ 1830", a command no router knows.
inline bool SendLoneCarriageReturn(CNX_DownloadableDeviceInterface& channel) {
  const CFlagsScope bare(channel, 0);
  return channel.SendCarriageReturn(FALSE);
}
