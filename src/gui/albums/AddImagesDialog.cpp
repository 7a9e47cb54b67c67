/*
 * Runs the "Add Images" chooser: two buttons decide between single photos and a whole folder,
 * while a size list and an order list set how those photos are added. The constructor builds both
 * groups, restores the saved entries and place from the settings store, and applies the restored
 * size entry to m_resize without a warning. Only then does it connect the lists, so restoring
 * writes nothing back. After that, every change of either list is saved at once, and done() saves
 * everything again while the dialog is on screen. execute() either uses a test answer set by
 * setNextAnswer() or shows the dialog modally, and reports the result through m_chosen and
 * m_individualFiles.
 */
#include "AddImagesDialog.h"

#include "ImageResizeSettings.h"
#include "MessageBox.h"
#include "SettingsStore.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// One answer shared by every instance; execute() takes it and clears it, so it serves a single
// call only.
std::optional<AddImagesDialog::Choice> AddImagesDialog::s_nextAnswer;

AddImagesDialog::AddImagesDialog(QWidget *parent, SettingsStore *store) : QDialog(parent), m_store(store)
{
    // Without a store from the caller the dialog owns one: m_ownStore keeps it alive as long as
    // the dialog, and m_store points into it, so the rest of the code uses m_store alone.
    if (!m_store) {
        m_ownStore = std::make_unique<SettingsStore>();
        m_store = m_ownStore.get();
    }
    setObjectName(u"AddImagesDialog"_s);
    setWindowTitle(u"Add Images"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createChoiceGroup());
    layout->addWidget(createResizeGroup());
    // The designed size, or what larger fonts need so that no text is cut.
    setFixedSize(QSize(303, heightForWidth(303)).expandedTo(QSize(303, 245)).expandedTo(minimumSizeHint()));

    // Both buttons end in pick(); true means individual files, false a folder.
    connect(m_addImagesButton, &QPushButton::clicked, this, [this] { pick(true); });
    connect(m_addFolderButton, &QPushButton::clicked, this, [this] { pick(false); });

    // Restoring comes before the list connections below, so setting the saved indices neither
    // writes the settings back nor runs applyEntry() twice.
    restoreSettings();
    // The entry in effect at start applies without the warning: the dialog is not on screen.
    applyEntry(resizeEntry());
    // From here on an entry picked in the list takes effect at once, with the NO RESIZE warning
    // when shown, and is saved immediately rather than only on close.
    connect(m_resizeList, &QComboBox::currentTextChanged, this, [this](const QString &entry) {
        applyEntry(entry);
        storeSettings();
    });
    connect(m_orderList, &QComboBox::currentIndexChanged, this, [this] { storeSettings(); });
}

QWidget *AddImagesDialog::createChoiceGroup()
{
    auto *addGroup = new QGroupBox(u"Add Images"_s, this);
    auto *addLayout = new QVBoxLayout(addGroup);
    auto *question = new QLabel(u"Do you want to add individual images or a whole folder?"_s, addGroup);
    question->setWordWrap(true);
    addLayout->addWidget(question);
    auto *buttons = new QHBoxLayout;
    m_addImagesButton = new QPushButton(u"Add Images"_s, addGroup);
    // Add Images is the default button, so Enter picks individual files; Add a Folder is not
    // auto-default, so focusing it does not move the default to it.
    m_addImagesButton->setDefault(true);
    m_addImagesButton->setAutoDefault(true);
    m_addFolderButton = new QPushButton(u"Add a Folder"_s, addGroup);
    m_addFolderButton->setAutoDefault(false);
    buttons->addWidget(m_addImagesButton);
    buttons->addWidget(m_addFolderButton);
    addLayout->addLayout(buttons);
    return addGroup;
}

QWidget *AddImagesDialog::createResizeGroup()
{
    auto *resizeGroup = new QGroupBox(u"Resize Options"_s, this);
    auto *resizeLayout = new QVBoxLayout(resizeGroup);
    auto *note = new QLabel(u"Large photos are scaled down so that your gallery uploads and loads faster."_s, resizeGroup);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    resizeLayout->addWidget(note);
    auto *sizeLabel = new QLabel(u"What size do you want them to be resized to?"_s, resizeGroup);
    sizeLabel->setWordWrap(true);
    resizeLayout->addWidget(sizeLabel);
    m_resizeList = new QComboBox(resizeGroup);
    m_resizeList->setEditable(false);
    // The entries come from ImageResizeSettings. restoreSettings() and setResizeEntry() look them
    // up by their text, so a saved text that is no longer among them falls back to the default
    // entry.
    m_resizeList->addItems(ImageResizeSettings::chooserEntries());
    sizeLabel->setBuddy(m_resizeList);
    resizeLayout->addWidget(m_resizeList);
    // Beside its list, where screen readers look for the label of a list.
    auto *orderLabel = new QLabel(u"Add them:"_s, resizeGroup);
    m_orderList = new QComboBox(resizeGroup);
    m_orderList->setObjectName(u"orderList"_s);
    // Index 0 is by name and index 1 by date taken; orderByCaptureTime(), restoreSettings() and
    // storeSettings() all depend on this order.
    m_orderList->addItems({u"By name"_s, u"By date taken"_s});
    m_orderList->setToolTip(u"The order in which the photos are added: by file name, or by the date they were taken."_s);
    orderLabel->setBuddy(m_orderList);
    auto *row = new QHBoxLayout;
    row->addWidget(orderLabel);
    row->addWidget(m_orderList, 1);
    resizeLayout->addLayout(row);
    return resizeGroup;
}

AddImagesDialog::~AddImagesDialog() = default;

QString AddImagesDialog::settingsKey()
{
    // Every value the dialog saves lives under this one section of the settings store.
    return SettingsStore::AddImagesKey;
}

void AddImagesDialog::setNextAnswer(Choice choice)
{
    s_nextAnswer = choice;
}

void AddImagesDialog::restoreSettings()
{
    const QString key = settingsKey();
    const QString saved = m_store->readString(key, u"ResizeEntry"_s);
    // An empty or unknown saved text falls back to the default entry; if that entry were missing
    // too, findText gives -1 and the list shows no entry.
    int index = m_resizeList->findText(saved);
    if (saved.isEmpty() || index < 0)
        index = m_resizeList->findText(ImageResizeSettings::defaultEntry());
    m_resizeList->setCurrentIndex(index);
    // Only the stored text "date" selects capture-time order; anything else, including nothing
    // stored, means by name.
    m_orderList->setCurrentIndex(m_store->readString(key, u"Order"_s) == u"date"_s ? 1 : 0);
    // The place is restored only when both coordinates were stored; m_restoredPlace then stops
    // execute() from centring the dialog over its window.
    if (m_store->valueExists(key, u"Left"_s) && m_store->valueExists(key, u"Top"_s)) {
        move(m_store->readInt(key, u"Left"_s, 0), m_store->readInt(key, u"Top"_s, 0));
        m_restoredPlace = true;
    }
}

void AddImagesDialog::storeSettings()
{
    const QString key = settingsKey();
    // Everything is written together and flushed with sync(), so another dialog built on the same
    // store reads the latest values.
    m_store->writeString(key, u"ResizeEntry"_s, resizeEntry());
    m_store->writeString(key, u"Order"_s, orderByCaptureTime() ? u"date"_s : u"name"_s);
    m_store->writeInt(key, u"Left"_s, pos().x());
    m_store->writeInt(key, u"Top"_s, pos().y());
    m_store->writeInt(key, u"Width"_s, width());
    m_store->writeInt(key, u"Height"_s, height());
    m_store->sync();
}

bool AddImagesDialog::orderByCaptureTime() const
{
    // Index 1 is "By date taken", in the order createResizeGroup() fills the list.
    return m_orderList->currentIndex() == 1;
}

QString AddImagesDialog::resizeEntry() const
{
    return m_resizeList->currentText();
}

void AddImagesDialog::setResizeEntry(const QString &entry)
{
    // An entry missing from the list is ignored and the current one stays. A matching entry
    // changes the index, which fires currentTextChanged and so runs applyEntry() and
    // storeSettings(), as a pick by the user would.
    const int index = m_resizeList->findText(entry);
    if (index >= 0)
        m_resizeList->setCurrentIndex(index);
}

void AddImagesDialog::applyEntry(const QString &entry)
{
    // m_resize takes the bounds for the entry. The warning shows only when the entry turns
    // resizing off and the dialog is visible, so the constructor's call and calls made while
    // hidden stay silent.
    const auto effect = m_resize.applyEntry(entry);
    if (effect == ImageResizeSettings::EntryEffect::NoResize && isVisible()) {
        // The dialog is brought to the front and activated first, so the warning opens over it.
        raise();
        activateWindow();
        MessageBox::warning(this, u"WARNING!"_s, u"This may greatly increase the time it takes to load your photos!"_s);
    }
}

bool AddImagesDialog::execute(QWidget *over)
{
    // Reset so that an earlier run's answer does not carry into this one.
    m_chosen = false;
    // Test path: the stored answer is used once. None returns false, as a run with no button
    // picked would; Images and Folder pick without showing anything.
    if (s_nextAnswer) {
        const Choice answer = *s_nextAnswer;
        s_nextAnswer.reset();
        if (answer != Choice::None)
            pick(answer == Choice::Images);
        return m_chosen;
    }
    // Centres on the given window only when no saved place was restored. For example, a 303x245
    // dialog over a window whose frame centre is (600, 400) moves to (449, 278).
    if (over && !m_restoredPlace) {
        const QRect area = over->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // The result code of exec() is not used: whether a button was picked is what m_chosen says.
    exec();
    return m_chosen;
}

void AddImagesDialog::showEvent(QShowEvent *event)
{
    // Every showing starts unchosen, with the focus on Add Images, so Enter picks single photos.
    m_chosen = false;
    m_addImagesButton->setFocus();
    QDialog::showEvent(event);
}

void AddImagesDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc stands for "Add a Folder", as that button is the dialog's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape is not passed on to QDialog, which would reject; it counts as picking the folder
        // and accepts.
        pick(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

void AddImagesDialog::pick(bool individualFiles)
{
    // Recorded before accept(), so the answer is ready when exec() returns; while hidden (the test
    // path) only the flags change.
    m_chosen = true;
    m_individualFiles = individualFiles;
    if (isVisible())
        accept();
}

void AddImagesDialog::done(int result)
{
    // Settings are saved only when a shown dialog closes. Accept, reject and closing by the window
    // frame all pass through done(), so each of them saves.
    if (isVisible())
        storeSettings();
    QDialog::done(result);
}
