#pragma once

#include <QString>

// What the image import reports to the progress window: the operations it calls, in
// the order and with the percentages. The progress window implements this interface, and
// whoever starts an import hands it the progress to report to. This base class ignores every
// call and holds no state: an import that is given no progress reports to a plain one.
//
// The import calls SetStatus, SetCurrentImage and SetPercent on the window thread. The window's
// implementation lets pending window events run in SetStatus and SetCurrentImage (not in
// SetPercent), which is how its Cancel button is noticed.
class ImportProgress
{
public:
    virtual ~ImportProgress() = default;

    // The add-images flow: before its loop, once per file, and before each file.
    virtual void setTotal(int count) { (void)count; }
    virtual void step() {}
    virtual bool cancelled() const { return false; }

    // The import.
    virtual void setStatus(const QString &text) { (void)text; }
    virtual void setCurrentImage(const QString &name) { (void)name; }
    virtual void setPercent(int percent) { (void)percent; }

    // The texts of the status row.
    static QString loadingText();
    static QString scalingText();
    static QString creatingThumbnailText();
    static QString doneText();
};
