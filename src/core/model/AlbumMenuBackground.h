#pragma once

#include "StyledComponent.h"

// The background of the album menu: of its style only the fill and border count.
class AlbumMenuBackground : public StyledComponent
{
    Q_OBJECT
public:
    explicit AlbumMenuBackground(QObject *owner = nullptr);
};
