/*
 * Keeps the model by reference, so the model must outlive the pane.
 */
#include "views/StepsPane.h"

StepsPane::StepsPane(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("stepsPane"));
}
