// A plain debug trace to stderr, off unless the environment variable
// VT_TRACE asks for it: "1", "all" or "*" turns every channel on, otherwise
// it lists channel names separated by commas or blanks ("engine,comms").
// AfxTrace writes to the channel "trace". Every line leaves in one write so
// that lines of several processes on one terminal do not interleave.
// Nothing secret is ever traced (no passwords, no credentials).
#pragma once

#include <cstdarg>

// TRUE when the channel (nullptr: "trace") is on.
bool IsTraceEnabled(const char* channel = nullptr);

// printf-style trace on the "trace" channel; the text supplies its own
// line ends, as TRACE did.
void AfxTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void AfxTraceV(const char* format, va_list args);

// printf-style trace on a named channel.
void TraceChannel(const char* channel, const char* format, ...) __attribute__((format(printf, 2, 3)));

// One line on a channel, prefixed with the program and process; a line end
// is added.
void LogLine(const char* channel, const char* text);

// Re-reads VT_TRACE (tests change it at run time).
void ReloadTraceSettings();

// Where trace text goes instead of stderr (nullptr: back to stderr).
using TraceSink = void (*)(const char* text);
void SetTraceSink(TraceSink sink);

#define TRACE(...) AfxTrace(__VA_ARGS__)
#define TRACE0(sz) AfxTrace("%s", sz)
#define TRACE1(sz, p1) AfxTrace(sz, p1)
#define TRACE2(sz, p1, p2) AfxTrace(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) AfxTrace(sz, p1, p2, p3)
