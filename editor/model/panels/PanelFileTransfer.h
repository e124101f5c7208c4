// The FTP send of a panel's configuration file, as the panels that take
// their configuration by file share it: on a failure the fixed text, then
// the file, the server and what the server did, which also name the
// download's step.
#pragma once

#include "platform/core/WinTypes.h"

class CNX_DownloadableDeviceInterface;
struct FtpTransferRequest;

// TRUE when the file went; otherwise the message lpszError and the file
// below it, and the channel's failed step and reason, are given.
BOOL SendPanelFileByFtp(CNX_DownloadableDeviceInterface& channel, const FtpTransferRequest& request,
                        LPCTSTR lpszError);
