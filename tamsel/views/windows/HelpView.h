#pragma once

#include <QList>
#include <QScrollArea>
#include <QString>

class UpdaterModel;

// The help window's content: titled sections in the interface language, selectable body texts,
// and the version line at the foot. The "Updates" section is there only when the build has an
// updater. Holds no state beyond its labels.
class HelpView : public QScrollArea {
    Q_OBJECT

public:
    struct Section {
        QString title;
        QString text;

        bool operator==(const Section&) const = default;
    };

    // The sections in order, built from the interface language and whether updates are configured.
    static QList<Section> sections(bool updatesConfigured);

    explicit HelpView(const UpdaterModel& updater, QWidget* parent = nullptr);
};
