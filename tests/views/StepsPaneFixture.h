#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "views/steps/IntField.h"
#include "views/steps/StepCard.h"
#include "views/steps/StepsPane.h"

// A steps pane at its narrowest width over a fresh model, with helpers that work its controls the
// way a user does.
class StepsPaneTest : public ViewTest {
protected:
    std::unique_ptr<StepsPane> pane = std::make_unique<StepsPane>(*model);

    void SetUp() override {
        pane->resize(330, 900);
        pane->show();
    }

    void setSteps(std::vector<NameMill::RenameStep> steps) { model->setSteps(std::move(steps)); }
    const NameMill::RenameStep& step(std::size_t index) const { return model->steps().at(index); }
    StepCard* card(std::size_t index) const { return pane->cards().at(index); }

    // One step of the kind, its card, and files in the list.
    StepCard* only(NameMill::RenameStep step, const std::vector<std::string>& files = {}) {
        setSteps({std::move(step)});
        if (!files.empty()) model->add(makeFiles(files));
        return card(0);
    }

    std::vector<std::string> newNames() const {
        std::vector<std::string> names;
        for (const auto& row : model->rows()) names.push_back(row.newName);
        return names;
    }

    std::vector<QString> titles() const {
        std::vector<QString> result;
        for (const StepCard* each : pane->cards()) result.push_back(find<QLabel>(each, "stepTitle")->text());
        return result;
    }
};

// Chooses the entry with this text as a user does (which emits `activated`).
inline void choose(QComboBox* popUp, const QString& text) {
    const int index = popUp->findText(text);
    ASSERT_GE(index, 0) << "no entry " << text.toStdString();
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

// Replaces the field's text by typing, one keystroke after the other.
inline void retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// Types into an integer field and presses Return.
inline void commit(IntField* field, const QString& text) {
    retype(field->lineEdit(), text);
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
}
