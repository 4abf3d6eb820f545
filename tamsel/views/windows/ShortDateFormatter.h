#pragma once

#include <QDateTime>
#include <QString>

// Dates in the medium date style and short time style of the user's locale, in the local time
// zone. QLocale has no medium style; its short date with the full year stands in for it.
class ShortDateFormatter {
public:
    // The process-wide formatter, created on first use.
    static const ShortDateFormatter& shared();

    QString format(const QDateTime& date) const;

private:
    ShortDateFormatter();

    QString dateFormat_;
    QString timeFormat_;
};
