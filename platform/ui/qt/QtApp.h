// The one QApplication of a program and the layer's look (style, palette,
// fonts), for the layer's own sources.
#pragma once

class QApplication;

namespace uiqt {

// Makes the QApplication when the program has none yet (tests, tools),
// with the layer's fixed look; registers the built-in window classes.
QApplication* EnsureUiApplication();
// Applies the fixed look to an application the program made itself.
void SetupApplication(QApplication* app);
// Before the QApplication exists: false (and a line on standard error) when
// there is no display and no platform was asked for.
bool ChoosePlatform();
// True once the program ends through exit() while its QApplication runs
// (Qt ends a program so when its display connection is lost): Qt's own
// statics may be gone by then, so windows let go of their widgets without
// calling Qt (the widgets go with the process).
bool EndingInsideLoop();

}  // namespace uiqt

// The same, for code outside the Qt side of the layer.
void EnsureUiApp();
