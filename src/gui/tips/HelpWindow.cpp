#include "HelpWindow.h"

#include "AccessibleNames.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

HelpWindow::HelpWindow(const QString &page, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"HelpWindow"_s);
    setWindowTitle(u"Fotovia Help"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(u"helpBrowser"_s);
    m_browser->setAccessibleName(u"Help"_s);
    // Links to the web still go to the desktop, which may manage those when it has no viewer
    // for local pages.
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(QUrl::fromLocalFile(page));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    resize(720, 560);
    AccessibleNames::applyTo(this);
}
