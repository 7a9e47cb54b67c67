/*
 * Runs one check for each program window that programWindows() lists, as a test named after that
 * window's case. Every widget that AccessibleNames counts as an input control must have an
 * accessible name, and each combo box must also have a label relation. Offending widgets are
 * gathered as paths, so one failing run reports all of them at once.
 */
#include "ProgramWindows.h"
#include "windows/WindowTestSupport.h"

#include "AccessibleNames.h"

#include <QAccessible>
#include <QComboBox>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Builds a path from the top-level widget down to this one, each step as the class name plus
// "#objectName" where one is set, for example "QDialog > QComboBox#size".
QString describe(const QWidget *widget)
{
    QStringList path;
    for (const QWidget *w = widget; w; w = w->parentWidget())
        path.prepend(QString::fromLatin1(w->metaObject()->className()) + (w->objectName().isEmpty() ? QString() : u'#' + w->objectName()));
    return path.join(u" > "_s);
}

class ProgramWindowTest : public WindowTest, public ::testing::WithParamInterface<ProgramWindowCase>
{
};

} // namespace

// A screen reader announces every control a user can operate by a name.
TEST_P(ProgramWindowTest, EveryInputControlHasAnAccessibleName)
{
    // The window is built under the fixture's temporary folder; `made.owner` keeps it and what it
    // depends on alive until the test ends.
    const ProgramWindow made = GetParam().make(m_dir.path());
    ASSERT_NE(made.window, nullptr);
    QStringList unnamed;
    int controls = 0;
    for (QWidget *widget : made.window->findChildren<QWidget *>()) {
        if (!AccessibleNames::isInputControl(widget))
            continue;
        ++controls;
        if (AccessibleNames::isUnnamed(widget))
            unnamed.append(describe(widget));
        // Qt on Linux says a combo box's value for its name; its label comes as a relation.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        // The relation is checked only when Qt gives the combo box an interface; a null interface
        // adds nothing here.
        if (qobject_cast<QComboBox *>(widget) && face && face->relations(QAccessible::Label).isEmpty())
            unnamed.append(describe(widget) + u" (no label relation)"_s);
    }
    // Stops a window from passing just because none of its widgets were counted as controls.
    EXPECT_GT(controls, 0);
    EXPECT_TRUE(unnamed.isEmpty()) << qPrintable(unnamed.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Windows, ProgramWindowTest, ::testing::ValuesIn(programWindows()),
                         [](const auto &info) { return std::string(info.param.name); });
