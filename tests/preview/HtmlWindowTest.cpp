/*
 * Tests the dialog that shows a gallery's HTML snippet. HtmlCodeDialog::showHtmlCode saves a
 * gallery that was never saved through the chooser it is given. It then shows a non-modal window
 * with highlighted code and Copy and Close buttons, or it shows the save-first message and returns
 * null when the save is cancelled. Each test gets a fresh new gallery and an out folder from
 * SetUp, and the choosers built by saveAs and cancel count in m_asked how often a file name was
 * asked for. The last test drives the same path through the main window's Get Code action with a
 * scripted file dialog.
 */
#include "GalleryFolderWriter.h"
#include "PreviewTestSupport.h"

#include "FileDialog.h"
#include "MessageBox.h"
#include "MainWindow.h"
#include "GalleryDocument.h"
#include "HtmlHighlighter.h"
#include "HtmlCodeDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Compared whole against the message box history, so a change to the wording must be made here
// too.
const QString SaveFirstMessage = u"You must save your gallery to see the HTML!"_s;

QList<HtmlCodeDialog *> openHtmlWindows()
{
    QList<HtmlCodeDialog *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Only visible dialogs count, so a closed dialog that is not yet freed is left out; tests
        // flush deferred deletes before they rely on this.
        if (auto *window = qobject_cast<HtmlCodeDialog *>(widget); window && window->isVisible())
            windows.append(window);
    }
    return windows;
}

void freeClosedWindows()
{
    // A dialog that deletes itself on close does so through a DeferredDelete event, which waits
    // for an event loop; sending these events here lets QPointer checks see the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class HtmlWindowTest : public PreviewTest
{
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        // A fatal failure in the base SetUp, such as an invalid temporary folder, stops here, so
        // no gallery is made.
        if (HasFatalFailure())
            return;
        m_gallery = std::make_unique<GalleryDocument>();
        m_gallery->resetAsNewGallery();
        // The folder that saveAs points into; the cancelled-save test checks that it stays empty.
        QDir().mkpath(path(u"out"_s));
    }
    void TearDown() override
    {
        // Dialogs a test left open are deleted before the gallery is reset, and the base TearDown
        // then restores the environment.
        for (HtmlCodeDialog *window : openHtmlWindows())
            delete window;
        m_gallery.reset();
        PreviewTest::TearDown();
    }

    // The chooser ignores the suggested name it receives, counts the question and answers with a
    // file of the given name in the out folder.
    SaveFileChooser saveAs(const QString &name)
    {
        return [this, name](const QString &) {
            ++m_asked;
            return path(u"out/"_s + name);
        };
    }
    // The empty name this chooser returns is what the code under test treats as a cancelled save.
    SaveFileChooser cancel()
    {
        return [this](const QString &) {
            ++m_asked;
            return QString();
        };
    }

    std::unique_ptr<GalleryDocument> m_gallery;
    // The number of times a chooser was called; a test resets it to 0 after a set-up save so that
    // only later questions count.
    int m_asked = 0;
};

// The format the highlighter gave the text at a position of a line of the code view.
QTextCharFormat formatAt(QPlainTextEdit *edit, int line, int column)
{
    const QTextBlock block = edit->document()->findBlockByNumber(line);
    // The first format range that covers the column wins; a column in no range gives a default
    // QTextCharFormat.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (column >= range.start && column < range.start + range.length)
            return range.format;
    }
    return {};
}

TEST_F(HtmlWindowTest, TheWindowHoldsTheSnippetAndCopiesItWhole)
{
    // Saving first makes the gallery an already-saved one, so showHtmlCode must not call its
    // chooser, which the reset m_asked then shows.
    ASSERT_TRUE(GalleryFolderWriter(*m_gallery).save(saveAs(u"site.xml"_s)));
    m_asked = 0;
    QPointer<HtmlCodeDialog> window = HtmlCodeDialog::showHtmlCode(m_gallery.get(), saveAs(u"other.xml"_s));
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(m_asked, 0) << "a saved gallery is not saved again";
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), u"HTML"_s);
    EXPECT_EQ(window->size(), QSize(463, 428));
    EXPECT_EQ(window->minimumSize(), QSize(200, 200));

    // Built with a chooser that would cancel, so a non-empty result shows that the writer did not
    // need to ask for a name.
    const QString snippet = GalleryFolderWriter(*m_gallery).htmlSnippet(cancel());
    ASSERT_FALSE(snippet.isEmpty());
    EXPECT_TRUE(snippet.contains(u"data-gallery=\"site.xml\""_s));
    QPlainTextEdit *code = window->codeEdit();
    EXPECT_TRUE(code->isReadOnly());
    // The editor holds line ends as a bare newline, so the snippet's CRLF pairs are turned into
    // newlines before comparing; the clipboard check below expects the snippet with its own line
    // ends.
    EXPECT_EQ(code->toPlainText(), QString(snippet).replace(u"\r\n"_s, u"\n"_s));

    QStringList labels;
    for (QLabel *label : window->findChildren<QLabel *>())
        labels.append(label->text());
    EXPECT_TRUE(labels.contains(u"Required HTML"_s));
    EXPECT_TRUE(labels.contains(
        u"You will need to put this HTML in the page where you want your gallery to appear. Press the "
        "Copy button to copy it to the clipboard, then open your web page and paste it where you want "
        "the gallery to appear."_s));
    ASSERT_EQ(window->findChildren<QGroupBox *>().size(), 1);
    EXPECT_EQ(window->findChildren<QGroupBox *>().first()->title(), u"HTML"_s);
    EXPECT_EQ(window->copyButton()->text(), u"Copy HTML to Clipboard"_s);
    EXPECT_EQ(window->closeButton()->text(), u"Close"_s);
    EXPECT_TRUE(window->closeButton()->isDefault());

    // A different text goes on the clipboard first, so the check below cannot pass on a leftover
    // copy.
    QApplication::clipboard()->setText(u"something else"_s);
    QTest::mouseClick(window->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), snippet);
    // Copy also selects the whole editor text.
    EXPECT_EQ(code->textCursor().selectedText().size(), code->toPlainText().size());

    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    freeClosedWindows();
    EXPECT_TRUE(window.isNull()) << "a closed window is freed";
}

TEST_F(HtmlWindowTest, TheCodeIsColouredAsHtml)
{
    // A dialog on the stack whose code is set directly, so no save and no chooser are involved.
    HtmlCodeDialog window;
    window.setCode(GalleryFolderWriter(*m_gallery).htmlPage(u"site"_s));
    QPlainTextEdit *code = window.codeEdit();
    const HtmlHighlighter *colours = window.highlighter();
    ASSERT_NE(colours, nullptr);
    // The page's comment line, then <div class="fotovia-gallery" data-gallery="site.xml" ...
    const int line = code->document()->find(u"<div class="_s).blockNumber();
    ASSERT_GT(line, 0);
    ASSERT_TRUE(code->document()->findBlockByNumber(line).text().startsWith(
        u"<div class=\"fotovia-gallery\" data-gallery=\"site.xml\""_s));
    // The div line traced: column 1 is in the tag name, column 5 starts class, and column 13 lies
    // in the class value that opens after the quote at 11. Column 30 is in data-gallery, which
    // starts at 29, and column 45 is in site.xml, which starts at 43.
    EXPECT_EQ(formatAt(code, line, 1), colours->tagFormat());
    EXPECT_EQ(formatAt(code, line, 5), colours->attributeFormat());
    EXPECT_EQ(formatAt(code, line, 13), colours->valueFormat());
    EXPECT_EQ(formatAt(code, line, 30), colours->attributeFormat());
    EXPECT_EQ(formatAt(code, line, 45), colours->valueFormat());
    // Column 10 of the line before lies inside the page's comment.
    EXPECT_EQ(formatAt(code, line - 1, 10), colours->commentFormat());
    // The attribute of a tag that began the line before.
    EXPECT_EQ(code->document()->findBlockByNumber(line + 1).text().left(7), u" style="_s);
    // This line holds no tag opener, so the attribute colour here shows that the highlighter
    // carries the open tag over from the previous block.
    EXPECT_EQ(formatAt(code, line + 1, 2), colours->attributeFormat());
    // Distinct foregrounds, so the equality checks above cannot all pass through one shared
    // format.
    EXPECT_NE(colours->tagFormat().foreground(), colours->attributeFormat().foreground());
    EXPECT_NE(colours->attributeFormat().foreground(), colours->valueFormat().foreground());
    EXPECT_NE(colours->commentFormat().foreground(), colours->tagFormat().foreground());
}

TEST_F(HtmlWindowTest, AGalleryNeverSavedIsSavedFirst)
{
    // A new gallery has no file yet, so the chooser is asked once, and the file it names exists
    // before the window opens, with no message shown.
    QPointer<HtmlCodeDialog> window = HtmlCodeDialog::showHtmlCode(m_gallery.get(), saveAs(u"first.xml"_s));
    EXPECT_EQ(m_asked, 1);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(QFileInfo(path(u"out/first.xml"_s)).isFile());
    EXPECT_TRUE(window->codeEdit()->toPlainText().contains(u"data-gallery=\"first.xml\""_s));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(HtmlWindowTest, ACancelledSaveShowsTheMessageAndNoWindow)
{
    HtmlCodeDialog *window = HtmlCodeDialog::showHtmlCode(m_gallery.get(), cancel());
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(m_asked, 1);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{SaveFirstMessage});
    freeClosedWindows();
    EXPECT_TRUE(openHtmlWindows().isEmpty());
    // This loop also counts hidden dialogs, which openHtmlWindows skips, so it shows that no
    // dialog was made and kept.
    bool anyLeft = false;
    for (QWidget *widget : QApplication::topLevelWidgets())
        anyLeft = anyLeft || qobject_cast<HtmlCodeDialog *>(widget);
    EXPECT_FALSE(anyLeft);
    EXPECT_TRUE(QDir(path(u"out"_s)).isEmpty());
}

TEST_F(HtmlWindowTest, NoGalleryNoWindow)
{
    // A null gallery returns before any file is asked for or any message is shown.
    EXPECT_EQ(HtmlCodeDialog::showHtmlCode(nullptr, cancel()), nullptr);
    EXPECT_EQ(m_asked, 0);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(HtmlWindowTest, TheMainWindowsGetCodeCommandOpensTheWindow)
{
    // The fixture's gallery is dropped, because MainWindow makes its own.
    m_gallery.reset();
    MainWindow main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ASSERT_NE(main.gallery(), nullptr);

    // The scripted file dialog cancels, so the action takes the save-first path and opens no
    // window.
    FileDialog::setNextCancel();
    main.actionGetCode()->trigger();
    EXPECT_EQ(MessageBox::lastText(), SaveFirstMessage);
    freeClosedWindows();
    EXPECT_TRUE(openHtmlWindows().isEmpty());

    // This time the scripted dialog answers with mine.xml, so the gallery takes mine as its base
    // name and the one window is parented to the main window.
    FileDialog::setNextFileName(path(u"out/mine.xml"_s));
    main.actionGetCode()->trigger();
    const QList<HtmlCodeDialog *> windows = openHtmlWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first()->parentWidget(), &main);
    EXPECT_TRUE(windows.first()->codeEdit()->toPlainText().contains(u"data-gallery=\"mine.xml\""_s));
    EXPECT_EQ(main.gallery()->baseName(), u"mine"_s);
    delete windows.first();
    main.gallery()->setModified(false);
}

} // namespace
