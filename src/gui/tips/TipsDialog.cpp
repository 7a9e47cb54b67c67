/*
 * Shows tips in a non-modal, always-on-top window that deletes itself when closed. showStartupTip
 * looks for the active tips file and opens a window only when the file exists and holds at least
 * one tip. With no file, it unchecks the menu item. The constructor reads every tip at once.
 * Previous and Next step through them using the index rules in TipsFile, starting from
 * TipsFile::firstIndex. The check box mirrors its state to the menu item when clicked. When the
 * window closes and the box is unchecked, done() parks the tips folder.
 */
#include "TipsDialog.h"

#include "AccessibleNames.h"
#include "TipsFile.h"
#include "AppFolders.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The tip's page: shades from sky blue at the top to white.
class TipPage : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0.0, QColor(0x87, 0xCE, 0xEB));
        shade.setColorAt(1.0, Qt::white);
        painter.fillRect(rect(), shade);
    }
};
} // namespace

TipsDialog *TipsDialog::showStartupTip(QAction *menuItem, QWidget *parent)
{
    // An empty path means there is no active tips file, so the menu item is unchecked to match.
    const QString path = TipsFile::findActive(TipsFile::folder(AppFolders::appFolder()));
    if (path.isEmpty()) {
        if (menuItem)
            menuItem->setChecked(false);
        return nullptr;
    }
    auto *window = new TipsDialog(path, menuItem, parent);
    // A file without tips: the window is deleted before it is ever shown, and the menu item is
    // left as it was.
    if (window->tips().isEmpty()) {
        delete window;
        return nullptr;
    }
    // The tip shown first is chosen by TipsFile from the number of tips.
    window->showTip(TipsFile::firstIndex(int(window->tips().size())));
    // show() rather than exec(), so the caller keeps working while the tips stay open.
    window->show();
    return window;
}

TipsDialog::TipsDialog(const QString &tipsPath, QAction *menuItem, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_path(tipsPath), m_menuItem(menuItem), m_tips(TipsFile::readTips(tipsPath))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Quick Tips"_s);
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createTipPages(), 1);
    layout->addLayout(createButtons());
    AccessibleNames::applyTo(this);

    // The designed size, wider where a larger font needs room for the buttons' row.
    setFixedSize(QSize(440, 260).expandedTo(layout->totalMinimumSize()));
    // Centred on the primary screen's free area; with no screen, the window keeps its default
    // position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

QWidget *TipsDialog::createTipPages()
{
    auto *pages = new QTabWidget(this);
    auto *page = new TipPage(pages);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(16, 16, 16, 16);
    m_tipLabel = new QLabel(page);
    m_tipLabel->setWordWrap(true);
    m_tipLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tipLabel->setTextFormat(Qt::PlainText);
    QFont tipFont = m_tipLabel->font();
    tipFont.setPointSizeF(tipFont.pointSizeF() * 1.15);
    m_tipLabel->setFont(tipFont);
    pageLayout->addWidget(m_tipLabel, 1);
    pages->addTab(page, u"Tip of the Day"_s);
    return pages;
}

QLayout *TipsDialog::createButtons()
{
    auto *bottom = new QHBoxLayout;
    m_showTipsBox = new QCheckBox(u"Show Tips on Startup"_s, this);
    m_showTipsBox->setChecked(true);
    m_previousButton = new QPushButton(u"Previous"_s, this);
    m_nextButton = new QPushButton(u"Next"_s, this);
    m_closeButton = new QPushButton(u"Close"_s, this);
    m_previousButton->setAutoDefault(false);
    m_nextButton->setAutoDefault(false);
    // Enter closes the window; Previous and Next never become default.
    m_closeButton->setDefault(true);
    bottom->addWidget(m_showTipsBox);
    bottom->addStretch(1);
    bottom->addWidget(m_previousButton);
    bottom->addWidget(m_nextButton);
    bottom->addWidget(m_closeButton);

    connect(m_previousButton, &QPushButton::clicked, this, &TipsDialog::previous);
    connect(m_nextButton, &QPushButton::clicked, this, &TipsDialog::next);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // clicked fires only on user action, so only the user's choice is copied to the menu item.
    connect(m_showTipsBox, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_menuItem)
            m_menuItem->setChecked(checked);
    });
    return bottom;
}

QString TipsDialog::currentTip() const
{
    // value() gives an empty string for an index out of range, as after done() has cleared the
    // list.
    return m_tips.value(m_index);
}

void TipsDialog::showTip(int index)
{
    m_index = index;
    m_tipLabel->setText(currentTip());
}

void TipsDialog::next()
{
    // Does nothing when the list is empty, including after done().
    if (!m_tips.isEmpty())
        showTip(TipsFile::nextIndex(m_index, int(m_tips.size())));
}

void TipsDialog::previous()
{
    if (!m_tips.isEmpty())
        showTip(TipsFile::previousIndex(m_index, int(m_tips.size())));
}

void TipsDialog::done(int result)
{
    // Close, the close box and Escape all end here, once.
    if (!m_finished) {
        // The flag keeps the parking step from running twice if done() is called again.
        m_finished = true;
        m_tips.clear();
        if (!m_showTipsBox->isChecked())
            TipsFile::park(TipsFile::folder(AppFolders::appFolder()));
    }
    QDialog::done(result);
}
