/*
 * Shows a fixed-size about box: the product name in large bold type, its version, one line on its
 * purpose, and the home page as a link that opens through shellOpen. productName() and version()
 * are static, so other code can use them without opening a dialog.
 */
#include "AboutDialog.h"

#include "AccessibleNames.h"
#include "ProjectLinks.h"
#include "Utils.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QString AboutDialog::productName()
{
    return u"Fotovia"_s;
}

QString AboutDialog::version()
{
    return u"3.5"_s;
}

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"About "_s + productName());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(8);

    auto *name = new QLabel(productName(), this);
    QFont nameFont = name->font();
    // Twice the default point size.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2.0);
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);

    auto *version = new QLabel(u"Version "_s + AboutDialog::version(), this);
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);

    auto *purpose = new QLabel(u"A designer for web photo galleries."_s, this);
    purpose->setAlignment(Qt::AlignCenter);
    layout->addWidget(purpose);

    const QString page = ProjectLinks::homePage();
    // The escaped address serves as both the link target and its visible text.
    m_link = new QLabel(u"<a href=\"%1\">%1</a>"_s.arg(page.toHtmlEscaped()), this);
    m_link->setAlignment(Qt::AlignCenter);
    // The link can also be reached and opened from the keyboard.
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Through the desktop's "open", like the help commands.
    connect(m_link, &QLabel::linkActivated, this, [](const QString &link) { shellOpen(link); });
    layout->addWidget(m_link);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // Taken after every widget has been added, so the fixed size fits all of them.
    setFixedSize(sizeHint());
    AccessibleNames::applyTo(this);
}
