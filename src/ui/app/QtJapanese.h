#pragma once
// Qt's own texts (the buttons of message boxes, the print, page and folder
// dialogs, the calendar of the date pickers) in Japanese, whatever language
// the PC's desktop is set to: the station is a Japanese station.
namespace kalvora {

// Loads Qt's Japanese catalogue (qtbase_ja) into the running application once
// and makes Japanese the default locale. False when the catalogue is missing;
// Qt's texts then stay English and the station runs on.
bool InstallQtJapanese();

}  // namespace kalvora
