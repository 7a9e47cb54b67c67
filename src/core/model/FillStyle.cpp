/*
 * Switches one of three exclusive fills: turning one on clears the other two, and turning one off
 * can leave all three off.
 */
#include "FillStyle.h"

bool FillStyle::setSolid(bool on)
{
    if (solid == on)
        return false;
    solid = on;
    if (on)
        gradient = picture = false;
    return true;
}

bool FillStyle::setGradient(bool on)
{
    if (gradient == on)
        return false;
    gradient = on;
    if (on)
        solid = picture = false;
    return true;
}

bool FillStyle::setPicture(bool on)
{
    if (picture == on)
        return false;
    picture = on;
    if (on)
        solid = gradient = false;
    return true;
}
