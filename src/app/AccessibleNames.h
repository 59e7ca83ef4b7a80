#pragma once

class QWidget;

namespace vorsetta {

// Gives the views and controls of the main window and its dialogs (found below `window` by
// their object names) the names that screen readers speak, and buttons that show only a
// picture the names of their hints. Buttons, menu items, tabs and labels are
// named by their own texts already.
void nameForAssistiveTechnology(QWidget& window);

} // namespace vorsetta
