/*
 * Edits the stored proxy settings. The constructor loads them once into m_settings, and every
 * showing copies them into the fields. Ok builds a fresh ProxySettings from the fields and saves
 * it, and keeps it as m_settings only when that save succeeds. A load or save failure shows a
 * critical message box, but the dialog still opens and still closes.
 */
#include "ProxySettingsDialog.h"

#include "AccessibleNames.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ProxySettingsDialog::ProxySettingsDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"Proxy Server"_s);
    m_host = new QLineEdit(this);
    m_host->setObjectName(u"host"_s);
    m_login = new QLineEdit(this);
    m_login->setObjectName(u"login"_s);
    m_password = new QLineEdit(this);
    m_password->setObjectName(u"password"_s);
    m_password->setEchoMode(QLineEdit::Password);
    m_port = new QSpinBox(this);
    m_port->setObjectName(u"port"_s);
    // A stored port outside this range is clamped by the spin box when showEvent sets it.
    m_port->setRange(0, 30000);
    m_port->setValue(0);
    m_proxyType = new QComboBox(this);
    m_proxyType->setObjectName(u"proxyType"_s);
    m_proxyType->addItems(ProxySettings::typeNames());
    // No type is selected until showEvent looks up the stored one; a stored type that is not in
    // typeNames also leaves the box at -1, because findText then returns -1.
    m_proxyType->setCurrentIndex(-1);

    auto *form = new QFormLayout;
    form->addRow(u"Proxy Hostname:"_s, m_host);
    form->addRow(u"Proxy Login:"_s, m_login);
    form->addRow(u"Proxy Password:"_s, m_password);
    form->addRow(u"Port:"_s, m_port);
    form->addRow(u"Type:"_s, m_proxyType);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(u"Ok"_s, QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(u"Cancel"_s, QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &ProxySettingsDialog::acceptSettings);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    AccessibleNames::applyTo(this);

    // The failure is reported but construction goes on, so the dialog can still be used to write
    // new settings.
    if (!m_settings.load())
        MessageBox::critical(this, u"Proxy Server"_s, u"Error 4: Could not open the proxy data."_s);
}

void ProxySettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_host->setText(m_settings.hostName);
    m_login->setText(m_settings.login);
    m_password->setText(m_settings.password);
    bool ok = false;
    // A port that is not a number shows as 0: "abc" sets ok to false, so 0 is used.
    const int port = m_settings.port.toInt(&ok);
    m_port->setValue(ok ? port : 0);
    m_proxyType->setCurrentIndex(m_proxyType->findText(m_settings.type, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_host->setFocus();
}

void ProxySettingsDialog::acceptSettings()
{
    ProxySettings next;
    next.hostName = m_host->text();
    next.login = m_login->text();
    next.password = m_password->text();
    next.port = m_port->text();
    // An unselected type is saved as an empty string, not as a type name.
    next.type = m_proxyType->currentIndex() < 0 ? QString() : m_proxyType->currentText();
    // m_settings changes only after a successful save, so after a failed save the next showing has
    // the last saved values. The dialog is accepted either way.
    if (next.save())
        m_settings = next;
    else
        MessageBox::critical(this, u"Proxy Server"_s, u"Error 2: Could not save the proxy data."_s);
    accept();
}
