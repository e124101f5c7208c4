// The waits that the devices' protocols and the file-transfer dialog set and
// that ran out: a command channel's reply windows and time-outs, each from
// the last answer that moved it (or its start) to its deadline, the file
// transfer's pause before its dialog closes, and the third of the response
// time that every router command line is followed by (SendRouterCommand).
// The engine library keeps the tally, so that each process has one and the
// pause is counted where it is taken. A timing of a poll, a download
// or a discovery sets its real time against their sum: the floor that no
// faster program goes below. Program milliseconds, for the program's life.
#pragma once

void AddMandatedWait(long programMs);
long GetMandatedWaitTotal();
