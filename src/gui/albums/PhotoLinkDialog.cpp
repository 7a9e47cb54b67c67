/*
 * Asks, in a modal dialog of fixed size, for the webpage a photo's preview links to. open() first
 * fills the edit from the current link through prepare(). It then either uses an answer queued
 * with setNextAnswer() without showing anything, or centres itself and runs exec(). Ok goes
 * through acceptLink(), which decides whether the typed text replaces the link; m_result and
 * m_accepted carry the outcome once open() returns.
 */
#include "PhotoLinkDialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// If the outer value is set, the next open() is answered without showing the dialog. An empty
// inner value makes that answer a cancel; otherwise it is the text that gets accepted.
std::optional<std::optional<QString>> PhotoLinkDialog::s_nextAnswer;

PhotoLinkDialog::PhotoLinkDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"PhotoLinkDialog"_s);
    setWindowTitle(u"Photo Preview Webpage Link"_s);

    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(this);
    auto *groupLayout = new QHBoxLayout(group);
    auto *picture = new QLabel(group);
    picture->setFixedSize(48, 48);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DirLinkIcon).pixmap(48, 48));
    groupLayout->addWidget(picture, 0, Qt::AlignTop);
    auto *textColumn = new QVBoxLayout;
    auto *text = new QLabel(u"This will allow you to link the photo preview image to a webpage instead of linking it to a larger image."_s, group);
    text->setWordWrap(true);
    textColumn->addWidget(text);
    m_edit = new QLineEdit(group);
    m_edit->setAccessibleName(u"Webpage Link"_s);
    m_edit->setAccessibleDescription(text->text());
    textColumn->addWidget(m_edit);
    groupLayout->addLayout(textColumn, 1);
    layout->addWidget(group);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(u"Ok"_s, this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(u"Cancel"_s, this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // The designed size, taller where a larger font wraps the text into more lines.
    const int width = std::max(450, layout->totalMinimumSize().width());
    // The wrapped label reports height-for-width, so the height is measured at the chosen width,
    // and at least 130 is kept.
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    setFixedSize(width, std::max(130, height));

    connect(m_ok, &QPushButton::clicked, this, &PhotoLinkDialog::acceptLink);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PhotoLinkDialog::setNextAnswer(std::optional<QString> text)
{
    s_nextAnswer = std::move(text);
}

void PhotoLinkDialog::prepare(const QString &link)
{
    m_result = link;
    m_edit->setText(link.isEmpty() ? emptyLinkText() : link);
    // Reset so that a cancel after an earlier Ok is not read as accepted.
    m_accepted = false;
}

void PhotoLinkDialog::open(const QString &link)
{
    prepare(link);
    if (s_nextAnswer) {
        const std::optional<QString> answer = *s_nextAnswer;
        // Cleared before use, so it answers this one open() only.
        s_nextAnswer.reset();
        if (answer) {
            m_edit->setText(*answer);
            acceptLink();
        }
        return;
    }
    if (QWidget *over = parentWidget() ? parentWidget()->window() : QApplication::activeWindow()) {
        const QRect area = over->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    exec();
}

void PhotoLinkDialog::acceptLink()
{
    // The prefilled "http://" left as it is means no link was typed: the old one stays.
    if (m_edit->text() != emptyLinkText())
        m_result = m_edit->text();
    m_accepted = true;
    // A queued answer reaches here with the dialog never shown, so accept() runs only for a
    // visible dialog.
    if (isVisible())
        accept();
}
