/*
 * Returns the fixed texts of the import's status row, from loading to done, as string literals.
 */
#include "ImportProgress.h"

using namespace Qt::StringLiterals;

QString ImportProgress::loadingText() { return u"Loading..."_s; }
QString ImportProgress::scalingText() { return u"Scaling..."_s; }
QString ImportProgress::creatingThumbnailText() { return u"Creating Thumbnail..."_s; }
QString ImportProgress::doneText() { return u"Done"_s; }
