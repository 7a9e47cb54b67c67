/*
 * Fixes the menu background in place with a black fill at alpha 25, no font, unmodified.
 */
#include "AlbumMenuBackground.h"

AlbumMenuBackground::AlbumMenuBackground(QObject *owner) : StyledComponent(owner)
{
    setFillColor(Colors::Black);
    setFillAlpha(25);
    setGradientAlpha(25);
    setMovable(false);
    setResizable(false);
    setHasFont(false);
    setBounds(1, 1, 0, 0);
    setModified(false);
}
