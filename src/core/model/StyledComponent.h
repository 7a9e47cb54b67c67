#pragma once

#include "CanvasObject.h"
#include "Color.h"
#include "FillStyle.h"

#include <QFont>
#include <QImage>

// A file of the published gallery's images folder: the working file it is copied from, its name
// there, and whether it is one of the albums' photos (whose absence a save reports).
struct PublishedImage
{
    QString source;
    QString name;
    bool photo = false;
};

// The style every gallery component shares and the player reproduces: a background (solid,
// gradient or picture, each with an opacity), a border, a mask flag and, for components that
// show text, a font.
class StyledComponent : public CanvasObject
{
    Q_OBJECT
public:
    explicit StyledComponent(QObject *owner = nullptr);
    ~StyledComponent() override;

    const FillStyle &fillStyle() const { return m_fill; }
    bool solidFill() const { return m_fill.solid; }
    bool gradientFill() const { return m_fill.gradient; }
    bool pictureFill() const { return m_fill.picture; }
    PackedColor fillColor() const { return m_fill.fillColor; }
    PackedColor gradientColor() const { return m_fill.gradientColor; }
    int fillAlpha() const { return m_fill.fillAlpha; }
    int gradientAngle() const { return m_fill.gradientAngle; }
    int gradientAlpha() const { return m_fill.gradientAlpha; }
    QString picturePath() const { return m_picturePath; }
    QString pictureName() const { return m_pictureName; }
    const QImage &previewPicture() const { return m_previewPicture; }
    bool showBorder() const { return m_fill.border; }
    bool borderSolid() const { return m_fill.borderSolid; }
    PackedColor borderColor() const { return m_fill.borderColor; }
    int fontAlpha() const { return m_fontAlpha; }
    int fontY() const { return m_fontY; }
    int fontX() const { return m_fontX; }
    bool bold() const { return m_bold; }
    QString fontText() const { return m_fontText; }
    bool italic() const { return m_italic; }
    QString fontFace() const { return m_fontFace; }
    PackedColor fontColor() const { return m_fontColor; }
    int fontSize() const { return m_fontSize; }
    const QFont &previewFont() const { return m_previewFont; }
    bool mask() const { return m_mask; }
    bool hasFont() const { return m_hasFont; }
    bool showThrough() const { return m_showThrough; }

    // Each setter below that changes its value marks the component and the gallery modified and
    // sends changed() once; the same value again does neither.
    void setFillStyle(const FillStyle &fill);
    virtual void setSolidFill(bool value);
    virtual void setGradientFill(bool value);
    virtual void setFillColor(PackedColor value);
    virtual void setGradientColor(PackedColor value);
    virtual void setFillAlpha(int value);
    virtual void setGradientAngle(int value);
    virtual void setGradientAlpha(int value);
    virtual void setPictureFill(bool value);
    virtual void setPictureFile(const QString &path);
    virtual void setPictureName(const QString &name);
    virtual void setBorderSolid(bool value);
    virtual void setShowBorder(bool value);
    virtual void setBorderColor(PackedColor value);
    virtual void setMask(bool value);
    // The component's pictures that a save copies into the published images folder.
    virtual QList<PublishedImage> publishedImages() const;
    // The component's files in the published images folder, for the upload list.
    virtual QStringList imageFileNames() const;
    // Fills the Layout panel with this component's values.
    virtual void showProperties();

    void setFontAlpha(int value);
    void setFontY(int value);
    void setFontX(int value);
    void setFontText(const QString &value);
    void setFontColor(PackedColor value);
    void setItalic(bool value);
    void setBold(bool value);
    void setFontFace(const QString &value);
    void setFontSize(int value);

    // What each kind of component fixes when it is made, not a setting of the design: untracked.
    void setHasFont(bool value) { m_hasFont = value; }
    void setShowThrough(bool value) { m_showThrough = value; }

    // The canvas point size for a player font size; 0 when the size has no mapping.
    static int previewPointSize(int playerSize);

    void moveFinished() override;

signals:
    // A panel should show this component's values.
    void propertiesRequested(StyledComponent *component);

private:
    FillStyle m_fill;
    QString m_picturePath;
    QString m_pictureName;
    QImage m_previewPicture;
    int m_fontAlpha = 100;
    int m_fontY = 0;
    int m_fontX = 0;
    bool m_bold = false;
    QString m_fontText;
    bool m_italic = false;
    QString m_fontFace;
    PackedColor m_fontColor = Colors::Black;
    int m_fontSize = 10;
    QFont m_previewFont;
    bool m_mask = true;
    bool m_hasFont = true;
    bool m_showThrough = false;
};
