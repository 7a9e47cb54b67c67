/*
 * Shows the progress of an image import and takes the import's ImportProgress reports. The import
 * calls setTotal(), then, for each photo, step(), setCurrentImage(), setStatus() and setPercent().
 * Each report updates its row, and all but setTotal() and setPercent() let pending events run, so
 * the window repaints and Cancel can be clicked mid-import. Between showFor() and closeProgress()
 * the bar shows the whole run, combining the counter with the current photo's percent; outside a
 * run, setPercent() shows the value as given.
 */
#include "ImportProgressDialog.h"

#include "SegmentedProgressBar.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

ImportProgressDialog::ImportProgressDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"ImportProgressDialog"_s);
    setWindowTitle(u"Loading Images"_s);
    // A title bar without close buttons (only the title hint under CustomizeWindowHint) leaves
    // Cancel as the way to stop; the window stays on top.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    // Modeless as built; showFor() makes it modal for the whole application.
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(4);
    m_loading = new QLabel(this);
    QFont bold = m_loading->font();
    bold.setBold(true);
    m_loading->setFont(bold);
    layout->addWidget(m_loading);

    auto *imageRow = new QHBoxLayout;
    auto *imageLabel = new QLabel(u"Current Image:"_s, this);
    imageLabel->setFont(bold);
    m_currentImage = new QLabel(this);
    // A long file name is elided rather than widening the window.
    m_currentImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_currentImage->setMinimumWidth(0);
    imageRow->addWidget(imageLabel);
    imageRow->addWidget(m_currentImage, 1);
    layout->addLayout(imageRow);

    m_status = new QLabel(this);
    layout->addWidget(m_status);

    m_bar = new SegmentedProgressBar(this);
    m_bar->setFixedSize(277, 13);
    layout->addWidget(m_bar, 0, Qt::AlignHCenter);

    m_cancel = new QPushButton(u"Cancel"_s, this);
    m_cancel->setAutoDefault(false);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    // Only sets a flag: the import polls cancelled() between photos, and the click itself is
    // handled while letEventsRun() runs.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });

    updateLoadingRow();
    // The designed size, larger where a larger font needs the room.
    const QSize needed = layout->totalSizeHint();
    const int width = std::max(309, needed.width());
    // With a word-wrapping row, the height is worked out for the chosen width; either way it is at
    // least 123.
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : needed.height();
    setFixedSize(width, std::max(123, height));
}

ImportProgressDialog::~ImportProgressDialog() = default;

void ImportProgressDialog::letEventsRun()
{
    // Runs pending events so repaints and the Cancel click are handled between the import's
    // reports.
    QCoreApplication::processEvents();
}

void ImportProgressDialog::updateLoadingRow()
{
    m_loading->setText(loadingRow());
}

QString ImportProgressDialog::loadingRow() const
{
    return u"Loading: "_s + QString::number(m_counter) + u" of "_s + m_total + u" images"_s;
}

QString ImportProgressDialog::currentImageText() const { return m_currentName; }
QString ImportProgressDialog::statusText() const { return m_status->text(); }
int ImportProgressDialog::barPercent() const { return m_bar->percent(); }

void ImportProgressDialog::setTotal(int count)
{
    // The total is kept as text for the loading row and as a number for the bar; a new total
    // restarts the counter.
    m_total = QString::number(count);
    m_totalCount = count;
    m_counter = 0;
    updateLoadingRow();
    if (m_running)
        m_bar->setPercent(0);
}

void ImportProgressDialog::step()
{
    // The counter counts the photo now started: "Loading: 3 of 10 images" while the third is being
    // imported.
    ++m_counter;
    updateLoadingRow();
    if (m_running)
        m_bar->setPercent(runPercent(0));
    letEventsRun();
}

// The photos before the current one count as done, the current one as far as its import got.
int ImportProgressDialog::runPercent(int photoPercent) const
{
    if (m_totalCount <= 0 || m_counter <= 0)
        return photoPercent;
    // Worked example: total 4, counter 3, current photo at 50%: done = 2, and (200 + 50) / 4 = 62.
    // A counter beyond the total counts as the last photo. With a zero total or counter, the
    // photo's percent passes through unclamped.
    const int done = std::min(m_counter, m_totalCount) - 1;
    return (done * 100 + std::clamp(photoPercent, 0, 100)) / m_totalCount;
}

void ImportProgressDialog::setStatus(const QString &text)
{
    m_status->setText(text);
    letEventsRun();
}

void ImportProgressDialog::setCurrentImage(const QString &name)
{
    m_currentName = name;
    showCurrentImage();
    emit currentImageChanged(name);
    letEventsRun();
}

void ImportProgressDialog::showCurrentImage()
{
    // Elides to the label's current width, but to at least 40 pixels, so a label not yet laid out
    // still shows part of the name; the full name stays in the tooltip and in m_currentName.
    const int room = std::max(40, m_currentImage->width());
    m_currentImage->setText(m_currentImage->fontMetrics().elidedText(m_currentName, Qt::ElideMiddle, room));
    m_currentImage->setToolTip(m_currentName);
}

void ImportProgressDialog::setPercent(int percent)
{
    // During a run the bar shows the share of the whole run; otherwise it shows the value as
    // given.
    m_bar->setPercent(m_running ? runPercent(percent) : percent);
}

void ImportProgressDialog::showFor(QWidget *over)
{
    // Nothing of the last run shows: the caller sets the total of this one.
    m_running = true;
    m_bar->setPercent(0);
    m_cancelled = false;
    m_currentName.clear();
    m_currentImage->clear();
    m_currentImage->setToolTip(QString());
    m_status->clear();
    if (over) {
        const QRect area = over->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // Modal for every window while it shows: New, Open or Exit in the main window would free
    // the gallery and the album that the import is working on.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
}

void ImportProgressDialog::closeProgress()
{
    // Cleared first, so reports that arrive while hidden show plain percents and setTotal() leaves
    // the bar alone.
    m_running = false;
    hide();
}
