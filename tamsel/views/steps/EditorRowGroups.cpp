/*
 * Adds groups of rows to a StepEditor and ties their controls to fields of a RenameStep. Most
 * bindings are a member pointer handed to the editor; the date format pop-up is bound by hand,
 * writing through editor.edit and reading the step back in an onStep callback. Where a group has a
 * condition of its own as well as the caller's shownWhen, a row needs both to hold.
 */
#include "views/steps/EditorRowGroups.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <chrono>

#include "NameMill/RenameEngine.h"
#include "model/Language.h"

using NameMill::DateSource;
using NameMill::Place;
using NameMill::RenameStep;

namespace {

// Stored as item data beside the pattern strings, so no offered pattern may have this text.
const QString customFormat = QStringLiteral("custom");

// The clock may tick finer than NameMill::Date, and such a time does not convert without the
// explicit floor.
QString today(const std::string& pattern) {
    return QString::fromStdString(NameMill::RenameEngine::format(
        std::chrono::floor<NameMill::Date::duration>(std::chrono::system_clock::now()), pattern));
}

// An empty condition sets no limit; calling an empty function object would throw.
bool holds(const StepCondition& condition, const RenameStep& step) {
    return !condition || condition(step);
}

// The offered date patterns, each shown as today's date in that pattern, then "Custom format…".
// The examples are rendered again whenever the list opens, so they never show a stale day.
class DateFormatPopUp : public QComboBox {
public:
    // Rows follow the order of offeredDateFormats, with the pattern as item data behind the
    // rendered date. With three patterns, rows 0 to 2 are dates, row 3 is the separator and row 4
    // is the custom entry. showPopup relies on the pattern rows coming first.
    explicit DateFormatPopUp(QWidget* parent) : QComboBox(parent) {
        for (const auto& pattern : NameMill::RenameEngine::offeredDateFormats())
            addItem(today(pattern), QString::fromStdString(pattern));
        insertSeparator(count());
        addItem(tr2("Custom format…", "Eigenes Format …"), customFormat);
        keepWhole(this);
    }

    void showPopup() override {
        const auto& patterns = NameMill::RenameEngine::offeredDateFormats();
        // Changes the texts alone, so the selection and the patterns stored as item data stay as
        // they are.
        for (std::size_t i = 0; i < patterns.size(); ++i) setItemText(static_cast<int>(i), today(patterns[i]));
        QComboBox::showPopup();
    }
};

}  // namespace

namespace EditorRowGroups {

void addPlaceRows(StepEditor& editor) {
    editor.addRow(tr2("Where", "Wo"),
                  editor.popUp("place", &RenameStep::place,
                               {{tr2("Before the name", "Vor dem Namen"), Place::prefix},
                                {tr2("After the name", "Nach dem Namen"), Place::suffix},
                                {tr2("Replaces the name", "Ersetzt den Namen"), Place::replaceName}}));
    // The separator stands between the name and the added part, so its row goes away when the name
    // is replaced.
    QLineEdit* separator = editor.textField("separator", &RenameStep::separator);
    separator->setFixedWidth(60);
    editor.addRow(tr2("Separator", "Trennzeichen"), separator,
                  [](const RenameStep& step) { return step.place != Place::replaceName; });
}

void addDateSourceRow(StepEditor& editor, StepCondition shownWhen) {
    editor.addRow(tr2("Date", "Datum"),
                  editor.popUp("dateSource", &RenameStep::dateSource,
                               {{tr2("Taken (photo)", "Aufnahme (Foto)"), DateSource::captured},
                                {tr2("Created", "Erstellt"), DateSource::created},
                                {tr2("Modified", "Geändert"), DateSource::modified}}),
                  std::move(shownWhen));
}

void addDateFormatRows(StepEditor& editor, const StepCondition& shownWhen) {
    auto* popUp = new DateFormatPopUp(&editor);
    popUp->setObjectName(QStringLiteral("dateFormatPicker"));
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // showing a step does not write back into it.
    QObject::connect(popUp, &QComboBox::activated, &editor, [&editor, popUp](int index) {
        const QString chosen = popUp->itemData(index).toString();
        editor.edit([&](RenameStep& step) {
            // Choosing the custom entry leaves dateFormat alone: after "yyyy-MM-dd" the custom
            // field starts with "yyyy-MM-dd", ready to be changed.
            step.customDateFormat = chosen == customFormat;
            if (chosen != customFormat) step.dateFormat = chosen.toStdString();
        });
    });
    // The flag is asked before the pattern, so a custom format that happens to equal an offered
    // one still shows as custom.
    editor.onStep([popUp](const RenameStep& step) {
        // A stored pattern that is none of the offered ones, outside custom mode, selects nothing.
        const int index =
            popUp->findData(step.customDateFormat ? customFormat : QString::fromStdString(step.dateFormat));
        if (popUp->currentIndex() == index) return;
        // Keeps the index change silent for listeners, since it comes from the step and is no
        // edit.
        const QSignalBlocker blocker(popUp);
        popUp->setCurrentIndex(index);
    });
    editor.addRow(QStringLiteral("Format"), popUp, shownWhen);

    // Bound to the same field that the pop-up writes, so both controls edit one pattern.
    QLineEdit* custom = editor.textField("dateFormat", &RenameStep::dateFormat, QStringLiteral("yyyy-MM-dd"));
    custom->setAccessibleName(tr2("Custom format…", "Eigenes Format …"));
    QLabel* legend = editor.caption(tr2("yyyy year · MM month · dd day · HH hour · mm minute · ss second",
                                        "yyyy Jahr · MM Monat · dd Tag · HH Stunde · mm Minute · ss Sekunde"));
    QLabel* example = editor.caption({});
    example->setObjectName(QStringLiteral("dateExample"));
    // The condition is captured by copy, because the lambda outlives this call and a reference to
    // the parameter could dangle.
    const auto customShown = [shownWhen](const RenameStep& step) {
        return holds(shownWhen, step) && step.customDateFormat;
    };
    editor.onStep([example, customShown](const RenameStep& step) {
        // While the row is hidden, the example is not rendered.
        if (!customShown(step)) return;
        const QString text = tr2("Today that gives: ", "Heute wäre das: ") + today(step.dateFormat);
        if (example->text() != text) example->setText(text);
    });
    // The field, its legend and the example share one row and one condition, so they appear and
    // disappear together.
    editor.addRow({}, controlColumn({custom, legend, example}), customShown);
}

void addCaptureHint(StepEditor& editor, const StepCondition& shownWhen) {
    QLabel* hint = editor.caption(
        tr2("Without a capture date the creation date is used.", "Ohne Aufnahmedatum gilt das Erstellungsdatum."));
    hint->setObjectName(QStringLiteral("captureHint"));
    // Shown for the capture date alone, the one source for which this fallback is described.
    editor.addRow({}, hint, [shownWhen](const RenameStep& step) {
        return holds(shownWhen, step) && step.dateSource == DateSource::captured;
    });
}

// Unlike the other functions here it adds no row, but returns the control for the caller to place.
QComboBox* directionPicker(StepEditor& editor) {
    return editor.popUp<bool>("fromEnd", &RenameStep::fromEnd,
                              {{tr2("from start", "von vorn"), false}, {tr2("from end", "von hinten"), true}});
}

}  // namespace EditorRowGroups
