/*
 * Shows what a saved gallery needs on a web server: the list of files to upload, the local folder
 * that holds them, and the HTML snippet to embed, with buttons to copy the snippet or start an
 * upload. showFor gets the snippet inside CommandBoundary::run, which may save the gallery through
 * the file chooser, and then runs the dialog modally. showEvent then calls fillLists to collect
 * the upload files. m_preparing and m_filling mark these two phases, so a save that asks for this
 * dialog again only refreshes the lists. m_gallery is a QPointer and is checked again after the
 * run.
 */
#include "FilesToUploadDialog.h"
#include "AccessibleNames.h"
#include "GalleryFolderWriter.h"

#include "CommandBoundary.h"
#include "MySitesDialog.h"
#include "MessageBox.h"
#include "Utils.h"
#include "GalleryDocument.h"

#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FilesToUploadDialog::FilesToUploadDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"Files to Upload"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createHeader());
    layout->addWidget(createRequiredFiles(), 1);
    layout->addWidget(createEmbedCode(), 1);
    layout->addLayout(createButtons());
    resize(520, 520);

    connect(m_uploadNowButton, &QPushButton::clicked, this, &FilesToUploadDialog::uploadNow);
    connect(m_copyButton, &QPushButton::clicked, this, &FilesToUploadDialog::copyCodeToClipboard);
    AccessibleNames::applyTo(this);
}

QWidget *FilesToUploadDialog::createHeader()
{
    auto *header = new QWidget;
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, Qt::white);
    header->setPalette(pal);
    auto *icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    auto *title = new QLabel(u"Files to Upload"_s);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(icon);
    headerLayout->addWidget(title, 1);
    return header;
}

QWidget *FilesToUploadDialog::createRequiredFiles()
{
    auto *required = new QGroupBox(u"Required Files"_s);
    auto *intro = new QLabel(u"For Photo Album to work properly on your website, upload all of these files now."_s);
    intro->setWordWrap(true);
    m_folderLabel = new QLabel;
    m_folderLabel->setObjectName(u"folderLabel"_s);
    QFont link = m_folderLabel->font();
    link.setBold(true);
    link.setUnderline(true);
    m_folderLabel->setFont(link);
    m_folderLabel->setCursor(Qt::PointingHandCursor);
    // The filter turns a mouse release on the folder label into opening that folder, so the label
    // acts like a link.
    m_folderLabel->installEventFilter(this);
    m_fileList = new QListWidget;
    m_fileList->setObjectName(u"fileList"_s);
    auto *requiredLayout = new QVBoxLayout(required);
    requiredLayout->addWidget(intro);
    requiredLayout->addWidget(new QLabel(u"These files are located in:"_s));
    requiredLayout->addWidget(m_folderLabel);
    requiredLayout->addWidget(m_fileList);
    return required;
}

QWidget *FilesToUploadDialog::createEmbedCode()
{
    auto *html = new QGroupBox(u"HTML"_s);
    auto *paste = new QLabel(u"You must copy and paste this code on every page where you want your photo album to appear."_s);
    QFont bold = paste->font();
    bold.setBold(true);
    paste->setFont(bold);
    paste->setWordWrap(true);
    m_embedCode = new QPlainTextEdit;
    m_embedCode->setAccessibleName(u"HTML Code"_s);
    m_embedCode->setObjectName(u"embedCode"_s);
    m_embedCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *htmlLayout = new QVBoxLayout(html);
    htmlLayout->addWidget(paste);
    htmlLayout->addWidget(m_embedCode);
    return html;
}

QHBoxLayout *FilesToUploadDialog::createButtons()
{
    m_uploadNowButton = new QPushButton(u"Upload Now"_s);
    m_uploadNowButton->setObjectName(u"uploadNowButton"_s);
    m_copyButton = new QPushButton(u"Copy to Clipboard"_s);
    m_copyButton->setObjectName(u"copyButton"_s);
    m_showAfterSave = new QCheckBox(u"Show after every save"_s);
    m_showAfterSave->setObjectName(u"showAfterSave"_s);
    // The box is checked before the toggled connection is made, so the default emits no
    // showAfterSaveChanged. Later changes do emit it, including those made through
    // setShowAfterSave.
    m_showAfterSave->setChecked(true);
    connect(m_showAfterSave, &QCheckBox::toggled, this, &FilesToUploadDialog::showAfterSaveChanged);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_showAfterSave);
    buttons->addStretch();
    buttons->addWidget(m_uploadNowButton);
    buttons->addWidget(m_copyButton);
    return buttons;
}

bool FilesToUploadDialog::showAfterSave() const
{
    return m_showAfterSave->isChecked();
}

void FilesToUploadDialog::setShowAfterSave(bool on)
{
    m_showAfterSave->setChecked(on);
}

void FilesToUploadDialog::showFor(GalleryDocument *gallery)
{
    m_gallery = gallery;
    // The save that the snippet may need ends by asking for this window again: one showing.
    if (isVisible() || m_preparing) {
        // Re-entry from that save only refreshes the lists for the possibly new gallery. The embed
        // code and the exec already running stay as they are.
        fillLists();
        return;
    }
    if (gallery) {
        m_preparing = true;
        QString snippet;
        // A save that fails is shown, and the window with it: it has nothing to list.
        const bool saved = CommandBoundary::run(parentWidget(), windowTitle(), [&] {
            snippet = GalleryFolderWriter(*gallery).htmlSnippet(MySitesDialog::galleryChooser(this));
        });
        m_preparing = false;
        if (!saved)
            return;
        // An empty snippet and an empty base name mean the gallery was never saved. The warning is
        // shown, and the dialog still opens with empty code.
        if (snippet.isEmpty() && gallery->baseName().isEmpty())
            MessageBox::warning(this, u"Files to Upload"_s, u"You must save your gallery to see the HTML!"_s);
        m_embedCode->setPlainText(snippet);
    }
    // With a null gallery the dialog opens showing whatever code it last held, and fillLists does
    // nothing.
    exec();
}

void FilesToUploadDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fillLists();
}

void FilesToUploadDialog::fillLists()
{
    if (!m_gallery || m_filling)
        return;
    m_filling = true; // a save run from here shows this window again
    CommandBoundary::run(this, windowTitle(), [this] {
        GalleryFolderWriter(*m_gallery).collectUploadFiles(MySitesDialog::galleryChooser(this));
    });
    m_filling = false;
    // The gallery may be destroyed while the run is in progress. The QPointer then reads null and
    // the lists are left as they were. The run's result is not checked, so a failed collection
    // still lists whatever uploadFiles holds.
    if (!m_gallery)
        return;
    m_fileList->clear();
    // Only file names are listed. The shared folder goes on the label, and the final entry stands
    // for the contents of the Images folder.
    for (const QString &file : std::as_const(m_gallery->uploadFiles()))
        m_fileList->addItem(fileNamePart(file));
    m_folderLabel->setText(m_gallery->getFolder());
    m_fileList->addItem(u"And All Files in the \"Images\" folder"_s);
}

void FilesToUploadDialog::uploadNow()
{
    // A save that fails keeps the window open, and nothing is uploaded.
    const bool ready = !m_gallery || CommandBoundary::run(this, windowTitle(), [this] {
        GalleryFolderWriter(*m_gallery).collectUploadFiles(MySitesDialog::galleryChooser(this));
        emit uploadRequested(m_gallery);
    });
    if (ready)
        accept();
}

void FilesToUploadDialog::copyCodeToClipboard()
{
    // Selecting all shows the user what was copied; the clipboard receives the whole text either
    // way.
    m_embedCode->selectAll();
    QApplication::clipboard()->setText(m_embedCode->toPlainText());
}

void FilesToUploadDialog::openGalleryFolder()
{
    if (!m_folderLabel->text().isEmpty())
        shellOpen(m_folderLabel->text());
}

bool FilesToUploadDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_folderLabel && event->type() == QEvent::MouseButtonRelease)
        openGalleryFolder();
    // The event is never consumed, so the label still receives it.
    return QDialog::eventFilter(watched, event);
}
