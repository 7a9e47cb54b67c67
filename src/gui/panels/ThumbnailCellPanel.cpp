/*
 * Edits the thumbnail cell settings of a gallery's thumbnail strip: cell width and height, whether
 * a border shows and whether it is dashed, the border colour and the highlight colour. bind
 * attaches the panel to a gallery and connects the strip's propertiesRequested signal and the
 * history's stepApplied signal to showFor, which copies the strip's values into the controls. Each
 * control change goes through target(), which returns the selected strip unless the panel is
 * filling itself, and is recorded as an EditHistory assign step. m_filling is the shared state
 * that keeps showFor's own control updates from being written back as edits.
 */
#include "ThumbnailCellPanel.h"

#include "ColorButton.h"
#include "EditHistory.h"
#include "FillingGuard.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Appends one horizontal row holding an optional caption label, then the controls, then a stretch
// that keeps them left-aligned. An empty caption adds no label, so that row is not listed in
// captions and is not widened later.
void addRow(QVBoxLayout *layout, QWidget *parent, const QString &caption, const QList<QWidget *> &controls,
            QList<QLabel *> &captions)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, parent);
        captions.append(label);
        row->addWidget(label);
    }
    for (QWidget *control : controls)
        row->addWidget(control);
    row->addStretch(1);
    layout->addLayout(row);
}
} // namespace

ThumbnailCellPanel::ThumbnailCellPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"thumbnailCellPanel"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *header = new QLabel(u"Thumbnail Images"_s, this);
    QFont headerFont = header->font();
    headerFont.setBold(true);
    header->setFont(headerFont);
    layout->addWidget(header);

    // Both sizes accept 0 to 1000, and the spin boxes clamp any value outside that range.
    m_width = new QSpinBox(this);
    m_width->setRange(0, 1000);
    m_height = new QSpinBox(this);
    m_height->setRange(0, 1000);
    m_showBorder = new QCheckBox(u"Show Border:"_s, this);
    m_dashed = new QCheckBox(u"Dashed:"_s, this);
    m_borderColor = new ColorButton(this);
    m_highlightColor = new ColorButton(this);
    QList<QLabel *> captions;
    addRow(layout, this, u"Width:"_s, {m_width}, captions);
    addRow(layout, this, u"Height:"_s, {m_height}, captions);
    addRow(layout, this, QString(), {m_showBorder, m_dashed}, captions);
    addRow(layout, this, u"Border Color:"_s, {m_borderColor}, captions);
    addRow(layout, this, u"Highlight Color:"_s, {m_highlightColor}, captions);
    // Captions as wide as those of the component panel above, so both panels line up.
    int captionWidth = QLabel(u"Background Color:"_s).sizeHint().width();
    // The shared width is the widest of the reference caption and each caption here. If every
    // caption here is narrower, all of them take the reference width.
    for (QLabel *caption : std::as_const(captions))
        captionWidth = qMax(captionWidth, caption->sizeHint().width());
    for (QLabel *caption : std::as_const(captions))
        caption->setFixedWidth(captionWidth);
    // Vertically the panel takes at most its size hint, so extra height goes to the other widgets
    // in the layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connectControls();
}

void ThumbnailCellPanel::connectControls()
{
    // The picture box inside each cell follows the cell's size.
    auto setWidth = [](ThumbnailStrip *strip, int value) {
        strip->setThumbWidth(value);
        strip->recomputePictureBox();
    };
    auto setHeight = [](ThumbnailStrip *strip, int value) {
        strip->setThumbHeight(value);
        strip->recomputePictureBox();
    };
    // Width and height edits also pass the series that seriesOf returns for their spin box, which
    // the border and colour edits do not. The setter passed is the lambda above rather than the
    // plain size setter.
    connect(m_width, &QSpinBox::valueChanged, this, [this, setWidth](int value) {
        if (ThumbnailStrip *strip = target())
            history()->assign(tr("Thumbnail Width"), strip, &ThumbnailStrip::thumbWidth, setWidth, value,
                              history()->seriesOf(m_width));
    });
    connect(m_height, &QSpinBox::valueChanged, this, [this, setHeight](int value) {
        if (ThumbnailStrip *strip = target())
            history()->assign(tr("Thumbnail Height"), strip, &ThumbnailStrip::thumbHeight, setHeight, value,
                              history()->seriesOf(m_height));
    });
    connect(m_showBorder, &QCheckBox::toggled, this, [this](bool on) {
        if (ThumbnailStrip *strip = target())
            history()->assign(tr("Thumbnail Border"), strip, &ThumbnailStrip::thumbBorder,
                              &ThumbnailStrip::setThumbBorder, on);
    });
    // The box shows "dashed" while the strip stores "solid", so the checked state is inverted
    // here, just as showFor inverts it when reading.
    connect(m_dashed, &QCheckBox::toggled, this, [this](bool on) {
        if (ThumbnailStrip *strip = target())
            history()->assign(tr("Dashed Thumbnail Border"), strip, &ThumbnailStrip::thumbBorderSolid,
                              &ThumbnailStrip::setThumbBorderSolid, !on);
    });
    connect(m_borderColor, &ColorButton::colorChanged, this, [this](PackedColor color) {
        if (ThumbnailStrip *strip = target())
            history()->assign(tr("Thumbnail Border Color"), strip, &ThumbnailStrip::thumbBorderColor,
                              &ThumbnailStrip::setThumbBorderColor, color);
    });
    connect(m_highlightColor, &ColorButton::colorChanged, this, [this](PackedColor color) {
        if (ThumbnailStrip *strip = target())
            history()->assign(tr("Highlight Color"), strip, &ThumbnailStrip::thumbHighlightColor,
                              &ThumbnailStrip::setThumbHighlightColor, color);
    });
}

// Needs a bound gallery. It is reached only from the control handlers after target() has returned
// a strip, and that requires m_gallery.
EditHistory *ThumbnailCellPanel::history() const
{
    return m_gallery->history();
}

// Drops this panel's connections to the previous gallery's strip and history before rebinding, so
// an old gallery no longer refreshes the panel. With no gallery, or a gallery with no strip,
// nothing new is connected.
void ThumbnailCellPanel::bind(GalleryDocument *gallery)
{
    if (m_gallery && m_gallery->thumbnailStrip())
        disconnect(m_gallery->thumbnailStrip(), nullptr, this, nullptr);
    if (m_gallery)
        disconnect(m_gallery->history(), nullptr, this, nullptr);
    m_gallery = gallery;
    if (gallery && gallery->thumbnailStrip()) {
        connect(gallery->thumbnailStrip(), &StyledComponent::propertiesRequested, this,
                &ThumbnailCellPanel::showFor);
        ThumbnailStrip *strip = gallery->thumbnailStrip();
        // Every applied history step refreshes the panel from the strip captured here, so the
        // controls follow changes that did not start in this panel.
        connect(gallery->history(), &EditHistory::stepApplied, this, [this, strip] { showFor(strip); });
    }
}

ThumbnailStrip *ThumbnailCellPanel::target() const
{
    // Returns null while the panel fills its controls, so the valueChanged and toggled signals
    // emitted by showFor's setters record no edits. It is also null when the selection is not a
    // strip.
    if (m_filling || !m_gallery)
        return nullptr;
    return qobject_cast<ThumbnailStrip *>(m_gallery->selectedObject());
}

void ThumbnailCellPanel::showFor(StyledComponent *component)
{
    auto *strip = qobject_cast<ThumbnailStrip *>(component);
    if (!strip)
        return;
    // The guard keeps m_filling raised for the rest of this scope, covering every setter below.
    const FillingGuard filling(m_filling);
    m_showBorder->setChecked(strip->thumbBorder());
    m_dashed->setChecked(!strip->thumbBorderSolid());
    m_width->setValue(strip->thumbWidth());
    m_height->setValue(strip->thumbHeight());
    m_borderColor->setColor(strip->thumbBorderColor());
    m_highlightColor->setColor(strip->thumbHighlightColor());
}

GalleryDocument *ThumbnailCellPanel::gallery() const
{
    return m_gallery.data();
}
