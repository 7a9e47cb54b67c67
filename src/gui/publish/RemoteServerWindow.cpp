/*
 * Holds a GalleryUploader, which it creates as its own child, and a ServerConnector, which makes
 * connection attempts and asks the user the connection's questions. The uploader's signals drive
 * the log, status line, progress bar and folder listing. Activating a folder item calls openFolder
 * on the session, and the new remote path it reports rebuilds the listing. connectProfile reloads
 * the proxy settings, clears the previous connection's view, and records the web address and home
 * folder that showSummary later uses to link the uploaded page. Close, and closing the window,
 * cancel a pending attempt and disconnect.
 */
#include "RemoteServerWindow.h"

#include "AccessibleNames.h"
#include "ProxySettings.h"
#include "MessageBox.h"
#include "GalleryDocument.h"
#include "ServerConnector.h"
#include "Utils.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// FolderRole marks the items that can be opened; Qt::UserRole holds an entry's name without the
// slash added for display.
constexpr int FolderRole = Qt::UserRole + 1;
// Progress is a fraction from 0 to 1 scaled to this many steps: 250 of 1000 bytes sets the bar to
// 250.
constexpr int ProgressSteps = 1000;
} // namespace

RemoteServerWindow::RemoteServerWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(u"Remote Server"_s);
    setMinimumSize(400, 300);
    resize(560, 420);
    m_uploader = new GalleryUploader(this);
    // The connector shows its questions over this window with the title "Remote Server". It is
    // parented to the uploader, so it is deleted along with the window.
    m_connector = new ServerConnector(m_uploader, this, u"Remote Server"_s);
    createControls();
    layOutControls();
    connectControls();
    connectUploader();
    updateButtons();
    AccessibleNames::applyTo(this);
}

void RemoteServerWindow::createControls()
{
    m_remotePath = new QLabel(u"Remote Path:"_s, this);
    m_remotePath->setObjectName(u"remotePath"_s);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"pages"_s);
    // The list and the log get no parent here; addTab reparents them into m_pages.
    m_folderList = new QListWidget;
    m_folderList->setObjectName(u"folderList"_s);
    m_log = new QTextEdit;
    m_log->setObjectName(u"log"_s);
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QTextEdit::NoWrap);
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pages->addTab(m_folderList, u"Server Directory"_s);
    m_pages->addTab(m_log, u"Log"_s);
    m_status = new QLabel(u"Status:"_s, this);
    m_status->setObjectName(u"status"_s);
    m_progressText = new QLabel(this);
    m_progressText->setObjectName(u"progressText"_s);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(u"progressBar"_s);
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, ProgressSteps);
    m_progressBar->hide();
    m_summary = new QLabel(this);
    m_summary->setObjectName(u"summary"_s);
    m_summary->setWordWrap(true);
    m_summary->setTextFormat(Qt::RichText);
    // The summary can hold a link to the uploaded page, which opens in the system browser;
    // showSummary escapes all other text.
    m_summary->setOpenExternalLinks(true);
    m_summary->setTextInteractionFlags(Qt::TextBrowserInteraction);
    m_summary->hide();
    m_uploadButton = new QPushButton(u"Upload Files Here"_s, this);
    m_uploadButton->setObjectName(u"uploadButton"_s);
    m_closeButton = new QPushButton(u"Close"_s, this);
    m_closeButton->setObjectName(u"closeButton"_s);
}

void RemoteServerWindow::layOutControls()
{
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_progressText);
    bottom->addWidget(m_progressBar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_uploadButton);
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_remotePath);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);
}

void RemoteServerWindow::connectControls()
{
    connect(m_uploadButton, &QPushButton::clicked, this, &RemoteServerWindow::uploadFilesHere);
    connect(m_closeButton, &QPushButton::clicked, this, &RemoteServerWindow::closeConnection);
    connect(m_folderList, &QListWidget::itemDoubleClicked, this, &RemoteServerWindow::directoryActivated);
    connect(m_folderList, &QListWidget::itemActivated, this, &RemoteServerWindow::directoryActivated);
}

// The window shows whatever the uploader reports.
void RemoteServerWindow::connectUploader()
{
    connect(m_uploader, &GalleryUploader::logCleared, m_log, &QTextEdit::clear);
    connect(m_uploader, &GalleryUploader::logLine, this, &RemoteServerWindow::appendLog);
    connect(m_uploader, &GalleryUploader::statusText, m_status, &QLabel::setText);
    connect(m_uploader, &GalleryUploader::uploadProgress, this, &RemoteServerWindow::showProgress);
    connect(m_uploader, &GalleryUploader::progressVisible, m_progressBar, &QProgressBar::setVisible);
    // Each change of remote path rebuilds the folder list from the session's current listing.
    connect(m_uploader, &GalleryUploader::remotePathChanged, this, [this](const QString &path) {
        m_remotePath->setText(u"Remote Path: "_s + path);
        fillListing();
    });
    connect(m_uploader, &GalleryUploader::connectedTo, this,
            [this](const QString &name) { setWindowTitle(u"Remote Server - "_s + name); });
    // A refused login while connecting is part of the connection's failure message.
    connect(m_uploader, &GalleryUploader::loginFailed, this, [this] {
        if (!m_connector->isConnecting())
            MessageBox::warning(this, u"Remote Server"_s, GalleryUploader::LoginErrorText);
    });
    // The session can end by itself (a server that goes away): the buttons follow it.
    connect(m_uploader->session(), &FtpSession::done, this, &RemoteServerWindow::updateButtons);
    connect(m_uploader->session(), &FtpSession::disconnected, this, &RemoteServerWindow::updateButtons);
}

void RemoteServerWindow::updateButtons()
{
    const bool uploading = m_uploader->isUploading();
    // Upload needs an open session, no upload running and no connection attempt under way.
    m_uploadButton->setEnabled(m_uploader->session()->isConnected() && !uploading && !m_connector->isConnecting());
    // The upload goes into the folder shown when it started.
    m_folderList->setEnabled(!uploading);
}

RemoteServerWindow::~RemoteServerWindow() = default;

void RemoteServerWindow::appendLog(const QString &text, int kind)
{
    QColor color = Qt::black;
    // Any other kind of line, such as a server reply, stays black.
    if (kind == GalleryUploader::LogCommand)
        color = Qt::blue;
    else if (kind == GalleryUploader::LogUploading)
        color = Qt::darkGreen;
    else if (kind == GalleryUploader::LogError)
        color = Qt::red;
    m_log->setTextColor(color);
    m_log->append(text);
}

void RemoteServerWindow::fillListing()
{
    m_folderList->clear();
    FtpSession *session = m_uploader->session();
    // ".." is offered everywhere except the root. It has FolderRole but no name under
    // Qt::UserRole, so directoryActivated recognises it by its text.
    if (session->remotePath() != u"/"_s) {
        auto *up = new QListWidgetItem(u".."_s, m_folderList);
        up->setData(FolderRole, true);
    }
    for (const FtpListItem &item : session->listing()) {
        auto *entry = new QListWidgetItem(item.isFolder ? item.name + u'/' : item.name, m_folderList);
        entry->setData(Qt::UserRole, item.name);
        entry->setData(FolderRole, item.isFolder);
    }
}

void RemoteServerWindow::directoryActivated(QListWidgetItem *item)
{
    if (!item || !item->data(FolderRole).toBool())
        return;
    // The name is sent with a trailing slash: "photos" becomes "photos/", and ".." becomes "../".
    const QString name = item->text() == u".."_s ? u".."_s : item->data(Qt::UserRole).toString();
    m_uploader->session()->openFolder(name + u'/');
}

bool RemoteServerWindow::connectProfile(ServerProfile &profile)
{
    // The proxy settings are read again for each connection, so changes saved in Proxy Setup apply
    // to the next connect.
    ProxySettings proxy;
    proxy.load();
    m_uploader->setProxy(proxy);
    m_summary->hide();
    m_webAddress.clear();
    m_homeFolder.clear();
    // What an earlier connection listed is not on this server.
    m_remotePath->setText(u"Remote Path:"_s);
    m_folderList->clear();
    // When the attempt fails, m_webAddress and m_homeFolder stay empty, pageAddress returns an
    // empty URL, and no link is shown later.
    const bool connected = m_connector->connectProfile(profile);
    if (connected) {
        m_webAddress = profile.webAddress;
        // The home folder is the remote path right after connecting, taken as the folder the
        // profile's web address shows.
        m_homeFolder = m_uploader->session()->remotePath();
    }
    updateButtons();
    return connected;
}

void RemoteServerWindow::uploadFilesHere()
{
    // One upload at a time, and only into a folder of an open session.
    if (m_uploader->isUploading() || !m_uploader->session()->isConnected())
        return;
    // With no gallery set, the upload is given an empty folder and empty file lists.
    const QString folder = m_gallery ? m_gallery->getFolder() : QString();
    const QStringList files = m_gallery ? m_gallery->uploadFiles() : QStringList();
    const QStringList images = m_gallery ? m_gallery->uploadImageFiles() : QStringList();
    // The path is read before the upload starts, so the summary links into the folder the files
    // went to.
    const QString uploadFolder = m_uploader->session()->remotePath();
    m_summary->hide();
    // Both controls are disabled during the upload call; updateButtons afterwards sets them again
    // from the uploader's state.
    m_uploadButton->setEnabled(false);
    m_folderList->setEnabled(false);
    m_uploader->upload(folder, files, images);
    updateButtons();
    showSummary(uploadFolder, files);
}

void RemoteServerWindow::showProgress(int filesDone, int filesTotal, qint64 bytesDone, qint64 bytesTotal)
{
    m_progressText->setText(u"%1 of %2 files, %3 of %4"_s.arg(filesDone).arg(filesTotal)
                                .arg(GalleryUploader::sizeText(bytesDone), GalleryUploader::sizeText(bytesTotal)));
    // Empty files move the counter but not the bytes: the bar then follows the files.
    const double done = bytesTotal > 0 ? double(bytesDone) / double(bytesTotal)
                        : filesTotal > 0 ? double(filesDone) / filesTotal : 0.0;
    // The clamp keeps a done count above the total from going past a full bar.
    m_progressBar->setValue(int(std::clamp(done, 0.0, 1.0) * ProgressSteps));
}

void RemoteServerWindow::showSummary(const QString &uploadFolder, const QStringList &files)
{
    const UploadSummary summary = m_uploader->lastSummary();
    const QString counts = u"%1 sent, %2 skipped, %3 failed"_s.arg(summary.sent).arg(summary.skipped).arg(summary.failed);
    m_status->setText(u"Done: "_s + counts + u'.');
    QString text = u"Upload finished: "_s + counts + u'.';
    if (summary.skipped > 0)
        text += u" Skipped files were already on the server."_s;
    if (summary.failed > 0)
        text += u" The Log page names the files that failed."_s;
    // The text is escaped before the link is added, so the anchor is the only markup in the label.
    text = text.toHtmlEscaped();
    // Only the first .html file in the upload list is linked. If that file failed, no link is
    // shown, even when another page was sent.
    const auto page = std::find_if(files.cbegin(), files.cend(),
                                   [](const QString &f) { return f.endsWith(u".html"_s, Qt::CaseInsensitive); });
    // A link to a page that did not arrive would only show the server's "not found".
    const QUrl address = page == files.cend() || summary.failedFiles.contains(*page)
        ? QUrl()
        : pageAddress(m_webAddress, m_homeFolder, uploadFolder, fileNamePart(*page));
    if (address.isValid()) {
        text += u"<br>View the gallery: <a href=\"%1\">%2</a>"_s.arg(
            address.toString(QUrl::FullyEncoded).toHtmlEscaped(), address.toDisplayString().toHtmlEscaped());
    }
    m_summary->setText(text);
    m_summary->show();
}

QUrl RemoteServerWindow::pageAddress(const QString &webAddress, const QString &homeFolder,
                                     const QString &uploadFolder, const QString &page)
{
    QUrl address = QUrl::fromUserInput(webAddress.trimmed());
    const QString home = includeTrailingSlash(homeFolder);
    if (webAddress.trimmed().isEmpty() || !address.isValid() || address.host().isEmpty()
        || (address.scheme() != u"http"_s && address.scheme() != u"https"_s) || homeFolder.isEmpty()
        || !uploadFolder.startsWith(home) || page.isEmpty())
        return {};
    const QString below = includeTrailingSlash(uploadFolder).mid(home.size());
    QString path = address.path(QUrl::FullyDecoded);
    if (!path.endsWith(u'/'))
        path += u'/'; // the address names a folder, with or without its slash
    address.setPath(path + below + page, QUrl::DecodedMode);
    // Any query or fragment on the stored address would otherwise be kept after the page name.
    address.setQuery(QString());
    address.setFragment(QString());
    return address;
}

void RemoteServerWindow::closeConnection()
{
    m_connector->cancel(); // the user ended it: no failure message
    // The window is only hidden, not deleted, so the next connectProfile reuses it.
    m_uploader->disconnectFromServer();
    hide();
}

void RemoteServerWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Every showing starts with empty progress text and an empty bar; the bar stays visible only
    // while an upload is still running.
    m_progressText->clear();
    m_progressBar->setValue(0);
    if (!m_uploader->isUploading())
        m_progressBar->hide();
}

void RemoteServerWindow::closeEvent(QCloseEvent *event)
{
    // Closing by the window frame ends a pending attempt and the session the same way Close does,
    // then lets the close go ahead.
    m_connector->cancel();
    m_uploader->disconnectFromServer();
    QWidget::closeEvent(event);
}
