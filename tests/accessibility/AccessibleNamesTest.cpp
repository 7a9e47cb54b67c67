#include "AccessibleNames.h"

#include "ColorButton.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *container = new QWidget(parent);
    auto *layout = new QHBoxLayout(container);
    for (QWidget *w : widgets) {
        w->setParent(container);
        layout->addWidget(w);
    }
    return container;
}

// One window with the ways the program's windows put a label beside a control.
class AccessibleNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        auto *formBox = new QWidget(&window);
        auto *form = new QFormLayout(formBox);
        layout->addWidget(formBox);
        formField = new QSpinBox(formBox);
        form->addRow(u"&Transparency:"_s, formField);
        first = new ColorButton;
        second = new ColorButton;
        form->addRow(u"Gradient Colors:"_s, row(formBox, {first, second}));
        untitledCheck = new QCheckBox(formBox);
        form->addRow(u"Show Border:"_s, untitledCheck);
        form->addRow(new QLabel(u"Font Face:"_s, formBox));
        spanning = new QComboBox(formBox);
        spanning->addItem(u"Arial"_s);
        form->addRow(spanning);
        auto *rowLayout = new QHBoxLayout;
        rowEdit = new QLineEdit(formBox);
        rowButton = new QToolButton(formBox);
        rowButton->setText(u"..."_s);
        rowLayout->addWidget(rowEdit);
        rowLayout->addWidget(rowButton);
        form->addRow(u"Hostname: (example: ftp.example.com)"_s, rowLayout);

        auto *line = new QHBoxLayout;
        line->addWidget(new QLabel(u"Size and Color:"_s, &window));
        sizeColor = new ColorButton(&window);
        sizeList = new QComboBox(&window);
        sizeList->addItem(u"12"_s);
        line->addWidget(sizeColor);
        line->addWidget(sizeList);
        layout->addLayout(line);

        auto *buddyLabel = new QLabel(u"Album Title:"_s, &window);
        layout->addWidget(buddyLabel);
        layout->addWidget(new QLabel(u"unrelated"_s, &window));
        buddied = new QLineEdit(&window);
        buddyLabel->setBuddy(buddied);
        layout->addWidget(buddied);

        auto *tabs = new QTabWidget(&window);
        tabPage = new QLineEdit;
        tabs->addTab(tabPage, u"&Log"_s);
        layout->addWidget(tabs);

        auto *group = new QGroupBox(u"Required Files"_s, &window);
        auto *groupLayout = new QVBoxLayout(group);
        grouped = new QLineEdit(group);
        groupLayout->addWidget(grouped);
        layout->addWidget(group);

        tipped = new QToolButton(&window);
        tipped->setToolTip(u"Delete Image"_s);
        layout->addWidget(tipped);
        named = new QSpinBox(&window);
        named->setAccessibleName(u"Width"_s);
        layout->addWidget(named);
        colonCheck = new QCheckBox(u"Dashed:"_s, &window);
        layout->addWidget(colonCheck);

        AccessibleNames::applyTo(&window);
    }

    QWidget window;
    QSpinBox *formField = nullptr;
    ColorButton *first = nullptr;
    ColorButton *second = nullptr;
    QCheckBox *untitledCheck = nullptr;
    QComboBox *spanning = nullptr;
    QLineEdit *rowEdit = nullptr;
    QToolButton *rowButton = nullptr;
    ColorButton *sizeColor = nullptr;
    QComboBox *sizeList = nullptr;
    QLineEdit *buddied = nullptr;
    QLineEdit *tabPage = nullptr;
    QLineEdit *grouped = nullptr;
    QToolButton *tipped = nullptr;
    QSpinBox *named = nullptr;
    QCheckBox *colonCheck = nullptr;
};

} // namespace

TEST_F(AccessibleNamesTest, EachControlIsNamedByWhatStandsBesideIt)
{
    const std::pair<QWidget *, QString> cases[] = {
        {formField, u"Transparency"_s},           // form row, mnemonic and colon dropped
        {first, u"Gradient Colors 1"_s},          // a row container under one form label
        {second, u"Gradient Colors 2"_s},
        {untitledCheck, u"Show Border"_s},        // a check box without a text of its own
        {spanning, u"Font Face"_s},               // the label alone on the row above
        {rowEdit, u"Hostname (example: ftp.example.com)"_s}, // a row layout as a form field
        {sizeColor, u"Size and Color 1"_s},       // the label before a run of controls
        {sizeList, u"Size and Color 2"_s},
        {buddied, u"Album Title"_s},              // its buddy, not the label just above
        {tabPage, u"Log"_s},                      // a tab's page
        {grouped, u"Required Files"_s},           // alone in a titled group
        {tipped, u"Delete Image"_s},              // nothing beside it but its tool tip
        {named, u"Width"_s},                      // named by its window: kept
        {colonCheck, u"Dashed"_s},                // its own text, without the colon
    };
    for (const auto &[control, name] : cases)
        EXPECT_EQ(control->accessibleName(), name) << control->metaObject()->className();
    // A button with its own text keeps it.
    EXPECT_EQ(rowButton->accessibleName(), QString());
    EXPECT_FALSE(AccessibleNames::isUnnamed(rowButton));
}

// Qt on Linux announces a combo box by its value; a screen reader finds its name through the
// label it is the buddy of.
TEST_F(AccessibleNamesTest, AComboBoxIsTheBuddyOfTheLabelThatNamesIt)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(spanning);
    ASSERT_NE(face, nullptr);
    const auto labels = face->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), u"Font Face:"_s);
}

TEST_F(AccessibleNamesTest, ALabelSharedWithAComboBoxIsItsBuddy)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(sizeList);
    ASSERT_NE(face, nullptr);
    const auto labels = face->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), u"Size and Color:"_s);
}

TEST(AccessibleNames, SpokenText)
{
    const std::pair<QString, QString> cases[] = {
        {u"&Preview"_s, u"Preview"_s},
        {u"Save && Close:"_s, u"Save & Close"_s},
        {u"  Border   Color: "_s, u"Border Color"_s},
        {u"Default folder on host: (optional)"_s, u"Default folder on host (optional)"_s},
        {u"<b>Current Image:</b>"_s, u"Current Image"_s},
        {u""_s, u""_s},
    };
    for (const auto &[text, spoken] : cases)
        EXPECT_EQ(AccessibleNames::spokenText(text), spoken) << qPrintable(text);
}
