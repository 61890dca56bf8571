#pragma once

// Reading a picture file that the program shows and prints (the logo of the
// report cover sheets and of the info window).

#include <QImage>
#include <QString>

namespace tv {

// The picture of the file, or a null image when the file is missing or cannot
// be read whole. Qt's readers hand back a picture of full size from a file cut
// short, its missing rows never filled, so the file's own structure is checked
// first: a BMP must hold all the pixel data its header declares (uncompressed
// rows with their padding, or a run-length stream that reaches its end), a PNG
// must run chunk by chunk to its end chunk and a JPEG to its end marker. Any
// other format cannot be told whole from cut and counts as no picture.
QImage BildLesen(const QString& datei);

} // namespace tv
