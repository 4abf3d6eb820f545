#pragma once

class MainActions;
class QMenuBar;
class UpdaterModel;

// The main window's menus: File (Add Files…, Quit), Edit (Settings…), List (the list and
// renaming commands) and Help (help, licenses, the update check, About), made of the shared
// actions.
namespace MainMenus {

void addTo(QMenuBar* bar, const MainActions& actions, UpdaterModel& updater);

}  // namespace MainMenus
