/*
 * Shows the HTML snippet a gallery needs in a non-modal window that deletes itself when closed.
 * showHtmlCode builds the snippet first and reports a thrown error in a message box. When the code
 * comes back empty it returns null, after a warning if the gallery has no base name. The
 * constructor stacks a white header, a read-only highlighted code editor, and Copy and Close
 * buttons. setCode keeps the exact string for the clipboard while the editor shows it.
 */
#include "HtmlCodeDialog.h"
#include "AccessibleNames.h"
#include "GalleryFolderWriter.h"

#include "HtmlHighlighter.h"
#include "Errors.h"
#include "MessageBox.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

HtmlCodeDialog *HtmlCodeDialog::showHtmlCode(GalleryDocument *gallery, const SaveFileChooser &chooser, QWidget *owner)
{
    if (!gallery)
        return nullptr;
    // Every early exit below deletes this window, so a null return never leaves a window behind.
    auto *window = new HtmlCodeDialog(owner);
    QString code;
    try {
        code = GalleryFolderWriter(*gallery).htmlSnippet(chooser);
    } catch (const FotoviaError &e) {
        delete window;
        MessageBox::critical(owner, u"Fotovia"_s, e.message());
        return nullptr;
    }
    // After this warning nothing returns yet: the empty code leaves the editor empty, so the check
    // below deletes the window and returns null.
    if (code.isEmpty() && gallery->baseName().isEmpty())
        MessageBox::warning(owner, u"Fotovia"_s, u"You must save your gallery to see the HTML!"_s);
    window->setCode(code);
    if (window->codeEdit()->toPlainText().isEmpty()) {
        delete window;
        return nullptr;
    }
    window->show();
    return window;
}

HtmlCodeDialog::HtmlCodeDialog(QWidget *owner)
    : QDialog(owner)
{
    // The returned pointer stays valid only until the user closes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(u"htmlWindow"_s);
    setWindowTitle(u"HTML"_s);
    setModal(false);
    setMinimumSize(200, 200);
    resize(463, 428);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(createHeader());
    auto *groupMargin = new QHBoxLayout;
    groupMargin->setContentsMargins(8, 0, 8, 0);
    groupMargin->addWidget(createCodeGroup());
    // A stretch factor of 1 gives the code group all the extra height when the window grows.
    layout->addLayout(groupMargin, 1);
    AccessibleNames::applyTo(this);
    layout->addLayout(createButtons());
}

QLabel *HtmlCodeDialog::createHeader()
{
    auto *header = new QLabel(u"Required HTML"_s, this);
    header->setObjectName(u"header"_s);
    QFont headerFont = header->font();
    headerFont.setBold(true);
    // The bold header is 1.4 times the label's default size; for example, 9 pt becomes 12.6 pt.
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.4);
    header->setFont(headerFont);
    header->setContentsMargins(12, 10, 12, 10);
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    header->setPalette(white);
    return header;
}

QGroupBox *HtmlCodeDialog::createCodeGroup()
{
    auto *group = new QGroupBox(u"HTML"_s, this);
    auto *groupLayout = new QVBoxLayout(group);
    auto *explanation = new QLabel(
        u"You will need to put this HTML in the page where you want your gallery to appear. Press the "
        "Copy button to copy it to the clipboard, then open your web page and paste it where you want "
        "the gallery to appear."_s,
        group);
    explanation->setWordWrap(true);
    groupLayout->addWidget(explanation);
    m_codeEdit = new QPlainTextEdit(group);
    m_codeEdit->setAccessibleName(u"HTML Code"_s);
    m_codeEdit->setObjectName(u"codeEdit"_s);
    m_codeEdit->setReadOnly(true);
    // Read-only, but the user may still select part of the code and copy it.
    m_codeEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_codeEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_codeEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_highlighter = new HtmlHighlighter(m_codeEdit->document());
    groupLayout->addWidget(m_codeEdit, 1);
    return group;
}

QLayout *HtmlCodeDialog::createButtons()
{
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    m_copyButton = new QPushButton(u"Copy HTML to Clipboard"_s, this);
    // Only Close is the default button, so Enter closes the window rather than copying.
    m_copyButton->setAutoDefault(false);
    m_closeButton = new QPushButton(u"Close"_s, this);
    m_closeButton->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(m_copyButton);
    buttons->addWidget(m_closeButton);
    connect(m_copyButton, &QPushButton::clicked, this, &HtmlCodeDialog::copyCode);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    return buttons;
}

void HtmlCodeDialog::setCode(const QString &code)
{
    m_code = code;
    m_codeEdit->setPlainText(code);
}

void HtmlCodeDialog::copyCode()
{
    // Selecting everything shows the user what was just copied.
    m_codeEdit->selectAll();
    // The code as the page carries it, line breaks included; the editor keeps only bare ones.
    QGuiApplication::clipboard()->setText(m_code);
}

void HtmlCodeDialog::showEvent(QShowEvent *event)
{
    // The window is centred only once, on its first show, over the owner's top-level window frame.
    // A frame at (0, 0) of 1000 x 800 has its centre at (499, 399), so a 463 x 428 window moves to
    // (268, 185).
    if (!m_centred && parentWidget()) {
        m_centred = true;
        const QRect area = parentWidget()->window()->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}
