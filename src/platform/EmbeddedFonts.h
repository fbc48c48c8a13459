#pragma once

#include <QString>

// The packaged face (Liberation Sans, metric-compatible with Arial), so that the client draws
// the same on every machine whatever fonts it has. The looks name it "Arial" and, on buttons,
// "ArialButton"; both names lead to the packaged face.
namespace EmbeddedFonts {
// Registers the packaged faces with the font database on the first call (a QGuiApplication
// must exist) and gives the family to build fonts on.
QString family();
}
