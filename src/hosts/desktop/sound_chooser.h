#pragma once

#include <QString>

class QWidget;

namespace kelvaro::platform {

// The phone's chooser of sounds: an open-file dialog in `folder` with the type list `filters`
// (Qt's "Name (*.a *.b);;..." form), and, where Qt Multimedia is present, a Play button that
// plays the selected file so the user hears it before choosing. The chosen file's path, or an
// empty text when cancelled.
QString choose_sound(QWidget* owner, const QString& folder, const QString& filters);

}  // namespace kelvaro::platform
