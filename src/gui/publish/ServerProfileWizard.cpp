/*
 * Collects a new server profile through five pages held in a stacked widget, with the header texts
 * taken from the Steps table at index step − 1. Next and Back (and Enter in any watched field)
 * move between pages; only steps 1 and 3 have required fields, and step 1 also checks the name
 * against the profile store. "Test Connection" builds a profile from the current field values,
 * connects it through a lazily created uploader and connector, and then disconnects at once. It
 * keeps any fingerprints trusted during the test so that profile() includes them. Nothing is
 * stored here: the caller reads profile() after isFinished().
 */
#include "ServerProfileWizard.h"

#include "AccessibleNames.h"
#include "SecretStore.h"

#include "GalleryUploader.h"
#include "ProxySettings.h"
#include "ServerConnector.h"
#include "ServerProfileStore.h"
#include "ProxySettingsDialog.h"
#include "MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The texts for one step. The last step's question is empty, and showStep hides the question label
// there.
struct StepText
{
    const char16_t *subtitle;
    const char16_t *question;
};

// One entry per page, in the order the constructor adds the pages; showStep indexes it with step −
// 1 and does no bounds check.
const StepText Steps[5] = {
    {u"Server Profile Name", u"What would you like to name this server profile?"},
    {u"Username and Password", u"What is your username and password used to connect to this server?"},
    {u"Hostname", u"What is the default Hostname for this server?"},
    {u"Advanced Settings", u"Do you use a proxy or socks server to access the internet?"},
    {u"Congratulations, you have successfully completed the server setup.", u""},
};

// Puts each field under its caption, or alone when the caption is empty. The trailing stretch
// keeps the fields at the top of the page.
QWidget *fieldPage(const QList<QPair<QString, QWidget *>> &rows)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    for (const auto &[caption, field] : rows) {
        if (!caption.isEmpty())
            layout->addWidget(new QLabel(caption, page));
        layout->addWidget(field);
    }
    layout->addStretch();
    return page;
}

// Controls side by side, as one field of a page.
QWidget *fieldRow(const QList<QWidget *> &widgets, int stretchIndex)
{
    // The widget at stretchIndex takes all spare width and the others keep their size hints; an
    // index of −1 or one past the end lets none stretch. For example, on the host page index 1
    // widens the connection type list.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < widgets.size(); ++i)
        layout->addWidget(widgets.at(i), i == stretchIndex ? 1 : 0);
    return row;
}

// Both the main Return key and the keypad Enter key count as Enter.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Order matters. The fields must exist before the pages wrap them, the header labels before
// showStep writes to them, and every widget must be in its layout before AccessibleNames reads the
// labels. The page order must match Steps.
ServerProfileWizard::ServerProfileWizard(const ServerProfileStore &profiles, QWidget *parent)
    : QDialog(parent), m_profiles(profiles)
{
    setWindowTitle(u"Server Profile Wizard"_s);
    createFields();
    m_pages = new QStackedWidget;
    m_pages->addWidget(fieldPage({{u"Profile Name: (example: My Home Site)"_s, m_nickname}}));
    m_pages->addWidget(fieldPage({{u"Username:"_s, m_userName}, {u"Password:"_s, m_password}, {QString(), m_anonymous},
                                  {QString(), m_savePassword}, {QString(), m_passwordNote}}));
    m_pages->addWidget(createHostPage());
    m_pages->addWidget(fieldPage({{QString(), m_noProxyButton}, {QString(), m_proxyButton}}));
    // Step 5 has no fields; its header text says the setup is complete.
    m_pages->addWidget(fieldPage({}));
    QWidget *header = createHeader();
    QHBoxLayout *buttons = createButtons();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    // The question sits below the white header band, not inside it.
    layout->addWidget(m_question);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_testStatus);
    layout->addLayout(buttons);
    connectControls();
    // Through updateNext, this leaves Next disabled until a name is typed.
    showStep(1);
    m_nickname->setFocus();
    AccessibleNames::applyTo(this);
}

void ServerProfileWizard::createFields()
{
    m_nickname = new QLineEdit;
    m_nickname->setObjectName(u"nickname"_s);
    m_userName = new QLineEdit;
    m_userName->setObjectName(u"userName"_s);
    m_password = new QLineEdit;
    m_password->setObjectName(u"password"_s);
    m_password->setEchoMode(QLineEdit::Password);
    m_anonymous = new QCheckBox(u"Anonymous"_s);
    m_anonymous->setObjectName(u"anonymous"_s);
    m_savePassword = new QCheckBox(u"Save Password"_s);
    m_savePassword->setObjectName(u"savePassword"_s);
    // Saving is the default; the note below tells where the password goes when no secret store
    // exists.
    m_savePassword->setChecked(true);
    // Without a secret store the password can only be kept in the settings file: the user is told.
    m_passwordNote = new QLabel(ServerProfileStore::PasswordInSettingsFileText.arg(m_profiles.settingsFilePath()));
    m_passwordNote->setObjectName(u"passwordNote"_s);
    m_passwordNote->setWordWrap(true);
    m_passwordNote->hide(); // until the password step has asked the store
    m_host = new QLineEdit;
    m_host->setObjectName(u"host"_s);
    m_remotePath = new QLineEdit;
    m_remotePath->setObjectName(u"remotePath"_s);
    m_protocol = new QComboBox;
    m_protocol->setObjectName(u"protocol"_s);
    m_protocol->setAccessibleName(u"Connection type"_s);
    m_protocol->addItems(ServerProfile::protocolNames());
    m_port = new QSpinBox;
    m_port->setObjectName(u"port"_s);
    m_port->setAccessibleName(u"Port"_s);
    // The full range of TCP port numbers.
    m_port->setRange(1, 65535);
    m_port->setValue(ServerConnector::defaultPort(ServerProfile::Ftp));
    m_webAddress = new QLineEdit;
    m_webAddress->setObjectName(u"webAddress"_s);
    m_webAddress->setAccessibleName(u"Web address"_s);
    m_webAddress->setPlaceholderText(u"https://www.mysite.com/gallery/"_s);
    // Wide enough to show the whole placeholder, plus 16 pixels for the frame and margins.
    m_webAddress->setMinimumWidth(m_webAddress->fontMetrics().horizontalAdvance(m_webAddress->placeholderText()) + 16);
    m_transfers = new QSpinBox;
    m_transfers->setObjectName(u"simultaneousTransfers"_s);
    m_transfers->setAccessibleName(u"Simultaneous transfers"_s);
    m_transfers->setRange(ServerProfile::MinTransfers, ServerProfile::MaxTransfers);
    m_transfers->setValue(ServerProfile::DefaultTransfers);
    m_testStatus = new QLabel;
    m_testStatus->setObjectName(u"testStatus"_s);
    m_testStatus->setWordWrap(true);
    m_testStatus->setTextFormat(Qt::PlainText); // it quotes the server
    m_noProxyButton = new QPushButton(u"No, I don't even know what that is."_s);
    m_noProxyButton->setObjectName(u"noProxyButton"_s);
    m_proxyButton = new QPushButton(u"Yes, I use a proxy or socks server."_s);
    m_proxyButton->setObjectName(u"proxyButton"_s);
}

// Step 3: where the server is and how it is reached.
QWidget *ServerProfileWizard::createHostPage()
{
    // Beside its list, so that screen readers find the label of the list as Qt looks for it.
    auto *typeLabel = new QLabel(u"Connection type:"_s);
    typeLabel->setBuddy(m_protocol);
    auto *portLabel = new QLabel(u"Port:"_s);
    portLabel->setBuddy(m_port);
    auto *transfersLabel = new QLabel(u"Simultaneous transfers:"_s);
    transfersLabel->setBuddy(m_transfers);
    return fieldPage({{u"Hostname: (example: ftp.mysite.com)"_s, m_host},
                      {QString(), fieldRow({typeLabel, m_protocol, portLabel, m_port}, 1)},
                      {u"Default folder on host: (optional)"_s, m_remotePath},
                      {u"Web address of that folder: (optional)"_s,
                       fieldRow({m_webAddress, transfersLabel, m_transfers}, 0)}});
}

// The white header band.
QWidget *ServerProfileWizard::createHeader()
{
    auto *header = new QWidget;
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, Qt::white);
    header->setPalette(pal);
    m_title = new QLabel;
    m_title->setObjectName(u"title"_s);
    m_subtitle = new QLabel;
    m_subtitle->setObjectName(u"subtitle"_s);
    m_question = new QLabel;
    m_question->setObjectName(u"question"_s);
    QFont bold = m_question->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_question->setFont(bold);
    m_question->setWordWrap(true);
    m_subtitle->setWordWrap(true);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->addWidget(m_title);
    headerLayout->addWidget(m_subtitle);
    return header;
}

QHBoxLayout *ServerProfileWizard::createButtons()
{
    m_backButton = new QPushButton(u"<< Back"_s);
    m_backButton->setObjectName(u"backButton"_s);
    m_nextButton = new QPushButton(u"Next >>"_s);
    m_nextButton->setObjectName(u"nextButton"_s);
    m_cancelButton = new QPushButton(u"Cancel"_s);
    m_cancelButton->setObjectName(u"cancelButton"_s);
    m_finishButton = new QPushButton(u"Finish"_s);
    m_finishButton->setObjectName(u"finishButton"_s);
    m_testButton = new QPushButton(u"Test Connection"_s);
    m_testButton->setObjectName(u"testButton"_s);
    // With auto-default on, Enter in a field would click a push button; here the event filter
    // turns Enter into the next step instead.
    for (QPushButton *b : {m_backButton, m_nextButton, m_cancelButton, m_finishButton, m_noProxyButton, m_proxyButton,
                           m_testButton})
        b->setAutoDefault(false); // Enter is the fields' own "Next >>"
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_testButton);
    buttons->addStretch();
    for (QPushButton *b : {m_backButton, m_nextButton, m_cancelButton, m_finishButton})
        buttons->addWidget(b);
    return buttons;
}

void ServerProfileWizard::connectControls()
{
    connect(m_nextButton, &QPushButton::clicked, this, &ServerProfileWizard::showNextStep);
    connect(m_backButton, &QPushButton::clicked, this, &ServerProfileWizard::showPreviousStep);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_finishButton, &QPushButton::clicked, this, &ServerProfileWizard::finish);
    // "No" skips straight to the last step without using Next.
    connect(m_noProxyButton, &QPushButton::clicked, this, [this] { showStep(5); });
    connect(m_proxyButton, &QPushButton::clicked, this, [this] {
        // The proxy dialog is modal and the wizard stays on step 4. testConnection loads the proxy
        // settings anew for each test.
        ProxySettingsDialog proxy(this);
        proxy.exec();
    });
    // Checking the box fills in a fixed anonymous login; unchecking it clears both fields, so
    // anything typed before is lost.
    connect(m_anonymous, &QCheckBox::toggled, this, [this](bool on) {
        m_userName->setText(on ? u"anonymous"_s : QString());
        m_password->setText(on ? u"PelliconFTP@"_s : QString());
    });
    // Only the host is watched by its signal; for the nickname, Next is updated from key releases
    // in eventFilter.
    connect(m_host, &QLineEdit::textChanged, this, &ServerProfileWizard::updateNext);
    connect(m_testButton, &QPushButton::clicked, this, &ServerProfileWizard::testConnection);
    connectConnectionFields();
    // Only these widgets get the filter, so Enter on the push buttons or on the connection type
    // list is not turned into Next.
    for (QWidget *w : std::initializer_list<QWidget *>{m_nickname, m_userName, m_password, m_anonymous, m_savePassword,
                                                       m_host, m_remotePath, m_port, m_webAddress, m_transfers})
        w->installEventFilter(this);
}

void ServerProfileWizard::connectConnectionFields()
{
    // The port is set only while it follows the protocol. setValue fires valueChanged, which sets
    // m_portFollows to true again because the new value equals the protocol's default.
    connect(m_protocol, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_portFollows)
            m_port->setValue(ServerConnector::defaultPort(index));
    });
    // A port typed back to the protocol's own follows the protocol again.
    connect(m_port, &QSpinBox::valueChanged, this,
            [this](int port) { m_portFollows = port == ServerConnector::defaultPort(m_protocol->currentIndex()); });
    // An earlier test's result says nothing about changed values.
    for (QLineEdit *field : {m_userName, m_password, m_host, m_remotePath}) {
        // While a test runs, its status line is kept.
        connect(field, &QLineEdit::textChanged, this, [this] {
            if (!isTesting())
                m_testStatus->clear();
        });
    }
    connect(m_protocol, &QComboBox::currentIndexChanged, m_testStatus, &QLabel::clear);
    connect(m_port, &QSpinBox::valueChanged, m_testStatus, &QLabel::clear);
}

int ServerProfileWizard::step() const
{
    // Steps are numbered from 1; pages are indexed from 0.
    return m_pages->currentIndex() + 1;
}

void ServerProfileWizard::showStep(int step)
{
    // The step must be between 1 and 5.
    m_pages->setCurrentIndex(step - 1);
    m_title->setText(u"Server Profile Wizard (Step %1 of 5)"_s.arg(step));
    m_subtitle->setText(QString::fromUtf16(Steps[step - 1].subtitle));
    m_question->setText(QString::fromUtf16(Steps[step - 1].question));
    m_question->setVisible(step != 5);
    m_backButton->setVisible(step != 1);
    // Finish appears only on step 5, so a profile can only be finished from the last page.
    m_nextButton->setVisible(step <= 4);
    m_cancelButton->setVisible(step <= 4);
    m_finishButton->setVisible(step == 5);
    // A test needs a host; the proxy step may change how it goes.
    m_testButton->setVisible(step >= 3);
    m_testStatus->setVisible(step >= 3);
    updateNext();
}

void ServerProfileWizard::updateNext()
{
    // Only step 1 (name) and step 3 (host) have a field that must not be empty.
    if (step() == 1)
        m_nextButton->setEnabled(!m_nickname->text().isEmpty());
    else if (step() == 3)
        m_nextButton->setEnabled(!m_host->text().isEmpty());
    else
        m_nextButton->setEnabled(true);
}

bool ServerProfileWizard::eventFilter(QObject *watched, QEvent *event)
{
    // The check runs on key release, after the key has changed the text.
    if (event->type() == QEvent::KeyRelease && (watched == m_nickname || watched == m_host))
        updateNext();
    // Enter is consumed in every watched field, even a check box, so the dialog's own
    // default-button handling never sees it.
    if (isEnter(event)) {
        showNextStep();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ServerProfileWizard::showNextStep()
{
    switch (step()) {
    case 1:
        // Enter reaches this method even while Next is disabled, so the empty name is checked
        // again here.
        if (m_nickname->text().isEmpty())
            return;
        // A name already in use is refused before the name's form is checked.
        if (m_profiles.siteNameExists(m_nickname->text())) {
            MessageBox::warning(this, u"Server Profile Wizard"_s,
                                ServerProfileStore::NameTakenText);
            return;
        }
        if (!ServerProfileStore::isStorableName(m_nickname->text())) {
            MessageBox::warning(this, u"Server Profile Wizard"_s, ServerProfileStore::BadNameText);
            return;
        }
        // The store is asked each time the user leaves step 1.
        m_passwordNote->setVisible(!SecretStore::isAvailable());
        showStep(2);
        m_userName->setFocus();
        break;
    case 2:
        showStep(3);
        m_host->setFocus();
        break;
    case 3:
        // As on step 1, Enter can arrive with an empty host.
        if (!m_host->text().isEmpty())
            showStep(4);
        break;
    case 4:
        showStep(5);
        break;
    // On step 5, Enter does nothing; Finish must be clicked.
    default:
        break;
    }
}

void ServerProfileWizard::showPreviousStep()
{
    if (step() > 1)
        showStep(step() - 1);
}

bool ServerProfileWizard::isTesting() const
{
    // The connector is null until the first test.
    return m_connector && m_connector->isConnecting();
}

void ServerProfileWizard::testConnection()
{
    // A second click during a running test is ignored.
    if (isTesting())
        return;
    // Trimming is used only for the empty check and the messages; profile() keeps the untrimmed
    // text.
    const QString host = m_host->text().trimmed();
    if (host.isEmpty()) {
        m_testStatus->setText(u"Enter the hostname first."_s);
        return;
    }
    // Both are created once and reused by every later test; the uploader is a child of the wizard.
    if (!m_tester) {
        m_tester = new GalleryUploader(this);
        m_connector = new ServerConnector(m_tester, this, windowTitle());
    }
    ProxySettings proxy;
    proxy.load();
    m_tester->setProxy(proxy);
    // A copy of the profile, because connectProfile takes it by reference and may change it, for
    // example by adding trusted fingerprints.
    ServerProfile tested = profile();
    // Disabled while the test runs and enabled again afterwards, whatever the result.
    m_testButton->setEnabled(false);
    m_testStatus->setText(u"Connecting to %1..."_s.arg(host));
    const bool connected = m_connector->connectProfile(tested);
    // The test only proves login and folder access, so the session is closed straight away.
    m_tester->disconnectFromServer();
    m_testButton->setEnabled(true);
    // tested started from m_trusted through profile(), so trusted fingerprints carry over from one
    // test to the next.
    m_trusted = tested.trustedFingerprints;
    showTestResult(connected, host);
}

void ServerProfileWizard::showTestResult(bool connected, const QString &host)
{
    // Shows the folder the session actually opened, which the server may report differently from
    // what was typed.
    if (connected) {
        const QString text = u"The connection works: logged in to %1 and opened the folder %2."_s.arg(
            host, m_tester->session()->remotePath());
        m_testStatus->setText(text);
        MessageBox::information(this, windowTitle(), u"The connection works.\n\n"_s + text);
    } else if (m_connector->failureText().isEmpty()) {
        m_testStatus->setText(u"The test was not completed."_s); // the user said no, or closed the wizard
    } else {
        // The message box had the room: here the paragraphs are lines.
        m_testStatus->setText(m_connector->failureText().remove(u'\r').replace(u"\n\n"_s, u"\n"_s));
    }
}

// Closing the wizard ends a test that is still running.
void ServerProfileWizard::done(int result)
{
    // Cancelling lets a running connectProfile return, so testConnection can finish before the
    // dialog closes.
    if (isTesting())
        m_connector->cancel();
    QDialog::done(result);
}

void ServerProfileWizard::finish()
{
    // Set before accept(); a cancelled wizard leaves it false.
    m_finished = true;
    accept();
}

ServerProfile ServerProfileWizard::profile() const
{
    // Built fresh from the fields on each call.
    ServerProfile p = ServerProfile::makeNew(m_nickname->text(), m_host->text(), m_userName->text(),
                                             m_password->text(), m_remotePath->text(), m_anonymous->isChecked(),
                                             m_savePassword->isChecked());
    // The list's index is stored as the protocol number, and defaultPort is given it too, so the
    // order of protocolNames() must match the protocol numbers.
    p.protocol = m_protocol->currentIndex();
    p.port = m_port->value();
    p.webAddress = m_webAddress->text();
    p.simultaneousTransfers = m_transfers->value();
    p.trustedFingerprints = m_trusted;
    return p;
}
