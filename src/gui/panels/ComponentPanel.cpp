/*
 * Edits the component selected in the bound gallery: its position and size, the photo display's
 * proportions, a button's picture or text mode, its fill, icons, border, text and font. bind()
 * wires the gallery's components and its edit history to the panel, and showFor() copies one
 * component's values into the controls. That copy runs under a guard on m_filling, during which
 * target() returns null, so the control signals it fires record no edits. Every control handler
 * first asks target() or targetButton() for a component, then sends the change through the
 * gallery's EditHistory with a step name, so each change can be undone. After a step is applied,
 * the panel refills itself from the component it shows.
 */
#include "ComponentPanel.h"

#include "ColorButton.h"
#include "EditHistory.h"
#include "PicturePicker.h"
#include "FillingGuard.h"
#include "GalleryButton.h"
#include "StyledComponent.h"
#include "ImageDisplay.h"
#include "ThumbnailStrip.h"
#include "GalleryDocument.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Marks the label with the "caption" property; alignCaptions() later looks for that property to
// give all such labels one shared width.
QLabel *makeCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty("caption", true);
    return label;
}

// A row inside a section: an optional caption, then the controls.
QHBoxLayout *addRow(QVBoxLayout *section, QLabel *caption, const QList<QWidget *> &controls)
{
    // A null caption is allowed, and the row then starts with the controls. The closing stretch
    // keeps the controls packed to the left instead of spread across the row.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    if (caption)
        row->addWidget(caption);
    for (QWidget *control : controls)
        row->addWidget(control);
    row->addStretch(1);
    section->addLayout(row);
    return row;
}

// No side margins and 2 pixels above and below, so the sections stack tightly and line up with the
// panel's edges.
QVBoxLayout *makeSection(QWidget *section)
{
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 2, 0, 2);
    return layout;
}
} // namespace

// The size combo's items. showFor() selects by the exact text of the component's size, so a size
// outside this list finds no item and the combo shows no selection.
const QStringList &ComponentPanel::fontSizeItems()
{
    static const QStringList items = {u"8"_s,  u"9"_s,  u"10"_s, u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"15"_s,
                                      u"16"_s, u"17"_s, u"18"_s, u"24"_s, u"36"_s, u"48"_s, u"72"_s};
    return items;
}

// Each item's index carries a meaning: 0 is plain, 1 bold, 2 italic and 3 both.
// connectTextSection() and showFor() convert between index and bold/italic using these positions,
// so reordering the list would break both.
const QStringList &ComponentPanel::fontStyleItems()
{
    // "Bold " carries its trailing blank as it always has.
    static const QStringList items = {u"Regular"_s, u"Bold "_s, u"Italic"_s, u"Bold and Italic"_s};
    return items;
}

// The installed families in the order QFontDatabase lists them, leaving out private families and
// any family that supports the Symbol writing system.
QStringList ComponentPanel::fontFaces()
{
    QStringList faces;
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        // Symbol fonts draw pictures instead of letters: no use for button captions.
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
            continue;
        faces.append(family);
    }
    return faces;
}

// The sections are built top to bottom before any signal is connected. alignCaptions() must run
// after every section exists, because it only measures the caption labels that are children at
// that moment. The Maximum vertical size policy keeps the panel from growing taller than its
// content.
ComponentPanel::ComponentPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"componentPanel"_s);
    m_iconPicker = new PicturePicker(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    m_header = new QLabel(u"Graphics"_s, this);
    QFont headerFont = m_header->font();
    headerFont.setBold(true);
    m_header->setFont(headerFont);
    layout->addWidget(m_header);
    layout->addWidget(createGeometrySection());

    m_keepProportions = new QCheckBox(u"Keep photo proportions"_s, this);
    m_keepProportions->setObjectName(u"keepProportions"_s);
    m_keepProportions->setToolTip(u"Off: each photo is stretched to fill the display"_s);
    layout->addWidget(m_keepProportions);
    layout->addWidget(createButtonSection());
    layout->addWidget(createIconSection());
    layout->addWidget(createBorderSection());
    layout->addWidget(createTextSection());
    alignCaptions();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    connectGeometrySection();
    connectButtonSection();
    // Has an effect only when the selection is an ImageDisplay; showFor() shows this box only for
    // displays.
    connect(m_keepProportions, &QCheckBox::toggled, this, [this](bool on) {
        if (auto *display = qobject_cast<ImageDisplay *>(target()))
            history()->assign(tr("Keep Photo Proportions"), display, &ImageDisplay::keepAspect,
                              &ImageDisplay::setKeepAspect, on);
    });
    connectIconSection();
    connectBorderSection();
    connectTextSection();
}

QWidget *ComponentPanel::createGeometrySection()
{
    m_geometrySection = new QWidget(this);
    QVBoxLayout *section = makeSection(m_geometrySection);
    // The position fields accept -10000 to 10000 and the size fields 0 to 10000, so a component
    // can be placed partly off the canvas but never given a negative size.
    auto makeField = [this](const QString &name, const QString &accessibleName, int minimum) {
        auto *box = new QSpinBox(m_geometrySection);
        box->setObjectName(name);
        box->setAccessibleName(accessibleName);
        box->setRange(minimum, 10000);
        // One value per Enter or focus change: each digit typed would move the component.
        box->setKeyboardTracking(false);
        return box;
    };
    m_x = makeField(u"geometryX"_s, u"Left"_s, -10000);
    m_y = makeField(u"geometryY"_s, u"Top"_s, -10000);
    m_w = makeField(u"geometryWidth"_s, u"Width"_s, 0);
    m_h = makeField(u"geometryHeight"_s, u"Height"_s, 0);
    // Making the caption the field's buddy lets its & mnemonic, such as Alt+X, move focus to that
    // field.
    auto label = [this](const QString &text, QSpinBox *field) {
        auto *caption = new QLabel(text, m_geometrySection);
        caption->setBuddy(field);
        return caption;
    };
    addRow(section, makeCaption(u"Position:"_s, m_geometrySection), {label(u"&X:"_s, m_x), m_x, label(u"&Y:"_s, m_y), m_y});
    addRow(section, makeCaption(u"Size:"_s, m_geometrySection), {label(u"&W:"_s, m_w), m_w, label(u"&H:"_s, m_h), m_h});
    return m_geometrySection;
}

QWidget *ComponentPanel::createButtonSection()
{
    m_buttonSection = new QWidget(this);
    QVBoxLayout *section = makeSection(m_buttonSection);
    m_pictures = new QRadioButton(u"Pictures:"_s, m_buttonSection);
    m_text = new QRadioButton(u"Text:"_s, m_buttonSection);
    auto *group = new QButtonGroup(m_buttonSection);
    group->addButton(m_pictures);
    group->addButton(m_text);
    addRow(section, makeCaption(u"Icons:"_s, m_buttonSection), {m_pictures, m_text});
    m_transparent = new QCheckBox(u"Transparent Background:"_s, m_buttonSection);
    addRow(section, nullptr, {m_transparent});
    m_backgroundColorLabel = makeCaption(u"Background Color:"_s, m_buttonSection);
    m_backgroundColor = new ColorButton(m_buttonSection);
    addRow(section, m_backgroundColorLabel, {m_backgroundColor});
    return m_buttonSection;
}

QWidget *ComponentPanel::createIconSection()
{
    m_iconSection = new QWidget(this);
    QVBoxLayout *section = makeSection(m_iconSection);
    m_onIconBrowse = new QPushButton(u"Browse"_s, m_iconSection);
    m_onIconRemove = new QPushButton(u"Remove Image"_s, m_iconSection);
    addRow(section, makeCaption(u"Icon Image On:"_s, m_iconSection), {m_onIconBrowse, m_onIconRemove});
    m_offIconBrowse = new QPushButton(u"Browse"_s, m_iconSection);
    m_offIconRemove = new QPushButton(u"Remove Image"_s, m_iconSection);
    addRow(section, makeCaption(u"Icon Image Off:"_s, m_iconSection), {m_offIconBrowse, m_offIconRemove});
    return m_iconSection;
}

QWidget *ComponentPanel::createBorderSection()
{
    m_borderSection = new QWidget(this);
    QVBoxLayout *section = makeSection(m_borderSection);
    m_showBorder = new QCheckBox(u"Show Border:"_s, m_borderSection);
    m_dashed = new QCheckBox(u"Dashed:"_s, m_borderSection);
    addRow(section, nullptr, {m_showBorder, m_dashed});
    m_borderColor = new ColorButton(m_borderSection);
    addRow(section, makeCaption(u"Border Color:"_s, m_borderSection), {m_borderColor});
    return m_borderSection;
}

QWidget *ComponentPanel::createTextSection()
{
    m_textSection = new QWidget(this);
    QVBoxLayout *section = makeSection(m_textSection);
    m_textOn = new QLineEdit(m_textSection);
    addRow(section, makeCaption(u"Text On:"_s, m_textSection), {m_textOn});
    m_textOff = new QLineEdit(m_textSection);
    addRow(section, makeCaption(u"Text Off:"_s, m_textSection), {m_textOff});
    m_fontFace = new QComboBox(m_textSection);
    m_fontFace->addItems(fontFaces());
    addRow(section, makeCaption(u"Font Face:"_s, m_textSection), {m_fontFace});
    m_fontColor = new ColorButton(m_textSection);
    m_fontSize = new QComboBox(m_textSection);
    m_fontSize->addItems(fontSizeItems());
    m_fontColor->setAccessibleName(u"Font Color"_s);
    m_fontSize->setAccessibleName(u"Font Size"_s);
    addRow(section, makeCaption(u"Size and Color:"_s, m_textSection), {m_fontColor, m_fontSize});
    m_fontStyle = new QComboBox(m_textSection);
    m_fontStyle->addItems(fontStyleItems());
    addRow(section, makeCaption(u"Font Style:"_s, m_textSection), {m_fontStyle});
    return m_textSection;
}

void ComponentPanel::alignCaptions()
{
    // The controls of every section start in one column, just right of the longest caption.
    const QList<QLabel *> captions = findChildren<QLabel *>();
    int captionWidth = 0;
    for (QLabel *caption : captions) {
        if (caption->property("caption").toBool())
            captionWidth = qMax(captionWidth, caption->sizeHint().width());
    }
    for (QLabel *caption : captions) {
        if (caption->property("caption").toBool())
            caption->setFixedWidth(captionWidth);
    }
}

void ComponentPanel::connectGeometrySection()
{
    // Each field replaces one side of the rectangle; the component's own size rules apply.
    const struct
    {
        QSpinBox *field;
        QRect (*place)(QRect, int);
        bool resizes;
    } fields[] = {
        {m_x, [](QRect r, int v) { return QRect(v, r.y(), r.width(), r.height()); }, false},
        {m_y, [](QRect r, int v) { return QRect(r.x(), v, r.width(), r.height()); }, false},
        {m_w, [](QRect r, int v) { return QRect(r.x(), r.y(), v, r.height()); }, true},
        {m_h, [](QRect r, int v) { return QRect(r.x(), r.y(), r.width(), v); }, true},
    };
    for (const auto &field : fields) {
        QSpinBox *box = field.field;
        const auto place = field.place;
        const QString text = field.resizes ? tr("Resize") : tr("Move");
        // history()->seriesOf(box) is passed with each bounds change, so the history can tie
        // successive values from this one field together.
        connect(box, &QSpinBox::valueChanged, this, [this, box, place, text](int value) {
            if (StyledComponent *component = target())
                history()->setBounds(component, place(component->bounds(), value), text, history()->seriesOf(box));
        });
    }
}

// Holding the guard stops the setValue calls below from being recorded as Move or Resize steps.
void ComponentPanel::showGeometry(const StyledComponent *component)
{
    const FillingGuard filling(m_filling);
    m_x->setValue(component->left());
    m_y->setValue(component->top());
    m_w->setValue(component->width());
    m_h->setValue(component->height());
    // The display's height follows its width, the strip's its thumbnails.
    const bool ownHeight = !qobject_cast<const ImageDisplay *>(component) && !qobject_cast<const ThumbnailStrip *>(component);
    m_h->setEnabled(ownHeight);
    m_h->setToolTip(ownHeight ? QString()
                    : qobject_cast<const ImageDisplay *>(component) ? u"Follows the width (4:3)"_s
                                                                    : u"Follows the thumbnail height"_s);
}

void ComponentPanel::connectButtonSection()
{
    // Only the Text radio button is connected. The two buttons share one exclusive group, so
    // choosing Pictures also toggles this one off and lands here with false. After recording the
    // step, the text or the icon section is shown to match.
    connect(m_text, &QRadioButton::toggled, this, [this](bool textMode) {
        GalleryButton *button = targetButton();
        if (!button)
            return;
        history()->assign(textMode ? tr("Text Button") : tr("Picture Button"), button, &GalleryButton::showText,
                          &GalleryButton::setShowText, textMode);
        showModeSections(textMode);
    });
    // A transparent background clears both solid and gradient fill; unchecking the box turns solid
    // fill back on. The background colour caption and button are disabled while the background is
    // transparent.
    connect(m_transparent, &QCheckBox::toggled, this, [this](bool transparent) {
        StyledComponent *component = target();
        if (!component)
            return;
        changeFill(tr("Transparent Background"), component, [component, transparent] {
            component->setSolidFill(!transparent);
            component->setGradientFill(false);
        });
        m_backgroundColorLabel->setEnabled(!transparent);
        m_backgroundColor->setEnabled(!transparent);
    });
    // Picking a colour also switches the fill to solid and turns gradient fill off, in the same
    // undoable step.
    connect(m_backgroundColor, &ColorButton::colorChanged, this, [this](PackedColor color) {
        StyledComponent *component = target();
        if (!component)
            return;
        changeFill(tr("Background Color"), component, [component, color] {
            component->setFillColor(color);
            component->setSolidFill(true);
            component->setGradientFill(false);
        });
    });
}

// history()->change() works on the component's whole fill style, through fillStyle and
// setFillStyle, around the edit function. This lets several fill setters run as a single undoable
// step.
void ComponentPanel::changeFill(const QString &text, StyledComponent *component, const std::function<void()> &edit)
{
    history()->change(text, component, &StyledComponent::fillStyle, &StyledComponent::setFillStyle, edit);
}

void ComponentPanel::connectIconSection()
{
    connect(m_onIconBrowse, &QPushButton::clicked, this, [this] { browseIcon(true); });
    connect(m_offIconBrowse, &QPushButton::clicked, this, [this] { browseIcon(false); });
    connect(m_onIconRemove, &QPushButton::clicked, this, [this] { removeIcon(true); });
    connect(m_offIconRemove, &QPushButton::clicked, this, [this] { removeIcon(false); });
}

void ComponentPanel::connectBorderSection()
{
    connect(m_showBorder, &QCheckBox::toggled, this, [this](bool on) {
        if (StyledComponent *component = target())
            history()->assign(tr("Show Border"), component, &StyledComponent::showBorder,
                              &StyledComponent::setShowBorder, on);
    });
    // The checkbox shows "dashed" while the component stores "solid", so the value is inverted
    // both here and in showFor().
    connect(m_dashed, &QCheckBox::toggled, this, [this](bool on) {
        if (StyledComponent *component = target())
            history()->assign(tr("Dashed Border"), component, &StyledComponent::borderSolid,
                              &StyledComponent::setBorderSolid, !on);
    });
    connect(m_borderColor, &ColorButton::colorChanged, this, [this](PackedColor color) {
        if (StyledComponent *component = target())
            history()->assign(tr("Border Color"), component, &StyledComponent::borderColor,
                              &StyledComponent::setBorderColor, color);
    });
}

void ComponentPanel::connectTextSection()
{
    // Typing in a text box is one step until another control is used.
    connect(m_textOn, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (GalleryButton *button = targetButton())
            history()->assign(tr("Text On"), button, &GalleryButton::text, &GalleryButton::setText, text,
                              history()->seriesOf(m_textOn));
    });
    connect(m_textOff, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (GalleryButton *button = targetButton())
            history()->assign(tr("Text Off"), button, &GalleryButton::toggleText, &GalleryButton::setToggleText, text,
                              history()->seriesOf(m_textOff));
    });
    // An empty face is ignored, so a combo that briefly has no current text does not clear the
    // component's font.
    connect(m_fontFace, &QComboBox::currentTextChanged, this, [this](const QString &face) {
        StyledComponent *component = target();
        if (component && !face.isEmpty())
            history()->assign(tr("Font Face"), component, &StyledComponent::fontFace, &StyledComponent::setFontFace, face);
    });
    connect(m_fontColor, &ColorButton::colorChanged, this, [this](PackedColor color) {
        if (StyledComponent *component = target())
            history()->assign(tr("Font Color"), component, &StyledComponent::fontColor,
                              &StyledComponent::setFontColor, color);
    });
    // The size stored is the number written in the chosen item, for example item 4 is "12" and
    // gives 12. An index of -1, meaning no selection, is ignored.
    connect(m_fontSize, &QComboBox::currentIndexChanged, this, [this](int index) {
        StyledComponent *component = target();
        if (component && index >= 0)
            history()->assign(tr("Font Size"), component, &StyledComponent::fontSize, &StyledComponent::setFontSize,
                              m_fontSize->itemText(index).toInt());
    });
    connect(m_fontStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        StyledComponent *component = target();
        if (!component || index < 0)
            return;
        using Style = std::pair<bool, bool>; // bold, italic
        auto style = [](const StyledComponent *c) { return Style(c->bold(), c->italic()); };
        auto setStyle = [](StyledComponent *c, const Style &value) {
            c->setBold(value.first);
            c->setItalic(value.second);
        };
        history()->assign(tr("Font Style"), component, style, setStyle, Style(index == 1 || index == 3, index == 2 || index == 3));
    });
}

// Removes every connection from the previous gallery's components and history to this panel, then
// forgets the shown component. Passing null only unbinds. Components present in the new gallery at
// this call are connected; any added later are not.
void ComponentPanel::bind(GalleryDocument *gallery)
{
    if (m_gallery) {
        for (StyledComponent *component : m_gallery->components())
            disconnect(component, nullptr, this, nullptr);
        disconnect(m_gallery->history(), nullptr, this, nullptr);
    }
    m_gallery = gallery;
    m_shown = nullptr;
    if (!gallery)
        return;
    for (StyledComponent *component : gallery->components()) {
        // A component's request for its properties fills the panel with that component's values.
        connect(component, &StyledComponent::propertiesRequested, this, &ComponentPanel::showFor);
        // The position and size fields follow drags, nudges and undo.
        connect(component, &CanvasObject::geometryChanged, this, [this, component] {
            if (component == m_shown)
                showGeometry(component);
        });
    }
    // After an undo, redo or other applied step, the controls are refilled from the shown
    // component so they match its current state.
    connect(gallery->history(), &EditHistory::stepApplied, this, [this] {
        if (m_shown)
            showFor(m_shown);
    });
}

EditHistory *ComponentPanel::history() const
{
    return m_gallery->history();
}

// Null while the panel is filling its own controls, when no gallery is bound, or when the
// selection is not a StyledComponent. Every handler checks this result before it calls history().
StyledComponent *ComponentPanel::target() const
{
    if (m_filling || !m_gallery)
        return nullptr;
    return qobject_cast<StyledComponent *>(m_gallery->selectedObject());
}

GalleryButton *ComponentPanel::targetButton() const
{
    return qobject_cast<GalleryButton *>(target());
}

void ComponentPanel::showModeSections(bool textMode)
{
    m_textSection->setVisible(textMode);
    m_iconSection->setVisible(!textMode);
}

// Any placeholder item inserted earlier is removed first, so at most one face that is not
// installed appears in the list. The match ignores case. For example, a face "Foo" that is not
// installed is inserted at index 0 and selected, and the next call takes it out again. An empty
// face finds nothing and leaves no current item.
void ComponentPanel::selectFontFace(const QString &face)
{
    if (m_missingFaceItem >= 0) {
        m_fontFace->removeItem(m_missingFaceItem);
        m_missingFaceItem = -1;
    }
    int index = m_fontFace->findText(face, Qt::MatchFixedString);
    if (index < 0 && !face.isEmpty()) {
        // A face that is not installed here is still the component's face: show it as it is.
        m_fontFace->insertItem(0, face);
        m_missingFaceItem = 0;
        index = 0;
    }
    m_fontFace->setCurrentIndex(index);
}

// A null component is ignored and leaves the panel as it was. Everything below runs under the
// filling guard, so none of the control changes become edits.
void ComponentPanel::showFor(StyledComponent *component)
{
    if (!component)
        return;
    const FillingGuard filling(m_filling);
    m_shown = component;
    showGeometry(component);

    m_showBorder->setChecked(component->showBorder());
    m_dashed->setChecked(!component->borderSolid());
    m_borderColor->setColor(component->borderColor());

    auto *button = qobject_cast<GalleryButton *>(component);
    auto *display = qobject_cast<ImageDisplay *>(component);
    m_keepProportions->setVisible(display != nullptr);
    if (display)
        m_keepProportions->setChecked(display->keepAspect());
    // Components without a font hide the text section. For a button, the text section is shown
    // only in text mode; other components with a font always show it.
    if (component->hasFont()) {
        selectFontFace(component->fontFace());
        m_fontColor->setColor(component->fontColor());
        m_fontSize->setCurrentIndex(m_fontSize->findText(QString::number(component->fontSize())));
        const bool bold = component->bold();
        const bool italic = component->italic();
        // The reverse of the style mapping in connectTextSection(): for example, italic alone
        // gives index 2.
        m_fontStyle->setCurrentIndex(bold && italic ? 3 : italic ? 2 : bold ? 1 : 0);
        m_textSection->setVisible(!button || button->showText());
    } else {
        m_textSection->setVisible(false);
    }

    // Components that are not buttons hide the button and icon sections. The header is renamed
    // only for a photo display or a thumbnail strip; any other component keeps the header text it
    // already had.
    if (!button) {
        m_buttonSection->setVisible(false);
        m_iconSection->setVisible(false);
        if (qobject_cast<ImageDisplay *>(component))
            m_header->setText(u"Photo Preview"_s);
        else if (qobject_cast<ThumbnailStrip *>(component))
            m_header->setText(u"Thumbnail Strip"_s);
        return;
    }

    m_buttonSection->setVisible(true);
    m_text->setChecked(button->showText());
    m_pictures->setChecked(!button->showText());
    showModeSections(button->showText());
    m_textOn->setText(button->text());
    m_textOff->setText(button->toggleText());
    // The button counts as transparent when it has no solid fill, and the colour controls are
    // enabled only when it does.
    m_transparent->setChecked(!button->solidFill());
    m_backgroundColorLabel->setEnabled(button->solidFill());
    m_backgroundColor->setEnabled(button->solidFill());
    m_backgroundColor->setColor(button->fillColor());
    m_header->setText(u"Icons"_s);
}

void ComponentPanel::browseIcon(bool onIcon)
{
    GalleryButton *button = targetButton();
    if (!button)
        return;
    // Nothing changes if the user closes the picker without choosing a file.
    const PicturePicker::Result picked = m_iconPicker->choose(this);
    if (!picked.chosen)
        return;
    setIcon(button, onIcon, picked.file);
}

// An empty file name clears that icon, which is how removeIcon() works.
void ComponentPanel::setIcon(GalleryButton *button, bool onIcon, const QString &file)
{
    // Undo gives the button back the working copy it had.
    if (onIcon)
        history()->assign(tr("Icon Image On"), button, &GalleryButton::onIconPath, &GalleryButton::setOnIcon, file);
    else
        history()->assign(tr("Icon Image Off"), button, &GalleryButton::offIconPath, &GalleryButton::setOffIcon, file);
}

void ComponentPanel::removeIcon(bool onIcon)
{
    if (GalleryButton *button = targetButton())
        setIcon(button, onIcon, QString());
}

GalleryDocument *ComponentPanel::gallery() const
{
    return m_gallery.data();
}
