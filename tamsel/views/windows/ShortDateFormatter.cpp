/*
 * Reads the locale's short patterns once, when the shared instance is made, and applies them to
 * each date with the locale that is the default at that time.
 */
#include "views/windows/ShortDateFormatter.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// "M/d/yy" → "M/d/yyyy": a lone two-digit year becomes the full year.
QString withFullYear(QString format) {
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return format.replace(twoDigitYear, QStringLiteral("yyyy"));
}

}  // namespace

const ShortDateFormatter& ShortDateFormatter::shared() {
    static const ShortDateFormatter formatter;
    return formatter;
}

ShortDateFormatter::ShortDateFormatter()
    : dateFormat_(withFullYear(QLocale().dateFormat(QLocale::ShortFormat))),
      timeFormat_(QLocale().timeFormat(QLocale::ShortFormat)) {}

QString ShortDateFormatter::format(const QDateTime& date) const {
    // Converting first matters because date() and time() return the clock values of the zone the
    // QDateTime is in.
    const QDateTime local = date.toLocalTime();
    const QLocale locale;
    return locale.toString(local.date(), dateFormat_) + QStringLiteral(", ") +
           locale.toString(local.time(), timeFormat_);
}
