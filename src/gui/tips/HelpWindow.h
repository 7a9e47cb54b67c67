#pragma once

#include <QDialog>

class QTextBrowser;

// The help page in a window of our own, for desktops where no browser opens it.
class HelpWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HelpWindow(const QString &page, QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser = nullptr;
};
