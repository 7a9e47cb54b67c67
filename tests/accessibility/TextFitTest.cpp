#include "ProgramWindows.h"
#include "windows/WindowTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

QString describe(const QWidget *widget, const QString &text)
{
    QStringList path;
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        path.prepend(QString::fromLatin1(w->metaObject()->className()) + (w->objectName().isEmpty() ? QString() : u'#' + w->objectName()));
    return u'"' + text + u"\" in "_s + path.join(u" > "_s);
}

// The text a widget shows, or nothing for one without text or one that elides it on purpose.
QString shownText(const QWidget *widget)
{
    if (widget->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
        return {};
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->pixmap().isNull() ? label->text() : QString();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return {};
}

// Whether the widget is smaller than its text needs; wrapped labels may grow downwards only.
bool clipped(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (label && label->wordWrap())
        return label->heightForWidth(label->width()) > label->height() + 1;
    const QSize needed = widget->sizeHint();
    return needed.width() > widget->width() + 1 || needed.height() > widget->height() + 1;
}

struct FitCase
{
    ProgramWindowCase window;
    double fontScale;
};

// The desktop's font at 100 %, 125 % and 150 %: what a larger text setting does to the texts
// while the windows keep the sizes they choose.
class TextFitTest : public WindowTest, public ::testing::WithParamInterface<FitCase>
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_font = QApplication::font();
        QFont larger = m_font;
        larger.setPointSizeF(m_font.pointSizeF() * GetParam().fontScale);
        QApplication::setFont(larger);
    }
    void TearDown() override
    {
        QApplication::setFont(m_font);
        WindowTest::TearDown();
    }
    QFont m_font;
};

std::vector<FitCase> fitCases()
{
    std::vector<FitCase> cases;
    for (const ProgramWindowCase &window : programWindows()) {
        for (double scale : {1.0, 1.25, 1.5})
            cases.push_back({window, scale});
    }
    return cases;
}

} // namespace

TEST_P(TextFitTest, NoTextIsClippedAtTheDefaultSize)
{
    const ProgramWindow made = GetParam().window.make(m_dir.path());
    ASSERT_NE(made.window, nullptr);
    // Showing lays the window out; its events are not run (My Sites would open its wizard).
    made.window->show();
    ASSERT_TRUE(made.window->isVisible());
    QStringList clippedTexts;
    for (const QWidget *widget : made.window->findChildren<QWidget *>()) {
        const QString text = shownText(widget);
        if (text.isEmpty() || widget->window() != made.window || !widget->isVisibleTo(made.window))
            continue;
        if (clipped(widget))
            clippedTexts.append(describe(widget, text) + u" needs "_s + QString::number(widget->sizeHint().width()) + u'x'
                                + QString::number(widget->sizeHint().height()) + u", has "_s + QString::number(widget->width()) + u'x'
                                + QString::number(widget->height()));
    }
    EXPECT_TRUE(clippedTexts.isEmpty()) << qPrintable(clippedTexts.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFitTest, ::testing::ValuesIn(fitCases()), [](const auto &info) {
    return std::string(info.param.window.name) + "_" + std::to_string(int(info.param.fontScale * 100));
});
