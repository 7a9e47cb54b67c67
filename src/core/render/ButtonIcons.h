#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The pictures a gallery button shows when the user has not chosen an icon of its own: the
// player's own signs, in the button's font colour, so the canvas shows what visitors will see.
// They have transparent backgrounds, so the button's background shows around them.
class ButtonIcons
{
public:
    static QImage play(const QColor &color);   // 24 x 24
    static QImage pause(const QColor &color);  // 24 x 24
    static QImage sound(const QColor &color);  // 19 x 22
    static QImage albums(const QColor &color); // 24 x 21

    // The built-in icon for a button action, as the player first shows it (pause while a
    // slideshow that starts playing runs); a null picture for any other action.
    static QImage forAction(const QString &action, const QColor &color, bool playing = false);
};
