#pragma once

#include <QString>

#include "NameMill/StepType.h"

// How a step kind presents itself in the interface: its title in the current language and the
// name of its symbol. Used by the card header, its drag preview and the add menu.
namespace StepTypePresentation {

QString title(NameMill::StepType type);
QString symbolName(NameMill::StepType type);

}  // namespace StepTypePresentation
