#pragma once

#include "Color.h"

// The background and border that every styled part of a gallery shares: the gallery itself,
// each component (the strip's header among them) and the album menu's tiles. Solid, gradient
// and picture fills exclude each other: switching one on switches the others off. The picture
// itself (its file and name) belongs to the owner; this only says whether it is shown.
struct FillStyle
{
    bool solid = true;
    bool gradient = false;
    bool picture = false;
    PackedColor fillColor = Colors::White;
    int fillAlpha = 100;
    PackedColor gradientColor = Colors::Gray;
    int gradientAlpha = 70;
    int gradientAngle = 70;
    bool border = false;
    bool borderSolid = false;
    PackedColor borderColor = Colors::Black;

    bool operator==(const FillStyle &) const = default;

    // Each returns false when the fill was that way already.
    bool setSolid(bool on);
    bool setGradient(bool on);
    bool setPicture(bool on);
};
