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

}  // namespace uiqt

// The same, for code outside the Qt side of the layer.
void EnsureUiApp();
