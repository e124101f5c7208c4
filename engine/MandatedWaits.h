// The waits that the devices' protocols and the file-transfer dialog set and
// that ran out: a command channel's reply windows and time-outs, each from
// the last answer that moved it (or its start) to its deadline, and the file
// transfer's pause before its dialog closes. A timing of a poll, a download
// or a discovery sets its real time against their sum: the floor that no
// faster program goes below. Program milliseconds, for the program's life.
#pragma once

void AddMandatedWait(long programMs);
long GetMandatedWaitTotal();
