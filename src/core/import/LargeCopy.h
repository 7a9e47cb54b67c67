#pragma once

#include <QString>

// The copy of a photo at twice its published size, for full-screen views and sharp screens.
class LargeCopy
{
public:
    // The large copy's name beside a big image's: "harbour.jpg" has "harbour_2x.jpg".
    static QString nameFor(const QString &bigName);

    // Writes the large copy of the photo at source to target: twice bigImage's size where the
    // source has that many pixels, otherwise the source's own size, and never smaller than
    // bigImage. A source that is gone or unreadable gives a copy of bigImage, so the gallery
    // never asks for a file it does not have. Returns why the copy could not be written, or
    // the empty text.
    static QString make(const QString &source, const QString &bigImage, const QString &target);
};
