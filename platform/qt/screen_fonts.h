// The fonts of the screen and the dialogs: Tahoma from Debian's fonts-wine
// files where they are installed, else the system's sans font.
#pragma once

#include <QFont>

#include "ui/window_system.h"

// Starts reading the system's font configuration on a worker thread, so
// that the fonts are ready sooner; may run before the application object.
void PreloadScreenFonts();
// Registers the Tahoma files with Qt once, before Qt's first text (a font
// added later would make Qt lay out every widget anew); false when they are
// missing.
bool LoadScreenFonts();
// The font the program asks for, or the system's sans font where the face
// is missing, with the em of a Windows font of that cell height (pixels; 0
// leaves the size alone).
QFont ResolveFont(const char* face, int cellHeight);
// The font of a text drawn on the screen, at a scale of display pixels per
// screen pixel: the same face, its pixel size scaled, bold from BoldWeight.
QFont ScreenFont(const TFontStyle& font, double scale);

// The font narrowed (stretched below 100) just enough that the line up to
// its last visible character is at most the width (pixels); the font itself
// where it fits.
QFont FittedFont(const QFont& font, const QString& line, int width);

// How far below a line's cell top the font's baseline lies, as a Windows
// font of the same em places it (its Windows ascent); Qt's ascent where the
// font has no such table.
int CellAscent(const QFont& font);

constexpr int DefaultFontHeight = 13;  // the device's default font
constexpr int BoldWeight = 600;
