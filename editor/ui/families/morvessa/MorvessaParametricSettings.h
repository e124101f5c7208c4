// The live parametric settings of one Morvessa frame, as the router
// window's "&Parametric Settings..." command runs them: a Morvessa command
// channel of the frame for the run, the sheet with the caption
// "Parametric Settings - <name> (<frame ID>)", and the result status the
// caller turns into the frame's poll status.
#pragma once

#include <functional>

class CNX_MorvessaRouter;
class CWnd;

// The result when the frame needs a download (the poll status it gets).
constexpr int kMorvessaNeedsDownload = 4;
// What a download needs to be told after the sheet.
extern const char* const kMorvessaReclockerDownloadText;

// Whether the frame offers the settings: a matrix with a switching module
// option (1, 4, 8, 10, 11, 13 or 14).
bool HasMorvessaParametricSettings(const CNX_MorvessaRouter& frame);

// Runs the sheet modally on the frame and returns the result status: 4 the
// frame needs a download (its reclocker settings changed and its hardware
// file was not updated), -1 nothing to report (also when the frame offers
// no settings: then no sheet opens). markModified is called when the frame
// model changed (the reclocker settings and factory defaults it keeps).
int RunMorvessaParametricSettings(CNX_MorvessaRouter& frame, CWnd* pParent, const std::function<void()>& markModified);
